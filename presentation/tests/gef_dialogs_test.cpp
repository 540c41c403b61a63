// The GEF import and export dialogs: what they show, what OK takes or refuses, and the reader's and
// writer's questions answered through them.
#include "GefTestSupport.h"

#include <presentation/widgets/files/FrmExportGef.h>
#include <presentation/widgets/files/FrmImportGef.h>
#include <presentation/widgets/files/GefQuantityGrid.h>

#include "presentation/files/TextLines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include <functional>

using namespace presentation;
using namespace presentation::testing;

namespace {

// Runs `answer` on the dialog of type D that `parent` shows modally next.
template <typename D>
void whenShown(QWidget& parent, std::function<void(D&)> answer) {
    // A zero-delay single shot runs once an event loop turns, which is inside the dialog's modal
    // loop, so the dialog exists by then. It is looked up among parent's children, so the prompt
    // must create it under `parent`. A failed ASSERT leaves only this lambda.
    QTimer::singleShot(0, &parent, [&parent, answer] {
        D* dialog = parent.findChild<D*>();
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

class GefDialogsTest : public PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // Channel names, symbols and units come from the English texts, so the grid's captions and
        // the names given to new channels can be compared with English strings.
        state->Settings.applyChannelDefaults(englishTexts(), true);
    }
    void setEdit(QDialog& d, const char* name, const QString& text) {
        // The entries are found by object name. A missing name fails with that name in the
        // message.
        auto* e = d.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
    }
    // Fills every entry the export checks need.
    void fillExport(TFrmExportGef& d) {
        // One value for every entry the OK checks look at, so that a single broken entry is the
        // only thing a test's OK can refuse.
        const std::pair<const char*, const char*> entries[] = {
            {"TestId", "T1"},
            {"Operator", "J. Field"},
            {"ProjectId", "P-204"},
            {"Z", "-1.25"},
            {"DeltaZ", "0.00"},
            {"FixedReferenceLevel", "NAP"},
            {"X", "10"},
            {"Y", "20"},
            {"DeltaX", "0"},
            {"DeltaY", "0"},
            {"CompanyName", "Groundworks"},
            {"CompanyNumber", "12345"},
            {"CountryCode", "31"},
        };
        for (const auto& [name, text] : entries) setEdit(d, name, QString::fromLatin1(text));
        d.findChild<QComboBox*>(QStringLiteral("Separator"))->setCurrentIndex(0);
    }
    QWidget parent;
};

TEST_F(GefDialogsTest, ImportDialogShowsTheMapWithGreyAndLockedRows) {
    TGEFHeader header(state->settingsFolders());
    // Quantity 5 goes to channel 72, which the grid must show. Quantity 7 goes to 150, which is
    // past the channels and must show as an empty cell.
    header.GefToChannel[5] = 72;
    header.GefToChannel[7] = 150;  // beyond the channels: shown empty
    TFrmImportGef dialog(header, state->Settings, state->TestDefinitions, texts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("GEF import options"));
    QTableWidget* table = dialog.grid()->table();
    ASSERT_EQ(table->rowCount(), kGefQuantities);
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Column No"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Measurement value"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Channel No"));
    // Grid rows count from 0 while quantities count from 1, so quantity q is row q - 1.
    const auto cell = [&](int q, int column) { return table->item(q - 1, column); };
    EXPECT_EQ(cell(5, 1)->text(), QStringLiteral("pore pressure u1"));
    EXPECT_EQ(cell(1, 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(cell(2, 2)->text(), QStringLiteral("1"));
    EXPECT_EQ(cell(5, 2)->text(), QStringLiteral("72"));
    EXPECT_EQ(cell(7, 2)->text(), QString());
    EXPECT_EQ(cell(9, 2)->text(), QString());
    for (int q = 1; q <= kGefQuantities; ++q) {
        SCOPED_TRACE(q);
        // The locked and grey sets differ. Quantity 18 is locked but not grey, and 4, 8 and 13 are
        // grey but can still be edited.
        const bool locked = q == 1 || q == 2 || q == 3 || q == 6 || q == 18;
        EXPECT_EQ(cell(q, 2)->flags().testFlag(Qt::ItemIsEditable), !locked);
        const bool grey = q <= 4 || q == 6 || q == 8 || q == 13;
        EXPECT_EQ(cell(q, 2)->background().style() != Qt::NoBrush, grey);
    }
    const QStringList labels = [&] {
        QStringList out;
        for (QLabel* l : dialog.findChildren<QLabel*>()) out << l->text();
        return out;
    }();
    EXPECT_TRUE(labels.contains(QStringLiteral("GEF File")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Vardex")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Warning: Edition of gray channels is not enabled ")));
}

// The dialog opens as large as its grid (within the screen): all 20 rows and the whole "Channel No"
// column in view.
TEST_F(GefDialogsTest, ImportDialogOpensWithTheWholeGridInView) {
    TGEFHeader header(state->settingsFolders());
    TFrmImportGef dialog(header, state->Settings, state->TestDefinitions, texts());
    dialog.show();
    QTableWidget* table = dialog.grid()->table();
    const QHeaderView* columns = table->horizontalHeader();
    // The whole header fits the viewport width, so no column needs a horizontal scroll.
    EXPECT_LE(columns->length(), table->viewport()->width());
    // Column 2 is at least as wide as both its header hint and its widest cell, so no channel
    // number is cut off.
    EXPECT_GE(columns->sectionSize(2),
              std::max(columns->sectionSizeHint(2), static_cast<QAbstractItemView*>(table)->sizeHintForColumn(2)));
    const QSize screen = dialog.screen()->availableGeometry().size();
    EXPECT_LE(dialog.frameGeometry().width(), screen.width());
    EXPECT_LE(dialog.frameGeometry().height(), screen.height());
    // Only a screen too low for the grid leaves rows to scroll to.
    if (dialog.frameGeometry().height() < screen.height()) {
        EXPECT_GE(table->viewport()->height(), table->verticalHeader()->length());
    }
}

TEST_F(GefDialogsTest, ImportDialogOkRefusesABadCellAndTakesAGoodOne) {
    TGEFHeader header(state->settingsFolders());
    TFrmImportGef dialog(header, state->Settings, state->TestDefinitions, texts());
    // 70 is refused as a channel. The failed OK shows a message naming row 5, beeps once, and
    // leaves the header's map for quantity 5 untouched.
    dialog.grid()->setCell(5, QStringLiteral("70"));
    dialog.okButton()->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Channel range error in row 5")});
    EXPECT_EQ(prompts.beeps, 1);
    EXPECT_EQ(header.GefToChannel[5], kGefNotRead);

    dialog.grid()->setCell(5, QStringLiteral("72"));
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(header.GefToChannel[5], 72);
    // Accepting names the new channel 72 after quantity 5 and saves the map file in the config
    // folder.
    EXPECT_EQ(state->Settings.Names[72], "pore pressure u1");
    EXPECT_TRUE(fileExists(state->ConfigDir + kGefMapFile));
}

TEST_F(GefDialogsTest, ReaderAsksThroughTheImportDialog) {
    const std::string file = path("t.GEF");
    writeBytes(file,
               "#GEFID= 1, 1, 0\r\n#COLUMN= 3\r\n#COLUMNINFO= 1, m, penetration length, 1\r\n"
               "#COLUMNINFO= 2, MPa, cone resistance, 2\r\n#COLUMNINFO= 3, MPa, pore pressure u1, 5\r\n#EOH=\r\n"
               "0.02 1.5 0.3\r\n");
    GefImportDialogPrompt prompt(&parent, texts());
    TDaneSondowania staged;

    // First question cancelled: the reader returns Cancelled and makes no channel 72.
    whenShown<TFrmImportGef>(parent, [](TFrmImportGef& d) { d.cancelButton()->click(); });
    EXPECT_EQ(ReadGef(*state, staged, file, true, prompt, texts()), ReadOutcome::Cancelled);
    EXPECT_FALSE(staged.has(72));

    whenShown<TFrmImportGef>(parent, [](TFrmImportGef& d) {
        // The second question maps quantity 5, the file's third column, to 72, so that channel
        // gets the column's 0.3.
        d.grid()->setCell(5, QStringLiteral("72"));
        d.okButton()->click();
    });
    EXPECT_EQ(ReadGef(*state, staged, file, true, prompt, texts()), ReadOutcome::Read);
    ASSERT_TRUE(staged.has(72));
    EXPECT_FLOAT_EQ(staged.channel(72)[0], 0.3f);
    // No import dialog is left as a child of `parent` once the reads are over.
    EXPECT_TRUE(parent.findChildren<TFrmImportGef*>().isEmpty());
}

TEST_F(GefDialogsTest, ExportDialogShowsTheEntriesAndChecksThemOnOk) {
    TGEFHeader header(state->settingsFolders());
    GefExportOptions options;
    options.ProjectId = "P-9";
    options.Date = QDate(2024, 5, 17);
    // The dialog shows `options` and writes into them only on an accepted OK. The refusals below
    // leave ProjectId at P-9.
    TFrmExportGef dialog(options, header, texts());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("GEF export options"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("ProjectId"))->text(), QStringLiteral("P-9"));
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("ExportDissipation"))->isEnabled());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("HeightCode"))->maxLength(), 5);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("Separator"))->count(), 2);

    fillExport(dialog);
    setEdit(dialog, "ProjectId", QStringLiteral("A,1"));
    dialog.okButton()->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // A comma in the project ID is refused with a message but, unlike the grid's range error,
    // without a beep.
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("In project ID characters \",\\=#\" is not allowed.")});
    EXPECT_EQ(prompts.beeps, 0);
    EXPECT_EQ(options.ProjectId, "P-9");

    // Cleared so the next check sees only the grid's message. `beeps` is not cleared, and stays at
    // 0 until the range error.
    prompts.shown.clear();
    setEdit(dialog, "ProjectId", QStringLiteral("P-204"));
    // 3 is refused as the export channel for quantity 5, with a message naming the row and one
    // beep.
    dialog.grid()->setCell(5, QStringLiteral("3"));
    dialog.okButton()->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Range error in row 5")});
    EXPECT_EQ(prompts.beeps, 1);

    dialog.grid()->setCell(5, QStringLiteral("72"));
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(options.ProjectId, "P-204");
    EXPECT_EQ(options.SeparatorIndex, 0);
    EXPECT_EQ(options.CompanyName, "Groundworks");
    // The date has no entry filled by fillExport, so the value given to the dialog comes back
    // unchanged.
    EXPECT_EQ(options.Date, QDate(2024, 5, 17));
    EXPECT_EQ(header.ExportMap[5], 72);
}

TEST_F(GefDialogsTest, SaveAsGefAsksThroughTheExportDialog) {
    // One sample and one dissipation run are enough for the export dialog to offer dissipation,
    // ticked.
    TDaneSondowania& s = state->CurrentSounding;
    s.Count = 1;
    s.Depth()[0] = 0.5f;
    s.NeedChannel(ChannelQc)[0] = 1.5f;
    DissipationRun run;
    run.Depth = 0.5;
    run.Times = {2.0f};
    run.Values = {0.1f};
    state->DissipationTests.Runs = {run};
    const std::string file = path("T1.GEF");
    GefExportDialogPrompt prompt(&parent, texts());

    whenShown<TFrmExportGef>(parent, [](TFrmExportGef& d) {
        EXPECT_TRUE(d.findChild<QCheckBox*>(QStringLiteral("ExportDissipation"))->isChecked());
        d.cancelButton()->click();
    });
    // A cancelled export writes nothing and returns false.
    EXPECT_FALSE(ExportGef(*state, file, prompt, texts(), QDate(2026, 1, 1)));
    EXPECT_FALSE(fileExists(file));

    whenShown<TFrmExportGef>(parent, [this](TFrmExportGef& d) {
        fillExport(d);
        // Dissipation is unticked, so the report must carry no #CHILD line and no dissipation file
        // is written beside it.
        d.findChild<QCheckBox*>(QStringLiteral("ExportDissipation"))->setChecked(false);
        d.okButton()->click();
    });
    EXPECT_TRUE(ExportGef(*state, file, prompt, texts(), QDate(2026, 1, 1)));
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("\n").toStdString();
    const std::string written = readBytes(file);
    // Separator index 0 gives data fields joined and closed by ';', as in the 0.50 m line.
    EXPECT_NE(written.find("#TESTID = T1\r\n"), std::string::npos);
    EXPECT_NE(written.find("0.50;1.5000;\r\n"), std::string::npos);
    EXPECT_EQ(written.find("#CHILD"), std::string::npos);
    EXPECT_FALSE(fileExists(path("_diss_1T1.GEF")));
}

}  // namespace

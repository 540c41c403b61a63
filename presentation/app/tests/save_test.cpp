// Saving through the main window as a user does it: a GEF test opened with File > Open and saved with the
// toolbar's Save beside another test of the same name, the header edited and a text drawn on the page
// then kept by the save that Close offers, and the header's water table refused when it is no number.
// Every saved file is read back.
#include "PlotraTestSupport.h"

#include <controls/ExtViewPage.h>
#include <controls/SelEdit.h>
#include <drawing/DataSeries.h>
#include <drawing/dialogs/TextDialog.h>
#include <presentation/files/CpdFile.h>
#include <presentation/widgets/edit/THeaderOptionsDlg.h>
#include <presentation/widgets/files/FrmImportGef.h>

#include <array>
#include <utility>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace plotra;
using plotra::testing::answerFileDialog;
using plotra::testing::PlotraTest;
using plotra::testing::whenShown;

namespace {

class SaveCommands : public PlotraTest {
protected:
    // The GEF survey and its dissipation report in the program folder; the survey's name.
    std::string surveyFile() {
        for (const char* f : {"survey.GEF", "_diss_1survey.GEF"}) {
            const std::string target = path(f);
            QFile::remove(QString::fromStdString(target));
            EXPECT_TRUE(QFile::copy(QStringLiteral(PRESENTATION_FIXTURES "/gef/") + QLatin1String(f),
                                    QString::fromStdString(target)));
        }
        return path("survey.GEF");
    }
    // File > Open with the open dialog answered by the file type whose filter names `mask` and `file`;
    // the GEF import options, when they are asked, are taken with OK.
    void openThroughTheCommand(const std::string& file, const QString& mask) {
        QTimer importOptions;
        importOptions.setInterval(10);
        QObject::connect(&importOptions, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<presentation::TFrmImportGef*>(QApplication::activeModalWidget()))
                d->okButton()->click();
        });
        importOptions.start();
        EXPECT_TRUE(answerFileDialog([this] { window->action("mnLoad1")->trigger(); },
                                     [mask](int, const QString& f) { return f.contains(mask); },
                                     QString::fromStdString(file)));
        EXPECT_EQ(state->CurrentFileName, file);
    }
    static std::string bytesOf(const std::string& file) {
        QFile f(QString::fromStdString(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    void clickToolbar(QToolBar* bar, const char* action) {
        QTest::mouseClick(bar->widgetForAction(window->action(action)), Qt::LeftButton);
    }
    presentation::TDaneSondowania readBack(const std::string& file, presentation::CpdPageObjects* objects = nullptr) {
        presentation::TDaneSondowania s;
        presentation::PresentationSettings settings = state->Settings;
        EXPECT_TRUE(presentation::ReadCpd(s, settings, file, state->Texts, objects)) << file;
        return s;
    }
};

}  // namespace

// Another test saved as survey.cpd lies beside survey.GEF. Save on the toolbar asks before it replaces
// that file, naming it, with No as the default; No leaves it as it was, byte for byte, Yes writes the
// GEF test there. From then on the file is the test's own, and Save asks nothing.
TEST_F(SaveCommands, SaveAsksBeforeItReplacesAnotherTestOfTheSameName) {
    const std::string gef = surveyFile();
    const std::string other = path("survey.cpd");
    QFile::copy(QStringLiteral(PRESENTATION_FIXTURES "/cpd_basic.CPD"), QString::fromStdString(other));
    const std::string otherBytes = bytesOf(other);
    ASSERT_FALSE(otherBytes.empty());
    TPLOTRAF& w = create();
    w.show();
    openThroughTheCommand(gef, QStringLiteral("*.GEF"));
    ASSERT_EQ(state->CurrentSounding.TestNo, "CPT-07");
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();

    prompts.answers = {platform::Answer::No};
    clickToolbar(w.ToolbarFile, "BtnZachowaj");
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].buttons, platform::Buttons::YesNoDefaultNo);
    EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromStdString(other))) << prompts.shown[0].text.toStdString();
    EXPECT_EQ(bytesOf(other), otherBytes);
    EXPECT_EQ(state->CurrentFileName, gef);

    prompts.shown.clear();
    prompts.answers = {platform::Answer::Yes};
    clickToolbar(w.ToolbarFile, "BtnZachowaj");
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(state->CurrentFileName, other);
    EXPECT_EQ(readBack(other).TestNo, "CPT-07");
    EXPECT_EQ(w.statusText(0), QStringLiteral("survey.cpd"));

    prompts.shown.clear();
    clickToolbar(w.ToolbarFile, "BtnZachowaj");
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
}

// A borehole number typed in the header, and a text and a polyline drawn on the page, are kept by the
// save that Close offers, with the operator the GEF file named: reopened, the test has them all.
TEST_F(SaveCommands, TheHeaderAndTheTextsDrawnAreKeptByTheSave) {
    const std::string gef = surveyFile();
    TPLOTRAF& w = create();
    w.show();
    openThroughTheCommand(gef, QStringLiteral("*.GEF"));
    ASSERT_EQ(state->CurrentSounding.Operator, "J. Field");

    EXPECT_TRUE(whenShown<presentation::THeaderOptionsDlg>([&] { w.action("mnHeader1")->trigger(); },
                                                           [](presentation::THeaderOptionsDlg& d) {
                                                               d.edBoreholeNo->setText(QStringLiteral("BH-CHANGED"));
                                                               d.accept();
                                                           }));
    w.ToolbarEdit->show();
    clickToolbar(w.ToolbarEdit, "btnTekst");
    QWidget* page = w.ViewPage1->viewport();
    const QPoint at(w.ViewPage1->ConvertBackX(400), w.ViewPage1->ConvertBackY(2500));
    ASSERT_TRUE(page->rect().contains(at));
    EXPECT_TRUE(whenShown<drawing::TEdTekstDlg>([&] { QTest::mouseClick(page, Qt::LeftButton, {}, at); },
                                                [](drawing::TEdTekstDlg& d) {
                                                    d.EdTekst->setText(QStringLiteral("MY NOTE"));
                                                    d.OKBtn->click();
                                                }));
    ASSERT_EQ(state->UserObjects->Count(), 1);
    // A polyline of three points, ended from the drawing's popup, OK in its dialog.
    clickToolbar(w.ToolbarEdit, "btnLamana");
    const QList<QPoint> points = {at + QPoint(0, 40), at + QPoint(60, 40), at + QPoint(120, 60)};
    for (const QPoint& p : points) QTest::mouseClick(page, Qt::LeftButton, {}, p);
    QTest::mouseClick(page, Qt::RightButton, {}, points.last());
    w.PopupMenu2->hide();
    EXPECT_TRUE(whenShown<QDialog>([&] { w.action("pop2Zatwierdz")->trigger(); }, [](QDialog& d) { d.accept(); }));
    ASSERT_EQ(state->SeriesObjects->Count(), 1);
    const auto drawnPoint = static_cast<const drawing::TSeriaDanych*>(state->SeriesObjects->GetItem(0))->GetPointD(2);

    prompts.shown.clear();
    prompts.answers = {platform::Answer::Yes};
    w.action("mnClose")->trigger();
    EXPECT_EQ(prompts.shownTexts(), QStringList{QStringLiteral("Save to file?")});
    EXPECT_TRUE(state->CurrentFileName.empty());

    presentation::CpdPageObjects objects;
    const presentation::TDaneSondowania saved = readBack(path("survey.cpd"), &objects);
    EXPECT_EQ(saved.BoreholeNo, "BH-CHANGED");
    EXPECT_EQ(saved.Operator, "J. Field");
    EXPECT_FALSE(objects.User.isEmpty());

    openThroughTheCommand(path("survey.cpd"), QStringLiteral("*.CPD"));
    EXPECT_EQ(state->CurrentSounding.BoreholeNo, "BH-CHANGED");
    EXPECT_EQ(state->CurrentSounding.Operator, "J. Field");
    ASSERT_EQ(state->UserObjects->Count(), 1);
    const auto* note = dynamic_cast<const drawing::TTekst*>(state->UserObjects->GetItem(0));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, QStringLiteral("MY NOTE"));
    // The polyline plots through the axes it was drawn with, at its points.
    ASSERT_EQ(state->SeriesObjects->Count(), 1);
    const auto* line = dynamic_cast<const drawing::TLiniaLamanaDanych*>(state->SeriesObjects->GetItem(0));
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->axisX, nullptr);
    EXPECT_NE(line->axisY, nullptr);
    ASSERT_EQ(line->PointCount(), 3);
    EXPECT_NEAR(line->GetPointD(2).first, drawnPoint.first, 0.001);
    EXPECT_NEAR(line->GetPointD(2).second, drawnPoint.second, 0.001);

    // As it was saved: closing asks nothing.
    prompts.shown.clear();
    w.action("mnClose")->trigger();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join("; ").toStdString();
}

// The water table is a depth: a text that is no number is refused with a word and the dialog stays open;
// a comma typed as the decimal point reads as the point.
TEST_F(SaveCommands, TheHeaderRefusesAWaterTableThatIsNoNumber) {
    const std::string file = fixture("T1.CPT");
    TPLOTRAF& w = create({QString::fromStdString(file)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file && mainState.PageBuilt; }));
    const std::string before = state->CurrentSounding.WaterTable;
    bool stayedOpen = false;
    // "S04-EDIT" with OK, then "1,5" with OK.
    const std::function<void(presentation::THeaderOptionsDlg&)> typeTwice = [&](presentation::THeaderOptionsDlg& d) {
        d.edWaterTable->setText(QStringLiteral("S04-EDIT"));
        d.accept();
        stayedOpen = d.isVisible() && d.result() != QDialog::Accepted;
        EXPECT_EQ(state->CurrentSounding.WaterTable, before);
        d.edWaterTable->setText(QStringLiteral("1,5"));
        d.accept();
    };
    EXPECT_TRUE(whenShown([&] { w.action("mnHeader1")->trigger(); }, typeTwice));
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Water table [m] takes a number of metres with one decimal point at most (\".\" or "
                             "\",\"): \"S04-EDIT\" is not taken."));
    EXPECT_EQ(state->CurrentSounding.WaterTable, "1.5");
}

// An AGS file of three holes named on the command line: the first hole is drawn with the values the file
// gives (tilt in deg, temperature in DegC, the cone number of the hole's first row), the user is told
// which hole is shown of how many, and Save keeps those values in the test's file.
TEST_F(SaveCommands, AnAgsFileOfSeveralHolesOnTheCommandLineSaysWhichHoleItShows) {
    const std::string ags = path("site.ags");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRESENTATION_FIXTURES "/agsenvi/site.ags"), QString::fromStdString(ags)));
    TPLOTRAF& w = create({QString::fromStdString(ags)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == ags && mainState.PageBuilt; }));
    ASSERT_EQ(prompts.shown.size(), 1u) << prompts.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Information);
    EXPECT_EQ(prompts.shown[0].text,
              QString::fromStdString(ags) + " holds 3 holes: the first, CPT 01, is shown; File > Load offers the others.");
    EXPECT_EQ(w.statusText(0), QStringLiteral("site.ags"));

    window->action("mnSave1")->trigger();
    EXPECT_EQ(state->CurrentFileName, path("site.cpd"));
    const presentation::TDaneSondowania saved = readBack(path("site.cpd"));
    EXPECT_EQ(saved.TestNo, "CPT 01");
    EXPECT_EQ(saved.ProbeNo, "S15CFI.A27");
    ASSERT_EQ(saved.Count, 3);
    const std::pair<int, std::array<float, 3>> channels[] = {
        {0, {0.02f, 0.04f, 0.06f}},
        {presentation::ChannelQc, {1.2f, 1.3f, 1.4f}},
        {presentation::ChannelTilt, {1.5f, 1.6f, 1.7f}},
        {presentation::ChannelTemperature, {12.0f, 12.1f, 12.2f}},
    };
    for (const auto& [channel, expected] : channels) {
        ASSERT_TRUE(channel == 0 || saved.has(channel)) << channel;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(saved.channel(channel)[i], expected[i], 1e-4) << channel << " " << i;
    }
}

// Cancelling the import options of a second file leaves the test on show as it was: its file, its values,
// the text drawn on its page (not yet saved, and still offered for saving), its page and status bar.
TEST_F(SaveCommands, ACancelledImportLeavesTheTestOnShowAsItWas) {
    const std::string gef = surveyFile();
    const std::string cpt = fixture("T1.CPT");
    TPLOTRAF& w = create({QString::fromStdString(cpt)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == cpt && mainState.PageBuilt; }));
    changeThePage();
    const presentation::TDaneSondowania shown = state->CurrentSounding;
    ASSERT_GT(shown.Count, 0);
    const QString file = w.statusText(0), page = w.statusText(1);
    const int pageObjects = w.PageList.Count();

    int importAsked = 0;
    QTimer cancelImport;
    cancelImport.setInterval(10);
    QObject::connect(&cancelImport, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<presentation::TFrmImportGef*>(QApplication::activeModalWidget())) {
            ++importAsked;
            d->cancelButton()->click();
        }
    });
    cancelImport.start();
    prompts.answers = {platform::Answer::No};  // "Save current file?"
    EXPECT_TRUE(answerFileDialog([&] { w.action("mnLoad1")->trigger(); },
                                 [](int, const QString& f) { return f.contains(QStringLiteral("*.GEF")); },
                                 QString::fromStdString(gef)));
    cancelImport.stop();
    ASSERT_EQ(importAsked, 1);
    EXPECT_EQ(state->CurrentFileName, cpt);
    EXPECT_EQ(state->CurrentSounding.TestNo, shown.TestNo);
    ASSERT_EQ(state->CurrentSounding.Count, shown.Count);
    for (int c : {1, 2, 3})
        for (int i = 0; i < shown.Count; ++i)
            ASSERT_EQ(state->CurrentSounding.channel(c)[i], shown.channel(c)[i]) << c << " " << i;
    ASSERT_EQ(state->UserObjects->Count(), 1);
    EXPECT_EQ(w.statusText(0), file);
    EXPECT_EQ(w.statusText(1), page);
    EXPECT_EQ(w.PageList.Count(), pageObjects);
    EXPECT_TRUE(w.action("mnSave1")->isEnabled());
    EXPECT_TRUE(w.action("mnPrint1")->isEnabled());

    // The text drawn is still a change to save: Close offers it, and Yes keeps it in the test's file.
    prompts.shown.clear();
    prompts.answers = {platform::Answer::Yes};
    w.action("mnClose")->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u) << prompts.shownTexts().join('|').toStdString();
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Save to file?"));
    presentation::CpdPageObjects objects;
    EXPECT_EQ(readBack(path("T1.cpd"), &objects).Count, shown.Count);
    EXPECT_FALSE(objects.User.isEmpty());
}

// Save As "[u=u+0.1 MPa]" copies the field logger's test file with every pore pressure raised by 0.1 MPa;
// a test read from another format has no such file to copy: the user is told why, and nothing is written.
TEST_F(SaveCommands, SaveAsRaisedPorePressureSaysWhyATestOfAnotherFormatIsNotCopied) {
    const std::string gef = surveyFile();
    TPLOTRAF& w = create();
    w.show();
    openThroughTheCommand(gef, QStringLiteral("*.GEF"));
    const auto saveAsRaised = [&] {
        prompts.shown.clear();
        EXPECT_TRUE(answerFileDialog([&] { w.action("mnSaveAs1")->trigger(); },
                                     [](int, const QString& f) { return f.contains(QStringLiteral("u=u+0.1")); },
                                     QString::fromStdString(path("raised"))));
    };
    saveAsRaised();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("Nothing was written")));
    EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromStdString(gef))) << prompts.shown[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path("Brannik"))));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("raised*")}), QStringList());

    const std::string cpt = fixture("T1.CPT");
    openThroughTheCommand(cpt, QStringLiteral("*.CPT"));
    saveAsRaised();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join('|').toStdString();
    const std::string copy = bytesOf(path("Brannik/T1.CPT"));
    EXPECT_NE(copy.find("D=0.02,QC=1,FS=10,U=105\r\n"), std::string::npos) << copy.substr(0, 400);
}

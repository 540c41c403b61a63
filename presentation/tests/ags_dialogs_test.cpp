/*
 * Tests the AGS import and export dialogs against the English texts. On the import side it checks
 * the header values, the read-only heading rows with their channel names, the hole choice and the
 * OK and Cancel answers. On the export side it checks the option fields, the channel checkboxes,
 * the required fields and the copying of entries back into the options. Modal calls such as
 * confirmImport and editExportOptions are driven by timers posted before the call, which act once
 * the dialog's own event loop runs.
 */
#include <presentation/widgets/files/TAgsIForm.h>
#include <presentation/widgets/files/TExportAgsForm.h>

#include "PresentationTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace presentation;
using presentation::testing::fixture;

namespace {

class AgsDialogTest : public presentation::testing::PresentationTest {
protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // Names channels 1 to 6 so the dialogs' channel labels can be matched as text, such as
        // "[1] Channel 1".
        for (int c = 1; c <= 6; ++c)
            state->Settings.Names[static_cast<std::size_t>(c)] = "Channel " + std::to_string(c);
    }
    // Clicks `button` once the dialog's own loop runs.
    static void clickWhenShown(QPushButton* button) {
        // A zero timer fires only after control returns to an event loop, here the modal dialog's.
        // Posting it before the modal call lets the click land on the shown dialog.
        QTimer::singleShot(0, button, [button] { button->click(); });
    }
};

AgsExportOptions sampleOptions() {
    AgsExportOptions o;
    o.TestNo = "CPT-7";
    o.ProjectId = "P-204";
    o.Location = "Quay 3";
    o.Comments = "note";
    o.ConeNo = "A1";
    // Channel 0 stands for depth, which the export dialog shows as "Depth" with its checkbox
    // disabled.
    o.AgsExportChannels = {{0, "STCN_DPTH", true}, {ChannelQc, "STCN_RES", true}, {ChannelFs, "STCN_FRES", true}};
    return o;
}

}  // namespace

TEST_F(AgsDialogTest, ImportShowsHeaderAndTakenHeadings) {
    const TAgsSections groups = ParseAgs(fixture("agsenvi/basic.ags"));
    const std::vector<AgsHole> holes = AgsHoles(*AgsDataGroup(groups));
    TAgsIForm form(*state);
    form.FormShow(groups, holes);
    // One hole: nothing to choose.
    EXPECT_FALSE(form.holeChoice()->isVisibleTo(&form));
    EXPECT_EQ(form.windowTitle(), "Import AGS format file");
    const std::pair<TAgsIForm::Value, QString> values[] = {
        {TAgsIForm::TestNo, "CPT-7"},          {TAgsIForm::ProjectName, "Harbour Road"},
        {TAgsIForm::ProjectId, "P-204"},       {TAgsIForm::Location, "Quay 3"},
        {TAgsIForm::Client, "Port Authority"}, {TAgsIForm::Comments, "Two tests, one refusal"},
        {TAgsIForm::Date, "12/05/2026"},       {TAgsIForm::X, "512345.20"},
        {TAgsIForm::Y, "6123456.80"},          {TAgsIForm::Z, "3.15"},
        {TAgsIForm::Operator, "J. Smith"},     {TAgsIForm::ConeNo, "C123"},
    };
    for (const auto& [v, text] : values) EXPECT_EQ(form.valueLabel(v)->text(), text) << v;

    // Headings outside the table (HOLE_ID, STCN_REF, STCN_PWP2) are not listed.
    const std::pair<QString, QString> rows[] = {
        {"STCN_DPTH", "Depth"},         {"STCN_RES", "[1] Channel 1"},  {"STCN_FRES", "[2] Channel 2"},
        {"STCN_PWP1", "[3] Channel 3"}, {"STCN_TEMP", "[5] Channel 5"}, {"STCN_SLP1", "[4] Channel 4"},
        {"STCN_CON", "[6] Channel 6"},
    };
    // There are seven headings, each a read-only edit placed 30 below the one before, starting at
    // y 32, and each paired with its channel or Depth.
    ASSERT_EQ(form.headingRowCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(form.headingEdit(i)->text(), rows[i].first);
        EXPECT_TRUE(form.headingEdit(i)->isReadOnly());
        EXPECT_EQ(form.headingEdit(i)->geometry().topLeft(), QPoint(12, 32 + 30 * i));
        EXPECT_EQ(form.channelLabel(i)->text(), rows[i].second);
    }
    // Nothing should have been prompted while the file with data was shown.
    EXPECT_TRUE(prompts.shown.empty());

    // A file without data: the message, no rows left from the file before, and OK cancels.
    const TAgsSections noData = ParseAgs("\"**PROJ\"\r\n\"*PROJ_ID\"\r\n\"P\"\r\n");
    form.FormShow(noData, {});
    EXPECT_EQ(prompts.shownTexts(), QStringList{"In imported file can't find data section.\rPlease check file."});
    EXPECT_EQ(form.headingRowCount(), 0);
    // Values from groups that are present, here the project id, are still shown; those from the
    // missing data group are cleared.
    EXPECT_EQ(form.valueLabel(TAgsIForm::ProjectId)->text(), "P");
    EXPECT_EQ(form.valueLabel(TAgsIForm::TestNo)->text(), "");
    // OK with no data closes the dialog as rejected.
    form.OkBtnClick();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(AgsDialogTest, ImportAnswers) {
    const TAgsSections groups = ParseAgs(fixture("agsenvi/basic.ags"));
    const std::vector<AgsHole> holes = AgsHoles(*AgsDataGroup(groups));
    TAgsIForm form(*state);
    std::size_t hole = 0;
    clickWhenShown(form.okButton());
    // OK gives true with the only hole, index 0; Cancel gives false.
    EXPECT_TRUE(form.confirmImport(groups, holes, hole));
    EXPECT_EQ(hole, 0u);
    clickWhenShown(form.cancelButton());
    EXPECT_FALSE(form.confirmImport(groups, holes, hole));
    // Shown again, the rows are rebuilt, not added.
    EXPECT_EQ(form.headingRowCount(), 7);
}

// Several holes: each is offered with its rows and depth range; the chosen one's test number,
// location and cone are shown and its index is the answer.
TEST_F(AgsDialogTest, ImportOffersTheHolesAndShowsTheChosenOnesHeader) {
    // Two holes: A with two rows and B with one, each with its own cone reference in STCN_REF and
    // its own HOLE_LOCX.
    const TAgsSections groups = ParseAgs(
        "\"**HOLE\"\r\n\"*HOLE_ID\",\"*HOLE_LOCX\"\r\n\"A\",\"100\"\r\n\"B\",\"200\"\r\n"
        "\"**STCN\"\r\n\"*HOLE_ID\",\"*STCN_DPTH\",\"*STCN_REF\",\"*STCN_RES\"\r\n"
        "\"A\",\"0.02\",\"C1\",\"1\"\r\n\"A\",\"0.04\",\"C1\",\"2\"\r\n\"B\",\"0.50\",\"C2\",\"3\"\r\n");
    const std::vector<AgsHole> holes = AgsHoles(*AgsDataGroup(groups));
    TAgsIForm form(*state);
    form.FormShow(groups, holes);
    QComboBox* choice = form.holeChoice();
    EXPECT_TRUE(choice->isVisibleTo(&form));
    ASSERT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->itemText(0), "A: 2 rows, 0.02 - 0.04 m");
    EXPECT_EQ(choice->itemText(1), "B: 1 row, 0.50 - 0.50 m");
    // Before any choice, the first hole's header is shown.
    EXPECT_EQ(form.valueLabel(TAgsIForm::TestNo)->text(), "A");
    EXPECT_EQ(form.valueLabel(TAgsIForm::X)->text(), "100");
    EXPECT_EQ(form.valueLabel(TAgsIForm::ConeNo)->text(), "C1");

    std::size_t hole = 0;
    // Runs inside confirmImport's loop. Choosing B must refresh the header at once, before OK is
    // clicked.
    QTimer::singleShot(0, &form, [&form] {
        form.holeChoice()->setCurrentIndex(1);
        EXPECT_EQ(form.valueLabel(TAgsIForm::TestNo)->text(), "B");
        EXPECT_EQ(form.valueLabel(TAgsIForm::X)->text(), "200");
        EXPECT_EQ(form.valueLabel(TAgsIForm::ConeNo)->text(), "C2");
        form.okButton()->click();
    });
    ASSERT_TRUE(form.confirmImport(groups, holes, hole));
    EXPECT_EQ(hole, 1u);
}

TEST_F(AgsDialogTest, ExportShowsOptions) {
    AgsExportOptions o = sampleOptions();
    TExportAgsForm form(*state);
    form.FormShow(o);
    EXPECT_EQ(form.windowTitle(), "Options AGS file");
    EXPECT_EQ(form.edit(TExportAgsForm::TestNo)->text(), "CPT-7");
    EXPECT_EQ(form.edit(TExportAgsForm::Location)->text(), "Quay 3");
    EXPECT_EQ(form.edit(TExportAgsForm::ConeNo)->text(), "A1");
    EXPECT_EQ(form.edit(TExportAgsForm::Comments)->maxLength(), 220);
    ASSERT_EQ(form.channelRowCount(), 3);
    const QString labels[] = {"Depth", "[1], Channel 1", "[2], Channel 2"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form.channelLabel(i)->text(), labels[i]);
        EXPECT_TRUE(form.channelCheck(i)->isChecked());
        // Only the depth row's checkbox is disabled; all three start checked, as the options say.
        EXPECT_EQ(form.channelCheck(i)->isEnabled(), i != 0);
        EXPECT_EQ(form.channelCheck(i)->geometry().topLeft(), QPoint(240, 30 + 30 * i));
        EXPECT_EQ(form.channelLabel(i)->geometry().topLeft(), QPoint(260, 30 + 30 * i));
    }
    // Showing the dialog again rebuilds the channel rows instead of adding three more.
    form.FormShow(o);
    EXPECT_EQ(form.channelRowCount(), 3);
}

TEST_F(AgsDialogTest, ExportRequiresTestNumberAndProjectId) {
    const struct {
        TExportAgsForm::Field empty;
        const char* blank;
    } cases[] = {{TExportAgsForm::TestNo, "   "}, {TExportAgsForm::ProjectId, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empty);
        prompts.shown.clear();
        AgsExportOptions o = sampleOptions();
        TExportAgsForm form(*state);
        form.FormShow(o);
        form.edit(c.empty)->setText(c.blank);
        form.OkBtnClick();
        EXPECT_EQ(prompts.shownTexts(), QStringList{"Field with '*' can't be empty"});
        EXPECT_NE(form.result(), QDialog::Accepted);
        // Focus goes to the field that was left empty.
        EXPECT_EQ(form.focusWidget(), form.edit(c.empty));
        EXPECT_EQ(o.TestNo, "CPT-7");  // the options are unchanged until OK succeeds
    }
}

TEST_F(AgsDialogTest, ExportTakesEntries) {
    AgsExportOptions o = sampleOptions();
    TExportAgsForm form(*state);
    QTimer::singleShot(0, &form, [&form] {
        // The client is set as UTF-8 text and must reach the options converted, as checked below.
        form.edit(TExportAgsForm::Client)->setText(QString::fromUtf8("Dvo\xC5\x99\xC3\xA1k"));
        // Unchecking row 2 deselects that channel only.
        form.channelCheck(2)->setChecked(false);
        form.okButton()->click();
    });
    ASSERT_TRUE(form.editExportOptions(o));
    EXPECT_EQ(o.Client, "Dvo\xF8\xE1k");  // Windows-1250 bytes
    EXPECT_FALSE(o.AgsExportChannels[2].Selected);
    EXPECT_TRUE(o.AgsExportChannels[1].Selected);
    EXPECT_TRUE(prompts.shown.empty());

    QTimer::singleShot(0, &form, [&form] {
        form.edit(TExportAgsForm::Client)->setText("changed");
        // Cancel after an edit leaves the options as the last OK left them.
        form.cancelButton()->click();
    });
    EXPECT_FALSE(form.editExportOptions(o));
    EXPECT_EQ(o.Client, "Dvo\xF8\xE1k");
}

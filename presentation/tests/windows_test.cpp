// The page-size, probe, data-monitoring and about windows, and what they compute.
#include "PresentationTestSupport.h"
#include "TypingSupport.h"

#include <array>

#include "presentation/windows/SmallWindows.h"

#include <presentation/widgets/edit/TConeParDlg.h>
#include <presentation/widgets/print/PageSizeDlg.h>
#include <presentation/widgets/view/TAboutForm.h>
#include <presentation/widgets/view/DataMonitorForm.h>

#include <controls/NumEdit.h>
#include <controls/ScrollPaint.h>
#include <controls/SelEdit.h>
#include <vextor/Vextor.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace presentation;
using namespace presentation::testing;

namespace {

// Builds an A4 setup (paper format 4) in tenths of a millimetre. The margins 205 and 99 carry a
// fraction on purpose, so the tests can show it dropped on the way to whole millimetres.
drawing::TPageSetup a4(bool landscape) {
    drawing::TPageSetup p;
    drawing::InitPaperFormat(4, p);
    drawing::SetPaperOrientation(p, landscape);
    p.Orientation = landscape ? 1 : 0;
    p.LeftMargin = 205;
    p.RightMargin = 80;
    p.BottomMargin = 99;
    p.TopMargin = 80;
    return p;
}

// ---------------------------------------------------------------------------------------------------
// Page size

TEST(PageSizeForm, TheRecordShowsInWholeMillimetresAndComesBackTimesTen) {
    // The margins 205 and 99 are tenths of a millimetre; the form shows them truncated to whole
    // millimetres, 20 and 9 (9.9 mm gives 9, not 10). Coming back, they are multiplied by ten to
    // 200 and 90, so the fraction is lost. The sizes 297 x 210 mm become 2970 x 2100.
    const PageSizeForm f = pageSizeFormFrom(a4(true));
    EXPECT_EQ(f.Left, 20);
    EXPECT_EQ(f.Bottom, 9);
    EXPECT_EQ(f.Width, 297);
    EXPECT_EQ(f.Height, 210);
    EXPECT_TRUE(f.Landscape);
    EXPECT_EQ(f.PaperChoice, 0);
    // The second argument is the setup the form's values are written over; here it is the same
    // landscape A4 that was read.
    const drawing::TPageSetup back = pageSetupFrom(f, a4(true));
    EXPECT_EQ(back.LeftMargin, 200);
    EXPECT_EQ(back.BottomMargin, 90);
    EXPECT_EQ(back.PageWidth, 2970);
    EXPECT_EQ(back.PageHeight, 2100);
    EXPECT_EQ(back.Orientation, 1);
    EXPECT_EQ(back.PaperFormat, 4);

    // Format 3 has no entry in the paper list, so the form falls back to choice 0, the A4 entry.
    drawing::TPageSetup a3;
    drawing::InitPaperFormat(3, a3);
    EXPECT_EQ(pageSizeFormFrom(a3).PaperChoice, 0);  // not offered: shown as A4
}

TEST(PageSizeForm, EachPaperShowsItsSizeInTheOrientationChosen) {
    struct Case {
        int choice;
        bool landscape;
        int width, height;
    };
    // Choice 0 is A4 (210 x 297 mm) and choice 1 is Letter (208 x 269 mm, whole millimetres);
    // landscape swaps width and height. The stored paper format is 4 plus the choice, so Letter is
    // 5.
    const Case cases[] = {{0, false, 210, 297}, {0, true, 297, 210}, {1, false, 208, 269}, {1, true, 269, 208}};
    for (const Case& c : cases) {
        PageSizeForm f;
        f.PaperChoice = c.choice;
        f.Landscape = c.landscape;
        applyPaper(f);
        EXPECT_EQ(f.Width, c.width) << c.choice << c.landscape;
        EXPECT_EQ(f.Height, c.height) << c.choice << c.landscape;
        EXPECT_EQ(pageSetupFrom(f, {}).PaperFormat, 4 + c.choice);
    }
}

TEST(PageSizeForm, ThePreviewIsCentredWithItsLongerSideAtNineTenths) {
    // In a 200 x 200 area the longer side, 297, is scaled to 180 (nine tenths of 200). The shorter
    // side becomes 210 * 180 / 297 = 127.27, cut to 127. Centring gives left (200 - 127) / 2 = 36
    // and top (200 - 180) / 2 = 10.
    EXPECT_EQ(pagePreviewRect(200, 200, 210, 297, false), QRect(36, 10, 127, 180));
    const QRect landscape = pagePreviewRect(200, 200, 297, 210, true);
    EXPECT_EQ(landscape, QRect(10, 36, 180, 127));
    EXPECT_GT(landscape.width(), landscape.height());
    // A zero width or height yields an empty rectangle rather than a division by zero.
    EXPECT_TRUE(pagePreviewRect(200, 200, 0, 297, false).isEmpty());
    EXPECT_TRUE(pagePreviewRect(200, 200, 210, 0, false).isEmpty());
}

TEST(PageSizeDialog, ALandscapeA4PageShowsItsSizeAndAWidePreview) {
    englishTexts();
    // The lambda stands for the printer query; 42 tenths of a millimetre on each side is the 4.2
    // mm the later check relies on.
    TRozmiarRysunkuDlg dlg([] { return PrinterMargins{42, 42, 42, 42}; });
    EXPECT_EQ(dlg.windowTitle(), "Page size");
    EXPECT_EQ(dlg.EdSzer->Value(), 210);  // a fresh dialog: A4 portrait
    // The record is loaded before the dialog is shown, so the values checked after exposure are
    // the record's, not the fresh A4 portrait defaults.
    dlg.loadRecord(a4(true));
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.EdSzer->Value(), 297);
    EXPECT_EQ(dlg.EdWys->Value(), 210);
    EXPECT_TRUE(dlg.rbLandscape->isChecked());
    EXPECT_EQ(dlg.EdLewy->Value(), 20);
    const QRect preview = dlg.previewRect();
    EXPECT_GT(preview.width(), preview.height());

    // Margins from a printer with 4.2 mm unprintable margins show 4 mm and cannot be edited.
    dlg.MarginesyDruk->setChecked(true);
    for (controls::TIEdit* e : {dlg.EdLewy, dlg.EdPrawy, dlg.EdDolny, dlg.EdGorny}) {
        EXPECT_EQ(e->Value(), 4);
        EXPECT_FALSE(e->isEnabled());
    }
    dlg.MarginesyDruk->setChecked(false);
    EXPECT_TRUE(dlg.EdLewy->isEnabled());
    // Unchecking only re-enables the edits; they keep the 4 mm taken from the printer.
    EXPECT_EQ(dlg.EdLewy->Value(), 4);

    // Switching to Letter while landscape is checked shows Letter's sizes already swapped, 269 x
    // 208.
    dlg.NazwaPapCombo->setCurrentIndex(1);  // Letter, still landscape
    EXPECT_EQ(dlg.EdSzer->Value(), 269);
    EXPECT_EQ(dlg.EdWys->Value(), 208);
    dlg.rbPortrait->setChecked(true);
    EXPECT_EQ(dlg.EdSzer->Value(), 208);
    EXPECT_LT(dlg.previewRect().width(), dlg.previewRect().height());

    dlg.accept();
    const drawing::TPageSetup r = dlg.record();
    EXPECT_EQ(r.PaperFormat, 5);
    EXPECT_EQ(r.Orientation, 0);
    EXPECT_EQ(r.PageWidth, 2080);
    EXPECT_EQ(r.PageHeight, 2690);
    // The printer's 4.2 mm was shown as 4, so the accepted record stores 40 rather than 42.
    EXPECT_EQ(r.LeftMargin, 40);
    EXPECT_EQ(r.TopMargin, 40);
}

// A record with paper format 5 must select combo index 1 and keep Letter's sizes through show().
TEST(PageSizeDialog, ShowingKeepsTheLetterPaperOfTheRecord) {
    drawing::TPageSetup letter;
    drawing::InitPaperFormat(5, letter);
    TRozmiarRysunkuDlg dlg([] { return PrinterMargins{}; });
    dlg.loadRecord(letter);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.NazwaPapCombo->currentIndex(), 1);
    EXPECT_EQ(dlg.EdSzer->Value(), 208);
    EXPECT_EQ(dlg.EdWys->Value(), 269);
}

// Margins typed key by key are whole millimetres: "20,5", "20.5" or "1,2,3" is refused naming the margin,
// the dialog stays open and keeps the text as typed (also when the paper changes); a whole number is taken.
TEST(PageSizeDialog, MarginsTypedAreWholeMillimetresOrRefusedByName) {
    englishTexts();
    platform::ScriptedPrompter prompts;
    platform::ScopedPrompter scope(&prompts);
    // The stored value is in tenths of a millimetre. "12,0" is accepted as 120 because its
    // fraction is zero, while 10001 fails the 0 to 10000 range.
    const struct {
        int margin;  // 0 left, 1 right, 2 bottom, 3 top
        const char* typed;
        int stored;  // 0.1 mm; -1: refused
        const char* refusal;
    } cases[] = {
        {0, "25", 250, nullptr},
        {0, "20,5", -1, "Left takes whole millimetres: \"20,5\" is not taken."},
        {1, "20.5", -1, "Right takes whole millimetres: \"20.5\" is not taken."},
        {2, "1,2,3", -1, "Bottom takes whole millimetres: \"1,2,3\" is not taken."},
        {3, "12,0", 120, nullptr},
        {3, "10001", -1, "Top takes whole millimetres from 0 to 10000: \"10001\" is not taken."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.shown.clear();
        TRozmiarRysunkuDlg dlg([] { return PrinterMargins{}; });
        dlg.loadRecord(a4(false));
        // The index picks the edit in the same left, right, bottom, top order as the margins array
        // read back below.
        controls::TIEdit* edit = std::array{dlg.EdLewy, dlg.EdPrawy, dlg.EdDolny, dlg.EdGorny}[c.margin];
        typeInto(edit, QString::fromLatin1(c.typed));
        dlg.rbLandscape->setChecked(true);  // a change of paper keeps what was typed
        if (c.refusal) {
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
        }
        // The record is read in every case, but its margins are compared only when the dialog
        // accepted.
        dlg.accept();
        const drawing::TPageSetup r = dlg.record();
        const int margins[] = {r.LeftMargin, r.RightMargin, r.BottomMargin, r.TopMargin};
        if (c.refusal) {
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(prompts.shownTexts(), QStringList{QString::fromLatin1(c.refusal)});
            EXPECT_TRUE(edit->hasFocus());
        } else {
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
            EXPECT_TRUE(prompts.shown.empty());
            EXPECT_EQ(margins[c.margin], c.stored);
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Probe

TEST(ProbeDialog, LoadShowsTheDataAgainAndOkStoresTheEdits) {
    englishTexts();
    TDaneSondowania s;
    s.ProbeNo = "S15CFIU";
    s.A = 0.8;
    s.B = 0.01;
    s.AT = 10;
    s.AS = 150;
    // A copy of the probe as first shown; the Load and cancelled Save steps are checked against
    // it.
    const ProbeData before = probeDataOf(s);
    TConeParDlg dlg(before);
    EXPECT_EQ(dlg.windowTitle(), "Probe characteristics");
    EXPECT_EQ(dlg.edNumber->text(), "S15CFIU");
    int chosen = 0;
    QString answer = "/tmp/probe.con";
    dlg.chooseFile = [&](bool) {
        ++chosen;
        return answer;
    };

    dlg.edNumber->setText("OTHER");
    dlg.edA->SetValue(0.75);
    // Load asks chooseFile once. Afterwards the dialog shows the starting data again: the typed
    // number and factor 0.75 are gone.
    dlg.btnLoad->click();
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(dlg.probe(), before);
    EXPECT_EQ(dlg.edNumber->text(), "S15CFIU");
    EXPECT_DOUBLE_EQ(dlg.edA->Value(), 0.8);

    dlg.edTipArea->SetValue(15);
    answer.clear();  // a cancelled file choice keeps the edits out of the copy
    dlg.btnSave->click();
    EXPECT_EQ(dlg.probe(), before);
    answer = "/tmp/probe.con";
    // A Save with a file name takes the tip area of 15, edited after the load, into probe().
    dlg.btnSave->click();
    EXPECT_DOUBLE_EQ(dlg.probe().TipArea, 15);

    dlg.edNumber->setText("ABCDEFGHIJKLMNOP");
    dlg.edSleeveArea->SetValue(200);
    dlg.accept();
    storeProbeData(dlg.probe(), s);
    EXPECT_EQ(s.ProbeNo, "ABCDEFGHIJKLMNOP");
    EXPECT_DOUBLE_EQ(s.AS, 200);
    EXPECT_DOUBLE_EQ(s.AT, 15);
    // Factor a is still 0.8 because the 0.75 edit was undone by Load before the accept.
    EXPECT_DOUBLE_EQ(s.A, 0.8);

    ProbeData longNo = dlg.probe();
    longNo.No = std::string(20, 'n');
    storeProbeData(longNo, s);
    // A probe number longer than 16 characters is stored cut to its first 16.
    EXPECT_EQ(s.ProbeNo, std::string(16, 'n'));
}

// ---------------------------------------------------------------------------------------------------
// Data monitoring and about

TEST(MonitoringWindow, ShowsTheDepthAndFiveChannelsAndStaysOnTop) {
    englishTexts();
    TSledzForm form;
    EXPECT_EQ(form.windowTitle(), "Data monitoring");
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinMaxButtonsHint);
    form.setDepthText("3.40 m");
    // Channels 0 to 6 are written, but only 1 to 5 map to the five labels, as Labels[g - 1]; the
    // loop below checks just those.
    for (int g = 0; g <= 6; ++g) form.setChannelText(g, QString::number(g));
    EXPECT_EQ(form.LabelGleb->text(), "3.40 m");
    for (int g = 1; g <= 5; ++g) EXPECT_EQ(form.Labels[static_cast<std::size_t>(g - 1)]->text(), QString::number(g));
}

TEST(AboutWindow, ShowsTheVersionAndOpensItsLinks) {
    englishTexts();
    TAboutForm about;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.versionLabel->text(), QString::fromLatin1(WersjaVARDEX()));
    EXPECT_FALSE(about.systemLabel->text().trimmed().isEmpty());
    EXPECT_TRUE(about.memoryLabel->text().endsWith(" kB")) << about.memoryLabel->text().toStdString();
    ASSERT_EQ(about.linkLabels.size(), 4u);
    std::vector<QUrl> opened;
    about.openLink = [&](const QUrl& u) { opened.push_back(u); };
    for (QLabel* l : about.linkLabels) {
        const QString html = l->text();
        // The href is the text between the first pair of double quotes in the label's HTML.
        const QString href = html.section(QLatin1Char('"'), 1, 1);
        // Emitting linkActivated routes through the openLink stub, so each link is recorded
        // instead of being opened.
        emit l->linkActivated(href);
    }
    ASSERT_EQ(opened.size(), 4u);
    // The third link is an e-mail address, recognised by its mailto scheme.
    EXPECT_EQ(opened[2].scheme(), "mailto");
}

TEST(AboutWindow, TheMemoryFigureIsTheAvailableMemory) {
    const std::string meminfo =
        "MemTotal:       16318412 kB\nMemFree:         1234567 kB\nMemAvailable:    8123456 kB\nBuffers: 1 kB\n";
    // Only the MemAvailable line counts, not MemTotal or MemFree. A text without that line, or
    // with a value that is not a number, gives no figure.
    EXPECT_EQ(availableMemoryKb(meminfo), 8123456);
    EXPECT_EQ(availableMemoryKb("MemTotal: 5 kB\n"), std::nullopt);
    EXPECT_EQ(availableMemoryKb("MemAvailable: lots kB\n"), std::nullopt);
}

}  // namespace

// The main window's page commands and windows: the edit toolbar, drawn series picked on the page and
// in the object list, page templates from the File menu, the page colour, the monitoring window on
// the screen, the messages of Manual and the test browser, and a file opened with another format's
// filter chosen.
#include "PageCommands.h"
#include "PlotraTestSupport.h"

#include <controls/ExtViewPage.h>
#include <drawing/Axes.h>
#include <drawing/DataSeries.h>
#include <drawing/PainterCanvas.h>
#include <drawing/dialogs/DialogWidgets.h>
#include <drawing/dialogs/ObjectListDialog.h>
#include <presentation/templates/PageTemplate.h>
#include <presentation/widgets/options/GraphColorsDlg.h>
#include <presentation/widgets/view/DataMonitorForm.h>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

using namespace plotra;
using plotra::testing::answerFileDialog;
using plotra::testing::PlotraTest;

namespace {

class PageCommandsTest : public PlotraTest {
protected:
    QMenu* menu(TPLOTRAF& w, const char* name) { return w.findChild<QMenu*>(QString::fromLatin1(name)); }
    // Runs `command` and hands the first modal dialog of class D it opens to `act`.
    template <class D>
    bool whenShown(const std::function<void()>& command, const std::function<void(D&)>& act) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget()); d && !seen) {
                seen = true;
                act(*d);
            }
        });
        poll.start();
        command();
        return seen;
    }
};

TEST_F(PageCommandsTest, TheEditButtonsShowPicturesAndTheirNames) {
    TPLOTRAF& w = create();
    w.show();
    const std::pair<const char*, const char*> buttons[] = {
        {"btnNormal", "Select"}, {"btnTekst", "Text"}, {"btnLamana", "Polyline"}, {"btnWielobok", "Polygon"}};
    for (const auto& [name, words] : buttons) {
        QAction* a = w.action(name);
        EXPECT_FALSE(a->icon().isNull()) << name;
        EXPECT_EQ(a->toolTip(), QString::fromLatin1(words));
        EXPECT_EQ(a->text(), QString::fromLatin1(words));
        EXPECT_TRUE(w.ToolbarEdit->actions().contains(a)) << name;
    }
}

TEST_F(PageCommandsTest, ADrawnSeriesIsPickedByARightClickAndEditedOrDeleted) {
    TPLOTRAF& w = create();
    w.resize(800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget* page = w.ViewPage1->viewport();
    const QPoint click(page->width() / 2, page->height() / 2);
    const int px = w.ViewPage1->ConvertX(click.x());
    const int py = w.ViewPage1->ConvertY(click.y());
    // A polyline drawn with the mouse: values in millimetres of the page, through the clicked point.
    drawing::TOsRzeczywistaX axisX(drawing::kLinearScale, 0, 2100, 0, 0, 210);
    drawing::TOsRzeczywistaY axisY(drawing::kLinearScale, 0, 2970, 0, 0, 297);
    auto line = std::make_unique<drawing::TLiniaLamanaDanych>(QStringLiteral("Lamana_"));
    line->axisX = &axisX;
    line->axisY = &axisY;
    line->AddPoint((px - 300) / 10.0, py / 10.0);
    line->AddPoint((px + 300) / 10.0, py / 10.0);
    state->SeriesObjects->Add(std::move(line));

    QTest::mouseClick(page, Qt::RightButton, {}, click);
    EXPECT_TRUE(w.PopupMenu1->isVisible());
    EXPECT_TRUE(w.action("popEdytuj")->isEnabled());
    EXPECT_TRUE(w.action("popSkasuj")->isEnabled());
    EXPECT_FALSE(w.action("popKopiuj")->isEnabled());  // the clipboard holds texts and lines
    EXPECT_EQ(w.pageCommands()->picked(), state->SeriesObjects.get());
    w.PopupMenu1->hide();
    // Edit opens the picked series' own dialog.
    QString shown;
    EXPECT_TRUE(whenShown<QDialog>([&] { w.action("popEdytuj")->trigger(); },
                                   [&](QDialog& d) {
                                       shown = QString::fromLatin1(d.metaObject()->className());
                                       d.reject();
                                   }));
    EXPECT_EQ(shown, QStringLiteral("drawing::TEdLinLamDanychDlg"));

    // Delete asks first: No keeps the series, Yes removes it.
    for (const bool confirm : {false, true}) {
        QTest::mouseClick(page, Qt::RightButton, {}, click);
        w.PopupMenu1->hide();
        shown.clear();
        EXPECT_TRUE(whenShown<QDialog>([&] { w.action("popSkasuj")->trigger(); },
                                       [&](QDialog& d) {
                                           shown = QString::fromLatin1(d.metaObject()->className());
                                           confirm ? d.accept() : d.reject();
                                       }));
        EXPECT_EQ(shown, QStringLiteral("drawing::TUsunFrm"));
        EXPECT_EQ(state->SeriesObjects->Count(), confirm ? 0 : 1);
    }

    // Away from it nothing is picked.
    QTest::mouseClick(page, Qt::RightButton, {}, click + QPoint(0, 80));
    EXPECT_FALSE(w.action("popEdytuj")->isEnabled());
    EXPECT_EQ(w.pageCommands()->picked(), nullptr);
    w.PopupMenu1->hide();
}

TEST_F(PageCommandsTest, TheEditMenuOffersTheListOfTheDrawnSeries) {
    TPLOTRAF& w = create();
    w.show();
    state->SeriesObjects->Add(std::make_unique<drawing::TLiniaLamanaDanych>(QStringLiteral("Lamana_")));
    state->SeriesObjects->Add(std::make_unique<drawing::TWielobokDanych>(QStringLiteral("Wielbk_")));
    QAction* list = w.action("mnObjectList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(menu(w, "mnEdit")->actions().contains(list));
    EXPECT_EQ(list->text(), QStringLiteral("Edit object…"));
    QStringList shown;
    QString caption;
    EXPECT_TRUE(whenShown<drawing::TWybObiektDlg>([list] { list->trigger(); },
                                                  [&](drawing::TWybObiektDlg& d) {
                                                      caption = d.windowTitle();
                                                      for (int i = 0; i < d.lbObiekty->count(); ++i)
                                                          shown << d.lbObiekty->item(i)->text();
                                                      d.OKBtn->click();
                                                  }));
    EXPECT_EQ(shown, (QStringList{"Lamana_", "Wielbk_"}));
    EXPECT_EQ(caption, QStringLiteral("Edit object"));
}

TEST_F(PageCommandsTest, PageTemplatesAreSavedAndLoadedFromTheFileMenu) {
    TPLOTRAF& w = create();
    w.show();
    QAction* load = w.action("mnLoadTemplate");
    QAction* save = w.action("mnSaveTemplate");
    ASSERT_NE(load, nullptr);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(load->text(), QStringLiteral("Load template…"));
    EXPECT_EQ(save->text(), QStringLiteral("Save template…"));
    EXPECT_TRUE(menu(w, "mnFile")->actions().contains(load));
    EXPECT_TRUE(menu(w, "mnFile")->actions().contains(save));

    mainState.Look.PageScale = 250;
    mainState.Look.ColumnLayout = true;
    mainState.Look.FlagViewMode = 2;
    state->Settings.Maxima[1] = 42;
    QStringList filters;
    EXPECT_TRUE(answerFileDialog([save] { save->trigger(); },
                                 [&](int, const QString& f) { return filters << f, false; },
                                 QString::fromStdString(path("layout"))));
    filters.removeDuplicates();
    EXPECT_EQ(filters, QStringList{QStringLiteral("Template (*.tem)")});
    EXPECT_EQ(QFileInfo(QString::fromStdString(path("layout.tem"))).size(),
              qint64(presentation::kTemplateFileSize));

    mainState.Look.PageScale = 100;
    mainState.Look.ColumnLayout = false;
    mainState.Look.FlagViewMode = 0;
    state->Settings.Maxima[1] = 7;
    EXPECT_TRUE(answerFileDialog([load] { load->trigger(); }, [](int, const QString&) { return false; },
                                 QString::fromStdString(path("layout.tem"))));
    EXPECT_EQ(mainState.Look.PageScale, 250);
    EXPECT_TRUE(mainState.Look.ColumnLayout);
    EXPECT_EQ(mainState.Look.FlagViewMode, 2);
    EXPECT_EQ(state->Settings.Maxima[1], 42);
    EXPECT_EQ(w.cmbSkala->currentText(), QStringLiteral("250"));
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join(QLatin1Char('|')).toStdString();

    // A file that is no template is refused once, and changes nothing.
    writeFile("other.tem", QByteArray(2447, 'x'));
    EXPECT_FALSE(w.pageCommands()->loadTemplate(QString::fromStdString(path("other.tem"))));
    EXPECT_EQ(prompts.shownTexts(), QStringList{QString::fromStdString(path("other.tem")) + " is not Template file"});
    EXPECT_EQ(mainState.Look.PageScale, 250);
    prompts.shown.clear();
    EXPECT_FALSE(w.pageCommands()->loadTemplate(QString::fromStdString(path("none.tem"))));
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shownTexts().join(QString()).contains(QString::fromStdString(path("none.tem"))));
}

TEST_F(PageCommandsTest, TheColourDialogsBackgroundColoursTheView) {
    TPLOTRAF& w = create();
    w.resize(800, 600);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const drawing::TColor chosen = 0x00C08020;  // 0x00BBGGRR
    EXPECT_TRUE(whenShown<presentation::TKoloryCPTDlg>([&] { w.action("mnColors")->trigger(); },
                                                       [&](presentation::TKoloryCPTDlg& d) {
                                                           d.BackColor->setColour(chosen);
                                                           d.OKBtn->click();
                                                       }));
    EXPECT_EQ(state->Options.BackColour, chosen);
    EXPECT_EQ(w.ViewPage1->Color(), drawing::qcolor(chosen));
    const QImage seen = w.ViewPage1->viewport()->grab().toImage();
    EXPECT_EQ(QColor(seen.pixel(2, 2)), drawing::qcolor(chosen));
}

TEST_F(PageCommandsTest, TheMonitoringWindowOpensInsideTheScreen) {
    TPLOTRAF& w = create();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window reaches to the screen's right edge.
    w.resize(available.width() / 2, available.height() / 2);
    w.move(available.right() - w.frameGeometry().width() + 1, available.top());
    w.show();
    w.action("SledzenieBtn")->trigger();
    auto* monitor = w.findChild<presentation::TSledzForm*>();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(waitFor([&] { return monitor->isVisible(); }));
    EXPECT_TRUE(available.contains(monitor->frameGeometry()))
        << monitor->frameGeometry().x() << "+" << monitor->frameGeometry().width();
    w.action("SledzenieBtn")->trigger();
}

TEST_F(PageCommandsTest, ManualAndTestBrowserSayOnceWhichFileIsMissing) {
    const std::string file = fixture("T1.CPT");
    TPLOTRAF& w = create({QString::fromStdString(file)});
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file; }));
    struct Case {
        QByteArray manIni;  // empty: no man.ini
        QString missing;
    };
    const Case cases[] = {
        {{}, QString::fromStdString(path("man.ini"))},
        {"[Manual]\r\n", QString::fromStdString(path("man.ini"))},
        {"[Manual]\r\nFile=guide.pdf\r\n", QString::fromStdString(path("Manual/guide.pdf"))},
    };
    for (const Case& c : cases) {
        QFile::remove(QString::fromStdString(path("man.ini")));
        if (!c.manIni.isEmpty()) writeFile("man.ini", c.manIni);
        prompts.shown.clear();
        w.action("Manual1")->trigger();
        ASSERT_EQ(prompts.shown.size(), 1u) << c.missing.toStdString();
        EXPECT_TRUE(prompts.shown[0].text.contains(c.missing)) << prompts.shown[0].text.toStdString();
    }

    // No test browser in the program folder: said at once, and the open test stays open.
    prompts.shown.clear();
    w.action("BtnOpenKy")->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromStdString(path("Keepsy"))));
    EXPECT_EQ(state->CurrentFileName, file);
}

TEST_F(PageCommandsTest, ATestOpenedWithAnotherFormatsFilterChosenOpensInItsOwnFormat) {
    const std::string file = fixture("T1.CPT");
    TPLOTRAF& w = create();
    w.show();
    QStringList filters;
    EXPECT_TRUE(answerFileDialog([&w] { w.action("btnCzytaj")->trigger(); },
                                 [&](int i, const QString& f) {
                                     filters << f;
                                     return i == 1;  // the CPD files
                                 },
                                 QString::fromStdString(file)));
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_EQ(filters.first(), QStringLiteral("Miravo files (*.CPD *.cpd)"));
    EXPECT_EQ(state->CurrentFileName, file);
    EXPECT_EQ(state->CurrentSounding.Count, 500);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shownTexts().join(QLatin1Char('|')).toStdString();
}

}  // namespace

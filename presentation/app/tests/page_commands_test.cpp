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
#include <drawing/dialogs/TextDialog.h>
#include <presentation/templates/PageTemplate.h>
#include <presentation/widgets/options/GraphColorsDlg.h>
#include <presentation/widgets/print/FormPrnCopies.h>
#include <presentation/widgets/view/DataMonitorForm.h>
#include <presentation/widgets/view/SelectDissGraph.h>

#include <platform/ScreenPlacement.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

using namespace plotra;
using plotra::testing::answerFileDialog;
using plotra::testing::PlotraTest;
using plotra::testing::runTool;
using plotra::testing::whenShown;

namespace {

class PageCommandsTest : public PlotraTest {
protected:
    QMenu* menu(TPLOTRAF& w, const char* name) { return w.findChild<QMenu*>(QString::fromLatin1(name)); }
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

// The window grows with the values it shows once the line is drawn: it stays whole on the screen, every
// value shown whole.
TEST_F(PageCommandsTest, TheMonitoringWindowStaysInsideTheScreenWithItsValues) {
    const std::string file = fixture("T1.CPT");
    TPLOTRAF& w = create({QString::fromStdString(file)});
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    w.resize(available.width() / 2, available.height() / 2);
    w.move(available.right() - w.frameGeometry().width() + 1, available.top());
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file && mainState.PageBuilt; }));
    w.action("SledzenieBtn")->trigger();
    auto* monitor = w.findChild<presentation::TSledzForm*>();
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(waitFor([&] { return monitor->isVisible(); }));
    const int emptyWidth = monitor->frameGeometry().width();
    w.ViewPage1->viewport()->repaint();  // draws the line, which fills the values
    const auto shownWhole = [](const QLabel* label) {
        return !label->text().isEmpty() && label->width() >= label->sizeHint().width();
    };
    ASSERT_TRUE(waitFor([&] { return shownWhole(monitor->LabelGleb) && shownWhole(monitor->Labels[0]); }))
        << monitor->LabelGleb->text().toStdString();
    EXPECT_TRUE(monitor->LabelGleb->text().startsWith(QStringLiteral("Depth = ")))
        << monitor->LabelGleb->text().toStdString();
    EXPECT_GT(monitor->frameGeometry().width(), emptyWidth);
    EXPECT_TRUE(available.contains(monitor->frameGeometry()))
        << monitor->frameGeometry().x() << "+" << monitor->frameGeometry().width() << " in " << available.right();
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

// The drawing tools are offered as desktop programs offer toolbars: View > Toolbars and the toolbar
// area's menu have a check for each toolbar, and the choice is kept for the next run. With the edit
// toolbar shown, a text, a polyline and a polygon are drawn with the mouse; the text is moved, the
// series are listed by Edit > "Edit object…", one is deleted, and the printed page shows the text.
TEST_F(PageCommandsTest, TheEditToolbarIsOfferedAndWhatItDrawsIsMovedEditedDeletedAndPrinted) {
    const std::string file = fixture("T1.CPT");
    TPLOTRAF& w = create({QString::fromStdString(file)});
    w.resize(1000, 800);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == file && mainState.PageBuilt; }));

    EXPECT_FALSE(w.ToolbarEdit->isVisible());
    QMenu* toolbars = menu(w, "mnToolbars");
    ASSERT_NE(toolbars, nullptr);
    EXPECT_TRUE(menu(w, "mnView")->actions().contains(toolbars->menuAction()));
    QStringList names;
    QList<bool> checked;
    for (QAction* a : toolbars->actions()) {
        names << a->text();
        checked << a->isChecked();
    }
    EXPECT_EQ(names, (QStringList{"Toolbar File", "Toolbar Data", "Toolbar Graph", "View", "Toolbar Edit"}));
    EXPECT_EQ(checked, (QList<bool>{true, true, true, true, false}));
    // The toolbar area's menu holds the same checks.
    std::unique_ptr<QMenu> areaMenu(w.createPopupMenu());
    ASSERT_NE(areaMenu, nullptr);
    EXPECT_EQ(areaMenu->actions(), toolbars->actions());
    toolbars->actions().last()->trigger();
    EXPECT_TRUE(w.ToolbarEdit->isVisible());
    // A toolbar hidden and shown again from the area's menu.
    areaMenu->actions().first()->trigger();
    EXPECT_FALSE(w.ToolbarFile->isVisible());
    areaMenu->actions().first()->trigger();
    EXPECT_TRUE(w.ToolbarFile->isVisible());
    areaMenu.reset();  // as the window lets go of the menu once it closes

    QWidget* page = w.ViewPage1->viewport();
    // A point of the page (0.1 mm from its bottom left corner) in the view's pixels.
    auto at = [&](int x, int y) {
        const QPoint p(w.ViewPage1->ConvertBackX(x), w.ViewPage1->ConvertBackY(y));
        EXPECT_TRUE(page->rect().contains(p)) << x << "," << y;
        return p;
    };
    auto button = [&](const char* name) {
        QTest::mouseClick(w.ToolbarEdit->widgetForAction(w.action(name)), Qt::LeftButton);
        EXPECT_TRUE(w.action(name)->isChecked()) << name;
    };

    // A text: placed by a click, written in its dialog.
    button("btnTekst");
    EXPECT_TRUE(whenShown<drawing::TEdTekstDlg>([&] { QTest::mouseClick(page, Qt::LeftButton, {}, at(400, 2500)); },
                                                [](drawing::TEdTekstDlg& d) {
                                                    d.EdTekst->setText(QStringLiteral("Casing at 3 m"));
                                                    d.OKBtn->click();
                                                }));
    ASSERT_EQ(state->UserObjects->Count(), 1);

    // A polyline and a polygon: three points each, then Finish from the drawing's popup and OK in the
    // series' dialog.
    const std::pair<const char*, QList<QPoint>> series[] = {
        {"btnLamana", {at(400, 1800), at(1000, 1800), at(1600, 1800)}},
        {"btnWielobok", {at(400, 1000), at(1600, 1000), at(1000, 600)}}};
    for (const auto& [mode, points] : series) {
        button(mode);
        for (const QPoint& p : points) QTest::mouseClick(page, Qt::LeftButton, {}, p);
        QTest::mouseClick(page, Qt::RightButton, {}, points.last());
        EXPECT_TRUE(w.PopupMenu2->isVisible()) << mode;
        w.PopupMenu2->hide();
        EXPECT_TRUE(whenShown<QDialog>([&] { w.action("pop2Zatwierdz")->trigger(); }, [](QDialog& d) { d.accept(); }))
            << mode;
    }
    ASSERT_EQ(state->SeriesObjects->Count(), 2);

    // The text moved by dragging it in the select mode.
    button("btnNormal");
    ASSERT_TRUE(waitFor([&] { return state->UserObjects->GetItem(0)->rect.Right > state->UserObjects->GetItem(0)->rect.Left; }));
    const drawing::TRect before = state->UserObjects->GetItem(0)->rect;
    const QPoint grip(w.ViewPage1->ConvertBackX((before.Left + before.Right) / 2),
                      w.ViewPage1->ConvertBackY((before.Top + before.Bottom) / 2));
    QTest::mousePress(page, Qt::LeftButton, {}, grip);
    QTest::mouseMove(page, grip + QPoint(10, 8));
    QTest::mouseMove(page, grip + QPoint(20, 15));
    QTest::mouseRelease(page, Qt::LeftButton, {}, grip + QPoint(20, 15));
    const drawing::TRect after = state->UserObjects->GetItem(0)->rect;
    EXPECT_GT(after.Left, before.Left);
    EXPECT_NE(after.Top, before.Top);

    // Edit > "Edit object…" lists both series.
    int listed = 0;
    EXPECT_TRUE(whenShown<drawing::TWybObiektDlg>([&] { w.action("mnObjectList")->trigger(); },
                                                  [&](drawing::TWybObiektDlg& d) {
                                                      listed = d.lbObiekty->count();
                                                      d.OKBtn->click();
                                                  }));
    EXPECT_EQ(listed, 2);

    // The polyline picked by a right click on its middle point and deleted.
    QTest::mouseClick(page, Qt::RightButton, {}, at(1000, 1800));
    EXPECT_TRUE(w.action("popSkasuj")->isEnabled());
    w.PopupMenu1->hide();
    EXPECT_TRUE(whenShown<QDialog>([&] { w.action("popSkasuj")->trigger(); }, [](QDialog& d) { d.accept(); }));
    EXPECT_EQ(state->SeriesObjects->Count(), 1);

    // Printed to a PDF file (no printer here: the printer setup offers the file first).
    const QString pdf = QString::fromStdString(path("drawn.pdf"));
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* setup = qobject_cast<QPrintDialog*>(modal)) {
            if (auto* name = setup->findChild<QLineEdit*>(QStringLiteral("filename")); name && name->text() != pdf) {
                name->setText(pdf);
                QMetaObject::invokeMethod(setup, "accept", Qt::QueuedConnection);
            }
        } else if (auto* copies = qobject_cast<presentation::TFormPrnCopies*>(modal)) {
            QMetaObject::invokeMethod(copies, "accept", Qt::QueuedConnection);
        }
    });
    answer.start();
    w.action("mnPrint1")->trigger();
    answer.stop();
    const QString printed = runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(printed.contains(QStringLiteral("Casing at 3 m"))) << printed.toStdString();

    // The toolbar choice is kept for the next run.
    prompts.answers = {platform::Answer::No};
    w.close();
    window.reset();
    state->Options.ToolbarShown.fill(false);
    TPLOTRAF& next = create();
    next.show();
    EXPECT_TRUE(next.ToolbarEdit->isVisible());
    EXPECT_TRUE(next.ToolbarFile->isVisible());
    EXPECT_TRUE(menu(next, "mnToolbars")->actions().last()->isChecked());
}

// Every dialog of the program, as its command opens it over the main window with a test open: its title
// shows whole (the title's width in the window's font, with room for the window system's icon and
// buttons, fits the window) and every button lies inside the window.
TEST_F(PageCommandsTest, EveryDialogShowsItsWholeTitleAndItsButtonsInsideIt) {
    graphDialogs.stop();                       // the channel dialog is looked at here
    platform::KeepWindowsOnScreen placement;  // as the program installs it
    qApp->installEventFilter(&placement);
    const std::string gef = path("survey.GEF");
    for (const char* f : {"survey.GEF", "_diss_1survey.GEF"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(PRESENTATION_FIXTURES "/gef/") + QLatin1String(f),
                                QString::fromStdString(path(f))));
    TPLOTRAF& w = create({QString::fromStdString(gef)});
    w.resize(1000, 800);
    w.show();
    ASSERT_TRUE(waitFor([&] { return state->CurrentFileName == gef && mainState.PageBuilt; }));
    ASSERT_TRUE(w.action("mnDissipationTest")->isEnabled());

    QStringList seen;
    QDialog* last = nullptr;           // the dialog answered last
    bool acceptPrinterSetup = false;  // else every dialog is cancelled once looked at
    QTimer inspect;
    inspect.setInterval(10);
    QObject::connect(&inspect, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d == last || qobject_cast<QMessageBox*>(d) || !d->isVisible()) return;
        last = d;
        const QString name = QString::fromLatin1(d->metaObject()->className());
        seen << name;
        // The choice of a dissipation test shows what was clicked below the list.
        if (auto* list = qobject_cast<presentation::TSelectDissGraph*>(d) ? d->findChild<QListWidget*>() : nullptr) {
            const QRect first = list->visualItemRect(list->item(0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
            QApplication::processEvents();
        }
        // The title bar sets the title in bold, beside the window system's icon and three buttons.
        QFont bold = d->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        EXPECT_GE(d->width(), metrics.horizontalAdvance(d->windowTitle()) + 8 * metrics.height())
            << name.toStdString() << " \"" << d->windowTitle().toStdString() << "\"";
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(d) || b->window() != d) continue;
            const QRect r(b->mapTo(d, QPoint(0, 0)), b->size());
            EXPECT_TRUE(d->rect().contains(r)) << name.toStdString() << " button \"" << b->text().toStdString()
                                               << "\" at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                               << r.height() << " in " << d->width() << "x" << d->height();
        }
        if (acceptPrinterSetup && qobject_cast<QPrintDialog*>(d))
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
    });
    inspect.start();
    for (const char* command :
         {"mnPageSetup1", "mnPrintSetup1", "mnHeader1", "mnColors", "mnPhisicalValues1", "mnRangeofValues1",
          "mnChannels", "mnDutchstandard", "mnDissipationTest", "mnScale1", "mnTitle1", "Zerospikesreduction1",
          "Flags1", "AboutBtn", "mnObjectList"}) {
        const qsizetype before = seen.size();
        w.action(command)->trigger();
        EXPECT_EQ(seen.size(), before + 1) << command;
        last = nullptr;
    }
    // The copies dialog of Print, after the printer setup.
    acceptPrinterSetup = true;
    w.action("mnPrint1")->trigger();
    inspect.stop();
    qApp->removeEventFilter(&placement);
    for (const char* dialog : {"presentation::TDutchOpt", "presentation::TSelectDissGraph",
                               "presentation::TFormPrnCopies", "presentation::TGrafChannelDlg"})
        EXPECT_TRUE(seen.contains(QLatin1String(dialog))) << dialog;
}

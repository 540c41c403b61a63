// The main window's page on the screen: building it for the view on show, painting it, zooming,
// paging, the logo and the data-monitoring line.
#include "PlotraMainWindow.h"

#include "plotra/ViewScale.h"

#include <controls/ExtViewPage.h>
#include <drawing/Canvas.h>
#include <drawing/Shapes.h>
#include <presentation/PresentationState.h>
#include <presentation/model/DerivedChannels.h>

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <exception>

namespace plotra {

// A test counts as open whenever a current file name is set.
bool TPLOTRAF::testOpen() const { return !st_.CurrentFileName.empty(); }

void TPLOTRAF::setPageSize() {
    // The page setup's sizes go to the view divided by ten, so a page width of 2100 becomes 210.
    ViewPage1->SetPageHeight(st_.Options.Page.PageHeight / 10);
    ViewPage1->SetPageWidth(st_.Options.Page.PageWidth / 10);
}

void TPLOTRAF::invalidate() { ViewPage1->viewport()->update(); }

void TPLOTRAF::invalidateLineStrip(int pageY) {
    // The page height is turned into a viewport row, and a 5-pixel strip across the whole width is
    // repainted around it: a row of 100 repaints rows 98 to 102.
    const int y = ViewPage1->ConvertBackY(pageY);
    ViewPage1->viewport()->update(QRect(0, y - 2, ViewPage1->viewport()->width(), 5));
}

void TPLOTRAF::RebuildPage() {
    // The dissipation view wins over GraphType: 0 is the international page and 1 the Dutch one,
    // while any other type leaves the page list as it was but still gets the title block and logo.
    if (ms_.DissipationView) {
        page_.buildDissipationPage(ms_.SelectedDissipationTest, PageList);
    } else if (ms_.GraphType == 0) {
        buildInternationalPage();
    } else if (ms_.GraphType == 1) {
        PageList.Clear();
        GraphList.Clear();
        page_.buildDutchPage(PageList);
    }
    // Every page carries the title block of the test, page and scale it shows now.
    if (testOpen()) {
        page_.buildTitleBlock(TitleList);
        page_.showLogo();
    }
    // The logo is placed and the view repainted even when no test is open.
    page_.moveLogoBox();
    invalidate();
}

void TPLOTRAF::buildInternationalPage() {
    // Without a test the lists keep what they held.
    if (!testOpen()) return;
    // Corrected channels and Rf/Qc are recalculated only when flagged, and the flag is cleared
    // once the page is built.
    if (st_.Options.RecalcNeeded) {
        presentation::CalcCorrectedChannels(st_.CurrentSounding);
        presentation::CalcRfQc(st_.CurrentSounding);
    }
    if (st_.Options.ClassificationDone && ms_.Look.ColumnLayout) presentation::RunClassification(st_);
    PageList.Clear();
    GraphList.Clear();
    const drawing::TPageSetup& p = st_.Options.Page;
    // Page y grows upward, so the frame runs from the bottom margin up to the page height less the
    // top margin.
    auto frame = std::make_unique<drawing::TProstokat>(p.LeftMargin, p.BottomMargin, p.PageWidth - p.RightMargin,
                                                       p.PageHeight - p.TopMargin);
    frame->penWidth = 3;
    PageList.Add(std::move(frame));
    page_.buildGraphPage(PageList);
    ms_.PageBuilt = true;
    st_.Options.RecalcNeeded = false;
}

void TPLOTRAF::PaintPage(drawing::TCanvas& canvas) {
    // The drawing order is the stacking order: series, page, title block, clipped graphs, user
    // objects, monitoring line, logo on top. An exception stops the drawing where it happened.
    try {
        canvas.textCharset = st_.TextCharset;
        st_.SeriesObjects->Draw(canvas);
        PageList.Draw(canvas);
        TitleList.Draw(canvas);
        const drawing::TPageSetup& p = st_.Options.Page;
        // The graphs are clipped 10 units inside the frame on the left, top and right, and at 200
        // above the bottom margin.
        canvas.pushClip(drawing::TRect{p.LeftMargin + 10, p.PageHeight - p.TopMargin - 10,
                                       p.PageWidth - p.RightMargin - 10, p.BottomMargin + 200});
        GraphList.Draw(canvas);
        canvas.popClip();
        st_.UserObjects->Draw(canvas);
        // Drawing the line may change CursorY.
        if (ms_.MonitoringOn) page_.drawMonitoringLine(canvas, ms_.CursorY);
        page_.drawLogo(canvas);
    } catch (const std::exception&) {
        // A failed paint leaves the page as it was; the caller goes on.
    }
}

void TPLOTRAF::recreateLogo() {
    page_.createLogoBox();
    page_.moveLogoBox();
    page_.showLogo();
}

void TPLOTRAF::mnZoomOut1Click() {
    ViewPage1->SetViewScale(zoomedOut(ViewPage1->ViewScale()));
    invalidate();
}

void TPLOTRAF::mnFullPage1Click() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // primaryScreen can be null; the scale then falls back to a width of 1024.
    ViewPage1->SetViewScale(fullPageScale(screen ? screen->geometry().width() : 1024));
    invalidate();
}

void TPLOTRAF::mnZoomIn1Click() {
    ViewPage1->SetViewScale(zoomedIn(ViewPage1->ViewScale()));
    invalidate();
}

void TPLOTRAF::btnPrevPageClick() {
    // At the first or last page the move does nothing, but the page is still rebuilt and the
    // buttons updated.
    page_.previousPage();
    RebuildPage();
    UpdatePageButtons();
}

void TPLOTRAF::btnNextPageClick() {
    page_.nextPage();
    RebuildPage();
    UpdatePageButtons();
}

void TPLOTRAF::SledzenieBtnClick() {
    QAction* button = action("SledzenieBtn");
    // Switching off hides the up/down action and the window, then repaints the line's strip so the
    // line disappears.
    if (!ms_.MonitoringOn) {
        button->setChecked(true);
        ms_.MonitoringOn = true;
        GoraDolAction_->setVisible(true);
        ViewPage1->viewport()->setCursor(Qt::CrossCursor);
        page_.showMonitoringWindow(*this);
    } else {
        button->setChecked(false);
        ms_.MonitoringOn = false;
        GoraDolAction_->setVisible(false);
        page_.hideMonitoringWindow();
        ViewPage1->viewport()->setCursor(Qt::ArrowCursor);
        invalidateLineStrip(ms_.CursorY);
    }
}

void TPLOTRAF::GoraDolBtnDownClick() {
    // The old strip is invalidated before the move and the new one after, so the line is erased at
    // its old height and drawn at its new one.
    invalidateLineStrip(ms_.CursorY);
    --ms_.CursorY;
    invalidateLineStrip(ms_.CursorY);
}

void TPLOTRAF::GoraDolBtnUpClick() {
    invalidateLineStrip(ms_.CursorY);
    ++ms_.CursorY;
    invalidateLineStrip(ms_.CursorY);
}

}  // namespace plotra

/*
 * PageBuilder feeds the presentation library's page, title-block, logo, paging and monitoring
 * functions with the PresentationState and MainState it holds by reference. It keeps two things of
 * its own: the paging counters and the graph layout of the last international page built. The
 * monitoring line and depthAt read that layout, so they follow only the latest buildGraphPage.
 * Each paging call builds a fresh PageWindowContext with the buttons, so the page window in
 * st_.Settings, counters_ and the page buttons move together. place and returnTo save and restore
 * that pair; the caller rebuilds the page afterwards.
 */
#include "PageBuilder.h"

#include "plotra/MainState.h"

#include <drawing/Shapes.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>
#include <presentation/pages/DissipationPage.h>
#include <presentation/pages/DutchPage.h>
#include <presentation/title/TitleBlock.h>
#include <presentation/widgets/view/DataMonitorForm.h>

#include <exception>

namespace plotra {

using namespace presentation;

PageBuilder::PageBuilder(PresentationState& st, MainState& ms, PageButtons& buttons)
    : st_(st), ms_(ms), buttons_(buttons) {}

// layout_ is replaced on every graph page build, while the Dutch and dissipation builds leave it
// as it was.
void PageBuilder::buildGraphPage(drawing::TListaRysowana& pageList) { layout_ = BuildGraphPage(st_, ms_.Look, pageList); }

void PageBuilder::buildDutchPage(drawing::TListaRysowana& pageList) { BuildDutchPage(st_, ms_.Look, pageList); }

void PageBuilder::buildDissipationPage(int test, drawing::TListaRysowana& pageList) {
    BuildDissipationPage(test, st_, ms_.Look, pageList);
}

// It takes the counters as they are now, so it belongs after any paging call, not before.
void PageBuilder::buildTitleBlock(drawing::TListaRysowana& titleList) {
    TitleBlockPage p;
    p.Page = st_.Options.Page;
    p.UserScale = ms_.Look.UserScale;
    p.PageScale = ms_.Look.PageScale;
    p.CurrentPage = counters_.CurrentPage;
    p.PageCount = counters_.PageCount;
    p.FileName = st_.CurrentFileName;
    BuildTitleBlock(titleList, st_.TitleData, st_.Labels, p, ms_.Logo);
}

// The box first goes to the left margin plus 200 and the bottom margin plus 100 in page units;
// moveLogoBox then puts it into its cell.
void PageBuilder::createLogoBox() {
    ms_.Logo.FileName = logoFilePath(st_.ProgramDir, st_.Options.LogoFileName);
    ms_.Logo.CreateLogoBox(st_.Options.Page.LeftMargin + 200, st_.Options.Page.BottomMargin + 100);
}

void PageBuilder::moveLogoBox() {
    try {
        ms_.Logo.PlaceInCell(st_.Options.Page);
    } catch (const std::exception&) {
        // The logo stays where it was.
    }
}

void PageBuilder::showLogo() {
    // Without a box nothing changes.
    if (drawing::TSkrzynka* box = ms_.Logo.Box()) box->visible = true;
}

void PageBuilder::drawLogo(drawing::TCanvas& canvas) {
    drawing::TSkrzynka* box = ms_.Logo.Box();
    if (box && ms_.Logo.HasPicture() && box->visible) box->Draw(canvas);
}

PageWindowContext PageBuilder::paging() { return PageWindowContext{st_, ms_.Look, counters_, &buttons_}; }

void PageBuilder::resetPageWindow() {
    PageWindowContext c = paging();
    ResetPageWindow(c);
}

void PageBuilder::keepPageWindow() {
    PageWindowContext c = paging();
    KeepPageWindow(c);
}

void PageBuilder::firstPage() {
    PageWindowContext c = paging();
    FirstPageWindow(c);
}

bool PageBuilder::nextPage() {
    PageWindowContext c = paging();
    return NextPageWindow(c);
}

bool PageBuilder::previousPage() {
    PageWindowContext c = paging();
    return PrevPageWindow(c);
}

PageBuilder::PagePlace PageBuilder::place() const {
    return {st_.Settings.PageWindowStart, st_.Settings.PageWindowEnd, counters_};
}

// Both the window bounds and the counters are written back before the buttons are updated from
// them; the page itself is not rebuilt here.
void PageBuilder::returnTo(const PagePlace& place) {
    st_.Settings.PageWindowStart = place.Start;
    st_.Settings.PageWindowEnd = place.End;
    counters_ = place.Counters;
    buttons_.UpdatePageButtons(counters_);
}

void PageBuilder::showMonitoringWindow(QWidget& mainWindow) {
    // Each show makes a new form; with WA_DeleteOnClose a closed form deletes itself and the
    // QPointer turns null, so the calls below skip it.
    monitoring_ = new TSledzForm(&mainWindow);
    monitoring_->setAttribute(Qt::WA_DeleteOnClose);
    monitoring_->placeBeside(mainWindow);
    monitoring_->show();
    monitoring_->repaint();
}

void PageBuilder::hideMonitoringWindow() {
    if (monitoring_) monitoring_->close();
}

void PageBuilder::drawMonitoringLine(drawing::TCanvas& canvas, int cursorY) {
    // Only the international graph page has a monitoring line.
    if (ms_.DissipationView || ms_.GraphType != 0) return;
    int y = cursorY;
    MonitoringValues values;
    // Whatever height the drawing leaves in y becomes the cursor height stored below.
    if (DrawMonitoringLine(canvas, y, st_, ms_.Look, layout_, &values)) platform::prompter().beep();
    ms_.CursorY = y;
    if (monitoring_) {
        monitoring_->setDepthText(values.Depth);
        // Graph numbers run from 1 to kMaxGraphs, while Channels is indexed from 0, hence g - 1.
        for (int g = 1; g <= kMaxGraphs; ++g) monitoring_->setChannelText(g, values.Channels[std::size_t(g - 1)]);
    }
}

// The graph page's depth at a height of graph 1, when the international page shows graphs.
std::optional<double> PageBuilder::depthAt(int pageY) const {
    if (ms_.DissipationView || ms_.GraphType != 0 || layout_.GraphCount == 0) return std::nullopt;
    const drawing::TRect& r = layout_.GraphRects[1];
    // Page y grows upward, so a height lies on graph 1 when Bottom <= pageY <= Top. With Top 1500
    // and Bottom 300, a pageY of 1600 gives no depth and 900 goes to PixelToDepth.
    if (pageY > r.Top || pageY < r.Bottom) return std::nullopt;
    return layout_.PixelToDepth(pageY);
}

}  // namespace plotra

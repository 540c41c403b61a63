// Page windows over a test, the page buttons, printing a page over sheets (the arithmetic and a real
// printer writing PDF), the wait window's blinking, the page on the clipboard and the object clipboard.
#include "PresentationTestSupport.h"

#include "presentation/pages/GraphPage.h"
#include "presentation/pages/Paging.h"
#include "presentation/pages/PrintOut.h"
#include "presentation/pages/PageClipboard.h"

#include "PagePrinting.h"

#include "FileSizeLimit.h"

#include <drawing/Canvas.h>
#include <drawing/PageOutput.h>
#include <drawing/Shapes.h>
#include <platform/PrintSupport.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <utility>

#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

using namespace presentation;
using namespace drawing;

namespace {

// Page-buttons double that keeps every counters update in order, so tests can read the last call
// and count calls.
struct RecordedButtons : PageButtons {
    std::vector<PageCounters> calls;
    void UpdatePageButtons(const PageCounters& c) override { calls.push_back(c); }
};

class PagingTest : public presentation::testing::PresentationTest {
protected:
    // Fills depths step, 2 × step, …, count × step: setDepths(10, 1) gives 1..10 m, with the last
    // depth at count × step.
    void setDepths(int count, double step) {
        TDaneSondowania& s = state->CurrentSounding;
        s.NeedChannel(1);
        for (int i = 0; i < count; ++i) s.Depth()[i] = static_cast<float>(step * (i + 1));
        s.Count = count;
    }
    // The context refers to the fixture's state, look and counters and takes buttons by address.
    // Calls through it therefore update exactly the fields the tests read.
    PageWindowContext context() { return PageWindowContext{*state, look, counters, &buttons}; }
    double start() const { return state->Settings.PageWindowStart; }
    double end() const { return state->Settings.PageWindowEnd; }

    PageLook look;
    PageCounters counters;
    RecordedButtons buttons;
};

TEST_F(PagingTest, TheScaleAndPageHeightGiveTheWindowAndThePageCount) {
    struct Case {
        const char* what;
        bool landscape;
        int scale;
        double lastDepth;
        double windowEnd;
        int pages;
    };
    // A4 portrait: graph columns 2340 units high; landscape 1470.
    const Case cases[] = {
        {"whole test on one page", false, 100, 10, 23.4, 1},
        {"1 : 10", false, 10, 10, 2.34, 5},
        {"a window under 1 m is widened to 1 m", false, 1, 10, 1, 10},
        {"a scale of 0 also gives 1 m", false, 0, 10, 1, 10},
        {"landscape 1 : 50", true, 50, 20, 7.35, 3},
        {"last depth at the window's end", false, 10, 2.34, 2.34, 1},
        {"empty test", false, 10, 0, 2.34, 1},
    };
    // The window in metres is the column height times the scale, in units of 0.1 mm. 2340 at 1 :
    // 10 gives 2.34 m, so a 10 m test needs 5 windows (4 × 2.34 = 9.36 < 10). Landscape 1470 at 1
    // : 50 gives 7.35 m, so 20 m needs 3.
    for (const Case& c : cases) {
        // Count is set to 0 first so the empty case keeps no depths from earlier cases.
        state->CurrentSounding.Count = 0;
        if (c.lastDepth > 0) setDepths(10, c.lastDepth / 10);
        SetPaperOrientation(state->Options.Page, c.landscape);
        look.PageScale = c.scale;
        // PageCounters is {PageCount, CurrentPage}; presetting both to 7 shows that the reset sets
        // each of them.
        counters = PageCounters{7, 7};
        auto ctx = context();
        ResetPageWindow(ctx);
        EXPECT_EQ(start(), 0) << c.what;
        EXPECT_NEAR(end(), c.windowEnd, 1e-9) << c.what;
        EXPECT_EQ(counters.PageCount, c.pages) << c.what;
        EXPECT_EQ(counters.CurrentPage, 1) << c.what;
        ASSERT_FALSE(buttons.calls.empty());
        EXPECT_EQ(buttons.calls.back().PageCount, c.pages) << c.what;
    }
}

TEST_F(PagingTest, PagesStepThroughTheTestAndStopAtItsEnds) {
    // 500 samples at 0.02 m reach 10 m, and 1 : 10 gives 2.34 m windows, so there are five pages.
    setDepths(500, 0.02);  // 0.02 .. 10 m
    look.PageScale = 10;   // 2.34 m a page
    auto ctx = context();
    ResetPageWindow(ctx);
    ASSERT_EQ(counters.PageCount, 5);
    for (int page = 2; page <= 5; ++page) {
        EXPECT_TRUE(NextPageWindow(ctx)) << page;
        EXPECT_EQ(counters.CurrentPage, page);
    }
    EXPECT_NEAR(start(), 9.36, 1e-9);
    const std::size_t calls = buttons.calls.size();
    // NextPageWindow returns false and leaves the window alone when the window already holds the
    // last sample, yet the buttons still get one update.
    EXPECT_FALSE(NextPageWindow(ctx));  // the last window holds the last sample: nothing moves
    EXPECT_NEAR(start(), 9.36, 1e-9);
    EXPECT_EQ(counters.CurrentPage, 5);
    EXPECT_EQ(buttons.calls.size(), calls + 1);

    // PrevPageWindow returns false here even though it steps from 9.36 to 7.02, so the window, not
    // the result, shows whether it moved.
    EXPECT_FALSE(PrevPageWindow(ctx));
    EXPECT_NEAR(start(), 7.02, 1e-9);
    EXPECT_EQ(counters.CurrentPage, 4);
    FirstPageWindow(ctx);
    EXPECT_NEAR(start(), 0, 1e-9);
    EXPECT_NEAR(end(), 2.34, 1e-9);
    EXPECT_EQ(counters.CurrentPage, 1);
    EXPECT_FALSE(PrevPageWindow(ctx));  // at the top: stays
    EXPECT_NEAR(start(), 0, 1e-9);

    // A window that is empty or inverted is made 1 m long rather than looping or standing still.
    state->Settings.PageWindowStart = 3;
    state->Settings.PageWindowEnd = 3;
    FirstPageWindow(ctx);
    EXPECT_EQ(start(), 0);
    EXPECT_EQ(end(), 1);
    // An end of -2, before the start of 0, inverts the window; the next step still gives a window
    // exactly 1 m long.
    state->Settings.PageWindowEnd = -2;
    EXPECT_TRUE(NextPageWindow(ctx));
    EXPECT_EQ(end() - start(), 1);
}

TEST_F(PagingTest, UserScaleKeepsTheWindowAsLongAsTheScaleGives) {
    setDepths(500, 0.02);
    look.PageScale = 10;
    state->Settings.PageWindowStart = 1;
    state->Settings.PageWindowEnd = 5;
    auto ctx = context();
    // Without UserScale the call returns true and keeps 1..5.
    EXPECT_TRUE(ApplyUserScale(ctx));  // no user scale: the window stays
    EXPECT_EQ(end(), 5);
    look.UserScale = true;
    // With UserScale the end becomes start + 2.34 = 3.34 and the call returns false. A second call
    // finds the length already right and returns true.
    EXPECT_FALSE(ApplyUserScale(ctx));
    EXPECT_NEAR(end(), 3.34, 1e-9);
    EXPECT_TRUE(ApplyUserScale(ctx));
    // CountPages pulls a current page beyond the count back to the last page, 5.
    counters.CurrentPage = 9;
    CountPages(ctx);
    EXPECT_EQ(counters.PageCount, 5);
    EXPECT_EQ(counters.CurrentPage, 5);
}

// The page count and the first window are what stepping window by window gives, sum by rounded sum and
// up to the limit of a million pages, however far down the window starts and however long it is.
TEST_F(PagingTest, CountingAndGoingToTheTopStepLikeWindowByWindow) {
    constexpr int limit = 1000000;
    // Reference model: a step below 1 m or not finite becomes 1 m, starting from 0 if the start is
    // not finite or so large that adding 1 does not change it by 1. It walks back from the start
    // to 0 or below, then counts windows until one reaches last, with each loop capped at limit.
    // For example, 7..8 with last 7 takes seven steps back to 0, then windows up to 6..7, giving
    // 7.
    const auto countByStepping = [](double start, double end, double last) {
        double step = end - start;
        if (!(step >= 1) || !std::isfinite(step)) {
            if (!std::isfinite(start)) start = 0;
            step = 1;
            if (!(start + 1 - start >= 1)) start = 0;
        }
        double d = start;
        int count = 1;
        for (int i = 0; d > 0 && i < limit; ++i) d -= step;
        while (d + step < last && count < limit) {
            ++count;
            d += step;
        }
        return count;
    };
    // Moves start and end up by the window's length while start is above 0. If that overshoots
    // below 0 the first window is 0..len; otherwise it is the exact position reached, rounding
    // included.
    const auto topBySteps = [](double start, double end) {
        const double len = end - start;
        for (int i = 0; start > 0 && i < limit; ++i) {
            start -= len;
            end -= len;
        }
        if (start < 0) return std::pair{0.0, len};
        return std::pair{start, end};
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double tiny = std::numeric_limits<double>::denorm_min();
    struct Case {
        double start, end;
        float last;
    };
    // The cases take in windows at huge magnitudes where adding the step rounds, negative and
    // non-finite bounds, subnormal starts, and last depths that are infinite or NaN.
    const Case cases[] = {
        {0, 2.34, 10},          {9.36, 11.7, 10},         {9999, 10000, 9999},    {9999, 10000, 20000},
        {0.1, 0.4, 30},         {10, 10.1, 30},           {5, 6.3, 30},           {123.456, 124.789, 1e4f},
        {1.0 / 3, 4.0 / 3, 100}, {7, 8, 7},               {7, 8, 8},              {0, 1, 1e6f},
        {0, 1, 2e6f},           {0, 1, float(inf)},       {0, 1, float(-inf)},    {0, 1, float(nan)},
        {0, 3.7, float(inf)},   {0x1p30, 0x1p30 + 1, 0},  {0x1p30, 0x1p30 + 1, float(inf)},
        {1e16, 1e16 + 2, 0},    {1e16 + 2, 1e16 + 3, 0},  {1e15 + 0.5, 1e15 + 1.5, 0},
        {0x1p52, 0x1p52 + 1.5, 0}, {1e30, 1e30 + 1e15, 0}, {1e30, 2e30, float(inf)},
        {-1e30, -1e30 + 1, float(inf)}, {-1e30, -1e30 + 1, 5}, {-12345.5, -12344, 100},
        {-0x1p40, -0x1p40 + 1, 10}, {tiny, 1 + tiny, 5},   {tiny, tiny, 5},        {3e-320, 2, 4},
        {0.30000000000000004, 1.3, 1e5f}, {1e300, inf, 0}, {nan, 5, 5},             {-inf, 0, 5},
        {12.75, 13.75, 12.75},  {12.75, 13.75, 13.75},    {0.1, 1e5, 1e6f},       {1e5, 1e5 + 0.1, 0},
        // Steps that fall halfway between two numbers of the window's binade, rounded to the even one.
        {-0x1p52 - 1000, -0x1p52 - 998.5, float(inf)}, {-0x1p53 - 4000, -0x1p53 - 3997, -0x1p53},
        {0x1p52 + 1000, 0x1p52 + 1001.5, 0},           {0x1p53 - 7, 0x1p53 - 5.5, float(inf)},
    };
    // A single sample, whose depth each case overwrites as its last depth.
    setDepths(1, 1);
    auto ctx = context();
    // The count from the window as given; the first window for each window length given that is above 0.
    const auto check = [&](const Case& c, std::initializer_list<double> lengths) {
        SCOPED_TRACE(::testing::Message() << std::hexfloat << c.start << " to " << c.end << ", last " << c.last);
        state->CurrentSounding.Depth()[0] = c.last;
        state->Settings.PageWindowStart = c.start;
        state->Settings.PageWindowEnd = c.end;
        // CurrentPage is preset to the limit; CountPages must still give the count found by
        // stepping.
        counters.CurrentPage = limit;
        CountPages(ctx);
        EXPECT_EQ(counters.PageCount, countByStepping(c.start, c.end, c.last));

        for (const double len : lengths) {
            const double start = std::isfinite(c.start) ? c.start : 0;
            const double end = start + len;
            // Lengths that cannot be formed at this start are skipped: the end equals the start,
            // or the difference is not finite.
            if (!(end - start > 0) || !std::isfinite(end - start)) continue;
            SCOPED_TRACE(::testing::Message() << "length " << std::hexfloat << end - start);
            state->Settings.PageWindowStart = start;
            state->Settings.PageWindowEnd = end;
            FirstPageWindow(ctx);
            const auto [topStart, topEnd] = topBySteps(start, end);
            // The doubles are compared bit for bit, so 0.0 against -0.0, or any one-ulp
            // difference, fails.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(this->start()), std::bit_cast<std::uint64_t>(topStart));
            EXPECT_EQ(std::bit_cast<std::uint64_t>(this->end()), std::bit_cast<std::uint64_t>(topEnd));
        }
    };
    // Going to the top over a window of any length above 0, down to the smallest.
    for (const Case& c : cases) check(c, {c.end - c.start, 1e-300, 0x1p-20, 0.1, 3.0});

    // Windows as a user sets them, from a millimetre to ten kilometres down, of lengths that are seldom
    // exact in binary, over many binades: each crossing of a binade is where steps round differently.
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> exponent(-3, 4), unit(0, 1);
    for (int n = 0; n < 2000; ++n) {
        // Starts range over 10^-3..10^4, and every seventh window is negative.
        const double start = (n % 7 == 0 ? -1 : 1) * std::pow(10.0, exponent(random));
        const double len = 1 + 19 * unit(random);
        // The last depth falls between 5 window lengths before the start and 1995 lengths after
        // it.
        const auto last = static_cast<float>(start + len * (2000 * unit(random) - 5));
        check({start, start + len, last}, {len, 0.1 + unit(random)});
    }
}

TEST(PageButtons, FollowThePageCounters) {
    struct Case {
        PageCounters counters;
        PageButtonStates expected;
    };
    const Case cases[] = {
        {{1, 1}, {false, false, QStringLiteral("Page 1/1")}},
        {{3, 1}, {false, true, QStringLiteral("Page 1/3")}},
        {{3, 2}, {true, true, QStringLiteral("Page 2/3")}},
        {{3, 3}, {true, false, QStringLiteral("Page 3/3")}},
    };
    // The counters are {count, current}. The two bools are whether previous and next are enabled:
    // previous only after page 1, next only before the last page.
    for (const Case& c : cases) EXPECT_EQ(pageButtonStates(c.counters, PageTexts{}), c.expected);
}

// Sheet-printer double that records each call by name and each sheet's origin; starts decides what
// BeginDoc returns.
struct RecordedSheets : SheetPrinter {
    bool starts = true;
    std::vector<std::string> calls;
    std::vector<SheetOrigin> origins;
    bool BeginDoc() override {
        calls.push_back("begin");
        return starts;
    }
    void NewPage() override { calls.push_back("new page"); }
    void EndDoc() override { calls.push_back("end"); }
    void PaintSheet(const SheetOrigin& o, const std::function<void(TCanvas&)>&) override {
        calls.push_back("sheet");
        origins.push_back(o);
    }
};

// A print-out that paints nothing, so only the tiling and the order of calls are exercised.
struct NoPaint : TGPrintOut {
    using TGPrintOut::TGPrintOut;
    void Paint(TCanvas&) override {}
};

TEST(PrintTiles, APageLargerThanTheSheetIsPrintedColumnByColumnFromTheTop) {
    struct Case {
        const char* what;
        PrintPageMm page;
        PrinterSheet sheet;
        int across, down;
        std::vector<SheetOrigin> origins;
    };
    // Printable area of 200 × 287 mm with 5 mm margins.
    const PrinterSheet a4{200, 287, {5, 5, 5, 5}};
    const Case cases[] = {
        {"A4 on A4", {210, 297, 20, 8, 8, 8}, a4, 1, 1, {{50, 2920}}},
        {"A3 on A4", {297, 420, 20, 8, 8, 8}, a4, 2, 2, {{50, 4150}, {50, 1280}, {2050, 4150}, {2050, 1280}}},
        {"a last column of 2 mm beyond the margin is dropped", {225, 297, 20, 8, 8, 8}, a4, 1, 1, {{50, 2920}}},
        {"a printer without a sheet size prints one sheet",
         {297, 420, 20, 8, 8, 8},
         {0, 0, {0, 0, 0, 0}},
         1,
         1,
         {{0, 4200}}},
    };
    // Origins are in 0.1 mm, with y from the page's bottom edge. A3 is 4200 high, so its first row
    // is at 4200 - 50 = 4150 and the next at 4150 - 2870 = 1280, one printable height lower. The
    // second column starts 2000 to the right, at 2050. Sheets go down each column before moving to
    // the next.
    for (const Case& c : cases) {
        NoPaint out(c.page, c.sheet);
        EXPECT_EQ(out.TilesAcross, c.across) << c.what;
        EXPECT_EQ(out.TilesDown, c.down) << c.what;
        RecordedSheets sheets;
        ASSERT_TRUE(out.Print(sheets)) << c.what;
        EXPECT_EQ(sheets.origins, c.origins) << c.what;
        const auto newPages = std::count(sheets.calls.begin(), sheets.calls.end(), "new page");
        // One new page comes between each pair of consecutive sheets, and none before the first.
        EXPECT_EQ(newPages, static_cast<long>(c.origins.size()) - 1) << c.what;
        EXPECT_EQ(sheets.calls.front(), "begin");
        EXPECT_EQ(sheets.calls.back(), "end");
    }
    // The printer refuses to begin, so Print returns false and no sheet is painted.
    NoPaint refused({210, 297, 20, 8, 8, 8}, a4);
    RecordedSheets busy;
    busy.starts = false;
    EXPECT_FALSE(refused.Print(busy));
    EXPECT_TRUE(busy.origins.empty());
}

TEST(PrintTiles, AJobOfSeveralPagesIsOneDocumentWithEverySheetOfEveryPage) {
    const PrinterSheet a4{200, 287, {5, 5, 5, 5}};
    struct Case {
        const char* what;
        PrintPageMm page;
        int pages;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"two A4 pages", {210, 297, 20, 8, 8, 8}, 2, {"begin", "sheet", "new page", "sheet", "end"}},
        {"two A3 pages on four sheets each",
         {297, 420, 20, 8, 8, 8},
         2,
         {"begin", "sheet", "new page", "sheet", "new page", "sheet", "new page", "sheet", "new page", "sheet",
          "new page", "sheet", "new page", "sheet", "new page", "sheet", "end"}},
        {"no page", {210, 297, 20, 8, 8, 8}, 0, {"begin", "end"}},
    };
    for (const Case& c : cases) {
        RecordedSheets sheets;
        {
            PrintJob job(sheets, c.page, a4);
            ASSERT_TRUE(job.Begin()) << c.what;
            int painted = 0;
            // Every page is added to the one document, each with all its sheets.
            for (int i = 0; i < c.pages; ++i) job.AddPage([&painted](TCanvas&) { ++painted; });
            EXPECT_EQ(job.Pages(), c.pages) << c.what;
            job.End();
        }
        EXPECT_EQ(sheets.calls, c.calls) << c.what;
    }
    // A printer that cannot start prints nothing and is not ended.
    RecordedSheets busy;
    busy.starts = false;
    PrintJob refused(busy, {210, 297, 20, 8, 8, 8}, a4);
    EXPECT_FALSE(refused.Begin());
    refused.AddPage([](TCanvas&) {});
    refused.End();
    // Only begin is recorded: no sheets, and no end.
    EXPECT_EQ(busy.calls, std::vector<std::string>{"begin"});
}

TEST(PrintTiles, PrinterHelpers) {
    EXPECT_EQ(PrintableExtent(1995), 1980);
    EXPECT_EQ(PrintableExtent(2000), 1990);
    // The wait window's labels: black on every fourth tick, the count running 0 .. 100 and round.
    const bool red[] = {true, true, true, false, true, true, true, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(WaitLabelsRed(i), red[i]) << i;
    // The wait count wraps from 100 back to 0.
    EXPECT_EQ(NextWaitCount(99), 100);
    EXPECT_EQ(NextWaitCount(100), 0);
}

// Counts page objects in the raw PDF bytes as "/Type /Page" followed by any character but s, so
// the "/Pages" tree nodes are not counted. Returns -1 if the file cannot be read.
int pdfPages(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(f.readAll());
    return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Printers and the clipboard's SVG come from the printing module beside the tests.
class PagePrintingTest : public ::testing::Test {
protected:
    // Every test of these fixtures stops at once, with the loader's message, if the printing
    // module does not load.
    void SetUp() override {
        QString error;
        ASSERT_TRUE(module_.load(&error)) << error.toStdString();
    }
    const platform::PrintSupport& printing() const { return module_.support(); }

private:
    platform::PrintSupportModule module_;
};
using PagePrinting = PagePrintingTest;
using PageClipboard = PagePrintingTest;

TEST_F(PagePrinting, PrintsAPageAtTrueSizeOnAsManySheetsAsItNeeds) {
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    // A4's 210 × 297 mm, less 5 mm on each side, gives 200 × 287.
    const PrinterSheet sheet = printerSheet(printer, printing());
    EXPECT_EQ(sheet.Width, 200);
    EXPECT_EQ(sheet.Height, 287);
    EXPECT_EQ(sheet.Margins, (std::array<int, 4>{5, 5, 5, 5}));
    const PrinterGeometry g = printerGeometry(printer, printing());
    // The geometry is in 0.1 mm: 2100 wide, an offset of 50, 1990 printable, and a right margin of
    // 2100 - 50 - 1990 = 60.
    EXPECT_EQ(g.PaperWidth, 2100);
    EXPECT_EQ(g.OffsetX, 50);
    EXPECT_EQ(g.PrintableWidth, 1990);
    EXPECT_EQ(g.RightMargin, 60);

    int painted = 0;
    // The painter counts its calls, one for each sheet printed.
    const PagePainter paint = [&painted](TCanvas& c) {
        ++painted;
        c.rectangle(0, 0, 4200, 2970);
    };
    struct Case {
        PrintPageMm page;
        int sheets;
    };
    // The 420 mm page takes two sheets, and the PDF must hold exactly as many pages as the painter
    // ran.
    for (const Case& c : {Case{{210, 297, 20, 8, 8, 8}, 1}, Case{{420, 297, 20, 8, 8, 8}, 2}}) {
        const QString file = dir.filePath(QStringLiteral("page%1.pdf").arg(c.sheets));
        printer.setOutputFileName(file);
        painted = 0;
        ASSERT_TRUE(PrintPage(printer, printing(), c.page, paint, nullptr, 0));
        EXPECT_EQ(painted, c.sheets);
        EXPECT_EQ(pdfPages(file), c.sheets);
    }
}

// The pages a print goes through: the range chosen (clipped to the pages there are), the copies the
// program makes collated or each page in a row, the last page first.
TEST(PrintOrder, FollowsTheRangeCopiesCollationAndOrderChosen) {
    struct Case {
        const char* name;
        int pageCount;
        PageChoice choice;
        std::vector<int> order;
    };
    // From the cases, PageChoice reads as: from, to (0 and 0 meaning every page), copies,
    // collated, and last page first. A range is clipped to the pages that exist and may become
    // empty.
    const Case cases[] = {
        {"all pages", 3, {}, {1, 2, 3}},
        {"one page of two", 2, {2, 2}, {2}},
        {"a range past the last page", 3, {2, 9}, {2, 3}},
        {"a range beyond the pages", 2, {3, 4}, {}},
        {"two collated copies", 2, {0, 0, 2, true}, {1, 2, 1, 2}},
        {"two copies, each page in a row", 2, {0, 0, 2, false}, {1, 1, 2, 2}},
        {"last page first, twice", 3, {2, 3, 2, true, true}, {3, 2, 3, 2}},
        {"the dissipation page", 1, {0, 0, 3, false}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printOrder(c.pageCount, c.choice), c.order);
    }
}

namespace {
// What a poppler tool prints for `arguments`.
QString popplerOutput(const QString& tool, const QStringList& arguments) {
    // Runs the tool and returns its standard output, or an empty string if it does not finish
    // within 30 s. A tool that fails to run therefore makes the content checks fail.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000)) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
}  // namespace

// A PDF document goes to its file whole, on the printer's page layout; a file that cannot be written
// whole keeps what it held, and the reason names it.
TEST_F(PagePrinting, APdfDocumentIsWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    const QString file = dir.filePath(QStringLiteral("pages.pdf"));
    // Earlier content that a failed save must leave untouched.
    const QByteArray before("an earlier print");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(before) == before.size());
    }
    // A PDF document drawn on its own device with the printer's layout, titled T1.CPT.
    PdfDocument pdf(printer, printing(), QStringLiteral("T1.CPT"));
    EXPECT_EQ(printerSheet(pdf.device(), printing()).Width, printerSheet(printer, printing()).Width);
    {
        // A landscape page of 297 × 210 mm, to which two pages of text are added.
        QPrintJob job(pdf.device(), printing(), {297, 210, 20, 8, 8, 8}, 0);
        ASSERT_TRUE(job.Begin());
        for (const char* text : {"first", "second"})
            job.AddPage([text](TCanvas& c) { c.textOut(300, 1000, QString::fromLatin1(text)); });
        // End returns an empty message when every page went through.
        EXPECT_TRUE(job.End().isEmpty());
    }
    QString why;
    {
        // While in scope, FileSizeLimit caps writes at 10 bytes more than the old content, so the
        // whole PDF cannot be written.
        const platform::test::FileSizeLimit full(before.size() + 10);
        EXPECT_FALSE(pdf.save(file, &why));
    }
    EXPECT_TRUE(why.contains(file)) << why.toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), before);
    // No temporary or partial file is left beside the kept one; hidden files are listed too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("pages.pdf")});

    ASSERT_TRUE(pdf.save(file, &why)) << why.toStdString();
    const QString info = popplerOutput(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // Landscape A4 is about 842 × 595 points; the pattern accepts 841 or 842 followed by decimals.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12][.0-9]* x 595")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+T1\\.CPT\\n")))) << info.toStdString();
    const QString text = popplerOutput(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("first")) && text.contains(QStringLiteral("second"))) << text.toStdString();
}

TEST_F(PagePrinting, SheetMappingPutsTheOriginAtThePrintableCorner) {
    // Maps the origin to (0, 0) at scale 2. (150, 2820) is 100 right of and 100 below the origin,
    // giving (200, 200): the page's upward y becomes the device's downward y.
    const QTransform t = sheetTransform(SheetOrigin{50, 2920}, 2.0);
    EXPECT_EQ(t.map(QPointF(50, 2920)), QPointF(0, 0));
    EXPECT_EQ(t.map(QPointF(150, 2820)), QPointF(200, 200));
}

// The SVG is the page output's own SVG document of the page, made by the printing module's generator.
TEST_F(PageClipboard, CarriesThePageAsSvgAndPicture) {
    const PagePainter paint = [](TCanvas& c) {
        c.brush = TBrush{0x0000FF, BrushStyle::Solid};
        c.rectangle(100, 100, 1000, 1000);
    };
    TLocalSaveToMetaClipboard clip(paint);
    clip.Width = 21000;  // 0.01 mm
    clip.Height = 29700;
    clip.Dpi = 96;
    std::unique_ptr<QMimeData> data(clip.RenderMimeData(printing()));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(QString::fromUtf8(svg).contains(QStringLiteral("210mm")));
    // The SVG must match renderPageSvg byte for byte at 2100 × 2970 in 0.1 mm, which is the same
    // size as 21000 × 29700 in 0.01 mm.
    EXPECT_EQ(svg, renderPageSvg(2100, 2970, paint));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // 210 × 297 mm at 96 dpi rounds to 794 × 1123 pixels.
    EXPECT_EQ(image.size(), QSize(794, 1123));
    // The colour value 0x0000FF comes out as red. Pixel (100, 1000) lies about 26 mm from the left
    // and 32 mm above the bottom edge, inside the 10..100 mm square.
    EXPECT_EQ(image.pixelColor(100, 1000), QColor(255, 0, 0));
}

TEST(ObjectClipboard, PastesACopyOfACopiedTextOrLine) {
    TSchowek clip;
    TListaRysowana list;
    // Pasting from an empty clipboard returns -1, and the next paste still goes to index 0.
    EXPECT_EQ(clip.Paste(list), -1);
    TTekst text(100, 200, QStringLiteral("note"));
    text.font.height = 33;
    ASSERT_TRUE(clip.Copy(text));
    EXPECT_EQ(clip.Text.text, QStringLiteral("note"));
    // The offsets move each pasted copy, so (100, 200) becomes (110, 180).
    clip.OffsetX = 10;
    clip.OffsetY = -20;
    ASSERT_EQ(clip.Paste(list), 0);
    const auto* pasted = dynamic_cast<TTekst*>(list.GetItem(0));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->text, QStringLiteral("note"));
    EXPECT_EQ(pasted->font.height, 33);
    EXPECT_EQ(QPoint(pasted->x, pasted->y), QPoint(110, 180));

    TLinia line(0, 0, 50, 50);
    line.penWidth = 7;
    ASSERT_TRUE(clip.Copy(line));
    ASSERT_EQ(clip.Paste(list), 1);
    const auto* l = dynamic_cast<TLinia*>(list.GetItem(1));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->penWidth, 7);
    // The line's second point, (50, 50), shifts by the same offsets to (60, 30).
    EXPECT_EQ(QPoint(l->P2.x, l->P2.y), QPoint(60, 30));
    EXPECT_EQ(clip.Text.text, QStringLiteral("note"));  // the text kept from before

    TElipsa ellipse(0, 0, 10, 10);
    // Copying an ellipse is refused.
    EXPECT_FALSE(clip.Copy(ellipse));
}

}  // namespace

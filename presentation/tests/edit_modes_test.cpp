// The page's edit modes driven by mouse events, as the main window forwards them: what ends up in
// the lists, what stays on the screen's overlay and what is repainted.
#include "presentation/edit/EditModes.h"

#include <presentation/widgets/edit/EditModeWindows.h>

#include "presentation/pages/GraphPage.h"

#include <controls/ExtViewPage.h>

#include <drawing/DrawableList.h>
#include <drawing/DataSeries.h>
#include <drawing/TextObject.h>
#include <lang/PlotraStrings.h>
#include <platform/Prompter.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace presentation {
namespace {

using namespace drawing;

// One view pixel per page unit, y turned over at the page height (the view's top is page y 2970).
class FakeView : public EditView {
public:
    QPoint ToPage(QPoint p) const override {
        if (failing) throw std::runtime_error("no device");
        return QPoint(p.x(), 2970 - p.y());
    }
    QPoint ToPixel(QPoint p) const override { return QPoint(p.x(), 2970 - p.y()); }
    void ToggleLine(QPoint from, QPoint to) override {
        if (from == to) return;
        auto key =
            from.x() < to.x() || (from.x() == to.x() && from.y() < to.y()) ? std::pair(from, to) : std::pair(to, from);
        lines[{key.first.x(), key.first.y(), key.second.x(), key.second.y()}] ^= 1;
    }
    void Invalidate(const QRect& r, bool erase) override { invalidated.push_back({r, erase}); }

    // The lines on the screen now: drawn an odd number of times.
    int visibleLines() const {
        int n = 0;
        for (const auto& [line, odd] : lines) n += odd;
        return n;
    }

    std::map<std::vector<int>, int> lines;
    std::vector<std::pair<QRect, bool>> invalidated;
    bool failing = false;
};

class FakeDialogs : public EditDialogs {
public:
    void EditText(TTekst& text, int scale) override {
        calls.push_back("text");
        textScale = scale;
        if (onText) onText(text);
    }
    void EditPolylineSeries(TLiniaLamanaDanych& s) override {
        calls.push_back("polyline");
        if (onSeries) onSeries(s);
    }
    void EditPolygonSeries(TWielobokDanych& s) override {
        calls.push_back("polygon");
        if (onSeries) onSeries(s);
    }
    std::vector<std::string> calls;
    int textScale = 0;
    std::function<void(TTekst&)> onText;
    std::function<void(TLiniaLamanaDanych&)> onSeries;
};

enum class Ev { Click, Move, Leave, Finish, CancelLast, Abort };
struct Event {
    Ev kind;
    int x = 0;
    int y = 0;
    int code = 0;
};
Event click(int x, int y, int code) { return {Ev::Click, x, y, code}; }
Event move(int x, int y) { return {Ev::Move, x, y}; }

class EditModesTest : public ::testing::Test {
protected:
    void SetUp() override { modes.SetView(&view); }
    void run(const std::vector<Event>& events) {
        for (const Event& e : events) {
            switch (e.kind) {
            case Ev::Click: modes.EditClick(e.x, e.y, e.code == kEditText ? user : series, e.code); break;
            case Ev::Move: modes.DrawRubberBand(e.x, e.y); break;
            case Ev::Leave: modes.CancelRubberBand(); break;
            case Ev::Finish: modes.FinishEditing(series); break;
            case Ev::CancelLast: modes.CancelLastPoint(); break;
            case Ev::Abort: modes.AbortEditing(); break;
            }
        }
    }
    static std::vector<std::pair<double, double>> pointsOf(const TSeriaDanych* s) {
        std::vector<std::pair<double, double>> pts;
        if (s != nullptr)
            for (int i = 0; i < s->PointCount(); ++i) pts.push_back(s->GetPointD(i));
        return pts;
    }

    FakeView view;
    FakeDialogs dialogs;
    EditModes modes{dialogs};
    TListaRysowana user;
    TListaRysowana series;
    platform::ScriptedPrompter prompts;
    platform::ScopedPrompter scoped{&prompts};
};

// Sequences of mouse events and edit commands and what they leave: the types in the series list,
// the points of the series still being drawn (values, one per page millimetre), the lines on the
// overlay and the beeps.
struct Sequence {
    std::string name;
    std::vector<Event> events;
    std::vector<int> listTypes;
    std::vector<std::pair<double, double>> drawing;
    int lines;
    int beeps;
};

void PrintTo(const Sequence& c, std::ostream* os) { *os << c.name; }

class EditSequences : public EditModesTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(EditSequences, LeaveTheExpectedObjectsAndScreen) {
    const Sequence& s = GetParam();
    run(s.events);
    std::vector<int> types;
    for (int i = 0; i < series.Count(); ++i) types.push_back(series.GetItem(i)->Typ());
    EXPECT_EQ(types, s.listTypes);
    EXPECT_EQ(pointsOf(modes.EditedObject()), s.drawing);
    EXPECT_EQ(view.visibleLines(), s.lines);
    EXPECT_EQ(prompts.beeps, s.beeps);
    EXPECT_TRUE(prompts.shown.empty());
}

// Pixel (1000, 2470) is page (1000, 500), the values (100, 50).
INSTANTIATE_TEST_SUITE_P(
    Events, EditSequences,
    ::testing::Values(
        Sequence{"firstClick", {click(1000, 2470, kEditPolygon)}, {}, {{100, 50}}, 0, 0},
        Sequence{"bandFollowsTheMouse",
                 {click(1000, 2470, kEditPolyline), move(1100, 2470), move(1200, 2370)},
                 {},
                 {{100, 50}},
                 1,
                 0},
        // Each click leaves the segment to it; the band hangs from the last point.
        Sequence{"segmentsAndBand",
                 {click(0, 2970, kEditPolyline), move(100, 2970), click(100, 2970, kEditPolyline), move(200, 2870),
                  click(200, 2870, kEditPolyline), move(300, 2970)},
                 {},
                 {{0, 0}, {10, 0}, {20, 10}},
                 3,
                 0},
        // A click away from where the band was drawn last still leaves the right segment.
        Sequence{"clickAwayFromBand",
                 {click(0, 2970, kEditPolyline), move(50, 2970), click(100, 2970, kEditPolyline)},
                 {},
                 {{0, 0}, {10, 0}},
                 1,
                 0},
        Sequence{"leaveRemovesBand",
                 {click(0, 2970, kEditPolyline),
                  move(100, 2970),
                  click(100, 2970, kEditPolyline),
                  move(200, 2970),
                  {Ev::Leave}},
                 {},
                 {{0, 0}, {10, 0}},
                 1,
                 0},
        // Taking back a point removes its segment and the band; two points are the least.
        Sequence{"cancelLastOfThree",
                 {click(0, 2970, kEditCurve),
                  click(100, 2970, kEditCurve),
                  click(200, 2970, kEditCurve),
                  move(300, 2900),
                  {Ev::CancelLast}},
                 {},
                 {{0, 0}, {10, 0}},
                 1,
                 0},
        Sequence{"cancelLastOfTwoBeeps",
                 {click(0, 2970, kEditCurve), click(100, 2970, kEditCurve), {Ev::CancelLast}},
                 {},
                 {{0, 0}, {10, 0}},
                 1,
                 1},
        Sequence{"finishMovesIntoList",
                 {click(0, 2970, kEditPolyline), click(100, 2970, kEditPolyline), move(200, 2900), {Ev::Finish}},
                 {kTLiniaLamanaDanych},
                 {},
                 1,  // the finished segment stays until the repaint
                 0},
        Sequence{
            "abortDropsTheSeries", {click(0, 2970, kEditArea), click(100, 2970, kEditArea), {Ev::Abort}}, {}, {}, 1, 0},
        Sequence{"finishWithoutSeries", {{Ev::Finish}, {Ev::CancelLast}, move(10, 10)}, {}, {}, 0, 0},
        Sequence{"otherModeDoesNothing", {click(0, 2970, kTLinia)}, {}, {}, 0, 0},
        Sequence{"twoSeriesInTurn",
                 {click(0, 2970, kEditPolygon), {Ev::Finish}, click(0, 2970, kEditCurve), {Ev::Finish}},
                 {kTWielobokDanych, kTKrzywaDanych},
                 {},
                 0,
                 0}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

TEST_F(EditModesTest, NewSeriesOfEachModeTakeNamesAxesAndDefaults) {
    struct Row {
        int code;
        int type;
        const char* name;
        bool filled;
    };
    for (const Row& r :
         {Row{kEditPolyline, kTLiniaLamanaDanych, "Lamana_", false},
          Row{kEditPolygon, kTWielobokDanych, "Wielbk_", true}, Row{kEditCurve, kTKrzywaDanych, "Krzywa_", false},
          Row{kEditArea, kTPowierzchniaDanych, "Powierz_", true}}) {
        SCOPED_TRACE(r.name);
        modes.NewSeriesPenColor = 0x00FF00;
        modes.EditClick(1000, 2470, series, r.code);
        auto* s = static_cast<TLiniaLamanaDanych*>(modes.EditedObject());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Typ(), r.type);
        EXPECT_EQ(s->Name(), QString::fromLatin1(r.name));
        EXPECT_EQ(s->axisX, &modes.EditAxisX());
        EXPECT_EQ(s->axisY, &modes.EditAxisY());
        EXPECT_EQ(s->penWidth, 1);
        EXPECT_EQ(s->penColor, 0x00FF00u);
        EXPECT_EQ(s->precision, kFloatPoints);
        if (r.filled) {
            auto* p = static_cast<TWielobokDanych*>(s);
            EXPECT_EQ(p->brushColor, 0x0000FFu);
            EXPECT_EQ(p->penStyle, PenStyle::Clear);
            EXPECT_EQ(p->bkMode, kTransparent);
        } else {
            EXPECT_EQ(s->penStyle, PenStyle::Solid);
        }
        modes.AbortEditing();
    }
    // With the outline kept, a polygon keeps its solid pen.
    modes.NewPolygonNoOutline = false;
    modes.EditClick(0, 0, series, kEditPolygon);
    EXPECT_EQ(static_cast<TWielobokDanych*>(modes.EditedObject())->penStyle, PenStyle::Solid);
}

TEST_F(EditModesTest, EditScalesMapOneValueUnitPerPageMillimetre) {
    EXPECT_EQ(modes.EditAxisX().PixelToValue(2100), 210);
    EXPECT_EQ(modes.EditAxisY().PixelToValue(2970), 297);
    EXPECT_EQ(modes.EditAxisX().ValueToPixel(55.5), 555);
    EXPECT_EQ(modes.EditAxisX().font.color, 0x808080u);
    EXPECT_EQ(modes.EditAxisY().font.height, 30);
}

TEST_F(EditModesTest, FinishingOpensTheDialogOfTheKindAndRepaintsThePointsBox) {
    dialogs.onSeries = [](TLiniaLamanaDanych& s) { s.penColor = 0xFF0000; };
    // A curve of three points from page (100, 300) to (300, 500): the box grows by half its size.
    run({click(100, 2670, kEditCurve), click(300, 2570, kEditCurve), click(200, 2470, kEditCurve), {Ev::Finish}});
    EXPECT_EQ(dialogs.calls, std::vector<std::string>{"polyline"});
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0].first, QRect(QPoint(0, 2970 - 600), QPoint(400, 2970 - 200)));
    EXPECT_FALSE(view.invalidated[0].second);
    // The next series takes the pen colour the dialog gave.
    EXPECT_EQ(modes.NewSeriesPenColor, 0xFF0000u);
    EXPECT_FALSE(modes.IsDrawing());

    // A polygon's box grows by 10 page units; points the dialog moved are repainted too.
    view.invalidated.clear();
    dialogs.onSeries = [](TLiniaLamanaDanych& s) { s.AddPoint(50, 50); };
    run({click(100, 2670, kEditPolygon), click(300, 2570, kEditPolygon), {Ev::Finish}});
    EXPECT_EQ(dialogs.calls.back(), "polygon");
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0].first, QRect(QPoint(90, 2970 - 510), QPoint(510, 2970 - 290)));
}

TEST_F(EditModesTest, PlacedTextGoesToTheUserListEvenWhenTheDialogIsCancelled) {
    run({click(500, 2470, kEditText)});  // the dialog changes nothing: cancelled
    ASSERT_EQ(user.Count(), 1);
    EXPECT_EQ(series.Count(), 0);
    auto* t = static_cast<TTekst*>(user.GetItem(0));
    EXPECT_EQ(t->text, QString());
    EXPECT_EQ(QPoint(t->x, t->y), QPoint(500, 500));
    EXPECT_EQ(t->font.face, QStringLiteral("Arial"));
    EXPECT_EQ(t->font.height, 42);
    EXPECT_EQ(dialogs.textScale, 10);
    EXPECT_FALSE(modes.IsDrawing());
    // An empty text still repaints its anchor's surroundings.
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0].first, QRect(QPoint(490, 2970 - 510), QPoint(510, 2970 - 490)));

    // The next text takes the face and height of the last one.
    dialogs.onText = [](TTekst& t) {
        t.text = QStringLiteral("ab");
        t.font.face = QStringLiteral("Courier New");
        t.font.height = 50;
    };
    view.invalidated.clear();
    run({click(1000, 1970, kEditText)});
    EXPECT_EQ(modes.NewTextFace, QStringLiteral("Courier New"));
    EXPECT_EQ(modes.NewTextHeight, 50);
    // Two characters of height 50: w = 70, box (1000, 930)..(1070, 1070), grown by 10.
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0].first, QRect(QPoint(990, 2970 - 1080), QPoint(1080, 2970 - 920)));
    dialogs.onText = nullptr;
    run({click(0, 2970, kEditText)});
    EXPECT_EQ(static_cast<TTekst*>(user.GetItem(2))->font.face, QStringLiteral("Courier New"));
}

TEST_F(EditModesTest, TurnedTextRepaintsItsTurnedBox) {
    dialogs.onText = [](TTekst& t) {
        t.text = QStringLiteral("a");
        t.font.height = 100;
        t.SetAngle(90);
    };
    run({click(1000, 1970, kEditText)});
    // w = 70: box (1000, 930)..(1070, 1070); at 90 degrees min y grows by 69, max x becomes 1000 + 0,
    // min x shrinks by 139.
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0].first, QRect(QPoint(851, 2970 - 1080), QPoint(1010, 2970 - 989)));
}

TEST_F(EditModesTest, CursorLineStripIsRepaintedWithErasing) {
    modes.InvalidateCursorLine(1000, 350, 1900);
    ASSERT_EQ(view.invalidated.size(), 1u);
    EXPECT_EQ(view.invalidated[0].first, QRect(QPoint(350, 2970 - 1005), QPoint(1900, 2970 - 990)));
    EXPECT_TRUE(view.invalidated[0].second);

    // From a page layout: the first graph's left to the last graph's right; no graph, no strip.
    GraphLayout layout;
    modes.InvalidateCursorLine(1000, layout);
    EXPECT_EQ(view.invalidated.size(), 1u);
    layout.GraphCount = 2;
    layout.GraphRects[1] = drawing::TRect{350, 2500, 1000, 390};
    layout.GraphRects[2] = drawing::TRect{1020, 2500, 1900, 390};
    modes.InvalidateCursorLine(1000, layout);
    ASSERT_EQ(view.invalidated.size(), 2u);
    EXPECT_EQ(view.invalidated[1].first, view.invalidated[0].first);
}

TEST_F(EditModesTest, AViewFailureIsReportedAndChangesNothing) {
    run({click(0, 2970, kEditPolyline)});
    view.failing = true;
    run({click(100, 2970, kEditPolyline), move(50, 50)});
    EXPECT_EQ(prompts.shownTexts(), (QStringList{"Mouse error", "Mouse error"}));
    EXPECT_EQ(pointsOf(modes.EditedObject()), (std::vector<std::pair<double, double>>{{0, 0}}));
    EXPECT_FALSE(modes.RubberBandShown());
}

TEST_F(EditModesTest, WithoutAViewClicksDoNothing) {
    modes.SetView(nullptr);
    run({click(0, 0, kEditPolyline), click(0, 0, kEditText), move(5, 5)});
    EXPECT_FALSE(modes.IsDrawing());
    EXPECT_EQ(user.Count(), 0);
}

// On the real page view: the lines drawn go to the overlay, the repaint of a finished series takes
// them away.
TEST_F(EditModesTest, OnThePageViewTheOverlayKeepsTheLinesUntilTheRepaint) {
    controls::TExtViewPage page;
    page.resize(600, 800);
    page.show();
    PageEditView pageView(page);
    modes.SetView(&pageView);
    const QPoint a = pageView.ToPixel(QPoint(500, 2000));
    const QPoint b = pageView.ToPixel(QPoint(900, 2400));
    EXPECT_EQ(pageView.ToPage(a), QPoint(500, 2000));

    modes.EditClick(a.x(), a.y(), series, kEditPolyline);
    modes.DrawRubberBand(b.x(), b.y());
    EXPECT_EQ(pageView.overlay().lineCount(), 1);
    modes.EditClick(b.x(), b.y(), series, kEditPolyline);
    modes.DrawRubberBand(b.x() + 20, b.y());
    EXPECT_EQ(pageView.overlay().lineCount(), 2);
    modes.FinishEditing(series);
    EXPECT_EQ(series.Count(), 1);
    EXPECT_EQ(pageView.overlay().lineCount(), 0);
}

}  // namespace
}  // namespace presentation

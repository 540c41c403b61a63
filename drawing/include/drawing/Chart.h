#pragma once
// Charts: a chart owns an X and a Y axis and a list of chart lines (polylines of data points with a
// label); it computes its data range, sets up both axes with a step rule, rebuilds its lines and
// draws axes, lines, grid, titles and frame.
#include <memory>
#include <vector>

#include "drawing/DrawableList.h"
#include "drawing/Axes.h"
#include "drawing/Shapes.h"
#include "drawing/TextObject.h"

namespace drawing {

using TPunktyWykresu = std::vector<TPunktWykresu>;

inline void AddChartPoint(TPunktyWykresu& list, double x, double y) {
    list.push_back(TPunktWykresu{static_cast<float>(x), static_cast<float>(y)});
}

// A chart line: a polyline of data points drawn through the chart's axes, with a label.
class TLiniaWykresu : public TLiniaLamana {
public:
    TLiniaWykresu();

    TOsRzeczywistaX* AxisX() const { return axisX_; }
    TOsRzeczywistaY* AxisY() const { return axisY_; }
    void SetAxisX(TOsRzeczywistaX* axis) { axisX_ = axis; }
    void SetAxisY(TOsRzeczywistaY* axis) { axisY_ = axis; }

    TPunktyWykresu points;
    QString label;  // at most 37 characters
    // The label as Rebuild placed it; nullptr before, or when the line has no point to put it at.
    const TTekst* LabelText() const { return labelText_.get(); }

    // One vertex per point, converted with the axes.
    virtual void BuildPoints();
    // Vertices, then the label at the point with the largest x.
    virtual void Rebuild();
    void Draw(TCanvas& canvas) override;
    void GiveBuffers(BufferRecycler& recycler) override;

private:
    TOsRzeczywistaX* axisX_ = nullptr;
    TOsRzeczywistaY* axisY_ = nullptr;
    std::unique_ptr<TTekst> labelText_;
    bool labelLaidOut_ = false;
};

// The chart lines of a chart.
class TListaLiniWyk : public TListaRysowana {
public:
    using TListaRysowana::TListaRysowana;
    TLiniaWykresu* AddLine(std::unique_ptr<TLiniaWykresu> line) { return AddNew(std::move(line)); }
    // nullptr for an index outside the list.
    TLiniaWykresu* GetLine(int index) const { return dynamic_cast<TLiniaWykresu*>(GetItem(index)); }
};

// How a chart computes its range: none, with margins, with margins and equal scales.
enum RangeMode : uint8_t { kNoRange = 0, kMarginRange = 1, kEqualScaleRange = 2 };

// The range of a chart's data: smallest and largest X and Y.
struct DataRange {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool operator==(const DataRange&) const = default;
};

// A chart: an X and a Y axis, the chart lines, grid, titles and frame.
class TWykres : public TObiektRysowany {
public:
    TWykres(int left, int top, int right, int bottom);
    ~TWykres() override;

    TOsRzeczywistaX* AxisX() const { return axisX_.get(); }
    TOsRzeczywistaY* AxisY() const { return axisY_.get(); }
    TListaLiniWyk& Lines() { return lines_; }
    const TListaLiniWyk& Lines() const { return lines_; }

    int32_t left, right, top, bottom;
    bool grid = true;
    bool verticalGrid = true;
    bool horizontalGrid = true;
    TColor gridColor = clBlack;
    int32_t gridPenWidth = 0;
    uint8_t rangeMode = kMarginRange;
    QString titleX;  // at most 64 characters
    QString titleY;
    bool frame = true;
    int32_t framePenWidth = 3;
    bool noData = false;
    int32_t tickLimitX = 15;
    int32_t tickLimitY = 15;

    // The range of the lines' points (with margins by the range mode). With range mode 0 `range` is
    // left as it was. Without any point the range is 0 to 100 and the no-data flag is set; it is
    // cleared when points are there.
    virtual void GetDataRange(DataRange& range);
    virtual void SetupAxes(const DataRange& range);
    virtual void RebuildLines();
    virtual void DrawTitles(TCanvas& canvas);
    void Draw(TCanvas& canvas) override;
    void GiveBuffers(BufferRecycler& recycler) override;

    // Where the chart's grid draws its horizontal lines (page y), as drawGrid draws them: none without
    // a horizontal grid.
    std::vector<int32_t> HorizontalGridLines() const;

    // The step of an axis over a range R: a power of ten near R / 10, halved when it would give fewer
    // than 5 steps, doubled until there are at most `limit` steps.
    static double StepFor(double range, int limit);

private:
    void drawGrid(TCanvas& canvas);
    std::unique_ptr<TOsRzeczywistaX> axisX_;
    std::unique_ptr<TOsRzeczywistaY> axisY_;
    TListaLiniWyk lines_;
};

}  // namespace drawing

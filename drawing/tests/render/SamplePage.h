#pragma once
// A page with one of each kind of object, for the render tests.
#include <QImage>

#include "drawing/DrawableList.h"
#include "drawing/Shapes.h"
#include "drawing/TextObject.h"
#include "drawing/Chart.h"

namespace drawing::test {

// A4 portrait: a frame, a solid red block at (200, 2200)-(700, 2700), a blue ellipse, a title, a
// chart of a sine line and a picture box.
inline void fillSamplePage(TListaRysowana& list) {
    auto frame = std::make_unique<TProstokat>(100, 100, 2000, 2870);
    frame->penWidth = 5;
    list.Add(std::move(frame));
    auto block = std::make_unique<TWielobok>(std::vector<QPoint>{{200, 2200}, {700, 2200}, {700, 2700}, {200, 2700}});
    block->brush = TBrush{0x0000FF, BrushStyle::Solid};
    list.Add(std::move(block));
    auto ellipse = std::make_unique<TElipsa>(1200, 2200, 1800, 2700);
    ellipse->brushColor = 0xFF0000;
    list.Add(std::move(ellipse));
    auto title = std::make_unique<TTekst>(1050, 2000, QStringLiteral("Sounding 1"));
    title->font.face = QStringLiteral("Arial");
    title->font.height = 80;
    title->alignment = kAlignCenter | kAlignBottom;
    list.Add(std::move(title));
    auto chart = std::make_unique<TWykres>(300, 1700, 1800, 400);
    chart->titleX = QStringLiteral("x");
    chart->titleY = QStringLiteral("sin x");
    auto line = std::make_unique<TLiniaWykresu>();
    for (int i = 0; i <= 200; ++i) AddChartPoint(line->points, i / 20.0, std::sin(i / 20.0));
    line->penColor = 0x008000;
    line->penWidth = 6;
    chart->Lines().AddLine(std::move(line));
    DataRange r;
    chart->GetDataRange(r);
    chart->SetupAxes(r);
    chart->RebuildLines();
    list.Add(std::move(chart));
    auto box = std::make_unique<TSkrzynka>(1500, 300, 1900, 100);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor(255, 200, 0));
    box->SetPicture(picture);
    box->fillMode = kStretched;
    list.Add(std::move(box));
}

}  // namespace drawing::test

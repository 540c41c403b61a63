// One page through the real painter: PNG, PDF and SVG show the same geometry.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "SamplePage.h"
#include "drawing/Coordinates.h"
#include "drawing/PageFonts.h"
#include "drawing/PageOutput.h"
#include "testsupport/GoldenImage.h"

using namespace drawing;
using testsupport::differingShare;
using testsupport::matchesReferenceImage;

namespace {

constexpr int kWidth = 2100;
constexpr int kHeight = 2970;

PagePainter samplePainter(TListaRysowana& list) {
    return [&list](TCanvas& c) { list.Draw(c); };
}

// Pixel of page point (x, y) in an image of the whole page.
QRgb pageProbe(const QImage& image, int x, int y) {
    const double s = image.width() / double(kWidth);
    return image.pixel(static_cast<int>(x * s), static_cast<int>((kHeight - y) * s));
}

// The same curve straight through QPainter, every sample, on a white image of the page at `dpi`.
QImage everySample(const std::vector<QPoint>& samples, double dpi) {
    QImage image = renderPageImage(kWidth, kHeight, dpi, [](TCanvas&) {});
    QPainter p(&image);
    p.setWorldTransform(pageToDeviceTransform(dpi / 254.0, dpi / 254.0, kHeight));
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidth(0);
    p.setPen(pen);
    p.drawPolyline(samples.data(), static_cast<int>(samples.size()));
    return image;
}

// Pixels that differ between two images of black lines on white, and of those the ones with no black
// pixel of the other image within two pixels (a line moved or lost, not nudged).
struct InkDifference {
    int differing = 0;
    int astray = 0;
    int inked = 0;
};
InkDifference inkDifference(const QImage& a, const QImage& b) {
    InkDifference d;
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.format(), QImage::Format_RGB32);
    EXPECT_EQ(b.format(), QImage::Format_RGB32);
    if (a.size() != b.size() || a.format() != QImage::Format_RGB32 || b.format() != QImage::Format_RGB32) return d;
    const auto black = [](const QImage& i, int x, int y) {
        return x >= 0 && y >= 0 && x < i.width() && y < i.height() && i.pixel(x, y) == qRgb(0, 0, 0);
    };
    const auto nearInk = [&](const QImage& i, int x, int y) {
        for (int v = -2; v <= 2; ++v)
            for (int u = -2; u <= 2; ++u)
                if (black(i, x + u, y + v)) return true;
        return false;
    };
    // Row by row through the pixels (a printer's page has tens of millions); both images are RGB32.
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = qRgb(qRed(rowA[x]), qGreen(rowA[x]), qBlue(rowA[x])) == qRgb(0, 0, 0);
            const bool inB = qRgb(qRed(rowB[x]), qGreen(rowB[x]), qBlue(rowB[x])) == qRgb(0, 0, 0);
            d.inked += inB ? 1 : 0;
            if (inA == inB) continue;
            ++d.differing;
            if (!nearInk(inA ? b : a, x, y)) ++d.astray;
        }
    }
    return d;
}

}  // namespace

TEST(Render, PngMatchesTheReferenceImage) {
    TListaRysowana list;
    test::fillSamplePage(list);
    QStringList errors;
    const QImage image = renderPageImage(kWidth, kHeight, 96, samplePainter(list), &errors);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(image.size(), QSize(794, 1123));
    EXPECT_EQ(pageProbe(image, 450, 2450), qRgb(255, 0, 0));      // inside the red block
    EXPECT_EQ(pageProbe(image, 1500, 2450), qRgb(0, 0, 255));     // inside the blue ellipse
    EXPECT_EQ(pageProbe(image, 150, 2450), qRgb(255, 255, 255));  // between frame and block
    EXPECT_EQ(pageProbe(image, 1700, 200), qRgb(255, 200, 0));    // picture box
    EXPECT_TRUE(matchesReferenceImage(image, QStringLiteral(DRAWING_TEST_DATA "/sample_page_96dpi.png"), 64, 0.002));
}

// A thin curve of many more samples than the image has pixels along it is drawn through one point per
// pixel, and covers the same pixels as the curve through every sample.
TEST(Render, AThinCurveOfManySamplesCoversThePixelsOfEverySample) {
    std::vector<QPoint> samples;
    for (int i = 0; i < 20000; ++i)
        samples.emplace_back(1000 + static_cast<int>(300 * std::sin(i * 0.01) + 40 * std::sin(i * 0.37)),
                             2800 - i / 8);
    const auto draw = [&](TCanvas& c) {
        c.pen = TPen{clBlack, PenStyle::Solid, 1};
        c.polyline(samples);
    };
    const QImage thinned = renderPageImage(kWidth, kHeight, 96, draw);
    // The same curve straight through QPainter, every sample.
    QImage every(thinned.size(), QImage::Format_RGB32);
    every.fill(Qt::white);
    {
        QPainter p(&every);
        p.setWorldTransform(pageToDeviceTransform(96 / 254.0, 96 / 254.0, kHeight));
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        pen.setWidth(0);
        p.setPen(pen);
        p.drawPolyline(samples.data(), static_cast<int>(samples.size()));
    }
    EXPECT_LT(differingShare(thinned, every, 64), 0.0005);
}

// On an image a thin solid curve of many samples is drawn through the first, leftmost, rightmost and last
// sample of each device row. It paints the curve through every sample to the eye: no pixel of either is
// more than two pixels from the other's ink (a narrow spike, a turn and the ends are all there), and the
// pixels that differ are few. They are not none: the rasteriser skips segments shorter than a pixel and
// runs the next one from the sample before, so a row's pixels depend a little on every sample in it.
TEST(Render, AThinCurveDrawnThroughAFewSamplesPerRowPaintsThePixelsOfEverySample) {
    struct Case {
        const char* what;
        std::vector<QPoint> samples;
        bool printed;  // also at a printer's resolution (an image of 35 million pixels)
    };
    std::vector<QPoint> log, spikes, turns, across;
    for (int i = 0; i < 10000; ++i) {
        const double d = i * 0.02;
        log.emplace_back(600 + static_cast<int>(250 * std::sin(d * 0.7) + 40 * std::sin(d * 13.0)), 2800 - i / 4);
        spikes.emplace_back(i % 777 == 5 ? 1900 : 400 + (i % 7), 2800 - i / 4);
        turns.emplace_back(1000 + static_cast<int>(300 * std::sin(i * 0.01)),
                           2800 - static_cast<int>(2500 * std::abs(std::sin(i * 0.0007))));
        across.emplace_back(100 + i / 6, 1500 + static_cast<int>(200 * std::sin(i * 0.05)));
    }
    const Case cases[] = {{"depth log", log, true},
                          {"single-sample spikes", spikes, false},
                          {"turning back", turns, false},
                          {"along the page", across, false}};
    for (const Case& c : cases) {
        // Screens' resolutions up to a printer's, where a 0.1 mm pen is wider than a pixel and the
        // thinnest line is the pen of width 0.
        for (double dpi : {72.0, 96.0, 150.0, 300.0, 600.0}) {
            if (dpi > 300 && !c.printed) continue;
            const QImage decimated = renderPageImage(kWidth, kHeight, dpi, [&](TCanvas& canvas) {
                canvas.pen = TPen{clBlack, PenStyle::Solid, dpi < 381 ? 1 : 0};
                canvas.polyline(c.samples);
            });
            const InkDifference d = inkDifference(decimated, everySample(c.samples, dpi));
            EXPECT_GT(d.inked, 0) << c.what;
            EXPECT_LE(d.differing, d.inked / 8) << c.what << " at " << dpi << " dpi";
            EXPECT_EQ(d.astray, 0) << c.what << " at " << dpi << " dpi";
        }
    }
}

namespace {

// The drawing operators of a PDF document: its streams, inflated where they are compressed.
QByteArray pdfOperators(const QByteArray& pdf) {
    QByteArray out;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at)) {
        qsizetype begin = at + 6;
        if (pdf.mid(at - 3, 3) == "end") {  // "endstream"
            at = begin;
            continue;
        }
        if (pdf.mid(begin, 2) == "\r\n") begin += 2;
        else if (pdf.mid(begin, 1) == "\n") ++begin;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        const QByteArray data = pdf.mid(begin, end - begin);
        // qUncompress takes a zlib stream after its expected size (a hint, big-endian).
        QByteArray inflated = qUncompress(QByteArray("\x00\x40\x00\x00", 4) + data);
        out += inflated.isEmpty() ? data : inflated;
        at = end + 9;
    }
    return out;
}

}  // namespace

// Vector output keeps every sample of a curve: PDF and SVG are scaled and printed at any resolution,
// a printer's driver included.
TEST(Render, VectorOutputDrawsACurveThroughEverySample) {
    std::vector<QPoint> samples;
    for (int i = 0; i < 3000; ++i) samples.emplace_back(1000 + (i % 5), 2800 - i / 3);
    const auto draw = [&](TCanvas& canvas) {
        canvas.pen = TPen{clBlack, PenStyle::Solid, 0};  // one device pixel wide on every device
        canvas.polyline(samples);
    };
    const QString text = QString::fromUtf8(renderPageSvg(kWidth, kHeight, draw));
    const QRegularExpression polyline(QStringLiteral("<polyline[^>]*points=\"([^\"]*)\""));
    const QRegularExpressionMatch m = polyline.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.left(600).toStdString();
    EXPECT_EQ(m.captured(1).split(QChar(' '), Qt::SkipEmptyParts).size(), static_cast<qsizetype>(samples.size()));
    // In a PDF document every sample after the first is a "l" (line to) operator of the curve's path.
    const QByteArray operators = pdfOperators(renderPagePdf(kWidth, kHeight, draw));
    const QRegularExpression lineTo(QStringLiteral("(^|\\s)l(\\s|$)"));
    EXPECT_EQ(QString::fromLatin1(operators).count(lineTo), static_cast<qsizetype>(samples.size() - 1));
}

TEST(Render, SvgHasPageUnitsAndDrawsTheSameGeometry) {
    TListaRysowana list;
    test::fillSamplePage(list);
    const QByteArray svg = renderPageSvg(kWidth, kHeight, samplePainter(list));
    const QString text = QString::fromUtf8(svg);
    EXPECT_TRUE(text.contains(QStringLiteral("width=\"210mm\""))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("height=\"297mm\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("viewBox=\"0 0 2100 2970\"")));
    // The red block in page units, under the page's y turn.
    EXPECT_TRUE(text.contains(QStringLiteral("transform=\"matrix(1,0,0,-1,0,2970)\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("d=\"M200,2200 L700,2200 L700,2700 L200,2700 L200,2200\"")));

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    QImage fromSvg(794, 1123, QImage::Format_RGB32);
    fromSvg.fill(Qt::white);
    {
        QPainter p(&fromSvg);
        renderer.render(&p);
    }
    const QImage direct = renderPageImage(kWidth, kHeight, 96, samplePainter(list));
    for (QPoint probe : {QPoint(450, 2450), QPoint(1500, 2450), QPoint(150, 2450), QPoint(1700, 200)})
        EXPECT_EQ(pageProbe(fromSvg, probe.x(), probe.y()), pageProbe(direct, probe.x(), probe.y()))
            << probe.x() << "," << probe.y();
    EXPECT_LT(differingShare(fromSvg, direct, 128), 0.01);
}

TEST(Render, PdfIsOneA4PageWithTheTextEmbedded) {
    TListaRysowana list;
    test::fillSamplePage(list);
    const QByteArray pdf = renderPagePdf(kWidth, kHeight, samplePainter(list));
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const auto m = mediaBox.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_NEAR(m.captured(1).toDouble(), 210 / 25.4 * 72, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 297 / 25.4 * 72, 0.5);
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), 1);
    EXPECT_TRUE(pdf.contains("LiberationSans"));
}

TEST(Render, TextMetricsDoNotDependOnTheDevicePaintedBefore) {
    TTekst text(500, 500, QStringLiteral("Layout stays put"));
    TListaRysowana list;
    list.Add(std::make_unique<TTekst>(500, 500, QStringLiteral("Layout stays put")));
    renderPageImage(kWidth, kHeight, 96, samplePainter(list));
    const TRect onScreen = list.GetItem(0)->rect;
    renderPagePdf(kWidth, kHeight, samplePainter(list));
    EXPECT_EQ(list.GetItem(0)->rect, onScreen);
    renderPageImage(kWidth, kHeight, 600, samplePainter(list));
    EXPECT_EQ(list.GetItem(0)->rect, onScreen);
}

TEST(Render, SelectionFramesNeverReachTheOutputs) {
    TListaRysowana plain;
    test::fillSamplePage(plain);
    TListaRysowana selected;
    test::fillSamplePage(selected);
    for (int i = 0; i < selected.Count(); ++i) selected.GetItem(i)->selected = true;
    EXPECT_EQ(renderPageImage(kWidth, kHeight, 96, samplePainter(selected)),
              renderPageImage(kWidth, kHeight, 96, samplePainter(plain)));
    EXPECT_EQ(renderPageSvg(kWidth, kHeight, samplePainter(selected)),
              renderPageSvg(kWidth, kHeight, samplePainter(plain)));
}

TEST(Render, PrinterPageMapsPageUnitsFromThePapersBottomLeftCorner) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter painter(&printer);
    QTransform seen;
    paintPrinterPage(painter, printer, [&](TCanvas& c) {
        seen = static_cast<PainterCanvas&>(c).PageToDevice();
        TListaRysowana list;
        test::fillSamplePage(list);
        list.Draw(c);
    });
    painter.end();
    // Page (0, 0) is the paper's bottom-left corner, in device pixels from the printable area's
    // origin; page units are 0.1 mm at the printer's resolution.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const QPointF origin = seen.map(QPointF(0, 0));
    EXPECT_NEAR(origin.x(), paper.left() - page.left(), 0.01);
    EXPECT_NEAR(origin.y(), paper.bottom() - page.top(), 1.01);
    const QPointF a4Corner = seen.map(QPointF(2100, 2970));
    // The printer's paper is A4 rounded to whole points: within 0.1 mm.
    const double tenthMm = printer.resolution() / 254.0;
    EXPECT_NEAR(a4Corner.x() - origin.x(), paper.width(), tenthMm);
    EXPECT_NEAR(origin.y() - a4Corner.y(), paper.height(), tenthMm);
    QFile pdf(dir.filePath(QStringLiteral("page.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF-"));
}

// A grid is drawn as one lines() call: it must cover exactly the pixels of its lines drawn one by one,
// also with dotted and dashed pens, whose pattern starts again at every line.
TEST(Render, LinesInOneCallCoverThePixelsOfTheLinesDrawnOneByOne) {
    // Lengths that are no multiple of a dash pattern, across and along, overlapping and slanted.
    const std::vector<QLine> segments = {{100, 100, 1900, 100},  {100, 137, 1901, 137},  {301, 90, 301, 2800},
                                         {100, 2500, 1777, 2500}, {543, 2800, 543, 95},   {100, 1200, 1900, 1300},
                                         {1900, 800, 100, 800},   {700, 700, 700, 700},   {100, 161, 1899, 161}};
    struct Case {
        PenStyle style;
        int width;
        int bkMode;
    };
    for (const Case& c : {Case{PenStyle::Solid, 1, kTransparent}, Case{PenStyle::Dot, 1, kTransparent},
                          Case{PenStyle::Dash, 1, kOpaque}, Case{PenStyle::DashDot, 1, kTransparent},
                          Case{PenStyle::Dot, 12, kTransparent}, Case{PenStyle::Solid, 12, kOpaque}}) {
        for (double dpi : {96.0, 300.0}) {
            auto setUp = [&](TCanvas& canvas) {
                canvas.pen = TPen{0xFF0000, c.style, c.width};
                canvas.bkMode = c.bkMode;
                canvas.bkColor = 0x00FFFF;
            };
            const QImage together = renderPageImage(kWidth, kHeight, dpi, [&](TCanvas& canvas) {
                setUp(canvas);
                canvas.lines(segments);
            });
            const QImage apart = renderPageImage(kWidth, kHeight, dpi, [&](TCanvas& canvas) {
                setUp(canvas);
                for (const QLine& s : segments) canvas.line(s.x1(), s.y1(), s.x2(), s.y2());
            });
            EXPECT_EQ(differingShare(together, apart, 0), 0.0)
                << "style " << static_cast<int>(c.style) << " width " << c.width << " at " << dpi << " dpi";
        }
    }
}

// Labels are drawn from their text laid out once per font and text; each paints, pixel for pixel,
// what QPainter::drawText paints with the page font at the anchor's baseline: plain, bold, italic,
// underlined and struck-out faces, every alignment, turned text, the symbol face, and the texts that
// keep drawText (a line break, right-to-left script).
TEST(Render, LabelsPaintWhatDrawTextPaints) {
    struct Case {
        QString face;
        int height;
        uint8_t style;
        int escapement;
        uint16_t align;
        QString text;
    };
    const QString hebrew = QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 12");
    const Case cases[] = {
        {QStringLiteral("Arial"), 30, 0, 0, kAlignRight, QStringLiteral("0.0040")},
        {QStringLiteral("Arial CE"), 36, 0, 0, kAlignRight | kAlignBottom, QStringLiteral("channel 1")},
        {QStringLiteral("Arial CE"), 36, 0, -900, kAlignRight | kAlignTop, QStringLiteral("depth [m]")},
        {QStringLiteral("Times New Roman"), 40, kBold | kItalic, 0, kAlignCenter, QStringLiteral("qc [MPa] fi fl")},
        {QStringLiteral("Courier New"), 28, kUnderline | kStrikeOut, 450, kAlignLeft | kAlignBottom,
         QStringLiteral("u2 = 0.125 \u00B0")},
        {QStringLiteral("Symbol"), 40, 0, 0, kAlignLeft, QStringLiteral("abg D=5")},
        {QStringLiteral("Courier New"), 28, 0, 450, kAlignLeft | kAlignBottom, QStringLiteral("u2 = 0.125 \u00B0")},
        {QStringLiteral("Arial"), 30, 0, 0, kAlignLeft, QStringLiteral("two\nlines")},
        {QStringLiteral("Arial"), 30, 0, 0, kAlignRight, hebrew},
    };
    for (const Case& c : cases) {
        for (double dpi : {72.0, 96.0, 300.0}) {
            TFontDesc font;
            font.face = c.face;
            font.height = c.height;
            font.style = c.style;
            font.escapement = c.escapement;
            const auto at = [&](TCanvas& canvas) {
                canvas.font = font;
                canvas.textAlign = c.align;
                canvas.bkMode = kTransparent;
            };
            // Twice: the second from the layout the first one left.
            const QImage labels = renderPageImage(kWidth, kHeight, dpi, [&](TCanvas& canvas) {
                at(canvas);
                canvas.textOut(1000, 1500, c.text);
                canvas.textOut(1000, 700, c.text);
            });
            // The same text through drawText, placed as the canvas places a label.
            QImage expected = renderPageImage(kWidth, kHeight, dpi, [](TCanvas&) {});
            {
                QPainter p(&expected);
                const QTransform page = pageToDeviceTransform(dpi / 254.0, dpi / 254.0, kHeight);
                const QFont f = pageFont(font);
                const QFontMetricsF fm(f);
                const double w = pageTextExtent(font, c.text).width() * kTextOversample;
                const double left = isCentred(c.align) ? -w / 2 : isRight(c.align) ? -w : 0.0;
                const double baseline = isBottom(c.align) ? -fm.descent() : fm.ascent();
                for (int y : {1500, 700}) {
                    const QPointF anchor = page.map(QPointF(1000, y));
                    QTransform t;
                    t.translate(anchor.x(), anchor.y());
                    if (c.escapement != 0) t.rotate(c.escapement / 10.0);
                    t.scale(page.m11() / kTextOversample, -page.m22() / kTextOversample);
                    p.setWorldTransform(t);
                    p.setFont(f);
                    p.setPen(Qt::black);
                    p.drawText(QPointF(left, baseline), pageText(font, c.text));
                }
            }
            int inked = 0;
            for (int y = 0; y < labels.height(); ++y)
                for (int x = 0; x < labels.width(); ++x) inked += labels.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            EXPECT_GT(inked, 0) << c.text.toStdString();
            EXPECT_EQ(differingShare(labels, expected, 0), 0.0)
                << c.text.toStdString() << " style " << int(c.style) << " turned " << c.escapement << " at " << dpi
                << " dpi";
        }
    }
}

// On an image the lines are drawn through a clip to the whole image, which Qt's raster engine draws
// thin lines through faster: every primitive paints the same pixels as without it, on its own and
// inside a clip of the page's.
TEST(Render, TheImagesLineClipChangesNoPixel) {
    const auto scene = [](TCanvas& c, int variant) {
        c.bkMode = kOpaque;
        c.bkColor = 0x00FFFF;
        c.pen = TPen{0x0000FF, static_cast<PenStyle>(variant % 4), (variant / 4) * 7};
        c.brush = TBrush{0x00FF00, variant % 2 ? BrushStyle::Cross : BrushStyle::Solid};
        c.rectangle(100, 100, 700, 600);
        c.ellipse(800, 100, 1500, 700);
        c.polygon({QPoint(100, 900), QPoint(900, 1500), QPoint(300, 1700), QPoint(150, 1000)});
        c.polyline({QPoint(1000, 900), QPoint(1900, 1500), QPoint(1300, 1700), QPoint(1150, 1000), QPoint(1600, 2200)});
        std::vector<QPoint> wave;
        for (int i = 0; i < 3000; ++i)
            wave.emplace_back(1000 + static_cast<int>(300 * std::sin(i * 0.05)), 2800 - i / 2);
        c.polyline(wave);
        c.line(50, 2800, 2050, 2000);
        c.lines({QLine(50, 2700, 2050, 2700), QLine(1000, 50, 1000, 2900), QLine(10, 10, 2000, 2900)});
        c.font.face = QStringLiteral("Arial");
        c.font.height = 40;
        c.font.style = static_cast<uint8_t>(variant % 3 == 0 ? kUnderline | kStrikeOut : kBold | kItalic);
        c.font.escapement = variant * 300 % 3600;
        c.textOut(1000, 1000, QStringLiteral("Wq 0.125 fi"));
        c.pushClip(TRect{300, 2500, 1600, 300});
        c.line(50, 50, 2050, 2900);
        c.polyline(wave);
        c.textOut(700, 1300, QStringLiteral("clipped"));
        c.popClip();
    };
    for (int variant = 0; variant < 12; ++variant) {
        for (double dpi : {72.0, 96.0, 150.0}) {
            const QImage clipped = renderPageImage(kWidth, kHeight, dpi, [&](TCanvas& c) { scene(c, variant); });
            // The same scene on a canvas without the clip.
            QImage plain = renderPageImage(kWidth, kHeight, dpi, [](TCanvas&) {});
            {
                QPainter p(&plain);
                PainterCanvas canvas(p, pageToDeviceTransform(dpi / 254.0, dpi / 254.0, kHeight));
                scene(canvas, variant);
            }
            EXPECT_EQ(differingShare(clipped, plain, 0), 0.0) << "variant " << variant << " at " << dpi << " dpi";
        }
    }
}

// The canvas makes Qt's pen, background and font again only when the drawing state changes: each
// line and text still comes out in its own colour, style and size, also after a text changed the
// painter's pen.
TEST(Render, EachPrimitiveTakesTheDrawingStateItIsDrawnWith) {
    const QImage image = renderPageImage(kWidth, kHeight, 96, [](TCanvas& c) {
        c.bkMode = kTransparent;
        c.pen = TPen{0x0000FF, PenStyle::Solid, 20};
        c.line(100, 2800, 2000, 2800);
        c.font.color = 0xFF0000;
        c.font.height = 200;
        c.textOut(100, 2600, QStringLiteral("M"));
        c.line(100, 2000, 2000, 2000);  // the same pen again, after the text's
        c.pen.color = 0x00FF00;
        c.line(100, 1500, 2000, 1500);
        c.bkMode = kOpaque;
        c.bkColor = 0x00FFFF;
        c.font.height = 400;
        c.textOut(100, 1200, QStringLiteral("M"));
    });
    EXPECT_EQ(pageProbe(image, 1000, 2800), qRgb(255, 0, 0));
    EXPECT_EQ(pageProbe(image, 1000, 2000), qRgb(255, 0, 0));
    EXPECT_EQ(pageProbe(image, 1000, 1500), qRgb(0, 255, 0));
    // The larger text's opaque background reaches further than the smaller text's letter.
    EXPECT_EQ(pageProbe(image, 110, 900), qRgb(255, 255, 0));
    EXPECT_EQ(pageProbe(image, 110, 2500), qRgb(255, 255, 255));
}

// Text widths are kept per font and text: the same text in another face or size is measured
// again, and a text measured before another measures the same after it.
TEST(Render, TextWidthsAreKeptPerFontAndText) {
    TFontDesc plain;
    plain.face = QStringLiteral("Arial");
    plain.height = 28;
    TFontDesc larger = plain;
    larger.height = 56;
    TFontDesc serif = plain;
    serif.face = QStringLiteral("Times New Roman");
    const QString text = QStringLiteral("0.0040 WWW");
    const double first = pageTextExtent(plain, text).width();
    EXPECT_NEAR(pageTextExtent(larger, text).width(), 2 * first, 1.0);
    EXPECT_NE(pageTextExtent(serif, text).width(), first);
    EXPECT_LT(pageTextExtent(plain, QStringLiteral("0.0040")).width(), first);
    EXPECT_EQ(pageTextExtent(plain, text).width(), first);
    EXPECT_EQ(pageTextExtent(larger, text).height(), 56);
    // Each font in turn, the style alone changed and back: every width is its own font's.
    TFontDesc bold = plain;
    bold.style = kBold;
    TFontDesc negative = plain;
    negative.height = -28;  // the same size
    const QString letters = QStringLiteral("first trait");  // wider in bold (digits and W are not)
    const double plainWidth = pageTextExtent(plain, letters).width();
    const double boldWidth = pageTextExtent(bold, letters).width();
    EXPECT_GT(boldWidth, plainWidth);
    EXPECT_EQ(pageTextExtent(plain, letters).width(), plainWidth);
    EXPECT_EQ(pageTextExtent(negative, letters).width(), plainWidth);
    EXPECT_EQ(pageTextExtent(bold, letters).width(), boldWidth);
    EXPECT_EQ(pageFont(bold).bold(), true);
    EXPECT_EQ(pageFont(plain).bold(), false);
}

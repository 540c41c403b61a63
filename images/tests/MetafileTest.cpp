// Metafile player: headers and sizes of both forms, the records replayed on a recording painter
// (mapping, objects, primitives, text, bitmaps), skipped records and damaged ones.
#include "MetafileBytes.h"
#include "RecordingPainter.h"

#include <images/Metafile.h>

#include <QPainter>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace images {
namespace {

using namespace images::testing;

// Colours as the records store them: red in the low byte.
QByteArray colourWords(QRgb c) { return words({qRed(c) | (qGreen(c) << 8), qBlue(c)}); }
int64_t colourRef(QRgb c) { return qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16); }

std::vector<Drawn> play(const QByteArray& bytes, const QRectF& target) {
    RecordingDevice device;
    QPainter painter(&device);
    TMetafile::fromBytes(bytes).play(painter, target);
    painter.end();
    return device.engine.log;
}

void expectRect(const QRectF& got, const QRectF& want, const char* what) {
    EXPECT_NEAR(got.left(), want.left(), 0.01) << what;
    EXPECT_NEAR(got.top(), want.top(), 0.01) << what;
    EXPECT_NEAR(got.right(), want.right(), 0.01) << what;
    EXPECT_NEAR(got.bottom(), want.bottom(), 0.01) << what;
}

// A 2 x 1 bitmap, 24 bits, bottom-up: red then green.
QByteArray packedDib() {
    QByteArray dib = longs({40, 2, 1}) + words({1, 24}) + longs({0, 8, 0, 0, 0, 0});
    dib += QByteArray("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    return dib;
}

TEST(Metafile, HeadersGiveTheSizeInScreenPixels) {
    const std::tuple<const char*, QByteArray, QSize> cases[] = {
        // 1000 x 500 units at 1000 per inch: 96 x 48 pixels.
        {"placeable", WmfWriter(true, QRect(0, 0, 1000, 500), 1000).finish(), QSize(96, 48)},
        // Without the placeable header the window extent counts in pixels.
        {"window only", WmfWriter(false).record(0x020B, {10, 20}).record(0x020C, {-100, 200}).finish(),
         QSize(200, 100)},
        // A 100 x 50 mm frame.
        {"enhanced", EmfWriter(QRect(0, 0, 10000, 5000)).finish(), QSize(378, 189)},
    };
    for (const auto& [name, bytes, size] : cases) EXPECT_EQ(TMetafile::fromBytes(bytes).size(), size) << name;
}

TEST(Metafile, UnreadableHeadersAreRefused) {
    const QByteArray emf = EmfWriter(QRect(0, 0, 100, 100)).finish();
    QByteArray noDevice = emf;
    noDevice[72] = 0, noDevice[73] = 0;
    const std::tuple<const char*, QByteArray, QString> cases[] = {
        {"not a metafile", QByteArray("GIF89a and more bytes here"), kWmfDamagedError},
        {"placeable header cut", WmfWriter(true, QRect(0, 0, 10, 10)).finish().left(20), kWmfDamagedError},
        {"placeable box empty", WmfWriter(true, QRect(0, 0, 0, 10)).finish(), kWmfDamagedError},
        {"no size", WmfWriter(false).record(0x041B, {1, 1, 0, 0}).finish(), kWmfNoSizeError},
        {"enhanced header cut", emf.left(60), kWmfDamagedError},
        {"enhanced without device size", noDevice, kEmfDamagedError},
    };
    for (const auto& [name, bytes, message] : cases) {
        try {
            TMetafile::fromBytes(bytes);
            ADD_FAILURE() << name << " was read";
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), message) << name;
        }
    }
}

TEST(Metafile, PlaysTheSixteenBitRecordsScaledIntoTheTarget) {
    // 1000 x 500 logical units drawn into 100 x 50: a tenth.
    WmfWriter w(true, QRect(0, 0, 1000, 500), 1000);
    w.record(0x02FA, words({0, 20, 0}) + colourWords(qRgb(255, 0, 0)));  // pen 0: red, 20 wide
    w.record(0x012D, {0});
    w.record(0x02FC, words({0}) + colourWords(qRgb(0, 0, 255)) + words({0}));  // brush 1: blue
    w.record(0x012D, {1});
    w.record(0x041B, {200, 300, 100, 100});                                   // rectangle (100, 100) - (300, 200)
    w.record(0x0418, {400, 600, 300, 400});                                   // ellipse (400, 300) - (600, 400)
    w.record(0x0214, {0, 0}).record(0x0213, {500, 1000});                     // line to the far corner
    w.record(0x0325, {3, 0, 0, 100, 0, 100, 100});                            // polyline
    w.record(0x0106, {2});                                                    // winding fill
    w.record(0x0324, {3, 0, 0, 100, 0, 0, 100});                              // polygon
    w.record(0x0538, {2, 3, 3, 0, 0, 10, 0, 0, 10, 50, 50, 60, 50, 50, 60});  // two triangles
    w.record(0x061C, {20, 40, 200, 300, 100, 100});                           // round rectangle
    w.record(0x081A, {0, 500, 250, 1000, 500, 1000, 0, 0});                   // pie: from 3 o'clock to 12 o'clock
    w.record(0x01F0, {1});  // the brush is deleted; slot 1 is free again
    w.record(0x02FB, words({-100, 0, 0, 0, 700}) + QByteArray("\x00\x00\x00\x00\x00\x00\x00\x00", 8) +
                         QByteArray("Arial\0", 6));  // font in slot 1, bold
    w.record(0x012D, {1});
    w.record(0x0209, colourWords(qRgb(0, 128, 0)));  // text colour green
    w.record(0x0102, {1});                           // transparent background
    w.record(0x012E, {6});                           // centred
    w.record(0x0521, words({5}) + QByteArray("Hello\0", 6) + words({250, 500}));
    const std::vector<Drawn> log = play(w.finish(), QRectF(0, 0, 100, 50));

    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log[0].kind, Drawn::Rect);
    expectRect(log[0].bounds, QRectF(10, 10, 20, 10), "rectangle");
    EXPECT_EQ(log[0].pen.color(), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(log[0].pen.widthF(), 20);  // logical units, scaled with the painter
    EXPECT_EQ(log[0].brush.color(), QColor(0, 0, 255));
    EXPECT_EQ(log[1].kind, Drawn::Ellipse);
    expectRect(log[1].bounds, QRectF(40, 30, 20, 10), "ellipse");
    EXPECT_EQ(log[2].kind, Drawn::Line);
    expectRect(log[2].bounds, QRectF(0, 0, 100, 50), "line");
    EXPECT_EQ(log[3].kind, Drawn::Polyline);
    EXPECT_EQ(log[3].points, (std::vector<QPointF>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(log[4].kind, Drawn::Polygon);
    EXPECT_EQ(log[4].fillRule, Qt::WindingFill);
    EXPECT_EQ(log[5].kind, Drawn::Path);  // both triangles in one area
    expectRect(log[5].bounds, QRectF(0, 0, 6, 6), "poly-polygon");
    EXPECT_EQ(log[5].points.size(), 8u);
    EXPECT_EQ(log[6].kind, Drawn::Path);
    expectRect(log[6].bounds, QRectF(10, 10, 20, 10), "round rectangle");
    EXPECT_EQ(log[7].kind, Drawn::Path);  // the pie: centre, then a quarter of the ellipse
    expectRect(log[7].bounds, QRectF(50, 0, 50, 25), "pie");
    EXPECT_EQ(log[7].points.front(), QPointF(50, 25));
    // The deleted brush leaves the selected one as it was.
    EXPECT_EQ(log[7].brush.color(), QColor(0, 0, 255));
    EXPECT_EQ(log[8].kind, Drawn::Text);
    EXPECT_EQ(log[8].text, QStringLiteral("Hello"));
    EXPECT_EQ(log[8].pen.color(), QColor(0, 128, 0));
    EXPECT_NEAR(log[8].textPixels, 10, 0.5);  // 100 units high
    EXPECT_LT(log[8].points[0].x(), 50);      // centred on x = 50
    EXPECT_GT(log[8].points[0].x(), 30);
}

TEST(Metafile, MirroredWindowOfAPlainSixteenBitFile) {
    // Window origin (100, 100), extent 200 x -100: y grows upward.
    WmfWriter w(false);
    w.record(0x020B, {100, 100}).record(0x020C, {-100, 200});
    w.record(0x041B, {50, 200, 100, 100});  // (100, 100) - (200, 50)
    const std::vector<Drawn> log = play(w.finish(), QRectF(0, 0, 200, 100));
    ASSERT_EQ(log.size(), 1u);
    expectRect(log[0].bounds, QRectF(0, 0, 100, 50), "rectangle");
    // The default pen is one device pixel wide; the default brush white.
    EXPECT_TRUE(log[0].pen.isCosmetic());
    EXPECT_EQ(log[0].brush.color(), QColor(Qt::white));
}

TEST(Metafile, PlaysTheEnhancedRecordsWithMappingAndWorldTransform) {
    // A 100 x 50 mm frame on a device of 10 pixels per mm: 1000 x 500 device units into 100 x 50.
    EmfWriter w(QRect(0, 0, 10000, 5000));
    w.record(18, {1});  // transparent background: no box behind the hatch and the text
    w.record(38, {1, 0, 5, 0, colourRef(qRgb(255, 0, 0))});  // pen 1: red
    w.record(37, {1});
    w.record(39, {2, 2, colourRef(qRgb(0, 255, 0)), 4});  // brush 2: green cross hatch
    w.record(37, {2});
    w.record(43, {100, 100, 300, 200});                                              // rectangle
    w.record(37, {0x80000005});                                                      // stock null brush
    w.record(42, {400, 300, 600, 400});                                              // ellipse, not filled
    w.record(86, longs({0, 0, 0, 0, 3}) + words({0, 0, 100, 0, 0, 100}));            // 16-bit polygon
    w.record(85, longs({0, 0, 0, 0, 4}) + words({0, 0, 100, 0, 100, 100, 0, 100}));  // 16-bit bezier
    w.record(91, longs({0, 0, 0, 0, 2, 6, 3, 3}) + words({0, 0, 10, 0, 0, 10, 50, 50, 60, 50, 50, 60}));
    {
        // World transform: moved 100 units right.
        QByteArray xform;
        for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 100.0f, 0.0f}) {
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            putLe(xform, bits, 4);
        }
        w.record(35, xform);
    }
    w.record(43, {0, 0, 100, 100});
    w.record(36, longs({0, 0, 0, 0, 0, 0, 1}));                      // back to identity
    w.record(17, {8}).record(9, {100, 100}).record(11, {200, 200});  // anisotropic, doubled
    w.record(43, {0, 0, 100, 100});
    w.record(17, {1});
    w.record(33, {});                            // save
    w.record(24, {colourRef(qRgb(0, 0, 255))});  // blue text
    w.record(34, {-1});                          // restore: black again
    w.record(82, longs({3, -100, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0}) + utf16(QStringLiteral("Arial"), 32));
    w.record(37, {3});
    w.record(22, {24});  // baseline
    w.record(84, longs({0, 0, 0, 0, 1, 0, 0, 500, 250, 2, 76, 0, 0, 0, 0, 0, 0}) + utf16(QStringLiteral("Ab")));
    const std::vector<Drawn> log = play(w.finish(), QRectF(0, 0, 100, 50));

    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(log[0].kind, Drawn::Rect);
    expectRect(log[0].bounds, QRectF(10, 10, 20, 10), "rectangle");
    EXPECT_EQ(log[0].pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(log[0].brush.style(), Qt::CrossPattern);
    EXPECT_EQ(log[0].brush.color(), QColor(0, 255, 0));
    EXPECT_EQ(log[1].kind, Drawn::Ellipse);
    EXPECT_EQ(log[1].brush.style(), Qt::NoBrush);
    EXPECT_EQ(log[2].kind, Drawn::Polygon);
    EXPECT_EQ(log[2].points, (std::vector<QPointF>{{0, 0}, {10, 0}, {0, 10}}));
    EXPECT_EQ(log[3].kind, Drawn::Path);  // one cubic: start and three points
    EXPECT_EQ(log[3].points.size(), 4u);
    EXPECT_EQ(log[4].kind, Drawn::Path);
    expectRect(log[4].bounds, QRectF(0, 0, 6, 6), "poly-polygon");
    expectRect(log[5].bounds, QRectF(10, 0, 10, 10), "world transform");
    expectRect(log[6].bounds, QRectF(0, 0, 20, 20), "anisotropic mapping");
    EXPECT_EQ(log[7].kind, Drawn::Text);
    EXPECT_EQ(log[7].text, QStringLiteral("Ab"));
    EXPECT_EQ(log[7].pen.color(), QColor(Qt::black));
    EXPECT_NEAR(log[7].points[0].x(), 50, 0.01);
    EXPECT_NEAR(log[7].points[0].y(), 25, 0.01);
    EXPECT_NEAR(log[7].textPixels, 10, 0.5);
}

// The enhanced form names each object's index; any index below 65,536 holds one.
TEST(Metafile, EnhancedObjectsAreFoundByTheirIndex) {
    EmfWriter w(QRect(0, 0, 10000, 5000));
    w.record(38, {65535, 0, 1, 0, colourRef(qRgb(255, 0, 0))});  // the highest index: red
    w.record(38, {65536, 0, 1, 0, colourRef(qRgb(0, 0, 255))});  // beyond the objects: ignored
    w.record(38, {7, 0, 1, 0, colourRef(qRgb(0, 255, 0))});      // green, then deleted
    w.record(40, {7});
    w.record(37, {65535});
    w.record(43, {0, 0, 100, 100});
    w.record(37, {65536});
    w.record(37, {7});
    w.record(43, {0, 0, 100, 100});
    w.record(38, {7, 0, 1, 0, colourRef(qRgb(0, 0, 255))});  // the deleted index made again: blue
    w.record(37, {7});
    w.record(43, {0, 0, 100, 100});
    const std::vector<Drawn> log = play(w.finish(), QRectF(0, 0, 100, 50));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].pen.color(), QColor(255, 0, 0));
    EXPECT_EQ(log[1].pen.color(), QColor(255, 0, 0));  // neither the ignored nor the deleted pen
    EXPECT_EQ(log[2].pen.color(), QColor(0, 0, 255));
}

TEST(Metafile, BitmapRecordsGoThroughTheBmpReader) {
    const QByteArray dib = packedDib();
    WmfWriter wmf(true, QRect(0, 0, 100, 100), 96);
    wmf.record(0x0F43, longs({0x00CC0020}) + words({0, 1, 2, 0, 0, 100, 100, 0, 0}) + dib);
    EmfWriter emf(QRect(0, 0, 2646, 2646));  // 26.46 mm: 100 screen pixels, 265 device units
    // STRETCHDIBITS: bounds, destination, source, header and bits offsets, usage, operation, size.
    emf.record(81, longs({0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 80, 40, 120, 8, 0, 0x00CC0020, 265, 265}) + dib);
    for (const QByteArray& bytes : {wmf.finish(), emf.finish()}) {
        const TMetafile m = TMetafile::fromBytes(bytes);
        const std::vector<Drawn> log = play(bytes, QRectF(QPointF(0, 0), QSizeF(m.size())));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, Drawn::Image);
        EXPECT_EQ(log[0].imageSize, QSize(2, 1));
        const QImage image = m.toImage();
        EXPECT_EQ(image.pixel(10, 50), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(image.width() - 10, 50), qRgb(0, 255, 0));
    }
}

TEST(Metafile, OtherRecordsAreSkippedAndACutRecordEndsThePicture) {
    const std::function<QByteArray(bool, bool)> makers[] = {[](bool unknown, bool cut) {
                                                                WmfWriter w(true, QRect(0, 0, 100, 100), 96);
                                                                w.record(0x041B, {20, 20, 10, 10});
                                                                if (unknown)
                                                                    w.record(0x0626, {1, 2, 3, 4});  // an escape
                                                                if (cut)
                                                                    w.raw(longs({100}) + words({0x041B}));
                                                                else
                                                                    w.record(0x0418, {40, 40, 30, 30});
                                                                return w.finish(!cut);
                                                            },
                                                            [](bool unknown, bool cut) {
                                                                EmfWriter w(QRect(0, 0, 1000, 1000));
                                                                w.record(43, {10, 10, 20, 20});
                                                                if (unknown) w.record(70, {1, 2, 3});  // a comment
                                                                if (cut)
                                                                    w.raw(longs({42, 400, 30, 30}));
                                                                else
                                                                    w.record(42, {30, 30, 40, 40});
                                                                return w.finish(!cut);
                                                            }};
    const QString errors[] = {kWmfDamagedError, kEmfDamagedError};
    for (int form = 0; form < 2; ++form) {
        const std::vector<Drawn> whole = play(makers[form](true, false), QRectF(0, 0, 100, 100));
        ASSERT_EQ(whole.size(), 2u) << form;
        EXPECT_EQ(whole[1].kind, Drawn::Ellipse) << form;

        RecordingDevice device;
        QPainter painter(&device);
        try {
            TMetafile::fromBytes(makers[form](false, true)).play(painter, QRectF(0, 0, 100, 100));
            ADD_FAILURE() << form << ": no error";
        } catch (const EGraphicFormat& e) {
            EXPECT_EQ(e.message(), errors[form]);
        }
        painter.end();
        ASSERT_EQ(device.engine.log.size(), 1u) << form;  // what came before is drawn
        EXPECT_EQ(device.engine.log[0].kind, Drawn::Rect) << form;
    }
}

}  // namespace
}  // namespace images

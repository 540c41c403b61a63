// Picture boxes holding metafiles: stretched and tiled drawing through the box's picture painting,
// damaged records reported in the box's words, the record kept in its enhanced form, and the page
// drawn on a real painter.
#include <gtest/gtest.h>
#include <QBuffer>

#include "../../images/tests/MetafileBytes.h"
#include "RecordingCanvas.h"
#include "drawing/PainterCanvas.h"
#include "drawing/RecordStream.h"
#include "drawing/Shapes.h"

using namespace drawing;
using drawing::test::Primitive;
using drawing::test::RecordingCanvas;
using namespace images::testing;

namespace {

// A 10 x 10 pixel enhanced metafile (2.646 mm at 10 device pixels per mm): a red rectangle over
// its left half; `cut` ends it with a record running past the file.
QByteArray redLeftHalf(bool cut = false) {
    EmfWriter w(QRect(0, 0, 265, 265));
    w.record(39, {1, 0, 0xFF, 0}).record(37, {1}).record(38, {2, 5, 0, 0, 0}).record(37, {2});
    w.record(43, {0, 0, 13, 27});
    if (cut) w.raw(longs({42, 400}));
    return w.finish(!cut);
}

std::shared_ptr<const images::TMetafile> metafile(const QByteArray& bytes) {
    return std::make_shared<const images::TMetafile>(images::TMetafile::fromBytes(bytes));
}

QByteArray recordOf(const TSkrzynka& box) {
    QByteArray rec;
    QBuffer b(&rec);
    b.open(QIODevice::WriteOnly);
    RecordWriter w(b);
    box.SaveToStream(w);
    return rec;
}

}  // namespace

TEST(PictureBoxMetafile, PaintPictureDrawsBitmapOrMetafileIntoTheRectangle) {
    TSkrzynka box(0, 100, 100, 0);
    RecordingCanvas none;
    EXPECT_TRUE(box.PaintPicture(none, TRect{0, 50, 40, 0}));  // nothing to draw is no failure
    EXPECT_TRUE(none.log.empty());

    box.SetPicture(QImage(4, 2, QImage::Format_RGB32));
    RecordingCanvas raster;
    EXPECT_TRUE(box.PaintPicture(raster, TRect{0, 50, 40, 0}));
    ASSERT_EQ(raster.count(Primitive::Image), 1);

    box.SetMetafile(metafile(redLeftHalf()));
    EXPECT_TRUE(box.HasPicture());
    EXPECT_TRUE(box.Picture().isNull());
    EXPECT_EQ(box.PictureSize(), QSize(10, 10));
    RecordingCanvas vector;
    EXPECT_TRUE(box.PaintPicture(vector, TRect{0, 50, 40, 0}));
    ASSERT_EQ(vector.log.size(), 1u);
    EXPECT_EQ(vector.log[0].kind, Primitive::Metafile);
    EXPECT_EQ(vector.log[0].points, (std::vector<QPoint>{{0, 50}, {40, 0}}));

    box.SetMetafile(metafile(redLeftHalf(true)));
    RecordingCanvas damaged;
    EXPECT_FALSE(box.PaintPicture(damaged, TRect{0, 50, 40, 0}));
    EXPECT_EQ(damaged.errors(), QStringList{QStringLiteral("Błąd rysowania metapliku")});
}

TEST(PictureBoxMetafile, StretchedAndTiledBoxesDrawTheMetafileAndReportADamagedOne) {
    TSkrzynka box(0, 60, 60, 0);
    box.border = false;
    box.SetMetafile(metafile(redLeftHalf()));
    box.fillMode = kStretched;
    RecordingCanvas stretched;
    box.Draw(stretched);
    ASSERT_EQ(stretched.count(Primitive::Metafile), 1);
    EXPECT_EQ(stretched.of(Primitive::Metafile)[0].points, (std::vector<QPoint>{{0, 0}, {60, 60}}));

    box.fillMode = kTiled;  // 10 pixels: tiles of 30 units
    RecordingCanvas tiled;
    box.Draw(tiled);
    EXPECT_EQ(tiled.count(Primitive::Metafile), 4);
    EXPECT_TRUE(tiled.errors().isEmpty());

    box.SetMetafile(metafile(redLeftHalf(true)));
    RecordingCanvas brokenTiles;
    box.Draw(brokenTiles);
    EXPECT_EQ(brokenTiles.errors(), QStringList{QStringLiteral("MetafileDrawErrr")});
    EXPECT_EQ(brokenTiles.log.back().kind, Primitive::PopClip);  // the clip is put back
    TSkrzynka stretchedBox(0, 60, 60, 0);
    stretchedBox.SetMetafile(metafile(redLeftHalf(true)));
    stretchedBox.fillMode = kStretched;
    RecordingCanvas broken;
    stretchedBox.Draw(broken);
    EXPECT_EQ(broken.errors(), QStringList{QStringLiteral("Błąd rysowania metapliku")});
}

TEST(PictureBoxMetafile, EnhancedMetafileIsKeptInTheRecordAndASixteenBitOneWrittenAsABitmap) {
    TSkrzynka box(0, 100, 100, 0);
    box.fillMode = kStretched;
    box.SetMetafile(metafile(redLeftHalf()));
    const QByteArray rec = recordOf(box);
    const int kindAt = 1 + 33 + 16 + 4 + 8 + 8 + 1 + 1 + 4 + 1 + 1;
    EXPECT_EQ(uint8_t(rec[kindAt]), kMetafilePicture);
    EXPECT_EQ(rec.mid(kindAt + 1), redLeftHalf());
    TSkrzynka back(0, 10, 10, 0);
    QByteArray copy = rec;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    RecordReader r(b);
    back.Wczytaj(r);
    ASSERT_NE(back.Metafile(), nullptr);
    EXPECT_EQ(back.PictureSize(), QSize(10, 10));
    EXPECT_TRUE(r.warnings.isEmpty());
    EXPECT_EQ(recordOf(back), rec);

    // A 16-bit metafile of 20 x 10 pixels goes into the record as a bitmap of its size.
    box.SetMetafile(metafile(WmfWriter(true, QRect(0, 0, 20, 10), 96).record(0x041B, {10, 10, 0, 0}).finish()));
    const QByteArray wmfRec = recordOf(box);
    EXPECT_EQ(uint8_t(wmfRec[kindAt]), kBitmapPicture);
    EXPECT_EQ(QImage::fromData(wmfRec.mid(kindAt + 1), "BMP").size(), QSize(20, 10));
}

TEST(PictureBoxMetafile, PageImageShowsTheMetafileUprightInTheBox) {
    // A 100 x 100 unit box at the page's lower left, on a page of 200 x 200 units at 1 pixel per unit.
    TSkrzynka box(0, 100, 100, 0);
    box.border = false;
    box.fillMode = kStretched;
    box.SetMetafile(metafile(redLeftHalf()));
    QStringList errors;
    const QImage page = renderPageImage(
        200, 200, 254, [&](TCanvas& c) { box.Draw(c); }, &errors);
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_EQ(page.size(), QSize(200, 200));
    EXPECT_EQ(page.pixel(25, 150), qRgb(255, 0, 0));      // left half of the box, in the lower page half
    EXPECT_EQ(page.pixel(75, 150), qRgb(255, 255, 255));  // right half stays white
    EXPECT_EQ(page.pixel(25, 50), qRgb(255, 255, 255));   // above the box
}

// Records and list streams: field layout, round trips, and damaged streams.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QtEndian>

#include "drawing/DrawingError.h"
#include "drawing/DrawableList.h"
#include "drawing/RecordStream.h"
#include "drawing/DataSeries.h"
#include "drawing/Shapes.h"
#include "drawing/TextObject.h"

using namespace drawing;

namespace {

// Writes the plain record, or the tagged one when `tagged` is set, into a byte array.
QByteArray recordOf(const TObiektRysowany& o, bool tagged = false) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    RecordWriter w(b);
    if (tagged)
        o.SaveTagged(w);
    else
        o.SaveToStream(w);
    return bytes;
}

void readInto(TObiektRysowany& o, const QByteArray& bytes, bool tagged = false) {
    // A copy gives QBuffer a mutable array. Tagged input is read with WczytajF, plain input with
    // Wczytaj.
    QByteArray copy = bytes;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    RecordReader r(b);
    if (tagged)
        o.WczytajF(r);
    else
        o.Wczytaj(r);
}

// Little-endian byte builder for expected records.
struct Bytes {
    QByteArray b;
    // Each appender returns *this so expected records can be built in one chain. Multi-byte values
    // are little-endian.
    Bytes& u8(int v) {
        b.append(static_cast<char>(v));
        return *this;
    }
    Bytes& u16(int v) {
        char t[2];
        qToLittleEndian<quint16>(static_cast<quint16>(v), t);
        b.append(t, 2);
        return *this;
    }
    Bytes& i32(qint32 v) {
        char t[4];
        qToLittleEndian<qint32>(v, t);
        b.append(t, 4);
        return *this;
    }
    // A fixed-width field: a length byte, the characters, then zeros up to width. For example,
    // "El_1" in 33 bytes is 4, E, l, _, 1 and 28 zeros. strlen(s) must be below width.
    Bytes& str(const char* s, int width) {
        QByteArray f(width, '\0');
        f[0] = static_cast<char>(strlen(s));
        memcpy(f.data() + 1, s, strlen(s));
        b.append(f);
        return *this;
    }
    Bytes& raw(const QByteArray& r) {
        b.append(r);
        return *this;
    }
};

void loadList(TListaRysowana& list, const QByteArray& bytes) {
    // LoadFromStream reads straight from the device, so the bytes are copied into a buffer it can
    // open.
    QByteArray copy = bytes;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    list.LoadFromStream(b);
}

QByteArray listBytes(const TListaRysowana& list) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    list.SaveToStream(b);
    return bytes;
}

}  // namespace

TEST(Records, EllipseRecordFieldByField) {
    TElipsa e(10, 20, -30, 40);
    e.SetName(QStringLiteral("El_1"));
    e.penColor = 0x0000FF;
    e.penStyle = PenStyle::Dot;
    e.penWidth = 3;
    e.brushStyle = BrushStyle::Cross;
    e.brushColor = 0x112233;
    // Type 12, the 33-byte name, the four corners as given (-30 is not reordered), pen colour, Dot
    // as 2, width, Cross as 6, brush colour, then a final 0.
    const QByteArray expected = Bytes()
                                    .u8(12)
                                    .str("El_1", 33)
                                    .i32(10)
                                    .i32(20)
                                    .i32(-30)
                                    .i32(40)
                                    .i32(0x0000FF)
                                    .u8(2)
                                    .i32(3)
                                    .u8(6)
                                    .i32(0x112233)
                                    .u8(0)
                                    .b;
    EXPECT_EQ(recordOf(e), expected);
    TElipsa back(0, 0, 0, 0);
    readInto(back, expected);
    // Reading the record and writing it again must give the same bytes.
    EXPECT_EQ(recordOf(back), expected);
    EXPECT_EQ(back.x2, -30);
}

TEST(Records, TextPlainRecordFieldByField) {
    TTekst t(100, -200, QStringLiteral("Głębokość"));
    t.SetName(QStringLiteral("Txt_a"));
    t.alignment = kAlignCenter | kAlignBottom;
    t.SetAngle(45);
    t.pointSize = 12;
    t.font.color = 0xFF;
    t.font.height = 36;
    t.font.face = QStringLiteral("Arial");
    t.font.pitch = 1;
    t.font.style = kBold | kItalic;
    const QByteArray text(
        "G\xB3\xEA"
        "boko\x9C\xE6",
        9);  // Windows-1250
    // The angle 45 is stored as 450 tenths. The text is Windows-1250, one byte per character, with
    // its length byte 9 before it. The face is a 32-byte field, and bold | italic is stored as 3.
    const QByteArray expected = Bytes()
                                    .u8(6)
                                    .str("Txt_a", 33)
                                    .u16(14)
                                    .i32(450)
                                    .i32(100)
                                    .i32(-200)
                                    .u16(10)
                                    .u8(9)
                                    .raw(text)
                                    .i32(12)
                                    .i32(0xFF)
                                    .i32(36)
                                    .str("Arial", 32)
                                    .u8(1)
                                    .u8(3)
                                    .b;
    EXPECT_EQ(recordOf(t), expected);
    TTekst back(0, 0, QString());
    readInto(back, expected);
    EXPECT_EQ(back.text, t.text);
    EXPECT_EQ(back.GetAngle(), 45);
    EXPECT_EQ(back.font, t.font);
    EXPECT_EQ(recordOf(back), expected);
}

TEST(Records, TextTaggedRecordRoundTripsAndChecksItsStart) {
    TTekst t(5, 6, QStringLiteral("tagged"));
    const QByteArray tagged = recordOf(t, true);
    // "#PO##01#" is 8 bytes, so the type byte 6 sits at index 8, followed by "#02#". The record
    // ends with "#KO#".
    EXPECT_TRUE(tagged.startsWith("#PO##01#\x06#02#"));
    EXPECT_TRUE(tagged.endsWith("#KO#"));
    TTekst back(0, 0, QString());
    readInto(back, tagged, true);
    EXPECT_EQ(back.text, QStringLiteral("tagged"));
    EXPECT_EQ(back.x, 5);

    QByteArray badStart = tagged;
    // Damaging the opening marker raises the start-code error.
    badStart[1] = 'X';
    try {
        readInto(back, badStart, true);
        FAIL();
    } catch (const EPodst& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TTekst.WczytajF: Zły kod początkowy"));
    }
    QByteArray badType = tagged;
    // Changing the type byte at index 8 to 7 raises the wrong-type error instead.
    badType[8] = 7;
    try {
        readInto(back, badType, true);
        FAIL();
    } catch (const EPodst& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TTekst.WczytajF: Zły typ obiektu"));
    }
}

TEST(Records, TextLongerThan255CharactersIsKeptWhole) {
    // 703 characters, more than one length byte can count, must survive the round trip.
    const QString longText = QString(700, QChar('a')) + QStringLiteral("end");
    TTekst t(0, 0, longText);
    TTekst back(0, 0, QString());
    readInto(back, recordOf(t));
    EXPECT_EQ(back.text, longText);
}

TEST(Records, WrongTypeBytesRaiseTheClassMessages) {
    struct Case {
        std::function<std::unique_ptr<TObiektRysowany>()> make;
        const char* message;
    } cases[] = {
        {[] { return std::make_unique<TTekst>(0, 0, QString()); }, "TTekst.Wczytaj: Zły typ obiektu"},
        {[] { return std::make_unique<TSkrzynka>(0, 10, 10, 0); }, "TSkrzynka.Wczytaj: Zły typ obiektu"},
        {[] { return std::make_unique<TElipsa>(0, 10, 10, 0); }, "TElipsa.Wczytaj: Zły typ obiektu"},
        {[] { return std::make_unique<TKrzywaDanych>(); }, "SeriaDanych lub potomek - Wczytaj: Zły typ obiektu"},
    };
    for (const Case& c : cases) {
        auto o = c.make();
        QByteArray rec = recordOf(*o);
        // 99 is no stored type, so each class's Wczytaj raises its own message. The series classes
        // share one message.
        rec[0] = 99;
        try {
            readInto(*o, rec);
            ADD_FAILURE() << c.message;
        } catch (const EPodst& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(Records, SeriesRoundTripInBothPrecisions) {
    TPowierzchniaDanych area(QStringLiteral("area"));
    area.precision = kDoublePoints;
    area.AddPoint(1.25, -3.5);
    area.AddPoint(1e10, 0.1);
    area.penColor = 0xABCDEF;
    area.penWidth = 4;
    area.brushColor = 0x123456;
    area.brushStyle = BrushStyle::Vertical;
    const QByteArray rec = recordOf(area);
    // 1 + 33 + 1 + 1 + 4 bytes come first. In double precision, each point takes 16 bytes.
    EXPECT_EQ(rec.size(), 1 + 33 + 1 + 1 + 4 + 2 * 16 + 4 + 1 + 1 + 4 + 4 + 1);
    TPowierzchniaDanych back;
    readInto(back, rec);
    EXPECT_EQ(back.Name(), QStringLiteral("area"));
    EXPECT_EQ(back.PointCount(), 2);
    // The doubles come back exactly, including 1e10.
    EXPECT_EQ(back.GetPointD(1), std::make_pair(1e10, 0.1));
    EXPECT_EQ(back.brushStyle, BrushStyle::Vertical);
    EXPECT_EQ(recordOf(back), rec);

    TLiniaLamanaDanych line;
    line.AddPoint(0.1, 0.2);  // kept as 32-bit floats
    const QByteArray lineRec = recordOf(line);
    // In float precision, each point takes 8 bytes, and the area's record is 5 bytes longer than
    // the line's.
    EXPECT_EQ(lineRec.size(), 1 + 33 + 1 + 1 + 4 + 8 + 4 + 1 + 1 + 4);
    EXPECT_EQ(line.GetPointF(0), std::make_pair(0.1f, 0.2f));
}

TEST(Records, SeriesWithAnotherPrecisionStoresNoPoints) {
    TSeriaDanych s;
    // Precision 1 is neither stored form, so AddPoint keeps nothing and the record stops after its
    // 40-byte head.
    s.precision = 1;
    s.AddPoint(1, 2);
    EXPECT_EQ(s.PointCount(), 0);
    const QByteArray rec = recordOf(s);
    EXPECT_EQ(rec.size(), 1 + 33 + 1 + 1 + 4);
}

TEST(Records, PictureBoxRoundTripsItsBitmap) {
    TSkrzynka box(0, 100, 200, 0);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixel(1, 1, qRgb(200, 0, 0));
    box.SetPicture(image);
    box.fillMode = kStretched;
    box.scale = 2.5;
    box.edges = {true, false, true, false};
    const QByteArray rec = recordOf(box);
    // 1 + 33 + 16 + 4 + 8 + 8 + 1 + 1 + 4 + 1 + 1 = 78, the offset of the picture-kind byte.
    EXPECT_EQ(static_cast<uint8_t>(rec[1 + 33 + 16 + 4 + 8 + 8 + 1 + 1 + 4 + 1 + 1]), kBitmapPicture);
    TSkrzynka back(0, 10, 10, 0);
    readInto(back, rec);
    EXPECT_EQ(back.Picture().size(), QSize(3, 2));
    EXPECT_EQ(back.Picture().pixel(1, 1), qRgb(200, 0, 0));
    EXPECT_EQ(back.scale, 2.5);
    EXPECT_EQ(back.edges, (std::array<bool, 4>{true, false, true, false}));
    // Pixels, scale 2.5 and edges survive, and writing again gives identical bytes.
    EXPECT_EQ(recordOf(back), rec);
}

TEST(Records, UndecodablePictureIsReportedAndReadingStaysInStep) {
    TSkrzynka box(0, 100, 200, 0);
    QByteArray rec = recordOf(box);
    rec.chop(1);
    // A "bitmap" of 20 bytes that no reader decodes, then one more record after it.
    QByteArray bogus("BM", 2);
    // The size 20 after "BM" covers the whole blob. The reader consumes exactly that much, so the
    // ellipse after it is read in step.
    bogus += Bytes().i32(20).b + QByteArray(14, '\x7F');
    rec += Bytes().u8(kBitmapPicture).raw(bogus).b;
    TListaRysowana list;
    // Version 0, last index 1 (two entries), then type 3 with the box record and type 12 with the
    // ellipse.
    loadList(list, Bytes().i32(0).i32(1).u8(3).raw(rec).u8(12).raw(recordOf(TElipsa(1, 2, 3, 4))).b);
    ASSERT_EQ(list.Count(), 2);
    // The undecodable picture gives a warning rather than an exception, and its raw bytes are kept
    // for saving.
    EXPECT_EQ(list.LoadWarnings(), QStringList{QStringLiteral("Błąd ładowania grafiki")});
    auto* kept = dynamic_cast<TSkrzynka*>(list.GetItem(0));
    EXPECT_EQ(kept->PictureData(), bogus);  // written back unchanged
    EXPECT_EQ(list.GetItem(1)->Typ(), kTElipsa);
}

TEST(ListStreams, RoundTripOfEveryStoredClassKeepsOrderAndSkipsRecordlessOnes) {
    TListaRysowana list;
    list.Add(std::make_unique<TTekst>(1, 2, QStringLiteral("t")));
    list.Add(std::make_unique<TLinia>(0, 0, 5, 5));  // no record: its type byte alone
    list.Add(std::make_unique<TElipsa>(0, 0, 5, 5));
    list.Add(std::make_unique<TSkrzynka>(0, 0, 5, 5));
    list.Add(std::make_unique<TSeriaDanych>(QStringLiteral("s")));
    list.Add(std::make_unique<TLiniaLamanaDanych>());
    list.Add(std::make_unique<TWielobokDanych>());
    list.Add(std::make_unique<TKrzywaDanych>());
    list.Add(std::make_unique<TPowierzchniaDanych>());
    const QByteArray bytes = listBytes(list);
    TListaRysowana back;
    loadList(back, bytes);
    std::vector<int> codes;
    for (int i = 0; i < back.Count(); ++i) codes.push_back(back.GetItem(i)->Typ());
    // Each entry is a type byte plus a record. TLinia writes only its type byte and is not
    // recreated, so 8 of 9 objects return in order.
    EXPECT_EQ(codes, (std::vector<int>{6, 12, 3, 14, 15, 16, 18, 19}));
    // TKrzywaDanych's default name comes back through the record.
    EXPECT_EQ(back.GetItem(6)->Name(), QStringLiteral("KrzyDan_"));
}

TEST(ListStreams, VersionAndLastIndex) {
    TListaRysowana list;
    list.Add(std::make_unique<TElipsa>(0, 0, 1, 1));
    // Version 1 is ignored and leaves the list unchanged. Version 0 with last index -1 empties it.
    loadList(list, Bytes().i32(1).i32(-1).b);
    EXPECT_EQ(list.Count(), 1);  // another version leaves the list as it was
    loadList(list, Bytes().i32(0).i32(-1).b);
    EXPECT_EQ(list.Count(), 0);
    // Code 7 consumes only its type byte.
    loadList(list, Bytes().i32(0).i32(1).u8(7).u8(12).raw(recordOf(TElipsa(1, 1, 2, 2))).b);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->Typ(), kTElipsa);
}

TEST(ListStreams, DamagedStreamsRaiseAndKeepWhatWasReadBefore) {
    // Type byte 12 plus the ellipse record, which itself starts with 12.
    const QByteArray ellipse = Bytes().u8(12).raw(recordOf(TElipsa(1, 1, 2, 2))).b;
    struct Case {
        const char* what;
        QByteArray stream;
        int kept;
    } cases[] = {
        {"unknown type code", Bytes().i32(0).i32(1).raw(ellipse).u8(13).b, 1},
        {"type code beyond the table", Bytes().i32(0).i32(2).raw(ellipse).u8(200).raw(ellipse).b, 1},
        {"record cut short", Bytes().i32(0).i32(1).raw(ellipse).raw(ellipse.left(20)).b, 1},
        {"entries missing", Bytes().i32(0).i32(5).raw(ellipse).b, 1},
        {"last index missing", Bytes().i32(0).b, 0},
        {"series count beyond the data",
         Bytes().i32(0).i32(0).u8(14).raw(recordOf(TSeriaDanych()).left(36)).i32(1000000).b, 0},
        {"bitmap length beyond the data",
         Bytes().i32(0).i32(0).u8(3).raw(recordOf(TSkrzynka(0, 0, 1, 1)).chopped(1)).u8(1).raw("BM").i32(100000).b, 0},
        {"record type differs from the entry", Bytes().i32(0).i32(0).u8(6).raw(ellipse.mid(1)).b, 0},
    };
    for (const Case& c : cases) {
        TListaRysowana list;
        list.Add(std::make_unique<TTekst>(0, 0, QStringLiteral("old")));
        EXPECT_THROW(loadList(list, c.stream), EPodst) << c.what;
        // Each load first drops the "old" object, then keeps only the entries read before the
        // damage, even when the header is incomplete.
        EXPECT_EQ(list.Count(), c.kept) << c.what;
    }
}

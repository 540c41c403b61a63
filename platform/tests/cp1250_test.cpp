#include "platform/Cp1250.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

std::string allBytes() {
    std::string s;
    for (int b = 0; b < 256; ++b) s.push_back(static_cast<char>(b));
    return s;
}

TEST(Cp1250Test, DecodesPolishAndCzechLetters) {
    EXPECT_EQ(fromCp1250("\x8A\x9A\xB9\xE8\xA3\xB3\xBF\x9F\xC8\xD8"), QString::fromUtf8("ŠšąčŁłżźČŘ"));
    EXPECT_EQ(fromCp1250("\x8A \x9A \xB9 \xE8"), QString::fromUtf8("Š š ą č"));
    EXPECT_EQ(fromCp1250("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(fromCp1250(std::string_view("a\0b", 3)), QString::fromUtf16(u"a\0b", 3));
    EXPECT_TRUE(fromCp1250("").isEmpty());
}

TEST(Cp1250Test, EncodesBackAndReplacesWhatTheCodePageLacks) {
    EXPECT_EQ(toCp1250(QString::fromUtf8("Š š ą č")), "\x8A \x9A \xB9 \xE8");
    EXPECT_EQ(toCp1250(QString::fromUtf8("Zażółć gęślą jaźń")), "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1");
    // Not in the code page: CJK, Cyrillic, a character outside the BMP (one "?", not two).
    EXPECT_EQ(toCp1250(QString::fromUtf8("a\u4E2Db\u0416c\U0001F600d")), "a?b?c?d");
    // A lone surrogate is not a character either.
    EXPECT_EQ(toCp1250(QString(QChar(0xD800)) + QLatin1Char('x')), "?x");
}

// What the code page lacks is named, each character once: the letters "?" would stand for.
TEST(Cp1250Test, NamesTheCharactersTheCodePageLacks) {
    struct Case {
        const char* text;
        const char* lacking;
    } cases[] = {
        {"Zażółć gęślą jaźń ŠŘ €", ""},          // every letter is in the code page
        {"BH-12ø", "ø"},                         // a Danish letter the code page lacks
        {"øaøb\u4E2D\u0416ø", "ø\u4E2D\u0416"},  // each once, in order
        {"x\U0001F600y\U0001F600", "\U0001F600"},  // outside the BMP: the whole character
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(notInCp1250(QString::fromUtf8(c.text)), QString::fromUtf8(c.lacking)) << c.text;
        // Exactly the texts toCp1250 keeps whole have nothing lacking.
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(fromCp1250(toCp1250(text)) == text, notInCp1250(text).isEmpty()) << c.text;
    }
    EXPECT_EQ(notInCp1250(QString(QChar(0xD800)) + QLatin1Char('x')), QString(QChar(0xD800)));
}

// A path is kept in Windows-1250 when the code page holds it, and read back exactly when it does not.
TEST(Cp1250Test, ExactTextKeepsWindows1250AndReadsBackWhatItCannotHold) {
    struct Case {
        const char* utf8;
        std::string stored;
    };
    const Case cases[] = {
        {"/home/jan/Pomiary", "/home/jan/Pomiary"},
        {"/home/jan/Zażółć", "/home/jan/Za\xBF\xF3\xB3\xE6"},
        {"/home/ivan/Измерения", "\xEF\xBB\xBF/home/ivan/Измерения"},
        {"/home/li/测量/Trelvo.exe", "\xEF\xBB\xBF/home/li/测量/Trelvo.exe"},
        {"/tmp/a?b", "/tmp/a?b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(toCp1250Exact(text), c.stored) << c.utf8;
        EXPECT_EQ(fromCp1250Exact(toCp1250Exact(text)), text) << c.utf8;
    }
    // Windows-1250 text that happens to begin with the mark's characters still reads back.
    const QString marked = QString::fromUtf8("ď»żx");
    EXPECT_EQ(fromCp1250Exact(toCp1250Exact(marked)), marked);
}

// Appending gives what decoding gives, after text already there, for ASCII text and for text with
// bytes the code page maps elsewhere.
TEST(Cp1250Test, AppendingDecodesAsFromCp1250) {
    const std::string cases[] = {"",         "abc [m/s]", std::string("a\0b", 3), "\x8A \x9A [\xB5S/cm]",
                                 "\x7F\x80", allBytes()};
    for (const std::string& bytes : cases) {
        QString out = QStringLiteral("q = ");
        appendCp1250(out, bytes);
        EXPECT_EQ(out, QStringLiteral("q = ") + fromCp1250(bytes)) << bytes;
    }
}

TEST(Cp1250Test, EveryByteSurvivesARoundTrip) {
    const std::string bytes = allBytes();
    EXPECT_EQ(toCp1250(fromCp1250(bytes)), bytes);
    EXPECT_EQ(toCp1250(cp1250TableDecode(bytes)), bytes);
}

TEST(Cp1250Test, OwnTableMatchesQtCodec) {
    QStringDecoder codec("windows-1250");
    if (!codec.isValid()) GTEST_SKIP() << "Qt has no windows-1250 codec here";
    const std::string bytes = allBytes();
    const QString viaCodec = codec.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    const QString viaTable = cp1250TableDecode(bytes);
    ASSERT_EQ(viaCodec.size(), 256);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(viaTable.at(b).unicode(), viaCodec.at(b).unicode()) << "byte " << b;
}

}  // namespace

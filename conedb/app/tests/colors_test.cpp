// The colour scheme in Pelmora.ini: the colour-to-text form both ways, a bad value falling back to its
// key's default, and a round trip that keeps the rest of the file.
#include "pelmora/ColorScheme.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace pelmora {
namespace {

// Each case is checked in both directions, so a named colour must come back as its name and any
// other value as "$" with eight hex digits that read back to the same value; 0x0000FF is clRed
// because the low byte holds red.
TEST(ColorText, NamesWhereTheColourHasOneElseHex) {
    struct Case {
        TColor color;
        const char* text;
    } cases[] = {
        {clBlack, "clBlack"}, {clBtnFace, "clBtnFace"},  {clWhite, "clWhite"},
        {0x0000FF, "clRed"},  {0x00123456, "$00123456"}, {static_cast<TColor>(0xFF000005u), "clWindow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(colorToText(c.color), QString::fromLatin1(c.text));
        EXPECT_EQ(textToColor(QString::fromLatin1(c.text)), c.color);
    }
}

TEST(ColorText, ReadsNamesInAnyCaseAndNumbersRefusesTheRest) {
    EXPECT_EQ(textToColor(QStringLiteral("CLBTNFACE")), clBtnFace);
    EXPECT_EQ(textToColor(QStringLiteral(" $FF ")), 0xFF);
    EXPECT_EQ(textToColor(QStringLiteral("255")), 0xFF);
    EXPECT_EQ(textToColor(QStringLiteral("0x10")), 0x10);
    // Each of these gives no colour: an empty text, an unknown name, a "$" with no digits, digits
    // followed by letters, and nine hex digits, one more than the hex form writes.
    for (const char* bad : {"", "clPink", "$", "12abc", "$1FFFFFFFF"})
        EXPECT_FALSE(textToColor(QString::fromLatin1(bad))) << bad;
}

TEST(ColorText, TheScreenColourIsRedGreenBlueOfTheStoredValue) {
    // The stored value keeps red in its low byte, so 0x00336699 splits into red 0x99, green 0x66
    // and blue 0x33, and fromQColor packs them back the same way.
    EXPECT_EQ(toQColor(0x00336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(fromQColor(QColor(0x99, 0x66, 0x33)), 0x00336699);
}

class SchemeFile : public ::testing::Test {
protected:
    // Writes the bytes as given, CRLF included, to Pelmora.ini in the fixture's temporary
    // directory and returns that path; a failed open is only an expectation, so the test goes on.
    QString write(const QByteArray& content) {
        const QString p = dir.filePath(QStringLiteral("Pelmora.ini"));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return p;
    }
    QTemporaryDir dir;
};

TEST_F(SchemeFile, MissingFileGivesTheDefaults) {
    EXPECT_EQ(readColorScheme(dir.filePath(QStringLiteral("none.ini"))), ColorScheme());
}

TEST_F(SchemeFile, ABadColourFallsBackToItsKeysDefaultAndIsReported) {
    const QString p = write("[Colors]\r\nLabCl=clWhite\r\nLabFCl=purple-ish\r\nFieldCl=$00FF0000\r\nLabTr=0\r\n");
    QStringList problems;
    const ColorScheme s = readColorScheme(p, &problems);
    EXPECT_EQ(s.labCl, clWhite);
    EXPECT_EQ(s.labFCl, clBlack);  // the default of LabFCl
    EXPECT_EQ(s.fieldCl, 0xFF0000);
    EXPECT_FALSE(s.labTr);
    // Only the bad colour is reported, and its report begins with the key and value as written in
    // the file.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("LabFCl=purple-ish")));
}

TEST_F(SchemeFile, WritingKeepsOtherSectionsAndReadsBack) {
    const QString p = write("[Other]\r\nKey=1\r\n");
    ColorScheme s;
    s.formCl = 0x00112233;
    s.fieldFCl = clWhite;
    s.labTr = false;
    ASSERT_TRUE(writeColorScheme(p, s));
    EXPECT_EQ(readColorScheme(p), s);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[Other]\r\nKey=1\r\n"));
    EXPECT_TRUE(text.contains("FormCl=$00112233\r\n"));
    EXPECT_TRUE(text.contains("LabTr=0\r\n"));
}

}  // namespace
}  // namespace pelmora

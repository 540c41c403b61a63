// Coordinate mapping, paper formats, rectangles and text fields.
#include <gtest/gtest.h>

#include "drawing/Coordinates.h"
#include "drawing/TextFields.h"

using namespace drawing;

TEST(Mapping, NewMappingIsIdentity) {
    TWspolrzedne m;
    EXPECT_EQ(m.DeviceToLogicalX(17), 17);
    EXPECT_EQ(m.LogicalToDeviceY(-5), -5);
}

// One device coordinate and the logical x and y it maps to.
struct MappingCase {
    int device;
    int logicalX;
    int logicalY;
};

TEST(Mapping, ConvertsAnA4PageAt96DotsPerInch) {
    // 96 dpi: 96 / 254 pixels per 0.1 mm; y turned to grow upward from the page's bottom edge.
    TWspolrzedne m;
    // Each logical unit is 0.1 mm and y is measured from the 2970-high page's bottom. Device 1122
    // becomes 1122 * 254 / 96 = 2968.6, rounded to x 2969, and y is 2970 - 2968.6 = 1.4, rounded
    // to 1.
    m.ReadMapping(pageToDeviceTransform(96 / 254.0, 96 / 254.0, 2970));
    const MappingCase cases[] = {
        {0, 0, 2970},
        {1122, 2969, 1},
        {100, 265, 2705},
        {-10, -26, 2996},  // signed device coordinates left of and above the page
    };
    for (const MappingCase& c : cases) {
        EXPECT_EQ(m.DeviceToLogicalX(c.device), c.logicalX) << c.device;
        EXPECT_EQ(m.DeviceToLogicalY(c.device), c.logicalY) << c.device;
    }
    // Logical y 0, the page bottom, is 2970 * 96 / 254 = 1122.5, rounded to 1123.
    EXPECT_EQ(m.LogicalToDeviceY(0), 1123);
    EXPECT_EQ(m.LogicalToDeviceY(2970), 0);
}

TEST(Mapping, RoundTripReturnsThePointUpToRounding) {
    TWspolrzedne m;
    m.ReadMapping(pageToDeviceTransform(300 / 254.0, 300 / 254.0, 2970));
    // At 300 dpi, converting to logical and back returns every tested device x within one unit.
    for (int x = -50; x < 3000; x += 37) EXPECT_NEAR(m.LogicalToDeviceX(m.DeviceToLogicalX(x)), x, 1) << x;
}

TEST(Mapping, HalvesRoundToEven) {
    TWspolrzedne m;
    m.vpExtX = 1;
    m.winExtX = 2;                        // logical = device * 2 ... device = logical / 2
    // 5 / 2 = 2.5 rounds to the even 2, 7 / 2 = 3.5 to 4, and -2.5 to -2.
    EXPECT_EQ(m.LogicalToDeviceX(5), 2);  // 2.5
    EXPECT_EQ(m.LogicalToDeviceX(7), 4);  // 3.5
    EXPECT_EQ(m.LogicalToDeviceX(-5), -2);
}

struct PaperCase {
    int index;
    const char* name;
    int width;
    int height;
};

// Index 132 is 128 + 4, so masking leaves 4, A4. Index 7 lies past the table and gives an empty
// name with zero sizes.
TEST(PaperFormats, TableAndMaskedIndices) {
    const PaperCase cases[] = {
        {0, "A0", 8400, 11880}, {1, "A1", 5940, 8400},   {2, "A2", 4200, 5940},
        {3, "A3", 2970, 4200},  {4, "A4", 2100, 2970},   {5, "Letter 8 1/2*11", 2080, 2695},
        {6, "User", 0, 0},      {132, "A4", 2100, 2970},  // the index is masked to its low seven bits
        {7, "", 0, 0},                                    // beyond the table
    };
    for (const PaperCase& c : cases) {
        EXPECT_EQ(PaperFormatWidth(c.index), c.width) << c.index;
        EXPECT_EQ(PaperFormatHeight(c.index), c.height) << c.index;
        EXPECT_EQ(PaperFormatName(c.index), QString::fromLatin1(c.name)) << c.index;
    }
}

TEST(PaperFormats, PageRecordDefaultsInitAndOrientation) {
    TPageSetup page;
    EXPECT_EQ(page.PaperFormat, 4);
    EXPECT_EQ(page.LeftMargin, 200);
    EXPECT_EQ(page.RightMargin, 80);
    // InitPaperFormat puts the table sizes for format 3 into the page and leaves zeros in the
    // other fields, as the expected record shows.
    InitPaperFormat(3, page);
    EXPECT_EQ(page, (TPageSetup{3, 0, 0, 0, 0, 0, 4200, 2970}));
    InitPaperFormat(4, page);
    // Landscape swaps the A4 sizes: height 2100, width 2970.
    SetPaperOrientation(page, true);
    EXPECT_EQ(page.PageHeight, 2100);
    EXPECT_EQ(page.PageWidth, 2970);
    EXPECT_EQ(page.Orientation, 1);
    SetPaperOrientation(page, false);
    EXPECT_EQ(page.PageHeight, 2970);
    EXPECT_EQ(page.PageWidth, 2100);
    page.PaperFormat = kUserPaperFormat;
    page.PageWidth = 1234;
    SetPaperOrientation(page, true);
    EXPECT_EQ(page.PageWidth, 0);  // sizes always come from the table
}

// The reversed corners are swapped into order; an already ordered rectangle comes back unchanged.
TEST(Rectangles, NormalizeSwapsReversedEdges) {
    EXPECT_EQ(NormalizeRect(TRect{10, 50, 0, 20}), (TRect{0, 20, 10, 50}));
    EXPECT_EQ(NormalizeRect(TRect{0, 20, 10, 50}), (TRect{0, 20, 10, 50}));
}

struct CutCase {
    const char* line;
    char sep;
    const char* field;
    const char* rest;
};

TEST(TextFields, CutFieldTable) {
    const CutCase cases[] = {
        {"  12 , abc", ',', "12 ", " abc"},
        {"\tx;y", ';', "x", "y"},
        {" \t x;y", ';', " x", "y"},  // leading spaces after a tab stay
        {"no separator  ", ',', "no separator", ""},
        {"", ',', "", ""},
        {"a,,b", ',', "a", ",b"},
        {",b", ',', "", "b"},
        {"a,", ',', "a", ""},
        {"x\t;y\t", ';', "x\t", "y\t"},  // trailing tabs stay
    };
    // Each case gives the field cut from the line and what is left in the line after the
    // separator.
    for (const CutCase& c : cases) {
        QString line = QString::fromLatin1(c.line);
        QString field;
        CutField(line, QChar(c.sep), field);
        EXPECT_EQ(field, QString::fromLatin1(c.field)) << c.line;
        EXPECT_EQ(line, QString::fromLatin1(c.rest)) << c.line;
    }
}

TEST(TextFields, RepeatedCutsWalkThroughTheLine) {
    QString line = QStringLiteral("1;;3;");
    QStringList fields;
    // Each cut shortens the line; once it is empty, further cuts return empty fields, so five cuts
    // give two trailing empty fields.
    for (int i = 0; i < 5; ++i) fields << CutField(line, QChar(';'));
    EXPECT_EQ(fields, (QStringList{"1", "", "3", "", ""}));
}

TEST(TextFields, LongFieldsAreNeitherCutNorOverrun) {
    // A 5000-character field comes back whole, with nothing cut off.
    const QString longText(5000, QChar('x'));
    QString line = longText + QStringLiteral(";tail");
    EXPECT_EQ(CutField(line, QChar(';')), longText);
}

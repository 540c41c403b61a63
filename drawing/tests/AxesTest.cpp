// Scales and axes: tick tables (linear, logarithmic, decreasing), automatic steps, label formats and
// what an axis draws.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <cstring>
#include <limits>

#include "RecordingCanvas.h"
#include "drawing/DrawingError.h"
#include "drawing/Axes.h"

using namespace drawing;
using drawing::test::Primitive;
using drawing::test::RecordingCanvas;

namespace {

// Keeps only the tick values and drops the pixels, for comparison with expected value lists.
std::vector<double> values(const TOsRzeczywista& a) {
    std::vector<double> v;
    for (const Tick& t : a.Ticks()) v.push_back(t.value);
    return v;
}

}  // namespace

TEST(Scales, LinearAndLogarithmicConversions) {
    // Pixels 100..1100 cover values 0..50, 20 pixels per unit, so 25 lands at 100 + 25 × 20 = 600.
    TLinFuncPrzel lin(100, 1100, 0, 50);
    EXPECT_EQ(lin.ValueToPixel(25), 600);
    EXPECT_DOUBLE_EQ(lin.PixelToValue(600), 25);
    TLinFuncPrzel flat(0, 100, 5, 5);  // no range: factor 0
    EXPECT_EQ(flat.factor, 0);
    EXPECT_EQ(flat.PixelToValue(10), 0);
    // Three decades over 300 pixels give 100 pixels per decade: 10 lands at 100 and 100 at 200.
    TLogFuncPrzel log(0, 300, 1, 1000);
    EXPECT_EQ(log.ValueToPixel(10), 100);
    EXPECT_EQ(log.ValueToPixel(100), 200);
    EXPECT_NEAR(log.PixelToValue(200), 100, 1e-6);
    EXPECT_EQ(log.ValueToPixel(0), log.ValueToPixel(1));  // log of 0 counts as 0
    EXPECT_EQ(Power(-2, 3), 1);
}

// Page coordinates round halves to even, and what does not fit an int32 is 0.
TEST(Scales, PageCoordinatesRoundHalvesToEvenAndGiveZeroForWhatDoesNotFit) {
    // Halves go to the even neighbour, so 2147483646.5 keeps 2147483646 and -2147483647.5 reaches
    // -2147483648, which still fits. 2147483647.0 and -2147483648.0 are both expected as 0.
    const struct {
        double value;
        int32_t pixel;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {-0.5, 0},
                 {-1.5, -2},
                 {2.4999, 2},
                 {-2.5001, -3},
                 {2147483646.5, 2147483646},
                 {2147483647.0, 0},
                 {-2147483647.5, -2147483648},
                 {-2147483648.0, 0},
                 {std::numeric_limits<double>::infinity(), 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(toPixel(c.value), c.pixel) << c.value;
}

// Each case gives the value range, the automatic step and decimals expected, the tick count and
// the last tick's value. The constructor takes the kind, the pixel span 0..1000, the cross
// position and the value range.
TEST(Axes, NewLinearAxisScalesItself) {
    struct Case {
        double v1, v2;
        double step;
        int decimals;
        size_t count;
        double last;
    } cases[] = {
        {0, 100, 10, 0, 11, 100},     {0, 7, 0.7, 1, 11, 7},  // ends at 7, not at 6.3
        {-5, 100, 10, 0, 11, 100},    {0, 1, 0.1, 2, 11, 1},
        {0.3, 0.9, 0.06, 2, 11, 0.9}, {100, 0, 10, 0, 11, 100},  // decreasing range: the ticks cover it all
    };
    // Every case expects 11 ticks. For -5..100 that makes 0 the first tick; for 0.3..0.9 the step
    // 0.06 gives 0.3 + 10 × 0.06 = 0.9; for 0..7 the step 0.7 ends exactly at 7.
    for (const Case& c : cases) {
        TOsRzeczywistaX a(kLinearScale, 0, 1000, 0, c.v1, c.v2);
        EXPECT_NEAR(a.JednGl(), c.step, 1e-12) << c.v1 << ".." << c.v2;
        EXPECT_EQ(a.Decimals(), c.decimals) << c.v1 << ".." << c.v2;
        ASSERT_EQ(a.Ticks().size(), c.count) << c.v1 << ".." << c.v2;
        EXPECT_NEAR(a.Ticks().back().value, c.last, 1e-9) << c.v1 << ".." << c.v2;
    }
}

// 700 pixels over 0..7 at the automatic step 0.7 put consecutive ticks 70 pixels apart, so tick i
// has value i × step and pixel i × 70.
TEST(Axes, TicksAreFirstPlusIStepAndMapToPixels) {
    TOsRzeczywistaX a(kLinearScale, 0, 700, 0, 0, 7);
    const auto& t = a.Ticks();
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_DOUBLE_EQ(t[i].value, i * a.JednGl());
        EXPECT_EQ(t[i].pixel, static_cast<int>(i) * 70);
    }
}

// 0..100 at a fixed step of 0.01 would need 10001 ticks; the table is expected to stop at 200.
TEST(Axes, ATinyStepStopsAt200Ticks) {
    TOsRzeczywistaY a(kLinearScale, 0, 1000, 0, 0, 100);
    a.SetAutoSkalowanie(false);
    a.SetJednGl(0.01);
    EXPECT_EQ(a.Ticks().size(), 200u);
}

// The tick table is made when it is first looked at, for the step set by the last change that makes
// it again: a step given while the axis scales itself is kept for later and leaves the table as the
// automatic step made it, and an axis set up in several steps has the table of one set up at once.
TEST(Axes, TicksLookedAtLateAreTheTicksOfTheLastRebuild) {
    // Reference table: an axis fixed at the given step whose table is read right away.
    const auto fresh = [](double step) {
        TOsRzeczywistaY a(kLinearScale, 0, 1000, 0, -3, 47);
        a.SetAutoSkalowanie(false);
        a.SetJednGl(step);
        return a.Ticks();
    };
    // The table that automatic scaling makes for -3..47.
    const std::vector<Tick> automatic = TOsRzeczywistaY(kLinearScale, 0, 1000, 0, -3, 47).Ticks();
    struct Case {
        const char* what;
        void (*setUp)(TOsRzeczywistaY&);
        std::vector<Tick> expected;
    } cases[] = {
        {"a step given while scaling itself", [](TOsRzeczywistaY& a) { a.SetJednGl(2.5); }, automatic},
        {"then fixed",
         [](TOsRzeczywistaY& a) {
             // The step given while scaling itself is kept and takes effect once scaling is turned
             // off.
             a.SetJednGl(2.5);
             a.SetAutoSkalowanie(false);
         },
         fresh(2.5)},
        {"fixed, then two steps",
         [](TOsRzeczywistaY& a) {
             // Of two steps given in a row, only the last decides the table.
             a.SetAutoSkalowanie(false);
             a.SetJednGl(0.5);
             a.SetJednGl(10);
         },
         fresh(10)},
        {"fixed, then automatic again",
         [](TOsRzeczywistaY& a) {
             // Turning automatic scaling back on drops the fixed step's table.
             a.SetAutoSkalowanie(false);
             a.SetJednGl(0.01);
             a.SetAutoSkalowanie(true);
         },
         automatic},
        {"a step of 200 ticks, then a coarse one",
         [](TOsRzeczywistaY& a) {
             // The 200-tick table already built at 0.01 must be replaced by the one for step 10.
             a.SetAutoSkalowanie(false);
             a.SetJednGl(0.01);
             (void)a.Ticks();
             a.SetJednGl(10);
         },
         fresh(10)},
        {"minor divisions and decimals changed",
         [](TOsRzeczywistaY& a) {
             // Minor divisions and decimals leave the tick values as automatic scaling made them.
             a.SetMinorDivisions(7);
             a.SetDecimals(4);
         },
         automatic},
    };
    // Each set-up runs on two fresh axes: one read directly, and one whose table is only ever read
    // through a copy made by Assign.
    for (const Case& c : cases) {
        TOsRzeczywistaY a(kLinearScale, 0, 1000, 0, -3, 47);
        c.setUp(a);
        EXPECT_EQ(a.Ticks(), c.expected) << c.what;
        // An axis assigned from it before its table was made has the same table.
        TOsRzeczywistaY copy(kLinearScale, 0, 10, 0, 0, 1);
        // The copy starts with a different pixel span and range (0..10, 0..1), so a matching table
        // shows that Assign brought over the source's state.
        TOsRzeczywistaY b(kLinearScale, 0, 1000, 0, -3, 47);
        c.setUp(b);
        copy.Assign(b);
        EXPECT_EQ(copy.Ticks(), c.expected) << c.what;
    }
}

// A log table lists the range start, each power of the factor inside the range, then the range
// end. For 2..40 with factor 2 that is 2, then 2, 4, 8, 16, 32, then 40.
TEST(Axes, LogarithmicTickTables) {
    struct Case {
        double v1, v2, factor;
        std::vector<double> ticks;
    } cases[] = {
        {0.05, 50, 10, {0.05, 0.1, 1, 10, 50}},
        {1, 1000, 10, {1, 1, 10, 100, 1000}},    // a range starting at a power lists it twice
        {50, 0.05, 10, {0.05, 0.1, 1, 10, 50}},  // decreasing range
        {2, 40, 2, {2, 2, 4, 8, 16, 32, 40}},
    };
    for (const Case& c : cases) {
        TOsRzeczywistaY a(kLogScale, 0, 1000, 0, c.v1, c.v2);
        EXPECT_TRUE(a.Ticks().empty());  // no step yet
        a.SetAutoSkalowanie(false);
        a.SetJednGl(c.factor);
        const std::vector<double> got = values(a);
        // ASSERT first, so the indexed loop below cannot run past the shorter vector.
        ASSERT_EQ(got.size(), c.ticks.size()) << c.v1;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.ticks[i], 1e-12) << c.v1 << " #" << i;
    }
}

// Steps of 1 and 0.5 must throw and leave both the step (10) and the table exactly as before.
TEST(Axes, LogarithmicStepOfOneOrLessIsRefused) {
    TOsRzeczywistaX a(kLogScale, 0, 1000, 0, 1, 100);
    a.SetAutoSkalowanie(false);
    a.SetJednGl(10);
    const auto before = a.Ticks();
    for (double step : {1.0, 0.5}) {
        EXPECT_THROW(a.SetJednGl(step), EPodst) << step;
        EXPECT_EQ(a.JednGl(), 10);
        EXPECT_EQ(a.Ticks(), before);
    }
    // A range starting at -1 gives an empty table even with a valid step.
    TOsRzeczywistaX nonPositive(kLogScale, 0, 1000, 0, -1, 100);
    nonPositive.SetAutoSkalowanie(false);
    nonPositive.SetJednGl(10);
    EXPECT_TRUE(nonPositive.Ticks().empty());
}

// Every major tick of a logarithmic axis has its label, also where the range starts at a power (whose
// tick is listed twice) and where it ends between two powers.
TEST(Axes, EveryMajorTickOfALogarithmicAxisIsLabelled) {
    const struct {
        double v1, v2;
        QStringList labels;
    } cases[] = {
        {1, 86400, {"1", "10", "100", "1000", "10000", "86400"}},
        {0.1, 1000, {"0.1", "1.0", "10.0", "100.0", "1000.0"}},
        {2, 5000, {"2", "10", "100", "1000", "5000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v2);
        // The pixel span runs from 2820 down to 420, so values grow upward, with the axis at 500.
        TOsRzeczywistaY a(kLogScale, 2820, 420, 500, c.v1, c.v2);
        a.font.height = 30;
        // One decimal only when the range starts below 1, which is why the 0.1 case writes 1.0,
        // 10.0 and so on.
        a.SetDecimals(c.v1 < 1 ? 1 : 0);
        a.SetAutoSkalowanie(false);
        a.SetJednGl(10);
        QStringList shown;
        // Only places marked shown count. In the 1..86400 case the start 1 is listed twice but
        // labelled once, and the end 86400, between two powers, gets its own label.
        for (const auto& place : a.LabelPlaces())
            if (place.shown) shown << place.text;
        EXPECT_EQ(shown, c.labels);
    }
}

// Automatic scaling of a log axis must throw, yet minor divisions still go from 5 back to 2 while
// the step stays 10.
TEST(Axes, AutomaticScalingOfALogarithmicAxisRaisesAndOnlyResetsMinorDivisions) {
    TOsRzeczywistaX a(kLogScale, 0, 1000, 0, 1, 100);
    a.SetAutoSkalowanie(false);
    a.SetJednGl(10);
    a.SetMinorDivisions(5);
    try {
        a.SkalujOsAuto();
        FAIL();
    } catch (const EPodst& e) {
        // The exact message text is compared, so changing the wording breaks this test.
        EXPECT_EQ(e.message(), QStringLiteral("TOsRzeczywista.SkalujOsAuto: Oś logarytmiczna brak autoskalowania"));
    }
    EXPECT_EQ(a.MinorDivisions(), 2);
    EXPECT_EQ(a.JednGl(), 10);
}

TEST(Axes, SettersCheckTheirValues) {
    TOsRzeczywistaX x(kLinearScale, 0, 1000, 0, 0, 100);
    TOsRzeczywistaY y(kLinearScale, 0, 1000, 0, 0, 100);
    // A zero step throws; a horizontal axis refuses OdLewej and a vertical one OdGory, while the
    // vertical axis takes OdPrawej.
    EXPECT_THROW(x.SetJednGl(0), EPodst);
    EXPECT_THROW(x.SetOpis(OdLewej), EPodst);
    EXPECT_THROW(y.SetOpis(OdGory), EPodst);
    y.SetOpis(OdPrawej);
    EXPECT_EQ(y.GetOpis(), OdPrawej);
    // Out-of-range counts are clamped rather than refused: -3 minor divisions become 1 and -1
    // decimals become 0.
    x.SetMinorDivisions(-3);
    EXPECT_EQ(x.MinorDivisions(), 1);
    x.SetDecimals(-1);
    EXPECT_EQ(x.Decimals(), 0);
    TOsRzeczywistaX log(kLogScale, 0, 1000, 0, 1, 100);
    try {
        // A log axis refuses to turn automatic scaling on, with a message about JednGl.
        log.SetAutoSkalowanie(true);
        FAIL();
    } catch (const EPodst& e) {
        EXPECT_EQ(e.message(), QStringLiteral("TOsRzeczywista.AutoSkalowanie: JednGl <= 0.0"));
    }
}

TEST(Axes, LabelFormats) {
    struct Case {
        double v;
        int precision, decimals;
        const char* text;
    } cases[] = {
        {0, 12, 3, "0"},
        {10, 12, 0, "10"},
        {0.7, 12, 1, "0.7"},
        {0.125, 12, 2, "0.13"},
        {-2.5, 5, 0, "-3"},
        {12345.678, 5, 2, "12346.00"},
        {123456, 5, 0, "1.2346E5"},
        {100000, 5, 1, "1E5"},
        {1e13, 12, 0, "1E13"},
        {-0.05, 5, 2, "-0.05"},
        // Rounded to the significant digits first, the decimals written after.
        {1.00000000000049, 12, 14, "1.00000000000000"},
        {1234.5678, 5, 4, "1234.6000"},
        {0.000123456789, 5, 9, "0.000123460"},
        {99999.5, 5, 0, "100000"},
        {-7.77777777777777, 12, 12, "-7.777777777780"},
        {0.123455, 5, 6, "0.123450"},  // the double below the tie
    };
    // A value whose integer part has more digits than precision goes to exponent form, so 123456
    // at 5 digits gives 1.2346E5. Otherwise it is rounded to precision significant digits and then
    // padded to decimals places: 1234.5678 → 1234.6 → 1234.6000, and 99999.5, which has 5 integer
    // digits, rounds to 100000.
    for (const Case& c : cases) EXPECT_EQ(axisLabel(c.v, c.precision, c.decimals), QString::fromLatin1(c.text)) << c.v;
}

namespace {

// The exponent form as the C locale writes it: its mantissa of `precision` significant digits without
// trailing zeros, then "E" and the exponent.
QString localeExponentLabel(double v, int precision) {
    // E format with precision - 1 decimals gives exactly precision significant digits.
    const QString s = QLocale::c().toString(v, 'E', std::max(0, precision - 1));
    const qsizetype e = s.indexOf(QChar('E'));
    QString mantissa = s.left(e);
    // Zeros are chopped only after a decimal point; a one-digit mantissa such as 1 has none and is
    // kept as it is.
    if (mantissa.contains(QChar('.'))) {
        while (mantissa.endsWith(QChar('0'))) mantissa.chop(1);
        if (mantissa.endsWith(QChar('.'))) mantissa.chop(1);
    }
    // The exponent text is read back as an int, which drops its plus sign and leading zeros.
    return mantissa + QStringLiteral("E") + QString::number(s.mid(e + 1).toInt());
}

}  // namespace

// Exponent labels round a value exactly halfway between two mantissas away from zero, carry into the
// exponent, and read the same as the C locale's text for values of any size.
TEST(Axes, ExponentLabelsRoundAsTheCLocale) {
    struct Case {
        double v;
        int precision;
        const char* text;
    } cases[] = {
        {123465, 5, "1.2347E5"},     // halfway, the even digit below: up
        {123475, 5, "1.2348E5"},     // halfway, the odd digit below: up
        {-123465, 5, "-1.2347E5"},   // away from zero
        {123465.00000000001, 5, "1.2347E5"},
        {123464.99999999999, 5, "1.2346E5"},
        {999995, 5, "1E6"},          // halfway and carried
        {-999995, 5, "-1E6"},
        {999994, 5, "9.9999E5"},
        {2.5, 0, "3E0"},             // one digit, half a unit
        {25, 1, "3E1"},
        {45, 1, "5E1"},
        {9.5, 0, "1E1"},
        {1250000000000, 12, "1.25E12"},
        {1000000000005, 12, "1.00000000001E12"},
        {1000000000015, 12, "1.00000000002E12"},
        {1000000000004.5, 12, "1E12"},
        {4.5e15, 1, "5E15"},
        {6.5e20, 1, "7E20"},          // past 64 bits
        {0x1p70 * 5, 1, "6E21"},      // 5.9029581035870565E21
        {1e300, 5, "1E300"},
        {-1.7976931348623157e308, 12, "-1.79769313486E308"},
    };
    // Each case is checked both against the literal text and against the C locale helper.
    for (const Case& c : cases) {
        EXPECT_EQ(axisLabel(c.v, c.precision, 0), QString::fromLatin1(c.text)) << c.v << " " << c.precision;
        EXPECT_EQ(axisLabel(c.v, c.precision, 0), localeExponentLabel(c.v, c.precision)) << c.v;
    }
    // More digits than a double holds: the exact value's.
    EXPECT_EQ(axisLabel(1.5e40, 31, 0), localeExponentLabel(1.5e40, 31));
    // 31 significant digits are 1, the point and 30 more, 32 characters; with E40 that makes 35,
    // so no trailing zero was dropped.
    EXPECT_EQ(axisLabel(1.5e40, 31, 0).size(), 35);
    // Halfway values at every digit count, whole numbers of every size and bit patterns beyond them.
    std::vector<double> values;
    // Near-halfway values: (10^(digits-1) + k + half) × unit for 1 to 12 digits and units up to
    // 1e24, with half just below, at and just above one half.
    for (int digits = 1; digits <= 12; ++digits)
        for (double unit = 1; unit < 1e25; unit *= 10)
            for (double k : {0.0, 1.0, 2.0, 7.0, 8.0, 9.0, 4.0e11, 999999999999.0})
                for (double half : {0.5, 0.49, 0.51}) values.push_back((std::pow(10.0, digits - 1) + k + half) * unit);
    // A 64-bit linear congruential step gives a reproducible series of bit patterns.
    uint64_t bits = 0x4000000000000000u;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        double v;
        // The bits are read as a double; NaNs and infinities are skipped.
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) values.push_back(v);
        // The top 53 bits, scaled by 2 to a power from -20 to 69 and rounded, give whole numbers
        // of many sizes.
        values.push_back(std::nearbyint(std::ldexp(static_cast<double>(bits >> 11), static_cast<int>(i % 90) - 20)));
    }
    for (double v : values)
        for (int precision : {0, 1, 2, 5, 12, 17}) {
            const double a = std::abs(v);
            // Zero and values with no more integer digits than precision are written in fixed
            // form, so only exponent labels are compared. For example, 12345 is skipped at
            // precision 5 but compared at precision 2.
            if (v == 0 || (a >= 1 ? static_cast<int>(std::floor(std::log10(a))) + 1 : 0) <= precision) continue;
            ASSERT_EQ(axisLabel(v, precision, 0), localeExponentLabel(v, precision)) << v << " " << precision;
        }
}

TEST(Axes, HorizontalAxisDrawsTicksLabelsAndMinorTicks) {
    // Range 0..100 on 1000 pixels with the axis at y = 500; automatic scaling gives step 10 and 11
    // labels.
    TOsRzeczywistaX a(kLinearScale, 0, 1000, 500, 0, 100);
    a.color = 0xFF;
    RecordingCanvas c;
    a.Draw(c);
    const auto texts = c.of(Primitive::Text);
    ASSERT_EQ(texts.size(), 11u);
    EXPECT_EQ(texts[0].text, QStringLiteral("0"));
    EXPECT_EQ(texts[3].text, QStringLiteral("30"));
    // The label of 30 sits at its tick's x, 300, and 20 pixels off the axis line.
    EXPECT_EQ(texts[3].points[0], QPoint(300, 480));  // below the tick
    EXPECT_EQ(texts[3].align, kAlignCenter | kAlignTop);
    EXPECT_EQ(texts[3].bkMode, kTransparent);
    const auto lines = c.of(Primitive::Line);
    // Axis line, 11 ticks, 10 minor ticks half as long.
    ASSERT_EQ(lines.size(), 1u + 11u + 10u);
    EXPECT_EQ(lines[0].points, (std::vector<QPoint>{{0, 500}, {1000, 500}}));
    EXPECT_EQ(lines[0].pen.color, 0xFFu);
    // The last line drawn is the minor tick at 950, midway between the ticks 90 and 100.
    EXPECT_EQ(lines.back().points, (std::vector<QPoint>{{950, 500}, {950, 490}}));
    // The canvas pen is back at its default once the axis is drawn.
    EXPECT_EQ(c.pen, TPen{});
}

TEST(Axes, WithoutTheFirstTickTheMinorTicksBeforeItStay) {
    // -5..100 over 1050 pixels gives 10 pixels per unit, so 0 sits at pixel 50 and -5 at pixel 0.
    TOsRzeczywistaX a(kLinearScale, 0, 1050, 0, -5, 100);
    a.firstTick = false;
    RecordingCanvas c;
    a.Draw(c);
    EXPECT_FALSE(c.texts().contains(QStringLiteral("0")));
    EXPECT_EQ(c.texts().first(), QStringLiteral("10"));
    bool minorBefore = false;
    // The minor tick before the first tick starts at x = 0 and ends at y = -10.
    for (const Primitive& p : c.of(Primitive::Line)) minorBefore |= p.points[0].x() == 0 && p.points[1].y() == -10;
    EXPECT_TRUE(minorBefore);
}

TEST(Axes, VerticalAxisLabelsAreCentredOnTheirTicks) {
    // A vertical axis at x = 200, with values 0..100 over pixels 0..1000.
    TOsRzeczywistaY a(kLinearScale, 0, 1000, 200, 0, 100);
    a.font.height = 30;
    a.grid = true;
    a.gridEnd = 900;
    RecordingCanvas c;
    a.Draw(c);
    const auto texts = c.of(Primitive::Text);
    ASSERT_EQ(texts.size(), 11u);
    // The label of 10 sits 20 pixels left of the axis and half the 30-pixel font height off its
    // tick, so it is centred on the tick.
    EXPECT_EQ(texts[1].points[0], QPoint(180, 100 - 15));
    EXPECT_EQ(texts[1].align, kAlignRight | kAlignBottom);
    int gridLines = 0;
    for (const Primitive& p : c.of(Primitive::Line))
        gridLines += p.pen.style == PenStyle::Dot && p.points[1].x() == 900;
    EXPECT_EQ(gridLines, 11);
}

TEST(Axes, NoLabelsDrawsNeitherTicksNorLabels) {
    TOsRzeczywistaX a(kLinearScale, 0, 1000, 0, 0, 100);
    // Without labels only the axis line is drawn; the tick marks go as well.
    a.SetOpis(bezOpisu);
    RecordingCanvas c;
    a.Draw(c);
    EXPECT_EQ(c.count(Primitive::Text), 0);
    EXPECT_EQ(c.count(Primitive::Line), 1);
}

TEST(Axes, AssignCopiesTheRangeAndMakesTheScaleAgain) {
    TOsRzeczywistaX a(kLinearScale, 0, 1000, 0, 0, 100);
    TOsRzeczywistaX b(kLinearScale, 0, 10, 0, 0, 1);
    b.lastTick = false;
    // b takes a's range, so 50 maps to 500, while b's own lastTick flag stays false.
    b.Assign(a);
    EXPECT_EQ(b.ValueToPixel(50), 500);
    EXPECT_EQ(b.Ticks(), a.Ticks());
    EXPECT_FALSE(b.lastTick);
}

// The scale an axis keeps follows its kind through an assignment: a linear axis given a logarithmic
// one converts as that one does, and the other way round.
TEST(Axes, AssignedAxisConvertsAsItsSource) {
    struct Case {
        const char* what;
        ScaleKind from, to;
    } cases[] = {{"linear to linear", kLinearScale, kLinearScale},
                 {"logarithmic to linear", kLogScale, kLinearScale},
                 {"linear to logarithmic", kLinearScale, kLogScale}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TOsRzeczywistaX source(c.from, 0, 1000, 0, 1, 1000);
        TOsRzeczywistaX target(c.to, 50, 60, 0, 2, 3);
        target.Assign(source);
        // LinearScale() is non-null only when the source axis was linear.
        EXPECT_EQ(target.LinearScale() != nullptr, c.from == kLinearScale);
        // 31.6 falls between two powers, where linear and log scales differ most.
        for (double v : {1.0, 10.0, 31.6, 500.0, 1000.0})
            EXPECT_EQ(target.ValueToPixel(v), source.ValueToPixel(v)) << v;
        for (int p : {0, 333, 1000}) EXPECT_EQ(target.PixelToValue(p), source.PixelToValue(p)) << p;
    }
}

namespace {

// Bounds of each drawn label, computed from its recorded font, alignment, anchor and text.
std::vector<QRectF> labelBoxes(const RecordingCanvas& c) {
    std::vector<QRectF> boxes;
    for (const Primitive& p : c.of(Primitive::Text))
        boxes.push_back(textBounds(p.font, p.align, p.points[0].x(), p.points[0].y(), p.text));
    return boxes;
}

}  // namespace

TEST(Axes, CrowdedLabelsAreLeftOutInTurnKeepingTheEndsAndEveryTick) {
    struct Case {
        const char* what;
        bool alongX;
        int length;
        double step;
        int decimals;
    };
    const Case cases[] = {
        {"long labels on a short axis", true, 300, 0.001, 4},
        {"an odd number of labels", true, 250, 0.001, 4},
        {"labels one above the other", false, 150, 10, 0},
        {"labels that fit", true, 2000, 0.001, 4},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TOsRzeczywista> axis;
        if (c.alongX)
            axis = std::make_unique<TOsRzeczywistaX>(kLinearScale, 0, c.length, 0, 0, c.step * 10);
        else
            axis = std::make_unique<TOsRzeczywistaY>(kLinearScale, 0, c.length, 0, 0, c.step * 10);
        // A fixed step gives ticks 0, step, …, 10 × step: 11 ticks, whatever the axis length.
        axis->SetAutoSkalowanie(false);
        axis->SetJednGl(c.step);
        axis->SetDecimals(c.decimals);
        axis->font.height = 28;
        RecordingCanvas canvas;
        axis->Draw(canvas);
        const QStringList texts = canvas.texts();
        ASSERT_GE(texts.size(), 2) << c.what;
        EXPECT_EQ(texts.first(), QStringLiteral("0")) << c.what;
        // The last label is expected as axisLabel writes it with 12 digits on a horizontal axis
        // and 5 on a vertical one.
        EXPECT_EQ(texts.last(), axisLabel(c.step * 10, c.alongX ? 12 : 5, c.decimals)) << c.what;
        // Every tick keeps its mark.
        EXPECT_EQ(canvas.count(Primitive::Line), 1 + 11 + 10) << c.what;
        const std::vector<QRectF> boxes = labelBoxes(canvas);
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            const double gap =
                c.alongX ? boxes[i].left() - boxes[i - 1].right() : boxes[i].top() - boxes[i - 1].bottom();
            // Neighbouring labels must stay at least a third of the 28-pixel font height apart,
            // about 9.3 pixels.
            EXPECT_GE(gap, 28 / 3.0) << c.what << ": " << texts[int(i) - 1].toStdString() << " and "
                                     << texts[int(i)].toStdString();
        }
        // On 2000 pixels all 11 labels fit; every shorter case must leave at least one out.
        if (c.length == 2000) {
            EXPECT_EQ(texts.size(), 11) << c.what;
        } else {
            EXPECT_LT(texts.size(), 11) << c.what;
        }
    }
}

TEST(Axes, LabelsKeepToTheirRoomAndClearOfKeys) {
    TOsRzeczywistaX a(kLinearScale, 0, 1000, 500, 0, 100);
    a.font.height = 28;
    a.SetOpis(OdGory);
    // Labels must stay within x -5..1005.
    a.labelFrom = -5;
    a.labelTo = 1005;
    // A key's text over the label of 50.
    const QRectF fifty = textBounds(a.font, kAlignCenter | kAlignBottom, 500, 520, QStringLiteral("50"));
    // The keep-out area is the same one as the QRectF checked below, x 480..520 and y 530..560.
    a.labelKeepOut.push_back(TRect{480, 560, 520, 530});
    RecordingCanvas c;
    a.Draw(c);
    const QStringList texts = c.texts();
    EXPECT_FALSE(texts.contains(QStringLiteral("50")));
    EXPECT_TRUE(texts.contains(QStringLiteral("40")));
    EXPECT_TRUE(texts.contains(QStringLiteral("60")));
    // Confirms that the label of 50 would really overlap the keep-out area, so its absence comes
    // from that area.
    EXPECT_TRUE(fifty.intersects(QRectF(QPointF(480, 530), QPointF(520, 560))));
    const std::vector<QRectF> boxes = labelBoxes(c);
    EXPECT_GE(boxes.front().left(), -5);  // "0" moved inward
    EXPECT_LE(boxes.back().right(), 1005);
    // The end label 100 stays even though it sits at the edge of the allowed room.
    EXPECT_EQ(texts.last(), QStringLiteral("100"));
}

// The cone report's lines for a cone with null fields and with every section, its date ranges, its
// paging with a fake line height, and the text file.
#include "Support.h"
#include "pelmora/ConeForm.h"
#include "pelmora/ConeReport.h"
#include "platform/DayDate.h"

#include <QFile>

namespace pelmora {
namespace {

class Report : public ::testing::Test {
protected:
    // The clock is fixed so that every report ends with the same generation line; `generated`
    // builds that expected last line from the same short date format plus the time of day.
    const QDateTime now{QDate(2024, 3, 10), QTime(9, 5, 7)};
    const QString generated =
        QStringLiteral("Generated ") + platform::shortDate(QDate(2024, 3, 10)) + QStringLiteral(" at 09:05:07");
};

TEST_F(Report, WithoutSectionsOnlyTitleEndAndGenerationLine) {
    ReportOptions o;
    // Switching off all four sections leaves only the title, a blank line, the end line and the
    // generation line, and only the title is flagged as a heading.
    o.mainInfo = o.tests = o.services = o.calibrations = false;
    const ReportLines r = buildReport(testing::sampleCone(QStringLiteral("CX"), 1), {}, {}, {}, o, now);
    EXPECT_EQ(r.lines, (QStringList{QStringLiteral("Information about CX"), QString(), QStringLiteral("End of report"),
                                    generated}));
    EXPECT_EQ(r.heading, (std::vector<bool>{true, false, false, false}));
}

TEST_F(Report, EverySectionWithNullFieldsLeftEmpty) {
    conedb::Cone c = testing::sampleCone(QStringLiteral("CX"), 1);
    // A null point resistance prints nothing between the colon and the unit, which leaves the two
    // spaces in "Point resistance:  [MPa]".
    c.pr = std::nullopt;
    c.lf = 12.5;
    conedb::TestRow t;
    // The test date keeps its time of day in the day number's fraction, which is where the "Hour
    // start: 13:14:15" text comes from.
    t.date = platform::toDayNumber(QDateTime(QDate(2024, 1, 2), QTime(13, 14, 15)));
    t.operatorName = QStringLiteral("JK");
    t.length = 12.34;
    conedb::ServiceRow s;
    s.date = platform::toDayNumber(QDate(2024, 1, 1));
    s.text = QStringLiteral("line1\r\nline2");
    conedb::CalibrationRow k;
    // A calibration row with only a date set gives a line holding just "Data: " and the date, with
    // nothing after it.
    k.date = platform::toDayNumber(QDate(2023, 12, 1));
    const ReportLines r = buildReport(c, {t}, {s}, {k}, ReportOptions(), now);
    const QStringList& l = r.lines;
    EXPECT_EQ(l[2], QStringLiteral("RANGES"));
    EXPECT_EQ(l[3], QStringLiteral("Point resistance:  [MPa]"));
    EXPECT_EQ(l[4], QStringLiteral("Local friction: 12.5 [MPa]"));
    EXPECT_TRUE(l.contains(QStringLiteral("Tip area: 10 [cm^2]")));
    EXPECT_TRUE(l.contains(QStringLiteral("Nominal length between calibration: 1500 [m]")));
    EXPECT_TRUE(l.contains(QStringLiteral("Data: ") + platform::shortDate(QDate(2024, 1, 2)) +
                           QStringLiteral(", Hour start: 13:14:15, Operator: JK, Length: 12.34")));
    // A service text with line breaks stays one entry.
    EXPECT_TRUE(l.contains(QStringLiteral("Data: ") + platform::shortDate(QDate(2024, 1, 1)) +
                           QStringLiteral(", Service: line1\r\nline2")));
    EXPECT_TRUE(l.contains(QStringLiteral("Data: ") + platform::shortDate(QDate(2023, 12, 1))));
    // Each of these section and subsection titles must appear among the lines and be flagged as a
    // heading in the parallel `heading` vector.
    for (const char* h :
         {"RANGES", "Geometric parameters", "Scaling factors", "Length", "TESTS", "SERVICES", "CALIBRATIONS"}) {
        const int i = static_cast<int>(l.indexOf(QString::fromLatin1(h)));
        ASSERT_GE(i, 0) << h;
        EXPECT_TRUE(r.heading[size_t(i)]) << h;
    }
    EXPECT_EQ(l.last(), generated);
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("End of report"));
}

TEST_F(Report, ASectionWithARangeListsTheRowsOfThoseDaysOrSaysItIsNotSet) {
    std::vector<conedb::TestRow> tests(3);
    tests[0].date = 45000.5;
    tests[1].date = 45005.9;
    tests[2].date = 45010.1;
    ReportOptions o;
    o.mainInfo = o.services = o.calibrations = false;
    // Turning off "all" without giving a range makes the section say its range is not set instead
    // of listing rows.
    o.testRange.all = false;
    ReportLines r = buildReport(testing::sampleCone(QStringLiteral("C"), 1), tests, {}, {}, o, now);
    EXPECT_EQ(r.lines[3], QStringLiteral("Time range of tests is not set"));
    // With days 45000 to 45005, the rows dated 45000.5 and 45005.9 are listed under their whole
    // day, 45005.9 included despite its fraction, while 45010.1 is left out; an empty line then
    // closes the section.
    o.testRange = SectionRange{45000, 45005, false, true};
    r = buildReport(testing::sampleCone(QStringLiteral("C"), 1), tests, {}, {}, o, now);
    EXPECT_TRUE(r.lines[3].startsWith(QStringLiteral("Data: ") + dateText(45000)));
    EXPECT_TRUE(r.lines[4].startsWith(QStringLiteral("Data: ") + dateText(45005)));
    EXPECT_TRUE(r.lines[5].isEmpty());
}

TEST_F(Report, PagesNeverSplitALineAndGoOnWithTheOneThatDidNotFit) {
    ReportLines r;
    // Ten lines "0" to "9", of which only the first is a heading.
    for (int i = 0; i < 10; ++i) r.add(QString::number(i), i == 0);
    // Headings 30 high (advance 40), lines 15 high (advance 20).
    const LineHeight h = [](bool heading) { return heading ? 30 : 15; };
    auto pages = paginate(r, 100, h);
    // Page 1: 0 (0..30), 1 (40..55), 2 (60..75), 3 (80..95); 4 would end at 115. Page 2: five lines
    // (the fifth from 80 to 95); page 3 the last.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], std::make_pair(0, 4));
    EXPECT_EQ(pages[1], std::make_pair(4, 9));
    EXPECT_EQ(pages[2], std::make_pair(9, 10));
    // An empty report is one empty page; a line taller than the page gets its own.
    EXPECT_EQ(paginate(ReportLines(), 100, h), (std::vector<std::pair<int, int>>{{0, 0}}));
    // On a page 20 high, the 30-high heading is taller than the page and gets a page to itself.
    // Each 15-high line is then alone, since a second one would end at 35, so there are ten pages.
    pages = paginate(r, 20, h);
    EXPECT_EQ(pages.front(), std::make_pair(0, 1));
    EXPECT_EQ(pages.size(), 10u);
}

TEST_F(Report, TheTextFileHoldsEveryLineHeadingsIncluded) {
    QTemporaryDir dir;
    ReportLines r;
    r.add(QStringLiteral("Head"), true);
    r.add(QStringLiteral("Temperature: 1 [°C]"));
    const QString p = dir.filePath(QStringLiteral("r.txt"));
    QString error;
    ASSERT_TRUE(saveReportText(r, p, &error)) << error.toStdString();
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Every line, the last included and headings with no mark, ends in CR LF, and the degree sign
    // is written as the single Latin-1 byte 0xB0. The literal is split so that the "C" is not read
    // as part of the hex escape.
    EXPECT_EQ(f.readAll(), QByteArray("Head\r\nTemperature: 1 [\xB0"
                                      "C]\r\n"));
}

}  // namespace
}  // namespace pelmora

/*
 * Builds a cone report as a list of text lines, each flagged as heading or not, then lays them out
 * on pages, paints them, or saves them as text. `buildReport` fills the lines from the cone, its
 * tests, services and calibrations according to `ReportOptions`, taking every caption from the
 * language slots. `paginate` and `paintReportPage` must use the same line heights and the same
 * spacing (height plus a third) so that pages split where they are painted; `painterLineHeight`
 * supplies those heights from the painter's device. `saveReportText` writes the same lines as
 * CP1250 text.
 */
#include "pelmora/ConeReport.h"

#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "pelmora/ConeForm.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1250.h"
#include "platform/DayDate.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cmath>
#include <type_traits>

namespace pelmora {

namespace {
using lang::lng;
namespace T = lang::pelmora;

// Short alias so report lines read compactly; an absent value prints as empty text.
QString num(const std::optional<double>& v) { return numberText(v); }

// What a report's thousands of lines share, worked out once: the texts of the report's slots (decoded
// from the language library) and the short date of the day last written (a day's tests share it).
class ReportTexts {
public:
    // Every language slot is decoded once per report, not once per line.
    ReportTexts() {
        for (size_t i = 0; i < slots_.size(); ++i) slots_[i] = lng(T::LuReportOptFrm[i]);
    }
    const QString& operator()(int slot) const { return slots_[static_cast<size_t>(slot)]; }
    // Returns a reference to the cached text; it stays valid only until the next call with a
    // different day. Consecutive rows on the same day reuse the text without reformatting.
    const QString& date(const std::optional<double>& v) {
        if (!v) return empty_;
        const QDate day = platform::dayDate(*v);
        if (day != lastDay_) {
            lastDay_ = day;
            lastDate_ = day.isValid() ? platform::shortDate(day) : QString();
        }
        return lastDate_;
    }

private:
    // Sized from the language table itself, so a slot index past its end is not guarded here.
    std::array<QString, std::extent_v<decltype(T::Tables::LuReportOptFrm)>> slots_;
    QString empty_;
    QDate lastDay_;
    QString lastDate_;
};

// hh:mm:ss of a day number's wall-clock time.
QString longTime(const std::optional<double>& v) {
    if (!v) return QString();
    const QTime t = platform::dayTime(*v);
    if (!t.isValid()) return QString();
    const int parts[3] = {t.hour(), t.minute(), t.second()};
    // Starts as eight colons and overwrites positions 0-1, 3-4 and 6-7 with two digits each. For
    // example, 7:05:09 becomes "07:05:09".
    QString text(8, QLatin1Char(':'));
    for (int i = 0; i < 3; ++i) {
        text[3 * i] = QLatin1Char(char('0' + parts[i] / 10));
        text[3 * i + 1] = QLatin1Char(char('0' + parts[i] % 10));
    }
    return text;
}

// Compares whole days at both ends, inclusive, so any time on the end day still counts. An undated
// row is never in range.
bool inRange(const std::optional<double>& d, const SectionRange& r) {
    if (!d) return false;
    const double day = std::floor(*d);
    return day >= std::floor(r.start) && day <= std::floor(r.end);
}

// The same fonts are used for measuring and for painting, which keeps pagination consistent with
// the painted page.
QFont reportFont(bool heading) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(heading ? 12 : 10);
    f.setBold(heading);
    return f;
}
}  // namespace

// `lines` and `heading` grow together; other code indexes both by the same line number.
void ReportLines::add(const QString& line, bool isHeading) {
    lines << line;
    heading.push_back(isHeading);
}

ReportLines buildReport(const conedb::Cone& c, const std::vector<conedb::TestRow>& tests,
                        const std::vector<conedb::ServiceRow>& services,
                        const std::vector<conedb::CalibrationRow>& calibrations, const ReportOptions& o,
                        const QDateTime& now) {
    ReportTexts R;
    auto date = [&R](const std::optional<double>& v) -> const QString& { return R.date(v); };
    ReportLines r;
    // The title line and every section heading are flagged so they are measured and painted in the
    // bold 12-point font.
    r.add(R(0) + c.name, true);
    r.add(QString());
    if (o.mainInfo) {
        r.add(R(1), true);
        r.add(R(2) + num(c.pr) + QStringLiteral(" [MPa]"));
        r.add(R(3) + num(c.lf) + QStringLiteral(" [MPa]"));
        r.add(R(4) + num(c.pp) + QStringLiteral(" [MPa]"));
        r.add(R(5) + num(c.ts) + QStringLiteral(" [DEG]"));
        r.add(R(6) + num(c.ta) + QStringLiteral(" [°C]"));
        r.add(R(7) + num(c.ec) + QStringLiteral(" [mS/m]"));
        r.add(QString());
        r.add(R(8), true);
        r.add(R(9) + num(c.a));
        r.add(R(10) + num(c.b));
        r.add(R(11) + num(c.tar) + QStringLiteral(" [cm^2]"));
        r.add(R(12) + num(c.sar) + QStringLiteral(" [cm^2]"));
        r.add(QString());
        r.add(R(13), true);
        // Slots 14 to 20 label these seven factors in this order.
        const std::optional<double> factors[] = {c.prsf, c.lfsf, c.ppsf, c.tssf, c.tasf, c.ecasf, c.ecbsf};
        for (int i = 0; i < 7; ++i) r.add(R(14 + i) + num(factors[i]));
        r.add(QString());
        r.add(R(21), true);
        r.add(R(22) + num(c.sds) + QStringLiteral(" [m]"));
        r.add(R(23) + num(c.sdsok) + QStringLiteral(" [m]"));
        r.add(R(24) + num(c.sdsnk) + QStringLiteral(" [m]"));
        r.add(R(25) + num(c.nppk) + QStringLiteral(" [m]"));
        r.add(QString());
    }
    if (o.tests) {
        r.add(R(26), true);
        const SectionRange& range = o.testRange;
        // A section shows all rows with one set of slots, or a chosen range with another. If no
        // range was chosen it prints a single fixed line instead of rows.
        const int base = range.all ? 27 : 32;
        if (!range.all && !range.chosen)
            r.add(R(31));
        else
            for (const conedb::TestRow& t : tests)
                if (range.all || inRange(t.date, range))
                    r.add(R(base) + date(t.date) + R(base + 1) + longTime(t.date) + R(base + 2) + t.operatorName +
                          R(base + 3) + num(t.length));
        r.add(QString());
    }
    if (o.services) {
        r.add(R(36), true);
        const SectionRange& range = o.serviceRange;
        const int base = range.all ? 37 : 40;
        if (!range.all && !range.chosen)
            r.add(R(39));
        else
            for (const conedb::ServiceRow& s : services)
                if (range.all || inRange(s.date, range)) r.add(R(base) + date(s.date) + R(base + 1) + s.text);
        r.add(QString());
    }
    if (o.calibrations) {
        r.add(R(42), true);
        const SectionRange& range = o.calibrationRange;
        const int base = range.all ? 43 : 45;
        if (!range.all && !range.chosen)
            r.add(R(44));
        else
            for (const conedb::CalibrationRow& k : calibrations)
                if (range.all || inRange(k.date, range)) r.add(R(base) + date(k.date));
        r.add(QString());
    }
    r.add(R(46));
    // The footer is stamped with `now` as passed in, not read from the clock here.
    r.add(R(47) + platform::shortDate(now.date()) + R(48) + now.time().toString(QStringLiteral("HH:mm:ss")));
    return r;
}

// Returns [first, end) line ranges per page. The do-while yields one page, {0,0}, even for an
// empty report.
std::vector<std::pair<int, int>> paginate(const ReportLines& report, int pageHeight, const LineHeight& height) {
    std::vector<std::pair<int, int>> pages;
    const int n = static_cast<int>(report.lines.size());
    int i = 0;
    do {
        const int first = i;
        int y = 0;
        while (i < n) {
            const int h = height(report.heading[static_cast<size_t>(i)]);
            // A line taller than a whole page still goes on a page of its own.
            if (y + h > pageHeight && i > first) break;
            // Each line advances by its height plus a third; a 12-pixel line takes 16. The fit
            // test uses only the height, so the last line on a page needs no trailing gap.
            y += h + h / 3;
            ++i;
        }
        pages.emplace_back(first, i);
    } while (i < n);
    return pages;
}

// Metrics are taken against the painter's device so heights match its resolution (printer or
// screen), not the display's.
LineHeight painterLineHeight(QPainter& painter) {
    QPaintDevice* device = painter.device();
    const int text = QFontMetrics(reportFont(false), device).height();
    const int heading = QFontMetrics(reportFont(true), device).height();
    return [text, heading](bool isHeading) { return isHeading ? heading : text; };
}

void paintReportPage(QPainter& painter, const QRect& rect, const ReportLines& report, int first, int end) {
    // Save and restore leave the caller's pen and font as they were.
    painter.save();
    painter.setPen(Qt::black);
    const LineHeight height = painterLineHeight(painter);
    int y = rect.top();
    for (int i = first; i < end; ++i) {
        const bool heading = report.heading[static_cast<size_t>(i)];
        painter.setFont(QFont(reportFont(heading), painter.device()));
        const int h = height(heading);
        painter.drawText(QRect(rect.left(), y, rect.width(), h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         report.lines[i]);
        // Must match the step in `paginate`, or lines would spill past the page bottom.
        y += h + h / 3;
    }
    painter.restore();
}

bool saveReportText(const ReportLines& report, const QString& path, QString* error) {
    QByteArray bytes;
    // Every line, including the last, ends in CR LF, and the text is encoded as CP1250. The whole
    // file is written atomically, so a failure does not leave a half-written report.
    for (const QString& line : report.lines) bytes += QByteArray::fromStdString(platform::toCp1250(line)) + "\r\n";
    return platform::writeFileAtomically(path, bytes, error);
}

}  // namespace pelmora

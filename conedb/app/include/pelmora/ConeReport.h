#pragma once
// The cone report: its lines, built from a cone and its tests, services and calibrations, and their
// division into pages. The same lines go to the preview, the printer, a PDF and a text file.
#include "conedb/ConeDatabase.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

class QPainter;
class QRect;

namespace pelmora {

// The dates one section of the report covers.
struct SectionRange {
    double start = 0;  // day numbers; a row is listed when start <= its day <= end (whole days)
    double end = 0;
    bool all = true;      // the section's "All ..." box
    bool chosen = false;  // a range was ever chosen
};

struct ReportOptions {
    bool mainInfo = true;
    bool tests = true;
    bool services = true;
    bool calibrations = true;
    SectionRange testRange, serviceRange, calibrationRange;
};

struct ReportLines {
    QStringList lines;
    std::vector<bool> heading;  // one per line
    void add(const QString& line, bool isHeading = false);
};

ReportLines buildReport(const conedb::Cone& cone, const std::vector<conedb::TestRow>& tests,
                        const std::vector<conedb::ServiceRow>& services,
                        const std::vector<conedb::CalibrationRow>& calibrations, const ReportOptions& options,
                        const QDateTime& now);

// The height of a line's text; heading lines are drawn larger.
using LineHeight = std::function<int(bool heading)>;
// Pages as [first, end) line indexes: a line goes on the page while its top plus its height stays
// within pageHeight; each line advances by h + h / 3. A line never splits; an empty report is one
// empty page; a line taller than a page gets a page of its own.
std::vector<std::pair<int, int>> paginate(const ReportLines& report, int pageHeight, const LineHeight& height);

// Paints lines [first, end) into `printRect` (Arial, 12 pt bold headings, 10 pt text).
void paintReportPage(QPainter& painter, const QRect& printRect, const ReportLines& report, int first, int end);
// The line height that paintReportPage uses on `painter`'s device.
LineHeight painterLineHeight(QPainter& painter);

// The report as a text file, one line per entry (atomic write).
bool saveReportText(const ReportLines& report, const QString& path, QString* error);

}  // namespace pelmora

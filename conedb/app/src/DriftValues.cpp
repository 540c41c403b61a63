/*
 * Turns stored test rows into the texts of an eight-column grid of drift values, and picks for
 * each column a few sample texts to measure its width by. kHeaders names the columns by index, and
 * kNumbers ties each numeric column to a TestRow member and its decimals. driftValueText and
 * driftValueWidthTexts both read through kNumbers, so a column's shown text and its width samples
 * share one format. driftValueField maps the columns from DATE onward to editable TestField
 * values.
 */
#include "pelmora/DriftValues.h"

#include "pelmora/ConeForm.h"
#include "platform/DayDate.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

namespace pelmora {

namespace {

// Indexed by column number, as used by driftValueHeader and driftValueText.
const char* const kHeaders[kDriftValueColumns] = {
    "ID", "ID_CONE", "DATE", "DS", "OPERATOR", "ZEROTEST_QC(NA)", "ZEROTEST_FS(NB)", "ZEROTEST_U(NC)"};

// The pointer to member lets one loop read any of the optional numeric fields of a row.
struct NumberColumn {
    int column;
    std::optional<double> conedb::TestRow::*member;
    int decimals;
};
// DS is column 3 and the three zero readings are columns 5 to 7; columns 0, 1, 2 and 4 are handled
// by the switch in driftValueText.
const NumberColumn kNumbers[] = {{3, &conedb::TestRow::length, kTestLengthDecimals},
                                 {5, &conedb::TestRow::zeroQc, conedb::kZeroQcDecimals},
                                 {6, &conedb::TestRow::zeroFs, conedb::kZeroFsDecimals},
                                 {7, &conedb::TestRow::zeroU, conedb::kZeroUDecimals}};

// Two decimals, or the column's own where it is measured finer.
QString number(const std::optional<double>& v, int decimals) { return fixedText(v, std::max(2, decimals)); }

// No date gives an empty text; otherwise the date text is followed by the time to the second.
QString dateTimeText(const std::optional<double>& v) {
    if (!v) return QString();
    return dateText(*v) + QLatin1Char(' ') + platform::dayTime(*v).toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

// A column out of range gives an empty header instead of reading outside kHeaders.
QString driftValueHeader(int column) {
    return column >= 0 && column < kDriftValueColumns ? QString::fromLatin1(kHeaders[column]) : QString();
}

std::optional<conedb::TestField> driftValueField(int column) {
    // DATE, DS, OPERATOR and the three readings, in the order of the fields.
    if (column < 2 || column >= kDriftValueColumns) return std::nullopt;
    // Column 2 becomes field 0 and column 7 becomes field 5, which relies on the TestField values
    // following the column order.
    return static_cast<conedb::TestField>(column - 2);
}

QString driftValueText(const conedb::TestRow& row, int column) {
    switch (column) {
    case 0: return QString::number(row.id);
    case 1: return QString::number(row.coneId);
    case 2: return dateTimeText(row.date);
    case 4: return row.operatorName;
    default: break;
    }
    // Columns 3, 5, 6 and 7 are found here; any other column, in range or not, falls through to an
    // empty text.
    for (const NumberColumn& n : kNumbers)
        if (n.column == column) return number(row.*(n.member), n.decimals);
    return QString();
}

std::array<QStringList, kDriftValueColumns> driftValueWidthTexts(const std::vector<conedb::TestRow>& rows) {
    std::array<QStringList, kDriftValueColumns> texts;
    // With no rows, every column's list stays empty.
    if (rows.empty()) return texts;
    // The keys: the least and the greatest of each number (the most negative and the greatest are the
    // longest texts), a date per month and day length (names of months differ in width, numbers in
    // their digits), and the names.
    const auto [fewestId, mostId] = std::minmax_element(
        rows.begin(), rows.end(), [](const conedb::TestRow& a, const conedb::TestRow& b) { return a.id < b.id; });
    const auto [fewestCone, mostCone] =
        std::minmax_element(rows.begin(), rows.end(),
                            [](const conedb::TestRow& a, const conedb::TestRow& b) { return a.coneId < b.coneId; });
    texts[0] = QStringList{QString::number(fewestId->id), QString::number(mostId->id)};
    texts[1] = QStringList{QString::number(fewestCone->coneId), QString::number(mostCone->coneId)};
    // Slot (month - 1) * 2 + (day >= 10): 5 March goes to slot 4 and 15 March to slot 5, and the
    // first date met in a slot is kept.
    std::array<std::optional<double>, 24> dates;  // by month and a day of one or two digits
    QSet<QString> names;
    struct Range {
        std::optional<double> least, greatest;
    };
    std::array<Range, std::size(kNumbers)> ranges;
    for (const conedb::TestRow& r : rows) {
        // Non-finite or invalid dates never reach a slot.
        if (r.date && std::isfinite(*r.date)) {
            const QDate d = platform::dayDate(*r.date);
            if (d.isValid()) {
                std::optional<double>& kept = dates[size_t((d.month() - 1) * 2 + (d.day() >= 10 ? 1 : 0))];
                if (!kept) kept = *r.date;
            }
        }
        // The set drops repeated operator names, so the list holds each name once, in the set's
        // order.
        names.insert(r.operatorName);
        for (size_t i = 0; i < std::size(kNumbers); ++i) {
            const std::optional<double>& v = r.*(kNumbers[i].member);
            // A missing or non-finite reading leaves the range as it was.
            if (!v || !std::isfinite(*v)) continue;
            Range& range = ranges[i];
            if (!range.least || *v < *range.least) range.least = *v;
            if (!range.greatest || *v > *range.greatest) range.greatest = *v;
        }
    }
    for (const std::optional<double>& d : dates)
        if (d) texts[2] << dateTimeText(d);
    texts[4] = QStringList(names.begin(), names.end());
    for (size_t i = 0; i < std::size(kNumbers); ++i) {
        const Range& range = ranges[i];
        // A numeric column with no finite value gets no sample texts.
        if (!range.least) continue;
        QStringList& column = texts[size_t(kNumbers[i].column)];
        column << number(range.least, kNumbers[i].decimals) << number(range.greatest, kNumbers[i].decimals);
    }
    // Duplicates can arise, for example when a single row makes the least and the greatest equal.
    for (QStringList& column : texts) column.removeDuplicates();
    return texts;
}

}  // namespace pelmora

#pragma once
// The Values grid of the drift window: the zero readings' rows as text cells, and the few texts that
// give each column its width without writing out every cell of a busy cone.
#include "conedb/ConeDatabase.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace pelmora {

// The columns: ID and ID_CONE (both read-only), DATE, DS, OPERATOR and the three zero readings.
inline constexpr int kDriftValueColumns = 8;
// A column's heading: the name of its field ("ZEROTEST_QC(NA)").
QString driftValueHeader(int column);
// The field of a test row a column shows; nothing for ID and ID_CONE, which the grid does not change.
std::optional<conedb::TestField> driftValueField(int column);
// A cell's text: the date with its time, numbers with two decimals or their column's finer ones, an
// empty text for a null.
QString driftValueText(const conedb::TestRow& row, int column);
// Per column, the texts among which its widest cell is (digits being equally wide): the least and the
// greatest number, the date of each month with a one- and a two-digit day that occurs, each operator's
// name once. Nothing for a column of nulls only.
std::array<QStringList, kDriftValueColumns> driftValueWidthTexts(const std::vector<conedb::TestRow>& rows);

}  // namespace pelmora

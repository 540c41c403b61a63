#pragma once
// The grid of the 20 GEF quantities shared by the GEF import and export dialogs: "Column No" (the
// quantity number), "Measurement value" (its name) and "Channel No" (the mapped internal channel),
// under the two panels naming the GEF side and the program's side, with the note on grey rows.
#include "presentation/files/GefHeader.h"

#include <QStringList>
#include <QWidget>
#include <array>
#include <string>

class QTableWidget;

namespace presentation {

class GefQuantityGrid : public QWidget {
    Q_OBJECT
public:
    struct Captions {
        QString Note, ColumnNo, MeasurementValue, ChannelNo, GefPanel, ProgramPanel;
    };
    GefQuantityGrid(const GefMap& map, const GefTexts& texts, const Captions& captions, QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    // The "Channel No" cells by quantity (index 0 unused), as Windows-1250 bytes.
    std::array<std::string, kGefQuantities + 1> cells() const;
    // Sets the "Channel No" cell of quantity q (as if typed).
    void setCell(int q, const QString& text);

private:
    QTableWidget* table_;
};

}  // namespace presentation

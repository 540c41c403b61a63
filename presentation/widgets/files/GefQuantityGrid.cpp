/*
 * A widget with a three-column table, one row per GEF quantity: its number, its name and the
 * channel mapped to it. It is filled from a map indexed by quantity. cells() reads the channel
 * column back as CP1250 text, and setCell overwrites one cell. Caption panels sit above the table
 * and a note sits below it. Quantities are numbered from 1, and row q-1 holds quantity q.
 */
#include <presentation/widgets/files/GefQuantityGrid.h>

#include "presentation/model/Channels.h"

#include <platform/Cp1250.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace presentation {

namespace {

// Index of the editable channel column; cells() and setCell() both address it.
constexpr int kChannelColumn = 2;
const QColor kGreyRow(0xC0, 0xC0, 0xC0);

QLabel* panel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

GefQuantityGrid::GefQuantityGrid(const GefMap& map, const GefTexts& texts, const Captions& captions, QWidget* parent)
    : QWidget(parent) {
    table_ = new QTableWidget(kGefQuantities, 3, this);
    table_->setHorizontalHeaderLabels({captions.ColumnNo, captions.MeasurementValue, captions.ChannelNo});
    table_->verticalHeader()->hide();
    for (int q = 1; q <= kGefQuantities; ++q) {
        const int row = q - 1;
        // The map is indexed by quantity number, so it must hold at least kGefQuantities + 1
        // entries; index 0 is never read.
        const int channel = map[static_cast<std::size_t>(q)];
        // Values outside 0 to kChannelCount show as an empty cell. For example, -1 shows blank,
        // while 0 shows "0".
        const QString shown = channel < 0 || channel > kChannelCount ? QString() : QString::number(channel);
        auto* number = new QTableWidgetItem(QString::number(q));
        auto* name = new QTableWidgetItem(platform::fromCp1250(gefQuantity(texts, q).Name));
        auto* cell = new QTableWidgetItem(shown);
        // Number and name cells are enabled but neither editable nor selectable.
        number->setFlags(Qt::ItemIsEnabled);
        name->setFlags(Qt::ItemIsEnabled);
        // A locked quantity's channel cell can be selected but not edited; every other channel
        // cell keeps the default, editable flags.
        if (isLockedGefQuantity(q)) cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Fixed quantities are greyed across all three cells. This is independent of locking, so a
        // row can be grey yet still editable.
        if (isFixedGefQuantity(q))
            for (QTableWidgetItem* item : {number, name, cell}) item->setBackground(kGreyRow);
        table_->setItem(row, 0, number);
        table_->setItem(row, 1, name);
        table_->setItem(row, kChannelColumn, cell);
    }
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The grid asks for the room of all its rows and columns, so that a window holding it opens with
    // every quantity and the whole "Channel No" column in view.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    auto* panels = new QHBoxLayout;
    // The GEF panel gets twice the stretch of the program panel.
    panels->addWidget(panel(captions.GefPanel, this), 2);
    panels->addWidget(panel(captions.ProgramPanel, this), 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(panels);
    layout->addWidget(table_);
    layout->addWidget(new QLabel(captions.Note, this));
}

std::array<std::string, kGefQuantities + 1> GefQuantityGrid::cells() const {
    // Element 0 stays empty so that the array is indexed by quantity number, like the map.
    std::array<std::string, kGefQuantities + 1> out{};
    for (int q = 1; q <= kGefQuantities; ++q)
        out[static_cast<std::size_t>(q)] = platform::toCp1250(table_->item(q - 1, kChannelColumn)->text());
    return out;
}

// q is a quantity number from 1 to kGefQuantities; no range check is made here.
void GefQuantityGrid::setCell(int q, const QString& text) { table_->item(q - 1, kChannelColumn)->setText(text); }

}  // namespace presentation

#include "DissOptionsDlg.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Prompter.h"
#include "recording/Settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace recording {

namespace {
using lang::lng;
namespace T = lang::vardex;

DissTable toTable(const std::array<int32_t, 10>& a) {
    DissTable t{};
    for (std::size_t i = 0; i < 10; ++i)
        t[i] = a[i];
    return t;
}
}  // namespace

TDissFreqDlg::TDissFreqDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DissFreqDlg"));
    setWindowTitle(lng(T::LfDISSFREQ[0]));
    auto* root = new QVBoxLayout(this);
    grid_ = new QTableWidget(9, 3, this);
    grid_->setHorizontalHeaderLabels({lng(T::LfDISSFREQ[5]), lng(T::LfDISSFREQ[6]), lng(T::LfDISSFREQ[7])});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(grid_);
    auto* f = new QFormLayout;
    ieMax_ = new QSpinBox(this);
    ieMax_->setRange(0, 1000000);
    f->addRow(lng(T::LfDISSFREQ[1]), ieMax_);
    root->addLayout(f);
    root->addWidget(new QLabel(lng(T::LfDISSFREQ[2]), this));
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(lng(T::LfDISSFREQ[3]), this);
    auto* cancel = new QPushButton(lng(T::LfDISSFREQ[4]), this);
    auto* saveBtn = new QPushButton(lng(T::LfDISSFREQ[8]), this);
    auto* defaults = new QPushButton(lng(T::LfDISSFREQ[9]), this);
    for (QPushButton* b : {ok, cancel, saveBtn, defaults})
        row->addWidget(b);
    root->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &TDissFreqDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveBtn, &QPushButton::clicked, this, &TDissFreqDlg::save);
    connect(defaults, &QPushButton::clicked, this, &TDissFreqDlg::setDefault);
    fill();
    resize(440, 400);
}

void TDissFreqDlg::fill() {
    const LoggerState& s = state();
    const DissGrid g = fillDissGrid(toTable(s.DissipationIntervals), toTable(s.DissipationSpeeds));
    for (int k = 1; k <= 9; ++k) {
        auto* no = new QTableWidgetItem(QString::number(k));
        no->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(k - 1, 0, no);
        grid_->setItem(k - 1, 1, new QTableWidgetItem(g.timeTo[static_cast<std::size_t>(k)]));
        grid_->setItem(k - 1, 2, new QTableWidgetItem(g.interval[static_cast<std::size_t>(k)]));
    }
    ieMax_->setValue(g.lastInterval.toInt());
}

bool TDissFreqDlg::readGrid() {
    LoggerState& s = state();
    DissGrid g;
    for (int k = 1; k <= 9; ++k) {
        g.timeTo[static_cast<std::size_t>(k)] = grid_->item(k - 1, 1)->text();
        g.interval[static_cast<std::size_t>(k)] = grid_->item(k - 1, 2)->text();
    }
    g.lastInterval = QString::number(ieMax_->value());
    DissTable intervals = toTable(s.DissipationIntervals), speeds = toTable(s.DissipationSpeeds);
    DissGridTexts texts{lng(T::LuDISSFREQ[0]), lng(T::LuDISSFREQ[1])};
    const QString error = readDissGrid(g, intervals, speeds, texts);
    for (std::size_t i = 0; i < 10; ++i) {
        s.DissipationIntervals[i] = intervals[i];
        s.DissipationSpeeds[i] = speeds[i];
    }
    if (!error.isEmpty()) {
        platform::prompter().warning(error);
        return false;
    }
    return true;
}

void TDissFreqDlg::accept() {
    if (readGrid())
        QDialog::accept();
}

bool TDissFreqDlg::save() {
    if (!readGrid())
        return false;
    return WriteDissipationConfig(state());
}

void TDissFreqDlg::setDefault() {
    LoggerState& s = state();
    for (std::size_t i = 0; i < 10; ++i) {
        s.DissipationIntervals[i] = kDefaultDissIntervals[i];
        s.DissipationSpeeds[i] = kDefaultDissSpeeds[i];
    }
    fill();
}

void ShowDissipationOptions(QWidget* parent) {
    TDissFreqDlg d(parent);
    d.exec();
}

}  // namespace recording

#include "DisplayOptionsDlgs.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/Prompter.h"
#include "NavButtonsWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace recording {

namespace {
using lang::lng;
namespace T = lang::vardex;

QDialogButtonBox* okCancel(QDialog* d) {
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

QString channelName(int c) { return platform::fromCp1250(state().ChannelNames[static_cast<std::size_t>(c)]); }
}  // namespace

// ---- View options

TOpcjeWyswFrm::TOpcjeWyswFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OpcjeWyswFrm"));
    setWindowTitle(lng(T::LfOPCWYSW[0]));
    form_ = loadViewOptions(state());
    auto* root = new QVBoxLayout(this);
    auto* unit = new QGroupBox(lng(T::LfOPCWYSW[26]), this);
    auto* ul = new QHBoxLayout(unit);
    metres_ = new QRadioButton(QStringLiteral("[m]"), unit);
    feet_ = new QRadioButton(QStringLiteral("[ft]"), unit);
    ul->addWidget(metres_);
    ul->addWidget(feet_);
    (form_.feet ? feet_ : metres_)->setChecked(true);
    root->addWidget(unit);
    auto* range = new QFormLayout;
    from_ = new QDoubleSpinBox(this);
    to_ = new QDoubleSpinBox(this);
    for (QDoubleSpinBox* e : {from_, to_}) {
        e->setRange(-100 * kFeetPerMetre, 100 * kFeetPerMetre);
        e->setDecimals(2);
    }
    from_->setValue(form_.from);
    to_->setValue(form_.to);
    range->addRow(lng(T::LfOPCWYSW[7]), from_);
    range->addRow(lng(T::LfOPCWYSW[1]), to_);
    root->addLayout(range);
    connect(feet_, &QRadioButton::toggled, this, [this](bool on) {
        fromControls();
        switchViewUnit(form_, on);
        from_->setValue(form_.from);
        to_->setValue(form_.to);
    });
    auto* windows = new QGridLayout;
    for (int w = 0; w < 4; ++w) {
        windows->addWidget(new QLabel(lng(T::LfOPCWYSW[3 + w]), this), w, 0);
        Kanal[w] = new QComboBox(this);
        Kanal[w]->setObjectName(QStringLiteral("Kanal_%1").arg(QChar('A' + w)));
        for (int c : kViewChannels)
            Kanal[w]->addItem(channelName(c));
        E_Kan[w] = new QSpinBox(this);
        E_Kan[w]->setRange(1, 15);
        E_Kan[w]->setValue(form_.channels[static_cast<std::size_t>(w)]);
        Kanal[w]->setCurrentIndex(std::max(0, viewChannelItem(form_.channels[static_cast<std::size_t>(w)])));
        connect(Kanal[w], &QComboBox::currentIndexChanged, this,
                [this, w](int item) { E_Kan[w]->setValue(viewItemChannel(item)); });
        connect(E_Kan[w], &QSpinBox::valueChanged, this, [this, w](int c) {
            const int item = viewChannelItem(c);
            if (item >= 0)
                Kanal[w]->setCurrentIndex(item);
        });
        windows->addWidget(Kanal[w], w, 1);
        windows->addWidget(E_Kan[w], w, 2);
    }
    root->addLayout(windows);
    auto* graphs = new QGroupBox(lng(T::LfOPCWYSW[17]), this);
    auto* gl = new QVBoxLayout(graphs);
    for (int i = 0; i < 4; ++i) {
        graphs_[i] = new QRadioButton(lng(T::LfOPCWYSW[18 + i]), graphs);
        gl->addWidget(graphs_[i]);
        connect(graphs_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                for (int w = 0; w < 4; ++w)
                    Kanal[w]->setEnabled(w <= i);
        });
    }
    graphs_[std::clamp(form_.graphs, 1, 4) - 1]->setChecked(true);
    root->addWidget(graphs);
    auto* autoscale = new QGroupBox(lng(T::LfOPCWYSW[22]), this);
    auto* al = new QVBoxLayout(autoscale);
    move_ = new QRadioButton(lng(T::LfOPCWYSW[23]), autoscale);
    increase_ = new QRadioButton(lng(T::LfOPCWYSW[24]), autoscale);
    al->addWidget(move_);
    al->addWidget(increase_);
    (form_.moveRange ? move_ : increase_)->setChecked(true);
    root->addWidget(autoscale);
    bold_ = new QCheckBox(lng(T::LfOPCWYSW[25]), this);
    bold_->setChecked(form_.bold);
    root->addWidget(bold_);
    root->addWidget(okCancel(this));
}

void TOpcjeWyswFrm::fromControls() {
    form_.from = from_->value();
    form_.to = to_->value();
    form_.feet = feet_->isChecked();
    for (int i = 0; i < 4; ++i)
        if (graphs_[i]->isChecked())
            form_.graphs = i + 1;
    for (int w = 0; w < 4; ++w)
        form_.channels[static_cast<std::size_t>(w)] = E_Kan[w]->value();
    form_.moveRange = move_->isChecked();
    form_.bold = bold_->isChecked();
}

void TOpcjeWyswFrm::accept() {
    fromControls();
    if (auto refusal = acceptViewOptions(form_, state())) {
        if (refusal->focusWindow >= 0)
            Kanal[refusal->focusWindow]->setFocus();
        return;
    }
    QDialog::accept();
}

// ---- Ranges

TLevelFrm::TLevelFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LevelFrm"));
    setWindowTitle(lng(T::LfLEVLFRM[0]));
    rows_ = loadRanges(state());
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(lng(T::LfLEVLFRM[1]), this));
    grid_ = new QTableWidget(static_cast<int>(rows_.size()), 4, this);
    grid_->setHorizontalHeaderLabels({lng(T::LuLEVLFRM[0]), lng(T::LuLEVLFRM[1]), lng(T::LuLEVLFRM[2]),
                                      lng(T::LuLEVLFRM[3])});
    grid_->verticalHeader()->hide();
    const auto fill = [this] {
        for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
            auto* name = new QTableWidgetItem(rows_[static_cast<std::size_t>(r)].name);
            name->setFlags(Qt::ItemIsEnabled);
            grid_->setItem(r, 0, name);
            for (int c = 0; c < 3; ++c) {
                auto* cell = new QTableWidgetItem(rows_[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)]);
                cell->setTextAlignment(Qt::AlignCenter);
                grid_->setItem(r, c + 1, cell);
            }
        }
        grid_->resizeColumnsToContents();
    };
    fill();
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0 || rangeCellAcceptable(item->text()))
            return;
        platform::prompter().beep();
        QString t = item->text();
        t.chop(1);
        item->setText(t);
    });
    root->addWidget(grid_);
    auto* reset = new QPushButton(lng(T::LfLEVLFRM[5]), this);
    connect(reset, &QPushButton::clicked, this, [this, fill] {
        resetRanges(rows_, state());
        QSignalBlocker block(grid_);
        fill();
    });
    root->addWidget(reset);
    root->addWidget(okCancel(this));
    resize(560, 480);
}

void TLevelFrm::accept() {
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        for (int c = 0; c < 3; ++c)
            rows_[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)] = grid_->item(r, c + 1)->text();
    if (auto error = acceptRanges(rows_, state())) {
        platform::prompter().error(*error);
        return;
    }
    QDialog::accept();
}

// ---- Channel units

TfrmUnits::TfrmUnits(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUnits"));
    setWindowTitle(QStringLiteral("Channel units"));
    const UnitsForm form = loadUnits(state());
    auto* root = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    for (std::size_t n = 0; n < kUnitRowChannels.size(); ++n) {
        combos_[n] = new QComboBox(this);
        combos_[n]->setObjectName(QStringLiteral("cb%1").arg(n + 1));
        for (const UnitChoice& u : unitListFor(kUnitRowChannels[n]))
            combos_[n]->addItem(u.name);
        combos_[n]->setCurrentIndex(form.chosen[n]);
        f->addRow(channelName(kUnitRowChannels[n]), combos_[n]);
    }
    root->addLayout(f);
    root->addWidget(okCancel(this));
}

void TfrmUnits::accept() {
    UnitsForm form;
    for (std::size_t n = 0; n < combos_.size(); ++n)
        form.chosen[n] = combos_[n]->currentIndex();
    acceptUnits(form, state());
    QDialog::accept();
}

// ---- Colours

TColorForm::TColorForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(lng(T::LfColDlg[0]));
    form_ = loadColors(state());
    auto* root = new QVBoxLayout(this);
    auto picker = [this, root](const QString& caption, BgrColor* colour, QCheckBox*& standard,
                               const QString& standardCaption) {
        auto* row = new QHBoxLayout;
        auto* b = new QPushButton(caption, this);
        standard = standardCaption.isEmpty() ? nullptr : new QCheckBox(standardCaption, this);
        connect(b, &QPushButton::clicked, this, [this, colour] {
            const QColor c = QColorDialog::getColor(toQColor(*colour), this);
            if (c.isValid())
                *colour = BgrColor(c.red()) | BgrColor(c.green()) << 8 | BgrColor(c.blue()) << 16;
        });
        row->addWidget(b);
        if (standard)
            row->addWidget(standard);
        root->addLayout(row);
    };
    picker(lng(T::LfColDlg[1]), &form_.bar, barStd_, lng(T::LfColDlg[10]));
    picker(lng(T::LfColDlg[2]), &form_.buttonFrom, btnStd_, lng(T::LfColDlg[13]));
    QCheckBox* none = nullptr;
    picker(lng(T::LfColDlg[2]) + QStringLiteral(" 2"), &form_.buttonTo, none, QString());
    picker(lng(T::LfColDlg[3]), &form_.exit, exitStd_, lng(T::LfColDlg[16]));
    picker(lng(T::LfColDlg[6]), &form_.labelBackground, labelTransparent_, lng(T::LfColDlg[26]));
    picker(lng(T::LfColDlg[7]), &form_.labelFont, none, QString());
    barStd_->setChecked(form_.barStandard);
    btnStd_->setChecked(form_.buttonsStandard);
    exitStd_->setChecked(form_.exitStandard);
    labelTransparent_->setChecked(form_.labelTransparent);
    root->addWidget(okCancel(this));
}

void TColorForm::accept() {
    form_.barStandard = barStd_->isChecked();
    form_.buttonsStandard = btnStd_->isChecked();
    form_.exitStandard = exitStd_->isChecked();
    form_.labelTransparent = labelTransparent_->isChecked();
    acceptColors(form_, state());
    QDialog::accept();
}

// ---- Flags

TFlagsForm::TFlagsForm(bool testRunning, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FlagsForm"));
    setWindowTitle(lng(T::LfFlagsFrm[0]));
    form_ = loadFlags(state(), testRunning);
    auto* root = new QVBoxLayout(this);
    grid_ = new QTableWidget(kFlagCount, 2, this);
    grid_->setHorizontalHeaderLabels({lng(T::LuFlagsFrm[0]), lng(T::LuFlagsFrm[1])});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    for (int i = 0; i < kFlagCount; ++i) {
        auto* number = new QTableWidgetItem(flagRowNumber(i));
        number->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(i, 0, number);
        auto* text = new QTableWidgetItem(form_.texts[static_cast<std::size_t>(i)]);
        if (form_.readOnly)
            text->setFlags(Qt::ItemIsEnabled);
        grid_->setItem(i, 1, text);
    }
    root->addWidget(grid_);
    auto* box = new QGroupBox(lng(T::LfFlagsFrm[1]), this);
    auto* bl = new QHBoxLayout(box);
    for (int i = 0; i < 4; ++i) {
        view_[i] = new QRadioButton(lng(T::LfFlagsFrm[2 + i]), box);
        bl->addWidget(view_[i]);
    }
    view_[std::clamp(form_.view, 0, 3)]->setChecked(true);
    root->addWidget(box);
    root->addWidget(okCancel(this));
    resize(420, 560);
}

void TFlagsForm::accept() {
    for (int i = 0; i < kFlagCount; ++i)
        form_.texts[static_cast<std::size_t>(i)] = grid_->item(i, 1)->text();
    for (int i = 0; i < 4; ++i)
        if (view_[i]->isChecked())
            form_.view = i;
    acceptFlags(form_, state());
    QDialog::accept();
}

bool ShowViewOptions(QWidget* parent) {
    TOpcjeWyswFrm d(parent);
    return d.exec() == QDialog::Accepted;
}
bool ShowRanges(QWidget* parent) {
    TLevelFrm d(parent);
    return d.exec() == QDialog::Accepted;
}
bool ShowChannelUnits(QWidget* parent) {
    TfrmUnits d(parent);
    return d.exec() == QDialog::Accepted;
}
bool ShowColorOptions(QWidget* parent) {
    TColorForm d(parent);
    return d.exec() == QDialog::Accepted;
}
bool ShowFlagsOptions(bool testRunning, QWidget* parent) {
    TFlagsForm d(testRunning, parent);
    return d.exec() == QDialog::Accepted;
}

}  // namespace recording

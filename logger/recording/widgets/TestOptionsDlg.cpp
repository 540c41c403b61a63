#include "TestOptionsDlg.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace recording {

namespace {

using lang::lng;
namespace T = lang::vardex;

QLineEdit* shortEdit(QWidget* parent, int maxLength = 12) {
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    return e;
}

// A short text edit that refuses the header separators "," "=" ";".
QLineEdit* headerEdit(QWidget* parent) {
    auto* e = shortEdit(parent);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,=;]*")), e));
    return e;
}

QDoubleSpinBox* floatEdit(QWidget* parent, double min, double max, int decimals = 2) {
    auto* e = new QDoubleSpinBox(parent);
    e->setRange(min, max);
    e->setDecimals(decimals);
    e->setSingleStep(0.01);
    return e;
}

}  // namespace

TOptionsDlg::TOptionsDlg(bool newTest, double conePR, int rodLengthState, QWidget* parent)
    : QDialog(parent), newTest_(newTest), conePR_(conePR) {
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(lng(T::LfOPTIONS[0]));
    auto* root = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    root->addLayout(columns);

    // General
    auto* general = new QGroupBox(lng(T::LfOPTIONS[16]), this);
    auto* g = new QFormLayout(general);
    operator_ = shortEdit(general);
    operator_->setObjectName(QStringLiteral("EditOperator"));
    project_ = shortEdit(general);
    date_ = shortEdit(general);
    borehole_ = shortEdit(general);
    borehole_->setObjectName(QStringLiteral("EditBereholeNo"));
    testNo_ = shortEdit(general);
    ground_ = floatEdit(general, -100000, 100000);
    predrill_ = floatEdit(general, 0, 100000);
    density_ = floatEdit(general, -100000, 100000, 3);
    water_ = new QLineEdit(general);
    water_->setObjectName(QStringLiteral("FEditWater"));
    water_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), water_));
    groundLabel_ = new QLabel(general);
    predrillLabel_ = new QLabel(general);
    waterLabel_ = new QLabel(general);
    g->addRow(lng(T::LfOPTIONS[17]), operator_);
    g->addRow(lng(T::LfOPTIONS[18]), project_);
    g->addRow(lng(T::LfOPTIONS[19]), date_);
    g->addRow(lng(T::LfOPTIONS[20]), borehole_);
    g->addRow(lng(T::LfOPTIONS[21]), testNo_);
    g->addRow(groundLabel_, ground_);
    g->addRow(predrillLabel_, predrill_);
    g->addRow(lng(T::LfOPTIONS[24]), density_);
    g->addRow(waterLabel_, water_);
    auto* unitBox = new QGroupBox(QStringLiteral("Units"), general);
    auto* ub = new QHBoxLayout(unitBox);
    metres_ = new QRadioButton(QStringLiteral("[m]"), unitBox);
    feet_ = new QRadioButton(QStringLiteral("[ft]"), unitBox);
    ub->addWidget(metres_);
    ub->addWidget(feet_);
    g->addRow(unitBox);
    auto* soundBox = new QGroupBox(QStringLiteral("Sounding"), general);
    auto* sb = new QHBoxLayout(soundBox);
    onLand_ = new QRadioButton(QStringLiteral("On land"), soundBox);
    offshore_ = new QRadioButton(QStringLiteral("Offshore"), soundBox);
    sb->addWidget(onLand_);
    sb->addWidget(offshore_);
    g->addRow(soundBox);
    columns->addWidget(general);

    // Coordinates, geographical coordinates, road
    auto* middle = new QVBoxLayout;
    auto* coords = new QGroupBox(lng(T::LfOPTIONS[3]), this);
    auto* c = new QFormLayout(coords);
    x_ = floatEdit(coords, -10000000, 10000000);
    y_ = floatEdit(coords, -10000000, 10000000);
    c->addRow(lng(T::LfOPTIONS[4]), x_);
    c->addRow(lng(T::LfOPTIONS[5]), y_);
    middle->addWidget(coords);
    auto* geo = new QGroupBox(lng(T::LfOPTIONS[6]), this);
    auto* gg = new QGridLayout(geo);
    auto coordRow = [&](int row, const QString& label, QLineEdit*& deg, QLineEdit*& min, QLineEdit*& sec,
                        QComboBox*& letter, const QStringList& letters) {
        gg->addWidget(new QLabel(label, geo), row, 0);
        deg = shortEdit(geo, 4);
        min = shortEdit(geo, 2);
        sec = shortEdit(geo, 6);
        letter = new QComboBox(geo);
        letter->addItems(letters);
        gg->addWidget(deg, row, 1);
        gg->addWidget(min, row, 2);
        gg->addWidget(sec, row, 3);
        gg->addWidget(letter, row, 4);
    };
    coordRow(0, lng(T::LfOPTIONS[7]), latDeg_, latMin_, latSec_, latLet_, {QStringLiteral("N"), QStringLiteral("S")});
    coordRow(1, lng(T::LfOPTIONS[8]), longDeg_, longMin_, longSec_, longLet_, {QStringLiteral("E"), QStringLiteral("W")});
    middle->addWidget(geo);
    auto* road = new QGroupBox(lng(T::LfOPTIONS[9]), this);
    auto* r = new QFormLayout(road);
    section_ = headerEdit(road);
    left_ = headerEdit(road);
    right_ = headerEdit(road);
    r->addRow(lng(T::LfOPTIONS[10]), section_);
    r->addRow(lng(T::LfOPTIONS[11]), left_);
    r->addRow(lng(T::LfOPTIONS[12]), right_);
    middle->addWidget(road);
    columns->addLayout(middle);

    // Logging options and alarms
    auto* right = new QVBoxLayout;
    auto* logging = new QGroupBox(lng(T::LfOPTIONS[26]), this);
    auto* l = new QFormLayout(logging);
    auto* modeBox = new QGroupBox(QStringLiteral("Pus&hing mode"), logging);
    auto* mb = new QVBoxLayout(modeBox);
    sideClamping_ = new QRadioButton(QStringLiteral("Side clamping"), modeBox);
    topMounted_ = new QRadioButton(QStringLiteral("Top mounted microphone"), modeBox);
    mb->addWidget(sideClamping_);
    mb->addWidget(topMounted_);
    l->addRow(modeBox);
    interval_ = new QSpinBox(logging);
    interval_->setRange(10, 32000);
    l->addRow(lng(T::LfOPTIONS[27]), interval_);
    rodLength_ = new QLabel(logging);
    l->addRow(QStringLiteral("Rod length:"), rodLength_);
    logFile_ = new QLabel(lng(T::LfOPTIONS[32]), logging);
    l->addRow(logFile_);
    right->addWidget(logging);
    auto* alarms = new QGroupBox(lng(T::LfOPTIONS[29]), this);
    auto* a = new QFormLayout(alarms);
    tilt_ = new QSpinBox(alarms);
    tilt_->setRange(-1000000, 90);
    a->addRow(lng(T::LfOPTIONS[30]), tilt_);
    auto* prRow = new QHBoxLayout;
    prDb_ = new QRadioButton(QStringLiteral("Read from database"), alarms);
    prSet_ = new QRadioButton(QStringLiteral("Set"), alarms);
    prValue_ = floatEdit(alarms, 0.01, 1000);
    auto* prGroup = new QButtonGroup(alarms);
    prGroup->addButton(prDb_);
    prGroup->addButton(prSet_);
    prRow->addWidget(prDb_);
    prRow->addWidget(prSet_);
    prRow->addWidget(prValue_);
    a->addRow(lng(T::LfOPTIONS[31]), prRow);
    auto* fRow = new QHBoxLayout;
    forceDb_ = new QRadioButton(QStringLiteral("Read from database"), alarms);
    forceSet_ = new QRadioButton(QStringLiteral("Set"), alarms);
    forceValue_ = floatEdit(alarms, 0.01, 1000);
    auto* fGroup = new QButtonGroup(alarms);
    fGroup->addButton(forceDb_);
    fGroup->addButton(forceSet_);
    fRow->addWidget(forceDb_);
    fRow->addWidget(forceSet_);
    fRow->addWidget(forceValue_);
    a->addRow(QStringLiteral("Force [kN]"), fRow);
    right->addWidget(alarms);
    columns->addLayout(right);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(lng(T::LfOPTIONS[1]));
    buttons->button(QDialogButtonBox::Cancel)->setText(lng(T::LfOPTIONS[2]));
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TOptionsDlg::reject);
    root->addWidget(buttons);

    form_ = loadTestOptions(state(), rodLengthState);
    toControls();

    connect(feet_, &QRadioButton::toggled, this, [this](bool on) {
        fromControls();
        switchTestOptionsUnit(form_, on);
        toControls();
    });
    connect(offshore_, &QRadioButton::toggled, this, [this](bool on) {
        form_.offshore = on;
        updateLabels();
    });
    connect(prSet_, &QRadioButton::toggled, prValue_, &QWidget::setEnabled);
    connect(forceSet_, &QRadioButton::toggled, forceValue_, &QWidget::setEnabled);
    connect(water_, &QLineEdit::editingFinished, this, [this] {
        fromControls();
        if (auto msg = checkWaterValue(form_)) {
            platform::prompter().warning(*msg);
            water_->setFocus();
        }
    });
    operator_->setFocus();
}

void TOptionsDlg::updateLabels() {
    groundLabel_->setText(lng(T::LfOPTIONS[22]) + QLatin1Char(' ') + form_.unitLabel());
    predrillLabel_->setText(lng(T::LfOPTIONS[23]) + QLatin1Char(' ') + form_.unitLabel());
    waterLabel_->setText(form_.waterLabel() + QLatin1Char(' ') + form_.unitLabel());
}

void TOptionsDlg::toControls() {
    const TestOptionsForm& f = form_;
    const QSignalBlocker b1(feet_), b2(metres_), b3(offshore_), b4(onLand_);
    operator_->setText(f.operatorName);
    project_->setText(f.projectNo);
    date_->setText(f.date);
    borehole_->setText(f.boreholeNo);
    testNo_->setText(f.testNo);
    ground_->setValue(f.groundLevel);
    predrill_->setValue(f.preDrilling);
    density_->setValue(f.firstDensity);
    water_->setText(f.water);
    (f.feet ? feet_ : metres_)->setChecked(true);
    (f.offshore ? offshore_ : onLand_)->setChecked(true);
    x_->setValue(f.x);
    y_->setValue(f.y);
    latDeg_->setText(f.latDeg);
    latMin_->setText(f.latMin);
    latSec_->setText(f.latSec);
    latLet_->setCurrentText(f.latLetter);
    longDeg_->setText(f.longDeg);
    longMin_->setText(f.longMin);
    longSec_->setText(f.longSec);
    longLet_->setCurrentText(f.longLetter);
    section_->setText(f.section);
    left_->setText(f.leftSide);
    right_->setText(f.rightSide);
    (f.topMounted ? topMounted_ : sideClamping_)->setChecked(true);
    interval_->setValue(f.interval);
    interval_->setEnabled(f.intervalEnabled);
    tilt_->setValue(f.tilt);
    (f.prManual ? prSet_ : prDb_)->setChecked(true);
    prValue_->setValue(f.prValue);
    prValue_->setEnabled(f.prValueEnabled());
    forceDb_->setEnabled(f.forceDbEnabled);
    (f.forceManual ? forceSet_ : forceDb_)->setChecked(true);
    forceValue_->setValue(f.forceValue);
    forceValue_->setEnabled(f.forceValueEnabled());
    rodLength_->setText(f.rodLengthText);
    logFile_->setVisible(f.logFileVisible);
    updateLabels();
}

void TOptionsDlg::fromControls() {
    TestOptionsForm& f = form_;
    f.operatorName = operator_->text();
    f.projectNo = project_->text();
    f.date = date_->text();
    f.boreholeNo = borehole_->text();
    f.testNo = testNo_->text();
    f.groundLevel = ground_->value();
    f.preDrilling = predrill_->value();
    f.firstDensity = density_->value();
    f.water = water_->text();
    f.offshore = offshore_->isChecked();
    f.x = x_->value();
    f.y = y_->value();
    f.latDeg = latDeg_->text();
    f.latMin = latMin_->text();
    f.latSec = latSec_->text();
    f.latLetter = latLet_->currentText();
    f.longDeg = longDeg_->text();
    f.longMin = longMin_->text();
    f.longSec = longSec_->text();
    f.longLetter = longLet_->currentText();
    f.section = section_->text();
    f.leftSide = left_->text();
    f.rightSide = right_->text();
    f.topMounted = topMounted_->isChecked();
    f.interval = interval_->value();
    f.tilt = tilt_->value();
    f.prManual = prSet_->isChecked();
    f.prValue = prValue_->value();
    f.forceManual = forceSet_->isChecked();
    f.forceValue = forceValue_->value();
}

void TOptionsDlg::accept() {
    fromControls();
    SaveFileChooser dialogChooser(this);
    TestFileChooser* chooser = chooser_ ? chooser_ : &dialogChooser;
    auto refusal = acceptTestOptions(form_, state(), conePR_, newTest_, chooser);
    if (!refusal) {
        QDialog::accept();
        return;
    }
    if (!refusal->message.isEmpty() && refusal->focus != OptionsField::None)
        platform::prompter().warning(refusal->message);
    switch (refusal->focus) {
    case OptionsField::Water: water_->setFocus(); water_->selectAll(); break;
    case OptionsField::PointResistance: prValue_->setFocus(); break;
    case OptionsField::Force: forceValue_->setFocus(); break;
    case OptionsField::None: break;
    }
}

std::optional<QString> SaveFileChooser::chooseSaveFile(const QString& folder, const QString& filter,
                                                       const QString& defaultExt,
                                                       const QString& suggested) {
    // "CPT files(*.cpt)|*.cpt" -> "CPT files(*.cpt)"
    const QString qtFilter = filter.section(QLatin1Char('|'), 0, 0);
    QFileDialog dlg(parent_, QString(), folder, qtFilter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(defaultExt);
    dlg.selectFile(suggested);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().front();
}

bool ShowTestOptionsForNewTest(QWidget* parent, double conePR, int rodLengthState) {
    TOptionsDlg dlg(true, conePR, rodLengthState, parent);
    return dlg.exec() == QDialog::Accepted;
}

void ShowTestOptions(QWidget* parent, double conePR, int rodLengthState) {
    TOptionsDlg dlg(false, conePR, rodLengthState, parent);
    dlg.exec();
}

}  // namespace recording

/*
 * Builds the test-info dialog, which edits a test's header, logging and alarm options and checks
 * them before they are taken. The constructor lays out six groups of fields and loads a
 * TestOptionsForm with loadTestOptions. It copies that form into the widgets with toControls and
 * only afterwards wires the controls that react to each other. The form is the state shared
 * between widgets and logic: fromControls copies it back. accept first lets the number edits
 * confirm their typed text, then passes the form to acceptTestOptions. That call either closes the
 * dialog or returns a refusal naming a message and a field to focus. SaveFileChooser and the two
 * Show functions supply the file chooser and run the dialog modally.
 */
#include "recording/widgets/TestOptionsDlg.h"

#include <platform/DialogButtons.h>

#include "conelink/widgets/InterfaceSettingsDialogs.h"

#include "controls/NumEdit.h"
#include "controls/SelEdit.h"

#include "conedb/ConeDatabase.h"

#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace recording {

namespace {

using lang::lng;
namespace T = lang::vardex;

// The characters that separate the values of a test file's header.
const QString kHeaderSeparators = QStringLiteral(",=;");

// A short header text: at most 12 characters (or `length`), the header separators and the characters
// the test file's code page cannot hold refused.
controls::TSelEdit* headerEdit(QWidget* parent, const char* name, int length = 12) {
    auto* e = new controls::TSelEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(length);
    // Separators are refused as they are typed, so a header value cannot carry the characters that
    // split the header's values.
    e->SetDisabledChars(kHeaderSeparators);
    e->SetCp1250Only(true);
    return e;
}

// Number edit for decimals within min..max, with two decimals unless asked for more. Like intEdit,
// it keeps the text exactly as typed for numbersTaken or numbersRead to judge later.
controls::TFEdit* floatEdit(QWidget* parent, const char* name, double min, double max, int digits = 2) {
    auto* e = new controls::TFEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    e->SetMinimum(min);
    e->SetMaximum(max);
    e->SetDigits(digits);
    return e;
}

controls::TIEdit* intEdit(QWidget* parent, const char* name, int32_t min, int32_t max) {
    auto* e = new controls::TIEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    e->SetMinimum(min);
    e->SetMaximum(max);
    return e;
}

// A number shown with the edit's own format.
void showValue(controls::TFEdit* e, double v) { e->SetValue(v); }

}  // namespace

// newTest_ and conePR_ are kept for accept and for the database radio handlers; rodLengthState is
// used only to load the form.
TOptionsDlg::TOptionsDlg(TestRecord& test, ChannelTable& channels, AlarmSettings& alarms, LoggerFolders& folders,
                         conelink::ConeSession& link, bool newTest, double conePR, int rodLengthState, QWidget* parent)
    : QDialog(parent),
      test_(test),
      channels_(channels),
      alarms_(alarms),
      folders_(folders),
      link_(link),
      newTest_(newTest),
      conePR_(conePR) {
    setObjectName(QStringLiteral("OptionsDlg"));
    setWindowTitle(lng(T::LfOPTIONS[0]));
    // Two rows: the test's header (general, coordinates, road) above, how it is logged and its
    // alarms below, so that every field shows its whole value on a small screen.
    auto* root = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    header->addWidget(buildGeneralGroup());
    auto* places = new QVBoxLayout;
    places->addWidget(buildCoordinatesGroup());
    places->addWidget(buildGeographicalGroup());
    places->addWidget(buildRoadGroup());
    places->addStretch(1);
    header->addLayout(places);
    root->addLayout(header);
    auto* logging = new QHBoxLayout;
    logging->addWidget(buildLoggingGroup());
    logging->addWidget(buildAlarmsGroup());
    root->addLayout(logging);

    // The OK and Cancel row uses localized captions, and OK accepts the dialog, which runs the
    // overridden accept below.
    root->addLayout(
        platform::okCancelRow(this, platform::OkClick::Accepts, lng(T::LfOPTIONS[1]), lng(T::LfOPTIONS[2])).Row);

    // Order matters. The widgets must exist before the form is copied into them, and
    // connectControls runs after toControls, so filling the fields starts no unit conversion or
    // water check.
    form_ = loadTestOptions(test_, channels_, alarms_, link_, rodLengthState, conePR_);
    toControls();
    connectControls();
    operator_->setFocus();
}

QGroupBox* TOptionsDlg::buildGeneralGroup() {
    auto* general = new QGroupBox(lng(T::LfOPTIONS[16]), this);
    auto* g = new QFormLayout(general);
    // No longer than the cone database keeps it, so that the test file and the cone's history agree.
    operator_ = headerEdit(general, "EditOperator", conedb::kOperatorWidth);
    project_ = headerEdit(general, "EditProjektNo");
    date_ = headerEdit(general, "EditDate");
    borehole_ = headerEdit(general, "EditBereholeNo");
    testNo_ = headerEdit(general, "EditNr");
    // Ground level and first density accept -100000..100000; pre-drilling cannot be negative.
    ground_ = floatEdit(general, "FEditZ", -100000, 100000);
    predrill_ = floatEdit(general, "FEditPredr", 0, 100000);
    density_ = floatEdit(general, "FEditFirstDens", -100000, 100000);
    // The water value: digits and the point only (a comma is the point); a "-" is swallowed before the
    // filter sees it.
    water_ = new controls::TSelEdit(general);
    water_->setObjectName(QStringLiteral("FEditWater"));
    water_->SetEnabledChars(QStringLiteral("0123456789."));
    water_->SetDecimalComma(true);
    water_->SetKeepsSeparators(true);  // "1,5,5" stays as typed, refused on OK
    // Setting the key to 0 is how the handler swallows a typed minus sign.
    water_->OnKeyPress = [](controls::TSelEdit*, char16_t& key) {
        if (key == u'-') key = 0;
    };
    // Sized like the ground edit so the water value is not drawn narrower than the other numbers
    // in the column.
    water_->setMinimumWidth(ground_->minimumSizeHint().width());
    // Labels whose text follows the unit and the sounding type; their mnemonics reach their fields.
    groundLabel_ = new QLabel(general);
    predrillLabel_ = new QLabel(general);
    waterLabel_ = new QLabel(general);
    groundLabel_->setBuddy(ground_);
    predrillLabel_->setBuddy(predrill_);
    waterLabel_->setBuddy(water_);
    g->addRow(lng(T::LfOPTIONS[17]), operator_);
    g->addRow(lng(T::LfOPTIONS[18]), project_);
    g->addRow(lng(T::LfOPTIONS[19]), date_);
    g->addRow(lng(T::LfOPTIONS[20]), borehole_);
    g->addRow(lng(T::LfOPTIONS[21]), testNo_);
    g->addRow(groundLabel_, ground_);
    g->addRow(predrillLabel_, predrill_);
    g->addRow(lng(T::LfOPTIONS[24]), density_);
    g->addRow(waterLabel_, water_);
    // Each radio pair has its own group box as parent, so the unit choice and the sounding choice
    // are auto-exclusive separately from each other.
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
    return general;
}

QGroupBox* TOptionsDlg::buildCoordinatesGroup() {
    auto* coords = new QGroupBox(lng(T::LfOPTIONS[3]), this);
    auto* c = new QFormLayout(coords);
    // Plane coordinates accept -10000000..10000000 with two decimals.
    x_ = floatEdit(coords, "FEditX", -10000000, 10000000);
    y_ = floatEdit(coords, "FEditY", -10000000, 10000000);
    c->addRow(lng(T::LfOPTIONS[4]), x_);
    c->addRow(lng(T::LfOPTIONS[5]), y_);
    return coords;
}

QGroupBox* TOptionsDlg::buildGeographicalGroup() {
    auto* geo = new QGroupBox(lng(T::LfOPTIONS[6]), this);
    auto* gg = new QGridLayout(geo);
    // Degrees, minutes below 60, seconds below 60 with 3 decimals, the hemisphere letter.
    auto coordRow = [&](int row, const QString& label, const char* prefix, int32_t maxDegrees, controls::TIEdit*& deg,
                        controls::TIEdit*& min, controls::TFEdit*& sec, QComboBox*& letter,
                        const QStringList& letters) {
        auto* caption = new QLabel(label, geo);
        gg->addWidget(caption, row, 0);
        // Object names are built from the prefix: "edLat" gives "edLatDeg", "edLatMin" and
        // "edLatSec".
        const QByteArray p(prefix);
        deg = intEdit(geo, p + "Deg", 0, maxDegrees);
        min = intEdit(geo, p + "Min", 0, 59);
        sec = floatEdit(geo, p + "Sec", 0, 59.999, 3);
        caption->setBuddy(deg);
        // The field name used in refusals drops the label's colon, so a label "Lat:" gives "Lat
        // degrees", "Lat minutes" and "Lat seconds".
        const QString name = QString(label).remove(QLatin1Char(':'));
        deg->SetFieldName(name + QStringLiteral(" degrees"));
        deg->SetTakes(QString::fromStdString(platform::takesWhole("degrees")));
        min->SetFieldName(name + QStringLiteral(" minutes"));
        min->SetTakes(QString::fromStdString(platform::takesWhole("minutes")));
        sec->SetFieldName(name + QStringLiteral(" seconds"));
        sec->SetTakes(QString::fromStdString(platform::takesDecimal("seconds")));
        for (controls::NumberEdit* e : std::initializer_list<controls::NumberEdit*>{deg, min, sec})
            e->clear();  // an empty part stays empty until typed into
        letter = new QComboBox(geo);
        letter->setObjectName(QLatin1String(p + "Let"));
        letter->addItems(letters);
        // Each part followed by its mark, so that the three boxes say what goes in them.
        int column = 1;
        // The shared column counter places degrees at 1 and its mark at 2, minutes at 3 and 4, and
        // seconds at 5 and 6, which leaves column 7 for the hemisphere letter.
        const auto part = [&](QWidget* edit, const QString& mark) {
            gg->addWidget(edit, row, column++);
            auto* unit = new QLabel(mark, geo);
            // Each mark label is named "lb" plus its edit's name, for example "lbedLatDeg".
            unit->setObjectName(QStringLiteral("lb") + edit->objectName());
            gg->addWidget(unit, row, column++);
        };
        part(deg, QStringLiteral("\u00B0"));
        part(min, QStringLiteral("'"));
        part(sec, QStringLiteral("\""));
        gg->addWidget(letter, row, column);
    };
    // Latitude degrees run 0..90 and longitude degrees run 0..180; minutes and seconds share the
    // limits set in coordRow.
    coordRow(0, lng(T::LfOPTIONS[7]), "edLat", 90, latDeg_, latMin_, latSec_, latLet_,
             {QStringLiteral("N"), QStringLiteral("S")});
    coordRow(1, lng(T::LfOPTIONS[8]), "edLong", 180, longDeg_, longMin_, longSec_, longLet_,
             {QStringLiteral("E"), QStringLiteral("W")});
    return geo;
}

QGroupBox* TOptionsDlg::buildRoadGroup() {
    auto* road = new QGroupBox(lng(T::LfOPTIONS[9]), this);
    auto* r = new QFormLayout(road);
    section_ = headerEdit(road, "EditL");
    left_ = headerEdit(road, "EditV");
    right_ = headerEdit(road, "EditH");
    // The sides are distances: a comma typed is their decimal point, never dropped from the number.
    for (controls::TSelEdit* side : {left_, right_}) {
        side->SetDecimalComma(true);
        side->SetKeepsSeparators(true);
        side->SetTakes(QString::fromStdString(platform::takesDecimal("metres")));
    }
    r->addRow(lng(T::LfOPTIONS[10]), section_);
    r->addRow(lng(T::LfOPTIONS[11]), left_);
    r->addRow(lng(T::LfOPTIONS[12]), right_);
    return road;
}

QGroupBox* TOptionsDlg::buildLoggingGroup() {
    auto* logging = new QGroupBox(lng(T::LfOPTIONS[26]), this);
    auto* l = new QFormLayout(logging);
    auto* modeBox = new QGroupBox(QStringLiteral("Pus&hing mode"), logging);
    auto* mb = new QVBoxLayout(modeBox);
    sideClamping_ = new QRadioButton(QStringLiteral("Side clamping"), modeBox);
    topMounted_ = new QRadioButton(QStringLiteral("Top mounted microphone"), modeBox);
    mb->addWidget(sideClamping_);
    mb->addWidget(topMounted_);
    l->addRow(modeBox);
    // The logging interval accepts 10..32000 millimetres, whole numbers only.
    interval_ = intEdit(logging, "IEditDist", 10, 32000);
    interval_->SetTakes(QString::fromStdString(platform::takesWhole("millimetres")));
    l->addRow(lng(T::LfOPTIONS[27]), interval_);
    // Label24: the rod length the interface counts depth with, read ("Check") or set ("Set") here.
    auto* rodRow = new QHBoxLayout;
    rodLength_ = new QLabel(logging);
    rodLength_->setObjectName(QStringLiteral("Label24"));
    btnCheckRL_ = new QPushButton(QStringLiteral("Check"), logging);
    btnCheckRL_->setObjectName(QStringLiteral("btnCheckRL"));
    btnRodLength_ = new QPushButton(QStringLiteral("Set"), logging);
    btnRodLength_->setObjectName(QStringLiteral("btnRodLength"));
    // With auto-default off, Enter pressed in a field never falls to Check or Set; it goes to the
    // dialog's default button.
    btnCheckRL_->setAutoDefault(false);
    btnRodLength_->setAutoDefault(false);
    rodRow->addWidget(rodLength_, 1);
    rodRow->addWidget(btnCheckRL_);
    rodRow->addWidget(btnRodLength_);
    l->addRow(QStringLiteral("Rod length:"), rodRow);
    connect(btnCheckRL_, &QPushButton::clicked, this, &TOptionsDlg::btnCheckRLClick);
    connect(btnRodLength_, &QPushButton::clicked, this, &TOptionsDlg::btnRodLengthClick);
    // Both rod-length buttons stay disabled until a TCOMForm is passed in, which the Show
    // functions do after construction.
    setInterface(nullptr);
    // Whether the log-file note is shown is decided by the loaded form in toControls.
    logFile_ = new QLabel(lng(T::LfOPTIONS[32]), logging);
    l->addRow(logFile_);
    return logging;
}

QGroupBox* TOptionsDlg::buildAlarmsGroup() {
    auto* alarms = new QGroupBox(lng(T::LfOPTIONS[29]), this);
    auto* a = new QFormLayout(alarms);
    // The tilt limit accepts -1000000..90 degrees.
    tilt_ = intEdit(alarms, "IEditMaxTiltAngle", -1000000, 90);
    a->addRow(lng(T::LfOPTIONS[30]), tilt_);
    // A limit read from the cone's record, or set here.
    const auto sourceRow = [&](const QString& label, QRadioButton*& fromDb, QRadioButton*& set,
                               controls::TFEdit*& value, const char* name) {
        fromDb = new QRadioButton(QStringLiteral("Read from database"), alarms);
        set = new QRadioButton(QStringLiteral("Set"), alarms);
        // A manual limit accepts 0.01..1000 with two decimals.
        value = floatEdit(alarms, name, 0.01, 1000);
        value->SetFieldName(label);  // its row holds the two choices too, so the label is no buddy
        // All radio buttons in this group share the alarms box as parent. Without a button group
        // per row, the point-resistance and force choices would exclude each other.
        auto* group = new QButtonGroup(alarms);
        group->addButton(fromDb);
        group->addButton(set);
        auto* row = new QHBoxLayout;
        row->addWidget(fromDb);
        row->addWidget(set);
        row->addWidget(value);
        a->addRow(label, row);
    };
    sourceRow(lng(T::LfOPTIONS[31]), prDb_, prSet_, prValue_, "FEditMaxPointRes");
    sourceRow(QStringLiteral("Force [kN]"), forceDb_, forceSet_, forceValue_, "edForceManual");
    return alarms;
}

// The controls that change others: the unit converts the shown values, the sounding type names the
// water field, "Set" enables its value, and a water value below 0 is refused on leaving it.
void TOptionsDlg::connectControls() {
    // Only the values that change with the unit are converted, each as it reads; a text that is no
    // number is refused by name and the unit stays, so nothing typed is lost.
    connect(feet_, &QRadioButton::toggled, this, [this](bool on) {
        // If ground or pre-drilling is not a number, the toggle is undone with signals blocked, so
        // this handler is not re-entered. For example, choosing feet rechecks metres and the shown
        // values stay as typed.
        if (!controls::numbersRead({ground_, predrill_})) {
            const QSignalBlocker b1(feet_), b2(metres_);
            (on ? metres_ : feet_)->setChecked(true);
            return;
        }
        // The current values are read into the form, switchTestOptionsUnit converts them there,
        // and the converted values are written back. Water travels as text.
        form_.groundLevel = ground_->Value();
        form_.preDrilling = predrill_->Value();
        form_.water = water_->text();
        switchTestOptionsUnit(form_, on);
        showValue(ground_, form_.groundLevel);
        showValue(predrill_, form_.preDrilling);
        water_->setText(form_.water);
        updateLabels();
    });
    // The sounding type changes only the water label, which updateLabels reads from the form.
    connect(offshore_, &QRadioButton::toggled, this, [this](bool on) {
        form_.offshore = on;
        updateLabels();
    });
    // A limit's value can be edited only while its Set button is checked.
    connect(prSet_, &QRadioButton::toggled, prValue_, &QWidget::setEnabled);
    connect(forceSet_, &QRadioButton::toggled, forceValue_, &QWidget::setEnabled);
    // "Read from database" shows the range that will be used.
    connect(prDb_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) showValue(prValue_, conePR_);
    });
    connect(forceDb_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) showValue(forceValue_, conePR_);
    });
    // editingFinished fires on Enter or when focus leaves the field. The whole form is refreshed
    // first so checkWaterValue sees the current text, and on a message the focus returns to the
    // water field.
    connect(water_, &QLineEdit::editingFinished, this, [this] {
        fromControls();
        if (auto msg = checkWaterValue(form_)) {
            platform::prompter().warning(*msg);
            water_->setFocus();
        }
    });
}

// Closing the dialog takes the focus from its fields: what leaving the water field checks is not
// asked of a dialog that is going away.
TOptionsDlg::~TOptionsDlg() { disconnect(water_, nullptr, this, nullptr); }

// Stores the interface and an optional rod-length dialog. The buttons are usable only with an
// interface, and the click handlers test com_ again.
void TOptionsDlg::setInterface(conelink::TCOMForm* com, conelink::RodLengthDialog dialog) {
    com_ = com;
    rodLengthDialog_ = std::move(dialog);
    btnCheckRL_->setEnabled(com_ != nullptr);
    btnRodLength_->setEnabled(com_ != nullptr);
}

void TOptionsDlg::showRodLength() {
    // The text comes from the link's current rod-length state and is kept in the form as well, so
    // the form matches what is shown.
    form_.rodLengthText = rodLengthText(link_, link_.RodLengthState);
    rodLength_->setText(form_.rodLengthText);
}

void TOptionsDlg::btnCheckRLClick() {
    if (!com_) return;
    conelink::QueryRodLength(*com_);
    showRodLength();
}

void TOptionsDlg::btnRodLengthClick() {
    if (!com_) return;
    // Uses the dialog passed to setInterface when there is one; otherwise it builds the default
    // dialog for this interface, parented to this window.
    conelink::EditRodLength(*com_, rodLengthDialog_ ? rodLengthDialog_ : conelink::rodLengthDialog(*com_, this));
    showRodLength();
}

void TOptionsDlg::updateLabels() {
    // Ground, pre-drilling and water labels each end with the form's unit label, and the water
    // label's own text depends on the sounding type.
    groundLabel_->setText(lng(T::LfOPTIONS[22]) + QLatin1Char(' ') + form_.unitLabel());
    predrillLabel_->setText(lng(T::LfOPTIONS[23]) + QLatin1Char(' ') + form_.unitLabel());
    waterLabel_->setText(form_.waterLabel() + QLatin1Char(' ') + form_.unitLabel());
    // The water field's accepted-text hint names feet or metres to match the unit.
    water_->SetTakes(QString::fromStdString(platform::takesDecimal(form_.feet ? "feet" : "metres")));
}

void TOptionsDlg::toControls() {
    const TestOptionsForm& f = form_;
    // With these blockers, checking the loaded unit and sounding type fires no handler, so nothing
    // is converted while loading.
    const QSignalBlocker b1(feet_), b2(metres_), b3(offshore_), b4(onLand_);
    operator_->setText(f.operatorName);
    project_->setText(f.projectNo);
    date_->setText(f.date);
    borehole_->setText(f.boreholeNo);
    testNo_->setText(f.testNo);
    showValue(ground_, f.groundLevel);
    showValue(predrill_, f.preDrilling);
    showValue(density_, f.firstDensity);
    water_->setText(f.water);
    (f.feet ? feet_ : metres_)->setChecked(true);
    (f.offshore ? offshore_ : onLand_)->setChecked(true);
    showValue(x_, f.x);
    showValue(y_, f.y);
    // The geographic parts are set as text, so a part stored empty stays empty instead of showing
    // 0.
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
    interval_->SetValue(f.interval);
    interval_->setEnabled(f.intervalEnabled);
    tilt_->SetValue(f.tilt);
    (f.prManual ? prSet_ : prDb_)->setChecked(true);
    showValue(prValue_, f.prValue);
    prValue_->setEnabled(f.prValueEnabled());
    // The database choice for force can be disabled by the form, independently of which radio is
    // checked.
    forceDb_->setEnabled(f.forceDbEnabled);
    (f.forceManual ? forceSet_ : forceDb_)->setChecked(true);
    showValue(forceValue_, f.forceValue);
    forceValue_->setEnabled(f.forceValueEnabled());
    rodLength_->setText(f.rodLengthText);
    logFile_->setVisible(f.logFileVisible);
    // Called explicitly because the blocked radio signals did not refresh the labels.
    updateLabels();
}

// The unit is not read from the radio buttons here; the feet handler passes the new unit to
// switchTestOptionsUnit instead. The rod-length text is not read back either.
void TOptionsDlg::fromControls() {
    TestOptionsForm& f = form_;
    f.operatorName = operator_->text();
    f.projectNo = project_->text();
    f.date = date_->text();
    f.boreholeNo = borehole_->text();
    f.testNo = testNo_->text();
    f.groundLevel = ground_->Value();
    f.preDrilling = predrill_->Value();
    f.firstDensity = density_->Value();
    f.water = water_->text();
    f.offshore = offshore_->isChecked();
    f.x = x_->Value();
    f.y = y_->Value();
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
    f.interval = interval_->Value();
    f.tilt = tilt_->Value();
    f.prManual = prSet_->isChecked();
    f.prValue = prValue_->Value();
    f.forceManual = forceSet_->isChecked();
    f.forceValue = forceValue_->Value();
}

void TOptionsDlg::accept() {
    // Any refused number keeps the dialog open with nothing taken. The geographic parts are
    // checked in a separate call with true as the second argument.
    if (!controls::numbersTaken({ground_, predrill_, density_, x_, y_, interval_, tilt_, prValue_, forceValue_}) ||
        !controls::numbersTaken({latDeg_, latMin_, latSec_, longDeg_, longMin_, longSec_}, true))
        return;
    fromControls();
    // The stack chooser is used unless setFileChooser supplied another; it lives only for this
    // call.
    SaveFileChooser dialogChooser(this);
    TestFileChooser* chooser = chooser_ ? chooser_ : &dialogChooser;
    auto refusal = acceptTestOptions(form_, test_, channels_, alarms_, folders_, link_, conePR_, newTest_, chooser);
    // No refusal means the options were taken, so the dialog closes.
    if (!refusal) {
        QDialog::accept();
        return;
    }
    // A warning is shown only when there is a message and a field to send the user to.
    if (!refusal->message.isEmpty() && refusal->focus != OptionsField::None)
        platform::prompter().warning(refusal->message);
    const auto focusText = [](QLineEdit* e) {
        e->setFocus();
        e->selectAll();
    };
    // Text fields also have their text selected, so typing replaces the refused value; the number
    // edits only receive focus.
    switch (refusal->focus) {
    case OptionsField::Operator: focusText(operator_); break;
    case OptionsField::ProjectNo: focusText(project_); break;
    case OptionsField::Date: focusText(date_); break;
    case OptionsField::BoreholeNo: focusText(borehole_); break;
    case OptionsField::TestNo: focusText(testNo_); break;
    case OptionsField::Water: focusText(water_); break;
    case OptionsField::Section: focusText(section_); break;
    case OptionsField::LeftSide: focusText(left_); break;
    case OptionsField::RightSide: focusText(right_); break;
    case OptionsField::PointResistance: prValue_->setFocus(); break;
    case OptionsField::Force: forceValue_->setFocus(); break;
    case OptionsField::None: break;
    }
}

std::optional<QString> SaveFileChooser::chooseSaveFile(const QString& folder, const QString& filter,
                                                       const QString& defaultExt, const QString& suggested) {
    // "CPT files(*.cpt)|*.cpt" -> "CPT files(*.cpt)"
    const QString qtFilter = filter.section(QLatin1Char('|'), 0, 0);
    QFileDialog dlg(parent_, QString(), folder, qtFilter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(defaultExt);
    dlg.selectFile(suggested);
    // The file dialog asks nothing when the chosen name already exists.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    // Cancel, or an accept with no file, yields no name.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    return dlg.selectedFiles().front();
}

bool ShowTestOptionsForNewTest(TestRecord& test, ChannelTable& channels, AlarmSettings& alarms, LoggerFolders& folders,
                               conelink::ConeSession& link, QWidget* parent, double conePR, int rodLengthState,
                               conelink::TCOMForm* com) {
    TOptionsDlg dlg(test, channels, alarms, folders, link, true, conePR, rodLengthState, parent);
    // A null interface leaves the rod-length buttons disabled.
    dlg.setInterface(com);
    // True only when the dialog is accepted, after acceptTestOptions raised no refusal.
    return dlg.exec() == QDialog::Accepted;
}

void ShowTestOptions(TestRecord& test, ChannelTable& channels, AlarmSettings& alarms, LoggerFolders& folders,
                     conelink::ConeSession& link, QWidget* parent, double conePR, int rodLengthState,
                     conelink::TCOMForm* com) {
    TOptionsDlg dlg(test, channels, alarms, folders, link, false, conePR, rodLengthState, parent);
    dlg.setInterface(com);
    // The result is ignored: changes are taken inside accept or not at all.
    dlg.exec();
}

}  // namespace recording

#include <presentation/widgets/edit/THeaderOptionsDlg.h>

#include <controls/NumEdit.h>
#include <controls/SelEdit.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>
#include <platform/Strings.h>

#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace presentation {

namespace {

QString form(int slot) { return lang::lng(lang::plotra::LfHeadopt[slot]); }

// Header texts end up in test files, where these characters separate fields.
const QString kFieldSeparators = QStringLiteral(",=;");
const QString kCoordinateChars = QStringLiteral("0123456789+-.");

controls::TSelEdit* textEdit(const std::string& value, const QString& disabled = kFieldSeparators) {
    auto* e = new controls::TSelEdit;
    e->SetDisabledChars(disabled);
    e->setText(platform::fromCp1250(value));
    return e;
}

// A coordinate or a level: a comma typed as its decimal point is the point; a separator that makes the
// text no number stays as typed, to be refused by name on OK.
controls::TSelEdit* coordinateEdit(const std::string& value, const char* units = "") {
    auto* e = new controls::TSelEdit;
    e->SetEnabledChars(kCoordinateChars);
    e->SetTakes(QString::fromStdString(platform::takesDecimal(units)));
    e->SetDecimalComma(true);
    e->SetKeepsSeparators(true);
    e->setText(platform::fromCp1250(value));
    return e;
}

controls::TFEdit* numberEdit(double value, double minimum, double maximum, int decimals) {
    auto* e = new controls::TFEdit;
    e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    e->SetMinimum(minimum);
    e->SetMaximum(maximum);
    e->SetDigits(decimals);
    e->SetValue(value);
    return e;
}

std::string bytes(const QLineEdit* e) { return platform::toCp1250(e->text()); }

// A number typed into a text field of the header (`text`, the field's text as stored): empty, or a
// number as typed, its comma made the point. A text the test already had is left to the user. False,
// with the words that refuse it shown and the field given the focus, for any other text.
bool typedNumberTaken(controls::TSelEdit* edit, std::string& text, const std::string& shown) {
    if (text == shown || platform::trimmedView(text).empty()) return true;
    if (!platform::parseTypedFloat(text)) {
        platform::prompter().error(edit->Refusal(edit->text()));
        edit->setFocus();
        edit->selectAll();
        return false;
    }
    text = *platform::commaAsDecimalPoint(text);
    return true;
}

}  // namespace

THeaderOptionsDlg::THeaderOptionsDlg(PresentationState& state, bool depthInFeet, QWidget* parent)
    : QDialog(parent), state_(state), shown_(headerFieldsFrom(state.CurrentSounding, depthInFeet)) {
    const HeaderFields& f = shown_;
    setWindowTitle(form(0));

    edX = coordinateEdit(f.X);
    edY = coordinateEdit(f.Y);
    edZ = coordinateEdit(f.Z, "metres");
    auto* own = new QGroupBox(form(7));
    auto* ownForm = new QFormLayout(own);
    ownForm->addRow(QStringLiteral("X:"), edX);
    ownForm->addRow(QStringLiteral("Y:"), edY);
    ownForm->addRow(form(8), edZ);

    edOperator = textEdit(f.Operator);
    edProjectNo = textEdit(f.ProjectNo);
    edDate = textEdit(f.Date);
    edDate->setMaxLength(static_cast<int>(kHeaderDateWidth));
    datePicker = new QDateEdit;
    datePicker->setCalendarPopup(true);
    if (const auto d = headerDate(f.Date)) datePicker->setDate(*d);
    datePicker->installEventFilter(this);
    // The picked date is written in the form the test's date text has.
    connect(datePicker, &QDateEdit::dateChanged, this,
            [this](const QDate& d) { edDate->setText(headerDateText(d, bytes(edDate))); });
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(edDate);
    dateRow->addWidget(datePicker);
    edBoreholeNo = textEdit(f.BoreholeNo);
    edTestNo = textEdit(f.TestNo);
    // A depth: a comma typed as its decimal point is taken as the point.
    edWaterTable = textEdit(f.WaterTable, QStringLiteral("=;"));
    edWaterTable->SetTakes(QString::fromStdString(platform::takesDecimal("metres")));
    edPredrilling = numberEdit(f.Predrilling, -1000, 1000, 2);
    edDensity = textEdit(f.Density);
    auto* general = new QGroupBox(form(13));
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(form(14), edOperator);
    generalForm->addRow(form(15), edProjectNo);
    auto* dateLabel = new QLabel(form(16));
    dateLabel->setObjectName(QStringLiteral("lblDate"));
    dateLabel->setBuddy(edDate);
    generalForm->addRow(dateLabel, dateRow);
    generalForm->addRow(form(17), edBoreholeNo);
    generalForm->addRow(form(18), edTestNo);
    generalForm->addRow(form(21), edWaterTable);
    generalForm->addRow(form(19), edPredrilling);
    auto* densityLabel = new QLabel(form(20));
    generalForm->addRow(densityLabel, edDensity);
    densityLabel->hide();
    edDensity->hide();

    edA = numberEdit(f.A, -1000000, 99999, 2);
    edB = numberEdit(f.B, -1000000, 99999, 2);
    edTipArea = numberEdit(f.TipArea, 0.01, 100, 2);
    edSleeveArea = numberEdit(f.SleeveArea, 0.01, 1000, 2);
    edConeNo = textEdit(f.ProbeNo);
    edConeNo->setMaxLength(static_cast<int>(kProbeNoWidth));
    auto* probe = new QGroupBox(form(22));
    auto* probeForm = new QFormLayout(probe);
    probeForm->addRow(form(23), edA);
    probeForm->addRow(form(24), edB);
    probeForm->addRow(form(25), edTipArea);
    probeForm->addRow(form(26), edSleeveArea);
    probeForm->addRow(form(27), edConeNo);

    lbFirstDepth = new QLabel(platform::fromCp1250(f.FirstDepth));
    lbLastDepth = new QLabel(platform::fromCp1250(f.LastDepth));
    auto* range = new QGroupBox(form(28));
    auto* rangeForm = new QFormLayout(range);
    rangeForm->addRow(form(29), lbFirstDepth);
    rangeForm->addRow(form(30), lbLastDepth);
    lbDistance = new QLabel(platform::fromCp1250(f.MeasurementDistance));
    auto* distanceRow = new QFormLayout;
    distanceRow->addRow(form(1), lbDistance);

    // Kept for files that carry them, not offered.
    gbGeographical = new QGroupBox(form(2));
    auto* geoForm = new QFormLayout(gbGeographical);
    geoForm->addRow(form(3), new QLabel);
    geoForm->addRow(form(4), new QLabel);
    gbGeographical->hide();
    gbRoad = new QGroupBox(form(9));
    auto* roadForm = new QFormLayout(gbRoad);
    roadForm->addRow(form(10), new QLabel);
    roadForm->addRow(form(11), new QLabel);
    roadForm->addRow(form(12), new QLabel);
    gbRoad->hide();

    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::Accepts, form(5), form(6));

    auto* grid = new QGridLayout;
    grid->addWidget(own, 0, 0);
    grid->addWidget(general, 0, 1, 2, 1);
    grid->addWidget(probe, 1, 0);
    grid->addWidget(range, 2, 0);
    grid->addLayout(distanceRow, 2, 1);
    grid->addWidget(gbGeographical, 3, 0);
    grid->addWidget(gbRoad, 3, 1);
    // The numbers as shown: an edit left as it is keeps the test's value, which it may show rounded.
    for (controls::TFEdit* e : {edPredrilling, edA, edB, edTipArea, edSleeveArea})
        shownNumbers_.push_back({e, e->text()});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons.Row);
}

HeaderFields THeaderOptionsDlg::fields() const {
    HeaderFields f = shown_;
    f.X = bytes(edX);
    f.Y = bytes(edY);
    f.Z = bytes(edZ);
    f.Operator = bytes(edOperator);
    f.ProjectNo = bytes(edProjectNo);
    f.Date = bytes(edDate);
    f.BoreholeNo = bytes(edBoreholeNo);
    f.TestNo = bytes(edTestNo);
    f.WaterTable = bytes(edWaterTable);
    const auto number = [this](const controls::TFEdit* e, double shown) {
        for (const auto& [edit, text] : shownNumbers_)
            if (edit == e && e->text() == text) return shown;
        return e->Value();
    };
    f.Predrilling = number(edPredrilling, shown_.Predrilling);
    f.Density = bytes(edDensity);
    f.A = number(edA, shown_.A);
    f.B = number(edB, shown_.B);
    f.TipArea = number(edTipArea, shown_.TipArea);
    f.SleeveArea = number(edSleeveArea, shown_.SleeveArea);
    f.ProbeNo = bytes(edConeNo);
    return f;
}

void THeaderOptionsDlg::syncPickerFromText() {
    const auto d = headerDate(bytes(edDate));
    if (!d) return;
    const QSignalBlocker block(datePicker);
    datePicker->setDate(*d);
}

bool THeaderOptionsDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == datePicker && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn))
        syncPickerFromText();
    return QDialog::eventFilter(watched, event);
}

void THeaderOptionsDlg::accept() {
    // A number edited is a number within its field's range; one left as shown keeps the test's value.
    for (const auto& [edit, text] : shownNumbers_)
        if (edit->text() != text && !controls::numbersTaken({edit})) return;
    HeaderFields f = fields();
    // The coordinates, the ground level and the water table (a depth, or empty for none) are numbers; the
    // page could place nothing from another text.
    if (!typedNumberTaken(edX, f.X, shown_.X) || !typedNumberTaken(edY, f.Y, shown_.Y) ||
        !typedNumberTaken(edZ, f.Z, shown_.Z) || !typedNumberTaken(edWaterTable, f.WaterTable, shown_.WaterTable))
        return;
    TDaneSondowania& s = state_.CurrentSounding;
    const double density = s.FirstLayerDens;
    applyHeaderFields(f, s, state_.TitleData);
    // The hidden density edit shows the stored density rounded: left as shown, the density stays.
    if (f.Density == shown_.Density && f.Predrilling == shown_.Predrilling) s.FirstLayerDens = density;
    QDialog::accept();
}

bool RunHeaderDialog(PresentationState& state, bool depthInFeet, QWidget* parent) {
    THeaderOptionsDlg dialog(state, depthInFeet, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation

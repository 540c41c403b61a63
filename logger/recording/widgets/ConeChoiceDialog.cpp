/*
 * Shows the characteristics of the cone chosen from the cone database and lets the user pick
 * another cone and its transmission mode. TConeParDlg is only the view. The logic object logic_
 * holds the cone list, the current cone and every enabled or checked state. Each user change is
 * handed to logic_ and followed by refresh(), which rewrites all widgets from logic_. The filling_
 * flag is set while the dialog writes to its own combo and radio buttons, so the signals those
 * writes raise are not passed back to logic_. ShowConeParameters first checks that the cone is in
 * the database, then builds the dialog, and runs it only when the cone list was read.
 */
#include "recording/widgets/ConeChoiceDialog.h"
#include "conelink/widgets/InterfaceSettingsDialogs.h"

#include <platform/DialogButtons.h>

#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/Numbers.h"
#include "recording/ConeDbConnection.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace recording {

namespace {

// The texts of the form's language slots, for a slot that the language library left empty.
const char* const kCaptions[16] = {
    "Probe characteristics",
    "Cone &tip area [cm^2]",
    "Probe &name",
    "Area factor &a:",
    "Area factor &b:",
    "&Sleeve Area [cm^2]",
    "Probe type",
    "Distance to next calibration",
    "&OK",
    "&Cancel",
    "Scaling factors",
    "Cone &resistance",
    "Local &friction",
    "Pore &pressure",
    "Cond&uctivity (A)",
    "Conduct&ivity (B)",
};

// An absent value gives an empty string, so the field is left blank instead of showing zero.
QString number(const conedb::OptDouble& v) {
    return v ? QString::fromStdString(platform::formatGeneral(*v)) : QString();
}

// Every value field of this dialog is display only; the object name lets tests and findChild reach
// the edit.
QLineEdit* readOnlyEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

// Only the text colour is replaced; the rest of the button's current palette is kept.
void setCaptionColor(QPushButton* button, const QColor& color) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, color);
    button->setPalette(palette);
}

}  // namespace

// Uses the caption table passed to the dialog, or else the language library's LfCONEPAR table. A
// null entry in that table falls back to kCaptions, and the text is converted from code page 1250.
// The fallback holds 16 entries, so slot must lie in 0..15.
QString TConeParDlg::caption(int slot) const {
    const char* const* table = captions_ ? captions_ : lang::vardex::LfCONEPAR;
    const char* text = table[slot];
    return platform::fromCp1250(text ? text : kCaptions[slot]);
}

// Signals are connected before logic_.FormCreate(), and the combo is then filled under filling_,
// so adding items does not reach CNameChange. The final refresh() sets every field from the
// logic's chosen cone.
TConeParDlg::TConeParDlg(ConeDbConnection& dm, ConeSettings& cone, conelink::ConeSession& session,
                         const char* const* captions, QWidget* parent)
    : QDialog(parent), session_(session), logic_(dm, cone, session), captions_(captions) {
    setObjectName(QStringLiteral("ConeParDlg"));
    setWindowTitle(caption(0));

    CName = new QComboBox(this);
    CName->setObjectName(QStringLiteral("CName"));
    auto* nameLabel = new QLabel(caption(2), this);
    nameLabel->setBuddy(CName);
    ConTE = new QLabel(this);
    ConTE->setObjectName(QStringLiteral("ConTE"));
    DTNC = readOnlyEdit(this, "DTNC");
    auto* distanceLabel = new QLabel(caption(7), this);
    distanceLabel->setObjectName(QStringLiteral("lbDTNC"));

    auto* top = new QFormLayout;
    top->addRow(nameLabel, CName);
    top->addRow(new QLabel(caption(6), this), ConTE);
    top->addRow(distanceLabel, DTNC);

    // Electric cones: scaling factors, area factors and areas.
    frElectricCones1 = new QGroupBox(caption(10), this);
    frElectricCones1->setObjectName(QStringLiteral("frElectricCones1"));
    auto* electric = new QFormLayout(frElectricCones1);
    // Each pair is a caption slot and a cone field name. The name is also the edit's object name
    // and the key fieldText looks up. For example, {11, "PRSF"} puts caption 11, "Cone
    // &resistance", beside the cone's prsf value.
    const std::pair<int, const char*> electricRows[] = {{11, "PRSF"},  {12, "LFSF"},  {13, "PPSF"},
                                                        {14, "ECASF"}, {15, "ECBSF"}, {3, "A"},
                                                        {4, "B"},      {1, "TAR"},    {5, "SAR"}};
    for (const auto& [slot, field] : electricRows) {
        QLineEdit* edit = readOnlyEdit(frElectricCones1, field);
        electric->addRow(caption(slot), edit);
        fields_.push_back({field, edit});
    }
    // Mechanical cones: the one scaling factor.
    frMechanicalCone1 = new QGroupBox(this);
    frMechanicalCone1->setObjectName(QStringLiteral("frMechanicalCone1"));
    auto* mechanical = new QFormLayout(frMechanicalCone1);
    QLineEdit* mechanicalFactor = readOnlyEdit(frMechanicalCone1, "PRSF_M");
    mechanical->addRow(QStringLiteral("Scaling factor:"), mechanicalFactor);
    // The mechanical edit has its own object name but shares the key PRSF, so refresh writes the
    // same prsf value into it and into the electric edit; SetFormLayout shows only one of them.
    fields_.push_back({"PRSF", mechanicalFactor});

    lbTransmission = new QLabel(QStringLiteral("Transmission:"), this);
    TR1 = new QRadioButton(QStringLiteral("Cable"), this);
    TR2 = new QRadioButton(QStringLiteral("Wireless"), this);
    TR3 = new QRadioButton(QStringLiteral("Memory only"), this);
    TR1->setObjectName(QStringLiteral("TR1"));
    TR2->setObjectName(QStringLiteral("TR2"));
    TR3->setObjectName(QStringLiteral("TR3"));
    btnAdv = new QPushButton(QStringLiteral("Advanced"), this);
    btnAdv->setObjectName(QStringLiteral("btnAdv"));
    auto* transmission = new QHBoxLayout;
    transmission->addWidget(lbTransmission);
    transmission->addWidget(TR1);
    transmission->addWidget(TR2);
    transmission->addWidget(TR3);
    transmission->addStretch();
    transmission->addWidget(btnAdv);

    const platform::OkCancelRow buttons =
        platform::okCancelRow(this, platform::OkClick::LeftToDialog, caption(8), caption(9));
    OKBtn = buttons.Ok;
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = buttons.Cancel;
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frElectricCones1);
    layout->addWidget(frMechanicalCone1);
    layout->addLayout(transmission);
    layout->addLayout(buttons.Row);

    // Both buttons report focus changes to this dialog's eventFilter, which recolours their
    // captions.
    for (QPushButton* b : {OKBtn, CancelBtn}) b->installEventFilter(this);
    connect(CName, &QComboBox::currentIndexChanged, this, &TConeParDlg::CNameChange);
    connect(OKBtn, &QPushButton::clicked, this, &TConeParDlg::OKBtnClick);
    // "Advanced": the total-force logging options.
    connect(btnAdv, &QPushButton::clicked, this,
            [this] { ShowTotalForceOptions(session_, conelink::totalForceDialog(this)); });
    // The buttons stand for transmission indexes 0, 1 and 2. Only a button turning on reports, and
    // not while refresh writes the states, so refresh's own setChecked calls do not loop back into
    // the logic.
    const std::pair<QRadioButton*, int> radios[] = {{TR1, 0}, {TR2, 1}, {TR3, 2}};
    for (const auto& [radio, index] : radios) {
        connect(radio, &QRadioButton::toggled, this, [this, index = index](bool on) {
            if (on && !filling_) logic_.setCheckedTransmission(index);
        });
    }

    // FormCreate.
    logic_.FormCreate();
    // Adding the first item to an empty combo already changes its current index; filling_ keeps
    // that change and the setCurrentIndex below from reaching CNameChange.
    filling_ = true;
    for (const ConeChoice::Item& item : logic_.items()) CName->addItem(item.text, item.coneId);
    CName->setCurrentIndex(logic_.selectedIndex());
    filling_ = false;
    refresh();
}

// Each time the dialog is shown, the logic re-evaluates the cone type and the widgets are
// rewritten.
void TConeParDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    logic_.CTypeChange();
    refresh();
}

bool TConeParDlg::eventFilter(QObject* watched, QEvent* event) {
    // The focused OK or Cancel button shows its caption in red.
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (event->type() == QEvent::FocusIn) setCaptionColor(button, Qt::red);
        if (event->type() == QEvent::FocusOut) setCaptionColor(button, Qt::black);
    }
    // The event is never consumed here, so the button still gets its focus change.
    return QDialog::eventFilter(watched, event);
}

// The index is the combo row, passed to the logic unchanged.
void TConeParDlg::CNameChange(int index) {
    if (filling_) return;
    logic_.CNameChange(index);
    refresh();
}

// Matches the name against a fixed table of the current cone's values. No current cone, or a name
// not in the table, gives an empty string. For example, "SDSNK" yields the cone's sdsnk value,
// which fills the distance-to-next-calibration field.
QString TConeParDlg::fieldText(const QString& field) const {
    const std::optional<conedb::Cone>& c = logic_.current();
    if (!c) return {};
    const std::pair<const char*, conedb::OptDouble> values[] = {
        {"PRSF", c->prsf}, {"LFSF", c->lfsf}, {"PPSF", c->ppsf}, {"ECASF", c->ecasf}, {"ECBSF", c->ecbsf},
        {"A", c->a},       {"B", c->b},       {"TAR", c->tar},   {"SAR", c->sar},     {"SDSNK", c->sdsnk},
    };
    for (const auto& [name, value] : values)
        if (field == QLatin1String(name)) return number(value);
    return {};
}

// All widget writes happen under filling_, so the signals raised by setChecked are ignored. The
// layout is redone afterwards, because the cone kind may have changed.
void TConeParDlg::refresh() {
    filling_ = true;
    for (const FieldEdit& f : fields_) f.edit->setText(fieldText(QLatin1String(f.field)));
    DTNC->setText(fieldText(QStringLiteral("SDSNK")));
    QPalette palette = DTNC->palette();
    palette.setColor(QPalette::Text, logic_.distanceRed() ? Qt::red : Qt::black);
    DTNC->setPalette(palette);
    ConTE->setText(logic_.kindText());
    QRadioButton* radios[] = {TR1, TR2, TR3};
    for (int i = 0; i < 3; ++i) {
        radios[i]->setEnabled(logic_.transmissionEnabled(i));
        // Auto-exclusivity is turned off around setChecked because a checked exclusive button
        // cannot be cleared that way. This lets all three buttons end up unchecked when the
        // logic's checked index is none of 0..2.
        radios[i]->setAutoExclusive(false);
        radios[i]->setChecked(logic_.checkedTransmission() == i);
        radios[i]->setAutoExclusive(true);
    }
    OKBtn->setEnabled(logic_.okEnabled());
    filling_ = false;
    SetFormLayout();
}

// The logic's mechanical flag chooses which group box is shown. The transmission row, Advanced,
// and the distance field with its label appear only for electric cones. adjustSize then fits the
// dialog to what is visible.
void TConeParDlg::SetFormLayout() {
    const bool mechanical = logic_.mechanical();
    frMechanicalCone1->setVisible(mechanical);
    frElectricCones1->setVisible(!mechanical);
    for (QWidget* w : std::initializer_list<QWidget*>{lbTransmission, TR1, TR2, TR3, btnAdv, DTNC})
        w->setVisible(!mechanical);
    // The distance label is reached through the object name set in the constructor, since no
    // member holds it.
    if (QWidget* label = findChild<QWidget*>(QStringLiteral("lbDTNC"))) label->setVisible(!mechanical);
    adjustSize();
}

void TConeParDlg::OKBtnClick() {
    // The dialog stays open unless the logic's OKBtnClick returns true.
    if (logic_.OKBtnClick()) accept();
}

bool ShowConeParameters(ConeDbConnection& dm, ConeSettings& cone, conelink::ConeSession& session,
                        const char* const* captions, QWidget* parent) {
    // Returns false without showing anything when CheckFoundConeInDatabase fails; otherwise
    // returns true only when the user accepts the dialog.
    if (!CheckFoundConeInDatabase(dm, session)) return false;
    TConeParDlg dialog(dm, cone, session, captions, parent);
    // A cone table that cannot be read has been reported: no dialog with an empty list.
    if (!dialog.logic().listRead()) return false;
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace recording

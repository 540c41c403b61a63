/*
 * A modal dialog for editing GEF export options: four tabs of fields (general, coordinates, cone,
 * company) sit beside a GefQuantityGrid that maps each quantity to a channel. The constructor only
 * reads the caller's options and header. entries() gathers the widgets into a copy of the options,
 * converting text to CP1250 bytes. On OK, takeEntries checks that copy and the grid cells against
 * a copy of the export map. Only when no problem is reported does it write both back to the caller
 * and accept. GefExportDialogPrompt::editExport runs the dialog on the stack and reports whether
 * it was accepted.
 */
#include <presentation/widgets/files/FrmExportGef.h>

#include <presentation/widgets/files/GefQuantityGrid.h>

#include <drawing/dialogs/DialogWidgets.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
#include <platform/Cp1250.h>
#include <platform/DialogButtons.h>
#include <platform/Prompter.h>
#include <platform/WidgetPrompter.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace presentation {

namespace {

// Caption for one slot of the localized export-dialog string table; slot 0 is the title, slot 2
// labels the separator, and slots 1 and 3 to 7 become the grid captions.
QString form(int slot) { return lang::lng(lang::plotra::LfExport_GEFDlg[slot]); }
QString fromBytes(const std::string& bytes) { return platform::fromCp1250(bytes); }
// Option strings are held as CP1250 bytes, so every edit is read back through this conversion;
// fromBytes does the reverse when the edits are filled.
std::string bytesOf(const QLineEdit* e) { return platform::toCp1250(e->text()); }

constexpr int kSystemCodeLength = 5;

}  // namespace

// Each edit is a child of the dialog, so Qt frees it with the dialog. Callers pass 5 for system
// codes and 200 for descriptions; all others take the parameter's declared default.
QLineEdit* TFrmExportGef::lineEdit(const char* name, const std::string& text, int maxLength) {
    auto* e = new QLineEdit(fromBytes(text), this);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    return e;
}

TFrmExportGef::TFrmExportGef(GefExportOptions& options, TGEFHeader& header, GefTexts texts, QWidget* parent)
    : QDialog(parent), options_(options), header_(header), texts_(std::move(texts)) {
    setWindowTitle(form(0));
    // A const view, so building the widgets cannot change the caller's options before OK.
    const GefExportOptions& o = options_;

    testId_ = lineEdit("TestId", o.TestId);
    operator_ = lineEdit("Operator", o.Operator);
    projectId_ = lineEdit("ProjectId", o.ProjectId);
    date_ = new QDateEdit(o.Date, this);
    date_->setObjectName(QStringLiteral("Date"));
    date_->setCalendarPopup(true);
    separator_ = new QComboBox(this);
    separator_->setObjectName(QStringLiteral("Separator"));
    // One item per character of kGefSeparators, so SeparatorIndex is a position in that array;
    // entries() stores the current index back the same way.
    for (char c : kGefSeparators) separator_->addItem(QString(QChar::fromLatin1(c)));
    separator_->setCurrentIndex(o.SeparatorIndex);
    exportDissipation_ = new QCheckBox(QStringLiteral("Export dissipation"), this);
    exportDissipation_->setObjectName(QStringLiteral("ExportDissipation"));
    // When dissipation is unavailable the box is disabled and forced unchecked, even if
    // ExportDissipation was stored true; entries() applies the same rule.
    exportDissipation_->setEnabled(o.DissipationAvailable);
    exportDissipation_->setChecked(o.DissipationAvailable && o.ExportDissipation);
    auto* general = new QWidget(this);
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(QStringLiteral("Test ID"), testId_);
    generalForm->addRow(QStringLiteral("Operator"), operator_);
    generalForm->addRow(QStringLiteral("Project ID"), projectId_);
    generalForm->addRow(QStringLiteral("Date"), date_);
    generalForm->addRow(form(2), separator_);
    generalForm->addRow(exportDissipation_);

    heightCode_ = lineEdit("HeightCode", o.HeightCode, kSystemCodeLength);
    z_ = lineEdit("Z", o.Z);
    deltaZ_ = lineEdit("DeltaZ", o.DeltaZ);
    heightDescription_ = lineEdit("HeightDescription", o.HeightDescription, 200);
    fixedReference_ = lineEdit("FixedReferenceLevel", o.FixedReferenceLevel, 200);
    coordinateCode_ = lineEdit("CoordinateCode", o.CoordinateCode, kSystemCodeLength);
    x_ = lineEdit("X", o.X);
    y_ = lineEdit("Y", o.Y);
    deltaX_ = lineEdit("DeltaX", o.DeltaX);
    deltaY_ = lineEdit("DeltaY", o.DeltaY);
    coordinateDescription_ = lineEdit("CoordinateDescription", o.CoordinateDescription, 200);
    auto* coordinates = new QWidget(this);
    auto* coordinatesForm = new QFormLayout(coordinates);
    coordinatesForm->addRow(QStringLiteral("Height system code"), heightCode_);
    coordinatesForm->addRow(QStringLiteral("Z"), z_);
    coordinatesForm->addRow(QStringLiteral("Delta Z"), deltaZ_);
    coordinatesForm->addRow(QStringLiteral("Height system description"), heightDescription_);
    coordinatesForm->addRow(QStringLiteral("Fixed reference level"), fixedReference_);
    coordinatesForm->addRow(QStringLiteral("Coordinate system code"), coordinateCode_);
    coordinatesForm->addRow(QStringLiteral("X"), x_);
    coordinatesForm->addRow(QStringLiteral("Y"), y_);
    coordinatesForm->addRow(QStringLiteral("Delta X"), deltaX_);
    coordinatesForm->addRow(QStringLiteral("Delta Y"), deltaY_);
    coordinatesForm->addRow(QStringLiteral("Coordinate system description"), coordinateDescription_);

    coneNumber_ = lineEdit("ConeNumber", o.ConeNumber);
    coneTipArea_ = lineEdit("ConeTipArea", o.ConeTipArea);
    areaFactor_ = lineEdit("AreaFactor", o.AreaFactor);
    massGeometry_ = lineEdit("MassGeometry", o.MassGeometry, 200);
    appliedStandard_ = lineEdit("AppliedStandard", o.AppliedStandard, 200);
    penetrationType_ = new QComboBox(this);
    penetrationType_->setObjectName(QStringLiteral("PenetrationType"));
    for (const char* type : kGefPenetrationTypes) penetrationType_->addItem(QString::fromLatin1(type));
    // PenetrationType is likewise an index into kGefPenetrationTypes.
    penetrationType_->setCurrentIndex(o.PenetrationType);
    auto* cone = new QWidget(this);
    auto* coneForm = new QFormLayout(cone);
    coneForm->addRow(QStringLiteral("Cone number"), coneNumber_);
    coneForm->addRow(QStringLiteral("Cone tip area"), coneTipArea_);
    coneForm->addRow(QStringLiteral("Area factor a"), areaFactor_);
    coneForm->addRow(QStringLiteral("Mass and geometry of probe"), massGeometry_);
    coneForm->addRow(QStringLiteral("Applied standard"), appliedStandard_);
    coneForm->addRow(QStringLiteral("Type of penetration test"), penetrationType_);

    companyName_ = lineEdit("CompanyName", o.CompanyName);
    companyNumber_ = lineEdit("CompanyNumber", o.CompanyNumber);
    countryCode_ = lineEdit("CountryCode", o.CountryCode);
    auto* company = new QWidget(this);
    auto* companyForm = new QFormLayout(company);
    companyForm->addRow(QStringLiteral("Company name"), companyName_);
    companyForm->addRow(QStringLiteral("Number ID"), companyNumber_);
    companyForm->addRow(QStringLiteral("Country code"), countryCode_);

    auto* tabs = new QTabWidget(this);
    tabs->addTab(general, QStringLiteral("General"));
    tabs->addTab(coordinates, QStringLiteral("Coordinates"));
    tabs->addTab(cone, QStringLiteral("Cone"));
    tabs->addTab(company, QStringLiteral("Company"));
    // The grid is seeded from the header's export map; takeEntries reads its cells back.
    grid_ =
        new GefQuantityGrid(header_.ExportMap, texts_, {form(1), form(3), form(4), form(5), form(6), form(7)}, this);

    const platform::OkCancelRow buttons = platform::okCancelRow(this, platform::OkClick::LeftToDialog);
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    auto* top = new QHBoxLayout;
    top->addWidget(tabs);
    top->addWidget(grid_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons.Row);
    // Only this click path commits anything; Cancel leaves options_ and header_ as they were.
    connect(ok_, &QPushButton::clicked, this, &TFrmExportGef::takeEntries);
}

GefExportOptions TFrmExportGef::entries() const {
    // Starting from a copy keeps members that have no widget, such as DissipationAvailable,
    // unchanged.
    GefExportOptions o = options_;
    o.TestId = bytesOf(testId_);
    o.Operator = bytesOf(operator_);
    o.ProjectId = bytesOf(projectId_);
    o.Date = date_->date();
    o.SeparatorIndex = separator_->currentIndex();
    // Mirrors the constructor: with no dissipation available the result is false, whatever the box
    // shows.
    o.ExportDissipation = o.DissipationAvailable && exportDissipation_->isChecked();
    o.HeightCode = bytesOf(heightCode_);
    o.Z = bytesOf(z_);
    o.DeltaZ = bytesOf(deltaZ_);
    o.HeightDescription = bytesOf(heightDescription_);
    o.FixedReferenceLevel = bytesOf(fixedReference_);
    o.CoordinateCode = bytesOf(coordinateCode_);
    o.X = bytesOf(x_);
    o.Y = bytesOf(y_);
    o.DeltaX = bytesOf(deltaX_);
    o.DeltaY = bytesOf(deltaY_);
    o.CoordinateDescription = bytesOf(coordinateDescription_);
    o.ConeNumber = bytesOf(coneNumber_);
    o.ConeTipArea = bytesOf(coneTipArea_);
    o.AreaFactor = bytesOf(areaFactor_);
    o.MassGeometry = bytesOf(massGeometry_);
    o.AppliedStandard = bytesOf(appliedStandard_);
    o.PenetrationType = penetrationType_->currentIndex();
    o.CompanyName = bytesOf(companyName_);
    o.CompanyNumber = bytesOf(companyNumber_);
    o.CountryCode = bytesOf(countryCode_);
    return o;
}

void TFrmExportGef::takeEntries() {
    const platform::PromptOwner owner(this);
    const GefExportOptions o = entries();
    // The check runs on a copy of the map, and the header takes it only after success, so a
    // rejected entry leaves header_.ExportMap untouched.
    GefMap map = header_.ExportMap;
    if (const auto problem = checkGefExport(o, grid_->cells(), map, texts_)) {
        // Only problems that ask for it beep; the error text is shown either way and the dialog
        // stays open for correction.
        if (problem->Beep) platform::prompter().beep();
        platform::prompter().error(fromBytes(problem->Message));
        return;
    }
    // Commit order: options, then the map, then close the dialog with Accepted.
    options_ = o;
    header_.ExportMap = map;
    accept();
}

// The state argument is unused. The caller's options and header change only if OK passes the
// check, which is exactly when this returns true.
bool GefExportDialogPrompt::editExport(GefExportOptions& options, TGEFHeader& header, const PresentationState&) {
    TFrmExportGef dialog(options, header, texts_, parent_);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace presentation

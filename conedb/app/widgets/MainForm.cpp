/*
 * Shows one cone at a time: a combo box of the cones in use, read-only fields for the chosen
 * cone's stored values, and a group box that pages through that cone's tests. The constructor
 * builds the panel from the kPanel table and wires the buttons and menu actions to slots. It then
 * centres the panel over a tiled picture background. fillConeList reloads the cones from
 * session_.db, keeping the current cone and test where it can; coneChanged then rereads the chosen
 * cone and its tests, and showTest fills the test fields. The dialogs opened from here run modally
 * and most are followed by fillConeList. Closing the window writes the colour scheme and emits
 * closed.
 */
#include "pelmora/widgets/MainForm.h"

#include "pelmora/widgets/AboutBox.h"
#include "pelmora/widgets/ConeDialogs.h"
#include "pelmora/widgets/DriftWindow.h"
#include "pelmora/widgets/OptionWindows.h"
#include "pelmora/widgets/ReportWindow.h"
#include "pelmora/widgets/ServiceWindows.h"

#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "pelmora/ConeForm.h"
#include "pelmora/DataModule.h"
#include "platform/Cp1250.h"
#include "platform/DayDate.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "programinfo/Manual.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace pelmora {

namespace {
using lang::lng;
namespace T = lang::pelmora;

// Looks up a main-form text by its slot in the LfMainFrm table through lng.
QString F(int slot) { return lng(T::LfMainFrm[slot]); }

// One panel row: column is its key in fields, labelSlot picks the label through F, a non-empty
// unit is appended after a space, and member points at the Cone value shown.
struct PanelField {
    const char* column;
    int labelSlot;  // -1: "Serial number"
    const char* unit;
    std::optional<double> conedb::Cone::*member;
};
// Order sets the layout: entries 0 to 9 (PR to SAR) fill the left column and entries 10 to 20 fill
// the right. Entries from index 6 on the left and from index 17 on the right are pushed down one
// row to leave a gap.
const PanelField kPanel[] = {
    {"PR", 4, "[MPa]", &conedb::Cone::pr},
    {"LF", 5, "[MPa]", &conedb::Cone::lf},
    {"PP", 6, "[MPa]", &conedb::Cone::pp},
    {"TS", 7, "[DEG]", &conedb::Cone::ts},
    {"TA", 8, "[°C]", &conedb::Cone::ta},
    {"EC", 9, "[mS/m]", &conedb::Cone::ec},
    {"A", 11, "", &conedb::Cone::a},
    {"B", 12, "", &conedb::Cone::b},
    {"TAR", 13, "[cm²]", &conedb::Cone::tar},
    {"SAR", 14, "[cm²]", &conedb::Cone::sar},
    {"PRSF", 16, "", &conedb::Cone::prsf},
    {"LFSF", 17, "", &conedb::Cone::lfsf},
    {"PPSF", 18, "", &conedb::Cone::ppsf},
    {"TSSF", 19, "", &conedb::Cone::tssf},
    {"TASF", 20, "", &conedb::Cone::tasf},
    {"ECASF", 21, "", &conedb::Cone::ecasf},
    {"ECBSF", 22, "", &conedb::Cone::ecbsf},
    {"SDS", 23, "[m]", &conedb::Cone::sds},
    {"SDSOK", 24, "[m]", &conedb::Cone::sdsok},
    {"SDSNK", 25, "[m]", &conedb::Cone::sdsnk},
    {"NPPK", 26, "[m]", &conedb::Cone::nppk},
};

// Creates a read-only line edit owned by parent and passes it through markDataField before
// returning it.
QLineEdit* readOnlyField(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    markDataField(e);
    return e;
}
// The window picture tiled from the widget's corner, as a tiled background brush would show it, but
// drawn one tile at a time: a brush over the whole window is drawn in bands on Qt's thread pool, which
// the first paint would have to start; one small tile is drawn on the window's own thread.
class PictureBackground : public QWidget {
public:
    using QWidget::QWidget;
    // Keeps the tile and schedules a repaint, so a later picture replaces the one already shown.
    void setPicture(const QPixmap& tile) {
        tile_ = tile;
        update();
    }

protected:
    // Only the dirty rect is drawn. Each start is rounded down to a multiple of the tile size, so
    // tiles stay aligned to the widget's origin. For example, with a 64-pixel tile and area.left
    // 100, drawing starts at 64 and continues at 128, 192 and so on up to area.right. A null tile
    // draws nothing and also keeps w and h from being zero.
    void paintEvent(QPaintEvent* e) override {
        if (tile_.isNull()) return;
        QPainter painter(this);
        const QRect area = e->rect();
        const int w = tile_.width();
        const int h = tile_.height();
        for (int y = area.top() / h * h; y <= area.bottom(); y += h)
            for (int x = area.left() / w * w; x <= area.right(); x += w) painter.drawPixmap(x, y, tile_);
    }

private:
    QPixmap tile_;
};

}  // namespace

TMainForm::TMainForm(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setWindowTitle(F(0));
    panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    // The next free grid row; the header takes rows 0 and 1.
    int row = 0;
    grid->addWidget(new QLabel(F(1), panel), row, 0);
    ConeName = new QComboBox(panel);
    grid->addWidget(ConeName, row, 1);
    grid->addWidget(new QLabel(F(32), panel), row, 2);
    TypeText = readOnlyField(panel);
    // Wide enough for the longest type text, so none is cut.
    int widest = 0;
    // Type codes are kind * 10 + memory, so the texts measured are those for 10, 11, 20, 21, 30,
    // 31, 40 and 41.
    for (int kind = 1; kind <= 4; ++kind)
        for (int memory = 0; memory <= 1; ++memory)
            widest = std::max(widest, TypeText->fontMetrics().horizontalAdvance(
                                          conedb::coneTypeText(QString::number(kind * 10 + memory))));
    // Margin beyond the widest text: two average characters plus four frame widths.
    TypeText->setMinimumWidth(widest + 2 * TypeText->fontMetrics().averageCharWidth() +
                              4 * TypeText->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    grid->addWidget(TypeText, row++, 3);
    grid->addWidget(new QLabel(F(2), panel), row, 0);
    fields["DATA"] = readOnlyField(panel);
    grid->addWidget(fields["DATA"], row, 1);
    grid->addWidget(new QLabel(QStringLiteral("Serial number"), panel), row, 2);
    fields["SERIAL"] = readOnlyField(panel);
    grid->addWidget(fields["SERIAL"], row++, 3);
    // Ranges and geometry on the left, scaling factors and lengths on the right.
    const int leftRows[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int r = row;
    grid->addWidget(new QLabel(F(3), panel), r, 0);
    grid->addWidget(new QLabel(F(15), panel), r++, 2);
    // Example: B has i 7, so it goes on the left at row + 1 + 7 + 1 = row + 9. SDSOK has i 18, so
    // it goes on the right at row + 1 + (18 - 10) + 1 = row + 10.
    for (size_t i = 0; i < std::size(kPanel); ++i) {
        const PanelField& p = kPanel[i];
        const bool left = i < std::size(leftRows);
        const int gridRow = left ? row + 1 + static_cast<int>(i) + (i >= 6 ? 1 : 0)
                                 : row + 1 + static_cast<int>(i - std::size(leftRows)) + (i >= 17 ? 1 : 0);
        const int col = left ? 0 : 2;
        const QString unit = QString::fromUtf8(p.unit);
        auto* label = new QLabel(F(p.labelSlot) + (unit.isEmpty() ? QString() : QLatin1Char(' ') + unit), panel);
        auto* edit = readOnlyField(panel);
        fields[QString::fromLatin1(p.column)] = edit;
        grid->addWidget(label, gridRow, col);
        grid->addWidget(edit, gridRow, col + 1);
    }
    // Sits in the left gap at row + 7, between entry 5 (EC) and entry 6 (A).
    grid->addWidget(new QLabel(F(10), panel), row + 7, 0);
    // Moves past the header and the twelve field rows before placing the tests box.
    row += 14;
    auto* testsBox = new QGroupBox(F(27), panel);
    auto* tg = new QGridLayout(testsBox);
    const int testLabels[] = {28, 29, 30, 31};
    // The four test fields hold date, time, operator and length, in the order showTest fills them.
    for (int i = 0; i < 4; ++i) {
        tg->addWidget(new QLabel(F(testLabels[i]), testsBox), 0, i);
        testFields[static_cast<size_t>(i)] = readOnlyField(testsBox);
        tg->addWidget(testFields[static_cast<size_t>(i)], 1, i);
    }
    // The four navigator buttons are first, previous, next and last. showTest clamps its index, so
    // pressing previous on the first test stays on it.
    QHBoxLayout* nav = navigatorRow(testsBox, testNavigator);
    connect(testNavigator[0], &QPushButton::clicked, this, [this] { showTest(0); });
    connect(testNavigator[1], &QPushButton::clicked, this, [this] { showTest(testIndex_ - 1); });
    connect(testNavigator[2], &QPushButton::clicked, this, [this] { showTest(testIndex_ + 1); });
    connect(testNavigator[3], &QPushButton::clicked, this, [this] { showTest(static_cast<int>(tests_.size()) - 1); });
    tg->addLayout(nav, 2, 0, 1, 4);
    testsError = new QLabel(testsBox);
    testsError->setWordWrap(true);
    testsError->hide();
    tg->addWidget(testsError, 3, 0, 1, 4);
    grid->addWidget(testsBox, row++, 0, 1, 4);

    // Import and export are created disabled and are never connected here.
    auto* buttons = new QGridLayout;
    auto* importBtn = new QPushButton(F(33), panel);
    auto* exportBtn = new QPushButton(F(34), panel);
    importBtn->setEnabled(false);
    exportBtn->setEnabled(false);
    ServicesBtn = new QPushButton(F(35), panel);
    ReportBtn = new QPushButton(F(36), panel);
    AddBtn = new QPushButton(F(37), panel);
    EditBtn = new QPushButton(F(38), panel);
    auto* closeBtn = new QPushButton(QStringLiteral("Close"), panel);
    QPushButton* all[] = {importBtn, exportBtn, ServicesBtn, ReportBtn, AddBtn, EditBtn, closeBtn};
    // Seven buttons in rows of four; closeBtn, at i 6, lands on row 1, column 2.
    for (int i = 0; i < 7; ++i) buttons->addWidget(all[i], i / 4, i % 4);
    grid->addLayout(buttons, row++, 0, 1, 4);
    connect(ServicesBtn, &QPushButton::clicked, this, &TMainForm::showServices);
    connect(ReportBtn, &QPushButton::clicked, this, &TMainForm::showReport);
    connect(AddBtn, &QPushButton::clicked, this, &TMainForm::addCone);
    connect(EditBtn, &QPushButton::clicked, this, &TMainForm::editCone);
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
    // The index signal also fires while the list is refilled; fillConeList blocks it and calls
    // coneChanged itself.
    connect(ConeName, &QComboBox::currentIndexChanged, this, [this] { coneChanged(); });
    // Entering the list refills it, so it shows what the field logger wrote meanwhile.
    ConeName->installEventFilter(this);

    // setCentralWidget must come before applyColours, which casts centralWidget() to
    // PictureBackground.
    auto* centre = new PictureBackground(this);
    auto* centreLayout = new QGridLayout(centre);
    centreLayout->addWidget(panel, 0, 0, Qt::AlignCenter);
    setCentralWidget(centre);
    buildMenu();
    applyColours();
}

// Applies the scheme to the whole window, then gives the panel its own form colour with autofill
// on, so only the margin around it shows the picture.
void TMainForm::applyColours() {
    applyScheme(this, session_.scheme, true);
    // The panel keeps the window colour; around it the picture shows, tiled.
    QPalette panelPalette = panel->palette();
    panelPalette.setColor(QPalette::Window, toQColor(session_.scheme.formCl));
    panel->setPalette(panelPalette);
    panel->setAutoFillBackground(true);
    // Read as the PNG it is: guessing its format would load every image-format plug-in there is.
    QImageReader reader(QStringLiteral(":/pelmora/window_picture.png"), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    // If the picture cannot be read, the reason goes to stderr and the background keeps whatever
    // tile it had.
    if (picture.isNull()) {
        std::fprintf(stderr, "The window picture cannot be read: %s\n", qPrintable(reader.errorString()));
        return;
    }
    static_cast<PictureBackground*>(centralWidget())->setPicture(QPixmap::fromImage(picture));
}

// listActions_ collects the actions that need a current cone; fillConeList enables or disables
// them together with the matching buttons. The two factor items are permanently disabled.
void TMainForm::buildMenu() {
    QMenu* file = menuBar()->addMenu(F(39));
    file->addAction(F(40), this, &QWidget::close);
    QMenu* database = menuBar()->addMenu(F(41));
    database->addAction(F(42), this, &TMainForm::addCone);
    listActions_.push_back(database->addAction(F(43), this, &TMainForm::editCone));
    QMenu* view = database->addMenu(F(44));
    listActions_.push_back(view->addAction(F(45), this, &TMainForm::showServices));
    database->addAction(QStringLiteral("Restore Backup"), this, &TMainForm::restoreBackup);
    database->addAction(QStringLiteral("Zero test adjustment check"), this, &TMainForm::showDriftCharts);
    QMenu* tools = menuBar()->addMenu(F(46));
    QMenu* factors = tools->addMenu(F(47));
    factors->addAction(F(48))->setEnabled(false);
    factors->addAction(F(49))->setEnabled(false);
    listActions_.push_back(tools->addAction(F(50), this, &TMainForm::showReport));
    tools->addAction(F(51), this, &TMainForm::colorOptions);
    QMenu* about = menuBar()->addMenu(F(52));
    about->addAction(F(53), this, &TMainForm::openManual);
    about->addSeparator();
    about->addAction(F(54), this, &TMainForm::showAbout);
}

// Rebuilds the list after any outside change and reselects by id rather than position, since rows
// may have been added or removed.
void TMainForm::fillConeList(std::optional<int> current) {
    // Both values must be read before cones_ and tests_ are replaced below.
    const int keepCone = current.value_or(currentConeId());
    // A test id is kept only when the same cone stays current and a test is shown; otherwise -1
    // lets coneChanged pick the first test.
    const int keepTest = keepCone == currentConeId() && testIndex_ >= 0 ? tests_[size_t(testIndex_)].id : -1;
    TypeText->clear();
    const conedb::Rows<conedb::Cone> cones = session_.db.conesInUse();
    readSucceeded(session_, cones.error);
    cones_ = cones;
    // Without this, clear, addItem and setCurrentIndex would each trigger coneChanged mid-refill;
    // instead it runs once, at the end.
    const QSignalBlocker block(ConeName);
    ConeName->clear();
    for (const conedb::Cone& c : cones_) ConeName->addItem(c.name, c.id);
    const bool any = !cones_.empty();
    ConeName->setEnabled(any);
    EditBtn->setEnabled(any);
    ServicesBtn->setEnabled(any);
    ReportBtn->setEnabled(any);
    for (QAction* a : listActions_) a->setEnabled(any);
    const int kept = ConeName->findData(keepCone);
    // If the kept cone is gone, the first cone is chosen and its first test is shown; an empty
    // list leaves no selection.
    ConeName->setCurrentIndex(kept >= 0 ? kept : (any ? 0 : -1));
    coneChanged(kept >= 0 ? keepTest : -1);
}

// Returns a copy from cones_ by combo index. This holds because the combo is filled from cones_ in
// the same order.
std::optional<conedb::Cone> TMainForm::currentCone() const {
    const int i = ConeName->currentIndex();
    if (i < 0 || i >= static_cast<int>(cones_.size())) return std::nullopt;
    return cones_[static_cast<size_t>(i)];
}

int TMainForm::currentConeId() const {
    const auto c = currentCone();
    return c ? c->id : -1;
}

QStringList TMainForm::coneNames() const {
    QStringList names;
    for (const conedb::Cone& c : cones_) names << c.name;
    return names;
}

// The event is always passed on to the base handler, so the combo still gets its focus.
bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
    if (watched == ConeName && e->type() == QEvent::FocusIn) {
        // Entered by the user, not given back when a window or the list's drop-down closes.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            fillConeList();
    }
    return QMainWindow::eventFilter(watched, e);
}

// Clearing everything first means an early return leaves an empty panel rather than values from
// the previous cone.
void TMainForm::coneChanged(int testId) {
    for (auto& [column, edit] : fields) edit->clear();
    tests_.clear();
    testsError->hide();
    const int index = ConeName->currentIndex();
    if (index < 0 || index >= static_cast<int>(cones_.size())) {
        TypeText->clear();
        showTest(-1);
        return;
    }
    // The cone as it is now: the field logger changes its counters with every test it records.
    const conedb::Found<conedb::Cone> fresh = session_.db.cone(cones_[static_cast<size_t>(index)].id);
    if (!readSucceeded(session_, fresh.error)) {
        TypeText->clear();
        showTest(-1);
        return;
    }
    // A cone that has vanished without a read error keeps its listed copy.
    if (fresh) cones_[static_cast<size_t>(index)] = *fresh;
    const conedb::Cone* cone = &cones_[static_cast<size_t>(index)];
    TypeText->setText(conedb::coneTypeText(cone->type));
    TypeText->setCursorPosition(0);
    fields["DATA"]->setText(cone->data ? dateText(*cone->data) : QString());
    fields["SERIAL"]->setText(cone->serial ? QString::number(*cone->serial) : QString());
    for (const PanelField& p : kPanel) fields[QString::fromLatin1(p.column)]->setText(numberText((*cone).*(p.member)));
    const conedb::Rows<conedb::TestRow> tests = session_.db.tests(cone->id);
    tests_ = tests;
    const auto test =
        std::find_if(tests_.begin(), tests_.end(), [testId](const conedb::TestRow& t) { return t.id == testId; });
    // Chooses the test with id testId if present, else the first; with no tests, -1. The tests
    // read are shown even when the read reports an error, and the error text then appears below
    // them.
    showTest(tests_.empty() ? -1 : test != tests_.end() ? static_cast<int>(test - tests_.begin()) : 0);
    if (!readSucceeded(session_, tests.error)) {
        testsError->setText(databaseErrorText(session_.databasePath, tests.error));
        testsError->show();
    }
}

// Clamps the index into range. With 5 tests, 7 becomes 4 and -1 becomes 0. With none, testIndex_
// is -1 and the fields are cleared. The navigator is then enabled from the index and count.
void TMainForm::showTest(int index) {
    const int n = static_cast<int>(tests_.size());
    if (n == 0) {
        testIndex_ = -1;
        for (QLineEdit* e : testFields) e->clear();
    } else {
        testIndex_ = std::clamp(index, 0, n - 1);
        const conedb::TestRow& t = tests_[static_cast<size_t>(testIndex_)];
        testFields[0]->setText(t.date ? dateText(*t.date) : QString());
        testFields[1]->setText(t.date ? platform::dayTime(*t.date).toString(QStringLiteral("HH:mm:ss")) : QString());
        testFields[2]->setText(t.operatorName);
        testFields[3]->setText(fixedText(t.length, kTestLengthDecimals));
    }
    enableNavigator(testNavigator, testIndex_, n);
}

// The dialog gets the listed names. A cancelled dialog still refills the list, keeping the current
// cone.
void TMainForm::addCone() {
    TConeDialog dialog(session_, TConeDialog::Mode::Add, this);
    dialog.startAdd(coneNames());
    // The cone just added becomes current.
    if (runModal(dialog) == QDialog::Accepted)
        fillConeList(dialog.savedConeId());
    else
        fillConeList();
}

// Returns silently if the cone has vanished or cannot be read.
void TMainForm::editCone() {
    const auto listed = currentCone();
    if (!listed) return;
    // Edited as stored now, so the counters the field logger changed meanwhile are not written back.
    const conedb::Found<conedb::Cone> cone = session_.db.cone(listed->id);
    if (!readSucceeded(session_, cone.error) || !cone) return;
    TConeDialog dialog(session_, TConeDialog::Mode::Edit, this);
    dialog.startEdit(*cone);
    runModal(dialog);
    fillConeList();
}

void TMainForm::showServices() {
    const auto cone = currentCone();
    if (!cone) return;
    TServForm form(session_, cone->id, this);
    runModal(form);
    fillConeList();
}

// Reports and disallowed windows share this gate; on false, no window opens.
bool TMainForm::loadPrinting() { return session_.printing.loadOrTell(); }

void TMainForm::showReport() {
    if (!loadPrinting()) return;
    TfrmReportPrint window(session_, this);
    runModal(window);
    fillConeList();
}

void TMainForm::restoreBackup() {
    TfrmBackup window(session_, this);
    runModal(window);
    fillConeList();
}

// id is -1 when the list is empty; the window is opened anyway.
void TMainForm::showDriftCharts() {
    if (!loadPrinting()) return;
    const int id = currentConeId();
    TfrmAdjCheck window(session_, id, this);
    runModal(window);
    fillConeList();
}

// Only an accepted dialog changes session_.scheme; the scheme is saved to disk only when the
// window closes.
void TMainForm::colorOptions() {
    TColorForm form(session_.scheme, this);
    if (runModal(form) == QDialog::Accepted) {
        session_.scheme = form.scheme();
        applyColours();
    }
}

// The manual's path is worked out on Cp1250 strings and converted back for display or opening.
void TMainForm::openManual() {
    std::string error;
    const auto path = programinfo::manualPath(platform::toCp1250(platform::programFolder()), &error);
    if (!path)
        platform::prompter().error(platform::fromCp1250(error));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(platform::fromCp1250(*path)));
}

void TMainForm::showAbout() {
    TAboutBox box(this);
    runModal(box);
}

// A failed write is reported, but closing goes on, and closed is emitted after the base handler.
void TMainForm::closeEvent(QCloseEvent* e) {
    if (!writeColorScheme(pelmoraIniPath(), session_.scheme))
        platform::prompter().error(QStringLiteral("Cannot write ") + pelmoraIniPath());
    QMainWindow::closeEvent(e);
    emit closed();
}

}  // namespace pelmora

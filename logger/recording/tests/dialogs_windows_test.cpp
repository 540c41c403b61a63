// The recording window's dialogs on the shared controls: header fields that refuse the test file's
// separators, number edits that keep their ranges, the grids, and what OK stores.
#include "RecordingTestSupport.h"
#include "testsupport/LoggerParts.h"

#include "conelink/widgets/PortOptionsDlg.h"
#include "recording/widgets/AboutForm.h"
#include "recording/widgets/AlarmDlg.h"
#include "recording/widgets/DisplayOptionsDlgs.h"
#include "recording/widgets/DissOptionsDlg.h"
#include "recording/widgets/EndCodeDialogs.h"
#include "recording/widgets/FocusCaptions.h"
#include "recording/widgets/NavButtonsWidget.h"
#include "recording/widgets/TestOptionsDlg.h"
#include "recording/widgets/ZeroTestForms.h"

#include "programinfo/About.h"
#include "recording/Decoder.h"

#include "controls/NumEdit.h"
#include "controls/SelEdit.h"
#include "controls/XStrGrid.h"
#include "platform/Cp1250.h"
#include "platform/PortMap.h"
#include "simcone/SimCone.h"
#include "TypeKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

using namespace recording;
using recording::testing::PartsFixture;

namespace {

// The parts of the logger's state the recording window's dialogs and the zero-test windows read and
// edit: those of the decoder, the folders and the display settings.
struct DialogParts : testsupport::DecoderParts {
    LoggerFolders folders;
    DisplaySettings display;
};

class DialogWindows : public PartsFixture<DialogParts> {
protected:
    // Shows the dialog as an active window, so that focus moves as the user would see it.
    void showActive(QDialog& dlg) {
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }

    template <class T>
    T* child(QWidget& parent, const char* name) {
        T* w = parent.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Types `keys` into the edit; returns the beeps it caused.
    int type(QWidget* edit, const QString& keys) {
        const int before = prompter.beeps;
        edit->setFocus();
        testsupport::typeKeys(edit, keys);
        return prompter.beeps - before;
    }

    static QString q(const std::string& bytes) { return platform::fromCp1250(bytes); }
};

// ---- Test options

// With "Read from database" the greyed limit is the chosen cone's range from the first test on, not
// the value the settings file or a previous cone left.
// A menu button is as wide as its caption in its bold font needs, whatever changed last: the caption,
// the font, or back again.
TEST(NavButtonWidget, WidthFollowsTheCaptionAndItsFont) {
    TNavButton button(QStringLiteral("&1 Penetration"));
    const auto needed = [&] {
        return QFontMetrics(button.captionFont()).horizontalAdvance(button.paintedCaption()) + 2 * 12;
    };
    const int shortWidth = button.sizeHint().width();
    EXPECT_GE(shortWidth, needed());
    button.setText(QStringLiteral("&1 Penetration test with a much longer caption"));
    EXPECT_GE(button.sizeHint().width(), needed());
    EXPECT_GT(button.minimumSizeHint().width(), shortWidth);
    QFont larger = button.font();
    larger.setPointSize(larger.pointSize() * 2);
    const int longWidth = button.sizeHint().width();
    button.setFont(larger);
    EXPECT_GT(button.sizeHint().width(), longWidth);
    EXPECT_GE(button.minimumSizeHint().width(), needed());
    button.setFont(QFont());
    button.setText(QStringLiteral("&1 Penetration"));
    EXPECT_EQ(button.sizeHint().width(), shortWidth);
}

TEST_F(DialogWindows, TestOptionsLimitReadFromDatabaseShowsTheConesRange) {
    parts().alarms.AlarmsSetManually = false;
    parts().alarms.MaxPointResistance = 20;
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 50, 0);
    auto* pr = child<controls::TFEdit>(dlg, "FEditMaxPointRes");
    ASSERT_TRUE(pr);
    EXPECT_FALSE(pr->isEnabled());
    EXPECT_EQ(pr->text(), QStringLiteral("50.00"));
    QRadioButton* fromDb = nullptr;
    QRadioButton* set = nullptr;
    for (QRadioButton* b : dlg.findChildren<QRadioButton*>()) {
        if (!fromDb && b->text() == QStringLiteral("Read from database")) fromDb = b;
        if (!set && b->text() == QStringLiteral("Set")) set = b;
    }
    ASSERT_TRUE(fromDb && set);
    set->setChecked(true);
    EXPECT_TRUE(pr->isEnabled());
    pr->SetValue(30);
    fromDb->setChecked(true);
    EXPECT_EQ(pr->text(), QStringLiteral("50.00"));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(parts().alarms.MaxPointResistance, 50);
    // A limit set by hand stays what was set.
    parts().alarms.AlarmsSetManually = true;
    parts().alarms.MaxPointResistance = 35;
    TOptionsDlg manual(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 50, 0);
    EXPECT_EQ(child<controls::TFEdit>(manual, "FEditMaxPointRes")->text(), QStringLiteral("35.00"));
}

TEST_F(DialogWindows, TestOptionsHeaderFieldsRefuseTheSeparators) {
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 50, 0);
    showActive(dlg);
    // The road's sides are distances: "=" and ";" refused, a comma their decimal point.
    const struct {
        const char* name;
        const char* typed;
        int beeps;
        const char* shown;
    } fields[] = {
        {"EditOperator", "a,b=c;d", 3, "abcd"}, {"EditProjektNo", "a,b=c;d", 3, "abcd"},
        {"EditDate", "a,b=c;d", 3, "abcd"},     {"EditBereholeNo", "a,b=c;d", 3, "abcd"},
        {"EditNr", "a,b=c;d", 3, "abcd"},       {"EditL", "a,b=c;d", 3, "abcd"},
        {"EditV", "1,2=3;4", 2, "1.234"},       {"EditH", "1,2=3;4", 2, "1.234"},
    };
    for (const auto& f : fields) {
        auto* e = child<controls::TSelEdit>(dlg, f.name);
        ASSERT_TRUE(e);
        e->clear();
        EXPECT_EQ(type(e, QLatin1String(f.typed)), f.beeps) << f.name;
        EXPECT_EQ(e->text(), QLatin1String(f.shown)) << f.name;
        // The operator's name no longer than the cone database keeps it.
        EXPECT_EQ(e->maxLength(), std::string_view(f.name) == "EditOperator" ? 10 : 12) << f.name;
    }
    // The water value takes digits and the point only; its "-" is swallowed (and beeps).
    auto* water = child<controls::TSelEdit>(dlg, "FEditWater");
    ASSERT_TRUE(water);
    water->clear();
    EXPECT_EQ(type(water, QStringLiteral("1-2a.5")), 2);
    EXPECT_EQ(water->text(), QStringLiteral("12.5"));

    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const TDaneOtworu& h = parts().test.TestHeader;
    const std::string& date = parts().test.TestDate;
    for (const std::string* v : {&h.OperatorName, &h.ProjectNo, &h.BoreholeNo, &h.TestNo, &h.RoadSection, &date})
        EXPECT_EQ(*v, "abcd");
    EXPECT_EQ(h.LeftSide, "1.234");
    EXPECT_EQ(h.RightSide, "1.234");
    EXPECT_EQ(h.WaterTable, "12.5");
}

TEST_F(DialogWindows, TestOptionsNumberEditsKeepTheirRanges) {
    parts().alarms.AlarmsSetManually = true;  // the point-resistance field is in use
    struct Case {
        const char* edit;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"IEditDist", "9", false},           {"IEditDist", "32000", true},
        {"IEditMaxTiltAngle", "91", false},  {"IEditMaxTiltAngle", "-1000000", true},
        {"FEditMaxPointRes", "0", false},    {"FEditMaxPointRes", "100.004", true},
        {"edForceManual", "1000.01", false}, {"FEditPredr", "-1", false},
        {"FEditZ", "-100000.01", false},     {"FEditX", "10000000", true},
        {"edLatMin", "60", false},           {"edLatSec", "59.9996", false},
        {"edLatSec", "59.9994", true},       {"edLongDeg", "181", false},
    };
    for (const Case& c : cases) {
        TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 200,
                        0);
        showActive(dlg);
        auto* e = child<controls::NumberEdit>(dlg, c.edit);
        ASSERT_TRUE(e);
        e->setText(QLatin1String(c.text));
        prompter.shown.clear();
        dlg.accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.edit << " " << c.text;
        if (!c.accepted) {
            EXPECT_EQ(dlg.focusWidget(), e) << c.edit << " " << c.text;
            // The words name the field and its range.
            ASSERT_EQ(prompter.shown.size(), 1u) << c.edit << " " << c.text;
            EXPECT_TRUE(prompter.shown[0].text.contains(e->RangeText())) << prompter.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(prompter.shown.empty()) << c.edit << " " << c.text;
        }
    }
    EXPECT_EQ(
        shownTexts(),
        QStringList{QStringLiteral("Longitude degrees takes whole degrees from 0 to 180: \"181\" is not taken.")});

    // Leaving an edit with a value out of range keeps the focus there; a letter is refused.
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 200, 0);
    showActive(dlg);
    auto* interval = child<controls::TIEdit>(dlg, "IEditDist");
    interval->clear();
    EXPECT_EQ(type(interval, QStringLiteral("5x")), 1);
    EXPECT_EQ(interval->text(), QStringLiteral("5"));
    child<QWidget>(dlg, "EditOperator")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), interval);
}

// A comma typed into a decimal number, with the comma key or the keypad's decimal key, is its point.
TEST_F(DialogWindows, TestOptionsNumbersTakeACommaAsTheirPoint) {
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 200, 0);
    showActive(dlg);
    const struct {
        const char* edit;
        const char* typed;
        Qt::KeyboardModifiers mods;
        const char* shown;
        int beeps;
    } cases[] = {
        {"FEditZ", "12,34", Qt::NoModifier, "12.34", 0}, {"FEditPredr", "1,5", Qt::KeypadModifier, "1.5", 0},
        {"edLatSec", "4,5", Qt::NoModifier, "4.5", 0},   {"FEditWater", "2,75", Qt::KeypadModifier, "2.75", 0},
        {"edLatMin", "13", Qt::NoModifier, "13", 0},
    };
    for (const auto& c : cases) {
        auto* e = child<QLineEdit>(dlg, c.edit);
        ASSERT_TRUE(e);
        e->setFocus();
        e->clear();
        const int before = prompter.beeps;
        QTest::keyClicks(e, QLatin1String(c.typed), c.mods);
        EXPECT_EQ(e->text(), QLatin1String(c.shown)) << c.edit;
        EXPECT_EQ(prompter.beeps - before, c.beeps) << c.edit;
    }
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const TestRecord& s = parts().test;
    EXPECT_DOUBLE_EQ(s.TestHeader.GroundLevel, 12.34);
    EXPECT_DOUBLE_EQ(s.TestHeader.PreDrillingDepth, 1.5);
    EXPECT_TRUE(q(s.TestHeader.Latitude).contains(QStringLiteral("13'4.500\""))) << s.TestHeader.Latitude;
    EXPECT_EQ(s.TestHeader.WaterTable, "2.75");
}

TEST_F(DialogWindows, TestOptionsOkStoresTheValuesShown) {
    parts().alarms.AlarmsSetManually = true;
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 200, 0);
    showActive(dlg);
    const std::pair<const char*, const char*> typed[] = {
        {"FEditZ", "12.34"}, {"FEditPredr", "1.5"},      {"FEditX", "1000.5"},
        {"IEditDist", "25"}, {"IEditMaxTiltAngle", "7"}, {"FEditMaxPointRes", "100.004"},
        {"edLatDeg", "52"},  {"edLatMin", "13"},         {"edLatSec", "4.5"},
    };
    for (const auto& [name, text] : typed) child<QLineEdit>(dlg, name)->setText(QLatin1String(text));
    child<QComboBox>(dlg, "edLatLet")->setCurrentText(QStringLiteral("S"));
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const DialogParts& s = parts();
    EXPECT_DOUBLE_EQ(s.test.TestHeader.GroundLevel, 12.34);
    EXPECT_DOUBLE_EQ(s.test.TestHeader.PreDrillingDepth, 1.5);
    EXPECT_DOUBLE_EQ(s.test.TestHeader.CoordX, 1000.5);
    EXPECT_EQ(s.test.MeasureInterval, 25);
    EXPECT_DOUBLE_EQ(s.alarms.MaxTiltAngle, 7);
    EXPECT_DOUBLE_EQ(s.alarms.MaxPointResistance, 100);  // reformatted to 100.00 first, as on leaving
    EXPECT_EQ(q(s.test.TestHeader.Latitude), QString::fromUtf8("52°13'4.500\"S"));
    EXPECT_EQ(s.test.TestLatitude, "S");

    // Shown again: the coordinate comes back split into its parts.
    TOptionsDlg again(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 200, 0);
    EXPECT_EQ(child<QLineEdit>(again, "edLatSec")->text(), QStringLiteral("4.500"));
    EXPECT_EQ(child<QLineEdit>(again, "edLongDeg")->text(), QString());
}

// ---- Typed numbers

namespace {
// The dialog's OK button, as the user clicks it.
QPushButton* okButton(QDialog& dlg) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (QString(b->text()).remove(QLatin1Char('&')) == QStringLiteral("OK")) return b;
    return nullptr;
}

// Types into the grid's cell through its editor and commits it with Enter, as the user does.
void typeIntoCell(controls::TXStrGrid* g, int col, int row, const char* typed) {
    const QModelIndex index = g->model()->index(row, col);
    g->setFocus();
    g->setCurrentIndex(index);
    g->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QLatin1String(typed));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the view commits the editor's text after the key
}

const QString kDecimal = QStringLiteral("a number with one decimal point at most (\".\" or \",\")");
const QString kMetres = QStringLiteral("a number of metres with one decimal point at most (\".\" or \",\")");
QString refused(const QString& field, const QString& takes, const char* text) {
    return field + QStringLiteral(" takes ") + takes + QStringLiteral(": \"") + QLatin1String(text) +
           QStringLiteral("\" is not taken.");
}
}  // namespace

// Every number field of the field logger's dialogs, typed key by key into the real edit and confirmed
// with OK: what was typed is stored as meant (a comma is the decimal point where a fraction may
// stand), or the dialog stays open with the words that name the field and what it takes, the field
// focused and nothing stored. A separator is never dropped so that the digits around it join.
TEST_F(DialogWindows, TypedNumbersAreStoredAsMeantOrRefusedByName) {
    allocTestBuffers();
    parts().alarms.AlarmsSetManually = true;  // the point-resistance fields are in use
    enum class Dlg { Options, Alarm, Diss, View };
    DialogParts& p = parts();
    const auto interval = [&p] { return QString::number(p.test.MeasureInterval); };
    const auto tilt = [&p] { return QString::number(p.alarms.MaxTiltAngle); };
    const auto ground = [&p] { return QString::number(p.test.TestHeader.GroundLevel); };
    const auto pr = [&p] { return QString::number(p.alarms.MaxPointResistance); };
    const auto water = [&p] { return QString::fromStdString(p.test.TestHeader.WaterTable); };
    const auto left = [&p] { return QString::fromStdString(p.test.TestHeader.LeftSide); };
    const auto right = [&p] { return QString::fromStdString(p.test.TestHeader.RightSide); };
    const auto last = [&p] { return QString::number(p.dissipation.DissipationSpeeds[9]); };
    const auto depthTo = [&p] { return QString::number(p.display.DepthAxisTo); };
    const auto windowA = [&p] { return QString::number(p.display.GraphWindows[1].Channel); };
    // The fields' names and what they take, as the refusals say them.
    const QString distance = QStringLiteral("Measured intervals [mm]");
    const QString derivative = QStringLiteral("Tilt angle derivate [0.01deg/cm]");
    const QString level = QStringLiteral("Ref. Level Surface [m]");
    const QString alarmTilt = QStringLiteral("Tilt angle [degree/m]");
    const QString lastInterval = QStringLiteral("Last measurement interval [sec]");
    const QString mm = QStringLiteral("whole millimetres"), whole = QStringLiteral("a whole number");
    const QString seconds = QStringLiteral("whole seconds");
    const struct {
        Dlg dlg;
        const char* field;
        const char* typed;
        std::function<QString()> stored;
        QString shown;    // stored on OK; empty: refused
        QString message;  // the refusal
    } cases[] = {
        {Dlg::Options, "IEditDist", "25", interval, QStringLiteral("25"), {}},
        {Dlg::Options, "IEditDist", "20,5", interval, {}, refused(distance, mm, "20,5")},
        {Dlg::Options, "IEditDist", "20.5", interval, {}, refused(distance, mm, "20.5")},
        {Dlg::Options, "IEditMaxTiltAngle", "5,5", tilt, {}, refused(derivative, whole, "5,5")},
        {Dlg::Options, "IEditMaxTiltAngle", "5.5", tilt, {}, refused(derivative, whole, "5.5")},
        {Dlg::Options, "FEditZ", "1,5", ground, QStringLiteral("1.5"), {}},
        {Dlg::Options, "FEditZ", "1,5,5", ground, {}, refused(level, kDecimal, "1.5,5")},
        {Dlg::Options, "FEditMaxPointRes", "12,5", pr, QStringLiteral("12.5"), {}},
        {Dlg::Options, "FEditWater", "1,5", water, QStringLiteral("1.5"), {}},
        {Dlg::Options, "FEditWater", "1,5,5", water, {}, refused(QStringLiteral("Water table [m]"), kMetres, "1.5,5")},
        {Dlg::Options, "EditV", "3,5", left, QStringLiteral("3.5"), {}},
        {Dlg::Options, "EditV", "3.5", left, QStringLiteral("3.5"), {}},
        {Dlg::Options, "EditV", "1,5,5", left, {}, refused(QStringLiteral("Left Side [m]"), kMetres, "1.5,5")},
        {Dlg::Options, "EditH", "4,5", right, QStringLiteral("4.5"), {}},
        {Dlg::Alarm, "IEditMaxTiltAngle", "5,5", tilt, {}, refused(alarmTilt, whole, "5,5")},
        {Dlg::Alarm, "FEditMaxPointRes", "12,5", pr, QStringLiteral("12.5"), {}},
        {Dlg::Diss, "ieMax", "300", last, QStringLiteral("300"), {}},
        {Dlg::Diss, "ieMax", "256,5", last, {}, refused(lastInterval, seconds, "256,5")},
        {Dlg::Diss, "ieMax", "1.5", last, {}, refused(lastInterval, seconds, "1.5")},
        {Dlg::View, "E_Do_Gleb", "12,5", depthTo, QStringLiteral("12.5"), {}},
        {Dlg::View, "E_Do_Gleb", "1,5,5", depthTo, {}, refused(QStringLiteral("Max."), kDecimal, "1.5,5")},
        {Dlg::View, "E_KanA", "2,5", windowA, {}, refused(QStringLiteral("Window A channel"), whole, "2,5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        prompter.shown.clear();
        p.test.TestHeader.WaterTable = p.test.TestHeader.LeftSide = p.test.TestHeader.RightSide = "7";
        const QString before = c.stored();
        std::unique_ptr<QDialog> dlg;
        switch (c.dlg) {
        case Dlg::Options:
            dlg = std::make_unique<TOptionsDlg>(p.test, p.channels, p.alarms, p.folders, p.session, false, 200, 0);
            break;
        case Dlg::Alarm: dlg = std::make_unique<TMaxTiltDlg>(p.alarms, p.session, QStringLiteral("ALARM!"), 50); break;
        case Dlg::Diss: dlg = std::make_unique<TDissFreqDlg>(p.dissipation, p.session.ExeFolder); break;
        case Dlg::View: dlg = std::make_unique<TOpcjeWyswFrm>(p.display, p.channels); break;
        }
        showActive(*dlg);
        auto* edit = child<QLineEdit>(*dlg, c.field);
        ASSERT_TRUE(edit);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(c.typed));
        QPushButton* ok = okButton(*dlg);
        ASSERT_TRUE(ok);
        ok->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(dlg->result(), QDialog::Accepted);
            EXPECT_EQ(c.stored(), c.shown);
            EXPECT_TRUE(prompter.shown.empty()) << shownTexts().join(u'|').toStdString();
        } else {
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_NE(dlg->result(), QDialog::Accepted);
            EXPECT_EQ(shownTexts(), QStringList{c.message});
            EXPECT_EQ(dlg->focusWidget(), edit);
            EXPECT_EQ(c.stored(), before);
        }
    }
}

// Switching the unit converts only what reads as a number: a text that is no number is refused by
// name, the unit stays, and no typed field is turned into 0.
TEST_F(DialogWindows, SwitchingTheUnitNeverLosesATypedText) {
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 200, 0);
    showActive(dlg);
    QRadioButton* feet = nullptr;
    for (QRadioButton* r : dlg.findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral("[ft]")) feet = r;
    ASSERT_TRUE(feet);
    auto* ground = child<controls::TFEdit>(dlg, "FEditZ");
    auto* interval = child<controls::TIEdit>(dlg, "IEditDist");
    interval->clear();
    type(interval, QStringLiteral("20,5"));
    ground->clear();
    type(ground, QStringLiteral("1,5,5"));
    feet->click();
    EXPECT_FALSE(feet->isChecked());
    EXPECT_EQ(ground->text(), QStringLiteral("1.5,5"));
    EXPECT_EQ(shownTexts(), QStringList{refused(QStringLiteral("Ref. Level Surface [m]"), kDecimal, "1.5,5")});

    ground->clear();
    type(ground, QStringLiteral("2"));
    feet->click();
    EXPECT_TRUE(feet->isChecked());
    EXPECT_EQ(ground->text(), QStringLiteral("6.56"));    // 2 m in feet
    EXPECT_EQ(interval->text(), QStringLiteral("20,5"));  // untouched, to be refused on OK
}

// A refused key is named at the field as it is typed, not only beeped.
TEST_F(DialogWindows, ARefusedKeyIsNamedAtTheField) {
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, false, 200, 0);
    showActive(dlg);
    auto* interval = child<controls::TIEdit>(dlg, "IEditDist");
    interval->clear();
    EXPECT_EQ(type(interval, QStringLiteral("2a")), 1);
    EXPECT_EQ(interval->ShownRefusal(),
              refused(QStringLiteral("Measured intervals [mm]"), QStringLiteral("whole millimetres"), "a"));
    auto* road = child<controls::TSelEdit>(dlg, "EditL");
    road->clear();
    EXPECT_EQ(type(road, QStringLiteral("A;")), 1);
    EXPECT_EQ(road->ShownRefusal(), QStringLiteral("Section takes no \",\", \"=\" or \";\" and only characters of the "
                                                   "Windows-1250 code page: \";\" is not taken."));
    auto* water = child<controls::TSelEdit>(dlg, "FEditWater");
    water->clear();
    EXPECT_EQ(type(water, QStringLiteral("-")), 1);  // swallowed by the dialog: a depth is given positive
    EXPECT_EQ(water->ShownRefusal(), refused(QStringLiteral("Water table [m]"), kMetres, "-"));
}

// Grid cells typed through the cell editor: read as meant, or refused with what is wrong with the
// cell (the dissipation grid keeps its "Grid data error in line" and adds the reason).
TEST_F(DialogWindows, TypedGridCellsAreStoredAsMeantOrRefusedWithTheReason) {
    allocTestBuffers();
    DialogParts& p = parts();
    const double multiplier = p.channels.UserUnits[1].Multiplier;
    const struct {
        bool ranges;  // else the dissipation grid
        int col, row;
        const char* typed;
        std::function<double()> stored;
        std::optional<double> value;  // stored on OK; nothing: refused
        QString message;
    } cases[] = {
        {true, 2, 1, "12,5", [&p] { return p.channels.ChannelLevel1[1]; }, 12.5 / multiplier, {}},
        {true, 2, 1, "12.5", [&p] { return p.channels.ChannelLevel1[1]; }, 12.5 / multiplier, {}},
        {true, 2, 1, "1,5,5", [&p] { return p.channels.ChannelLevel1[1]; }, std::nullopt, {}},
        {false, 1, 3, "1,5", [&p] { return double(p.dissipation.DissipationIntervals[3]); }, std::nullopt,
         QStringLiteral("Grid data error in line 3. ") +
             refused(QStringLiteral("Time to [sec]"), QStringLiteral("whole seconds"), "1,5")},
        {false, 2, 3, "2.5", [&p] { return double(p.dissipation.DissipationSpeeds[2]); }, std::nullopt,
         QStringLiteral("Grid data error in line 3. ") +
             refused(QStringLiteral("Dissipation interval [sec]"), QStringLiteral("whole seconds"), "2.5")},
        {false, 1, 3, "300", [&p] { return double(p.dissipation.DissipationIntervals[3]); }, 300, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.shown.clear();
        const double before = c.stored();
        std::unique_ptr<QDialog> dlg;
        controls::TXStrGrid* grid = nullptr;
        if (c.ranges) {
            auto ranges = std::make_unique<TLevelFrm>(p.channels);
            grid = ranges->grid();
            dlg = std::move(ranges);
        } else {
            auto diss = std::make_unique<TDissFreqDlg>(p.dissipation, p.session.ExeFolder);
            grid = diss->grid();
            dlg = std::move(diss);
        }
        showActive(*dlg);
        typeIntoCell(grid, c.col, c.row, c.typed);
        EXPECT_EQ(grid->Cells(c.col, c.row), QLatin1String(c.typed));  // the cell keeps what was typed
        okButton(*dlg)->click();
        if (c.value) {
            EXPECT_EQ(dlg->result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(c.stored(), *c.value);
        } else {
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_DOUBLE_EQ(c.stored(), before);
            ASSERT_EQ(shownTexts().size(), 1);
            if (!c.message.isEmpty()) {
                EXPECT_EQ(shownTexts().front(), c.message);
            } else {
                EXPECT_EQ(shownTexts().front(),
                          refused(grid->Cells(0, c.row) + QStringLiteral(", Level 1"), kDecimal, c.typed));
            }
        }
    }
}

// ---- Alarm window

TEST_F(DialogWindows, AlarmWindowRangesAndOk) {
    parts().alarms.AlarmsSetManually = true;
    {
        TMaxTiltDlg dlg(parts().alarms, parts().session, QStringLiteral("ALARM! Force [kN] = 12.00"), 50);
        showActive(dlg);
        EXPECT_EQ(dlg.LabelAlarm->text(), QStringLiteral("ALARM! Force [kN] = 12.00"));
        auto* tilt = child<controls::TIEdit>(dlg, "IEditMaxTiltAngle");
        tilt->clear();
        EXPECT_EQ(type(tilt, QStringLiteral("9.1")), 0);  // kept as typed: no 91 unseen
        EXPECT_EQ(tilt->text(), QStringLiteral("9.1"));
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.focusWidget(), tilt);
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Tilt angle [degree/m] takes a whole number: \"9.1\" is not taken.")});
        prompter.shown.clear();

        tilt->setText(QStringLiteral("12"));
        auto* pr = child<controls::TFEdit>(dlg, "FEditMaxPointRes");
        pr->setText(QStringLiteral("0.001"));
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.focusWidget(), pr);
        prompter.shown.clear();

        pr->setText(QStringLiteral("60"));  // above the cone's range: the message, the window stays
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text,
                  QStringLiteral("QC alarm value is higher than QC range. Set the correct one =< 50"));

        pr->setText(QStringLiteral("30"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_DOUBLE_EQ(parts().alarms.MaxTiltAngle, 12);
    EXPECT_DOUBLE_EQ(parts().alarms.MaxPointResistance, 30);
}

// The window asks the operator to confirm the values and press Pause: F3 confirms them and asks for
// the pause; a refused value keeps the window open and asks for nothing.
TEST_F(DialogWindows, ThePauseKeyConfirmsTheAlarmValuesAndAsksForThePause) {
    parts().alarms.AlarmsSetManually = true;
    TMaxTiltDlg dlg(parts().alarms, parts().session, QStringLiteral("ALARM!"), 50);
    showActive(dlg);
    auto* pr = child<controls::TFEdit>(dlg, "FEditMaxPointRes");
    pr->setText(QStringLiteral("60"));  // above the cone's range
    QTest::keyClick(&dlg, Qt::Key_F3);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.pauseRequested());
    EXPECT_TRUE(dlg.isVisible());
    pr->setText(QStringLiteral("25"));
    QTest::keyClick(&dlg, Qt::Key_F3);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.pauseRequested());
    EXPECT_DOUBLE_EQ(parts().alarms.MaxPointResistance, 25);
}

// ---- Dissipation registration

TEST_F(DialogWindows, DissipationGridAndLastInterval) {
    TDissFreqDlg dlg(parts().dissipation, parts().session.ExeFolder);
    showActive(dlg);
    controls::TXStrGrid* g = dlg.grid();
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("No"));
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("Time to [sec]"));
    EXPECT_EQ(g->Cells(0, 9), QStringLiteral("9"));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("100"));
    EXPECT_EQ(g->Cells(2, 9), QStringLiteral("128"));
    controls::TIEdit* last = dlg.lastInterval();
    EXPECT_EQ(last->text(), QStringLiteral("256"));

    last->clear();
    EXPECT_EQ(type(last, QStringLiteral("3a0")), 1);
    EXPECT_EQ(last->text(), QStringLiteral("30"));
    last->setText(QStringLiteral("-5"));  // below 0
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.focusWidget(), last);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Last measurement interval [sec] takes whole seconds from 0 to "
                                                       "2147483647: \"-5\" is not taken.")});
    prompter.shown.clear();

    last->setText(QStringLiteral("30"));
    g->SetCells(1, 3, QStringLiteral("150"));  // not above row 2's 200
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("Grid data error in line 3. Time value must be greater as 200")});

    g->SetCells(1, 3, QStringLiteral("300"));
    g->SetCells(2, 3, QStringLiteral("5"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(parts().dissipation.DissipationIntervals[3], 300);
    EXPECT_EQ(parts().dissipation.DissipationSpeeds[2], 5);
    EXPECT_EQ(parts().dissipation.DissipationSpeeds[9], 30);
}

// ---- Cancel after a refused OK

namespace {
QPushButton* cancelButton(QDialog& dlg) {
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (QString(b->text()).remove(QLatin1Char('&')) == QStringLiteral("Cancel")) return b;
    return nullptr;
}
}  // namespace

// "Test info" as F8 opens it: the interval and the operator typed, then a point resistance alarm above
// the cone's range. OK is refused by the alarm, Cancel closes: nothing typed is in use for the next
// test, and the dialog opened again shows the values it showed before.
TEST_F(DialogWindows, TestInfoCancelAfterARefusedOkLeavesEverythingAsItWas) {
    DialogParts& p = parts();
    p.test.MeasureInterval = 20;
    p.test.TestHeader.OperatorName = "ANNA";
    p.alarms.AlarmsSetManually = false;
    p.alarms.MaxPointResistance = 50;
    p.alarms.MaxTiltAngle = 10;
    {
        TOptionsDlg dlg(p.test, p.channels, p.alarms, p.folders, p.session, false, 50, 0);
        showActive(dlg);
        auto* interval = child<controls::TIEdit>(dlg, "IEditDist");
        interval->selectAll();
        type(interval, QStringLiteral("40"));
        auto* op = child<controls::TSelEdit>(dlg, "EditOperator");
        op->selectAll();
        type(op, QStringLiteral("CHANGED"));
        auto* tilt = child<controls::TIEdit>(dlg, "IEditMaxTiltAngle");
        tilt->selectAll();
        type(tilt, QStringLiteral("5"));
        // The first "Set" of the alarms is the point resistance's.
        for (QRadioButton* b : dlg.findChildren<QRadioButton*>())
            if (b->text() == QStringLiteral("Set")) {
                b->click();
                break;
            }
        auto* pr = child<controls::TFEdit>(dlg, "FEditMaxPointRes");
        ASSERT_TRUE(pr->isEnabled());
        pr->selectAll();
        type(pr, QStringLiteral("60"));
        okButton(dlg)->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("QC alarm value is higher than QC range. Set the correct one =< 50")});
        EXPECT_EQ(dlg.focusWidget(), pr);
        cancelButton(dlg)->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(p.test.MeasureInterval, 20);
    EXPECT_EQ(p.test.TestHeader.OperatorName, "ANNA");
    EXPECT_FALSE(p.alarms.AlarmsSetManually);
    EXPECT_DOUBLE_EQ(p.alarms.MaxPointResistance, 50);
    EXPECT_DOUBLE_EQ(p.alarms.MaxTiltAngle, 10);
    TOptionsDlg again(p.test, p.channels, p.alarms, p.folders, p.session, false, 50, 0);
    EXPECT_EQ(child<controls::TIEdit>(again, "IEditDist")->text(), QStringLiteral("20"));
    EXPECT_EQ(child<controls::TSelEdit>(again, "EditOperator")->text(), QStringLiteral("ANNA"));
}

// A header field typed key by key: a letter the test file cannot hold ("\u00F8") and the letters past
// the ten the cone database keeps of the operator's name are refused at the field by name; OK then
// stores what the fields show, the same in the test file and the database.
TEST_F(DialogWindows, TestInfoRefusesWhatTheFileOrTheDatabaseCannotKeepAtTheField) {
    DialogParts& p = parts();
    TOptionsDlg dlg(p.test, p.channels, p.alarms, p.folders, p.session, false, 50, 0);
    showActive(dlg);
    auto* borehole = child<controls::TSelEdit>(dlg, "EditBereholeNo");
    borehole->clear();
    EXPECT_EQ(type(borehole, QString::fromUtf8("BH12\u00F8")), 1);
    EXPECT_EQ(borehole->text(), QStringLiteral("BH12"));
    EXPECT_EQ(borehole->ShownRefusal(),
              QString::fromUtf8("Borehole No takes no \",\", \"=\" or \";\" and only characters of the Windows-1250 "
                                "code page: \"\u00F8\" is not taken."));
    EXPECT_EQ(type(borehole, QString::fromUtf8("-\u0141\u00F3d\u017A")), 0);
    auto* op = child<controls::TSelEdit>(dlg, "EditOperator");
    op->clear();
    EXPECT_EQ(type(op, QStringLiteral("Jan Kowalski")), 2);
    EXPECT_EQ(op->text(), QStringLiteral("Jan Kowals"));
    EXPECT_EQ(op->ShownRefusal(), QStringLiteral("Operator takes at most 10 characters: \"i\" is not taken."));
    okButton(dlg)->click();
    ASSERT_EQ(dlg.result(), QDialog::Accepted) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.test.TestHeader.OperatorName, "Jan Kowals");
    EXPECT_EQ(q(p.test.TestHeader.BoreholeNo), QString::fromUtf8("BH12-\u0141\u00F3d\u017A"));
}

// The dissipation registration: a time typed into row 1, a cell of row 3 refused on OK, Cancel: the
// tables are as they were. "Set default" then Cancel leaves them too.
TEST_F(DialogWindows, DissipationCancelAfterARefusedOkLeavesTheTables) {
    DialogParts& p = parts();
    p.dissipation.DissipationIntervals = {0, 50, 200, 400, 800, 1600, 3200, 6400, 12800, 25600};
    p.dissipation.DissipationSpeeds = {1, 1, 2, 4, 8, 16, 32, 64, 128, 250};
    const DissipationSettings before = p.dissipation;
    {
        TDissFreqDlg dlg(p.dissipation, p.session.ExeFolder);
        showActive(dlg);
        typeIntoCell(dlg.grid(), 1, 1, "150");
        typeIntoCell(dlg.grid(), 2, 2, "3");
        typeIntoCell(dlg.grid(), 1, 3, "1,5");
        okButton(dlg)->click();
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(shownTexts().size(), 1);
        cancelButton(dlg)->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(p.dissipation.DissipationIntervals, before.DissipationIntervals);
    EXPECT_EQ(p.dissipation.DissipationSpeeds, before.DissipationSpeeds);
    {
        TDissFreqDlg dlg(p.dissipation, p.session.ExeFolder);
        showActive(dlg);
        dlg.setDefault();
        EXPECT_EQ(dlg.grid()->Cells(1, 1), QStringLiteral("100"));
        cancelButton(dlg)->click();
    }
    EXPECT_EQ(p.dissipation.DissipationIntervals, before.DissipationIntervals);
    EXPECT_EQ(p.dissipation.DissipationSpeeds, before.DissipationSpeeds);
    // OK after "Set default" takes the defaults.
    TDissFreqDlg dlg(p.dissipation, p.session.ExeFolder);
    showActive(dlg);
    dlg.setDefault();
    okButton(dlg)->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(p.dissipation.DissipationIntervals[1], 100);
    EXPECT_EQ(p.dissipation.DissipationSpeeds[9], 256);
}

// ---- End code descriptions

TEST_F(DialogWindows, EndCodeGridRefusesACommaNamingTheCode) {
    TfrmEndCodeEdit dlg(parts().flags);
    controls::TXStrGrid* g = dlg.grid();
    ASSERT_EQ(g->RowCount(), 11);
    EXPECT_EQ(g->Cells(0, 4), QStringLiteral("Code 93"));
    g->SetCells(1, 4, QStringLiteral("stone, rock"));
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Character \",\" is not allowed in end code desription. "
                                                       "Correct code 93 description.")});
    g->SetCells(1, 4, QStringLiteral("stone"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(parts().flags.EndCodeTexts[3], "stone");
}

// ---- Ranges, view options, flags

TEST_F(DialogWindows, RangesGridShowsTheChannelsAndKeepsWhatWasTyped) {
    allocTestBuffers();
    TLevelFrm dlg(parts().channels);
    controls::TXStrGrid* g = dlg.grid();
    EXPECT_EQ(g->Cells(0, 0), QStringLiteral("Channel"));
    EXPECT_TRUE(g->Cells(0, 1).startsWith(QStringLiteral("Point resistance [")));
    // A cell that does not read as a number keeps its text, with no beep; OK refuses it by name.
    g->model()->setData(g->model()->index(1, 2), QStringLiteral("12x"), Qt::EditRole);
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("12x"));
    EXPECT_EQ(prompter.beeps, 0);
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().front().startsWith(g->Cells(0, 1) + QStringLiteral(", Level 1 takes ")));
    g->model()->setData(g->model()->index(1, 2), QStringLiteral("12"), Qt::EditRole);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(parts().channels.ChannelLevel1[1], 12.0 / parts().channels.UserUnits[1].Multiplier);
}

TEST_F(DialogWindows, ViewOptionsNumberFieldsFollowTheCombos) {
    allocTestBuffers();
    TOpcjeWyswFrm dlg(parts().display, parts().channels);
    showActive(dlg);
    dlg.Kanal[0]->setCurrentIndex(5);
    EXPECT_EQ(dlg.E_Kan[0]->Value(), 7);  // item 5 is channel 7
    dlg.E_Kan[1]->setText(QStringLiteral("13"));
    EXPECT_EQ(dlg.Kanal[1]->currentIndex(), 10);

    dlg.E_Kan[0]->setText(QStringLiteral("16"));  // beyond the channels
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.focusWidget(), dlg.E_Kan[0]);
    dlg.E_Kan[0]->setText(QStringLiteral("7"));
    dlg.E_Do_Gleb->setText(QStringLiteral("100.5"));  // the depth range goes up to 100
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.focusWidget(), dlg.E_Do_Gleb);
    dlg.E_Do_Gleb->setText(QStringLiteral("20"));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(parts().display.DepthAxisTo, 20);
    EXPECT_EQ(parts().display.GraphWindows[1].Channel, 7);
}

// The depth range fields say their unit, and follow the unit chosen.
TEST_F(DialogWindows, ViewOptionsDepthRangeShowsItsUnit) {
    allocTestBuffers();
    TOpcjeWyswFrm dlg(parts().display, parts().channels);
    dlg.show();
    QLabel* units[] = {dlg.findChild<QLabel*>(QStringLiteral("lbE_Od_Gleb")),
                       dlg.findChild<QLabel*>(QStringLiteral("lbE_Do_Gleb"))};
    for (QLabel* l : units) {
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(l->text(), QStringLiteral("[m]"));
    }
    EXPECT_GT(units[0]->geometry().left(), dlg.E_Od_Gleb->geometry().right());
    for (QRadioButton* r : dlg.findChildren<QRadioButton*>())
        if (r->text() == QStringLiteral("[ft]")) r->setChecked(true);
    for (QLabel* l : units) EXPECT_EQ(l->text(), QStringLiteral("[ft]"));
}

TEST_F(DialogWindows, FlagsGridReadOnlyWhileATestRuns) {
    for (bool running : {false, true}) {
        TFlagsForm dlg(parts().flags, running);
        controls::TXStrGrid* g = dlg.grid();
        EXPECT_EQ(g->Cells(0, 10), QStringLiteral("0"));
        EXPECT_EQ(g->Cells(0, 11), QStringLiteral("11"));
        const auto flags = g->model()->flags(g->model()->index(1, 1));
        EXPECT_EQ(flags.testFlag(Qt::ItemIsEditable), !running);
        g->SetCells(1, 4, QStringLiteral("Clay"));
        dlg.accept();
        EXPECT_EQ(parts().flags.FlagTexts[3], "Clay");
    }
}

// ---- Port options

// Each line group sets the driver as soon as an item is chosen; Quit keeps what was chosen.
TEST_F(DialogWindows, PortOptionsGroupsSetTheDriverWhenChosen) {
    simcone::installPortMap({});
    conelink::TCommPortDriver driver;
    driver.setBaudRate(conelink::TBaudRate::br9600);
    conelink::TCOMOptions dlg(driver);
    showActive(dlg);
    struct Case {
        const char* group;
        Qt::Key key;
    } cases[] = {{"BaudRateRG", Qt::Key_End},
                 {"DataBitsRG", Qt::Key_Home},
                 {"ParityRG", Qt::Key_Down},
                 {"HandshakingRG", Qt::Key_End}};
    for (const auto& c : cases) {
        auto* combo = child<QComboBox>(dlg, c.group);
        ASSERT_NE(combo, nullptr);
        combo->setFocus();
        QTest::keyClick(combo, c.key);
    }
    EXPECT_EQ(driver.BaudRate(), conelink::TBaudRate::br115200);
    EXPECT_EQ(driver.DataBits(), conelink::TDataBits::db5BITS);
    EXPECT_EQ(driver.Parity(), conelink::TParity::ptODD);
    EXPECT_EQ(driver.HwFlow(), conelink::THwFlowControl::hfRTSCTS);
    EXPECT_EQ(driver.SwFlow(), conelink::TSwFlowControl::sfXONXOFF);

    QTest::keyClick(child<QComboBox>(dlg, "HandshakingRG"), Qt::Key_Up);  // "XON/XOFF"
    EXPECT_EQ(driver.HwFlow(), conelink::THwFlowControl::hfNONE);
    EXPECT_EQ(driver.SwFlow(), conelink::TSwFlowControl::sfXONXOFF);

    child<QPushButton>(dlg, "QuitBtn")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(driver.BaudRate(), conelink::TBaudRate::br115200);
    EXPECT_EQ(driver.Parity(), conelink::TParity::ptODD);
    platform::setPortMap(nullptr);
}

// ---- About box

// Collects the addresses the about box asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// The memory line reads the machine's memory, which is never 0 MB.
TEST_F(DialogWindows, AboutShowsTheMachinesMemory) {
    const QString memory = programinfo::aboutSystemInfo().memory;
    EXPECT_TRUE(memory.endsWith(QStringLiteral(" MB"))) << memory.toStdString();
    EXPECT_GT(memory.section(QLatin1Char(' '), 0, 0).toULongLong(), 0u) << memory.toStdString();
}

TEST_F(DialogWindows, AboutAddressesOpenTheirTextWhenClicked) {
    UrlCatcher catcher;
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &catcher, "open");
    TAboutForm dlg{QString()};
    for (QLabel* l : dlg.addressLabels) ASSERT_NE(l, nullptr);
    dlg.addressLabels[0]->setText(QStringLiteral("www.example.com"));
    dlg.addressLabels[1]->setText(QStringLiteral("office@example.com"));
    dlg.addressLabels[2]->setText(QString());  // nothing to open
    dlg.addressLabels[3]->setText(QStringLiteral("mailto:dev@example.com"));
    showActive(dlg);
    for (QLabel* l : dlg.addressLabels) QTest::mouseClick(l, Qt::LeftButton);
    for (const char* scheme : {"http", "https", "mailto"}) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(QStringLiteral("http://www.example.com")),
                                           QUrl(QStringLiteral("mailto:office@example.com")),
                                           QUrl(QStringLiteral("mailto:dev@example.com"))}));
}

// ---- Colours

TEST_F(DialogWindows, ColourPreviewsFollowEveryChange) {
    const uint32_t panelBefore = parts().display.PanelColor;
    TColorForm dlg(parts().display);
    auto background = [](QWidget* w) { return w->palette().color(QPalette::Window); };

    // The bar, chosen from the list as the user would.
    QComboBox* bar = dlg.picker(ColorPicker::Bar);
    emit bar->activated(bar->findText(QStringLiteral("Red")));
    EXPECT_EQ(background(dlg.Panel1), QColor(Qt::red));

    dlg.choose(ColorPicker::ButtonFrom, 0x00FF00);
    dlg.choose(ColorPicker::ButtonTo, 0xFF0000);
    EXPECT_EQ(dlg.BtnNew->look().gradientStart, 0x00FF00u);
    EXPECT_EQ(dlg.BtnNew->look().gradientEnd, 0xFF0000u);
    EXPECT_EQ(dlg.BtnExit->look().gradientStart, 0x00FF00u);

    // The button face chosen in a picker checks its "standard" box, which disables the picker.
    dlg.choose(ColorPicker::Exit, kButtonFace);
    EXPECT_TRUE(dlg.cbExitStandard->isChecked());
    EXPECT_FALSE(dlg.picker(ColorPicker::Exit)->isEnabled());
    EXPECT_EQ(dlg.BtnExit->look().gradientEnd, kButtonFace);

    // A checked "standard" box shows the button face in both button pickers and previews.
    dlg.cbButtonsStandard->setChecked(true);
    EXPECT_EQ(dlg.BtnNew->look().gradientStart, kButtonFace);
    EXPECT_EQ(dlg.BtnNew->look().gradientEnd, kButtonFace);
    EXPECT_FALSE(dlg.picker(ColorPicker::ButtonTo)->isEnabled());
    dlg.cbButtonsStandard->setChecked(false);
    EXPECT_EQ(dlg.BtnNew->look().gradientEnd, 0xFF0000u);
    EXPECT_TRUE(dlg.picker(ColorPicker::ButtonTo)->isEnabled());

    // The label: font and background colour, transparency.
    dlg.choose(ColorPicker::LabelFont, 0x0000FF);
    dlg.choose(ColorPicker::LabelBackground, 0x00FFFF);
    EXPECT_EQ(dlg.lbSounding->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(background(dlg.lbSounding), QColor(Qt::yellow));
    EXPECT_TRUE(dlg.lbSounding->autoFillBackground());
    dlg.cbTransparent->setChecked(true);
    EXPECT_FALSE(dlg.lbSounding->autoFillBackground());

    // Nothing reaches the settings before OK.
    EXPECT_EQ(parts().display.PanelColor, panelBefore);
    dlg.accept();
    const DialogParts& s = parts();
    EXPECT_EQ(s.display.PanelColor, 0x0000FFu);
    EXPECT_EQ(s.display.ButtonColorFrom, 0x00FF00u);
    EXPECT_EQ(s.display.ButtonColor, 0xFF0000u);
    EXPECT_EQ(s.display.ButtonEnabledColor, kButtonFace);
    EXPECT_TRUE(s.display.LabelTransparent);
    EXPECT_EQ(s.display.LabelFontColor, 0x0000FFu);
}

}  // namespace

#include "dialogs_windows_test.moc"

namespace {

// Every line edit of a shown dialog is wide enough for the widest value it may hold (its maximum
// length of "0" digits, or a given text), at the default font; every label with a mnemonic has a
// buddy, so that its letter moves the focus and no "&" shows.
void expectFieldsShowTheirValues(QDialog& dlg, const QString& widest) {
    dlg.show();
    QApplication::processEvents();
    for (QLineEdit* e : dlg.findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(&dlg) || e->objectName().startsWith(QLatin1String("qt_"))) continue;
        QString sample = e->maxLength() < 32767 ? QString(e->maxLength(), QLatin1Char('0')) : widest;
        const auto longer = [](const QString& a, const QString& b) { return a.size() > b.size() ? a : b; };
        if (auto* f = qobject_cast<controls::TFEdit*>(e))
            sample = longer(QString::number(f->Minimum(), 'f', f->Digits()),
                            QString::number(f->Maximum(), 'f', f->Digits()));
        else if (auto* i = qobject_cast<controls::TIEdit*>(e))
            sample = longer(QString::number(i->Minimum()), QString::number(i->Maximum()));
        QStyleOptionFrame option;
        option.initFrom(e);
        const int inner =
            e->contentsRect().width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) - 4;
        EXPECT_GE(inner, e->fontMetrics().horizontalAdvance(sample))
            << dlg.objectName().toStdString() << "." << e->objectName().toStdString() << " is " << e->width()
            << " px wide for \"" << sample.toStdString() << "\"";
    }
    for (QLabel* l : dlg.findChildren<QLabel*>()) {
        const QString t = l->text();
        const bool mnemonic = t.contains(QRegularExpression(QStringLiteral("&[^&]")));
        if (mnemonic && l->textFormat() != Qt::RichText && !t.startsWith(QLatin1Char('<'))) {
            EXPECT_NE(l->buddy(), nullptr) << dlg.objectName().toStdString() << ": \"" << t.toStdString() << "\"";
        }
    }
}

}  // namespace

// The degree, minute and second boxes of a geographical coordinate each carry their mark after them.
TEST_F(DialogWindows, TestOptionsCoordinatePartsAreMarked) {
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, true, 50, 0);
    dlg.show();
    const struct {
        const char* edit;
        const char* mark;
    } cases[] = {{"edLatDeg", "\u00B0"},  {"edLatMin", "'"},  {"edLatSec", "\""},
                 {"edLongDeg", "\u00B0"}, {"edLongMin", "'"}, {"edLongSec", "\""}};
    for (const auto& c : cases) {
        QWidget* edit = child<QWidget>(dlg, c.edit);
        auto* mark = dlg.findChild<QLabel*>(QStringLiteral("lb") + QLatin1String(c.edit));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(mark, nullptr) << c.edit;
        EXPECT_EQ(mark->text(), QString::fromUtf8(c.mark));
        EXPECT_TRUE(mark->isVisible());
        // Right after its box, on the same line.
        EXPECT_GE(mark->geometry().left(), edit->geometry().right());
        EXPECT_LT(mark->geometry().left() - edit->geometry().right(), 20);
        EXPECT_EQ(mark->geometry().center().y(), edit->geometry().center().y());
    }
}

TEST_F(DialogWindows, TestOptionsFieldsShowTheirWholeValueAndMnemonicsHaveBuddies) {
    TOptionsDlg dlg(parts().test, parts().channels, parts().alarms, parts().folders, parts().session, true, 50, 0);
    expectFieldsShowTheirValues(dlg, QStringLiteral("0000.000"));
    EXPECT_LE(dlg.width(), 1024);  // within the smallest field laptop screen
    EXPECT_LE(dlg.height(), 768);
    // Alt+P reaches the pre-drilling depth, whose value is selected so that typing replaces it.
    showActive(dlg);
    auto* predrill = child<controls::TFEdit>(dlg, "FEditPredr");
    QTest::keyClick(&dlg, Qt::Key_P, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(predrill->hasFocus());
    QTest::keyClicks(predrill, QStringLiteral("12"));
    EXPECT_EQ(predrill->text(), QStringLiteral("12"));
}

TEST_F(DialogWindows, ZeroWindowsLabelEveryReadingWithItsUnitAndHaveNoCloseButtons) {
    Decoder decoder = parts().decoder();
    {
        ElectricZeroTest test(parts().session, parts().channels, parts().test, parts().measurements, decoder, nullptr);
        TZeroForm form(test);
        form.show();
        // The title bar only: no minimise, maximise or close button.
        const Qt::WindowFlags flags = form.windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                              Qt::WindowSystemMenuHint));
        const struct {
            const char* reading;
            const char* unit;
        } rows[] = {{"Qc", "[MPa]"},
                    {"U", "[kPa]"},
                    {"Fs", "[kPa]"},
                    {"Tilt", "[deg]"},
                    {"Battery", "[V]"},
                    {"Temperature",
                     "[\xC2\xB0"
                     "C]"}};
        for (const auto& r : rows) {
            auto* caption = form.findChild<QLabel*>(QStringLiteral("lb") + QLatin1String(r.reading));
            auto* unit = form.findChild<QLabel*>(QStringLiteral("unit") + QLatin1String(r.reading));
            ASSERT_NE(caption, nullptr) << r.reading;
            ASSERT_NE(unit, nullptr) << r.reading;
            EXPECT_TRUE(caption->isVisible() && unit->isVisible()) << r.reading;
            EXPECT_FALSE(caption->text().isEmpty()) << r.reading;
            EXPECT_EQ(unit->text().toStdString(), r.unit);
        }
        // Total force only while it is logged.
        EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("lbForce"))->isVisible());
    }
    {
        parts().session.TotalForceEnabled = true;
        MechanicalZeroTest test(parts().session, parts().test, parts().measurements, decoder, nullptr);
        TfrmMechanicalZero form(test);
        form.show();
        for (const char* reading : {"Force", "Tilt", "Battery"}) {
            auto* value = form.findChild<QLabel*>(QLatin1String(reading));
            ASSERT_NE(value, nullptr) << reading;
            EXPECT_TRUE(value->isVisible()) << reading;
        }
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Tilt"))->text(), QStringLiteral("0.0"));
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Battery"))->text(), QStringLiteral("0.00"));
    }
}

// The mechanical zero test window: Enter never aborts the test (the window opens without the focus
// on Abort, and Abort is never the default), the whole title fits, and the raw count and the force
// stand under their headings, the force with its unit.
TEST_F(DialogWindows, MechanicalZeroWindowNeverAbortsOnEnterAndShowsItsTitleAndForceWhole) {
    parts().session.TotalForceEnabled = true;
    parts().session.TotalForceScaling = 10;
    parts().session.ConeSearchResult.ConeType = conelink::ConeTypeMechanical;
    Decoder decoder = parts().decoder();
    MechanicalZeroTest test(parts().session, parts().test, parts().measurements, decoder, nullptr);
    TfrmMechanicalZero form(test);
    showActive(form);
    auto* abort = form.findChild<QPushButton*>(QStringLiteral("AbortBtn"));
    ASSERT_NE(abort, nullptr);
    EXPECT_FALSE(abort->hasFocus());
    EXPECT_FALSE(abort->isDefault());
    EXPECT_FALSE(form.OKBtn->isEnabled());
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible()) << "Enter closed the window";
    // Even with the focus on Abort, Enter does not press it (only Space or a click do).
    abort->setFocus();
    QTest::keyClick(abort, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());

    // The title with the title bar's icon and three buttons beside it.
    QFont bold = form.font();
    bold.setBold(true);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Mechanical cone zero test"));
    EXPECT_GE(form.width(), QFontMetrics(bold).horizontalAdvance(form.windowTitle()) + 4 * 24);

    // An unloaded cone whose interface counts 2000: the count under "Raw count", the force it gives
    // (2000 x 10 / 100) under "Value" with its unit after it.
    parts().measurements.DecoderState.LatestRawForce = 2000;
    for (int i = 0; i < 6; ++i) form.onTick();
    const auto* raw = form.findChild<QLabel*>(QStringLiteral("RawForce"));
    const auto* value = form.findChild<QLabel*>(QStringLiteral("Force"));
    const auto* rawHeading = form.findChild<QLabel*>(QStringLiteral("lbRawCount"));
    const auto* valueHeading = form.findChild<QLabel*>(QStringLiteral("lbValue"));
    ASSERT_TRUE(raw && value && rawHeading && valueHeading);
    EXPECT_EQ(raw->text(), QStringLiteral("2000"));
    EXPECT_EQ(value->text(), QStringLiteral("200.00"));
    EXPECT_TRUE(rawHeading->isVisible() && valueHeading->isVisible());
    EXPECT_EQ(rawHeading->geometry().center().x(), raw->geometry().center().x());
    EXPECT_EQ(valueHeading->geometry().center().x(), value->geometry().center().x());
    EXPECT_LT(rawHeading->geometry().bottom(), raw->geometry().top());

    // Ready: OK takes the focus, and Enter accepts the zero test.
    ASSERT_TRUE(form.OKBtn->isEnabled());
    EXPECT_TRUE(form.OKBtn->hasFocus());
    QTest::keyClick(form.OKBtn, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(test.failed);
}

TEST_F(DialogWindows, ViewOptionsChannelBoxesTakeDigitsAndEnterAndShowTheFocusInRed) {
    allocTestBuffers();
    TOpcjeWyswFrm dlg(parts().display, parts().channels);
    showActive(dlg);
    QComboBox* box = dlg.Kanal[0];
    QPushButton* ok = nullptr;
    for (QPushButton* b : dlg.findChildren<QPushButton*>())
        if (b->isDefault()) ok = b;
    ASSERT_NE(ok, nullptr);
    QLabel* windowA = nullptr;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (l->buddy() == box) windowA = l;
    ASSERT_NE(windowA, nullptr);

    box->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(FocusCaptions::isRed(windowA));  // entering a window combo turns its label red
    QTest::keyClick(box, Qt::Key_3);             // a digit picks the item with that index
    EXPECT_EQ(box->currentIndex(), 3);
    EXPECT_EQ(dlg.E_Kan[0]->Value(), 4);
    QTest::keyClick(box, Qt::Key_X);  // any other key keeps the choice
    EXPECT_EQ(box->currentIndex(), 3);
    QTest::keyClick(box, Qt::Key_Down);  // the arrows move through the list
    EXPECT_EQ(box->currentIndex(), 4);
    QTest::keyClick(box, Qt::Key_Return);  // Enter moves to OK
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(FocusCaptions::isRed(windowA));
    EXPECT_TRUE(FocusCaptions::isRed(ok));
    auto* bold = dlg.findChild<QCheckBox*>();
    bold->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(FocusCaptions::isRed(ok));
    EXPECT_TRUE(FocusCaptions::isRed(bold));
}

TEST_F(DialogWindows, TheRecordingDialogsShowEveryFieldWholeAndGiveEveryMnemonicItsBuddy) {
    allocTestBuffers();
    const struct {
        const char* name;
        std::function<std::unique_ptr<QDialog>()> make;
    } dialogs[] = {
        {"alarm",
         [this] {
             return std::make_unique<TMaxTiltDlg>(parts().alarms, parts().session, QStringLiteral("Tilt alarm"), 50.0);
         }},
        {"dissipation intervals",
         [this] { return std::make_unique<TDissFreqDlg>(parts().dissipation, parts().session.ExeFolder); }},
        {"view options", [this] { return std::make_unique<TOpcjeWyswFrm>(parts().display, parts().channels); }},
        {"ranges", [this] { return std::make_unique<TLevelFrm>(parts().channels); }},
        {"channel units", [this] { return std::make_unique<TfrmUnits>(parts().channels); }},
        {"test options for viewing",
         [this] {
             return std::make_unique<TOptionsDlg>(parts().test, parts().channels, parts().alarms, parts().folders,
                                                  parts().session, false, 50, 2);
         }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        auto dlg = d.make();
        expectFieldsShowTheirValues(*dlg, QStringLiteral("0000.000"));
    }
}

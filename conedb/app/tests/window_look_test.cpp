// How the cone database program's windows present themselves under the offscreen platform: disabled
// controls in every colour scheme, a bad number named and focused, number fields replaced by typing,
// the dialogs' group headings and kind layout, the decimals of measured values, the date field beside
// its picker and the drift grid's navigator.
#include "WindowSupport.h"
#include "pelmora/widgets/AboutBox.h"
#include "pelmora/widgets/ConeDialogs.h"
#include "pelmora/widgets/DriftWindow.h"
#include "pelmora/widgets/MainForm.h"
#include "pelmora/widgets/OptionWindows.h"
#include "pelmora/widgets/ReportWindow.h"
#include "pelmora/widgets/ServiceWindows.h"

#include "platform/DayDate.h"
#include "platform/Maker.h"
#include "platform/StartUpStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTableWidget>
#include <QtTest/QTest>

namespace pelmora {
namespace {

class WindowLook : public testing::SessionFixture {
protected:
    // The add dialog filled so that OK would save a classic cone without memory.
    static void fillValidClassic(TConeDialog& d) {
        d.setText(Field::Name, QStringLiteral("NEW"));
        d.chooseKind(kKindClassic);
        d.chooseMemory(0);
        d.setText(Field::Serial, QStringLiteral("5"));
        d.setText(Field::Pr, QStringLiteral("50"));
    }
};

// A disabled button's text stands clearly apart from an enabled one's, whatever the scheme holds.
void expectLooksDisabled(const QAbstractButton* b, const char* what) {
    ASSERT_FALSE(b->isEnabled()) << what;
    const QColor enabled = b->palette().color(QPalette::Active, QPalette::ButtonText);
    const QColor disabled = b->palette().color(QPalette::Disabled, QPalette::ButtonText);
    EXPECT_GE(std::abs(enabled.lightness() - disabled.lightness()), 40)
        << what << " " << enabled.name().toStdString() << " / " << disabled.name().toStdString();
}

TEST_F(WindowLook, DisabledButtonsLookDisabledInEveryScheme) {
    ColorScheme standard;
    ColorScheme light;  // white button text on a dark window
    light.btnFCl = clWhite;
    light.formCl = 0x202020;
    ColorScheme grey;  // button text already grey
    grey.btnFCl = 0x808080;
    for (const ColorScheme& scheme : {standard, light, grey}) {
        SCOPED_TRACE(colorToText(scheme.btnFCl).toStdString());
        session.scheme = scheme;
        TMainForm w(session);
        w.fillConeList();  // an empty database: nothing to edit, view or report
        expectLooksDisabled(w.EditBtn, "Edit cone");
        expectLooksDisabled(w.ServicesBtn, "View services");
        expectLooksDisabled(w.ReportBtn, "Generate report");
        ASSERT_TRUE(w.AddBtn->isEnabled());
        EXPECT_EQ(w.AddBtn->palette().color(QPalette::Active, QPalette::ButtonText), toQColor(scheme.btnFCl));

        TfrmReportPrint report(session);
        for (size_t i = 0; i < 3; ++i) {
            ASSERT_TRUE(report.all[i]->isChecked());
            expectLooksDisabled(report.timeBtn[i], "Time");
        }
    }
}

TEST_F(WindowLook, ABadNumberNamesItsFieldAndTakesTheFocus) {
    using testing::decimalRefusal;
    const struct {
        Field field;
        const char* text;
        QString message;
    } cases[] = {
        {Field::Prsf, "1e400",
         decimalRefusal(QStringLiteral("Scaling factors / Point resistance"), QStringLiteral("1e400"))},
        {Field::Lf, "1.2.3", decimalRefusal(QStringLiteral("Ranges / Local friction [MPa]"), QStringLiteral("1.2.3"))},
        {Field::B, "1e400", decimalRefusal(QStringLiteral("Area factor b"), QStringLiteral("1e400"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TConeDialog d(session, TConeDialog::Mode::Add);
        d.startAdd({});
        fillValidClassic(d);
        d.setText(c.field, QString::fromLatin1(c.text));
        d.okBtn->click();
        EXPECT_EQ(prompter.shownTexts().last(), c.message);
        EXPECT_EQ(d.failedField(), d.edit(c.field));
        EXPECT_EQ(d.result(), QDialog::Rejected);
    }
    EXPECT_TRUE(session.db.conesInUse().empty());
}

TEST_F(WindowLook, EnteringANumberFieldSelectsItSoTypingReplacesIt) {
    const int id = addCone(QStringLiteral("SEL"));
    const auto cone = session.db.cone(id);
    ASSERT_TRUE(cone);
    TConeDialog d(session, TConeDialog::Mode::Edit);
    d.startEdit(*cone);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    for (Field f : {Field::Pr, Field::A, Field::Tar, Field::Serial}) {
        QLineEdit* e = d.edit(f);
        d.okBtn->setFocus();
        e->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(e->selectedText(), e->text()) << int(f);
        QTest::keyClicks(e, QStringLiteral("5"));
        EXPECT_EQ(e->text(), QStringLiteral("5")) << int(f);
    }
    // The name is text, not a number: entering it keeps the caret.
    d.edit(Field::Name)->setReadOnly(false);
    d.edit(Field::Name)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(d.edit(Field::Name)->hasSelectedText());
}

// The group box that holds a widget.
QString groupOf(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (const auto* g = qobject_cast<const QGroupBox*>(p)) return g->title();
    return QString();
}

TEST_F(WindowLook, ConeDialogsGroupRangesAndScalingFactorsUnderTheirHeadings) {
    for (const auto mode : {TConeDialog::Mode::Add, TConeDialog::Mode::Edit}) {
        TConeDialog d(session, mode);
        EXPECT_EQ(groupOf(d.edit(Field::Pr)), QStringLiteral("Ranges"));
        EXPECT_EQ(groupOf(d.edit(Field::Ec)), QStringLiteral("Ranges"));
        EXPECT_EQ(groupOf(d.edit(Field::Prsf)), QStringLiteral("Scaling factors"));
        EXPECT_EQ(groupOf(d.edit(Field::Ecbsf)), QStringLiteral("Scaling factors"));
        EXPECT_EQ(groupOf(d.edit(Field::Tar)), QStringLiteral("Geometric parameters"));
        EXPECT_EQ(groupOf(d.kindList), QStringLiteral("Type"));
        EXPECT_TRUE(groupOf(d.edit(Field::Name)).isEmpty());
    }
}

// Every box still shown holds something shown.
void expectNoEmptyBox(const QDialog& d) {
    for (QGroupBox* box : d.findChildren<QGroupBox*>()) {
        if (!box->isVisibleTo(&d)) continue;
        bool holdsSomething = false;
        for (QWidget* w : box->findChildren<QWidget*>()) holdsSomething |= w->isVisibleTo(&d);
        EXPECT_TRUE(holdsSomething) << box->title().toStdString();
    }
}

TEST_F(WindowLook, AMechanicalConeLeavesNoEmptyBoxAndNoStrayLabel) {
    TConeDialog d(session, TConeDialog::Mode::Add);
    d.startAdd({});
    expectNoEmptyBox(d);  // no range yet: no scaling factor, no heading over none
    d.chooseKind(kKindOrva);
    auto memoryLabel = [&d]() -> QLabel* {
        for (QLabel* l : d.findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Memory options")) return l;
        return nullptr;
    };
    ASSERT_TRUE(memoryLabel());
    EXPECT_TRUE(memoryLabel()->isVisibleTo(&d));
    d.chooseKind(kKindMechanical);
    EXPECT_FALSE(memoryLabel()->isVisibleTo(&d));
    EXPECT_FALSE(d.memoryChoice->isVisibleTo(&d));
    expectNoEmptyBox(d);
}

TEST_F(WindowLook, ColourDialogGroupsItsPickersUnderViewFieldsAndLabels) {
    TColorForm d(ColorScheme{});
    const QString expected[] = {QStringLiteral("View"),   QStringLiteral("View"),   QStringLiteral("Fields"),
                                QStringLiteral("Fields"), QStringLiteral("Labels"), QStringLiteral("Labels")};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(groupOf(d.pickers[i]), expected[i]) << i;
    EXPECT_EQ(groupOf(d.FieldStd), QStringLiteral("Fields"));
    EXPECT_EQ(groupOf(d.LabelTrans), QStringLiteral("Labels"));
}

TEST_F(WindowLook, CalibrationDateFieldAndItsPickerAgree) {
    const int id = addCone(QStringLiteral("CAL"));
    TNewDatedDialog c(session, TNewDatedDialog::Kind::Calibration, id, 45000);
    const QDate today = platform::nowLocal().date();
    EXPECT_EQ(c.datePicker->date(), today);
    EXPECT_EQ(parseDateText(c.dateEdit->text()), today);
    // A typed date moves the picker; a picked one fills the field.
    const QDate typed(2024, 5, 17);
    c.dateEdit->clear();
    QTest::keyClicks(c.dateEdit, platform::shortDate(typed) + QStringLiteral(" 10:15"));
    EXPECT_EQ(c.datePicker->date(), typed) << c.dateEdit->text().toStdString();
    c.datePicker->setFocus();
    c.datePicker->setDate(QDate(2024, 6, 1));
    emit c.datePicker->userDateChanged(QDate(2024, 6, 1));
    EXPECT_EQ(parseDateText(c.dateEdit->text()), QDate(2024, 6, 1));
}

TEST_F(WindowLook, MeasuredValuesShowWithTheirColumnsDecimals) {
    const int id = addCone(QStringLiteral("DEC"));
    // A calibration typed with its time: the distance is shown in whole days.
    const double purchase = session.db.cone(id)->data.value();
    const double typed = purchase + 88 + 14.5 / 24;
    ASSERT_TRUE(session.db.addCalibration(id, typed)) << session.db.lastError().toStdString();
    TServForm w(session, id);
    w.showCalibration(1);
    EXPECT_EQ(w.calibrationLength->text(), QStringLiteral("89"));

    conedb::TestEnd t;
    t.operatorName = QStringLiteral("OP");
    t.startDate = typed + 3;
    t.lengthM = 12.5;
    t.zeroQc = 0.3125;
    t.zeroFs = 2.25;
    t.zeroU = -1.5;
    ASSERT_TRUE(session.db.recordTestEnd(id, t));
    TfrmAdjCheck drift(session, id);
    ASSERT_EQ(drift.grid->rowCount(), 1);
    EXPECT_EQ(drift.grid->text(0, 3), QStringLiteral("12.50"));
    EXPECT_EQ(drift.grid->text(0, 5), QStringLiteral("0.3125"));
    // Two decimals at least, as the chart's axis shows them.
    EXPECT_EQ(drift.grid->text(0, 6), QStringLiteral("2.25"));
    EXPECT_EQ(drift.grid->text(0, 7), QStringLiteral("-1.50"));
}

TEST_F(WindowLook, ABadNumberInTheValuesGridNamesItsColumn) {
    const int id = addCone(QStringLiteral("BAD"));
    conedb::TestEnd t;
    t.startDate = session.db.cone(id)->data.value() + 1;
    t.zeroU = 2.25;
    ASSERT_TRUE(session.db.recordTestEnd(id, t));
    TfrmAdjCheck drift(session, id);
    ASSERT_EQ(drift.grid->rowCount(), 1);
    EXPECT_EQ(drift.grid->text(0, 7), QStringLiteral("2.25"));
    const struct {
        int column;
        QString shown;
    } cases[] = {{3, testing::decimalRefusal(QStringLiteral("DS"), QStringLiteral("1.2.3"))},
                 {7, testing::decimalRefusal(QStringLiteral("ZEROTEST_U(NC)"), QStringLiteral("1.2.3"))}};
    for (const auto& c : cases) {
        testing::typeIntoCell(*drift.grid, 0, c.column, QStringLiteral("1.2.3"));
        ASSERT_FALSE(prompter.shownTexts().isEmpty());
        EXPECT_EQ(prompter.shownTexts().last(), c.shown);
    }
    EXPECT_EQ(session.db.zeroReadings(id)[0].zeroU, 2.25);
}

// A reading typed with a comma, as the keypad's decimal key types it, is posted with its point; a cell
// with two separators is refused with its message and the row stays as it was.
TEST_F(WindowLook, AValuesCellTypedWithACommaTakesItAsTheDecimalPoint) {
    const int id = addCone(QStringLiteral("COMMA"));
    conedb::TestEnd t;
    t.startDate = session.db.cone(id)->data.value() + 1;
    t.lengthM = 10;
    t.zeroQc = 0.5;
    t.zeroFs = 2;
    t.zeroU = 3;
    ASSERT_TRUE(session.db.recordTestEnd(id, t));
    TfrmAdjCheck w(session, id);
    w.show();
    w.tabs->setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.grid->rowCount(), 1);
    auto stored = [&](int column) -> std::optional<double> {
        const conedb::TestRow row = session.db.zeroReadings(id).at(0);
        return column == 3 ? row.length : column == 5 ? row.zeroQc : column == 6 ? row.zeroFs : row.zeroU;
    };
    const struct {
        int column;
        const char* typed;
        double stored;
        const char* message;  // none: accepted
    } cases[] = {
        {5, "0,1260", 0.126, nullptr},
        {3, "12,5", 12.5, nullptr},
        {7, "0,12,6", 3,
         R"(ZEROTEST_U(NC) takes a number with one decimal point at most ("." or ","): "0,12,6" is not taken.)"},
        {6, "1.5,2", 2,
         R"(ZEROTEST_FS(NB) takes a number with one decimal point at most ("." or ","): "1.5,2" is not taken.)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const qsizetype messages = prompter.shownTexts().size();
        w.grid->setCurrentCell(0, c.column);
        w.navigator[TfrmAdjCheck::Edit]->click();
        auto* editor = qobject_cast<QLineEdit*>(w.grid->indexWidget(w.grid->currentIndex()));
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        w.navigator[TfrmAdjCheck::Post]->click();
        ASSERT_TRUE(stored(c.column));
        EXPECT_DOUBLE_EQ(*stored(c.column), c.stored);
        if (c.message) {
            ASSERT_EQ(prompter.shownTexts().size(), messages + 1);
            EXPECT_EQ(prompter.shownTexts().last(), QString::fromLatin1(c.message));
        } else {
            EXPECT_EQ(prompter.shownTexts().size(), messages);
        }
    }
    EXPECT_DOUBLE_EQ(w.charts().series[0].y.at(0), 0.126);
}

// The whole of a line edit's text fits into the room it has for text.
bool showsWhole(const QLineEdit* e) {
    QStyleOptionFrame option;
    option.initFrom(e);
    option.rect = e->rect();
    option.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e);
    const int margins = 4;  // the edit's own margins left and right of its text
    return e->fontMetrics().horizontalAdvance(e->text()) <= room.width() - margins;
}

TEST_F(WindowLook, TheConeTypeIsShownWhole) {
    for (const char* type : {"10", "11", "21", "40", "41"})
        addCone(QStringLiteral("T") + QLatin1String(type), QLatin1String(type));
    TMainForm w(session);
    w.fillConeList();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int i = 0; i < w.ConeName->count(); ++i) {
        w.ConeName->setCurrentIndex(i);
        EXPECT_TRUE(showsWhole(w.TypeText)) << w.TypeText->text().toStdString() << " in " << w.TypeText->width();
    }
}

// The program's main window under its start-up style is, pixel for pixel, the window under the style the
// start-up style stands on: in the standard colours and in a scheme that colours the window, the
// labels, the fields and the buttons' text.
TEST_F(WindowLook, TheMainWindowLooksAsUnderTheStyleAlone) {
    addCone(QStringLiteral("C1"));
    ColorScheme coloured;
    coloured.formCl = 0x80C0E0;
    coloured.labCl = 0x40A040;
    coloured.labTr = false;
    coloured.fieldCl = 0xE0F0FF;
    coloured.fieldFCl = 0x800000;
    coloured.btnFCl = 0x0000C0;
    const QString before = QApplication::style()->name();
    const auto look = [&](QStyle* style) {
        QApplication::setStyle(style);
        TMainForm w(session);
        w.fillConeList();
        w.resize(760, 600);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        return w.grab().toImage();
    };
    for (const ColorScheme& scheme : {ColorScheme{}, coloured}) {
        SCOPED_TRACE(colorToText(scheme.formCl).toStdString());
        session.scheme = scheme;
        const QImage alone = look(QStyleFactory::create(QStringLiteral("Fusion")));
        const QImage startUp = look(new platform::StartUpStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        ASSERT_FALSE(alone.isNull());
        EXPECT_TRUE(startUp == alone);
    }
    QApplication::setStyle(before);
}

// The colour a line edit shows behind its text.
QColor background(QLineEdit* e) { return e->grab().toImage().pixelColor(e->width() - 5, e->height() / 2); }

TEST_F(WindowLook, FieldsThatCannotBeTypedIntoLookSo) {
    const int id = addCone(QStringLiteral("RO"));
    TConeDialog d(session, TConeDialog::Mode::Edit);
    d.startEdit(*session.db.cone(id));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QColor typed = background(d.edit(Field::A));
    for (Field f : {Field::Name, Field::Sds, Field::Sdsok, Field::Sdsnk, Field::Nppk}) {
        ASSERT_TRUE(d.edit(f)->isReadOnly()) << int(f);
        EXPECT_NE(background(d.edit(f)), typed) << int(f);
    }
    // In the add dialog the name is typed.
    TConeDialog a(session, TConeDialog::Mode::Add);
    a.startAdd({});
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    EXPECT_EQ(background(a.edit(Field::Name)), background(a.edit(Field::A)));
}

// Entering a range shows its scaling factors before anything is typed; leaving it empty hides them.
TEST_F(WindowLook, EnteringARangeShowsItsScalingFactors) {
    TConeDialog d(session, TConeDialog::Mode::Add);
    d.startAdd({});
    d.chooseKind(kKindClassic);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const struct {
        Field range;
        std::vector<Field> factors;
    } cases[] = {{Field::Lf, {Field::Lfsf}}, {Field::Ec, {Field::Ecasf, Field::Ecbsf}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(d.edit(c.range)->text().isEmpty());
        for (Field f : c.factors) ASSERT_FALSE(d.edit(f)->isVisibleTo(&d)) << int(f);
        d.edit(c.range)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (Field f : c.factors) EXPECT_TRUE(d.edit(f)->isVisibleTo(&d)) << int(f);
        d.edit(Field::A)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        for (Field f : c.factors) EXPECT_FALSE(d.edit(f)->isVisibleTo(&d)) << int(f);
    }
}

TEST_F(WindowLook, AboutBoxShowsNoEmptyLine) {
    TAboutBox about;
    EXPECT_EQ(about.mailLabel->text(), QStringLiteral("E-mail: ") + QString::fromLatin1(platform::maker::kMail));
    EXPECT_EQ(about.webLabel->text(), QStringLiteral("Internet: ") + QString::fromLatin1(platform::maker::kWeb));
    // "Memory available:" and "System:" stand beside their values; every other line carries its own.
    EXPECT_FALSE(about.memoryLabel->text().trimmed().isEmpty());
    EXPECT_FALSE(about.systemLabel->text().trimmed().isEmpty());
    const QStringList besideValues{QStringLiteral("Memory available:"), QStringLiteral("System:")};
    for (QLabel* l : about.findChildren<QLabel*>()) {
        const QString t = l->text().trimmed();
        if (besideValues.contains(t)) continue;
        EXPECT_FALSE(t.isEmpty() || t.endsWith(QLatin1Char(':'))) << t.toStdString();
    }
}

TEST_F(WindowLook, ValuesNavigatorMovesEditsPostsCancelsDeletesAndRefreshes) {
    const int id = addCone(QStringLiteral("NAV"));
    const double calibrated = session.db.cone(id)->data.value();
    for (int i = 0; i < 4; ++i) {
        conedb::TestEnd t;
        t.startDate = calibrated + 1 + i;
        t.zeroQc = 0.5 + i;
        ASSERT_TRUE(session.db.recordTestEnd(id, t));
    }
    TfrmAdjCheck w(session, id);
    w.show();
    w.tabs->setCurrentIndex(2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    using N = TfrmAdjCheck;
    const QStringList texts = {"|<", "<", ">", ">|", "Delete", "Edit", "Post", "Cancel", "Refresh"};
    for (int i = 0; i < N::NavCount; ++i) EXPECT_EQ(w.navigator[size_t(i)]->text(), texts[i]);
    ASSERT_EQ(w.grid->rowCount(), 4);

    w.navigator[N::Last]->click();
    EXPECT_EQ(w.grid->currentRow(), 3);
    EXPECT_FALSE(w.navigator[N::Next]->isEnabled());
    w.navigator[N::Prior]->click();
    EXPECT_EQ(w.grid->currentRow(), 2);
    w.navigator[N::First]->click();
    EXPECT_EQ(w.grid->currentRow(), 0);
    EXPECT_FALSE(w.navigator[N::Prior]->isEnabled());
    w.navigator[N::Next]->click();
    EXPECT_EQ(w.grid->currentRow(), 1);
    EXPECT_FALSE(w.navigator[N::Post]->isEnabled());

    // Edit, type, Cancel: nothing written.
    w.grid->setCurrentCell(1, 5);
    w.navigator[N::Edit]->click();
    ASSERT_TRUE(w.grid->editing());
    EXPECT_TRUE(w.navigator[N::Post]->isEnabled());
    auto* editor = qobject_cast<QLineEdit*>(w.grid->indexWidget(w.grid->currentIndex()));
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("9.5"));
    w.navigator[N::Cancel]->click();
    EXPECT_FALSE(w.grid->editing());
    EXPECT_EQ(session.db.zeroReadings(id)[1].zeroQc, 1.5);
    EXPECT_EQ(w.grid->text(1, 5), QStringLiteral("1.5000"));

    // Edit, type, Post: the row is written and charted; the navigator stays on it.
    w.navigator[N::Edit]->click();
    editor = qobject_cast<QLineEdit*>(w.grid->indexWidget(w.grid->currentIndex()));
    ASSERT_TRUE(editor);
    editor->setText(QStringLiteral("9.5"));
    w.navigator[N::Post]->click();
    EXPECT_FALSE(w.grid->editing());
    EXPECT_EQ(session.db.zeroReadings(id)[1].zeroQc, 9.5);
    EXPECT_EQ(w.charts().series[0].y[1], 9.5);
    EXPECT_EQ(w.grid->currentRow(), 1);

    // Delete asks; Ok removes the current row.
    prompter.answers = {platform::Answer::Ok};
    w.navigator[N::Delete]->click();
    EXPECT_EQ(w.grid->rowCount(), 3);
    EXPECT_EQ(session.db.zeroReadings(id).size(), 3u);

    // Refresh shows what another program wrote meanwhile.
    conedb::TestEnd t;
    t.startDate = calibrated + 10;
    ASSERT_TRUE(session.db.recordTestEnd(id, t));
    w.navigator[N::Refresh]->click();
    EXPECT_EQ(w.grid->rowCount(), 4);
}

}  // namespace
}  // namespace pelmora

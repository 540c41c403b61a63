// What the cone dialogs store of a number typed key by key: the number meant (a comma is the decimal
// point), or nothing, with words that name the field and what it takes, the dialog staying open with the
// focus on that field. Read back from the database file itself. The colour dialog's numbers refuse a key
// in words.
#include "WindowSupport.h"
#include "pelmora/widgets/ConeDialogs.h"
#include "pelmora/widgets/OptionWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QTest>

namespace pelmora {
namespace {

class NumberFields : public testing::SessionFixture {
protected:
    void TearDown() override {
        QSqlDatabase::removeDatabase(QStringLiteral("numberfields"));
        SessionFixture::TearDown();
    }
    // A dialog filled so that OK would save a classic cone without memory, shown and active: the add
    // dialog for a new cone named `name`, the edit dialog on the stored cone `name`.
    void open(TConeDialog& d, TConeDialog::Mode mode, const QString& name) {
        if (mode == TConeDialog::Mode::Edit) {
            d.startEdit(*session.db.cone(addCone(name)));
        } else {
            d.startAdd({});
            d.setText(Field::Name, name);
            d.chooseKind(kKindClassic);
            d.chooseMemory(0);
            d.setText(Field::Serial, QStringLiteral("5"));
        }
        d.setText(Field::Pr, QStringLiteral("50"));  // shows its scaling factor
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    // Enters the field as the Tab key does (selecting its value) and types `typed` key by key.
    static void type(TConeDialog& d, Field f, const QString& typed, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QLineEdit* e = d.edit(f);
        d.okBtn->setFocus();
        e->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();  // entering selects the value
        QTest::keyClicks(e, typed, mods);
    }
    // A column of the cone `name` as the database file holds it.
    QVariant stored(const QString& name, const char* column) {
        QSqlDatabase raw = QSqlDatabase::contains(QStringLiteral("numberfields"))
                               ? QSqlDatabase::database(QStringLiteral("numberfields"))
                               : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("numberfields"));
        raw.setDatabaseName(path);
        EXPECT_TRUE(raw.open());
        QSqlQuery q(raw);
        EXPECT_TRUE(q.prepare(QStringLiteral("SELECT \"%1\" FROM cone WHERE NAME = ?").arg(QLatin1String(column))));
        q.addBindValue(name);
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0) : QVariant();
    }
};

// Every kind of number field of both dialogs, typed with a comma, with a point, and with more separators or
// other characters than a number holds.
TEST_F(NumberFields, ATypedNumberIsStoredAsMeantOrRefusedInWordsAndTheDialogStaysOpen) {
    using testing::decimalRefusal;
    using testing::wholeRefusal;
    const struct {
        TConeDialog::Mode mode;
        Field field;
        const char* column;
        const char* typed;
        double stored;    // what the column holds after OK, when no message
        QString message;  // the refusal, empty: saved
    } cases[] = {
        {TConeDialog::Mode::Add, Field::Pr, "PR", "50,5", 50.5, {}},
        {TConeDialog::Mode::Add, Field::Pr, "PR", "50.5", 50.5, {}},
        {TConeDialog::Mode::Add, Field::Pr, "PR", "1,2,3", 0,
         decimalRefusal(QStringLiteral("Ranges / Point resistance [MPa]"), QStringLiteral("1,2,3"))},
        {TConeDialog::Mode::Add, Field::A, "A", "0,8", 0.8, {}},
        {TConeDialog::Mode::Add, Field::A, "A", "1,2,3", 0,
         decimalRefusal(QStringLiteral("Area factor a"), QStringLiteral("1,2,3"))},
        {TConeDialog::Mode::Add, Field::A, "A", "1x5", 0,
         decimalRefusal(QStringLiteral("Area factor a"), QStringLiteral("1x5"))},
        {TConeDialog::Mode::Add, Field::B, "B", "0.0015", 0.0015, {}},
        {TConeDialog::Mode::Add, Field::B, "B", "0,1.5", 0,
         decimalRefusal(QStringLiteral("Area factor b"), QStringLiteral("0,1.5"))},
        // An area is never cleared while it is typed: "0,5" and "0.05" are what they say.
        {TConeDialog::Mode::Add, Field::Tar, "TAR", "0,5", 0.5, {}},
        {TConeDialog::Mode::Add, Field::Tar, "TAR", "0.05", 0.05, {}},
        {TConeDialog::Mode::Add, Field::Tar, "TAR", "0", 0,
         QStringLiteral(R"(Tip area [cm²] takes a number above 0: "0" is not taken.)")},
        {TConeDialog::Mode::Add, Field::Sar, "SAR", "149,5,", 0,
         decimalRefusal(QStringLiteral("Sleeve area [cm²]"), QStringLiteral("149,5,"))},
        {TConeDialog::Mode::Add, Field::Prsf, "PRSF", "1,25", 1.25, {}},
        {TConeDialog::Mode::Add, Field::Prsf, "PRSF", "1.2.5", 0,
         decimalRefusal(QStringLiteral("Scaling factors / Point resistance"), QStringLiteral("1.2.5"))},
        {TConeDialog::Mode::Add, Field::Serial, "SERIAL", "1,5", 0,
         wholeRefusal(QStringLiteral("Serial number"), QStringLiteral("1,5"))},
        {TConeDialog::Mode::Add, Field::Serial, "SERIAL", "1.5", 0,
         wholeRefusal(QStringLiteral("Serial number"), QStringLiteral("1.5"))},
        {TConeDialog::Mode::Add, Field::Serial, "SERIAL", "20,0", 20, {}},
        {TConeDialog::Mode::Edit, Field::Lf, "LF", "12,5", 12.5, {}},
        {TConeDialog::Mode::Edit, Field::Ts, "TS", "1,2,3", 0,
         decimalRefusal(QStringLiteral("Ranges / Tilt sensor [DEG]"), QStringLiteral("1,2,3"))},
        {TConeDialog::Mode::Edit, Field::Sar, "SAR", "-5", 0,
         QStringLiteral(R"(Sleeve area [cm²] takes a number above 0: "-5" is not taken.)")},
        {TConeDialog::Mode::Edit, Field::Serial, "SERIAL", "1,2", 0,
         wholeRefusal(QStringLiteral("Serial number"), QStringLiteral("1,2"))},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("N%1").arg(++n);
        SCOPED_TRACE(name.toStdString() + " " + c.column + " " + c.typed);
        TConeDialog d(session, c.mode);
        open(d, c.mode, name);
        const QVariant before = stored(name, c.column);  // the edited cone's value, none for a new cone
        type(d, c.field, QString::fromUtf8(c.typed));
        EXPECT_EQ(d.edit(c.field)->text(), QString::fromUtf8(c.typed));  // shown as typed
        const qsizetype messages = prompter.shownTexts().size();
        d.okBtn->click();
        if (c.message.isEmpty()) {
            EXPECT_EQ(prompter.shownTexts().size(), messages) << prompter.shownTexts().join(u'|').toStdString();
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(stored(name, c.column).toDouble(), c.stored);
            continue;
        }
        ASSERT_EQ(prompter.shownTexts().size(), messages + 1);
        EXPECT_EQ(prompter.shownTexts().last(), c.message);
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.failedField(), d.edit(c.field));
        EXPECT_EQ(stored(name, c.column), before);
    }
    EXPECT_EQ(prompter.beeps, 0);  // nothing was refused without a word
}

// A number pasted or typed on the keypad is taken as typed.
TEST_F(NumberFields, PastedAndKeypadNumbersAreTakenWithTheirComma) {
    TConeDialog d(session, TConeDialog::Mode::Add);
    open(d, TConeDialog::Mode::Add, QStringLiteral("PASTE"));
    type(d, Field::B, QStringLiteral("0,0015"), Qt::KeypadModifier);
    d.edit(Field::Sar)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QGuiApplication::clipboard()->setText(QStringLiteral("149,5"));
    QTest::keyClick(d.edit(Field::Sar), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.edit(Field::Sar)->text(), QStringLiteral("149,5"));
    d.okBtn->click();
    ASSERT_EQ(d.result(), QDialog::Accepted) << prompter.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("PASTE"), "B").toDouble(), 0.0015);
    EXPECT_EQ(stored(QStringLiteral("PASTE"), "SAR").toDouble(), 149.5);
}

// "Other colors..." shows the colour dialog, whose number fields and colour code refuse a key that makes
// their text no value in words, keeping the text as it was: never dropped silently so that the digits
// around it join. The colour taken is the one typed.
TEST_F(NumberFields, TheColourDialogsNumbersRefuseAKeyInWords) {
    TColorForm form(session.scheme);
    form.show();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        ran = true;
        auto field = [dialog](const QString& label) -> QWidget* {
            for (QLabel* l : dialog->findChildren<QLabel*>())
                if (l->text().remove(u'&') == label) return l->buddy();
            return nullptr;
        };
        const struct {
            const char* label;
            const char* typed;
            const char* kept;
            QString message;  // empty: taken
        } cases[] = {
            {"HTML:", "#12g", "#12",
             QStringLiteral(R"(HTML takes a colour code: "#" and six hexadecimal digits: "#12g" is not taken.)")},
            {"Red:", "1,", "1", QStringLiteral(R"(Red takes a whole number from 0 to 255: "1," is not taken.)")},
            {"Red:", "128", "128", {}},
            {"Green:", "300", "30", QStringLiteral(R"(Green takes a whole number from 0 to 255: "300" is not taken.)")},
            {"Blue:", "1.", "1", QStringLiteral(R"(Blue takes a whole number from 0 to 255: "1." is not taken.)")},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            QWidget* w = field(QString::fromLatin1(c.label));
            ASSERT_TRUE(w);
            auto* edit = qobject_cast<QLineEdit*>(w) ? qobject_cast<QLineEdit*>(w) : w->findChild<QLineEdit*>();
            ASSERT_TRUE(edit);
            w->setFocus();
            edit->selectAll();
            const qsizetype messages = prompter.shownTexts().size();
            QTest::keyClicks(w, QString::fromLatin1(c.typed));
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.kept));
            if (c.message.isEmpty()) {
                EXPECT_EQ(prompter.shownTexts().size(), messages);
            } else {
                ASSERT_EQ(prompter.shownTexts().size(), messages + 1);
                EXPECT_EQ(prompter.shownTexts().last(), c.message);
            }
        }
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    form.otherEntries[0]->trigger();
    ASSERT_TRUE(ran);
    EXPECT_EQ(toQColor(form.pickerColor(TColorForm::Picker::Main)), QColor(128, 30, 1));
}

}  // namespace
}  // namespace pelmora

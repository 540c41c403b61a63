#include "platform/WidgetPrompter.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "WidgetTestApp.h"

#include <functional>

using namespace platform;

namespace {

// Shows a message through the prompter and, once the box is up, hands it to `act`.
Answer showAndAct(Prompter& p, MsgKind kind, Buttons buttons, const std::function<void(QMessageBox*)>& act,
                  const QString& title = QStringLiteral("Title")) {
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(box);
    });
    return p.message(kind, title, QStringLiteral("Text"), buttons);
}

class WidgetPrompterTest : public ::testing::Test {
protected:
    void SetUp() override { test::widgetApp(); }
    WidgetPrompter prompter;
};

TEST_F(WidgetPrompterTest, ShowsTheIconAndButtonsOfTheMessage) {
    const struct {
        MsgKind kind;
        Buttons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton defaultButton;
    } cases[] = {
        {MsgKind::Information, Buttons::Ok, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
        {MsgKind::Warning, Buttons::OkCancel, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Ok},
        {MsgKind::Error, Buttons::Ok, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
        {MsgKind::Confirmation, Buttons::YesNo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Yes},
        {MsgKind::Confirmation, Buttons::YesNoCancel, QMessageBox::Question,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
        {MsgKind::Warning, Buttons::OkCancelDefaultCancel, QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Cancel},
        {MsgKind::Warning, Buttons::YesNoDefaultNo, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::No},
        {MsgKind::Confirmation, Buttons::OkAbort, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Abort,
         QMessageBox::Ok},
        {MsgKind::Warning, Buttons::RetrySaveDiscard, QMessageBox::Warning,
         QMessageBox::Retry | QMessageBox::Save | QMessageBox::Discard, QMessageBox::Retry},
    };
    for (const auto& c : cases) {
        QMessageBox::Icon icon{};
        QMessageBox::StandardButtons shown{};
        QMessageBox::StandardButton def{};
        QString text, title;
        showAndAct(prompter, c.kind, c.buttons, [&](QMessageBox* box) {
            icon = box->icon();
            shown = box->standardButtons();
            def = box->standardButton(box->defaultButton());
            text = box->text();
            title = box->windowTitle();
            box->defaultButton()->click();
        });
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(def, c.defaultButton);
        EXPECT_EQ(text, "Text");
        EXPECT_EQ(title, "Title");
    }
}

TEST_F(WidgetPrompterTest, AnswersWithTheButtonPressed) {
    EXPECT_EQ(showAndAct(prompter, MsgKind::Confirmation, Buttons::YesNo,
                         [](QMessageBox* b) { b->button(QMessageBox::No)->click(); }),
              Answer::No);
    EXPECT_EQ(showAndAct(prompter, MsgKind::Confirmation, Buttons::YesNoCancel,
                         [](QMessageBox* b) { b->button(QMessageBox::Cancel)->click(); }),
              Answer::Cancel);
    EXPECT_EQ(showAndAct(prompter, MsgKind::Warning, Buttons::OkCancel,
                         [](QMessageBox* b) { b->button(QMessageBox::Ok)->click(); }),
              Answer::Ok);
    EXPECT_EQ(showAndAct(prompter, MsgKind::Confirmation, Buttons::OkAbort,
                         [](QMessageBox* b) { b->button(QMessageBox::Abort)->click(); }),
              Answer::Abort);
    EXPECT_EQ(showAndAct(prompter, MsgKind::Warning, Buttons::RetrySaveDiscard,
                         [](QMessageBox* b) { b->button(QMessageBox::Save)->click(); }),
              Answer::Save);
    EXPECT_EQ(showAndAct(prompter, MsgKind::Warning, Buttons::RetrySaveDiscard,
                         [](QMessageBox* b) { b->button(QMessageBox::Discard)->click(); }),
              Answer::Discard);
    // Escape never discards what is not yet written.
    EXPECT_EQ(showAndAct(prompter, MsgKind::Warning, Buttons::RetrySaveDiscard,
                         [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }),
              Answer::Retry);
    // Escape takes the negative answer.
    EXPECT_EQ(showAndAct(prompter, MsgKind::Confirmation, Buttons::YesNo,
                         [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }),
              Answer::No);
    EXPECT_EQ(showAndAct(prompter, MsgKind::Confirmation, Buttons::OkAbort,
                         [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); }),
              Answer::Abort);
    // No title given: the application's name.
    QString title;
    QApplication::setApplicationName("Vardex");
    showAndAct(
        prompter, MsgKind::Information, Buttons::Ok,
        [&](QMessageBox* b) {
            title = b->windowTitle();
            b->button(QMessageBox::Ok)->click();
        },
        QString());
    EXPECT_EQ(title, "Vardex");
}

TEST_F(WidgetPrompterTest, ABoxBelongsToItsOwnerWindowElseToTheMainWindow) {
    const auto parentOfBox = [this] {
        QWidget* parent = nullptr;
        showAndAct(prompter, MsgKind::Information, Buttons::Ok, [&](QMessageBox* b) {
            parent = b->parentWidget();
            QTest::keyClick(b, Qt::Key_Return);
        });
        return parent;
    };
    QWidget main;
    EXPECT_EQ(parentOfBox(), nullptr);  // no window yet
    prompter.setMainWindow(&main);
    EXPECT_EQ(parentOfBox(), &main);
    {
        QWidget recording;
        PromptOwner outer(&recording);
        EXPECT_EQ(parentOfBox(), &recording);
        {
            auto* zero = new QWidget;
            PromptOwner inner(zero);
            EXPECT_EQ(parentOfBox(), zero);
            delete zero;  // a destroyed owner is skipped
            EXPECT_EQ(parentOfBox(), &recording);
        }
        EXPECT_EQ(parentOfBox(), &recording);
    }
    // Whatever window is active, the box goes over the main window once the owners are gone.
    EXPECT_EQ(parentOfBox(), &main);
    // A dialog running modally over the owner owns the boxes it causes; one of another window does not.
    QDialog options(&main);
    QWidget* parentInDialog = nullptr;
    QTimer::singleShot(0, [&] {
        parentInDialog = parentOfBox();
        options.accept();
    });
    options.exec();
    EXPECT_EQ(parentInDialog, &options);
    QDialog stray;
    QTimer::singleShot(0, [&] {
        parentInDialog = parentOfBox();
        stray.accept();
    });
    stray.exec();
    EXPECT_EQ(parentInDialog, &main);
}

TEST_F(WidgetPrompterTest, TypingDuringAWaitArrivesAfterIt) {
    QLineEdit edit;
    edit.show();
    bool typed = false;
    QTimer::singleShot(5, [&] {
        QTest::keyClicks(&edit, "abc");
        typed = true;
    });
    // The wait ends when the typing has happened inside it, however long a loaded machine takes.
    EXPECT_TRUE(waitUntil([&] { return typed; }, 30000));
    EXPECT_EQ(edit.text(), "");  // held while the wait ran
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), "abc");
}

// A box answers only with the user's word: a button clicked, its key typed, or the box closed (Escape).
// A box that ends otherwise was not answered, whatever its escape button: the program was already
// ending when it opened (its loop returns at once, before the box is ever on the screen), or the
// program hid it.
TEST_F(WidgetPrompterTest, ABoxThatEndsWithoutTheUsersWordIsNotAnswered) {
    QWidget main;
    main.show();
    prompter.setMainWindow(&main);
    // The box of a program whose loop is already ending, as the main loop sees it.
    const auto whileEnding = [this](Buttons buttons, bool& everShown) {
        Answer answer = Answer::Ok;
        QTimer::singleShot(0, [&] {
            QCoreApplication::exit(0);
            // Whether a box ever came up while the prompter waited.
            QObject waiting;
            QTimer::singleShot(0, &waiting, [&everShown] { everShown = QApplication::activeModalWidget() != nullptr; });
            answer = prompter.message(MsgKind::Error, QString(), QStringLiteral("Text"), buttons);
        });
        QApplication::exec();
        return answer;
    };
    for (const Buttons buttons : {Buttons::Ok, Buttons::YesNo, Buttons::RetrySaveDiscard}) {
        bool everShown = false;
        EXPECT_EQ(whileEnding(buttons, everShown), Answer::NotAnswered) << int(buttons);
        EXPECT_FALSE(everShown);
        EXPECT_EQ(showAndAct(prompter, MsgKind::Error, buttons, [](QMessageBox* b) { b->hide(); }), Answer::NotAnswered)
            << int(buttons);
    }
    // Closed by the user: the escape button's answer, as Escape gives.
    const struct {
        Buttons buttons;
        Answer closed;
    } closes[] = {
        {Buttons::Ok, Answer::Ok}, {Buttons::YesNoCancel, Answer::Cancel}, {Buttons::RetrySaveDiscard, Answer::Retry}};
    for (const auto& c : closes)
        EXPECT_EQ(showAndAct(prompter, MsgKind::Warning, c.buttons, [](QMessageBox* b) { b->close(); }), c.closed)
            << int(c.buttons);
}

}  // namespace

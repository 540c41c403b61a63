#pragma once
// Message boxes, confirmations and beeps reach the logic through this interface, so tests can script
// them. Windows install a prompter that shows real message boxes.
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

enum class MsgKind { Information, Warning, Error, Confirmation };
// The first button is the default one, except in the two "...DefaultNegative" sets, whose default is
// Cancel or No (questions whose affirmative answer destroys data).
// OkAbort: go on (OK, the default) or give up the whole command (Abort).
// RetrySaveDiscard: for data not yet written: try again (Retry, the default and the answer of Escape),
// save it elsewhere (Save) or throw it away (Discard).
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, OkCancelDefaultCancel, YesNoDefaultNo, OkAbort, RetrySaveDiscard };
// NotAnswered: the box ended without the user's word: it never came on the screen (the program was
// already ending when it opened), or the program hid it or ended while it showed. It is none of the
// buttons' answers, so no caller takes it for an affirmative one.
enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Save, Discard, NotAnswered };

class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) = 0;
    virtual void beep() = 0;

    // Shorthands.
    void info(const QString& text) { message(MsgKind::Information, QString(), text, Buttons::Ok); }
    void warning(const QString& text) { message(MsgKind::Warning, QString(), text, Buttons::Ok); }
    void error(const QString& text) { message(MsgKind::Error, QString(), text, Buttons::Ok); }
    bool confirm(const QString& text) {
        return message(MsgKind::Confirmation, QString(), text, Buttons::YesNo) == Answer::Yes;
    }
};

// Before a file is written at `path`: where to write it, or nothing when the user keeps the file that
// is there. With no file of that name in its folder (letter case ignored) that is `path`. With one, the
// question "<that file> already exists. Replace it?" (Yes, No; default No) names it, and Yes gives that
// file's path as it is spelt, so that the new file takes its place instead of standing beside it under
// a name that differs only in letter case.
std::optional<QString> askToReplace(const QString& path);

// The buttons a set shows, without its choice of default: OkCancelDefaultCancel -> OkCancel,
// YesNoDefaultNo -> YesNo.
Buttons shownButtons(Buttons buttons);
// The answer of the set's default button.
Answer defaultButtonAnswer(Buttons buttons);

// The process-wide prompter. Defaults to a silent prompter that answers Ok/Yes and logs to stderr,
// until a program or a test installs its own.
Prompter& prompter();
void setPrompter(Prompter* p);  // nullptr restores the default

// Test double: records every message and beep, answers from a script (default answer when empty).
class ScriptedPrompter : public Prompter {
public:
    struct Shown {
        MsgKind kind;
        QString title;
        QString text;
        Buttons buttons;
    };
    Answer message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) override;
    void beep() override { ++beeps; }

    std::deque<Answer> answers;         // consumed front first
    Answer defaultAnswer = Answer::Ok;  // Ok for Ok boxes; Yes/Ok mapped to the buttons shown
    std::vector<Shown> shown;
    // The texts of every message shown so far, in order.
    QStringList shownTexts() const {
        QStringList texts;
        for (const Shown& s : shown) texts << s.text;
        return texts;
    }
    int beeps = 0;
};

// For its lifetime, stands in front of the prompter installed before it: every message and beep goes on
// to that prompter, and the messages that told the user something (all but the questions) are counted,
// so that a caller can tell whether a step it ran has already said why it failed.
class MessageCounter : public Prompter {
public:
    MessageCounter();
    ~MessageCounter() override;
    MessageCounter(const MessageCounter&) = delete;
    MessageCounter& operator=(const MessageCounter&) = delete;
    Answer message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) override;
    void beep() override { previous_.beep(); }
    int told() const { return told_; }

private:
    Prompter& previous_;
    int told_ = 0;
};

// Installs a prompter for the lifetime of this object.
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter* p) { setPrompter(p); }
    ~ScopedPrompter() { setPrompter(nullptr); }
};

}  // namespace platform

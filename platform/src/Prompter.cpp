/*
 * Routes user-facing messages through a replaceable Prompter held in an atomic pointer. With none
 * installed, a default one writes the message to stderr and returns the default button's answer.
 * Button sets with a "Default" variant show the same buttons as their plain set and differ only in
 * the default answer. MessageCounter wraps the current prompter to count messages and puts it back
 * when destroyed; ScriptedPrompter records messages and replays queued answers.
 */
#include "platform/Prompter.h"

#include "platform/Paths.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

// What a box answers when its affirmative button is taken.
Answer affirmative(Buttons buttons) {
    buttons = shownButtons(buttons);
    // Example: YesNoDefaultNo is first reduced to YesNo, so its affirmative answer is Yes, not its
    // default No.
    if (buttons == Buttons::RetrySaveDiscard) return Answer::Retry;
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

// `wanted` expressed with the buttons the box has: Ok and Yes are the affirmative, No and Cancel
// the negative; a box without the negative button can only be acknowledged.
Answer mapToButtons(Answer wanted, Buttons buttons) {
    const bool positive = wanted == Answer::Ok || wanted == Answer::Yes;
    switch (shownButtons(buttons)) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return positive ? Answer::Ok : Answer::Cancel;
    case Buttons::OkAbort: return positive ? Answer::Ok : Answer::Abort;
    case Buttons::YesNo: return positive ? Answer::Yes : Answer::No;
    // A negative answer passes through as given, so No and Cancel stay distinct on this box.
    case Buttons::YesNoCancel: return positive ? Answer::Yes : wanted;
    case Buttons::RetrySaveDiscard:
        // Save and Discard keep their meaning; every other wanted answer, positive or negative,
        // falls to Retry.
        return (wanted == Answer::Save || wanted == Answer::Discard) ? wanted : Answer::Retry;
    default: break;
    }
    return affirmative(buttons);
}

const char* kindName(MsgKind kind) {
    switch (kind) {
    case MsgKind::Information: return "information";
    case MsgKind::Warning: return "warning";
    case MsgKind::Error: return "error";
    case MsgKind::Confirmation: return "confirmation";
    }
    // Reached only for a value outside the four named kinds.
    return "message";
}

// Until a program installs its own: no window, the default button's answer, the text on stderr.
class DefaultPrompter : public Prompter {
public:
    Answer message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) override {
        const QByteArray t = title.toUtf8();
        const QByteArray m = text.toUtf8();
        if (t.isEmpty())
            std::fprintf(stderr, "[%s] %s\n", kindName(kind), m.constData());
        else
            std::fprintf(stderr, "[%s] %s: %s\n", kindName(kind), t.constData(), m.constData());
        // No one is asked, so the box's default button decides, e.g. No for YesNoDefaultNo.
        return defaultButtonAnswer(buttons);
    }
    void beep() override {}
};

DefaultPrompter& defaultPrompter() {
    // As a function-local static it is built on first use and keeps one address, which
    // MessageCounter's destructor compares against.
    static DefaultPrompter p;
    return p;
}

// Null means no program prompter is installed; the acquire load pairs with the release store in
// setPrompter, so another thread sees an installed prompter fully built.
std::atomic<Prompter*> current{nullptr};

}  // namespace

Buttons shownButtons(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancelDefaultCancel: return Buttons::OkCancel;
    case Buttons::YesNoDefaultNo: return Buttons::YesNo;
    default: return buttons;
    }
}

Answer defaultButtonAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancelDefaultCancel: return Answer::Cancel;
    case Buttons::YesNoDefaultNo: return Answer::No;
    default: return affirmative(buttons);
    }
}

Prompter& prompter() {
    Prompter* p = current.load(std::memory_order_acquire);
    return p ? *p : defaultPrompter();
}

void setPrompter(Prompter* p) { current.store(p, std::memory_order_release); }

std::optional<QString> askToReplace(const QString& path) {
    const std::optional<QString> existing = existingFileIgnoreCase(path);
    // When no file matches under any case, the path is free and is returned as given.
    if (!existing) return path;
    if (prompter().message(MsgKind::Warning, QString(), QStringLiteral("%1 already exists. Replace it?").arg(*existing),
                           Buttons::YesNoDefaultNo) != Answer::Yes)
        return std::nullopt;
    // The existing file's own spelling is returned, so the caller writes to the file actually
    // present rather than to a name differing only in case.
    return existing;
}

MessageCounter::MessageCounter() : previous_(prompter()) { setPrompter(this); }

// Restores the prompter seen at construction; the default goes back as null so prompter() keeps
// falling back to it. Nested counters must be destroyed in reverse order of creation.
MessageCounter::~MessageCounter() { setPrompter(&previous_ == &defaultPrompter() ? nullptr : &previous_); }

Answer MessageCounter::message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) {
    // Confirmations are not counted; every message still reaches the wrapped prompter, whose
    // answer is returned.
    if (kind != MsgKind::Confirmation) ++told_;
    return previous_.message(kind, title, text, buttons);
}

Answer ScriptedPrompter::message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) {
    shown.push_back(Shown{kind, title, text, buttons});
    // Queued answers are used in order whatever the buttons; once they run out, defaultAnswer is
    // fitted to the box's buttons.
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return mapToButtons(defaultAnswer, buttons);
}

}  // namespace platform

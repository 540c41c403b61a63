#include "platform/Prompter.h"

#include <atomic>
#include <cstdio>

namespace platform {

namespace {

// What a box answers when its affirmative button is taken.
Answer affirmative(Buttons buttons) {
    return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes : Answer::Ok;
}

// `wanted` expressed with the buttons the box has: Ok and Yes are the affirmative, No and Cancel
// the negative; a box without the negative button can only be acknowledged.
Answer mapToButtons(Answer wanted, Buttons buttons) {
    const bool positive = wanted == Answer::Ok || wanted == Answer::Yes;
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            return positive ? Answer::Ok : Answer::Cancel;
        case Buttons::YesNo:
            return positive ? Answer::Yes : Answer::No;
        case Buttons::YesNoCancel:
            return positive ? Answer::Yes : wanted;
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
    return "message";
}

// Until a program installs its own: no window, the affirmative answer, the text on stderr.
class DefaultPrompter : public Prompter {
public:
    Answer message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) override {
        const QByteArray t = title.toUtf8();
        const QByteArray m = text.toUtf8();
        if (t.isEmpty())
            std::fprintf(stderr, "[%s] %s\n", kindName(kind), m.constData());
        else
            std::fprintf(stderr, "[%s] %s: %s\n", kindName(kind), t.constData(), m.constData());
        return affirmative(buttons);
    }
    void beep() override {}
};

DefaultPrompter& defaultPrompter() {
    static DefaultPrompter p;
    return p;
}

std::atomic<Prompter*> current{nullptr};

}  // namespace

Prompter& prompter() {
    Prompter* p = current.load(std::memory_order_acquire);
    return p ? *p : defaultPrompter();
}

void setPrompter(Prompter* p) { current.store(p, std::memory_order_release); }

Answer ScriptedPrompter::message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) {
    shown.push_back(Shown{kind, title, text, buttons});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    return mapToButtons(defaultAnswer, buttons);
}

}  // namespace platform

#pragma once
// The prompter of the programs with windows: real message boxes and the system beep.
#include "platform/Prompter.h"

namespace platform {

class WidgetPrompter : public Prompter {
public:
    // Shows a modal message box over the active window; the title defaults to the application name.
    Answer message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) override;
    void beep() override;
};

}  // namespace platform

#pragma once
// The prompter of the programs with windows: real message boxes and the system beep.
//
// A box belongs to a window: the innermost window that declared itself the owner of the boxes shown
// while it runs (PromptOwner), else the program's main window; or the dialog that runs modally over
// that window. It is never parented on whatever window happens to be active, which may be none just
// after a dialog closed.
#include "platform/Prompter.h"

class QWidget;

namespace platform {

class WidgetPrompter : public Prompter {
public:
    explicit WidgetPrompter(QWidget* mainWindow = nullptr);
    void setMainWindow(QWidget* mainWindow);
    // The window the next box is shown over (null only before a main window was given).
    QWidget* ownerWindow() const;

    // Shows a modal message box over its owner window; the title defaults to the application name.
    Answer message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) override;
    void beep() override;

private:
    QWidget* main_ = nullptr;
};

// While this object lives, the boxes belong to `window` (the innermost owner wins; an owner that has
// been destroyed is skipped).
class PromptOwner {
public:
    explicit PromptOwner(QWidget* window);
    ~PromptOwner();
    PromptOwner(const PromptOwner&) = delete;
    PromptOwner& operator=(const PromptOwner&) = delete;
};

}  // namespace platform

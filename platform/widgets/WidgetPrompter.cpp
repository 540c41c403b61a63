#include "platform/WidgetPrompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace platform {

namespace {
struct Owner {
    const PromptOwner* declaredBy;
    QPointer<QWidget> window;
};
// The owners declared by PromptOwner, innermost last.
std::vector<Owner>& owners() {
    static std::vector<Owner> list;
    return list;
}
}  // namespace

PromptOwner::PromptOwner(QWidget* window) { owners().push_back({this, window}); }

PromptOwner::~PromptOwner() {
    auto& list = owners();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->declaredBy == this) {
            list.erase(it);
            return;
        }
}

WidgetPrompter::WidgetPrompter(QWidget* mainWindow) : main_(mainWindow) {}

void WidgetPrompter::setMainWindow(QWidget* mainWindow) { main_ = mainWindow; }

QWidget* WidgetPrompter::ownerWindow() const {
    QWidget* owner = main_;
    const auto& list = owners();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->window) {
            owner = it->window;
            break;
        }
    // A dialog running modally over the owner (the test options over the recording window) owns the
    // boxes it causes.
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w = modal; w && owner; w = w->parentWidget())
        if (w == owner) return modal;
    return owner;
}

Answer WidgetPrompter::message(MsgKind kind, const QString& title, const QString& text, Buttons buttons) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case MsgKind::Information: icon = QMessageBox::Information; break;
    case MsgKind::Warning: icon = QMessageBox::Warning; break;
    case MsgKind::Error: icon = QMessageBox::Critical; break;
    case MsgKind::Confirmation: icon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    QMessageBox::StandardButton first = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    switch (shownButtons(buttons)) {
    case Buttons::Ok:
    default: break;
    case Buttons::OkCancel:
        shown = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case Buttons::OkAbort:
        shown = QMessageBox::Ok | QMessageBox::Abort;
        escape = QMessageBox::Abort;
        break;
    case Buttons::YesNo:
        shown = QMessageBox::Yes | QMessageBox::No;
        first = QMessageBox::Yes;
        escape = QMessageBox::No;
        break;
    case Buttons::YesNoCancel:
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        first = QMessageBox::Yes;
        escape = QMessageBox::Cancel;
        break;
    case Buttons::RetrySaveDiscard:
        shown = QMessageBox::Retry | QMessageBox::Save | QMessageBox::Discard;
        first = QMessageBox::Retry;
        escape = QMessageBox::Retry;
        break;
    }
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationName() : title, text, shown, ownerWindow());
    if (buttons == Buttons::OkCancelDefaultCancel) first = QMessageBox::Cancel;
    if (buttons == Buttons::YesNoDefaultNo) first = QMessageBox::No;
    box.setDefaultButton(first);
    box.setEscapeButton(escape);
    // The user answers with a button: clicked, its key typed, or the box closed, which is Escape. A box
    // whose loop ends without one was not answered: the program was already ending when it opened (the
    // loop then returns at once, before the window system has put the box on the screen), or the program
    // hid it meanwhile. The escape button's answer would be taken for the user's word.
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr) return Answer::NotAnswered;
    switch (box.standardButton(clicked)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Abort: return Answer::Abort;
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    default: return Answer::NotAnswered;
    }
}

void WidgetPrompter::beep() { QApplication::beep(); }

}  // namespace platform

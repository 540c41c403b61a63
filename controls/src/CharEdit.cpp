#include "controls/CharEdit.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>

#include "controls/KeyChars.h"
#include "controls/KeyFilters.h"
#include "platform/Prompter.h"

namespace controls {

CharEdit::CharEdit(QWidget* parent) : QLineEdit(parent) {}

void CharEdit::keyPressHook(char16_t&) {}

QString CharEdit::widestText() const { return maxLength() <= 64 ? QString(maxLength(), QLatin1Char('0')) : QString(); }

QSize CharEdit::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    const QString widest = widestText();
    if (widest.isEmpty()) return size;
    // The text, the margins the line edit keeps on both sides of it (2 px each) and the caret.
    const QMargins m = textMargins();
    const int text = fontMetrics().horizontalAdvance(widest) + m.left() + m.right() + 4 + 2;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int width = style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, size.height()), this).width();
    size.setWidth(std::max(size.width(), width));
    return size;
}

QSize CharEdit::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    size.setWidth(std::max(size.width(), minimumSizeHint().width()));
    return size;
}

void CharEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!selectOnEntry_) return;
    // Entering the field selects its value, so that typing replaces it. (A window that becomes active
    // again keeps the caret where it was.) The selection is made after the mouse press that may have
    // brought the focus has placed the caret.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    QPointer<CharEdit> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->hasFocus()) self->selectAll();
    });
}

void CharEdit::keyPressEvent(QKeyEvent* event) {
    // Ctrl+A selects the whole value (it types nothing, so the filter has no say in it).
    if (selectOnEntry_ && event->matches(QKeySequence::SelectAll)) {
        selectAll();
        event->accept();
        return;
    }
    const std::optional<char16_t> typed = keyEventChar(*event);
    if (!typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if ((*typed == keys::Enter || *typed == keys::Escape) && qobject_cast<QDialog*>(window())) {
        QLineEdit::keyPressEvent(event);  // ignored by the edit, taken by the dialog
        return;
    }
    char16_t key = *typed;
    keyPressHook(key);
    if (!keyPasses(key)) {
        platform::prompter().beep();
        event->accept();
        return;
    }
    deliver(key, *typed, event);
}

// Lets the edit act on `key`: the key event itself when the hook left it as typed, else the action of
// the changed character.
void CharEdit::deliver(char16_t key, char16_t typed, QKeyEvent* event) {
    event->accept();
    if (key == keys::None) return;
    if (key == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (key) {
    case keys::Backspace: backspace(); return;
    case keys::Copy: copy(); return;
    case keys::Paste: paste(); return;
    case keys::Cut: cut(); return;
    case keys::SelectAll: selectAll(); return;
    case keys::Enter: {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QLineEdit::keyPressEvent(&enter);
        return;
    }
    default:
        if (key >= 32 && key != 127) insert(QString(QChar(key)));
        return;
    }
}

}  // namespace controls

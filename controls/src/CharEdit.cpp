#include "controls/CharEdit.h"

#include <QDialog>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

#include "controls/KeyChars.h"
#include "controls/KeyFilters.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace controls {

CharEdit::CharEdit(QWidget* parent) : QLineEdit(parent) {}

void CharEdit::keyPressHook(char16_t&) {}

QString CharEdit::textWithoutSelection() const {
    QString t = text();
    if (hasSelectedText()) t.remove(selectionStart(), static_cast<int>(selectedText().size()));
    return t;
}

int CharEdit::insertionPoint() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

QString CharEdit::defaultTakes() const { return QStringLiteral("what its filter lets through"); }

QString CharEdit::FieldName() const {
    if (!fieldName_.isEmpty()) return fieldName_;
    for (const QLabel* label : window()->findChildren<QLabel*>())
        if (label->buddy() == this) {
            QString caption = label->text();
            caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
            return caption.simplified();
        }
    return {};
}

QString CharEdit::Refusal(const QString& typed) const {
    return platform::typedNumberRefusal(FieldName(), typed, Takes());
}

QString CharEdit::ShownRefusal() const {
    return QToolTip::isVisible() && shownRefusal_ == QToolTip::text() ? shownRefusal_ : QString();
}

void CharEdit::refuse(const QString& typed, const QString& takes) {
    platform::prompter().beep();
    if (typed.isEmpty()) return;
    shownRefusal_ = takes.isEmpty() ? Refusal(typed) : platform::typedNumberRefusal(FieldName(), typed, takes);
    // Under the field, where the eye is while typing; the next key hides it.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), shownRefusal_, this);
}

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
    // The word about a refused key goes with the next key.
    if (!shownRefusal_.isEmpty()) {
        if (QToolTip::text() == shownRefusal_) QToolTip::hideText();
        shownRefusal_.clear();
    }
    // Select all, copy, cut, undo and redo type nothing, so the filter has no say in them.
    if (isEditingKey(*event)) {
        QLineEdit::keyPressEvent(event);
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
    bool refused = false;
    if (decimalComma_ && key == u',' && !isReadOnly()) {
        refused = !adopted(QStringLiteral(","), textWithoutSelection(), insertionPoint());
        key = u'.';
    }
    if (refused || !keyPasses(key)) {
        event->accept();
        if (keepsSeparators_ && (*typed == u',' || *typed == u'.') && key != keys::None && !isReadOnly()) {
            insert(QString(QChar(*typed)));  // kept as typed, refused whole when confirmed
            return;
        }
        // The character refused, as typed where the owner's hook swallowed it; a control key has no
        // word: it types nothing.
        const char16_t shown = key == keys::None ? *typed : key;
        refuse(shown >= 32 && shown != 127 ? QString(QChar(shown)) : QString());
        return;
    }
    if (key >= 32 && key != 127 && !isReadOnly() && textWithoutSelection().size() >= maxLength()) {
        event->accept();
        refuse(QString(QChar(key)), QString::fromStdString(platform::takesAtMostCharacters(maxLength())));
        return;
    }
    deliver(key, *typed, event);
}

// Lets the edit act on `key`: the key event itself when the hook left it as typed, else the action of
// the changed character.
void CharEdit::deliver(char16_t key, char16_t typed, QKeyEvent* event) {
    event->accept();
    if (key == keys::None) return;
    if (key == keys::Paste && decimalComma_) {
        pasteAdopted(QClipboard::Clipboard);
        return;
    }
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

std::optional<QString> CharEdit::adopted(const QString& piece, const QString& text, int at) const {
    if (!decimalComma_ || !piece.contains(u',')) return piece;
    QString whole = text;
    whole.insert(at, piece);
    if (!platform::commaAsDecimalPoint(whole.toStdString())) return std::nullopt;
    return QString(piece).replace(u',', u'.');
}

void CharEdit::pasteAdopted(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (mode == QClipboard::Clipboard && !clip.contains(u',')) {
        paste();  // the line edit's own paste, one step to undo
        return;
    }
    const std::optional<QString> piece = adopted(clip, textWithoutSelection(), insertionPoint());
    if (!piece) {
        refuse(clip);
        return;
    }
    insert(*piece);
}

void CharEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!decimalComma_) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste pastes as the paste key does. (The line edit connects it by name.)
    for (QAction* action : menu->actions())
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())) ||
            disconnect(action, &QAction::triggered, this, &QLineEdit::paste))
            connect(action, &QAction::triggered, this, [this] { pasteAdopted(QClipboard::Clipboard); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void CharEdit::dropEvent(QDropEvent* event) {
    const QString dropped = event->mimeData()->text();
    if (!decimalComma_ || isReadOnly() || !dropped.contains(u',')) {
        QLineEdit::dropEvent(event);
        return;
    }
    const std::optional<QString> piece = adopted(dropped, text(), cursorPositionAt(event->position().toPoint()));
    if (!piece) {
        refuse(dropped);
        QDragLeaveEvent leave;  // hides the drop caret the drag showed
        QLineEdit::dragLeaveEvent(&leave);
        event->ignore();
        return;
    }
    QMimeData mime;
    mime.setText(*piece);
    QDropEvent drop(event->position(), event->possibleActions(), &mime, event->buttons(), event->modifiers());
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void CharEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection of the window system where it has one.
    if (decimalComma_ && event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteAdopted(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

}  // namespace controls

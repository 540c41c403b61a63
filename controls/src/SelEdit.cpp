/*
 * An edit that refuses characters by an enabled or a disabled set, and optionally by the
 * Windows-1250 code page. Typed keys are filtered by keyPasses. Every other new text passes
 * SelEditValidator, which removes refused characters and, while the edit has focus, reports them
 * through refuse. Setting a non-empty set clears the other, so only one set is in force at a time.
 */
#include "controls/SelEdit.h"

#include <QValidator>

#include "controls/KeyFilters.h"
#include "platform/Cp1250.h"
#include "platform/Prompter.h"

namespace controls {

// Drops refused characters from every new text of the edit (pasted, dropped, typed).
class SelEditValidator : public QValidator {
public:
    explicit SelEditValidator(TSelEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override {
        // A text equal to the last text textChanged reported passes unfiltered.
        if (input == edit_->acceptedText_) return Acceptable;
        QString kept, dropped;
        kept.reserve(input.size());
        int keptPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const char16_t c = input.at(i).unicode();
            // Comma and period are kept in edits that keep separators, even when the sets refuse
            // them.
            if (edit_->accepts(c) || (edit_->KeepsSeparators() && (c == u',' || c == u'.'))) {
                kept.append(input.at(i));
            } else {
                dropped.append(input.at(i));
                // The caret moves left once for each character dropped before it; e.g. "a1b" with
                // caret 3 and digits only gives "1" with caret 1.
                if (i < pos) --keptPos;
            }
        }
        if (kept.size() != input.size()) {
            if (edit_->hasFocus()) edit_->refuse(dropped);
            input = kept;
            pos = keptPos;
        }
        // The result is Acceptable because the refused characters are already gone.
        return Acceptable;
    }

private:
    TSelEdit* edit_;
};

TSelEdit::TSelEdit(QWidget* parent) : CharEdit(parent) {
    setValidator(new SelEditValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { acceptedText_ = t; });
}

void TSelEdit::SetDisabledChars(const QString& chars) {
    if (!chars.isEmpty()) enabledChars_.clear();
    disabledChars_ = chars;
}

void TSelEdit::SetEnabledChars(const QString& chars) {
    if (!chars.isEmpty()) disabledChars_.clear();
    enabledChars_ = chars;
}

QString TSelEdit::defaultTakes() const {
    // "no \",\", \"=\" or \";\"" / "only the characters \"0123456789.\""
    const QString codePage = QStringLiteral("only characters of the Windows-1250 code page");
    if (!disabledChars_.isEmpty()) {
        QStringList quoted;
        for (QChar c : disabledChars_) quoted << u'"' + QString(c) + u'"';
        const QString last = quoted.takeLast();
        const QString takes =
            QStringLiteral("no ") +
            (quoted.isEmpty() ? last : quoted.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last);
        // A disabled set such as ",;" reads "no "," or ";"", with the code-page clause added when
        // cp1250Only_ is set.
        return cp1250Only_ ? takes + QStringLiteral(" and ") + codePage : takes;
    }
    if (!enabledChars_.isEmpty()) return QStringLiteral("only the characters \"") + enabledChars_ + u'"';
    return cp1250Only_ ? codePage : CharEdit::defaultTakes();
}

bool TSelEdit::IsCharAllowed(char16_t c) const { return selEditIsCharAllowed(c, enabledChars_, disabledChars_); }

bool TSelEdit::accepts(char16_t c) const {
    // accepts adds the code-page test to the set test; the validator uses it.
    return IsCharAllowed(c) && (!cp1250Only_ || platform::notInCp1250(QString(QChar(c))).isEmpty());
}

void TSelEdit::keyPressHook(char16_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

bool TSelEdit::keyPasses(char16_t key) const {
    return selEditPasses(key, enabledChars_, disabledChars_) &&
           (key < 32 || !cp1250Only_ || platform::notInCp1250(QString(QChar(key))).isEmpty());
}

}  // namespace controls

#include "controls/SelEdit.h"

#include <QValidator>

#include "controls/KeyFilters.h"
#include "platform/Prompter.h"

namespace controls {

// Drops refused characters from every new text of the edit (pasted, dropped, typed).
class SelEditValidator : public QValidator {
public:
    explicit SelEditValidator(TSelEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& pos) const override {
        if (input == edit_->acceptedText_) return Acceptable;
        QString kept;
        kept.reserve(input.size());
        int keptPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (edit_->IsCharAllowed(input.at(i).unicode()))
                kept.append(input.at(i));
            else if (i < pos)
                --keptPos;
        }
        if (kept.size() != input.size()) {
            if (edit_->hasFocus()) platform::prompter().beep();
            input = kept;
            pos = keptPos;
        }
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

bool TSelEdit::IsCharAllowed(char16_t c) const { return selEditIsCharAllowed(c, enabledChars_, disabledChars_); }

void TSelEdit::keyPressHook(char16_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

bool TSelEdit::keyPasses(char16_t key) const { return selEditPasses(key, enabledChars_, disabledChars_); }

}  // namespace controls

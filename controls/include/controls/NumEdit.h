#pragma once
// Number edits: TFEdit for a floating-point value, TIEdit for an integer. They refuse characters
// that cannot belong to a number, format the value when the focus leaves them, keep the focus while
// the value lies outside [Minimum, Maximum], and show the value right-aligned (or centred) while
// they do not have the focus.
//
// The text is always C-locale ("." is the decimal point). `Value` reads the text: a text that is
// not a number reads as 0. TFEdit takes a comma typed or pasted where its decimal point may stand as
// that point (CharEdit::DecimalComma). In an edit that keeps separators (CharEdit::KeepsSeparators,
// turned on by a dialog that confirms with numbersTaken), a separator the number cannot take (any in
// TIEdit, a second one in TFEdit) stays in the text as typed; a text that is no number is then left as
// it stands when the focus leaves, and numbersTaken refuses it, naming the field, on OK.
#include <functional>
#include <initializer_list>

#include "controls/CharEdit.h"
#include "controls/FloatFormat.h"
#include "controls/Types.h"

namespace controls {

// What both number edits share: alignment, margin, unfocused painting and the focus-leave step.
class NumberEdit : public CharEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);

    // Text margin in pixels: the smaller of the application font's and the edit font's height,
    // divided by 4. Recomputed at every font change.
    int Margin() const { return margin_; }

    // Whether the text reads as the edit's number (as typed: "20,0" in TIEdit, "0,5" in TFEdit), and
    // whether that number lies within [Minimum, Maximum].
    virtual bool ReadsAsNumber() const = 0;
    virtual bool InRange() const = 0;
    // "from 10 to 32000", as the refusal of a number out of range says it.
    virtual QString RangeText() const = 0;

    // Fired after the focus has left the edit (and the text was reformatted).
    std::function<void(NumberEdit* sender)> OnExit;
    // Fired whenever the text changes.
    std::function<void(NumberEdit* sender)> OnChange;

protected:
    // Reformats the text from the value; returns whether the value lies within the range.
    virtual bool reformatAndCheck() = 0;

    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateMargin();

    TAlignment alignment_ = TAlignment::taRightJustify;
    int margin_ = 0;
    // True while the edit takes the focus back after an invalid value. The edit that loses the focus
    // to it then does not try to take it back in turn, so two invalid edits cannot throw the focus to
    // and fro.
    bool reclaiming_ = false;
};

// A number edit for a floating-point value.
class TFEdit : public NumberEdit {
    Q_OBJECT
public:
    explicit TFEdit(QWidget* parent = nullptr);

    bool ReadsAsNumber() const override;
    bool InRange() const override;
    QString RangeText() const override;

    double Value() const;
    // Shows `v` formatted with Format, Precision and Digits (a non-finite value shows as 0).
    void SetValue(double v);

    // Plain stores: changing them does not reformat the text already shown.
    int Precision() const { return precision_; }
    void SetPrecision(int p) { precision_ = p; }
    int Digits() const { return digits_; }
    void SetDigits(int d) { digits_ = d; }
    TFloatFormat Format() const { return format_; }
    void SetFormat(TFloatFormat f) { format_ = f; }
    double Minimum() const { return minimum_; }
    void SetMinimum(double m) { minimum_ = m; }
    double Maximum() const { return maximum_; }
    void SetMaximum(double m) { maximum_ = m; }

    bool IsCharAllowed(char16_t c) const;

    // The form's key-press handler; runs before the filter and may change the key or set it to 0.
    std::function<void(TFEdit* sender, char16_t& key)> OnKeyPress;

protected:
    // The longer of Minimum and Maximum as the edit formats them.
    QString widestText() const override;
    QString defaultTakes() const override;
    void keyPressHook(char16_t& key) override;
    bool keyPasses(char16_t key) const override;
    bool reformatAndCheck() override;

private:
    int precision_ = 9;
    int digits_ = 2;
    TFloatFormat format_ = TFloatFormat::ffFixed;
    double minimum_ = -1000000;
    double maximum_ = 1000000;
};

// A number edit for an integer.
class TIEdit : public NumberEdit {
    Q_OBJECT
public:
    explicit TIEdit(QWidget* parent = nullptr);

    bool ReadsAsNumber() const override;
    bool InRange() const override;
    QString RangeText() const override;

    // The text as a 32-bit integer; 0 when it is not one.
    int32_t Value() const;
    void SetValue(int32_t v);

    int Precision() const { return precision_; }  // kept for forms; nothing uses it
    void SetPrecision(int p) { precision_ = p; }
    int32_t Minimum() const { return minimum_; }
    void SetMinimum(int32_t m) { minimum_ = m; }
    int32_t Maximum() const { return maximum_; }
    void SetMaximum(int32_t m) { maximum_ = m; }

    bool IsCharAllowed(char16_t c) const;

protected:
    QString widestText() const override;
    QString defaultTakes() const override;
    bool keyPasses(char16_t key) const override;
    bool reformatAndCheck() override;

private:
    int precision_ = 9;
    int32_t minimum_ = -32000;
    int32_t maximum_ = 32000;
};

// Whether every enabled edit of `edits` holds a number it reads (an empty one passes with
// `skipEmpty`) within its range, each reformatted on the way. At the first that does not, the words
// that refuse it (CharEdit::Refusal, with the range when it is one out of range) are shown, the edit
// takes the focus with its text selected, and the answer is false: the dialog stays open.
bool numbersTaken(std::initializer_list<NumberEdit*> edits, bool skipEmpty = false);
// As numbersTaken, but only whether each enabled edit reads as a number, with no range and nothing
// reformatted: before a step that converts the values shown (another unit).
bool numbersRead(std::initializer_list<NumberEdit*> edits);

}  // namespace controls

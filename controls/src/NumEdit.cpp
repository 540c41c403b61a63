/*
 * Number edits built on NumberEdit. While unfocused, the edit paints its text right-aligned or
 * centred; on leaving the field it reformats and checks the range, and takes the focus back when
 * the value is out of range. TFEdit and TIEdit supply the float and 32-bit whole-number parsing,
 * formatting, key filtering and range texts. numbersTaken and numbersRead check a list of edits
 * when a dialog is confirmed, and warn about and focus the first edit they refuse.
 */
#include "controls/NumEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <limits>

#include "controls/KeyFilters.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace controls {

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }

}  // namespace

NumberEdit::NumberEdit(QWidget* parent) : CharEdit(parent) {
    SetSelectOnEntry(true);
    UpdateMargin();
    // Every text change fires OnChange, including the program's own setText calls in SetValue and
    // during reformatting.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

void NumberEdit::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    update();
}

void NumberEdit::UpdateMargin() {
    const int screenHeight = QFontMetrics(QApplication::font()).height();
    // The margin is a quarter of the smaller of the application font height and this edit's font
    // height; e.g. heights 16 and 20 give 4.
    margin_ = std::min(screenHeight, fontMetrics().height()) / 4;
}

void NumberEdit::changeEvent(QEvent* event) {
    CharEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) UpdateMargin();
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    CharEdit::focusOutEvent(event);
    // Focus that leaves the window (another window activated, a menu popped up) is not leaving the
    // field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // In an edit that keeps separators, a text that is no number stays as typed, to be refused whole
    // when the dialog is confirmed (numbersTaken).
    const bool inRange = (KeepsSeparators() && !ReadsAsNumber()) || reformatAndCheck();
    // The focus widget is already the one taking the focus when the focus-out arrives.
    const auto* taker = qobject_cast<const NumberEdit*>(QApplication::focusWidget());
    // reclaiming_ stops two out-of-range edits from pulling the focus back and forth. While one
    // edit reclaims the focus, the edit it takes the focus from sees a reclaiming taker and does
    // not reclaim in turn.
    if (!inRange && !reclaiming_ && !(taker != nullptr && taker->reclaiming_)) {
        reclaiming_ = true;
        setFocus(Qt::OtherFocusReason);
        reclaiming_ = false;
    }
    // A repaint is needed because an unfocused edit is painted by paintEvent's own aligned
    // drawing.
    update();
    // OnExit runs after reformatting, so it sees the reformatted text.
    if (OnExit) OnExit(this);
}

void NumberEdit::paintEvent(QPaintEvent* event) {
    // Only an unfocused edit that is right-justified or centred is drawn by hand.
    if (alignment_ == TAlignment::taLeftJustify || hasFocus()) {
        CharEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.setFont(font());
    QRect r = rect();
    if (hasFrame()) {
        p.setPen(palette().color(QPalette::WindowText));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    p.fillRect(r, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base));

    QString t = displayText();
    const int textWidth = fontMetrics().horizontalAdvance(t);
    const int margin = hasFrame() ? margin_ : 0;
    const int rightEdge = r.right() + 1;  // exclusive
    int x = 0;
    // Example: right edge 100, text width 30 and margin 4 give x = 66. Centred in a rect starting
    // at 0, the same text gives (0 + 100 - 30) / 2 = 35.
    if (alignment_ == TAlignment::taRightJustify)
        x = rightEdge - textWidth - margin;
    else
        x = (r.left() + rightEdge - textWidth) / 2;
    // Vertically the text sits where the edit's own painting puts it, so it does not move when the
    // focus arrives.
    const int y = r.top() + (r.height() - fontMetrics().height() + 1) / 2 + fontMetrics().ascent();
    // The clip keeps text wider than the field off the frame.
    p.setClipRect(r);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(x, y, t);
}

// ---- TFEdit -------------------------------------------------------------------------------------

TFEdit::TFEdit(QWidget* parent) : NumberEdit(parent) {
    SetDecimalComma(true);
    SetValue(0);
}

// Unparsable text reads as 0, so Value cannot tell it from a real zero; ReadsAsNumber can.
double TFEdit::Value() const { return platform::parseTypedFloat(utf8(text())).value_or(0); }

bool TFEdit::ReadsAsNumber() const { return platform::parseTypedFloat(utf8(text())).has_value(); }

bool TFEdit::InRange() const {
    const double v = Value();
    // The test is written with negated comparisons, so a NaN value counts as out of range.
    return !(v < minimum_ || !(v <= maximum_));
}

QString TFEdit::RangeText() const {
    return QStringLiteral("from ") + floatToStrF(minimum_, format_, precision_, digits_) + QStringLiteral(" to ") +
           floatToStrF(maximum_, format_, precision_, digits_);
}

QString TFEdit::defaultTakes() const { return QString::fromStdString(platform::takesDecimal()); }

void TFEdit::SetValue(double v) {
    // NaN and infinities are shown as 0.
    if (!std::isfinite(v)) v = 0;
    setText(floatToStrF(v, format_, precision_, digits_));
}

bool TFEdit::IsCharAllowed(char16_t c) const {
    return fEditIsCharAllowed(c, textWithoutSelection(), insertionPoint());
}

QString TFEdit::widestText() const {
    const QString low = floatToStrF(minimum_, format_, precision_, digits_);
    const QString high = floatToStrF(maximum_, format_, precision_, digits_);
    // The wider text is judged by character count; on a tie the maximum's text is used.
    return low.size() > high.size() ? low : high;
}

void TFEdit::keyPressHook(char16_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

bool TFEdit::keyPasses(char16_t key) const { return IsCharAllowed(key); }

bool TFEdit::reformatAndCheck() {
    // Unparsable text becomes 0 here before the range check.
    SetValue(Value());
    return InRange();
}

// ---- TIEdit -------------------------------------------------------------------------------------

TIEdit::TIEdit(QWidget* parent) : NumberEdit(parent) { SetValue(0); }

int32_t TIEdit::Value() const {
    const auto v = platform::parseTypedWhole(utf8(text()));
    // A whole number outside int32 reads as 0 like unparsable text, and ReadsAsNumber refuses it;
    // e.g. "3000000000" has Value 0.
    if (!v || *v < std::numeric_limits<int32_t>::min() || *v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(*v);
}

void TIEdit::SetValue(int32_t v) { setText(QString::number(v)); }

bool TIEdit::ReadsAsNumber() const {
    const auto v = platform::parseTypedWhole(utf8(text()));
    return v && *v >= std::numeric_limits<int32_t>::min() && *v <= std::numeric_limits<int32_t>::max();
}

bool TIEdit::InRange() const {
    const int32_t v = Value();
    return v >= minimum_ && v <= maximum_;
}

QString TIEdit::RangeText() const {
    return QStringLiteral("from ") + QString::number(minimum_) + QStringLiteral(" to ") + QString::number(maximum_);
}

QString TIEdit::defaultTakes() const { return QString::fromStdString(platform::takesWhole()); }

bool TIEdit::IsCharAllowed(char16_t c) const { return iEditIsCharAllowed(c, textWithoutSelection()); }

bool TIEdit::keyPasses(char16_t key) const { return IsCharAllowed(key); }

QString TIEdit::widestText() const {
    const QString low = QString::number(minimum_), high = QString::number(maximum_);
    return low.size() > high.size() ? low : high;
}

bool TIEdit::reformatAndCheck() {
    SetValue(Value());
    return InRange();
}

namespace {

// Shows `refusal`, and gives the refused edit the focus with its text selected.
bool refuseField(NumberEdit* e, const QString& refusal) {
    platform::prompter().warning(refusal);
    e->setFocus();
    e->selectAll();
    // Returns false so callers can pass the refusal straight on.
    return false;
}

}  // namespace

// Edits are checked in list order, and the check stops at the first refusal. Disabled edits are
// skipped, and so are empty ones when skipEmpty is set. Unparsable text gets the edit's own
// Refusal; parsable text is reformatted and then refused if out of range, with a text built from
// Takes and RangeText.
bool numbersTaken(std::initializer_list<NumberEdit*> edits, bool skipEmpty) {
    for (NumberEdit* e : edits) {
        if (!e->isEnabled() || (skipEmpty && e->text().isEmpty())) continue;
        if (!e->ReadsAsNumber()) return refuseField(e, e->Refusal(e->text()));
        // Reformatting comes before the range check, so a refusal quotes the formatted text.
        if (auto* f = qobject_cast<TFEdit*>(e)) f->SetValue(f->Value());
        if (auto* i = qobject_cast<TIEdit*>(e)) i->SetValue(i->Value());
        if (!e->InRange())
            return refuseField(
                e, platform::typedNumberRefusal(e->FieldName(), e->text(), e->Takes() + u' ' + e->RangeText()));
    }
    return true;
}

// Only parsability is checked here: there is no reformatting and no range check.
bool numbersRead(std::initializer_list<NumberEdit*> edits) {
    for (NumberEdit* e : edits)
        if (e->isEnabled() && !e->ReadsAsNumber()) return refuseField(e, e->Refusal(e->text()));
    return true;
}

}  // namespace controls

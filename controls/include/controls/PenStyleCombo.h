#pragma once
// TPenStyleCombo: a drop-down list offering the seven pen styles, each drawn as a sample line with
// its name. TStyleComboBox is its owner-drawn base with items of fixed height.
#include <QComboBox>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace controls {

enum class TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
inline constexpr int kPenStyleCount = 7;

// The style's identifier without its "ps" prefix ("Solid" .. "InsideFrame"); empty for a value
// outside the seven styles.
QString penStyleName(TPenStyle style);
// The pen a painter draws the style with.
Qt::PenStyle qtPenStyle(TPenStyle style);

// One entry of the pen-style list.
struct PenStyleItem {
    QString text;
    TPenStyle style;
};
// The list's items: one per style in order; line i of `styleNames` replaces the built-in name of
// style i when it exists and is not empty.
std::vector<PenStyleItem> penStyleItems(const QStringList& styleNames);

// Item height for a font of `fontHeight` pixels: one more than the font, but at least 9.
int styleItemHeight(int fontHeight);

enum class TStyleComboBoxStyle { csDropDown, csSimple, csDropDownList };

// An owner-drawn drop-down list with items of fixed height.
class TStyleComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TStyleComboBox(QWidget* parent = nullptr);

    virtual int GetItemHeight() const;
    void ResetItemHeight();

    // Paints item `index` into `rect` (the list's items and the closed box).
    virtual void DrawItem(QPainter& canvas, int index, const QRect& rect, bool selected) = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    // Called when the control's items must be rebuilt (creation, style and font changes).
    virtual void recreate() {}
};

// The drop-down list of the seven pen styles.
class TPenStyleCombo : public TStyleComboBox {
    Q_OBJECT
public:
    explicit TPenStyleCombo(QWidget* parent = nullptr);

    TPenStyle StyleValue() const;
    void SetStyleValue(TPenStyle v);

    const QStringList& StyleNames() const { return styleNames_; }
    void SetStyleNames(const QStringList& names);

    bool DisplayNames() const { return displayNames_; }
    void SetDisplayNames(bool on);

    TStyleComboBoxStyle Style() const { return style_; }
    void SetStyle(TStyleComboBoxStyle s);

    // The style held by item `index`.
    TPenStyle ItemStyle(int index) const;

    std::function<void(TPenStyleCombo* sender)> OnChange;  // StyleValue changed
    std::function<void(TPenStyleCombo* sender)> OnClick;   // an item was chosen

    virtual void PopulateList();
    void DrawItem(QPainter& canvas, int index, const QRect& rect, bool selected) override;

protected:
    void recreate() override;
    void Click();
    void Change();
    void DoChange();

private:
    int selectedIndex() const;
    void StyleNamesChanged();

    TPenStyle stored_ = TPenStyle::psSolid;
    QStringList styleNames_;
    bool displayNames_ = true;
    TStyleComboBoxStyle style_ = TStyleComboBoxStyle::csDropDownList;
};

}  // namespace controls

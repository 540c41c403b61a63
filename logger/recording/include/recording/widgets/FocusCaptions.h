#pragma once
// Red captions of focused controls: a control's caption (a button's or box's text, a group's title or
// the label beside a field) shows in red while the focus is on the control, or inside the group, and
// in black again when the focus leaves.
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace recording {

class FocusCaptions : public QObject {
    Q_OBJECT
public:
    explicit FocusCaptions(QWidget* window);
    // `caption` turns red while the focus is on `area` or inside it (`caption` itself when null).
    void add(QWidget* caption, QWidget* area = nullptr);
    static bool isRed(const QWidget* caption);

private:
    void focusMoved(QWidget* now);
    struct Entry {
        QPointer<QWidget> caption;
        QPointer<QWidget> area;
    };
    std::vector<Entry> entries_;
};

}  // namespace recording

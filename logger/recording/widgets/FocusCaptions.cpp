/*
 * Paints each registered caption red while keyboard focus is inside its area and black otherwise.
 * It does this by listening to the application's focusChanged signal. isRed reads that colour back
 * from the caption's palette.
 */
#include "recording/widgets/FocusCaptions.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace recording {

namespace {
void paintCaption(QWidget* caption, const QColor& colour) {
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    caption->setPalette(palette);
}
}  // namespace

FocusCaptions::FocusCaptions(QWidget* window) : QObject(window) {
    // The object's parent is window, so the connection ends when the window is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });
}

void FocusCaptions::add(QWidget* caption, QWidget* area) {
    // A null area means the caption widget itself is the area watched.
    entries_.push_back({caption, area ? area : caption});
    paintCaption(caption, Qt::black);
}

bool FocusCaptions::isRed(const QWidget* caption) {
    return caption->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

void FocusCaptions::focusMoved(QWidget* now) {
    for (const Entry& e : entries_) {
        // Entries holding a null caption or area are skipped.
        if (!e.caption || !e.area) continue;
        const bool inside = now && (now == e.area || e.area->isAncestorOf(now));
        paintCaption(e.caption, inside ? Qt::red : Qt::black);
    }
}

}  // namespace recording

// The main window's editing: the test header, the user's objects and series on the page (the popups,
// the edit modes' clicks and rubber band, the object clipboard) and the mouse on the page.
#include "PlotraMainWindow.h"

#include "PageCommands.h"

#include <controls/ExtViewPage.h>
#include <platform/Strings.h>
#include <presentation/PresentationState.h>
#include <presentation/model/DerivedChannels.h>
#include <presentation/widgets/edit/THeaderOptionsDlg.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <exception>

namespace plotra {

void TPLOTRAF::mnHeader1Click() {
    // A cancelled header dialog changes nothing; after an accepted one the derived channels are
    // recomputed and the page rebuilt.
    if (!presentation::RunHeaderDialog(st_, ms_.Look.DepthInFeet, this)) return;
    st_.Options.RecalcNeeded = true;
    presentation::TDaneSondowania& s = st_.CurrentSounding;
    // Only the first min(Count, kMaxSamples) values of a channel are cleared, and a channel the
    // sounding lacks is skipped.
    const int samples = std::min(s.Count, presentation::kMaxSamples);
    auto zero = [&](int c) {
        if (float* v = s.channel(c)) std::fill(v, v + samples, 0.0f);
    };
    // With a blank water table both HP and DPPR are left zeroed; otherwise HP is cleared and
    // CalcHPAndDPPR recomputes both.
    if (!platform::trimmedView(s.WaterTable).empty()) {
        zero(presentation::ChannelHP);
        presentation::CalcHPAndDPPR(s);
    } else {
        zero(presentation::ChannelHP);
        zero(presentation::ChannelDPPR);
    }
    RebuildPage();
}

void TPLOTRAF::popEdytujClick() {
    // The page is repainted only when the edit returns a non-empty area.
    if (!pageCommands_->pickedList().EditSelected(objectEditor_).isEmpty()) invalidate();
}

void TPLOTRAF::popSkasujClick() {
    const QRect area = pageCommands_->pickedList().DeleteSelected(objectEditor_.confirmation());
    if (!area.isEmpty()) invalidate();
}

void TPLOTRAF::popKopiujClick() {
    // Only the selected user object is copied; nothing happens when GetItem gives null.
    const drawing::TObiektRysowany* selected = st_.UserObjects->GetItem(st_.UserObjects->SelectedIndex());
    if (selected) clipboard_.Copy(*selected);
}

void TPLOTRAF::popWklejClick() {
    clipboard_.Paste(*st_.UserObjects);
    invalidate();
}

void TPLOTRAF::pop2RezygnujClick() {
    editModes_.AbortEditing();
    invalidate();
}

void TPLOTRAF::pop2ZatwierdzClick() {
    editModes_.FinishEditing(*st_.SeriesObjects);
    invalidate();
}

void TPLOTRAF::btnCofnijClick() { editModes_.CancelLastPoint(); }

bool TPLOTRAF::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ViewPage1->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            mouseMoveOnPage(static_cast<QMouseEvent*>(event)->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            return mousePressOnPage(e->position().toPoint(), e->button());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TPLOTRAF::mouseMoveOnPage(QPoint p) {
    if (editModes_.IsDrawing()) editModes_.DrawRubberBand(p.x(), p.y());
    // A pointer within 4 pixels of the left or top edge drops the rubber band, even one drawn just
    // above.
    if (p.x() < 4 || p.y() < 4) editModes_.CancelRubberBand();
    // ConvertX and ConvertY give page units, divided by 10 for the readout; integer division
    // truncates, so 57 shows as 5.
    const int x = ViewPage1->ConvertX(p.x()) / 10;
    const int y = ViewPage1->ConvertY(p.y()) / 10;
    MyszLbl->setText(QString::asprintf("X = %7d, Y = %7d", x, y));
}

// True when the press is taken here (it then does not start a drag).
bool TPLOTRAF::mousePressOnPage(QPoint p, Qt::MouseButton button) {
    try {
        const int px = ViewPage1->ConvertX(p.x());
        const int py = ViewPage1->ConvertY(p.y());
        // With monitoring on, any button moves the cursor, and the strips at the old and the new
        // cursor height are both repainted.
        if (ms_.MonitoringOn) {
            invalidateLineStrip(ms_.CursorY);
            ms_.CursorX = px;
            ms_.CursorY = py;
            invalidateLineStrip(ms_.CursorY);
            return true;
        }
        if (button == Qt::LeftButton) {
            // When more than one of the three buttons is checked, the last one tested wins. Text
            // clicks go to the user objects and the other modes to the series objects.
            int mode = 0;
            if (action("btnTekst")->isChecked()) mode = 6;
            if (action("btnLamana")->isChecked()) mode = 15;
            if (action("btnWielobok")->isChecked()) mode = 16;
            if (mode == 0) return false;  // the drag controller takes it
            editModes_.EditClick(p.x(), p.y(), mode == 6 ? *st_.UserObjects : *st_.SeriesObjects, mode);
            invalidate();
            return true;
        }
        // Middle and other buttons are left to the drag controller.
        if (button != Qt::RightButton) return false;
        editModes_.CancelRubberBand();
        // While a figure is being drawn, the right button opens that figure's popup instead of the
        // object menu.
        if (editModes_.IsDrawing()) {
            popupAt(PopupMenu2, p);
            return true;
        }
        // Edit, Delete and Copy start disabled; Paste is offered only when the clipboard holds an
        // object and nothing was picked.
        for (const char* n : {"popEdytuj", "popSkasuj", "popKopiuj"}) action(n)->setEnabled(false);
        action("popWklej")->setEnabled(clipboard_.HasObject());
        if (const drawing::TListaRysowana* list = pageCommands_->pick(px, py, Coordinates)) {
            for (const char* n : {"popEdytuj", "popSkasuj"}) action(n)->setEnabled(true);
            // The object clipboard takes the user's texts and lines.
            action("popKopiuj")->setEnabled(list == st_.UserObjects.get());
            action("popWklej")->setEnabled(false);
            popupAt(PopupMenu1, p);
            return true;
        }
        ms_.CursorX = px;
        ms_.CursorY = py;
        // The depth at the clicked height, where the page shows depths there.
        if (const std::optional<double> depth = page_.depthAt(py)) ms_.CursorDepth = *depth;
        int sample = -1;
        try {
            // A lookup that throws counts as no sample: -1 opens the general menu, and any other
            // index opens the sample menu.
            sample = st_.SoilColumn.Samples.FindByDepth(ms_.CursorDepth);
        } catch (const std::exception&) {
            sample = -1;
        }
        ms_.ChosenSample = sample;
        popupAt(sample == -1 ? PopupMenu1 : PopupMenu3, p);
    } catch (const std::exception&) {
        // The page stays as it was.
    }
    // True comes back even after an exception, so a failed click never starts a drag.
    return true;
}

void TPLOTRAF::popupAt(QMenu* menu, QPoint viewPixel) {
    // The menu opens 10 pixels below the click, converted to global coordinates.
    menu->popup(ViewPage1->viewport()->mapToGlobal(viewPixel + QPoint(0, 10)));
}

}  // namespace plotra

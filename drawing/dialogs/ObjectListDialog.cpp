/*
 * Lists a drawing's objects by name, where the user can pick one, read its properties, reorder it,
 * edit it or delete it. Row i of the list box always names item i of the list, and chosen_ indexes
 * both. Each move or delete therefore changes the box and the list together. The mode either
 * chooses an object, with Cancel shown and the chosen index returned, or edits objects, with Edit
 * and Delete shown. Edits and delete confirmations go through the SeriesEditor passed in.
 */
#include "drawing/dialogs/ObjectListDialog.h"

#include "drawing/dialogs/DialogWidgets.h"
#include "drawing/dialogs/ObjectDialogs.h"

#include <drawing/DataSeries.h>
#include <drawing/TextObject.h>
#include <platform/DialogButtons.h>
#include <platform/Prompter.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace drawing {

namespace {

// The kind word of the type codes that have one; empty for the others.
QString kindWord(uint8_t typ, const ObjectListTexts& texts) {
    switch (typ) {
    case kTPunkt: return texts.pointKind;
    case kTLinia: return texts.lineKind;
    case kTOsRzeczywistaX: return texts.xAxisKind;
    case kTOsRzeczywistaY: return texts.yAxisKind;
    case kTTekst: return texts.textKind;
    default: return {};
    }
}

}  // namespace

TWybObiektDlg::TWybObiektDlg(TListaRysowana& list, int mode, int scale, SeriesEditor& editor,
                             const ObjectListTexts& texts, QWidget* parent)
    : QDialog(parent), list_(list), scale_(scale == 0 ? 1 : scale), editor_(editor), texts_(texts) {
    setWindowTitle(texts.caption);
    lbObiekty = new QListWidget(this);
    // Rows are added in list order, which gives the one-to-one match between rows and list items.
    for (int i = 0; i < list.Count(); ++i) lbObiekty->addItem(list.GetItem(i)->Name());
    mmWlasnosci = new QPlainTextEdit(this);
    mmWlasnosci->setReadOnly(true);
    const platform::OkCancelRow row = platform::okCancelRow(this, platform::OkClick::Accepts, texts.ok, texts.cancel);
    OKBtn = row.Ok;
    CancelBtn = row.Cancel;
    btnEdytuj = new QPushButton(texts.edit, this);
    btnUsun = new QPushButton(texts.remove, this);
    btnGora = new QToolButton(this);
    btnGora->setArrowType(Qt::UpArrow);
    btnDol = new QToolButton(this);
    btnDol->setArrowType(Qt::DownArrow);
    btnGora->setToolTip(texts.move);
    btnDol->setToolTip(texts.move);
    // Any mode other than kEditObjects shows Cancel and hides Edit and Delete.
    const bool editing = mode == kEditObjects;
    CancelBtn->setVisible(!editing);
    btnEdytuj->setVisible(editing);
    btnUsun->setVisible(editing);

    auto* spin = new QVBoxLayout;
    spin->addWidget(btnGora);
    spin->addWidget(btnDol);
    spin->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(texts.objectsLabel, this), 0, 0);
    grid->addWidget(new QLabel(texts.propertiesLabel, this), 0, 2);
    grid->addWidget(lbObiekty, 1, 0);
    grid->addLayout(spin, 1, 1);
    grid->addWidget(mmWlasnosci, 1, 2);
    // Edit and Delete go at the start of the OK/Cancel row, left of its buttons.
    row.Row->insertWidget(0, btnEdytuj);
    row.Row->insertWidget(1, btnUsun);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row.Row);

    // chosen_ follows mouse clicks through choose, which also fills the properties box.
    connect(lbObiekty, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(lbObiekty->row(item)); });
    connect(btnEdytuj, &QPushButton::clicked, this, &TWybObiektDlg::editChosen);
    connect(btnUsun, &QPushButton::clicked, this, &TWybObiektDlg::deleteChosen);
    connect(btnGora, &QToolButton::clicked, this, [this] { moveChosen(-1); });
    connect(btnDol, &QToolButton::clicked, this, [this] { moveChosen(+1); });
}

void TWybObiektDlg::choose(int index) {
    // An index outside the list leaves the current choice and the properties as they were.
    if (index < 0 || index >= list_.Count()) return;
    chosen_ = index;
    lbObiekty->setCurrentRow(index);
    fillProperties();
}

void TWybObiektDlg::fillProperties() {
    mmWlasnosci->clear();
    const TObiektRysowany* o = list_.GetItem(chosen_);
    // When GetItem gives no object, for example after a delete has set chosen_ to -1, the box
    // stays empty.
    if (o == nullptr) return;
    QStringList lines;
    lines << texts_.nameLine + o->Name();
    // Only points, lines, axes and texts have a kind word; for other types the kind line ends
    // after its label.
    lines << texts_.kindLine + kindWord(o->Typ(), texts_);
    if (o->Typ() == kTTekst) {
        const auto& t = static_cast<const TTekst&>(*o);
        // Coordinates are shown divided by the scale: x = 2500 at scale 10 shows as 250.
        lines << QStringLiteral("X = ") + QString::number(t.x / scale_);
        lines << QStringLiteral("Y = ") + QString::number(t.y / scale_);
        lines << texts_.angleLine + QString::number(t.GetAngle());
        lines << texts_.textLine + t.text;
        lines << texts_.fontLine + t.font.face + QStringLiteral(", ") +
                     QString::number(dialogs::pointSizeOf(t.font.height, scale_));
    }
    mmWlasnosci->setPlainText(lines.join(u'\n'));
}

void TWybObiektDlg::editChosen() {
    TObiektRysowany* o = list_.GetItem(chosen_);
    if (o == nullptr) return;
    // The list edits texts and series; its lines are edited on the page.
    if (o->Typ() != kTLinia) editor_.EditObject(*o, scale_);
    lbObiekty->item(chosen_)->setText(o->Name());
    fillProperties();
}

void TWybObiektDlg::deleteChosen() {
    if (chosen_ < 0) return;
    // The entry leaves the box only when the list really deleted the object.
    if (!list_.Delete(chosen_, [this](const TObiektRysowany& o) { return editor_.ConfirmDelete(o); })) return;
    // takeItem only detaches the row, so the item is deleted here.
    delete lbObiekty->takeItem(chosen_);
    chosen_ = -1;
    lbObiekty->setCurrentRow(-1);
    mmWlasnosci->clear();
}

void TWybObiektDlg::moveChosen(int step) {
    const int target = chosen_ + step;
    // With three objects and chosen_ = 2, moving down gives target 3, so the dialog only beeps.
    // Nothing moves while nothing is chosen.
    if (chosen_ < 0 || target < 0 || target >= list_.Count()) {
        platform::prompter().beep();
        return;
    }
    // The row is moved first and then the list item, by the same step, so that rows and items stay
    // matched.
    QListWidgetItem* item = lbObiekty->takeItem(chosen_);
    lbObiekty->insertItem(target, item);
    list_.Move(chosen_, target);
    chosen_ = target;
    lbObiekty->setCurrentRow(target);
}

int ShowObjectListDialog(TListaRysowana& list, int mode, int scale, const ObjectDialogTexts& texts, QWidget* parent) {
    DialogEditor editor(parent, texts);
    TWybObiektDlg dialog(list, mode, scale, editor, texts.list, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // This reads as (ok && mode == kChooseObject) ? chosen : -1. Edit mode always gives -1, and
    // choose mode gives -1 when cancelled.
    return ok && mode == kChooseObject ? dialog.chosen() : -1;
}

}  // namespace drawing

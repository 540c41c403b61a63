#include "ObjectListDialog.h"

#include "DialogWidgets.h"
#include "ObjectDialogs.h"

#include <drawing/DataSeries.h>
#include <drawing/TextObject.h>
#include <lang/PlotraStrings.h>
#include <lang/Text.h>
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

QString form(int slot) { return lang::lng(lang::plotra::LfF_WybObiekt[slot]); }
QString unit(int slot) { return lang::lng(lang::plotra::LuF_WybObiekt[slot]); }

// The kind word slot of the type codes that have one; -1 for the others.
int kindSlot(uint8_t typ) {
    switch (typ) {
    case kTPunkt: return 2;
    case kTLinia: return 4;
    case kTOsRzeczywistaX: return 5;
    case kTOsRzeczywistaY: return 6;
    case kTTekst: return 3;
    default: return -1;
    }
}

}  // namespace

TWybObiektDlg::TWybObiektDlg(TListaRysowana& list, int mode, int scale, SeriesEditor& editor, QWidget* parent)
    : QDialog(parent), list_(list), scale_(scale == 0 ? 1 : scale), editor_(editor) {
    setWindowTitle(form(0));
    lbObiekty = new QListWidget(this);
    for (int i = 0; i < list.Count(); ++i) lbObiekty->addItem(list.GetItem(i)->Name());
    mmWlasnosci = new QPlainTextEdit(this);
    mmWlasnosci->setReadOnly(true);
    OKBtn = new QPushButton(form(3), this);
    CancelBtn = new QPushButton(form(4), this);
    btnEdytuj = new QPushButton(form(5), this);
    btnUsun = new QPushButton(form(6), this);
    btnGora = new QToolButton(this);
    btnGora->setArrowType(Qt::UpArrow);
    btnDol = new QToolButton(this);
    btnDol->setArrowType(Qt::DownArrow);
    btnGora->setToolTip(form(7));
    btnDol->setToolTip(form(7));
    OKBtn->setDefault(true);
    const bool editing = mode == kEditObjects;
    CancelBtn->setVisible(!editing);
    btnEdytuj->setVisible(editing);
    btnUsun->setVisible(editing);

    auto* spin = new QVBoxLayout;
    spin->addWidget(btnGora);
    spin->addWidget(btnDol);
    spin->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(form(1), this), 0, 0);
    grid->addWidget(new QLabel(form(2), this), 0, 2);
    grid->addWidget(lbObiekty, 1, 0);
    grid->addLayout(spin, 1, 1);
    grid->addWidget(mmWlasnosci, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnEdytuj);
    buttons->addWidget(btnUsun);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(lbObiekty, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(lbObiekty->row(item)); });
    connect(btnEdytuj, &QPushButton::clicked, this, &TWybObiektDlg::editChosen);
    connect(btnUsun, &QPushButton::clicked, this, &TWybObiektDlg::deleteChosen);
    connect(btnGora, &QToolButton::clicked, this, [this] { moveChosen(-1); });
    connect(btnDol, &QToolButton::clicked, this, [this] { moveChosen(+1); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TWybObiektDlg::choose(int index) {
    if (index < 0 || index >= list_.Count()) return;
    chosen_ = index;
    lbObiekty->setCurrentRow(index);
    fillProperties();
}

void TWybObiektDlg::fillProperties() {
    mmWlasnosci->clear();
    const TObiektRysowany* o = list_.GetItem(chosen_);
    if (o == nullptr) return;
    QStringList lines;
    lines << unit(0) + o->Name();
    const int slot = kindSlot(o->Typ());
    lines << unit(1) + (slot < 0 ? QString() : unit(slot));
    if (o->Typ() == kTTekst) {
        const auto& t = static_cast<const TTekst&>(*o);
        lines << QStringLiteral("X = ") + QString::number(t.x / scale_);
        lines << QStringLiteral("Y = ") + QString::number(t.y / scale_);
        lines << unit(7) + QString::number(t.GetAngle());
        lines << unit(8) + t.text;
        lines << unit(9) + t.font.face + QStringLiteral(", ") +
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
    delete lbObiekty->takeItem(chosen_);
    chosen_ = -1;
    lbObiekty->setCurrentRow(-1);
    mmWlasnosci->clear();
}

void TWybObiektDlg::moveChosen(int step) {
    const int target = chosen_ + step;
    if (chosen_ < 0 || target < 0 || target >= list_.Count()) {
        platform::prompter().beep();
        return;
    }
    QListWidgetItem* item = lbObiekty->takeItem(chosen_);
    lbObiekty->insertItem(target, item);
    list_.Move(chosen_, target);
    chosen_ = target;
    lbObiekty->setCurrentRow(target);
}

int ShowObjectListDialog(TListaRysowana& list, int mode, int scale, QWidget* parent) {
    DialogEditor editor(parent);
    TWybObiektDlg dialog(list, mode, scale, editor, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    return ok && mode == kChooseObject ? dialog.chosen() : -1;
}

}  // namespace drawing

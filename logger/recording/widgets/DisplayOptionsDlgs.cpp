/*
 * Dialogs for the display settings: view options (depth range and unit, the channel of each
 * window, graph count, autoscale, bold), channel ranges, channel units, colours and flags. Each
 * dialog follows the same path. Its constructor copies the settings into a form struct with a load
 * function and builds the widgets from that struct. Its accept() reads the widgets back into the
 * form and passes it to an accept function that writes the settings. The view-options and ranges
 * dialogs stay open when that function refuses; the other three always close on OK. The Show*
 * functions run one dialog modally and report whether it was accepted.
 */
#include "recording/widgets/DisplayOptionsDlgs.h"

#include <platform/DialogButtons.h>

#include "recording/widgets/FocusCaptions.h"

#include "controls/NumEdit.h"
#include "controls/XStrGrid.h"
#include "lang/Text.h"
#include "lang/VardexStrings.h"
#include "platform/Cp1250.h"
#include "platform/Prompter.h"
#include "recording/widgets/NavButtonsWidget.h"
#include "recording/widgets/TestOptionsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace recording {

namespace {
using lang::lng;
namespace T = lang::vardex;

// Fixed English OK and Cancel captions, used by every dialog here except the colour dialog, which
// takes its captions from the language table.
platform::OkCancelRow okCancel(QDialog* d) {
    return platform::okCancelRow(d, platform::OkClick::Accepts, QStringLiteral("&OK"), QStringLiteral("&Cancel"));
}

// c is a channel number, used directly as the index into ChannelNames; the names are stored in
// code page 1250.
QString channelName(const ChannelTable& channels, int c) {
    return platform::fromCp1250(channels.ChannelNames[static_cast<std::size_t>(c)]);
}

// The keys of a window combo: Enter moves the focus to OK, a digit picks the item with that index, the
// arrow keys move through the list as usual; any other key is ignored, so the last valid choice stays.
class ChannelComboKeys : public QObject {
public:
    ChannelComboKeys(QObject* parent, QWidget* ok) : QObject(parent), ok_(ok) {}

protected:
    // Key presses with Alt or Ctrl pass through untouched, so mnemonics and shortcuts still reach
    // the dialog. Returning true swallows a key, so letters never jump through the list.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* combo = qobject_cast<QComboBox*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!combo || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) return false;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (ok_) ok_->setFocus(Qt::OtherFocusReason);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape: return false;
        default: break;
        }
        // Digit n selects item n only if the combo has that many items. With five items, key 3
        // selects the fourth item and key 7 changes nothing.
        if (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) {
            const int item = key->key() - Qt::Key_0;
            if (item < combo->count()) combo->setCurrentIndex(item);
        }
        return true;
    }

private:
    // QPointer turns null if the OK button is destroyed first, which the Enter case checks before
    // moving focus.
    QPointer<QWidget> ok_;
};
}  // namespace

// ---- View options

TOpcjeWyswFrm::TOpcjeWyswFrm(DisplaySettings& display, ChannelTable& channels, QWidget* parent)
    : QDialog(parent), display_(display), channels_(channels) {
    setObjectName(QStringLiteral("OpcjeWyswFrm"));
    setWindowTitle(lng(T::LfOPCWYSW[0]));
    // form_ is the working copy. The widgets are set from it, fromControls copies them back, and
    // display_ and channels_ change only through acceptViewOptions.
    form_ = loadViewOptions(display_, channels_);
    auto* root = new QVBoxLayout(this);
    auto* unit = new QGroupBox(lng(T::LfOPCWYSW[26]), this);
    auto* ul = new QHBoxLayout(unit);
    metres_ = new QRadioButton(QStringLiteral("[m]"), unit);
    feet_ = new QRadioButton(QStringLiteral("[ft]"), unit);
    ul->addWidget(metres_);
    ul->addWidget(feet_);
    (form_.feet ? feet_ : metres_)->setChecked(true);
    root->addWidget(unit);
    auto* range = new QFormLayout;
    // The depth range: up to 100, negative allowed.
    E_Od_Gleb = new controls::TFEdit(this);
    E_Od_Gleb->setObjectName(QStringLiteral("E_Od_Gleb"));
    E_Do_Gleb = new controls::TFEdit(this);
    E_Do_Gleb->setObjectName(QStringLiteral("E_Do_Gleb"));
    for (controls::TFEdit* e : {E_Od_Gleb, E_Do_Gleb}) {
        e->SetMaximum(100);
        e->SetKeepsSeparators(true);  // confirmed with controls::numbersTaken
    }
    E_Od_Gleb->SetValue(form_.from);
    E_Do_Gleb->SetValue(form_.to);
    // Each depth field followed by the unit it is given in.
    const auto withUnit = [this](controls::TFEdit* edit, QLabel*& unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        unit = new QLabel(this);
        // The unit label takes "lb" plus the edit's object name, for example lbE_Od_Gleb.
        unit->setObjectName(QStringLiteral("lb") + edit->objectName());
        row->addWidget(unit);
        return row;
    };
    const auto rangeRow = [&](const QString& caption, controls::TFEdit* edit, QLabel*& unit) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        range->addRow(label, withUnit(edit, unit));
    };
    rangeRow(lng(T::LfOPCWYSW[7]), E_Od_Gleb, fromUnit_);
    rangeRow(lng(T::LfOPCWYSW[1]), E_Do_Gleb, toUnit_);
    root->addLayout(range);
    const auto showUnit = [this](bool feet) {
        for (QLabel* l : {fromUnit_, toUnit_}) l->setText(feet ? QStringLiteral("[ft]") : QStringLiteral("[m]"));
    };
    showUnit(form_.feet);
    connect(feet_, &QRadioButton::toggled, this, [this, showUnit](bool on) {
        // A depth that is no number is refused by name and the unit stays, so nothing typed is lost.
        if (!controls::numbersRead({E_Od_Gleb, E_Do_Gleb})) {
            // The blockers keep the reverting setChecked from emitting toggled again, which would
            // re-enter this slot.
            const QSignalBlocker b1(feet_), b2(metres_);
            (on ? metres_ : feet_)->setChecked(true);
            return;
        }
        // The typed depths are stored first so that switchViewUnit converts the current values.
        // The converted values are then written back into the edits, and the unit labels follow.
        fromControls();
        switchViewUnit(form_, on);
        E_Od_Gleb->SetValue(form_.from);
        E_Do_Gleb->SetValue(form_.to);
        showUnit(on);
    });
    const platform::OkCancelRow buttons = okCancel(this);
    auto* captions = new FocusCaptions(this);
    // One key filter object serves all four window combos; Enter sends the focus to the OK button.
    auto* comboKeys = new ChannelComboKeys(this, buttons.Ok);
    auto* windows = new QGridLayout;
    // Windows A to D. Each row has a label from slots 3..6, a combo of the kViewChannels names,
    // and a number edit of 1..15 holding the channel number; the combo and the edit are kept in
    // step both ways.
    for (int w = 0; w < 4; ++w) {
        auto* label = new QLabel(lng(T::LfOPCWYSW[3 + w]), this);
        windows->addWidget(label, w, 0);
        Kanal[w] = new QComboBox(this);
        label->setBuddy(Kanal[w]);
        Kanal[w]->installEventFilter(comboKeys);
        captions->add(label, Kanal[w]);
        Kanal[w]->setObjectName(QStringLiteral("Kanal_%1").arg(QChar('A' + w)));
        for (int c : kViewChannels) Kanal[w]->addItem(channelName(channels_, c));
        E_Kan[w] = new controls::TIEdit(this);
        E_Kan[w]->setObjectName(QStringLiteral("E_Kan%1").arg(QChar('A' + w)));
        E_Kan[w]->SetMinimum(1);
        E_Kan[w]->SetMaximum(15);
        E_Kan[w]->SetKeepsSeparators(true);
        // The field name used in refusal messages is the label text without its mnemonic
        // ampersand, followed by " channel".
        E_Kan[w]->SetFieldName(QString(label->text()).remove(QLatin1Char('&')) + QStringLiteral(" channel"));
        E_Kan[w]->SetValue(form_.channels[static_cast<std::size_t>(w)]);
        // viewChannelItem returns a negative value for a channel missing from the list; such a
        // channel shows item 0 while the edit keeps the stored number.
        Kanal[w]->setCurrentIndex(std::max(0, viewChannelItem(form_.channels[static_cast<std::size_t>(w)])));
        // The two connections do not loop. The combo writes the edit only when the number differs.
        // The edit moves the combo only for a number found in the list, so a typed channel outside
        // the list leaves the combo on its last item.
        connect(Kanal[w], &QComboBox::currentIndexChanged, this, [this, w](int item) {
            if (E_Kan[w]->Value() != viewItemChannel(item)) E_Kan[w]->SetValue(viewItemChannel(item));
        });
        connect(E_Kan[w], &QLineEdit::textChanged, this, [this, w] {
            const int item = viewChannelItem(E_Kan[w]->Value());
            if (item >= 0) Kanal[w]->setCurrentIndex(item);
        });
        windows->addWidget(Kanal[w], w, 1);
        windows->addWidget(E_Kan[w], w, 2);
    }
    root->addLayout(windows);
    auto* graphs = new QGroupBox(lng(T::LfOPCWYSW[17]), this);
    auto* gl = new QVBoxLayout(graphs);
    for (int i = 0; i < 4; ++i) {
        graphs_[i] = new QRadioButton(lng(T::LfOPCWYSW[18 + i]), graphs);
        gl->addWidget(graphs_[i]);
        // Checking the graph-count button i enables the first i + 1 window combos. For example, i
        // = 2 enables Kanal[0..2] and disables Kanal[3]; the number edits stay enabled.
        connect(graphs_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                for (int w = 0; w < 4; ++w) Kanal[w]->setEnabled(w <= i);
        });
    }
    // The stored count is clamped to 1..4, so 0 checks the first button. The toggled slot is
    // already connected, so this also sets the combos' enabled states.
    graphs_[std::clamp(form_.graphs, 1, 4) - 1]->setChecked(true);
    root->addWidget(graphs);
    auto* autoscale = new QGroupBox(lng(T::LfOPCWYSW[22]), this);
    auto* al = new QVBoxLayout(autoscale);
    move_ = new QRadioButton(lng(T::LfOPCWYSW[23]), autoscale);
    increase_ = new QRadioButton(lng(T::LfOPCWYSW[24]), autoscale);
    al->addWidget(move_);
    al->addWidget(increase_);
    (form_.moveRange ? move_ : increase_)->setChecked(true);
    root->addWidget(autoscale);
    bold_ = new QCheckBox(lng(T::LfOPCWYSW[25]), this);
    bold_->setChecked(form_.bold);
    root->addWidget(bold_);
    root->addLayout(buttons.Row);
    for (QWidget* w : std::initializer_list<QWidget*>{buttons.Ok, buttons.Cancel, bold_}) captions->add(w);
    captions->add(autoscale);
    captions->add(graphs);
}

void TOpcjeWyswFrm::fromControls() {
    form_.from = E_Od_Gleb->Value();
    form_.to = E_Do_Gleb->Value();
    form_.feet = feet_->isChecked();
    for (int i = 0; i < 4; ++i)
        if (graphs_[i]->isChecked()) form_.graphs = i + 1;
    for (int w = 0; w < 4; ++w) form_.channels[static_cast<std::size_t>(w)] = E_Kan[w]->Value();
    form_.moveRange = move_->isChecked();
    form_.bold = bold_->isChecked();
}

void TOpcjeWyswFrm::accept() {
    // All six number fields must pass numbersTaken first; otherwise the dialog stays open and
    // nothing is copied.
    if (!controls::numbersTaken({E_Od_Gleb, E_Do_Gleb, E_Kan[0], E_Kan[1], E_Kan[2], E_Kan[3]})) return;
    fromControls();
    // A refusal shows its message and, for a non-negative focusWindow, focuses that window's
    // combo; the dialog stays open with form_ already holding the typed values.
    if (auto refusal = acceptViewOptions(form_, display_, channels_)) {
        platform::prompter().warning(refusal->message);
        if (refusal->focusWindow >= 0) Kanal[refusal->focusWindow]->setFocus();
        return;
    }
    QDialog::accept();
}

// ---- Ranges

TLevelFrm::TLevelFrm(ChannelTable& channels, QWidget* parent) : QDialog(parent), channels_(channels) {
    setObjectName(QStringLiteral("LevelFrm"));
    setWindowTitle(lng(T::LfLEVLFRM[0]));
    rows_ = loadRanges(channels_);
    auto* root = new QVBoxLayout(this);
    auto* caption = new QLabel(lng(T::LfLEVLFRM[1]), this);
    root->addWidget(caption);
    grid_ = new controls::TXStrGrid(this);
    caption->setBuddy(grid_);
    grid_->setObjectName(QStringLiteral("LevelGrid"));
    grid_->SetColCount(4);
    // Row 0 is the header, so range row r is shown at grid row r + 1. Column 0 holds the name and
    // columns 1..3 hold the three values.
    grid_->SetRowCount(static_cast<int>(rows_.size()) + 1);
    grid_->SetOptions(grid_->Options() | controls::TGridOption::goEditing);
    grid_->SetHCol({lng(T::LuLEVLFRM[0]), lng(T::LuLEVLFRM[1]), lng(T::LuLEVLFRM[2]), lng(T::LuLEVLFRM[3])});
    // The header row and the value columns centred, the names left-aligned.
    grid_->OnGetAlignment = [](controls::TXStrGrid*, int row, int col, controls::TAlignment& a) {
        a = (row == 0 || col > 0) ? controls::TAlignment::taCenter : controls::TAlignment::taLeftJustify;
    };
    fill();
    // A value cell keeps what was typed: OK reads it (a comma as its decimal point) or refuses it by name.
    root->addWidget(grid_);
    auto* reset = new QPushButton(lng(T::LfLEVLFRM[5]), this);
    // Reset hands rows_ and the channel table to resetRanges and redraws the grid; the dialog
    // stays open.
    connect(reset, &QPushButton::clicked, this, [this] {
        resetRanges(rows_, channels_);
        fill();
    });
    root->addWidget(reset);
    root->addLayout(okCancel(this).Row);
    resize(560, 480);
}

// Fills the names and values, then sizes each column to its widest text, header included.
void TLevelFrm::fill() {
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const RangesRow& row = rows_[static_cast<std::size_t>(r)];
        grid_->SetCellText(0, r + 1, row.name);
        for (int c = 0; c < 3; ++c) grid_->SetCellText(c + 1, r + 1, row.cells[static_cast<std::size_t>(c)]);
    }
    // Every column as wide as its widest text + 15 pixels.
    const QFontMetrics fm(grid_->font());
    // Sizes a column to its widest text plus 15 pixels; for example, a widest text of 85 pixels
    // gives a column of 100.
    for (int c = 0; c < grid_->ColCount(); ++c) {
        int w = 0;
        for (int r = 0; r < grid_->RowCount(); ++r) w = std::max(w, fm.horizontalAdvance(grid_->Cells(c, r)));
        grid_->SetColWidths(c, w + 15);
    }
}

// The cells are copied back before validation, so after a refusal rows_ still holds what was
// typed. The names of header columns 1..3 are passed so that acceptRanges can name the value
// column in its message.
void TLevelFrm::accept() {
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r)
        for (int c = 0; c < 3; ++c)
            rows_[static_cast<std::size_t>(r)].cells[static_cast<std::size_t>(c)] = grid_->Cells(c + 1, r + 1);
    RangesColumns columns;
    for (std::size_t c = 0; c < 3; ++c) columns.names[c] = lng(T::LuLEVLFRM[c + 1]);
    if (auto error = acceptRanges(rows_, channels_, columns)) {
        platform::prompter().warning(*error);
        return;
    }
    QDialog::accept();
}

// ---- Channel units

TfrmUnits::TfrmUnits(ChannelTable& channels, QWidget* parent) : QDialog(parent), channels_(channels) {
    setObjectName(QStringLiteral("frmUnits"));
    setWindowTitle(QStringLiteral("Channel units"));
    const UnitsForm form = loadUnits(channels_);
    auto* root = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // One combo per channel of kUnitRowChannels, listing only that channel's unit choices, with
    // the loaded choice index as its current item.
    for (std::size_t n = 0; n < kUnitRowChannels.size(); ++n) {
        combos_[n] = new QComboBox(this);
        combos_[n]->setObjectName(QStringLiteral("cb%1").arg(n + 1));
        for (const UnitChoice& u : unitListFor(kUnitRowChannels[n])) combos_[n]->addItem(u.name);
        combos_[n]->setCurrentIndex(form.chosen[n]);
        f->addRow(channelName(channels_, kUnitRowChannels[n]), combos_[n]);
    }
    root->addLayout(f);
    root->addLayout(okCancel(this).Row);
}

void TfrmUnits::accept() {
    UnitsForm form;
    // An empty combo gives -1 as its current index. acceptUnits runs in every case, and the dialog
    // always closes.
    for (std::size_t n = 0; n < combos_.size(); ++n) form.chosen[n] = combos_[n]->currentIndex();
    acceptUnits(form, channels_);
    QDialog::accept();
}

// ---- Colours

namespace {

// Red goes into the low byte, green into the next, and blue into bits 16..23. For example, pure
// red (255, 0, 0) gives 0x0000FF, the value listed for Red.
BgrColor fromQColor(const QColor& c) { return BgrColor(c.red()) | BgrColor(c.green()) << 8 | BgrColor(c.blue()) << 16; }

// The colours every picker lists (the sixteen standard colours and the system button face).
struct NamedColor {
    const char* name;
    BgrColor color;
};
constexpr NamedColor kPickerColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},         {"Green", 0x008000}, {"Olive", 0x008080},   {"Navy", 0x800000},
    {"Purple", 0x800080}, {"Teal", 0x808000},           {"Gray", 0x808080},  {"Silver", 0xC0C0C0},  {"Red", 0x0000FF},
    {"Lime", 0x00FF00},   {"Yellow", 0x00FFFF},         {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},  {"Button face", kButtonFace},
};

QIcon swatch(BgrColor c) {
    QPixmap pm(16, 12);
    pm.fill(toQColor(c));
    return QIcon(pm);
}

// The index of the item "other colours..." (always the last one).
int otherItem(const QComboBox* box) { return box->count() - 1; }

// Selects the item of a colour, adding it as a custom colour before "other colours..." when the
// list lacks it.
void selectColor(QComboBox* box, BgrColor c) {
    // A listed colour selects its item. Any other colour is inserted as a Custom item just before
    // the last item, which keeps "other colours..." last. A Custom item inserted earlier is found
    // by findData on later calls, so the same colour is not added twice.
    int i = box->findData(QVariant::fromValue<uint>(c));
    if (i < 0 || i == otherItem(box)) {
        i = otherItem(box);
        box->insertItem(i, swatch(c), QStringLiteral("Custom"), QVariant::fromValue<uint>(c));
    }
    box->setCurrentIndex(i);
}

// A plain widget paints its palette's Window colour only when autoFillBackground is on.
void setBackground(QWidget* w, BgrColor c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(c));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

// Each picker and each standard box changes only form_ and then calls refresh; display_ is written
// only in accept().
TColorForm::TColorForm(DisplaySettings& display, QWidget* parent) : QDialog(parent), display_(display) {
    setObjectName(QStringLiteral("ColorForm"));
    setWindowTitle(lng(T::LfColDlg[0]));
    form_ = loadColors(display_);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left);

    // A picker: the listed colours, then "other colours..." which opens the colour dialog.
    auto makePicker = [this](ColorPicker p, const char* name, int otherSlot) {
        auto* box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        for (const NamedColor& c : kPickerColors)
            box->addItem(swatch(c.color), QLatin1String(c.name), QVariant::fromValue<uint>(c.color));
        box->addItem(lng(T::LfColDlg[otherSlot]), QVariant());
        // refresh walks pickers_ by index and casts each index back to a ColorPicker, so every
        // slot of pickers_ must receive a box here.
        pickers_[static_cast<std::size_t>(p)] = box;
        // activated fires only on a user choice, not on refresh's setCurrentIndex. It also fires
        // when the same item is chosen again, so "other colours..." can be picked repeatedly.
        connect(box, &QComboBox::activated, this, [this, p](int index) { pickerActivated(p, index); });
        return box;
    };
    auto group = [this, left](const QString& caption) {
        auto* g = new QGroupBox(caption, this);
        auto* l = new QFormLayout(g);
        left->addWidget(g);
        return l;
    };
    // flag points to a bool member of ColorsForm. A toggle writes it into form_ and redraws,
    // unless refresh itself is setting the box.
    auto standardBox = [this](const QString& caption, bool ColorsForm::*flag) {
        auto* cb = new QCheckBox(caption, this);
        connect(cb, &QCheckBox::toggled, this, [this, flag](bool on) {
            if (refreshing_) return;
            form_.*flag = on;
            refresh();
        });
        return cb;
    };

    QFormLayout* bar = group(lng(T::LfColDlg[1]));
    bar->addRow(makePicker(ColorPicker::Bar, "BarColor", 9));
    cbBarStandard = standardBox(lng(T::LfColDlg[10]), &ColorsForm::barStandard);
    bar->addRow(cbBarStandard);

    QFormLayout* buttons = group(lng(T::LfColDlg[2]));
    buttons->addRow(makePicker(ColorPicker::ButtonFrom, "BtnColor", 12));
    buttons->addRow(makePicker(ColorPicker::ButtonTo, "btnColorTo", 12));
    cbButtonsStandard = standardBox(lng(T::LfColDlg[13]), &ColorsForm::buttonsStandard);
    buttons->addRow(cbButtonsStandard);

    QFormLayout* exit = group(lng(T::LfColDlg[3]));
    exit->addRow(makePicker(ColorPicker::Exit, "BtnEColor", 15));
    cbExitStandard = standardBox(lng(T::LfColDlg[16]), &ColorsForm::exitStandard);
    exit->addRow(cbExitStandard);

    QFormLayout* label = group(lng(T::LfColDlg[5]));
    label->addRow(lng(T::LfColDlg[6]), makePicker(ColorPicker::LabelBackground, "LabelColor", 23));
    label->addRow(lng(T::LfColDlg[7]), makePicker(ColorPicker::LabelFont, "LabelFColor", 25));
    cbTransparent = standardBox(lng(T::LfColDlg[26]), &ColorsForm::labelTransparent);
    label->addRow(cbTransparent);

    // The previews: the bar with the two navigation buttons and the label.
    auto* view = new QGroupBox(lng(T::LfColDlg[4]), this);
    auto* vl = new QVBoxLayout(view);
    Panel1 = new QFrame(view);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setMinimumSize(160, 200);
    auto* pl = new QVBoxLayout(Panel1);
    BtnNew = new TNavButton(lng(T::LfColDlg[17]), Panel1);
    BtnNew->setObjectName(QStringLiteral("BtnNew"));
    BtnExit = new TNavButton(lng(T::LfColDlg[18]), Panel1);
    BtnExit->setObjectName(QStringLiteral("BtnExit"));
    lbSounding = new QLabel(lng(T::LfColDlg[19]), Panel1);
    lbSounding->setObjectName(QStringLiteral("lbSounding"));
    lbSounding->setAlignment(Qt::AlignCenter);
    pl->addWidget(BtnNew);
    pl->addWidget(lbSounding);
    pl->addStretch();
    pl->addWidget(BtnExit);
    vl->addWidget(Panel1);
    auto* right = new QVBoxLayout;
    right->addWidget(view);
    right->addLayout(
        platform::okCancelRow(this, platform::OkClick::Accepts, lng(T::LfColDlg[20]), lng(T::LfColDlg[21])).Row);
    root->addLayout(right);
    refresh();
}

// Choosing the last item opens the colour dialog on the picker's current colour. Cancelling
// returns an invalid colour, and refresh then moves the combo off the "other colours..." item back
// to the colour held in form_.
void TColorForm::pickerActivated(ColorPicker p, int index) {
    if (refreshing_) return;
    QComboBox* box = picker(p);
    if (index == otherItem(box)) {
        const QColor c = QColorDialog::getColor(toQColor(pickerColor(form_, p)), this);
        if (c.isValid())
            choose(p, fromQColor(c));
        else
            refresh();
        return;
    }
    // Every other item, Custom items included, carries its colour value as item data.
    choose(p, box->itemData(index).toUInt());
}

void TColorForm::choose(ColorPicker picker, BgrColor color) {
    pickColor(form_, picker, color);
    refresh();
}

// refreshing_ covers only the writes to the combos and check boxes, so those writes are not taken
// as user choices. The previews are drawn afterwards from colorsPreview of form_.
void TColorForm::refresh() {
    refreshing_ = true;
    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        const auto p = static_cast<ColorPicker>(i);
        selectColor(pickers_[i], pickerColor(form_, p));
        pickers_[i]->setEnabled(pickerEnabled(form_, p));
    }
    cbBarStandard->setChecked(form_.barStandard);
    cbButtonsStandard->setChecked(form_.buttonsStandard);
    cbExitStandard->setChecked(form_.exitStandard);
    cbTransparent->setChecked(form_.labelTransparent);
    refreshing_ = false;

    const ColorsPreview preview = colorsPreview(form_);
    setBackground(Panel1, preview.bar);
    NavButtonLook look = preview.newButton;
    look.caption = BtnNew->text();
    BtnNew->setLook(look);
    look = preview.exitButton;
    look.caption = BtnExit->text();
    BtnExit->setLook(look);
    QPalette lp = lbSounding->palette();
    lp.setColor(QPalette::WindowText, toQColor(preview.labelFont));
    lp.setColor(QPalette::Window, toQColor(preview.labelBackground));
    lbSounding->setPalette(lp);
    // A transparent label does not fill its background, so the bar colour of Panel1 shows through
    // behind it.
    lbSounding->setAutoFillBackground(!preview.labelTransparent);
}

// acceptColors runs in every case, and OK always closes the dialog.
void TColorForm::accept() {
    acceptColors(form_, display_);
    QDialog::accept();
}

// ---- Flags

TFlagsForm::TFlagsForm(FlagTable& flags, bool testRunning, QWidget* parent) : QDialog(parent), flags_(flags) {
    setObjectName(QStringLiteral("FlagsForm"));
    setWindowTitle(lng(T::LfFlagsFrm[0]));
    // testRunning goes to loadFlags; its readOnly result decides whether the grid allows editing.
    form_ = loadFlags(flags_, testRunning);
    auto* root = new QVBoxLayout(this);
    grid_ = new controls::TXStrGrid(this);
    grid_->setObjectName(QStringLiteral("FlagsGrid"));
    grid_->SetColCount(2);
    // kFlagCount flag rows below a header row. The flag texts sit in column 1 at grid rows
    // 1..kFlagCount.
    grid_->SetRowCount(kFlagCount + 1);
    if (!form_.readOnly) grid_->SetOptions(grid_->Options() | controls::TGridOption::goEditing);
    grid_->SetHCol({lng(T::LuFlagsFrm[0]), lng(T::LuFlagsFrm[1])});
    QStringList numbers;
    for (int i = 0; i < kFlagCount; ++i) numbers << flagRowNumber(i);
    grid_->SetHRow(numbers);
    grid_->Loaded();
    for (int i = 0; i < kFlagCount; ++i) grid_->SetCellText(1, i + 1, form_.texts[static_cast<std::size_t>(i)]);
    grid_->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(grid_);
    auto* box = new QGroupBox(lng(T::LfFlagsFrm[1]), this);
    auto* bl = new QHBoxLayout(box);
    for (int i = 0; i < 4; ++i) {
        view_[i] = new QRadioButton(lng(T::LfFlagsFrm[2 + i]), box);
        bl->addWidget(view_[i]);
    }
    // The stored view is clamped to 0..3, so an out-of-range value checks the nearest end button.
    view_[std::clamp(form_.view, 0, 3)]->setChecked(true);
    root->addWidget(box);
    root->addLayout(okCancel(this).Row);
    resize(420, 560);
}

void TFlagsForm::accept() {
    // The texts are read back and acceptFlags is called even when the grid is read-only, and the
    // dialog always closes on OK.
    for (int i = 0; i < kFlagCount; ++i) form_.texts[static_cast<std::size_t>(i)] = grid_->Cells(1, i + 1);
    for (int i = 0; i < 4; ++i)
        if (view_[i]->isChecked()) form_.view = i;
    acceptFlags(form_, flags_);
    QDialog::accept();
}

// Each Show function builds its dialog on the stack, runs it modally, and returns true only on
// Accepted; the settings are written by the dialog's own accept().
bool ShowViewOptions(DisplaySettings& display, ChannelTable& channels, QWidget* parent) {
    TOpcjeWyswFrm d(display, channels, parent);
    return d.exec() == QDialog::Accepted;
}
bool ShowRanges(ChannelTable& channels, QWidget* parent) {
    TLevelFrm d(channels, parent);
    return d.exec() == QDialog::Accepted;
}
bool ShowChannelUnits(ChannelTable& channels, QWidget* parent) {
    TfrmUnits d(channels, parent);
    return d.exec() == QDialog::Accepted;
}
bool ShowColorOptions(DisplaySettings& display, QWidget* parent) {
    TColorForm d(display, parent);
    return d.exec() == QDialog::Accepted;
}
bool ShowFlagsOptions(FlagTable& flags, bool testRunning, QWidget* parent) {
    TFlagsForm d(flags, testRunning, parent);
    return d.exec() == QDialog::Accepted;
}

}  // namespace recording

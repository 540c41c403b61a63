/*
 * Edits a data series in a tabbed dialog. The line page holds the name, width, colour and pen
 * style with a live preview, and the points page is a grid of X and Y values. SeriesDialog builds
 * these pages but leaves the outer layout to finishLayout, which each subclass calls after adding
 * its own tabs; TEdWielDanychDlg adds a fill page and a palette file. OK runs apply, which writes
 * the widgets into the series, calls the subclass's applyOwn and rebuilds the points from the
 * grid. The dialog closes only when every row parses.
 */
#include "drawing/dialogs/SeriesDialogs.h"

#include "drawing/dialogs/DialogWidgets.h"
#include "drawing/dialogs/ObjectDialogs.h"

#include <controls/XStrGrid.h>
#include <drawing/PainterCanvas.h>
#include <platform/AtomicFile.h>
#include <platform/DialogButtons.h>
#include <platform/Numbers.h>
#include <platform/Prompter.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace drawing {

namespace {

constexpr int kCustomColours = 16;
constexpr int kPointDecimals = 2;

// Every grid cell is written with kPointDecimals decimals, and apply reads all points back from
// this text.
QString pointText(double v) { return QString::fromStdString(platform::formatFixed(v, kPointDecimals)); }

}  // namespace

void loadCustomColours(const QString& fileName) {
    QFile f(fileName);
    // A missing or unreadable file leaves the colour dialog's custom colours unchanged.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).trimmed();
        // A line is used only if it has the form "Color" + letter + "=" + hex digits. For example,
        // "ColorC=FF0000" gives index 2 and value FF0000.
        if (line.size() < 8 || !line.startsWith(QStringLiteral("Color")) || line[6] != u'=') continue;
        const int index = line[5].toUpper().unicode() - u'A';
        bool ok = false;
        const uint value = line.mid(7).toUInt(&ok, 16);
        // Letters past P (index 16 and up), text that is not hex, and values above 24 bits are
        // skipped. A later line for the same letter overwrites an earlier one.
        if (!ok || index < 0 || index >= kCustomColours || value > 0xFFFFFF) continue;
        QColorDialog::setCustomColor(index, qcolor(value));
    }
}

bool saveCustomColours(const QString& fileName) {
    QByteArray bytes;
    for (int i = 0; i < kCustomColours; ++i) {
        const TColor c = dialogs::fromQColor(QColorDialog::customColor(i));
        // Each colour is written as six upper-case hex digits padded with zeros, so 0xFF becomes
        // "0000FF", the form loadCustomColours reads back.
        const QString hex = QString::number(c, 16).toUpper().rightJustified(6, u'0');
        bytes += QStringLiteral("Color%1=%2\n").arg(QChar(u'A' + i), hex).toLatin1();
    }
    // All sixteen lines are written in one call, and the result is whatever writeFileAtomically
    // returns.
    return platform::writeFileAtomically(fileName, bytes);
}

SeriesDialog::SeriesDialog(TLiniaLamanaDanych& series, int styles, const SeriesDialogTexts& texts, QWidget* parent)
    : QDialog(parent), series_(series), dataError_(texts.dataError) {
    setWindowTitle(texts.caption);
    pages = new QTabWidget(this);

    edNazwa = new QLineEdit(series.Name(), this);
    edNazwa->setMaxLength(kMaxNameLength);
    edGrubosc = new QSpinBox(this);
    edGrubosc->setRange(0, 10);
    edGrubosc->setValue(series.penWidth);
    pnKolorLini = new dialogs::ColourPanel(series.penColor, this);
    pnKolorLini->setText(texts.panel);
    cbStylLinii = new dialogs::PenStyleList(styles, this);
    cbStylLinii->setColour(series.penColor);
    cbStylLinii->setPenStyle(series.penStyle);
    PaintBox = new dialogs::PenPreview(this);

    auto* linePage = new QWidget(pages);
    auto* lineFields = new QFormLayout(linePage);
    lineFields->addRow(texts.name, edNazwa);
    lineFields->addRow(texts.width, edGrubosc);
    lineFields->addRow(texts.colour, pnKolorLini);
    lineFields->addRow(texts.pattern, cbStylLinii);
    lineFields->addRow(PaintBox);
    pages->addTab(linePage, texts.linePage);

    GridD = new controls::TXStrGrid(pages);
    GridD->SetColCount(3);
    // One header row plus one row per point, with at least two rows, so an empty series still
    // shows one blank row to fill in.
    GridD->SetRowCount(std::max(2, series.PointCount() + 1));
    GridD->SetOptions(GridD->Options() | controls::TGridOption::goEditing);
    GridD->SetHCol({QStringLiteral("No"), QStringLiteral("X"), QStringLiteral("Y")});
    GridD->Loaded();
    for (int i = 0; i < series.PointCount(); ++i) {
        const auto [x, y] = series.GetPointD(i);
        GridD->SetCells(0, i + 1, QString::number(i));
        GridD->SetCells(1, i + 1, pointText(x));
        GridD->SetCells(2, i + 1, pointText(y));
    }
    pages->addTab(GridD, texts.pointsPage);

    // LeftToDialog leaves closing to the handler connected below, which accepts only after apply
    // succeeds. An empty cancel text falls back to "Cancel".
    const platform::OkCancelRow row =
        platform::okCancelRow(this, platform::OkClick::LeftToDialog, QStringLiteral("OK"),
                              texts.cancel.isEmpty() ? QStringLiteral("Cancel") : texts.cancel);
    OKBtn = row.Ok;
    CancelBtn = row.Cancel;
    // The row is kept for finishLayout, which adds it under the tabs once the subclass has added
    // its pages.
    buttonRow_ = row.Row;

    // The preview shows the starting pen before any signal can change it.
    updatePreview();
    connect(pnKolorLini, &dialogs::ColourPanel::colourChanged, this, [this](TColor c) {
        cbStylLinii->setColour(c);
        updatePreview();
    });
    connect(cbStylLinii, &QComboBox::currentIndexChanged, this, &SeriesDialog::updatePreview);
    connect(edGrubosc, &QSpinBox::valueChanged, this, &SeriesDialog::updatePreview);
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        if (apply()) accept();
    });
}

// Each subclass constructor calls this once, after all its tabs exist.
void SeriesDialog::finishLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttonRow_);
}

void SeriesDialog::updatePreview() {
    PaintBox->setPen(TPen{pnKolorLini->colour(), cbStylLinii->penStyle(), edGrubosc->value()});
}

bool SeriesDialog::apply() {
    // The name, the pen and applyOwn take effect before the grid is read. If a row fails, the
    // series keeps these changes and only the points from the rows above the bad one.
    series_.SetName(edNazwa->text());
    series_.penColor = pnKolorLini->colour();
    series_.penStyle = cbStylLinii->penStyle();
    series_.penWidth = edGrubosc->value();
    applyOwn();
    series_.ClearPoints();
    // Row 0 is the header.
    for (int r = 1; r < GridD->RowCount(); ++r) {
        const QString xs = GridD->Cells(1, r).trimmed();
        const QString ys = GridD->Cells(2, r).trimmed();
        // A row left blank is no point (the grid always shows one row, even for no points).
        if (xs.isEmpty() && ys.isEmpty()) continue;
        const std::optional<double> x = platform::parseFloat(xs);
        const std::optional<double> y = platform::parseFloat(ys);
        // If a row has one value blank or not a number, the dialog beeps, shows the data error and
        // returns false, so it stays open.
        if (!x || !y) {
            platform::prompter().beep();
            platform::prompter().error(dataError_);
            return false;
        }
        series_.AddPoint(*x, *y);
    }
    return true;
}

TEdLinLamDanychDlg::TEdLinLamDanychDlg(TLiniaLamanaDanych& series, const SeriesDialogTexts& texts, QWidget* parent)
    : SeriesDialog(series, 5, texts, parent) {
    finishLayout();
}

TEdWielDanychDlg::TEdWielDanychDlg(TWielobokDanych& series, const PolygonDialogTexts& texts, const QString& paletteFile,
                                   QWidget* parent)
    : SeriesDialog(series, 6, texts.series, parent), polygon_(series), paletteFile_(paletteFile) {
    // The palette's custom colours are loaded into the colour dialog before the fill page is
    // built.
    loadCustomColours(paletteFile_);
    pnKolorWypeln = new dialogs::ColourPanel(series.brushColor, this);
    rbWypeln = new QButtonGroup(this);
    auto* patterns = new QGroupBox(texts.patterns, this);
    auto* patternGrid = new QHBoxLayout(patterns);
    for (int i = 0; i < 8; ++i) {
        auto* b = new QRadioButton(QString::number(i + 1), patterns);
        rbWypeln->addButton(b, i);
        patternGrid->addWidget(b);
    }
    const int style = static_cast<int>(series.brushStyle);
    // Brush styles 0 to 7 check their own radio button; style 8 or above checks the first one.
    if (QAbstractButton* b = rbWypeln->button(style < 8 ? style : 0)) b->setChecked(true);
    ShapeWypeln = new dialogs::PatternSample(this);
    cbxZachowajPalete = new QCheckBox(texts.keepPalette, this);

    auto* fillPage = new QWidget(pages);
    auto* fill = new QFormLayout(fillPage);
    fill->addRow(texts.fillColour, pnKolorWypeln);
    fill->addRow(patterns);
    fill->addRow(texts.sample, ShapeWypeln);
    fill->addRow(cbxZachowajPalete);
    // The fill page is put in front and shown first. finishLayout runs only here, after every tab
    // has been added.
    pages->insertTab(0, fillPage, texts.fillPage);
    pages->setCurrentIndex(0);
    finishLayout();
    updatePattern();
    connect(pnKolorWypeln, &dialogs::ColourPanel::colourChanged, this, &TEdWielDanychDlg::updatePattern);
    connect(rbWypeln, &QButtonGroup::idClicked, this, &TEdWielDanychDlg::updatePattern);
}

void TEdWielDanychDlg::updatePattern() {
    ShapeWypeln->setBrush(
        TBrush{pnKolorWypeln->colour(), brushStyleFromByte(static_cast<uint8_t>(std::max(0, rbWypeln->checkedId())))});
}

void TEdWielDanychDlg::applyOwn() {
    polygon_.brushColor = pnKolorWypeln->colour();
    polygon_.brushStyle = brushStyleFromByte(static_cast<uint8_t>(std::max(0, rbWypeln->checkedId())));
    // The palette is saved only when the box is ticked, and only through OK; the save's result is
    // ignored.
    if (cbxZachowajPalete->isChecked()) saveCustomColours(paletteFile_);
}

bool EditPolylineSeries(TLiniaLamanaDanych& series, const SeriesDialogTexts& texts, QWidget* parent) {
    TEdLinLamDanychDlg dialog(series, texts, parent);
    // The series is edited in place. The result only tells whether the dialog closed with OK.
    return dialog.exec() == QDialog::Accepted;
}

bool EditPolygonSeries(TWielobokDanych& series, const PolygonDialogTexts& texts, QWidget* parent,
                       const QString& paletteFile) {
    TEdWielDanychDlg dialog(series, texts, paletteFile, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace drawing

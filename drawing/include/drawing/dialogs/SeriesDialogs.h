#pragma once
// The series dialogs: TEdLinLamDanychDlg ("Polyline") for polyline and curve series, TEdWielDanychDlg
// ("Polygon") for polygon and area series. Both edit name, pen and the points in a grid; the polygon
// dialog also the fill. On OK the series is changed in place.
#include "drawing/dialogs/ObjectDialogTexts.h"

#include <drawing/DataSeries.h>

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace controls {
class TXStrGrid;
}

namespace drawing {
namespace dialogs {
class ColourPanel;
class PatternSample;
class PenPreview;
class PenStyleList;
}  // namespace dialogs

// Reads and writes the colour dialog's 16 custom colours as lines "ColorA=<6 hex digits>" ..
// "ColorP=..." (colours as stored, 0x00BBGGRR). A missing or unreadable file, or a bad line, loads
// nothing for that colour.
void loadCustomColours(const QString& fileName);
bool saveCustomColours(const QString& fileName);

// What the polyline and polygon dialogs share: name, pen and the points grid.
class SeriesDialog : public QDialog {
    Q_OBJECT
public:
    QTabWidget* pages;
    QLineEdit* edNazwa;
    QSpinBox* edGrubosc;
    dialogs::ColourPanel* pnKolorLini;
    dialogs::PenStyleList* cbStylLinii;
    dialogs::PenPreview* PaintBox;
    controls::TXStrGrid* GridD;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // OK: sets the series from the controls and the grid and closes. A point cell that is not a number
    // beeps, shows "Error of data" and keeps the dialog open; what was set before it stays set.
    bool apply();

protected:
    SeriesDialog(TLiniaLamanaDanych& series, int styles, const SeriesDialogTexts& texts, QWidget* parent);
    // The dialog's own properties, set after the pen and before the points.
    virtual void applyOwn() {}
    void finishLayout();

    TLiniaLamanaDanych& series_;
    QHBoxLayout* buttonRow_;  // OK and Cancel, laid out under the pages by finishLayout

private:
    void updatePreview();
    QString dataError_;
};

// The polyline dialog, for polyline and curve series.
class TEdLinLamDanychDlg : public SeriesDialog {
    Q_OBJECT
public:
    TEdLinLamDanychDlg(TLiniaLamanaDanych& series, const SeriesDialogTexts& texts, QWidget* parent = nullptr);
};

// The polygon dialog, for polygon and area series.
class TEdWielDanychDlg : public SeriesDialog {
    Q_OBJECT
public:
    TEdWielDanychDlg(TWielobokDanych& series, const PolygonDialogTexts& texts, const QString& paletteFile,
                     QWidget* parent = nullptr);

    dialogs::ColourPanel* pnKolorWypeln;
    QButtonGroup* rbWypeln;
    dialogs::PatternSample* ShapeWypeln;
    QCheckBox* cbxZachowajPalete;

protected:
    void applyOwn() override;

private:
    void updatePattern();
    TWielobokDanych& polygon_;
    QString paletteFile_;
};

}  // namespace drawing

#pragma once
// "Adjustment check": the zero readings of a cone since its last calibration on three charts, a print
// preview of the page with the three charts, and a grid that corrects or deletes the test rows.
#include "pelmora/DriftChart.h"
#include "pelmora/DriftValues.h"
#include "pelmora/widgets/Session.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QTableView>
#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPushButton;
class QTabWidget;

namespace pelmora {

// The three charts stacked in equal thirds, painted by the same code as the printed page.
class DriftChartsView : public QWidget {
public:
    explicit DriftChartsView(QWidget* parent = nullptr) : QWidget(parent) {}
    void setCharts(const DriftCharts* charts) {
        charts_ = charts;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const DriftCharts* charts_ = nullptr;
};

class TfrmAdjCheck;

// The Values grid's rows: the zero readings as read, a line of text cells each (pelmora/DriftValues.h).
// A cell is written out only when it is shown; the rows change one at a time (an edit, a deletion) or
// all at once (a refresh).
class ValuesModel : public QAbstractTableModel {
public:
    explicit ValuesModel(TfrmAdjCheck& window, QObject* parent = nullptr)
        : QAbstractTableModel(parent), window_(window) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A value typed into a cell: the window writes it, or refuses it and the cell keeps its text.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    const std::vector<conedb::TestRow>& rows() const { return rows_; }
    void setRows(std::vector<conedb::TestRow> rows);
    void changeRow(int row, const conedb::TestRow& value);
    // Moves a row to `to`, its index once it has left its place.
    void moveRowTo(int row, int to);
    void removeRowAt(int row);

private:
    TfrmAdjCheck& window_;
    std::vector<conedb::TestRow> rows_;
};

// The Values grid: one text line a row, measured once, so that a busy cone's thousands of rows cost no
// more than the few shown; its open cell editor the navigator can post or cancel.
class ValuesGrid : public QTableView {
public:
    explicit ValuesGrid(QWidget* parent = nullptr);
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    // Writes the open editor's text into its cell (which posts the row) and closes it.
    void postEdit();
    // Closes the open editor, leaving its cell as it was.
    void cancelEdit();

    int rowCount() const { return model() ? model()->rowCount() : 0; }
    int currentRow() const { return currentIndex().row(); }
    int currentColumn() const { return currentIndex().column(); }
    void setCurrentCell(int row, int column);
    QString text(int row, int column) const;
    // Every column as wide as its heading and the widest of `texts` (its cells' widest).
    void fitColumns(const std::array<QStringList, kDriftValueColumns>& texts);

private:
    QSize cellSize(const QString& text) const;
};

class TfrmAdjCheck : public QDialog {
    Q_OBJECT
public:
    TfrmAdjCheck(Session& session, int coneId, QWidget* parent = nullptr);
    ~TfrmAdjCheck() override;

    void chooseCone(int index);
    void refresh();
    // The grid's columns: ID, ID_CONE (both read-only), DATE, DS, OPERATOR and the three zero readings.
    static constexpr int kColumns = kDriftValueColumns;
    // A value typed into the grid: written (true) and shown in its row and on the charts, or refused
    // with a message.
    bool cellEdited(int row, int column, const QString& typed);
    void deleteRow(int row);
    void paintPage(QPagedPaintDevice& printer);
    const DriftCharts& charts() const { return charts_; }
    const std::vector<conedb::TestRow>& rows() const { return values->rows(); }

    QComboBox* coneList = nullptr;
    QLineEdit* serial = nullptr;
    QLabel* title = nullptr;
    QTabWidget* tabs = nullptr;
    DriftChartsView* chartsView = nullptr;
    QWidget* preview = nullptr;  // Qt's print preview
    ValuesGrid* grid = nullptr;
    ValuesModel* values = nullptr;
    // The Values grid's navigator.
    enum Nav { First, Prior, Next, Last, Delete, Edit, Post, Cancel, Refresh, NavCount };
    std::array<QPushButton*, NavCount> navigator{};
    void navigate(Nav button);

    // "&Print": the print dialog, then the page on the printer chosen there.
    void print();
    QPagedPaintDevice* printer() const { return printer_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void fillGrid(std::vector<conedb::TestRow> rows);
    // A row written: shown in its place by date (gone when it is now dated no later than the last
    // calibration) and on the charts.
    void showWritten(int row, const conedb::TestRow& written);
    // The charts and the preview drawn again from the grid's rows.
    void redrawCharts();
    // The preview's page drawn again: now while it is on show, else once it comes on show.
    void updatePreview();
    void updateNavigator();

    Session& session_;
    std::unique_ptr<QPagedPaintDevice> printer_;
    std::vector<conedb::Cone> cones_;
    DriftCharts charts_;
    bool previewOutdated_ = true;
};

}  // namespace pelmora

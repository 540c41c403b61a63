#pragma once
// "Adjustment check": the zero readings of a cone since its last calibration on three charts, a print
// preview of the page with the three charts, and a grid that corrects or deletes the test rows.
#include "pelmora/DriftChart.h"
#include "pelmora/widgets/Session.h"

#include <QDialog>
#include <QTableWidget>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPrintPreviewWidget;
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

// The Values grid: a table whose open cell editor the navigator can post or cancel.
class ValuesGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    // Writes the open editor's text into its cell (which posts the row) and closes it.
    void postEdit();
    // Closes the open editor, leaving its cell as it was.
    void cancelEdit();
};

class TfrmAdjCheck : public QDialog {
    Q_OBJECT
public:
    TfrmAdjCheck(Session& session, int coneId, QWidget* parent = nullptr);
    ~TfrmAdjCheck() override;

    void chooseCone(int index);
    void refresh();
    // The grid's columns: ID, ID_CONE (both read-only), DATE, DS, OPERATOR and the three zero readings.
    static constexpr int kColumns = 8;
    void cellEdited(int row, int column);
    void deleteRow(int row);
    void paintPage(QPrinter* printer);
    const DriftCharts& charts() const { return charts_; }
    const std::vector<conedb::TestRow>& rows() const { return rows_; }

    QComboBox* coneList = nullptr;
    QLineEdit* serial = nullptr;
    QLabel* title = nullptr;
    QTabWidget* tabs = nullptr;
    DriftChartsView* chartsView = nullptr;
    QPrintPreviewWidget* preview = nullptr;
    ValuesGrid* grid = nullptr;
    // The Values grid's navigator.
    enum Nav { First, Prior, Next, Last, Delete, Edit, Post, Cancel, Refresh, NavCount };
    std::array<QPushButton*, NavCount> navigator{};
    void navigate(Nav button);

    // "&Print": the print dialog, then the page on the printer chosen there.
    void print();
    QPrinter* printer() const { return printer_.get(); }

private:
    void fillGrid();
    void updateNavigator();

    Session& session_;
    std::unique_ptr<QPrinter> printer_;
    std::vector<conedb::Cone> cones_;
    std::vector<conedb::TestRow> rows_;
    DriftCharts charts_;
    bool filling_ = false;
};

}  // namespace pelmora

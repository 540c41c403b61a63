#pragma once
// "Cone report": the cone and the parts of the report, the paged preview, page and printer set-up,
// printing (also to PDF, through the same painter) and saving as a text file. "Select time" asks for a
// section's date range.
#include "pelmora/widgets/Session.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPagedPaintDevice;
class QPushButton;

namespace pelmora {

class TfrmReportPrint : public QDialog {
    Q_OBJECT
public:
    TfrmReportPrint(Session& session, QWidget* parent = nullptr);
    ~TfrmReportPrint() override;

    void generate();
    // Paints every page of the report on `printer` (the preview, a real printer, a PDF).
    void paintPages(QPagedPaintDevice& printer);
    bool exportPdf(const QString& path);
    bool saveText(const QString& path);
    void chooseCone(int index);
    int pageCount() const { return pageCount_; }
    const ReportLines& report() const { return report_; }

    QComboBox* cones = nullptr;
    QCheckBox* mainInfo = nullptr;
    std::array<QCheckBox*, 3> include{};  // tests, services, calibrations
    std::array<QCheckBox*, 3> all{};
    std::array<QPushButton*, 3> timeBtn{};
    QWidget* preview = nullptr;  // Qt's print preview

private:
    SectionRange& range(int section);
    void pageSetup();
    void printerSetup();
    void print();
    void save();

    Session& session_;
    std::unique_ptr<QPagedPaintDevice> printer_;
    std::vector<conedb::Cone> coneList_;
    ReportLines report_;
    int pageCount_ = 0;
};

// "Select time": start and end dates; OK only when the end is later than the start.
class TRangeForm : public QDialog {
    Q_OBJECT
public:
    TRangeForm(const ColorScheme& scheme, QWidget* parent = nullptr);
    void accept() override;
    QDateEdit* start = nullptr;
    QDateEdit* end = nullptr;
};

// Runs the range dialog on `range`; true (and the range stored, All cleared) after OK.
bool SelectDateRange(SectionRange& range, const ColorScheme& scheme, QWidget* parent);

}  // namespace pelmora

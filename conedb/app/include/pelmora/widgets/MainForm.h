#pragma once
// The main window "Cone database": the cone list, the read-only panel of the current cone with its
// tests, the buttons and the menu that open every other window.
#include "pelmora/widgets/Session.h"

#include <QMainWindow>
#include <array>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QAction;
class QGroupBox;
class QLabel;

namespace pelmora {

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(Session& session, QWidget* parent = nullptr);

    // Refills the cone list from the database. The cone `current` (else the current one) stays current
    // while it is in the list, with its test; otherwise the first cone becomes current.
    void fillConeList(std::optional<int> current = std::nullopt);
    // The current cone (nothing with an empty list).
    std::optional<conedb::Cone> currentCone() const;
    int currentConeId() const;
    QStringList coneNames() const;

    // The commands of the buttons and the menu.
    void addCone();
    void editCone();
    void showServices();
    void showReport();
    void restoreBackup();
    void showDriftCharts();
    void colorOptions();
    void openManual();
    void showAbout();

    // Widgets (read by the tests).
    QComboBox* ConeName = nullptr;
    QLineEdit* TypeText = nullptr;
    std::map<QString, QLineEdit*> fields;    // by column name: "DATA", "PR", ... "SERIAL"
    std::array<QLineEdit*, 4> testFields{};  // start date, hour, operator, length
    Navigator testNavigator{};               // first, prior, next, last
    QLabel* testsError = nullptr;            // why the tests cannot be shown; hidden while they can
    QPushButton* EditBtn = nullptr;
    QPushButton* ServicesBtn = nullptr;
    QPushButton* ReportBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QWidget* panel = nullptr;  // the cone's panel, centred over the window picture

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Shows the current cone as stored now, on its test `testId` where it has it (else its first).
    void coneChanged(int testId = -1);
    void showTest(int index);
    void buildMenu();
    // The colour scheme on the window and the panel, the picture tiled behind the panel.
    void applyColours();
    // The printing that the report and drift windows need, loaded on their first opening; false (the
    // user told why) when it cannot be loaded.
    bool loadPrinting();

    Session& session_;
    std::vector<conedb::Cone> cones_;
    std::vector<conedb::TestRow> tests_;
    int testIndex_ = -1;
    std::vector<QAction*> listActions_;  // follow the cone list's enabled state
};

}  // namespace pelmora

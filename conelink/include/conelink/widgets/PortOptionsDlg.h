/*
 * A "COMM port options" dialog whose combo boxes, status label and test/back buttons sit over a
 * PortOptions that does the picking and testing on the driver it is given.
 */
#pragma once
// "COMM port options" over conelink/PortOptions.h.
#include "conelink/PortOptions.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace conelink {

class TCOMOptions : public QDialog {
    Q_OBJECT
public:
    explicit TCOMOptions(TCommPortDriver& driver, QWidget* parent = nullptr);
    PortOptions& logic() { return logic_; }

private:
    void fromControls();
    void refresh();
    // PortOptions keeps a reference to the driver, so the driver must outlive this dialog.
    PortOptions logic_;
    QComboBox *port_, *baud_, *bits_, *parity_, *handshake_;
    QLabel* status_;
    QPushButton *test_, *back_;
};

void ShowComOptions(TCommPortDriver& driver, QWidget* parent = nullptr);

}  // namespace conelink

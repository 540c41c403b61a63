#pragma once
// What the header dialogs of the Hogentogler and v.d. Berg readers share: the file's header lines, the
// hidden "correlation to physical values" box, the automatic-ranges box, OK and Cancel. The dialogs
// add their own controls to `extras()`.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace presentation {

class ForeignHeaderDialog : public QDialog {
    Q_OBJECT
public:
    struct Captions {
        QString Title, Ok, Correlation, AutoScale;
    };
    ForeignHeaderDialog(const Captions& captions, QWidget* parent);

    // The list shows these lines; the automatic-ranges box is ticked as given; the hidden correlation
    // box starts unticked.
    void showHeader(const std::vector<std::string>& lines, bool autoScale);

    QListWidget* ListBox1() const { return listBox_; }
    QCheckBox* cbCorelation() const { return correlation_; }
    QCheckBox* cbAutocalib() const { return autoScale_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    // Room for the dialog's own controls, between the list and the check boxes.
    QVBoxLayout* extras() const { return extras_; }

private:
    QListWidget* listBox_;
    QCheckBox* correlation_;
    QCheckBox* autoScale_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QVBoxLayout* extras_;
};

}  // namespace presentation

#pragma once
// The windows of the link to the sibling product: the link check ("Communication with Miravo") and the
// link settings ("Miravo communication").
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace controls {
class TIEdit;
}  // namespace controls

namespace recording {

class SiblingLink;

// The status list of the link check, OK (enabled when every step passed) and Abort. The check starts
// about one second after the window opens.
class SiblingLinkCheckDialog : public QDialog {
    Q_OBJECT
public:
    explicit SiblingLinkCheckDialog(SiblingLink& link, QWidget* parent = nullptr);

    QListWidget* statusList() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    bool checkDone() const { return done_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runCheck();

    SiblingLink& link_;
    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* abort_;
    bool started_ = false;
    bool done_ = false;
};

class SiblingLinkSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SiblingLinkSettingsDialog(SiblingLink& link, QWidget* parent = nullptr);

    QCheckBox* enableBox() const { return enable_; }
    QLineEdit* pathEdit() const { return path_; }
    controls::TIEdit* countBox() const { return count_; }

    void accept() override;

private:
    void updateEnabled();

    SiblingLink& link_;
    QCheckBox* enable_;
    QLabel* pathLabel_;
    QLineEdit* path_;
    QPushButton* browse_;
    QLabel* countLabel_;
    controls::TIEdit* count_;
    QLabel* linesLabel_;
};

// Installs both windows as the link's presenters (modal over `parent`).
void installSiblingLinkWindows(SiblingLink& link, QWidget* parent);

}  // namespace recording

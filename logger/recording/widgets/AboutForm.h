#pragma once
// The about box.
#include <QDialog>

class QLabel;

namespace recording {

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
    QLabel* versionLabel = nullptr;
    QLabel* systemLabel = nullptr;
    QLabel* memoryLabel = nullptr;
};

// The version text the main window shows (from the version library); set at its first showing.
QString& mainVersionText();
void ShowAbout(QWidget* parent = nullptr);

}  // namespace recording

#pragma once
// TAboutForm, "About": the program's name and version, the system and the available memory, and the
// contact lines with links that open in the desktop's browser or mail program.
#include <QDialog>
#include <QUrl>
#include <functional>
#include <vector>

class QLabel;

namespace presentation {

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // Opens a link; tests replace it.
    std::function<void(const QUrl&)> openLink;

    QLabel *versionLabel, *systemLabel, *memoryLabel;
    std::vector<QLabel*> linkLabels;
};

}  // namespace presentation

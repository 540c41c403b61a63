#pragma once
// The about box.
#include <QDialog>
#include <array>

class QLabel;
class QUrl;

namespace recording {

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    // `versionText`: the version the main window shows; empty gives the built-in text.
    explicit TAboutForm(const QString& versionText, QWidget* parent = nullptr);
    QLabel* versionLabel = nullptr;
    QLabel* systemLabel = nullptr;
    QLabel* memoryLabel = nullptr;
    // The maker's web and mail addresses and the developer's: a click opens the text (browser or a
    // new mail); an empty text opens nothing.
    std::array<QLabel*, 4> addressLabels{};
};

// The address a label's text stands for: a mail address (with "@", no scheme) as "mailto:", any
// other text as typed into a browser; an empty URL for an empty text.
QUrl addressUrl(const QString& text);

void ShowAbout(const QString& versionText, QWidget* parent = nullptr);

}  // namespace recording

#pragma once
// The about box of the cone database program.
#include <QDialog>

class QLabel;

namespace pelmora {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    QLabel* versionLabel = nullptr;
    QLabel* mailLabel = nullptr;    // "E-mail:" with the maker's address
    QLabel* webLabel = nullptr;     // "Internet:" with the maker's web address
    QLabel* memoryLabel = nullptr;  // the total physical memory, beside "Memory available:"
    QLabel* systemLabel = nullptr;  // the operating system, beside "System:"
};

}  // namespace pelmora

#include "AboutBox.h"

#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "platform/Cp1250.h"
#include "vextor/Vextor.h"

#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace pelmora {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    using lang::lng;
    namespace T = lang::pelmora;
    setWindowTitle(lng(T::Lfaboutfrm[0]));
    auto* layout = new QVBoxLayout(this);
    for (int slot : {1, 2, 11, 12}) layout->addWidget(new QLabel(lng(T::Lfaboutfrm[slot]), this));
    const char* version = WersjaVARDEX();
    versionLabel = new QLabel(version ? platform::fromCp1250(version) : lng(T::Lfaboutfrm[10]), this);
    layout->addWidget(versionLabel);
    // The addresses are shown as text only.
    layout->addWidget(new QLabel(lng(T::Lfaboutfrm[7]), this));
    layout->addWidget(new QLabel(lng(T::Lfaboutfrm[8]), this));
    layout->addWidget(new QLabel(lng(T::Lfaboutfrm[17]) + QLatin1Char(' ') + QSysInfo::prettyProductName(), this));
    auto* ok = new QPushButton(lng(T::Lfaboutfrm[19]), this);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace pelmora

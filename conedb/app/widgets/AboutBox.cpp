#include "pelmora/widgets/AboutBox.h"

#include "lang/PelmoraStrings.h"
#include "lang/Text.h"
#include "platform/Cp1250.h"
#include "platform/Maker.h"
#include "programinfo/About.h"
#include "vextor/Vextor.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelmora {

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    using lang::lng;
    namespace T = lang::pelmora;
    setWindowTitle(lng(T::Lfaboutfrm[0]));
    auto* layout = new QVBoxLayout(this);
    // Maker, program and what it is; no "Authors:" line, as no authors' names are given.
    for (int slot : {1, 2, 11}) layout->addWidget(new QLabel(lng(T::Lfaboutfrm[slot]), this));
    const char* version = WersjaVARDEX();
    versionLabel = new QLabel(version ? platform::fromCp1250(version) : lng(T::Lfaboutfrm[10]), this);
    layout->addWidget(versionLabel);
    // The maker's addresses, shown as text only.
    mailLabel =
        new QLabel(lng(T::Lfaboutfrm[7]) + QLatin1Char(' ') + QString::fromLatin1(platform::maker::kMail), this);
    webLabel = new QLabel(lng(T::Lfaboutfrm[8]) + QLatin1Char(' ') + QString::fromLatin1(platform::maker::kWeb), this);
    layout->addWidget(mailLabel);
    layout->addWidget(webLabel);
    // The system lines as the field logger's about box has them: each label beside its value.
    const programinfo::AboutSystemInfo info = programinfo::aboutSystemInfo();
    auto* system = new QGridLayout;
    memoryLabel = new QLabel(info.memory, this);
    systemLabel = new QLabel(info.system, this);
    system->addWidget(new QLabel(lng(T::Lfaboutfrm[16]), this), 0, 0);
    system->addWidget(memoryLabel, 0, 1);
    system->addWidget(new QLabel(lng(T::Lfaboutfrm[17]), this), 1, 0);
    system->addWidget(systemLabel, 1, 1);
    layout->addLayout(system);
    auto* ok = new QPushButton(lng(T::Lfaboutfrm[19]), this);
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace pelmora

// The main window and the other programs: the sample program, the test browser, the manual and the
// messages other programs send.
#include "PlotraMainWindow.h"

#include <platform/LocalMessages.h>
#include <platform/Prompter.h>
#include <presentation/PresentationState.h>

#include <QDesktopServices>
#include <QUrl>

namespace plotra {

void TPLOTRAF::popPalliskClick() {
    // With no shared block, a null pointer goes with a size of zero.
    auto* block = static_cast<char*>(SharedData.Data());
    const OutsidePrograms::SampleLink r =
        outside_->sendSampleReference(QString::fromStdString(ms_.PalliskPath), st_.CurrentFileName, ms_.ChosenSample,
                                      block, block ? SharedData.DataSize() : 0, Messages.BazaDanych);
    // Each outcome except Sent gets its own message; a sent reference passes silently.
    switch (r) {
    case OutsidePrograms::SampleLink::NoSampleProgram: platform::prompter().warning(mainText(17)); break;
    case OutsidePrograms::SampleLink::NoSampleFile: platform::prompter().warning(mainText(18)); break;
    case OutsidePrograms::SampleLink::NotWritten:
        platform::prompter().message(platform::MsgKind::Information, QString(), mainText(19), platform::Buttons::Ok);
        break;
    case OutsidePrograms::SampleLink::Sent: break;
    }
}

// The browser is checked before the test is closed, so a missing browser leaves the open test as
// it was.
void TPLOTRAF::BtnOpenKyClick() {
    // Nothing is closed for a browser that cannot come.
    if (const QString missing = outside_->missingTestBrowser(QString::fromStdString(st_.ProgramDir));
        !missing.isEmpty()) {
        platform::prompter().warning(missing);
        return;
    }
    // The test is closed before the browser is raised or started.
    mnCloseClick();
    outside_->raiseOrStartTestBrowser(QString::fromStdString(st_.ProgramDir));
}

void TPLOTRAF::Manual1Click() {
    const ManualFile manual = findManual(st_.ProgramDir);
    // An empty path means no manual was found, and Problem holds the reason shown to the user.
    if (manual.Path.isEmpty()) {
        platform::prompter().warning(manual.Problem);
        return;
    }
    // openUrl returns false when no program takes the file; the warning then names the path.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual.Path)))
        platform::prompter().warning(QStringLiteral("No program opens the manual %1.").arg(manual.Path));
}

void TPLOTRAF::onLocalMessage(const platform::LocalMessage& m) {
    // Copy-data messages pass their payload on; the activate message restores a minimised window,
    // raises it and gives it focus; any other message is ignored.
    if (m.message == platform::kCopyDataMessage) {
        WMCopyData(m.payload);
    } else if (m.message == platform::kActivateMessage) {
        showNormal();
        raise();
        activateWindow();
    }
}

}  // namespace plotra

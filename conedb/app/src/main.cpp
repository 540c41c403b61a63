// The cone database program Pelmora: cones, services, calibrations, reports and drift charts of the
// shared cone database.
#include "pelmora/widgets/Program.h"

#include "platform/StartUpStyle.h"
#include "platform/WidgetPrompter.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The main window's menu bar and group box are made without loading the image-format plug-ins.
    QApplication::setStyle(new platform::StartUpStyle);
    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scopedPrompter(&prompter);
    return pelmora::runProgram(QApplication::arguments(), prompter);
}

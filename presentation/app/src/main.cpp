// The presentation program Plotra: its texts, its state, the main window and its event loop.
#include "plotra/MainState.h"
#include "plotra/Program.h"
#include "plotra/ProgramLinks.h"

#include <platform/StartUpStyle.h>
#include <platform/Paths.h>
#include <platform/WidgetPrompter.h>
#include <presentation/PresentationState.h>

#include <QApplication>

#include <utility>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The main window's menu bar and tool bars are made without loading the image-format plug-ins.
    QApplication::setStyle(new platform::StartUpStyle);
    presentation::PresentationTexts texts = plotra::loadLanguage();
    plotra::prepareApplication();

    platform::WidgetPrompter prompter;
    platform::ScopedPrompter scopedPrompter(&prompter);

    // The program's state with its folders; the folder it shares with the sibling programs.
    presentation::PresentationState state(platform::programFolder().toStdString(), std::move(texts));
    plotra::prepareSharedFolder(state.ProgramDir);

    plotra::MainState mainState;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    plotra::ProgramWindows windows(state, mainState, arguments);
    return plotra::runMainWindow(windows, prompter);
}

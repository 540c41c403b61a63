#include "platform/PrintSupport.h"

#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QLibrary>

#include <utility>

namespace platform {

namespace {
// The module's one export: a new print support, owned by the caller.
using NewPrintSupport = PrintSupport* (*)();
constexpr char kFactory[] = "terravaNewPrintSupport";
}  // namespace

PrintSupportModule::PrintSupportModule(QString folder) : folder_(std::move(folder)) {}

PrintSupportModule::~PrintSupportModule() {
    // The module stays loaded: the windows and connections it made may outlive the support.
    support_.reset();
}

bool PrintSupportModule::load(QString* error) {
    if (support_) return true;
    if (!library_)
        library_ = std::make_unique<QLibrary>((folder_.isEmpty() ? QCoreApplication::applicationDirPath() : folder_) +
                                              QStringLiteral("/TerravaPrint"));
    QString why;
    if (!library_->load()) {
        why = library_->errorString();
    } else if (auto make = reinterpret_cast<NewPrintSupport>(library_->resolve(kFactory))) {
        support_.reset(make());
        if (!support_) why = QStringLiteral("the printing module %1 made no print support.").arg(library_->fileName());
    } else {
        why = library_->errorString();
    }
    if (support_) return true;
    if (error) *error = why;
    return false;
}

bool PrintSupportModule::loadOrTell() {
    QString error;
    if (load(&error)) return true;
    prompter().error(QStringLiteral("The printing could not be loaded: ") + error);
    return false;
}

}  // namespace platform

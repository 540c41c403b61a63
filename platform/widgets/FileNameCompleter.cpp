#include "platform/FileNameCompleter.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QStringListModel>
#include <QWidget>

namespace platform {

namespace {

bool inside(const QString& path, QStringView root) {
    return path == root || (path.startsWith(root) && path.at(root.size()) == QLatin1Char('/'));
}

bool isSystemPath(const QString& path) {
    for (QStringView root : {u"/proc", u"/sys", u"/dev"})
        if (inside(path, root)) return true;
    return false;
}

}  // namespace

bool isSystemFolder(const QString& folder) {
    if (folder.isEmpty()) return false;
    // As typed, and where its links lead (the real path is found from the folders' entries alone).
    if (isSystemPath(QDir::cleanPath(QDir(folder).absolutePath()))) return true;
    const QString real = QFileInfo(folder).canonicalFilePath();
    return !real.isEmpty() && isSystemPath(real);
}

FileNameCompleter::FileNameCompleter(QLineEdit& edit) : QCompleter(&edit), names_(new QStringListModel(this)) {
    setModel(names_);
    setCaseSensitivity(Qt::CaseSensitive);
    setCompletionMode(QCompleter::PopupCompletion);
    edit.setCompleter(this);
    // Before the field asks its completer: the field takes the typed text once this has run.
    QObject::connect(&edit, &QLineEdit::textEdited, this, [this](const QString& typed) { offerFolderOf(typed); });
}

void FileNameCompleter::offerFolderOf(const QString& typed) {
    const qsizetype slash = typed.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : typed.left(slash + 1);
    if (folder == folder_) return;
    folder_ = folder;
    QStringList names;
    // A name without its folder's full path is not completed: the dialogs take it from another folder.
    if (QDir::isAbsolutePath(folder) && !isSystemFolder(folder)) {
        // Listed without the hidden entries, devices, pipes and sockets; nothing is opened.
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
        for (const QFileInfo& e : entries) names << folder + e.fileName() + (e.isDir() ? QStringLiteral("/") : QString());
    }
    names_->setStringList(names);
}

void useSafeFileNameCompleters(QWidget& dialog) {
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        const QCompleter* old = edit->completer();
        auto* model = old ? qobject_cast<QFileSystemModel*>(old->model()) : nullptr;
        if (!model) continue;
        // The field frees a completer of its own as it takes the new one.
        new FileNameCompleter(*edit);
        // Qt's dialogs make the model for the field: it goes too, and reads no more folders.
        if (model->parent() == edit) model->deleteLater();
    }
}

}  // namespace platform

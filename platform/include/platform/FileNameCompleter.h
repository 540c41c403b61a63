#pragma once
// File names completed as they are typed, without ever reading a file: the completer that Qt's own
// dialogs put on their file name fields looks into each file of the folder typed (to tell its type),
// and a file of the system's kernel or devices folders (/proc/kmsg read as root) keeps it waiting for
// good, and the program with it.
#include <QCompleter>
#include <QString>

class QLineEdit;
class QStringListModel;
class QWidget;

namespace platform {

// Whether `folder` is, or lies in, one of the folders of the system's kernel and devices (/proc, /sys,
// /dev), also when a link leads there.
bool isSystemFolder(const QString& folder);

// Offers, as the user types into `edit`, the names in the folder typed so far (folders end with "/"),
// read by their names alone; inside /proc, /sys and /dev it offers nothing and reads nothing.
class FileNameCompleter : public QCompleter {
public:
    explicit FileNameCompleter(QLineEdit& edit);

private:
    void offerFolderOf(const QString& typed);

    QStringListModel* names_;
    QString folder_;  // whose names are offered
};

// Every field of `dialog` that completes names from the file system the way Qt's dialogs do gets a
// FileNameCompleter instead.
void useSafeFileNameCompleters(QWidget& dialog);

}  // namespace platform

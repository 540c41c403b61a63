#include "platform/FileNameCompleter.h"

#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "WidgetTestApp.h"

using namespace platform;

namespace {

// A folder with two files, a folder, a hidden file and a link to the kernel's folder.
struct Folder {
    Folder() {
        EXPECT_TRUE(dir.isValid());
        for (const char* name : {"alpha.pdf", "beta.txt", ".hidden"}) {
            QFile f(path(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("archive")));
        EXPECT_TRUE(QFile::link(QStringLiteral("/proc"), path("kernel")));
    }
    QString path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
    QTemporaryDir dir;
};

// What the field's completer offers once `typed` has been typed into it, key by key.
QStringList offered(QLineEdit& field, const QString& typed) {
    field.clear();
    QTest::keyClicks(&field, typed);
    QStringList names;
    const QAbstractItemModel* m = field.completer()->completionModel();
    for (int r = 0; r < m->rowCount(); ++r) names << m->index(r, 0).data().toString();
    return names;
}

}  // namespace

TEST(FileNameCompleter, SystemFoldersAreKnownAlsoThroughLinksAndDots) {
    const Folder f;
    const struct {
        QString folder;
        bool system;
    } cases[] = {
        {QStringLiteral("/proc"), true},          {QStringLiteral("/proc/"), true},
        {QStringLiteral("/proc/1/"), true},       {QStringLiteral("/sys/class/"), true},
        {QStringLiteral("/dev/"), true},          {QStringLiteral("/home/../proc/"), true},
        {f.path("kernel") + "/", true},           {f.path("kernel") + "/self/", true},
        {QStringLiteral("/process/"), false},     {QStringLiteral("/device/"), false},
        {f.dir.path() + "/", false},              {QString(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSystemFolder(c.folder), c.system) << c.folder.toStdString();
}

// Typed key by key into a field: the names of the folder typed, folders marked with "/", but nothing
// hidden, nothing of a name without its folder and nothing from inside /proc, /sys or /dev.
TEST(FileNameCompleter, OffersTheTypedFolderButNothingInsideTheSystemFolders) {
    test::widgetApp();
    const Folder f;
    QLineEdit field;
    new FileNameCompleter(field);
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    const QString d = f.dir.path() + QLatin1Char('/');
    const struct {
        QString typed;
        QStringList offered;
    } cases[] = {
        {d, {d + "archive/", d + "kernel/", d + "alpha.pdf", d + "beta.txt"}},
        {d + "a", {d + "archive/", d + "alpha.pdf"}},
        {d + "b", {d + "beta.txt"}},
        {d + "kernel/", {}},
        {d + "kernel/se", {}},
        {QStringLiteral("/pr"), {QStringLiteral("/proc/")}},
        {QStringLiteral("/proc/"), {}},
        {QStringLiteral("/proc/km"), {}},
        {QStringLiteral("/sys/"), {}},
        {QStringLiteral("/dev/nu"), {}},
        {QStringLiteral("archive/"), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(offered(field, c.typed), c.offered) << c.typed.toStdString();
}

// A dialog whose field completes from Qt's file system model (as the printer setup's PDF file name
// does) gets the completer above; its other fields keep theirs.
TEST(FileNameCompleter, TakesThePlaceOfTheFileSystemCompleterOfADialog) {
    test::widgetApp();
    QDialog dialog;
    auto* file = new QLineEdit(&dialog);
    QPointer<QFileSystemModel> model = new QFileSystemModel(file);
    file->setCompleter(new QCompleter(model, file));
    auto* other = new QLineEdit(&dialog);
    auto* words = new QCompleter(QStringList{QStringLiteral("one")}, other);
    other->setCompleter(words);

    useSafeFileNameCompleters(dialog);
    EXPECT_NE(dynamic_cast<FileNameCompleter*>(file->completer()), nullptr);
    EXPECT_EQ(other->completer(), words);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(model.isNull());
}

// A settings file that cannot be read is kept aside, whole, under a name that says so; the text names the
// file, where it was kept and what the program does instead.
#include "platform/UnreadableSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Files kept aside at earlier starts stay as they are, whatever the letter case of their names: this
// one takes the first free name, which the text says.
TEST(UnreadableSettingsTest, TheFileIsKeptAsideWholeBesideOnesKeptBefore) {
    const struct {
        const char* what;
        std::vector<const char*> keptBefore;
        const char* keptNow;
    } cases[] = {
        {"none kept before", {}, "Prog.cfg.unreadable"},
        {"one kept before", {"Prog.cfg.unreadable"}, "Prog.cfg.unreadable.2"},
        {"two kept before, in other letter cases", {"PROG.CFG.UNREADABLE", "prog.cfg.Unreadable.2"},
         "Prog.cfg.unreadable.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("Prog.cfg"));
        EXPECT_EQ(unreadableSettingsName(file), dir.filePath(QStringLiteral("Prog.cfg.unreadable")));
        for (const char* before : c.keptBefore)
            write(dir.filePath(QString::fromLatin1(before)), QByteArray("kept at an earlier start as ") + before);
        const QByteArray damaged(
            "\x07"
            "CPT-0\0\xFF",
            9);
        write(file, damaged);

        const QString kept = dir.filePath(QString::fromLatin1(c.keptNow));
        const QString text = setAsideUnreadableSettings(file, QStringLiteral("it ends after 9 bytes"),
                                                        QStringLiteral("the default settings are used"));
        EXPECT_EQ(text,
                  QStringLiteral("The settings file %1 could not be read (it ends after 9 bytes); it was kept as %2 "
                                 "and the default settings are used.")
                      .arg(file, kept));
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(contents(kept), damaged);
        for (const char* before : c.keptBefore)
            EXPECT_EQ(contents(dir.filePath(QString::fromLatin1(before))),
                      QByteArray("kept at an earlier start as ") + before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), qsizetype(c.keptBefore.size() + 1));
    }
}

TEST(UnreadableSettingsTest, AFileThatCannotBeSetAsideIsSaidSo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file that is not there cannot be renamed, whatever the folder's rights.
    const QString file = dir.filePath(QStringLiteral("gone.ini"));
    EXPECT_EQ(
        setAsideUnreadableSettings(file, QString(), QStringLiteral("the program starts afresh")),
        QStringLiteral("The settings file %1 could not be read, nor set aside; the program starts afresh.").arg(file));
    EXPECT_EQ(unreadableSettingsText(file, QString(), QStringLiteral("it is not used")),
              QStringLiteral("The settings file %1 could not be read; it is not used.").arg(file));
}

}  // namespace

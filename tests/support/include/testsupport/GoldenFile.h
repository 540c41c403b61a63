#pragma once
// Written files against their golden files, byte for byte.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <string>

namespace testsupport {

// The bytes of the file at `path` (empty when it cannot be read).
inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Compares the file `written` with the golden file `golden`. With `updateVariable` set in the
// environment the golden file is written instead (to refresh it after a reviewed change).
inline void expectGoldenFile(const QString& written, const QString& golden, const char* updateVariable) {
    const QByteArray actual = fileBytes(written);
    ASSERT_FALSE(actual.isEmpty()) << "nothing written to " << written.toStdString();
    if (qEnvironmentVariableIsSet(updateVariable)) {
        QDir().mkpath(QFileInfo(golden).absolutePath());
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << golden.toStdString();
        ASSERT_EQ(f.write(actual), actual.size()) << golden.toStdString();
        return;
    }
    const QByteArray expected = fileBytes(golden);
    ASSERT_FALSE(expected.isEmpty()) << "missing golden file " << golden.toStdString();
    EXPECT_EQ(actual.toStdString(), expected.toStdString()) << QFileInfo(golden).fileName().toStdString();
}

}  // namespace testsupport

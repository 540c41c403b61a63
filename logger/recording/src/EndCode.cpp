/*
 * Edits the ten "9x" end-code descriptions and keeps a test's notes in a text file next to the
 * test file. Descriptions are replaced only when none contains a comma. Notes are written as
 * CP1250 with CRLF after every line and read back into the same list.
 */
#include "recording/EndCode.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250.h"

#include <QFile>

namespace recording {

QStringList endCodeItems(const EndCodeTextArray& texts) {
    QStringList items;
    for (int k = 0; k < 10; ++k)
        items << QStringLiteral("Code 9&") + QString::number(k) + QStringLiteral(" - ") + texts[k];
    return items;
}

QString applyEndCodeDescriptions(const EndCodeTextArray& edited, EndCodeTextArray& texts) {
    for (int k = 0; k < 10; ++k) {
        // The first description holding a comma is reported, and nothing is replaced.
        if (edited[k].contains(QLatin1Char(',')))
            return QStringLiteral("Character \",\" is not allowed in end code desription. Correct code 9") +
                   QString::number(k) + QStringLiteral(" description.");
    }
    texts = edited;
    return {};
}

QString notesFileFor(const QString& testFileName) {
    const qsizetype slash = testFileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = testFileName.lastIndexOf(QLatin1Char('.'));
    // The extension is dropped only if its dot follows the last slash: "/a.b/test" gives
    // "/a.b/test.TXT".
    const QString stem = dot > slash ? testFileName.left(dot) : testFileName;
    return stem + QStringLiteral(".TXT");
}

QStringList loadNotes(const QString& testFileName) {
    QFile f(notesFileFor(testFileName));
    // A missing or unreadable file yields no lines.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    QString text = platform::fromCp1250(std::string_view(bytes.constData(), bytes.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // saveNotes ends every line with CRLF, so the empty piece after the final break is dropped to
    // return the list as saved.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool saveNotes(const QString& testFileName, const QStringList& lines, QString* error) {
    std::string bytes;
    for (const QString& l : lines) {
        bytes += platform::toCp1250(l);
        bytes += "\r\n";
    }
    return platform::writeFileAtomically(notesFileFor(testFileName), QByteArray(bytes.data(), qsizetype(bytes.size())),
                                         error);
}

}  // namespace recording

#pragma once
// End codes (90 to 99) with their editable descriptions, and the notes kept beside a test file.
#include <QString>
#include <QStringList>
#include <array>

namespace recording {

using EndCodeTextArray = std::array<QString, 10>;

// The items of the end-code choice: "Code 9&k - " + description (the "&" makes the code's last digit
// the accelerator).
QStringList endCodeItems(const EndCodeTextArray& texts);
inline int endCodeOfItem(int item) { return item + 90; }

// The editor's check: the message for the first description holding a ",", empty when all are
// acceptable. On success `texts` takes the edited descriptions.
QString applyEndCodeDescriptions(const EndCodeTextArray& edited, EndCodeTextArray& texts);

// The notes file of a test file: its path with the extension replaced by ".TXT".
QString notesFileFor(const QString& testFileName);
// Lines of the notes file (Windows-1250); empty when there is none.
QStringList loadNotes(const QString& testFileName);
// Writes the notes (created or replaced); false on an I/O error.
bool saveNotes(const QString& testFileName, const QStringList& lines, QString* error = nullptr);

}  // namespace recording

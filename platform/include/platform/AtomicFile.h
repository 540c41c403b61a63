#pragma once
// Replacing a file's content in one step: readers see the old file or the new one, never a part.
#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace platform {

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and renames it over
// `path`. On failure the file at `path` is left as it was, the temporary file is removed, false is
// returned and `error` (when given) says why.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Flushes what was written to `file` and makes the system put it on disk (fdatasync), so that it
// survives a power loss. Returns false when either step fails.
bool syncToDisk(QFileDevice& file);

}  // namespace platform

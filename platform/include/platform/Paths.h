#pragma once
// Where data, settings and programs live.
#include <QString>
#include <optional>

namespace platform {

// $TERRAVA_DATA_ROOT, else the XDG data home (~/.local/share).
QString dataRoot();
// <data root>/Terrava/Vardex; created when missing.
QString dataFolder();
// $TERRAVA_PROGRAM_DIR when set, else the folder of the running executable.
QString programFolder();

// The path of the file in `dir` whose name equals `name` ignoring case (an exact match first);
// nothing when there is none.
std::optional<QString> findFileIgnoreCase(const QString& dir, const QString& name);

}  // namespace platform

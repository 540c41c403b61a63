#pragma once
// The systems the launcher's tests run it on.
#include "install/Launcher.h"

#include <QString>

namespace install::testing {

inline const SystemInfo kLinux{QStringLiteral("linux"), QStringLiteral("debian"), QStringLiteral("12")};

}  // namespace install::testing

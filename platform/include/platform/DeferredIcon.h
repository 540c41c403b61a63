#pragma once
// Icons that take work to make (a file read, a picture drawn, a font loaded for it) and may not show at
// all, made on their first use instead of when a button or a bar is built.
#include <QIcon>

#include <functional>

namespace platform {

// An icon that `make` gives on its first use (drawn, measured or asked for its pixmaps or sizes); every
// use goes to that icon. It counts as an icon (not null) before it is made: `make` gives one.
QIcon deferredIcon(std::function<QIcon()> make);

}  // namespace platform

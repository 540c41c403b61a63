#pragma once
// What happens once a window has been painted for the first time (the window or any widget in it, and
// the pass that puts the painting on the screen).
#include <functional>

class QWidget;

namespace platform {

// Calls `then` once, after the first paint of `window`. The watch belongs to the window.
void afterFirstPaint(QWidget& window, std::function<void()> then);

// The signal by which the start-up benchmark (bench/start_bench.cpp) sees a program's main window
// painted. It is there only when the environment variable TERRAVA_FIRST_PAINT_FD names a file
// descriptor, which no user sets: then, after the first paint of `window`, the line "painted" is written
// to that descriptor and the window is closed, as a user would close it, so that the program ends its
// usual way. True when it watches.
bool reportFirstPaintWhenAsked(QWidget& window);

// Qt draws large fills (a tall scroll bar, a big gradient) in bands on its global thread pool, which it
// fills with one thread per core the first time it is used; on the first paint, starting them costs
// more than they save. Until `window` has been painted the pool keeps to one thread; then it may grow
// as before.
void holdPaintThreadsUntilFirstPaint(QWidget& window);

}  // namespace platform

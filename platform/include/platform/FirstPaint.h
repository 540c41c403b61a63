#pragma once
// The signal by which the start-up benchmark (bench/start_bench.cpp) sees a program's main window
// painted. It is there only when the environment variable TERRAVA_FIRST_PAINT_FD names a file
// descriptor, which no user sets: then, once the main window has been painted for the first time (the
// window or any widget in it, and the pass that puts the painting on the screen), the line "painted" is
// written to that descriptor and the window is closed, as a user would close it, so that the program
// ends its usual way.
class QWidget;

namespace platform {

// Watches `window` for its first paint when TERRAVA_FIRST_PAINT_FD asks for it; true when it does.
// The watch belongs to the window.
bool reportFirstPaintWhenAsked(QWidget& window);

}  // namespace platform

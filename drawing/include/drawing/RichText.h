#pragma once
// Rich text: plain characters with inline control words that change the font as the text runs:
// "\fsN" height, "\fD" face from the face table, "\cfN" colour from the colour table (1 to 16),
// "\b", "\i", "\ul", "\sub", "\super", "\plain"; a control run ends at the next space. "\\" writes
// a backslash, "}{" ends a group, and "{\" ends the text.
#include <QString>

namespace drawing {

class TCanvas;

// Writes the text at (x, y) with the canvas's font as the base font and the canvas's alignment for
// the whole run; the canvas's font and alignment are as before afterwards. Returns the run's width.
int RtfTextOut(TCanvas& canvas, int x, int y, const QString& text);
// The width the run would take, without writing.
int RtfTextWidth(TCanvas& canvas, const QString& text);

}  // namespace drawing

#pragma once
// Small helpers the page builders use: rotated fonts, text at a point and its extent, pictures drawn
// upright, questions and error messages through the prompter, and starting another program.
#include <QString>

#include "drawing/Types.h"

class QImage;

namespace drawing {

class TCanvas;

// The canvas font turned by `angleDegrees` (escapement = angle x 10), with its height set first when
// `height` is not 0. The caller puts it on the canvas and restores the old font afterwards.
TFontDesc CreateRotatedFont(TCanvas& canvas, int angleDegrees, int height);
// Text of any length at (x, y) with the canvas's font and alignment.
void DrawTextAt(TCanvas& canvas, int x, int y, const QString& text);
int TextWidthOf(const TCanvas& canvas, const QString& text);
int TextHeightOf(const TCanvas& canvas, const QString& text);
// The picture upright in a rectangle given with its upper edge first (Top >= Bottom on the page).
void DrawGraphic(TCanvas& canvas, const TRect& r, const QImage& picture);

// A Yes/No question (No is the default answer); true for Yes.
bool AskYesNo(const QString& text, const QString& caption);
void ErrorBox(const QString& text, const QString& caption);

// Starts the program file at `path` without a shell and without waiting for it; 0 when it started,
// otherwise an error number (ENOENT: no such file, EACCES: not executable, ECHILD: it did not start).
int StartProgram(const QString& path);
// The platform family the programs run on (2: the NT family, which every system here counts as).
int GetWindowsPlatform();

}  // namespace drawing

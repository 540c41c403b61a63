/*
 * Wraps TCanvas text, image and font calls as free functions, shows message boxes through
 * platform::prompter, and starts programs detached.
 */
#include "drawing/CanvasHelpers.h"

#include <QFileInfo>
#include <QProcess>
#include <cerrno>

#include "drawing/Canvas.h"
#include "platform/Prompter.h"

namespace drawing {

TFontDesc CreateRotatedFont(TCanvas& canvas, int angleDegrees, int height) {
    // A nonzero height is written into the canvas font itself, not only the returned copy.
    // Escapement is in tenths of a degree, so 45 becomes 450.
    if (height != 0) canvas.font.height = height;
    TFontDesc rotated = canvas.font;
    rotated.escapement = angleDegrees * 10;
    return rotated;
}

void DrawTextAt(TCanvas& canvas, int x, int y, const QString& text) { canvas.textOut(x, y, text); }

int TextWidthOf(const TCanvas& canvas, const QString& text) { return canvas.textWidth(text); }

int TextHeightOf(const TCanvas& canvas, const QString& text) { return canvas.textHeight(text); }

void DrawGraphic(TCanvas& canvas, const TRect& r, const QImage& picture) { canvas.drawImage(r, picture); }

bool AskYesNo(const QString& text, const QString& caption) {
    return platform::prompter().message(platform::MsgKind::Confirmation, caption, text,
                                        platform::Buttons::YesNoDefaultNo) == platform::Answer::Yes;
}

void ErrorBox(const QString& text, const QString& caption) {
    platform::prompter().message(platform::MsgKind::Error, caption, text, platform::Buttons::Ok);
}

// Returns an errno code: ENOENT when the path is not an existing file, EACCES when it is not
// executable, ECHILD when the start fails, and 0 otherwise. The program runs with its own
// directory as its working directory.
int StartProgram(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile()) return ENOENT;
    if (!file.isExecutable()) return EACCES;
    return QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath()) ? 0 : ECHILD;
}

int GetWindowsPlatform() { return 2; }

}  // namespace drawing

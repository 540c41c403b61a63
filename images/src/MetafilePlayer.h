#pragma once
// Replaying metafile records on a QPainter: the device context's state (objects, colours, modes,
// coordinate mapping, saved states) and the drawing records of both metafile forms.
#include "ByteSource.h"

#include <QRectF>

class QPainter;

namespace images::detail {

// Plays the 16-bit records starting at `first`, the window `frame` scaled into `target`.
void playWmf(const ByteSource& in, std::size_t first, const QRectF& frame, QPainter& painter, const QRectF& target);
// Plays the enhanced records after the header ending at `first`, the frame (reference device
// units) scaled into `target`.
void playEmf(const ByteSource& in, std::size_t first, const QRectF& frame, QPainter& painter, const QRectF& target);

}  // namespace images::detail

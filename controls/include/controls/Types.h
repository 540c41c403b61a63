#pragma once
// Small types shared by several controls.

namespace controls {

// Horizontal alignment of a text.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

}  // namespace controls

// The layout of a board of cells in its view.
#include "board/board_geometry.h"

#include <algorithm>

namespace lumisk {

// Fits a board and its frame into a view: the tighter of width and height sets the whole-number
// cell size, and the origin then halves whatever space the cells leave over.
unsigned framedCellSize(const Rect& bounds, int w, int h) {
    const double a = bounds.width / (w + 2.0 / 15);
    const double b = bounds.height / (h + 2.0 / 15);
    const double cs = a < b ? a : b;
    // The negated test also turns NaN into 0.
    if (!(cs > 0)) {
        return 0;
    }
    // Truncation keeps the board inside: 320 wide with 10 cells gives 31.57, so 31, and centring
    // leaves 5 on each side.
    return static_cast<unsigned>(std::min(cs, 1e6));
}

Point centredBoardOrigin(const Rect& bounds, int w, int h, unsigned cs) {
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    return {(bounds.width - fw * cs) * 0.5f, (bounds.height - fh * cs) * 0.5f};
}

}  // namespace lumisk

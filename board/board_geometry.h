// Where a board of cells sits in its view: the cell size that leaves room for the frame and
// the centred origin. Shared by the board views that lay their boards out the same way.
#pragma once

#include "platform/drawing_context.h"

namespace lumisk {

// The cell size that leaves room for a board of w x h cells and its frame (a fifteenth of a
// cell on each side) in `bounds`; 0 when nothing fits, at most 1e6.
unsigned framedCellSize(const Rect& bounds, int w, int h);
// The top-left corner of a board of w x h cells of size `cs` centred in `bounds`.
Point centredBoardOrigin(const Rect& bounds, int w, int h, unsigned cs);

}  // namespace lumisk

// Frames and background colours of any widget in view points. Screens lay their views out
// with fractional frames; a widget's geometry is whole pixels, so the exact frame is kept
// beside it and the geometry rounds each edge to the nearest whole point (neighbouring views
// stay edge to edge).
#pragma once

#include <QWidget>
#include <optional>

#include "platform/drawing_context.h"

namespace lumisk {

// Stores `frame` (relative to the parent) and moves the widget to its rounded edges.
void setViewFrame(QWidget& view, const Rect& frame);
// The frame last set with setViewFrame(), or the widget's geometry when none was.
Rect viewFrame(const QWidget& view);
// (0, 0, frame width, frame height).
Rect viewBounds(const QWidget& view);

// Fills the widget's background with `color`; nothing makes the background clear.
void setViewBackgroundColor(QWidget& view, const std::optional<Color>& color);
// The colour set with setViewBackgroundColor(); nothing for a clear background.
std::optional<Color> viewBackgroundColor(const QWidget& view);

}  // namespace lumisk

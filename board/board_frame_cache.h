// The last drawing of a board view, kept as an image so that a move redraws only the part of
// the board it changed: the changed rectangles are cleared to the background and the view's
// whole drawing is replayed clipped to them, which leaves every pixel as a whole drawing
// would have made it (the view draws in the same order either way, and a clip on whole
// device pixels does not change what lands inside it).
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <functional>

#include "platform/drawing_context.h"

namespace lumisk {

class BoardFrameCache {
public:
    // Draws a whole frame or a part of one on `context`, a painter context on the frame;
    // `dirty` (view points) holds every pixel that must be drawn, and a drawing may leave
    // out whatever reaches no pixel of it.
    using Draw = std::function<void(DrawingContext& context, const Rect& dirty)>;

    // The frame `pixels` device pixels large at `ratio` device pixels a point, filled with
    // the opaque `background` and drawn by `draw`. Only the rectangles marked since the last
    // call are drawn again when the size, ratio and background are the last call's and the
    // cache was not invalidated; otherwise the whole frame is.
    // A whole frame is drawn with `bounds` as its dirty rectangle.
    const QImage& frame(QSize pixels, qreal ratio, const QColor& background, const Rect& bounds,
                        const Draw& draw);

    // Marks `rect` (view points) to be drawn again on the next frame() call.
    void markChanged(const Rect& rect);
    // The next frame() call draws the whole frame.
    void invalidate();
    // Whether the next frame() call only redraws marked rectangles, and they cover
    // `region` (device-independent widget pixels).
    bool holdsAllBut(const QRegion& region) const;
    // Whether the last frame() call drew the whole frame; for the tests and benchmarks.
    bool lastWasWhole() const { return lastWasWhole_; }

private:
    QImage image_;
    QColor background_;
    bool valid_ = false;
    bool lastWasWhole_ = false;
    // Marked rectangles in device pixels, grown to whole pixels.
    QRegion changed_;
    // Marked rectangles in widget pixels, to compare with a paint event's region.
    QRegion changedPoints_;
};

}  // namespace lumisk

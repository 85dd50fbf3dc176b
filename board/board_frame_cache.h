// The last drawing of a board view, kept as an image so that a move redraws only the part of
// the board it changed: each changed rectangle is drawn again, clipped to it with a margin of
// a few device pixels, on a scratch image of the frame, and copied in without the margin.
// That leaves every pixel as a whole drawing would have made it when the view draws in the
// same order either way and no shape it draws spreads its pixels' coverage beyond the
// rectangles a move marks (the views that cannot promise it at a scale draw whole frames).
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
    // Where a marked rectangle is drawn, with a margin, before it is copied into image_.
    QImage scratch_;
    QColor background_;
    bool valid_ = false;
    bool lastWasWhole_ = false;
    // Marked rectangles in device pixels, grown to whole pixels.
    QRegion changed_;
    // Marked rectangles in widget pixels, to compare with a paint event's region.
    QRegion changedPoints_;
};

}  // namespace lumisk

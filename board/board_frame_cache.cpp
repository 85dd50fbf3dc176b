// The cached frame of a board view and its partial redraws.
#include "board/board_frame_cache.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/painter_context.h"

namespace lumisk {

namespace {

// How far (device pixels) a partial drawing reaches beyond the pixels it keeps.
constexpr int kBleed = 2;

}  // namespace

// Keeps one rendered image and repaints only what was marked since the last frame() call. Marks
// gather in two regions: device pixels to clip the repaint, and points to answer holdsAllBut(). An
// invalid cache, or a new size, ratio or background, makes frame() draw everything once; otherwise
// the draw callback runs once per changed rectangle.
void BoardFrameCache::markChanged(const Rect& rect) {
    // Written as negated comparisons so that NaN sizes are rejected too.
    if (!(rect.width > 0) || !(rect.height > 0)) {
        return;
    }
    const qreal ratio = image_.isNull() ? 1.0 : image_.devicePixelRatio();
    const QRectF points(rect.x, rect.y, rect.width, rect.height);
    const QRectF device(points.x() * ratio, points.y() * ratio, points.width() * ratio,
                        points.height() * ratio);
    // Rounds outward to take in partly covered pixels: at ratio 1.5, x 1 and width 3 span 1.5 to
    // 6, giving pixels 1 to 5.
    changed_ += device.toAlignedRect();
    changedPoints_ += points.toAlignedRect();
}

void BoardFrameCache::invalidate() {
    valid_ = false;
    changed_ = QRegion();
    changedPoints_ = QRegion();
}

bool BoardFrameCache::holdsAllBut(const QRegion& region) const {
    return valid_ && (region - changedPoints_).isEmpty();
}

const QImage& BoardFrameCache::frame(QSize pixels, qreal ratio, const QColor& background,
                                     const Rect& bounds, const Draw& draw) {
    if (image_.size() != pixels || image_.devicePixelRatio() != ratio ||
        background_ != background) {
        valid_ = false;
    }
    lastWasWhole_ = !valid_;
    if (!valid_) {
        if (image_.size() != pixels) {
            image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        }
        image_.setDevicePixelRatio(ratio);
        background_ = background;
        image_.fill(background);
        QPainter painter(&image_);
        PainterContext context(painter);
        draw(context, bounds);
    } else if (!changed_.isEmpty()) {
        // One rectangle at a time, each drawn on a scratch image of the frame's size, clipped
        // to the rectangle grown by kBleed device pixels on every side, and then copied in
        // without that margin: the rasterizer's coverage in the last pixels before a clip's
        // edge can differ from that of a drawing running on past them (by one step of a
        // colour channel), so no kept pixel lies near such an edge. The scratch image is not
        // shifted: a shift would move the drawing's coordinates and could round them (and the
        // curves flattened from them) differently. A pixel in two rectangles is simply drawn
        // the same twice.
        if (scratch_.size() != pixels) {
            scratch_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        }
        scratch_.setDevicePixelRatio(ratio);
        const auto points = [ratio](const QRect& device) {
            return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                          device.height() / ratio);
        };
        for (const QRect& device : changed_) {
            const QRect kept = device.intersected(image_.rect());
            if (kept.isEmpty()) {
                continue;
            }
            const QRectF drawn =
                points(kept.adjusted(-kBleed, -kBleed, kBleed, kBleed).intersected(image_.rect()));
            {
                QPainter painter(&scratch_);
                painter.setClipRect(drawn);
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(drawn, background);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                PainterContext context(painter);
                draw(context,
                     Rect{static_cast<float>(drawn.x()), static_cast<float>(drawn.y()),
                          static_cast<float>(drawn.width()), static_cast<float>(drawn.height())});
            }
            // Both images have one format and size: the kept pixels are copied line by line.
            const auto bytes = static_cast<std::size_t>(kept.width()) * 4;
            for (int y = kept.top(); y <= kept.bottom(); ++y) {
                std::memcpy(image_.scanLine(y) + kept.x() * 4,
                            scratch_.constScanLine(y) + kept.x() * 4, bytes);
            }
        }
    }
    valid_ = true;
    changed_ = QRegion();
    changedPoints_ = QRegion();
    return image_;
}

}  // namespace lumisk

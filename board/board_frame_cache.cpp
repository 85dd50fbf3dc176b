// The cached frame of a board view and its partial redraws.
#include "board/board_frame_cache.h"

#include <QPainter>
#include <cmath>

#include "platform/painter_context.h"

namespace lumisk {

void BoardFrameCache::markChanged(const Rect& rect) {
    if (!(rect.width > 0) || !(rect.height > 0)) {
        return;
    }
    const qreal ratio = image_.isNull() ? 1.0 : image_.devicePixelRatio();
    const QRectF points(rect.x, rect.y, rect.width, rect.height);
    const QRectF device(points.x() * ratio, points.y() * ratio, points.width() * ratio,
                        points.height() * ratio);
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
        // One rectangle at a time: a painter clipped to a rectangle keeps the raster
        // engine's fast paths, and a pixel in two rectangles is simply drawn the same twice.
        for (const QRect& device : changed_) {
            const QRect clipped = device.intersected(image_.rect());
            if (clipped.isEmpty()) {
                continue;
            }
            QPainter painter(&image_);
            const QRectF clip(clipped.x() / ratio, clipped.y() / ratio, clipped.width() / ratio,
                              clipped.height() / ratio);
            painter.setClipRect(clip);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(clip, background);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            PainterContext context(painter);
            draw(context,
                 Rect{static_cast<float>(clip.x()), static_cast<float>(clip.y()),
                      static_cast<float>(clip.width()), static_cast<float>(clip.height())});
        }
    }
    valid_ = true;
    changed_ = QRegion();
    changedPoints_ = QRegion();
    return image_;
}

}  // namespace lumisk

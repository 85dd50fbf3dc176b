// Frames and background colours of widgets.
#include "platform/view_frame.h"

#include <QPalette>
#include <QVariant>
#include <cmath>

namespace lumisk {

namespace {

// Keeps a widget's exact frame and background colour as dynamic properties on the widget itself,
// so both work on any QWidget without a subclass. The setters write the property and then apply it
// to the geometry or the palette; the getters read the property. A widget moved by setGeometry()
// after setViewFrame() therefore still reports the stored frame.
constexpr const char* kFrameProperty = "lumiskFrame";
constexpr const char* kBackgroundProperty = "lumiskBackground";

}  // namespace

void setViewFrame(QWidget& view, const Rect& frame) {
    // Stored first, so that move and resize handlers set off by setGeometry() already read the new
    // frame.
    view.setProperty(kFrameProperty, QRectF(frame.x, frame.y, frame.width, frame.height));
    const int left = static_cast<int>(std::lround(frame.x));
    const int top = static_cast<int>(std::lround(frame.y));
    // The right edge is rounded, not the width: x 10.4 and width 20.3 give edges 10 and 31, and a
    // neighbour starting at 30.7 also starts at 31.
    const int right = static_cast<int>(std::lround(frame.x + frame.width));
    const int bottom = static_cast<int>(std::lround(frame.y + frame.height));
    view.setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

Rect viewFrame(const QWidget& view) {
    const QVariant stored = view.property(kFrameProperty);
    if (stored.isValid()) {
        const QRectF r = stored.toRectF();
        return {static_cast<float>(r.x()), static_cast<float>(r.y()), static_cast<float>(r.width()),
                static_cast<float>(r.height())};
    }
    const QRect g = view.geometry();
    return {static_cast<float>(g.x()), static_cast<float>(g.y()), static_cast<float>(g.width()),
            static_cast<float>(g.height())};
}

Rect viewBounds(const QWidget& view) {
    const Rect f = viewFrame(view);
    return {0, 0, f.width, f.height};
}

void setViewBackgroundColor(QWidget& view, const std::optional<Color>& color) {
    if (!color) {
        // Setting an invalid QVariant removes the property, which viewBackgroundColor() reads as
        // clear.
        view.setProperty(kBackgroundProperty, QVariant());
        view.setAutoFillBackground(false);
        view.update();
        return;
    }
    view.setProperty(
        kBackgroundProperty,
        QVariant::fromValue(QList<float>{color->red, color->green, color->blue, color->alpha}));
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window,
                     QColor::fromRgbF(color->red, color->green, color->blue, color->alpha));
    view.setPalette(palette);
    view.setAutoFillBackground(true);
    view.update();
}

std::optional<Color> viewBackgroundColor(const QWidget& view) {
    const QVariant stored = view.property(kBackgroundProperty);
    if (!stored.isValid()) {
        return std::nullopt;
    }
    const auto c = stored.value<QList<float>>();
    if (c.size() != 4) {
        return std::nullopt;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

}  // namespace lumisk

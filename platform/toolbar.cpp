// The toolbar's background.
#include "platform/toolbar.h"

#include <QLinearGradient>
#include <QPainter>

#include "platform/view_frame.h"

namespace lumisk {

// Sizes the toolbar to its parent and paints its gradient; sizeToFit() has to be called again when
// the parent's width changes, as nothing here listens for that.
Toolbar::Toolbar(QWidget* parent) : QWidget(parent) {}

void Toolbar::sizeToFit() {
    const Rect frame = viewFrame(*this);
    // Without a parent, a width already set is kept; 320 stands in only for a width of zero or
    // less.
    const float width =
        parentWidget() ? viewBounds(*parentWidget()).width : (frame.width > 0 ? frame.width : 320);
    setViewFrame(*this, {frame.x, frame.y, width, kHeight});
}

void Toolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF r(rect());
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, QColor::fromRgbF(0.62, 0.68, 0.76));
    shade.setColorAt(0.5, QColor::fromRgbF(0.48, 0.56, 0.66));
    shade.setColorAt(1, QColor::fromRgbF(0.38, 0.46, 0.57));
    painter.fillRect(r, shade);
    painter.setPen(QColor::fromRgbF(0.18, 0.22, 0.28));
    // At y 0.5 the one-pixel pen covers just the top row.
    painter.drawLine(QPointF(0, 0.5), QPointF(r.right(), 0.5));
}

}  // namespace lumisk

// Labels with a text shadow.
#include "platform/shadow_label.h"

#include <QPainter>

#include "platform/painter_context.h"

namespace lumisk {

// Paints the label's single line itself, first the shadow if a colour is set, then the text over
// it.
ShadowLabel::ShadowLabel(QWidget* parent) : TextLabel(parent) {}

void ShadowLabel::setShadowColor(const std::optional<Color>& color) {
    shadowColor_ = color;
    update();
}

void ShadowLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    const QRectF bounds(rect());
    // Shortened once for both passes, so shadow and text end in the same place.
    const QString shown =
        painter.fontMetrics().elidedText(text(), Qt::ElideRight, static_cast<int>(bounds.width()));
    const Qt::Alignment alignment = textAlignment() | Qt::AlignVCenter;
    if (shadowColor_) {
        painter.setPen(toQColor(*shadowColor_));
        // Moved up by one; drawn after the text, it would cover it.
        painter.drawText(bounds.translated(0, -1), alignment, shown);
    }
    painter.setPen(toQColor(textColor()));
    painter.drawText(bounds, alignment, shown);
}

}  // namespace lumisk

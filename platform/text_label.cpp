// One-line text labels.
#include "platform/text_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "platform/painter_context.h"
#include "platform/view_frame.h"

namespace lumisk {

// Paints a single line of text, eliding it on the right when it is too wide. The setters only
// store a value and schedule a repaint; the font to draw with is worked out anew in each paint, so
// no fitted size is kept that could go stale.
TextLabel::TextLabel(QWidget* parent) : QWidget(parent) {}

void TextLabel::setText(const QString& text) {
    text_ = text;
    update();
}

void TextLabel::setTextColor(const Color& color) {
    color_ = color;
    update();
}

void TextLabel::setTextAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void TextLabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    update();
}

QFont TextLabel::shownFont() const {
    const QFont base = font();
    if (!adjustsFontSize_ || text_.isEmpty()) {
        return base;
    }
    const double width = QFontMetricsF(base).horizontalAdvance(text_);
    const double room = viewBounds(*this).width;
    // Text without width would make the division below fail.
    if (width <= room || width <= 0) {
        return base;
    }
    // Text width grows with the size a little unevenly: step down until it fits.
    QFont smaller = base;
    // For text 200 wide in a room of 100, k runs 0.5, 0.485, 0.470 and so on. A ratio under 0.25
    // gets one try at 0.25; if nothing fits, the last size tried stays and painting elides the
    // rest.
    for (double k = std::max(0.25, room / width); k >= 0.25; k *= 0.97) {
        smaller.setPointSizeF(base.pointSizeF() * k);
        if (QFontMetricsF(smaller).horizontalAdvance(text_) <= room) {
            break;
        }
    }
    return smaller;
}

void TextLabel::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFont drawn = shownFont();
    painter.setFont(drawn);
    painter.setPen(toQColor(color_));
    const QFontMetricsF metrics(drawn);
    // Must measure with the shrunk font, or text that now fits would still be cut.
    const QString shown = metrics.elidedText(text_, Qt::ElideRight, width());
    painter.drawText(QRectF(rect()), static_cast<int>(alignment_ | Qt::AlignVCenter), shown);
}

}  // namespace lumisk

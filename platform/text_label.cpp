// One-line text labels.
#include "platform/text_label.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/painter_context.h"

namespace lumisk {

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

void TextLabel::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font());
    painter.setPen(toQColor(color_));
    const QFontMetricsF metrics(font());
    const QString shown = metrics.elidedText(text_, Qt::ElideRight, width());
    painter.drawText(QRectF(rect()), static_cast<int>(alignment_ | Qt::AlignVCenter), shown);
}

}  // namespace lumisk

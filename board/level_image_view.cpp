// The level badge.
#include "board/level_image_view.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <limits>

#include "platform/fonts.h"
#include "platform/localized_string.h"
#include "platform/view_frame.h"

namespace lumisk {

namespace {

// Draws a level's picture centred and, when asked, the level's name in bold near the bottom edge.
// setLevel picks the picture and works out the font size from the frame as it is at that moment;
// paintEvent only uses those stored results. A labelled badge therefore needs its final size
// before setLevel runs, and another setLevel call after a resize.
constexpr double kMeasureFontSize = 14;

}  // namespace

LevelImageView::LevelImageView(QWidget* parent) : QWidget(parent) {}

int LevelImageView::calcFontSize(const QFont& font, const QString& text, const QSizeF& size) {
    const QFontMetricsF metrics(font);
    const double tw = metrics.horizontalAdvance(text);
    const double th = metrics.height();
    if (tw <= 0 || th <= 0) {
        return 0;
    }
    // The tighter direction decides. Text measuring 56 x 17 at size 14, given 72 x 20, has ratios
    // 1.29 and 1.18, so 1.18 wins and 16.47 is cut to 16.
    const double k = std::min(size.width() / tw, size.height() / th);
    const double scaled = k * fontSizeInViewPoints(font);
    // Negated so that NaN gives 0 as well; converting NaN or a value beyond int's range would be
    // undefined.
    if (!(scaled < std::numeric_limits<int>::max())) {
        return 0;
    }
    return static_cast<int>(scaled);
}

void LevelImageView::setLevel(int level, bool withLabel) {
    label_.reset();
    image_.reset();
    if (withLabel) {
        const QString key = QStringLiteral("Level%1").arg(level);
        label_ = localizedQString(key.toStdString());
        const Rect frame = viewFrame(*this);
        // The name keeps a margin on each side: it never reaches the badge's edges.
        const double room = std::max(0.0, frame.width - 2 * kLabelSideMargin);
        fontSize_ = calcFontSize(boldSystemFontOfSize(kMeasureFontSize), *label_,
                                 QSizeF(room, frame.height / 3));
        imageName_ = QStringLiteral("level%1.png").arg(level);
    } else {
        fontSize_ = -1;
        imageName_ = QStringLiteral("level%1_black.png").arg(level);
    }
    image_ = imageNamed(imageName_.toStdString());
    update();
}

void LevelImageView::setPictureScale(double scale) {
    pictureScale_ = scale;
    update();
}

void LevelImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Rect frame = viewFrame(*this);
    const float w = frame.width;
    const float h = frame.height;
    if (image_) {
        image_->drawCentred(painter, QRectF(0, 0, w, h), pictureScale_);
    }
    if (label_ && fontSize_ > 0) {
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setPen(Qt::black);
        painter.setFont(boldSystemFontOfSize(fontSize_));
        // At size 10 in a badge 60 high the box runs from 46 to 56, leaving 4 free below. The clip
        // then cuts off whatever part of a glyph reaches outside that box.
        const float top = static_cast<float>(h - 1.4 * fontSize_);
        const QRectF box(0, top, w, fontSize_);
        painter.setClipRect(box);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, *label_);
    }
}

}  // namespace lumisk

// The on/off switch.
#include "platform/switch_control.h"

#include <QPainter>

#include "platform/fonts.h"

namespace lumisk {

namespace {

// Paints a checkable button as a switch with the knob at one end. The state is the base class's
// checked flag, so clicks and keys toggle it there and each paint derives colours, word and knob
// side from it.
const QColor kOnTrack = QColor::fromRgbF(0.0, 0.5, 0.92);
const QColor kOffTrack = QColor::fromRgbF(0.93, 0.93, 0.93);
const QColor kEdge = QColor::fromRgbF(0.6, 0.6, 0.6);

}  // namespace

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
    // Without this setChecked() has no effect and a click does not change the state.
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

// The second argument is ignored: the knob jumps to its new side on the next paint.
void Switch::setOn(bool on, bool) {
    setChecked(on);
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so the outline stays inside the widget: 79 by 27 gives a track of 78 by 26.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = track.height() / 2;
    const bool on = isChecked();
    painter.setPen(QPen(on ? kOnTrack.darker(130) : kEdge, 1));
    painter.setBrush(on ? kOnTrack : kOffTrack);
    painter.drawRoundedRect(track, radius, radius);

    // The word on the uncovered side, as the phone's switch shows it.
    painter.setFont(boldSystemFontOfSize(track.height() * 0.6));
    // The knob is as wide as the track is high: 26 of 78, which leaves 52 for the word.
    const double knob = track.height();
    if (on) {
        painter.setPen(Qt::white);
        painter.drawText(QRectF(track.left(), track.top(), track.width() - knob, track.height()),
                         Qt::AlignCenter, QStringLiteral("ON"));
    } else {
        painter.setPen(QColor::fromRgbF(0.45, 0.45, 0.45));
        painter.drawText(
            QRectF(track.left() + knob, track.top(), track.width() - knob, track.height()),
            Qt::AlignCenter, QStringLiteral("OFF"));
    }
    const QRectF knobRect(on ? track.right() - knob : track.left(), track.top(), knob, knob);
    QRadialGradient shade(knobRect.center() - QPointF(0, knob / 4), knob * 0.7);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(
        1, isDown() ? QColor::fromRgbF(0.75, 0.75, 0.75) : QColor::fromRgbF(0.88, 0.88, 0.88));
    painter.setPen(QPen(kEdge, 1));
    painter.setBrush(shade);
    painter.drawEllipse(knobRect.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace lumisk

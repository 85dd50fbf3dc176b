// Views that draw through a DrawingContext and receive touches.
#include "platform/touch_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include "platform/painter_context.h"
#include "platform/view_frame.h"

namespace lumisk {

namespace {

Touch touchOf(const QEventPoint& point) {
    const QPointF p = point.position();
    return {point.id(), {static_cast<float>(p.x()), static_cast<float>(p.y())}, false};
}

Touch mouseTouch(const QMouseEvent& event, Qt::MouseButton button) {
    const QPointF p = event.position();
    return {-1, {static_cast<float>(p.x()), static_cast<float>(p.y())}, button == Qt::RightButton};
}

}  // namespace

TouchView::TouchView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void TouchView::drawRect(DrawingContext&, const Rect&) {}
void TouchView::touchesBegan(const TouchSet&) {}
void TouchView::touchesMoved(const TouchSet&) {}
void TouchView::touchesEnded(const TouchSet&) {}
void TouchView::touchesCancelled(const TouchSet& touches) {
    touchesEnded(touches);
}

bool TouchView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            TouchSet began, moved, ended;
            for (const QEventPoint& point : touch->points()) {
                switch (point.state()) {
                    case QEventPoint::Pressed:
                        began.push_back(touchOf(point));
                        break;
                    case QEventPoint::Updated:
                        moved.push_back(touchOf(point));
                        break;
                    case QEventPoint::Released:
                        ended.push_back(touchOf(point));
                        break;
                    default:
                        break;
                }
            }
            if (!began.empty()) {
                touchesBegan(began);
            }
            if (!moved.empty()) {
                touchesMoved(moved);
            }
            if (!ended.empty()) {
                touchesEnded(ended);
            }
            event->accept();
            return true;
        }
        case QEvent::TouchCancel: {
            auto* touch = static_cast<QTouchEvent*>(event);
            TouchSet cancelled;
            for (const QEventPoint& point : touch->points()) {
                cancelled.push_back(touchOf(point));
            }
            touchesCancelled(cancelled);
            event->accept();
            return true;
        }
        default:
            return QWidget::event(event);
    }
}

void TouchView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PainterContext context(painter);
    drawRect(context, viewBounds(*this));
}

void TouchView::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (mouseButton_ != Qt::NoButton || (button != Qt::LeftButton && button != Qt::RightButton)) {
        event->accept();
        return;
    }
    mouseButton_ = button;
    touchesBegan({mouseTouch(*event, button)});
    event->accept();
}

void TouchView::mouseMoveEvent(QMouseEvent* event) {
    if (mouseButton_ != Qt::NoButton) {
        touchesMoved({mouseTouch(*event, mouseButton_)});
    }
    event->accept();
}

void TouchView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != mouseButton_ || mouseButton_ == Qt::NoButton) {
        event->accept();
        return;
    }
    const Qt::MouseButton button = mouseButton_;
    mouseButton_ = Qt::NoButton;
    touchesEnded({mouseTouch(*event, button)});
    event->accept();
}

}  // namespace lumisk

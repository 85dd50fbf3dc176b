// Views that draw through a DrawingContext and receive touches.
#include "platform/touch_view.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include "platform/painter_context.h"
#include "platform/view_frame.h"

namespace lumisk {

namespace {

// Turns Qt's touch and mouse events into the began, moved, ended and cancelled calls of the views.
// For fingers, event() picks a target when a finger lands, keeps it in routes_ by touch id, groups
// the changed points of one event by target and then calls each target. The mouse skips the
// routes: a press stores its button in mouseButton_, and moves and releases are reported only
// while one is stored. Drawing is separate, with paintEvent() handing drawRect() a context and the
// view's exact bounds.
Touch touchOf(const QEventPoint& point) {
    const QPointF p = point.position();
    return {point.id(), {static_cast<float>(p.x()), static_cast<float>(p.y())}, false};
}

// A move event's own button() is NoButton, so the caller passes the stored one.
Touch mouseTouch(const QMouseEvent& event, Qt::MouseButton button) {
    const QPointF p = event.position();
    return {-1,
            {static_cast<float>(p.x()), static_cast<float>(p.y())},
            button == Qt::RightButton,
            true};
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

// childAt() gives the deepest widget of any kind, so the walk goes up from it to the nearest
// TouchView; a label inside a child view thus leads to that child. Null comes back only when the
// walk passes a button and meets no TouchView before this one.
TouchView* TouchView::touchTarget(const QPointF& point) {
    TouchView* target = this;
    QWidget* under = childAt(point.toPoint());
    bool overButton = false;
    for (QWidget* w = under; w && w != this; w = w->parentWidget()) {
        if (auto* view = qobject_cast<TouchView*>(w)) {
            target = view;
            break;
        }
        if (qobject_cast<QAbstractButton*>(w)) {
            overButton = true;
        }
    }
    return overButton && target == this ? nullptr : target;
}

bool TouchView::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: {
            auto* touch = static_cast<QTouchEvent*>(event);
            const bool cancel = event->type() == QEvent::TouchCancel;
            struct Sets {
                TouchSet began, moved, ended;
            };
            std::map<TouchView*, Sets> sets;
            std::vector<TouchView*> order;
            for (const QEventPoint& point : touch->points()) {
                if (point.state() == QEventPoint::Pressed) {
                    // The target is fixed at the landing and looked up by later events, so a
                    // finger that slides off its view still reports to it. A null target is stored
                    // too and makes the finger's later points be skipped; the QPointer also turns
                    // null if the view is deleted.
                    routes_[point.id()] = touchTarget(point.position());
                }
                const auto route = routes_.find(point.id());
                TouchView* target = route == routes_.end() ? nullptr : route->second.data();
                if (target == nullptr) {
                    continue;
                }
                Touch t = touchOf(point);
                // Example: for a child at (10, 20), a finger at (15, 50) here becomes (5, 30)
                // there.
                const QPointF local = target->mapFrom(this, point.position());
                t.location = {static_cast<float>(local.x()), static_cast<float>(local.y())};
                if (!sets.count(target)) {
                    order.push_back(target);
                }
                Sets& s = sets[target];
                if (cancel || point.state() == QEventPoint::Released) {
                    s.ended.push_back(t);
                } else if (point.state() == QEventPoint::Pressed) {
                    s.began.push_back(t);
                } else if (point.state() == QEventPoint::Updated) {
                    s.moved.push_back(t);
                }
            }
            for (const QEventPoint& point : touch->points()) {
                if (cancel || point.state() == QEventPoint::Released) {
                    routes_.erase(point.id());
                }
            }
            for (TouchView* target : order) {
                // touchesBegan() or touchesMoved() may delete the view, so each call checks the
                // pointer again.
                QPointer<TouchView> alive(target);
                const Sets& s = sets[target];
                if (!s.began.empty() && alive) {
                    target->touchesBegan(s.began);
                }
                if (!s.moved.empty() && alive) {
                    target->touchesMoved(s.moved);
                }
                if (!s.ended.empty() && alive) {
                    if (cancel) {
                        target->touchesCancelled(s.ended);
                    } else {
                        target->touchesEnded(s.ended);
                    }
                }
            }
            if (event->type() == QEvent::TouchEnd || cancel) {
                routes_.clear();
            }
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
    // One button at a time: with the left one held, a right press is swallowed here and its
    // release is swallowed in mouseReleaseEvent(), so the left touch goes on undisturbed.
    if (mouseButton_ != Qt::NoButton || (button != Qt::LeftButton && button != Qt::RightButton)) {
        event->accept();
        return;
    }
    mouseButton_ = button;
    pressedHere_ = true;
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
    // The stored button is cleared before the call, so the state is already idle while
    // touchesEnded() runs; the copy keeps the button for the touch.
    const Qt::MouseButton button = mouseButton_;
    mouseButton_ = Qt::NoButton;
    touchesEnded({mouseTouch(*event, button)});
    event->accept();
}

void TouchView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!pressedHere_) {
        event->accept();
        return;
    }
    // Qt sends the second press of a double click as this event instead of a press, so it is
    // passed on to start a touch of its own.
    mousePressEvent(event);
}

void TouchView::hideEvent(QHideEvent* event) {
    pressedHere_ = false;
    QWidget::hideEvent(event);
}

}  // namespace lumisk

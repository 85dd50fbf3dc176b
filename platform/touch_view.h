// A view on QWidget in the manner the screens expect of one: it draws itself in drawRect()
// through a DrawingContext (its background colour, view_frame.h, is filled first), is asked
// to redraw with setNeedsDisplay(), and receives touches as began, moved, ended and
// cancelled. Touches come from QTouchEvent on touch screens (several fingers at once, each
// to the view it started on) and from the left or right mouse button on desktops. A widget
// that does not handle touches (a plain QWidget, a label) lets them pass to its parent.
//
// A finger always goes to the deepest view under the point where it landed. Qt hands a new
// finger to the view that holds the nearest finger already down when that view contains the
// point; such a view passes the finger on to the view under it. A finger that lands on a
// button while another finger holds the view around it is ignored.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <vector>

#include "platform/drawing_context.h"

namespace lumisk {

struct Touch {
    // Stable while the finger (or the mouse button) stays down; the mouse uses -1.
    int id = 0;
    // Where the touch is, in this view's coordinates.
    Point location;
    // True for a touch made with the right mouse button.
    bool secondary = false;
    // True for a mouse pointer (either button), false for a finger.
    bool pointer = false;
};
using TouchSet = std::vector<Touch>;

class TouchView : public QWidget {
    Q_OBJECT
public:
    explicit TouchView(QWidget* parent = nullptr);

    void setNeedsDisplay() { update(); }

    // Draws the view's content. The base draws nothing.
    virtual void drawRect(DrawingContext& context, const Rect& rect);

    // Touch delivery; each set holds the touches that changed. The base does nothing.
    virtual void touchesBegan(const TouchSet& touches);
    virtual void touchesMoved(const TouchSet& touches);
    virtual void touchesEnded(const TouchSet& touches);
    // The platform took the touches away (the window lost them); the base passes them to
    // touchesEnded.
    virtual void touchesCancelled(const TouchSet& touches);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click counts only when the first press landed here: a
    // double click whose first click switched screens does not act on the new one.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The view that handles a finger landing at `point` (this view's coordinates): the
    // deepest TouchView there, this one included; null over a button.
    TouchView* touchTarget(const QPointF& point);

    // Which view handles each finger this view was given, by touch id.
    std::map<int, QPointer<TouchView>> routes_;
    // The mouse button that started the current mouse touch; NoButton when none is down.
    Qt::MouseButton mouseButton_ = Qt::NoButton;
    // True once a mouse press began on this view while it was shown.
    bool pressedHere_ = false;
};

}  // namespace lumisk

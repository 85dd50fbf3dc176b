// The shift area of a game screen.
#include "board/ui_touchable_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/view_frame.h"

namespace lumisk {

namespace {

constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

UITouchableView::UITouchableView(QWidget* parent) : TouchView(parent) {}

UITouchableView::~UITouchableView() {
    setBoardView(nullptr);
}

void UITouchableView::setBoardView(UIBoardView* boardView) {
    if (!boardView_.isNull()) {
        boardView_->removeEventFilter(this);
    }
    // The Shift key is heard application-wide, wherever the focus is in this window.
    if (boardView && !listensToApplication_) {
        qApp->installEventFilter(this);
        listensToApplication_ = true;
    } else if (!boardView && listensToApplication_) {
        qApp->removeEventFilter(this);
        listensToApplication_ = false;
    }
    boardView_ = boardView;
    boardObject_ = boardView;
    if (!boardView_.isNull()) {
        boardView_->installEventFilter(this);
    }
}

void UITouchableView::holdShift(bool held) {
    if (boardView_.isNull()) {
        return;
    }
    setViewBackgroundColor(*this, held ? touchColor_ : kWhite);
    boardView_->setShiftTouch(held);
}

void UITouchableView::touchesBegan(const TouchSet&) {
    holdShift(true);
}

void UITouchableView::touchesMoved(const TouchSet&) {}

void UITouchableView::touchesEnded(const TouchSet&) {
    holdShift(false);
}

void UITouchableView::touchesCancelled(const TouchSet&) {
    holdShift(false);
}

bool UITouchableView::eventFilter(QObject* watched, QEvent* event) {
    // The board view's own events reach here also while it is being destroyed: compare it as
    // a plain object, without casting.
    if (boardView_.isNull()) {
        return false;
    }
    const QObject* board = boardObject_.data();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // The right button on the board: shift is held for as long as it is down. The
            // filter runs before the board hears of the press, so the touch sees the flag.
            if (watched == board && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
                holdShift(event->type() == QEvent::MouseButtonPress);
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            auto* widget = qobject_cast<QWidget*>(watched);
            if (key->key() == Qt::Key_Shift && !key->isAutoRepeat() && widget &&
                widget->window() == window()) {
                const bool press = event->type() == QEvent::KeyPress;
                if (press != shiftKeyHeld_) {
                    shiftKeyHeld_ = press;
                    holdShift(press);
                }
            }
            break;
        }
        case QEvent::WindowDeactivate:
            // The release of a held Shift key goes to another window: let go now.
            if (watched == window() && shiftKeyHeld_) {
                shiftKeyHeld_ = false;
                holdShift(false);
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace lumisk

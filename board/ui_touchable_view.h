// The root view of a game screen in shift mode: a finger held anywhere on it (outside the
// board and the buttons, which take their own touches) tints it and sets the board view's
// shift flag until the finger lifts, so a second finger on the board gets the alternate
// mark. On a desktop, holding the Shift key or pressing the right mouse button on the board
// acts as that held finger. Without a board view it ignores touches.
#pragma once

#include <QPointer>

#include "board/ui_board_view.h"
#include "platform/touch_view.h"

namespace lumisk {

class UITouchableView : public TouchView {
    Q_OBJECT
public:
    explicit UITouchableView(QWidget* parent = nullptr);
    ~UITouchableView() override;

    // The board view whose shift flag this view drives (not owned); null disables it.
    void setBoardView(UIBoardView* boardView);
    UIBoardView* boardView() const { return boardView_; }
    void setTouchColor(const Color& color) { touchColor_ = color; }
    const Color& touchColor() const { return touchColor_; }

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    // A cancelled touch lets go of the shift area as a lifted one does.
    void touchesCancelled(const TouchSet& touches) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void holdShift(bool held);

    QPointer<UIBoardView> boardView_;
    QPointer<QObject> boardObject_;
    Color touchColor_{1, 1, 1, 1};
    bool shiftKeyHeld_ = false;
    bool listensToApplication_ = false;
};

}  // namespace lumisk

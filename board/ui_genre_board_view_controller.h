// The part of a genre's game screen that is the same for every genre: it owns the genre's
// board view and answers the base game screen's questions for the view and its rules object.
// The genre's loadView() makes the view with makeBoardView(), gives it its colours and rules
// object, then calls UIBoardViewController::loadView().
#pragma once

#include <memory>

#include "board/ui_board_view_controller.h"

namespace lumisk {

template <class View>
class UIGenreBoardViewController : public UIBoardViewController {
public:
    UIBoardView* boardView() override { return boardView_.get(); }
    BoardData* boardData() override { return boardView_ ? boardView_->boardData() : nullptr; }

protected:
    // Replaces the board view with a new one and returns it.
    View& makeBoardView() {
        boardView_ = std::make_unique<View>();
        return *boardView_;
    }
    View* genreBoardView() const { return boardView_.get(); }

private:
    // Destroyed before the root view it sits in, which lets go of it.
    std::unique_ptr<View> boardView_;
};

}  // namespace lumisk

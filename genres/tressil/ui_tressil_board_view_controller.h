// The single-loop game screen: makes the board view with its colours and its rules object;
// everything else is the base game screen's. No standard time; shift mode on.
#pragma once

#include <memory>

#include "board/ui_board_view_controller.h"
#include "genres/tressil/ui_tressil_board_view.h"

namespace lumisk {

class UITressilBoardViewController : public UIBoardViewController {
    Q_OBJECT
public:
    static constexpr Color kBackgroundColor{1, 1, 1, 1};
    static constexpr Color kLineColor{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr Color kFixBoxColor{0, 0, 0, 1};
    static constexpr Color kBoxNumberColor{1, 1, 1, 1};
    static constexpr Color kErrorColor{1, 0, 0, 1};

    UITressilBoardViewController();
    ~UITressilBoardViewController() override;

    void loadView() override;
    UIBoardView* boardView() override { return boardView_.get(); }
    BoardData* boardData() override { return boardView_ ? boardView_->boardData() : nullptr; }
    UITressilBoardView* tressilBoardView() const { return boardView_.get(); }

private:
    // Destroyed before the root view it sits in, which lets go of it.
    std::unique_ptr<UITressilBoardView> boardView_;
};

}  // namespace lumisk

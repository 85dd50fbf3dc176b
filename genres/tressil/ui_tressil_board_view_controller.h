// The single-loop game screen: makes the board view with its colours and its rules object;
// everything else is the base game screen's. No standard time; shift mode on.
#pragma once

#include "board/ui_genre_board_view_controller.h"
#include "genres/tressil/ui_tressil_board_view.h"

namespace lumisk {

class UITressilBoardViewController : public UIGenreBoardViewController<UITressilBoardView> {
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
    UITressilBoardView* tressilBoardView() const { return genreBoardView(); }
};

}  // namespace lumisk

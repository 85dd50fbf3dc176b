// The number-shading game screen: makes the board view with its colours and its rules
// object; everything else is the base game screen's. No standard time; shift mode on.
#pragma once

#include "board/ui_genre_board_view_controller.h"
#include "genres/ennolt/ui_ennolt_board_view.h"

namespace lumisk {

class UIEnnoltBoardViewController : public UIGenreBoardViewController<UIEnnoltBoardView> {
    Q_OBJECT
public:
    static constexpr Color kBackgroundColor{1, 1, 1, 1};
    static constexpr Color kLineColor{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr Color kFixBoxColor{0, 0, 0, 1};
    static constexpr Color kNumberColor{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr Color kErrorColor{1, 0, 0, 1};
    static constexpr Color kErrorWeakColor{1.0f, 0.5f, 0.5f, 1.0f};

    UIEnnoltBoardViewController();
    ~UIEnnoltBoardViewController() override;

    void loadView() override;
    UIEnnoltBoardView* ennoltBoardView() const { return genreBoardView(); }
};

}  // namespace lumisk

// The room-shading game screen: makes the board view with its colours and its rules object;
// everything else is the base game screen's. Standard time shown; shift mode on.
#pragma once

#include "board/ui_genre_board_view_controller.h"
#include "genres/stovid/ui_stovid_board_view.h"

namespace lumisk {

class UIStovidBoardViewController : public UIGenreBoardViewController<UIStovidBoardView> {
    Q_OBJECT
public:
    static constexpr Color kBackgroundColor{1, 1, 1, 1};
    static constexpr Color kLineColor{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr Color kFixBoxColor{0, 0, 0, 1};
    // The room numbers share the line colour.
    static constexpr Color kBoxNumberColor = kLineColor;
    static constexpr Color kErrorColor{1, 0, 0, 1};
    static constexpr Color kErrorWeakColor{1.0f, 0.5f, 0.5f, 1.0f};

    UIStovidBoardViewController();
    ~UIStovidBoardViewController() override;

    void loadView() override;
    UIStovidBoardView* stovidBoardView() const { return genreBoardView(); }
};

}  // namespace lumisk

// The light-and-block game screen: makes the board view with its colours and its rules
// object; everything else is the base game screen's. No standard time; shift mode on.
#pragma once

#include "board/ui_genre_board_view_controller.h"
#include "genres/lumisk/ui_lumisk_board_view.h"

namespace lumisk {

class UILumiskBoardViewController : public UIGenreBoardViewController<UILumiskBoardView> {
    Q_OBJECT
public:
    static constexpr Color kBackgroundColor{1, 1, 1, 1};
    static constexpr Color kLineColor{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr Color kFixBoxColor{0, 0, 0, 1};
    static constexpr Color kBoxNumberColor{1, 1, 1, 1};
    static constexpr Color kLightBoxColor{0.6f, 1.0f, 0.6f, 1.0f};
    static constexpr Color kLightColor{0.2f, 0.6f, 0.6f, 1.0f};
    static constexpr Color kErrorColor{1, 0, 0, 1};

    UILumiskBoardViewController();
    ~UILumiskBoardViewController() override;

    void loadView() override;
    UILumiskBoardView* lumiskBoardView() const { return genreBoardView(); }
};

}  // namespace lumisk

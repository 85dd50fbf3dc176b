// The rectangle-division game screen: makes the board view with its colours and its rules
// object; everything else is the base game screen's. No standard time, no shift mode.
#pragma once

#include "board/ui_genre_board_view_controller.h"
#include "genres/quibra/ui_quibra_board_view.h"

namespace lumisk {

class UIQuibraBoardViewController : public UIGenreBoardViewController<UIQuibraBoardView> {
    Q_OBJECT
public:
    static constexpr Color kBackgroundColor{1, 1, 1, 1};
    static constexpr Color kLineColor{0.4f, 0.4f, 0.4f, 1};
    static constexpr Color kFixBoxColor{0, 0, 0, 1};
    static constexpr Color kBoxNumberColor{1, 1, 1, 1};
    static constexpr Color kErrorColor{1, 0, 0, 1};
    static constexpr Color kAreaStrokeColor{0.25f, 0.25f, 0.25f, 1};
    // A rectangle whose one number is its size and any other look alike.
    static constexpr Color kAreaFillColor{0.25f, 0.25f, 0.25f, 0.5f};
    static constexpr Color kAreaFillMisColor{0.25f, 0.25f, 0.25f, 0.5f};
    static constexpr Color kAreaCurrentStrokeColor{0.25f, 0.5f, 1, 1};
    static constexpr Color kAreaCurrentFillColor{0.25f, 0.5f, 1, 0.25f};
    static constexpr Color kAreaCurrentNumberBackgroundColor{1, 1, 1, 0.75f};

    UIQuibraBoardViewController();
    ~UIQuibraBoardViewController() override;

    void loadView() override;
    UIQuibraBoardView* quibraBoardView() const { return genreBoardView(); }

    // Gives `view` the screen's colours.
    static void setColors(UIQuibraBoardView& view);
};

}  // namespace lumisk

// The single-loop board view: draws the numbers, the grid points, the lines, the crosses and
// the errors of the last check, and hands touches to its touch model, which turns those
// near the middle of an edge into edge changes. A tap cycles an edge empty -> line -> cross (the
// other way round with shift held, or with the right mouse button); a drag writes the same status
// to every further edge it passes, crosses only onto empty edges. A mouse pointer also takes the
// nearest edge where no edge's middle is near, so a drag along the grid draws the edges it passes.
// The keys walk the touch model's edge cursor, drawn as an outline with a ring on its head.
#pragma once

#include <memory>

#include "board/ui_board_view.h"
#include "genres/tressil/tressil_board_data.h"
#include "genres/tressil/tressil_touch_model.h"

namespace lumisk {

class UITressilBoardView : public UIBoardView {
    Q_OBJECT
public:
    // The answers of cellPos(): which side's midpoint a point in a cell is near.
    static constexpr int kSideNone = TressilTouchModel::kSideNone;
    static constexpr int kSideTop = TressilTouchModel::kSideTop;
    static constexpr int kSideLeft = TressilTouchModel::kSideLeft;
    static constexpr int kSideRight = TressilTouchModel::kSideRight;
    static constexpr int kSideBottom = TressilTouchModel::kSideBottom;

    explicit UITressilBoardView(QWidget* parent = nullptr);

    // The rules object being played, owned by the view.
    TressilBoardData* boardData() const { return boardData_.get(); }
    void setBoardData(std::unique_ptr<TressilBoardData> boardData);

    const Color& lineColor() const { return lineColor_; }
    void setLineColor(const Color& c) { lineColor_ = c; }
    const Color& fixBoxColor() const { return fixBoxColor_; }
    void setFixBoxColor(const Color& c) { fixBoxColor_ = c; }
    // Kept for the screen; nothing is drawn with it.
    const Color& boxNumberColor() const { return boxNumberColor_; }
    void setBoxNumberColor(const Color& c) { boxNumberColor_ = c; }
    const Color& errorColor() const { return errorColor_; }
    void setErrorColor(const Color& c) { errorColor_ = c; }
    // The edge status the current touch writes; -1 for none (the touch model's drag).
    int touchMode() const { return touchModel_.drag().mode(); }
    void setTouchMode(int mode) { touchModel_.drag().setMode(mode); }
    // The edge the touch mode was last written to.
    int touchPos() const { return touchModel_.drag().position(); }
    void setTouchPos(int position) { touchModel_.drag().setPosition(position); }

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void resetTouchMode() override;
    // Draws the whole board into `context`, whatever `rect` says, for the view's bounds.
    void drawRect(DrawingContext& context, const Rect& rect) override;
    // Strokes the edge (x, y, direction) when it is a line: from dot to dot, `dotSize` short
    // of each grid point, in the error colour when error display shows a loop error there.
    // drawRect() draws the same segments, those of one colour in one path.
    void drawLine(DrawingContext& context, const Point& origin, float dotSize, float cellSize,
                  int x, int y, int direction);

    // --- PrivateDelegateHandling (public for the tests and the drawing benchmarks) ---

    // The cell size for the current bounds: half a cell of room on every side of the grid.
    unsigned cellSize() const;
    // Where grid point (0, 0) is drawn: the grid centred in the view.
    Point drawOPoint(unsigned c) const;
    // The strip along the edge at `position` (2 x grid point + direction), a fifth of a
    // cell thick.
    std::optional<Rect> placeRect(int position) const override;
    // Which side midpoint of a c-point cell the offset (x, y) inside it lies within a
    // quarter cell of: kSideTop, kSideLeft, kSideRight, kSideBottom, or kSideNone.
    static int cellPos(unsigned c, float x, float y) {
        return TressilTouchModel::sideNear(c, x, y);
    }
    // The edge position under `point`; -1 when no edge of the board is near enough.
    int positionRasterInt(const Point& point) const;
    // The edge a touch acts on: positionRasterInt(), or for a mouse pointer where that finds
    // none, the nearest edge within half a cell; on a grid point a drag keeps the direction
    // of the edge at the touch position.
    int positionOfTouch(const Touch& touch, bool dragging) const;
    // The status a touch-down on the edge starts with the held shift mode: the next in the
    // cycle, -1 for none.
    int toggleStatusPos(int position) const;
    // Whether a drag may write the touch mode to the edge: the touch model's filter.
    bool dragValidPos(int position) const;
    // Writes the touch mode (0 when none) to the edge at the touch position, unless the
    // board is in error display.
    void updateTouch();

    bool boardKeyPressed(BoardKey key) override;
    const TressilTouchModel& touchModel() const { return touchModel_; }

private:
    // Where `touch` is, for the touch model.
    TressilTouchModel::TouchPoint touchPoint(const Touch& touch) const;
    // Writes the move a touch step gave, as updateTouch() does.
    void applyTouchResult(const TouchResult& result);
    // Writes `status` to the edge at `position` as a move, unless the board is in error
    // display.
    void applyMove(int status, int position);
    // The cursor's outline around its edge and the ring on its head, once a key showed it.
    void drawCursor(DrawingContext& context, const Point& origin, float cell) const;
    // Adds the segment of the edge (x, y, direction) to the path: from dot to dot,
    // `dotSize` short of each grid point, on whole points.
    static void addEdge(DrawingContext& context, const Point& origin, float dotSize, float cellSize,
                        int x, int y, int direction);
    // What a move on the edge at `position` may change in the drawing, in view points: its
    // segment, its cross and the grid points at its ends, with a margin for strokes and
    // antialiasing; nothing for a position off the board.
    std::optional<Rect> edgeRegion(int position) const;

    std::unique_ptr<TressilBoardData> boardData_;
    Color lineColor_;
    Color fixBoxColor_;
    Color boxNumberColor_;
    Color errorColor_;
    TressilTouchModel touchModel_;
    // Whether the last drawing drew the keyboard cursor; a move redraws everything then.
    mutable bool cursorDrawn_ = false;
};

}  // namespace lumisk

// The rectangle-division board view: draws the frame, the numbered discs, the placed
// rectangles, the rectangle being dragged with its size, the grid and the errors of the
// last check, and hands touches to its touch model, which turns them into rectangle moves.
// A tap places a one-cell rectangle or
// removes the one under the finger; a drag spans a rectangle from where it went down (or
// from the far corner of the rectangle it went down in) to where the finger is lifted. The
// keys play the touch model's rectangles: Space starts one at the cursor, the arrows
// stretch it, Space places it, Escape drops it.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <memory>

#include "board/ui_board_view.h"
#include "genres/quibra/quibra_board_data.h"
#include "genres/quibra/quibra_touch_model.h"

namespace lumisk {

class UIQuibraBoardView : public UIBoardView {
    Q_OBJECT
public:
    explicit UIQuibraBoardView(QWidget* parent = nullptr);

    // The rules object being played, owned by the view.
    QuibraBoardData* boardData() const { return boardData_.get(); }
    void setBoardData(std::unique_ptr<QuibraBoardData> boardData);

    const Color& lineColor() const { return lineColor_; }
    void setLineColor(const Color& c) { lineColor_ = c; }
    const Color& fixBoxColor() const { return fixBoxColor_; }
    void setFixBoxColor(const Color& c) { fixBoxColor_ = c; }
    const Color& boxNumberColor() const { return boxNumberColor_; }
    void setBoxNumberColor(const Color& c) { boxNumberColor_ = c; }
    const Color& errorColor() const { return errorColor_; }
    void setErrorColor(const Color& c) { errorColor_ = c; }
    const Color& areaStrokeColor() const { return areaStrokeColor_; }
    void setAreaStrokeColor(const Color& c) { areaStrokeColor_ = c; }
    const Color& areaFillColor() const { return areaFillColor_; }
    void setAreaFillColor(const Color& c) { areaFillColor_ = c; }
    const Color& areaFillMisColor() const { return areaFillMisColor_; }
    void setAreaFillMisColor(const Color& c) { areaFillMisColor_ = c; }
    const Color& areaCurrentStrokeColor() const { return areaCurrentStrokeColor_; }
    void setAreaCurrentStrokeColor(const Color& c) { areaCurrentStrokeColor_ = c; }
    const Color& areaCurrentFillColor() const { return areaCurrentFillColor_; }
    void setAreaCurrentFillColor(const Color& c) { areaCurrentFillColor_ = c; }
    const Color& areaCurrentNumberBackgroundColor() const {
        return areaCurrentNumberBackgroundColor_;
    }
    void setAreaCurrentNumberBackgroundColor(const Color& c) {
        areaCurrentNumberBackgroundColor_ = c;
    }
    // The rectangle being dragged; null when no touch is under way (the touch model's).
    const AreaRef& currentArea() const { return touchModel_.touchArea(); }
    void setCurrentArea(AreaRef area) { touchModel_.setTouchArea(std::move(area)); }
    // The cell where the current touch went down; -1 once the finger has left that cell or
    // the touch has ended.
    int startPos() const { return touchModel_.touchStart(); }
    void setStartPos(int position) { touchModel_.setTouchStart(position); }
    // The cell the touch was last handled on.
    int touchPos() const { return touchModel_.touchPosition(); }
    void setTouchPos(int position) { touchModel_.setTouchPosition(position); }

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    // Lifting the finger makes the move: the rectangle under way, or the tap's.
    void touchesEnded(const TouchSet& touches) override;
    // A touch the platform took away makes no move: the rectangle under way is dropped.
    void touchesCancelled(const TouchSet& touches) override;
    // Drops the rectangle under way (a touch's or the keys'), so a gesture that spans a
    // change of editor status neither leaves it drawn nor makes a move when it ends.
    void resetTouchMode() override;
    // The keys; in error display they move the cursor only.
    bool boardKeyPressed(BoardKey key) override;
    // Escape is the board's while the keys have a rectangle under way.
    bool holdsCancelKey() const override { return touchModel_.pendingArea() != nullptr; }
    const QuibraTouchModel& touchModel() const { return touchModel_; }
    // Draws the whole board into `context`, whatever `rect` says, for the view's bounds.
    void drawRect(DrawingContext& context, const Rect& rect) override;

    // Draws `number` in the cell box whose top-left corner is (x, y), with the current
    // font, fill colour and text matrix; two or more digits are squeezed across to fit.
    // Numbers below 1 draw nothing.
    void draw(DrawingContext& context, long long number, float x, float y, float cell) const;
    // Whether `area` holds exactly one numbered cell and that number is its size. False
    // for a rectangle that does not lie inside the board.
    bool areaSizeCheck(const QuibraArea& area) const;
    // The rectangle a touch going down on `position` starts: from the far corner of the
    // rectangle there to the touched cell, or the touched cell alone.
    AreaRef startQuibraArea(int position) const {
        return QuibraTouchModel::startArea(*boardData_, position);
    }
    // The point size of `font` scaled so that `text` fits `size`; 0 for text that
    // measures nothing.
    static float calcFontSize(const QFont& font, const QString& text, const QSizeF& size);

    // --- PrivateDelegateHandling (public for the tests and the drawing benchmarks) ---

    // The cell size for the current bounds: room for the grid and its frame.
    unsigned cellSize() const;
    // The top-left corner of cell (0, 0): the grid centred in the view.
    Point drawOPoint(unsigned c) const;
    // The square of the cell at `position`.
    std::optional<Rect> placeRect(int position) const override;
    // The cell under `point`, a point off the board falling to the nearest border cell;
    // -1 only when the board has no cells or the view is too small to show them.
    int positionRasterInt(const Point& point) const;
    // Clicks and redraws, unless the errors of a check are shown.
    void updateTouch();

private:
    // The cell position of a touch set's first touch; -1 for an empty set.
    int positionOf(const TouchSet& touches) const;
    bool editing() const { return editorStatus() == kEditorStatusEditing; }
    // Makes the move of a touch step or key (its area, start corner first, or none to
    // remove the rectangle at x, y).
    void applyMove(const MoveRequest& move);
    // Makes a touch step's move, and its click and redraw.
    void applyTouchResult(const TouchResult& result);
    // The rectangle a placed or dragged rectangle is drawn as.
    Rect areaRect(const QuibraArea& area, float ox, float oy, float c) const;

    std::unique_ptr<QuibraBoardData> boardData_;
    Color lineColor_;
    Color fixBoxColor_;
    Color boxNumberColor_;
    Color errorColor_;
    Color areaStrokeColor_;
    Color areaFillColor_;
    Color areaFillMisColor_;
    Color areaCurrentStrokeColor_;
    Color areaCurrentFillColor_;
    Color areaCurrentNumberBackgroundColor_;
    QuibraTouchModel touchModel_;
};

}  // namespace lumisk

// The base of the board views whose places are the cells of the board: the cell size and the
// board's origin for the view's bounds, the cell under a point, and the touches and keys,
// which it hands as cells to the genre's touch model (its tap cycle, drag filter and
// cursor: a touch-down picks the touch mode and applies it, a drag applies it to each
// further cell the filter accepts; the right mouse button starts the reversed tap cycle),
// applying the moves the model gives. UIGenreCellBoardView supplies the genre's rules object,
// its touch model and the move; the genre's view draws the board, and the cursor with
// drawCellCursor().
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "board/ui_board_view.h"
#include "core/board_data.h"

namespace lumisk {

class UICellBoardView : public UIBoardView {
    Q_OBJECT
public:
    explicit UICellBoardView(QWidget* parent = nullptr);

    // The status the current touch applies; -1 for none (the touch model's drag).
    int touchMode() const { return cellTouchModel().drag().mode(); }
    void setTouchMode(int mode) { cellTouchModel().drag().setMode(mode); }
    // The cell the touch mode was last applied at.
    int touchPos() const { return cellTouchModel().drag().position(); }
    void setTouchPos(int position) { cellTouchModel().drag().setPosition(position); }

    // A touch-down on a cell takes tapStatusX() of it as the touch mode (reversed while shift
    // mode is held or for the right mouse button) and applies it; one off the board forgets
    // the touch mode, so sliding onto the board changes nothing.
    void touchesBegan(const TouchSet& touches) override;
    // A move or lift onto a cell the genre's drag filter accepts applies the touch mode there.
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    void resetTouchMode() override;

    // --- PrivateDelegateHandling (public for the tests and the drawing benchmarks) ---

    // The board's size in cells.
    int boardWidth() const { return cellBoardData().width(); }
    int boardHeight() const { return cellBoardData().height(); }
    // The cell size for the current bounds: room for the board and its frame.
    unsigned cellSize() const;
    // The top-left corner of cell (0, 0): the board centred in the view.
    Point drawOPoint(unsigned cs) const;
    // The position of the cell under `point`; -1 outside the board.
    int positionRasterInt(const Point& point) const;
    // The status a touch-down on (x, y) applies with the held shift mode, -1 for none.
    int toggleStatusX(int x, int y) const { return tapStatusX(x, y, shiftTouch()); }
    // The status a tap on (x, y) applies, of the reversed cycle when `reversed`; the genre's
    // touch model answers.
    int tapStatusX(int x, int y, bool reversed) const {
        return cellTouchModel().tapStatusOn(cellBoardData(), x, y, reversed);
    }
    // Applies the touch mode (status 0 when none) at the touch position through
    // updateStatusX(), with a click and a redraw when it changed the board. In error display
    // it makes no move and hands the cell to errorDisplayTouchX().
    void updateTouch();
    // The square of the cell at `position`.
    std::optional<Rect> placeRect(int position) const override;
    // Only when the board's corner and its cells' edges fall on whole device pixels: cells
    // meeting between pixels share those pixels' coverage, which then hangs on how the
    // drawing joins them (into one path or not), well beyond a move's cells.
    bool drawsExactlyInParts(qreal ratio) const override;

    // A board key, through the genre's touch model: its tap goes through the touch path
    // (updateTouch(), so error display treats it as a touch), and a handled key redraws.
    bool boardKeyPressed(BoardKey key) override;

protected:
    // Cells x0 to x1 - 1 of rows y0 to y1 - 1.
    struct CellSpan {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    };
    // The cells whose drawing may reach `dirty` (view points): those whose squares, grown by
    // `reach` points on every side, meet it, and one more cell on every side. `reach` is at
    // least how far anything a cell draws (antialiasing included) lies outside its square.
    // A whole drawing's bounds give the whole board.
    CellSpan cellsReaching(const Rect& dirty, const Point& origin, float cell, float reach) const;
    // The whole rows of `span`: for shapes drawn in one path whose rectangles are joined
    // along rows and then down columns, leaving out whole rows alone keeps every join that
    // reaches the dirty rectangle as a whole drawing makes it.
    CellSpan wholeRows(const CellSpan& span) const { return {0, span.y0, boardWidth(), span.y1}; }

    // The frame around the board, wholly outside the grid: a rectangle stroked `lineWidth`
    // wide whose inner edge is the board's edge. `origin` is the top-left corner of cell
    // (0, 0) and `cell` the cell size, as drawRect works them out.
    void drawBoardFrame(DrawingContext& context, const Point& origin, float cell, float lineWidth,
                        const Color& color) const;
    // The lines between the cells on whole points, stroked as one path.
    void drawBoardGrid(DrawingContext& context, const Point& origin, float cell, float lineWidth,
                       const Color& color) const;

    // The rules object being played; the geometry and the touches need one.
    virtual const BoardData& cellBoardData() const = 0;
    // Sets cell (x, y) to `status` as a move; whether the board changed.
    virtual bool updateStatusX(int status, int x, int y) = 0;
    // What a move on cell (x, y) may change in the drawing, in view points: by default the
    // cell and a margin around it for strokes and antialiasing that reach past its edges (a
    // genre whose cells are drawn from their own status alone). `origin` and `cell` as
    // drawRect works them out.
    virtual std::vector<Rect> moveRegionX(int x, int y, const Point& origin, float cell) const;
    // A touch on cell (x, y) during error display; the base ignores it.
    virtual void errorDisplayTouchX(int x, int y);

    // The genre's touch model: tap cycle, drag filter, cursor and drag.
    virtual const CellTouchModelBase& cellTouchModel() const = 0;
    CellTouchModelBase& cellTouchModel() {
        return const_cast<CellTouchModelBase&>(std::as_const(*this).cellTouchModel());
    }
    // The cursor's outline on its cell, when it is shown.
    void drawCellCursor(DrawingContext& context, const Point& origin, float cell) const;

private:
    // Makes the move a touch step gave, as updateTouch() does.
    void applyTouchResult(const TouchResult& result);
    // Applies `status` to cell (x, y) as a move (error display: errorDisplayTouchX()).
    void applyMoveX(int status, int x, int y);
    bool editing() const { return editorStatus() == kEditorStatusEditing; }
};

// A cell board view of one genre: it owns the rules object being played, a `Data`, and
// the genre's touch model, a `Model` (a CellTouchModel<Data>), and makes the moves through
// Data::updateStatus(status, time, x, y). The genre's view derives from it and draws.
template <class Data, class Model>
class UIGenreCellBoardView : public UICellBoardView {
public:
    explicit UIGenreCellBoardView(QWidget* parent = nullptr) : UICellBoardView(parent) {}

    // The rules object being played, owned by the view.
    Data* boardData() const { return boardData_.get(); }
    void setBoardData(std::unique_ptr<Data> boardData) { boardData_ = std::move(boardData); }
    const Model& touchModel() const { return touchModel_; }

protected:
    const CellTouchModelBase& cellTouchModel() const override { return touchModel_; }
    const BoardData& cellBoardData() const override { return *boardData_; }
    bool updateStatusX(int status, int x, int y) override {
        return boardData_->updateStatus(status, currentTime(), x, y);
    }

    std::unique_ptr<Data> boardData_;

private:
    Model touchModel_;
};

}  // namespace lumisk

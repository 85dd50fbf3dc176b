// The base of every genre's board view: the editor status (editing or error display), the
// held shift mode, the error set of the last failed check, the click sound and the link to
// the screen's play clock. The genre views draw, and hand touches to their genre's touch
// model, applying the moves it gives; the game screen changes the editor status. On a
// desktop the board also hears the keyboard: key events become BoardKeys for the genre's
// touch model, and the cursor they move is drawn as an outline. The view keeps its last
// drawing: a move asks for the rectangles it changed alone, and only they are drawn again.
#pragma once

#include <QKeyEvent>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "board/board_frame_cache.h"
#include "core/check_element.h"
#include "core/timer_logic.h"
#include "core/touch_model.h"
#include "platform/system_sound.h"
#include "platform/touch_view.h"

namespace lumisk {

class UIBoardView : public TouchView {
    Q_OBJECT
public:
    static constexpr int kEditorStatusEditing = 0;
    static constexpr int kEditorStatusErrorDisplay = 2;

    using ErrorSet = std::unordered_set<CheckElement, CheckElementHash>;

    // The keyboard cursor's outline: a colour no board uses for marks or errors.
    static constexpr Color kCursorColor{1.0f, 0.55f, 0.0f, 1.0f};
    // The places a hint concerns, and the mistakes found, drawn over the board: colours no
    // board uses for marks, errors or the cursor.
    static constexpr Color kHintColor{0.0f, 0.55f, 0.95f, 1.0f};
    static constexpr Color kMistakeColor{0.8f, 0.0f, 0.8f, 1.0f};

    // The board key a key event stands for: arrows; Space, Return and Enter a tap (with
    // Shift the reversed one); X the reversed tap; Escape a cancel. Nothing for other keys
    // and for keys held with Control, Alt or Meta (the screen's shortcuts).
    static std::optional<BoardKey> boardKeyOf(const QKeyEvent& event);

    explicit UIBoardView(QWidget* parent = nullptr);
    // Disposes the click sound.
    ~UIBoardView() override;

    // The game screen's clock (not owned); moves are stamped with its count. Null: 0.
    TimerLogic* timerLogic() const { return timerLogic_; }
    void setTimerLogic(TimerLogic* timerLogic) { timerLogic_ = timerLogic; }
    bool enableTouchClickSound() const { return enableTouchClickSound_; }
    void setEnableTouchClickSound(bool enable) { enableTouchClickSound_ = enable; }
    // The click sound's handle; 0 until the first click made it.
    SystemSoundID idBell() const { return idBell_; }
    int editorStatus() const { return editorStatus_; }
    void setEditorStatus(int status) { editorStatus_ = status; }
    bool shiftTouch() const { return shiftTouch_; }
    void setShiftTouch(bool shift) { shiftTouch_ = shift; }
    const std::optional<ErrorSet>& errorPos() const { return errorPos_; }
    void setErrorPos(std::optional<ErrorSet> errors) { errorPos_ = std::move(errors); }
    // Whether the error set holds `element`; false when there is no error set.
    bool errorPosContains(const CheckElement& element) const;

    // Plays the click when enableTouchClickSound is on; the sound (bundle "click.wav") is
    // made on the first click, and tried again on the next one if that failed.
    void playTouch();
    // Sets the editor status and the error set (every element of `errors`, duplicates
    // merged; null for none), then resets the touch mode.
    void changeEditorStatus(int status, const std::optional<std::vector<CheckElement>>& errors);
    // Forgets the status the current touch applies; the base does nothing.
    virtual void resetTouchMode();
    // The time stamp for a move: the clock's count, 0 without a clock.
    int currentTime() const { return timerLogic_ ? timerLogic_->timerCount() : 0; }

    // A board key: the genre's touch model moves its cursor or makes a move, and the board
    // is drawn again. False when the key means nothing to the board now (it goes on to the
    // screen). The base handles nothing.
    virtual bool boardKeyPressed(BoardKey key);
    // Whether Escape is the board's now (a keyboard gesture is under way to cancel) rather
    // than the screen's. The base: never.
    virtual bool holdsCancelKey() const { return false; }

    // Asks for a redraw of `rects` (view points) alone: what a move changed. Anything else
    // that changes the drawing asks for a whole redraw with setNeedsDisplay().
    void setNeedsDisplayInRects(const std::vector<Rect>& rects);
    // The view's drawing `pixels` device pixels large at `ratio` device pixels a point on
    // its background colour, as a paint shows it: only the rectangles asked for since the
    // last frame are drawn again when `partial` and the last frame had this size; the whole
    // frame otherwise. Null without an opaque background colour.
    const QImage* drawFrame(QSize pixels, qreal ratio, bool partial = true);
    // Whether the last drawFrame() drew the whole frame.
    bool lastFrameWasWhole() const { return frameCache_.lastWasWhole(); }
    // The square (a cell) or the strip (an edge of the loop genre) of an answer position in
    // the view's coordinates; nothing for a position the view does not draw.
    virtual std::optional<Rect> placeRect(int position) const;
    // Whether the view's drawing at `ratio` device pixels a point can be redrawn in parts
    // and come out as a whole drawing would; where not, every frame is drawn whole. The
    // base: always.
    virtual bool drawsExactlyInParts(qreal ratio) const;
    // Marks answer positions over the board: `hinted` in kHintColor, `mistaken` in
    // kMistakeColor, on a layer of their own above the genre's drawing (made at the first
    // marks, so a board never marked draws as it always did). Both empty: no marks.
    void showPlaceMarks(std::vector<int> hinted, std::vector<int> mistaken);
    const std::vector<int>& hintedPlaces() const { return hinted_; }
    const std::vector<int>& mistakenPlaces() const { return mistaken_; }
    // While set, Return (or Enter) without modifiers goes to `handler` first; it answers
    // whether it took the key (a hint shown is applied by it).
    void setReturnKeyHandler(std::function<bool()> handler) { returnKey_ = std::move(handler); }

protected:
    bool event(QEvent* event) override;
    // Shows the kept frame, drawn again where the paint's region asks for more than the
    // rectangles of setNeedsDisplayInRects() (a whole redraw then).
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The cursor's outline around `rect`, `lineWidth` wide, drawn inside it.
    static void drawCursorOutline(DrawingContext& context, const Rect& rect, float lineWidth);

private:
    TimerLogic* timerLogic_ = nullptr;
    bool enableTouchClickSound_ = false;
    SystemSoundID idBell_ = 0;
    int editorStatus_ = kEditorStatusEditing;
    bool shiftTouch_ = false;
    std::optional<ErrorSet> errorPos_;
    BoardFrameCache frameCache_;
    std::vector<int> hinted_;
    std::vector<int> mistaken_;
    QWidget* marksLayer_ = nullptr;  // a child of this view, once marks were shown
    std::function<bool()> returnKey_;
};

}  // namespace lumisk

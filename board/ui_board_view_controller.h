// The base of the six genre game screens: builds and lays out everything around the board
// (a square of labels: name, level badge, author button, standard time, clock; a square of
// tool buttons: restart, undo, check, quit), runs the play clock, loads a problem with or
// without its saved moves, checks, restarts, undoes, asks before quitting, saves on quit
// and on suspension, turns with the device when allowed and offers shift mode. While a
// problem is played, every change of the board (and the clock now and then) is saved as the
// game to resume within half a second, on a worker thread, so a kill loses at most that;
// a save that fails is shown to the player. On a desktop it also redoes what undo took
// back, and its actions (undo, redo, check, restart, back to the list, the genre's help
// page) carry the keyboard shortcuts and fill the window's menu. A genre subclass makes its
// board view and rules object in loadView() before calling this one's.
#pragma once

#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include <QAction>
#include <QLabel>

#include "board/level_image_view.h"
#include "board/screen_navigator.h"
#include "board/ui_board_view.h"
#include "core/board_data.h"
#include "core/problem.h"
#include "core/timer_logic.h"
#include "genres/hint.h"
#include "platform/image_button.h"
#include "platform/text_label.h"
#include "platform/view_controller.h"
#include "storage/background_writer.h"
#include "storage/problem_info_loader.h"

namespace lumisk {

class UIBoardViewController : public ViewController {
    Q_OBJECT
public:
    // How often the running clock alone is saved, in clock seconds.
    static constexpr int kClockSaveSeconds = 10;

    // Sets the three colours (initWithNibName:bundle: with nothing).
    UIBoardViewController();
    ~UIBoardViewController() override;

    // Builds the screen; the genre's board view and rules object exist already.
    void loadView() override;
    void viewDidAppear(bool animated) override;
    // enableRotateBoard, whatever the orientation asked for.
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) override;
    void willAnimateSecondHalfOfRotationFromInterfaceOrientation(InterfaceOrientation from,
                                                                 double duration) override;
    // Lays out every view; `fromPlatform` takes portrait or landscape from the interface
    // orientation, otherwise from the application frame's shape.
    void resize(bool fromPlatform);
    // The screen's place in a window's screen area: the layout holds for a board with the
    // panel beside it between a quarter and a half as thick as the board, so the screen takes
    // the largest frame of such a shape (long side over short side from kSquarestAspect to
    // kPhoneAspect) that fits the area less its quiet margin, centred. An upright screen in
    // an area wider than tall (turning is off) keeps the phone's 2 : 3.
    Rect screenFrame(float width, float height, InterfaceOrientation orientation) const override;
    // The squarest screen: the panel a quarter as thick as the board.
    static constexpr float kSquarestAspect = 1.25f;
    // The quiet margin kept round the screen: this part of the area's short side beyond
    // the phone's 320 points.
    static constexpr float kQuietMargin = 0.025f;
    static float quietMargin(float width, float height);
    // The panel length the pictures of the labels were drawn for (the phone's 320 points).
    static constexpr float kPhonePanelLength = 320;

    // Loads a problem, with its saved moves when `load` is set and it is unfinished.
    void loadProblem(std::shared_ptr<Problem> problem, bool load);
    // Loads a resumed game; a negative clock value loads the board but leaves the labels.
    void resumeProblem(const ProblemAndHistory& record);
    // Fills the labels and restarts the clock at `clock`, showing it at once.
    void updateTime(int clock);
    // The clock's callback.
    void updateClockLabel(const std::string& text);

    // The button actions.
    void doCheck();
    void doClear();
    void doUndo();
    void doQuit();
    void doAuthor();
    // Makes again the move undone last, if any.
    void doRedo();
    // Asks the navigator for the genre's help page.
    void doHelp();
    // Shows the next step from the player's marks: its places marked on the board and its
    // reason in a notice over the board; marks against the solution are shown in its place.
    // Pressed again while a step is shown (or Return then), makes the step's moves.
    void doHint();
    // Marks every place whose mark contradicts the solution, and says how many there are.
    void doFindMistakes();
    // Makes the moves of the step shown, as ordinary moves; false when none is shown.
    bool applyHint();
    // The step shown, if any.
    const std::optional<solver::Hint>& shownHint() const { return shownHint_; }
    // The notice of a hint or of the mistakes found; null until one was shown.
    QLabel* hintNotice() const { return hintNotice_; }
    // Restart without asking; the clock runs on.
    void clearStatus();
    // Quit and save: the problem becomes unfinished with its moves and clock. False (and
    // the failure shown) when it could not be saved; the game then stays on the screen and
    // goes on being saved for resuming.
    bool saveProblemHistory();
    // Leave without saving: the game saved for resuming is dropped.
    void discardGame();
    // Leaves for the collection list; this screen may be discarded during the call.
    void returnProblemCollection();
    // Saves the whole game (moves and clock) for resuming, at once; nothing once the
    // problem is solved or when none was loaded. The application calls it when it ends.
    WriteResult suspendedBoard();

    // The one notice of a changed game: the board data calls it after a move, an undo or a
    // restart (and so would any other change). Saves the game for resuming within
    // kAutosaveDelayMs; several changes meanwhile make one write.
    void boardChanged();
    // Writes a change not yet saved now and waits until every save handed to the worker is
    // on disk.
    void flushAutosave();
    // The problem was solved on this screen.
    bool solved() const { return solved_; }

    // The genre's board view and rules object; null in the base.
    virtual UIBoardView* boardView() { return nullptr; }
    virtual BoardData* boardData() { return nullptr; }

    const Color& standardTimeColor() const { return standardTimeColor_; }
    void setStandardTimeColor(const Color& c) { standardTimeColor_ = c; }
    const Color& shiftControllColor() const { return shiftControllColor_; }
    void setShiftControllColor(const Color& c) { shiftControllColor_ = c; }
    const Color& errorControllColor() const { return errorControllColor_; }
    void setErrorControllColor(const Color& c) { errorControllColor_ = c; }

    bool enableRotateBoard() const { return enableRotateBoard_; }
    bool enableStandardTime() const { return enableStandardTime_; }
    bool enableShiftMode() const { return enableShiftMode_; }

    // The help page of the genre (a page of the bundle's documents, without ".html") and
    // the genre's name; set by whoever makes the screen.
    void setHelpPage(std::string page, std::string genreName) {
        helpPage_ = std::move(page);
        genreName_ = std::move(genreName);
    }
    const std::string& helpPage() const { return helpPage_; }
    const std::string& genreName() const { return genreName_; }

    // The screen's actions, once the view is built (owned by the root view): each has its
    // shortcut (Ctrl+Z; Ctrl+Shift+Z and Ctrl+Y; Ctrl+Return; Ctrl+R; Escape; F1), active
    // while the screen's window is. Undo, redo, restart and back to the list are disabled
    // during error display, as their buttons are.
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }
    QAction* checkAction() const { return checkAction_; }
    QAction* restartAction() const { return restartAction_; }
    QAction* quitAction() const { return quitAction_; }
    QAction* helpAction() const { return helpAction_; }
    // Hint (H) and find mistakes (Ctrl+M).
    QAction* hintAction() const { return hintAction_; }
    QAction* mistakesAction() const { return mistakesAction_; }
    // For a menu about to show: undo and redo also greyed while there is nothing to take
    // back or to make again. restoreActions() lifts that again for the shortcuts.
    void updateActionsForMenu();
    void restoreActions();

    // Where the screen goes when left (not owned); without one it stays.
    void setNavigator(ScreenNavigator* navigator) { navigator_ = navigator; }
    // The save store the screen reads its settings and saved moves from and saves to (not
    // owned; it outlives the screen). Call before the view is built. Without one the screen
    // reads nothing and every save fails, as with no documents directory.
    void setSaveStore(ProblemInfoLoader& store) { store_ = &store; }
    // The clock's timer source; call before the view is built. Default: Qt timers.
    void setTimerScheduler(TimerScheduler& scheduler) { scheduler_ = &scheduler; }

    // The parts of the screen, once the view is built (the root view owns them).
    QWidget* controllsView() const { return controllsView_; }
    QWidget* labelsView() const { return labelsView_; }
    TextLabel* nameLabel() const { return nameLabel_; }
    LevelImageView* levelLabel() const { return levelLabel_; }
    ImageButton* authorButton() const { return authorButton_; }
    TextLabel* timeLabel() const { return timeLabel_; }
    TextLabel* standardTimeLabel() const { return standardTimeLabel_; }
    QWidget* buttonsView() const { return buttonsView_; }
    ImageButton* retryButton() const { return retryButton_; }
    ImageButton* undoButton() const { return undoButton_; }
    ImageButton* checkButton() const { return checkButton_; }
    ImageButton* quitButton() const { return quitButton_; }
    TimerLogic* timerLogic() const { return timerLogic_.get(); }

protected:
    // Set by the genre in its loadView(), before calling this class's.
    void setEnableStandardTime(bool enable) { enableStandardTime_ = enable; }
    void setEnableShiftMode(bool enable) { enableShiftMode_ = enable; }

private:
    ImageButton* makeToolButton(QWidget* parent, const char* image,
                                void (UIBoardViewController::*action)());
    void setToolsEnabled(bool enabled);
    // Scales the badge's and the author button's pictures with the panel.
    void scalePictures();
    // A problem is on the board now: its game is saved from here on (and once at once).
    void startPlaying(int clock);
    // The clock's tick: the clock alone is saved every kClockSaveSeconds.
    void clockTicked();
    // Takes the snapshot of the game and hands it to the worker.
    void autosaveNow();
    // Drops a waiting autosave and waits for the one being written, before a save of this
    // thread's own.
    void stopAutosave();
    // The result of a save: a failure is shown once until a save succeeds again, unless
    // `always` (the player asked for this save).
    void reportSave(const WriteResult& result, bool always);
    void makeActions(QWidget& root);
    QAction* makeAction(QWidget& root, const char* textKey, const QList<QKeySequence>& keys,
                        void (UIBoardViewController::*action)());

    // Qt's widget tree owns these; they live as long as the root view.
    QWidget* controllsView_ = nullptr;
    QWidget* labelsView_ = nullptr;
    TextLabel* nameLabel_ = nullptr;
    LevelImageView* levelLabel_ = nullptr;
    ImageButton* authorButton_ = nullptr;
    TextLabel* timeLabel_ = nullptr;
    TextLabel* standardTimeLabel_ = nullptr;
    QWidget* buttonsView_ = nullptr;
    ImageButton* retryButton_ = nullptr;
    ImageButton* undoButton_ = nullptr;
    ImageButton* checkButton_ = nullptr;
    ImageButton* quitButton_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* checkAction_ = nullptr;
    QAction* restartAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* hintAction_ = nullptr;
    QAction* mistakesAction_ = nullptr;
    // The solution of the problem on the board, found at the first hint or mistake search.
    const solver::HintFinder* hintFinder();
    void showHintNotice(const std::string& text);
    // Takes the hint's marks and notice away.
    void clearHint();
    std::optional<solver::HintFinder> hintFinder_;
    std::shared_ptr<Problem> hintProblem_;
    std::string hintError_;
    std::optional<solver::Hint> shownHint_;
    QLabel* hintNotice_ = nullptr;  // a child of the root view, once shown
    bool toolsEnabled_ = true;
    std::string helpPage_;
    std::string genreName_;
    std::unique_ptr<TimerLogic> timerLogic_;
    bool enableRotateBoard_ = false;
    bool enableStandardTime_ = false;
    bool enableShiftMode_ = false;
    Color standardTimeColor_;
    Color shiftControllColor_;
    Color errorControllColor_;
    ScreenNavigator* navigator_ = nullptr;
    // The panel's size last laid out: its thickness v and length L.
    float panelThickness_ = 0;
    float panelLength_ = 0;
    TimerScheduler* scheduler_;
    // Autosave: the timer coalesces changes, the writer writes off this thread.
    QTimer* autosaveTimer_;  // a child of this screen
    bool playing_ = false;   // a problem is loaded and not solved
    bool solved_ = false;
    bool saveFailing_ = false;
    int savedClock_ = 0;
    // A store without directories, until setSaveStore() names the application's.
    std::unique_ptr<ProblemInfoLoader> noStore_;
    ProblemInfoLoader* store_;
    std::unique_ptr<BackgroundWriter> autosave_;
};

}  // namespace lumisk

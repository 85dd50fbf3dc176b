// The game screen frame shared by every genre.
#include "board/ui_board_view_controller.h"

#include <algorithm>
#include <cstdio>

#include "board/alert_button_event_delegate.h"
#include "board/ui_touchable_view.h"
#include "core/application_badge.h"
#include "genres/genre_registry.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/localized_string.h"
#include "platform/qt_timer_scheduler.h"
#include "platform/save_failure_alert.h"
#include "platform/view_frame.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// Runs the screen around a puzzle board: it builds and lays out the labels, tool buttons and menu
// actions, loads or resumes a game, keeps the clock, and drives check, undo, hints and saving.
// loadView() has to come first, since it creates the widgets and the timer that the rest relies
// on. While playing_ is true, a change on the board reaches boardChanged(), which drops the shown
// hint and starts a delayed autosave; the snapshot is taken on this thread and written by a
// worker. Solving or discarding the game clears playing_, which shuts that path. toolsEnabled_
// freezes editing while errors are displayed.
constexpr Color kWhite{1, 1, 1, 1};

// A key that is missing from the defaults counts as switched off.
bool setting(const Value::Dictionary& defaults, const char* key) {
    const auto it = defaults.find(key);
    return it != defaults.end() && it->second.boolean();
}

// An absent text becomes a null QString, which a label shows as blank.
QString qs(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

std::string text(const char* key) {
    return localizedString(key);
}

// The text of a format with one string placeholder ("%@") filled in.
std::string formatWithString(std::string format, const std::string& value) {
    // Only the first placeholder is filled, and the inserted value is not scanned again: "Help:
    // %@" with "Maze" gives "Help: Maze". A format without a placeholder comes back unchanged.
    if (const auto at = format.find("%@"); at != std::string::npos) {
        format.replace(at, 2, value);
    }
    return format;
}

}  // namespace

// store_ starts out pointing at the placeholder store held by noStore_. Members are initialised in
// the order the header declares them, so noStore_ has to stay declared before store_.
UIBoardViewController::UIBoardViewController()
    : standardTimeColor_{0.5f, 0.5f, 0.5f, 1.0f},
      shiftControllColor_{1.0f, 0.937f, 0.522f, 1.0f},
      errorControllColor_{1.0f, 0.6f, 0.6f, 1.0f},
      scheduler_(&QtTimerScheduler::shared()),
      autosaveTimer_(new QTimer(this)),
      noStore_(std::make_unique<ProblemInfoLoader>(StoreDirectories{})),
      store_(noStore_.get()),
      autosave_(std::make_unique<BackgroundWriter>([this](const WriteResult& result) {
          // On the worker thread: the answer goes to this thread's event loop, and is
          // dropped when the screen is gone by then.
          QMetaObject::invokeMethod(
              this, [this, result] { reportSave(result, false); }, Qt::QueuedConnection);
      })) {
    // Single shot: each autosave needs a fresh start of the timer from boardChanged(), so an
    // untouched board causes no repeated writes.
    autosaveTimer_->setSingleShot(true);
    autosaveTimer_->setInterval(kAutosaveDelayMs);
    QObject::connect(autosaveTimer_, &QTimer::timeout, this, [this] { autosaveNow(); });
}

// The writer's callback captures this screen, so the writer is ended in the destructor body, while
// the other members and the base object still exist.
UIBoardViewController::~UIBoardViewController() {
    // A save handed over is still written; then no answer can come from the worker.
    autosave_.reset();
}

// Connects a picture button to a member function without arguments. Passing this as the context
// object makes Qt cut the connection when the controller is destroyed, even if the button still
// exists.
ImageButton* UIBoardViewController::makeToolButton(QWidget* parent, const char* image,
                                                   void (UIBoardViewController::*action)()) {
    auto* button = new ImageButton(parent);  // owned by `parent`
    button->setBackgroundImage(image);
    QObject::connect(button, &QAbstractButton::clicked, this,
                     [this, action] { (this->*action)(); });
    return button;
}

QAction* UIBoardViewController::makeAction(QWidget& root, const char* textKey,
                                           const QList<QKeySequence>& keys,
                                           void (UIBoardViewController::*action)()) {
    auto* item = new QAction(QString::fromStdString(text(textKey)), &root);  // owned by root
    item->setShortcuts(keys);
    item->setShortcutContext(Qt::WindowShortcut);
    // Qt fires the shortcut of an action only when the action belongs to a widget, so without this
    // the keys would do nothing unless some menu also held the action.
    root.addAction(item);
    QObject::connect(item, &QAction::triggered, this, [this, action] { (this->*action)(); });
    return item;
}

void UIBoardViewController::makeActions(QWidget& root) {
    undoAction_ = makeAction(root, "MenuUndo", {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                             &UIBoardViewController::doUndo);
    redoAction_ = makeAction(
        root, "MenuRedo",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        &UIBoardViewController::doRedo);
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter, so
    // both are listed.
    checkAction_ = makeAction(
        root, "MenuCheck",
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
        &UIBoardViewController::doCheck);
    restartAction_ = makeAction(root, "MenuRestart", {QKeySequence(Qt::CTRL | Qt::Key_R)},
                                &UIBoardViewController::doClear);
    quitAction_ = makeAction(root, "MenuBackToList", {QKeySequence(Qt::Key_Escape)},
                             &UIBoardViewController::doQuit);
    helpAction_ = makeAction(root, "MenuGenreHelpFormat", {QKeySequence(Qt::Key_F1)},
                             &UIBoardViewController::doHelp);
    // makeAction() has set the raw format with its placeholder as the text; this replaces it with
    // the genre's name filled in. genreName_ therefore has to be set before the view is loaded.
    helpAction_->setText(
        QString::fromStdString(formatWithString(text("MenuGenreHelpFormat"), genreName_)));
    hintAction_ =
        makeAction(root, "MenuHint", {QKeySequence(Qt::Key_H)}, &UIBoardViewController::doHint);
    mistakesAction_ = makeAction(root, "MenuFindMistakes", {QKeySequence(Qt::CTRL | Qt::Key_M)},
                                 &UIBoardViewController::doFindMistakes);
}

// Builds the widget tree, then the actions, then the timer, and connects the board last, when the
// things its callbacks use exist. The geometry of the labels and buttons is left to resize().
void UIBoardViewController::loadView() {
    UIBoardView* board = boardView();
    // Root frame from the application frame, turned when the interface is.
    const Rect a = applicationFrame();
    const Rect rootFrame =
        isPortrait(interfaceOrientation()) ? a : Rect{a.y, a.x, a.height - a.y, a.width + a.y};
    std::unique_ptr<QWidget> root;
    // A plain observer: moving the unique_ptr into root transfers ownership but leaves the object
    // where it is, so this pointer stays valid.
    UITouchableView* touchable = nullptr;
    if (enableShiftMode_) {
        auto view = std::make_unique<UITouchableView>();
        touchable = view.get();
        root = std::move(view);
    } else {
        root = std::make_unique<QWidget>();
    }
    setViewBackgroundColor(*root, kWhite);
    setViewFrame(*root, rootFrame);

    const Value::Dictionary defaults = store_->resources().standardUserDefaults();
    enableRotateBoard_ = setting(defaults, "rotate_board");
    // The user setting can only turn shift mode off, not on. The root view has been chosen by now,
    // so with the setting off a UITouchableView stays as the root but is given no board below.
    enableShiftMode_ = enableShiftMode_ && setting(defaults, "shift_board");

    // Views stack: root <- board view, controls; controls <- labels, buttons.
    if (board) {
        // Qt parents own their children, so from here the board belongs to the root view. Being
        // the first child, it also lies beneath the controls added after it.
        board->setParent(root.get());
    }
    controllsView_ = new QWidget(root.get());
    labelsView_ = new QWidget(controllsView_);
    buttonsView_ = new QWidget(controllsView_);
    nameLabel_ = new TextLabel(labelsView_);
    nameLabel_->setTextAlignment(Qt::AlignRight);
    nameLabel_->setAdjustsFontSizeToFitWidth(true);
    levelLabel_ = new LevelImageView(labelsView_);
    authorButton_ = new ImageButton(labelsView_);
    authorButton_->setImage("author.png");
    QObject::connect(authorButton_, &QAbstractButton::clicked, this, [this] { doAuthor(); });
    // The standard time label is optional: standardTimeLabel_ has to be tested before use, as
    // resize() and updateTime() do.
    if (enableStandardTime_) {
        standardTimeLabel_ = new TextLabel(labelsView_);
        standardTimeLabel_->setTextAlignment(Qt::AlignRight);
        standardTimeLabel_->setAdjustsFontSizeToFitWidth(true);
    }
    timeLabel_ = new TextLabel(labelsView_);
    timeLabel_->setTextAlignment(Qt::AlignRight);
    timeLabel_->setAdjustsFontSizeToFitWidth(true);
    retryButton_ = makeToolButton(buttonsView_, "retry.png", &UIBoardViewController::doClear);
    undoButton_ = makeToolButton(buttonsView_, "undo.png", &UIBoardViewController::doUndo);
    checkButton_ = makeToolButton(buttonsView_, "check.png", &UIBoardViewController::doCheck);
    quitButton_ = makeToolButton(buttonsView_, "quit.png", &UIBoardViewController::doQuit);

    makeActions(*root);

    if (touchable && enableShiftMode_) {
        touchable->setBoardView(board);
        touchable->setTouchColor(shiftControllColor_);
    }
    if (board) {
        board->setEnableTouchClickSound(setting(defaults, "touch_sound"));
    }
    setView(std::move(root));

    // Each clock text from the timer updates the label and then gives clockTicked() the chance to
    // ask for a save, so that thinking time is kept even when no move is made.
    timerLogic_ = std::make_unique<TimerLogic>(0, *scheduler_, [this](const std::string& clock) {
        updateClockLabel(clock);
        clockTicked();
    });
    if (board) {
        board->changeEditorStatus(UIBoardView::kEditorStatusEditing, std::nullopt);
        board->resetTouchMode();
        // The board only borrows the timer. Anyone who replaces timerLogic_ has to hand the new
        // pointer to the board as well.
        board->setTimerLogic(timerLogic_.get());
    }
    if (board) {
        // The result tells the board whether the key was used up by a shown hint; false means that
        // no hint was applied.
        board->setReturnKeyHandler([this] { return applyHint(); });
    }
    if (BoardData* data = boardData()) {
        nameLabel_->setText(qs(data->problem()->name()));
        // This listener is how moves, and undo and redo where they report a change, lead to an
        // autosave and to the removal of an outdated hint.
        data->setChangeListener([this] { boardChanged(); });
    }
}

// The first real layout happens here. It passes false, so resize() judges the orientation by the
// shape of the frame; a rotation passes true and relies on the interface orientation.
void UIBoardViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    resize(false);
    // The keys go to the board.
    if (UIBoardView* board = boardView()) {
        board->setFocus(Qt::OtherFocusReason);
    }
}

bool UIBoardViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) {
    return enableRotateBoard_;
}

void UIBoardViewController::willAnimateSecondHalfOfRotationFromInterfaceOrientation(
    InterfaceOrientation, double) {
    resize(true);
}

// Finds the largest allowed screen shape inside a window: the margin is taken off both sides
// first, then the ratio of long to short side is limited to the range from kSquarestAspect to
// kPhoneAspect.
Rect UIBoardViewController::screenFrame(float width, float height,
                                        InterfaceOrientation orientation) const {
    // A quiet margin around the screen in windows larger than the phone, growing with
    // the window (none on the phone's 320 points).
    const float margin = quietMargin(width, height);
    width -= 2 * margin;
    height -= 2 * margin;
    const bool upright = isPortrait(orientation);
    const float longSide = upright ? height : width;
    const float shortSide = upright ? width : height;
    const Rect area{margin, margin, width, height};
    // Catches a zero or negative short side before the division below, and a window lying across
    // the requested orientation, such as a wide window with an upright screen. Both use the
    // phone's aspect.
    if (!(shortSide > 0) || shortSide > longSide) {
        return fittedFrame(area, kPhoneAspect, upright);
    }
    return fittedFrame(area, std::clamp(longSide / shortSide, kSquarestAspect, kPhoneAspect),
                       upright);
}

float UIBoardViewController::quietMargin(float width, float height) {
    // Proportional to how far the shorter side exceeds the phone's panel; the outer max keeps the
    // margin from going negative in smaller windows.
    return kQuietMargin * std::max(0.0f, std::min(width, height) - kPhonePanelLength);
}

void UIBoardViewController::scalePictures() {
    // On the phone's panel the pictures stand at their own size; elsewhere they grow and
    // shrink with the panel, and never outgrow their squares (7v/24). Not laid out yet: as
    // on the phone.
    if (!(panelLength_ > 0)) {
        return;
    }
    const double scale = panelLength_ / kPhonePanelLength;
    const double square = 7.0 * panelThickness_ / 24;
    // Takes the smaller of the panel's scale and the scale that fills the square. With a panel
    // length of twice the phone's and a thickness of 240, the square is 70, so a 40 by 30 picture
    // gets min(2, 70 / 40) = 1.75. A missing picture just gets the panel's scale.
    const auto fit = [&](const std::shared_ptr<const BundleImage>& image) {
        if (!image || image->isNull()) {
            return scale;
        }
        const QSizeF s = image->size();
        return std::min(scale, square / std::max(s.width(), s.height()));
    };
    // The panel thickness goes negative when the frame is squarer than the layout expects, which
    // would make the scale negative too; the max turns that into 0.
    levelLabel_->setPictureScale(std::max(0.0, fit(levelLabel_->image())));
    authorButton_->setImageScale(std::max(0.0, fit(authorButton_->image())));
}

// Places all views from the application frame. The board takes a square (widened by the status bar
// when lying), the controls take the remaining strip, and labels and buttons become two squares of
// side v within that strip. Does nothing until the view is loaded, since the widgets do not exist
// before.
void UIBoardViewController::resize(bool fromPlatform) {
    if (!isViewLoaded()) {
        return;
    }
    const Rect a = applicationFrame();
    const Rect bar = statusBarFrame();
    const bool portrait = fromPlatform ? isPortrait(interfaceOrientation()) : a.width < a.height;
    const float W = portrait ? a.width : a.height - a.y;
    const float H = portrait ? a.height : a.width + a.y;
    const float S = portrait ? bar.height : bar.width;

    // v is the thickness of the control strip, L its length and C the gap around the two squares.
    // Upright with W = 320, H = 460 and S = 20: v = 140, L = 320 and C = (320 - 280 - 20) / 3,
    // about 6.67. The labels then start at 6.67 and the buttons at 140 + 13.33 = 153.33.
    const float v = portrait ? H - W : W - H - 2 * S;
    const float L = portrait ? W : H;
    const float C = static_cast<float>((static_cast<double>(L) - 2.0 * v - S) / 3.0);
    if (UIBoardView* board = boardView()) {
        setViewFrame(*board, portrait ? Rect{0, 0, W, W} : Rect{0, 0, H + 2 * S, H});
    }
    setViewFrame(*controllsView_, portrait ? Rect{0, W, W, H - W} : Rect{H + 2 * S, 0, v, H});
    setViewFrame(*labelsView_, portrait ? Rect{C, 0, v, v} : Rect{0, C, v, v});
    setViewFrame(*buttonsView_, portrait ? Rect{v + 2 * C, 0, v, v} : Rect{0, v + 2 * C, v, v});

    // The top row fills the width of the square: 10/24 for the name and 7/24 for each picture. The
    // pictures start 5v/48 down, which centres their 14v/48 height in the upper half (5 + 14 + 5 =
    // 24).
    setViewFrame(*nameLabel_, {0, 0, 10 * v / 24, v / 2});
    nameLabel_->setFont(boldSystemFontOfSize(15 * v / 48));
    setViewFrame(*levelLabel_, {10 * v / 24, 5 * v / 48, 7 * v / 24, 7 * v / 24});
    setViewFrame(*authorButton_, {17 * v / 24, 5 * v / 48, 7 * v / 24, 7 * v / 24});
    if (standardTimeLabel_) {
        setViewFrame(*standardTimeLabel_, {0, v / 2, v, v / 6});
        standardTimeLabel_->setFont(
            fontWithName(kSystemFontName, static_cast<double>(v) * 0.8 / 6));
        standardTimeLabel_->setTextColor(standardTimeColor_);
        // The standard time ends at v/2 + v/6 = 16v/24, so the clock starts one 24th lower and
        // ends at 23v/24. Without that label the clock moves up into its place.
        setViewFrame(*timeLabel_, {0, 17 * v / 24, v, v / 4});
    } else {
        setViewFrame(*timeLabel_, {0, v / 2, v, v / 4});
    }
    timeLabel_->setFont(boldSystemFontOfSize(v * 0.25 * 0.95));

    // Kept for scalePictures(), which updateTime() calls again when the level picture changes
    // without a new layout. Both have to be set before the call below.
    panelThickness_ = v;
    panelLength_ = L;
    scalePictures();

    const float half = v / 2;
    setViewFrame(*retryButton_, {0, 0, half, half});
    setViewFrame(*undoButton_, {half, 0, half, half});
    setViewFrame(*checkButton_, {0, half, half, half});
    setViewFrame(*quitButton_, {half, half, half, half});
    if (UIBoardView* board = boardView()) {
        board->setNeedsDisplay();
    }
}

// Opens a problem from the collection. Its saved history is read only when load is true and the
// problem is unfinished; otherwise the store starts it afresh.
void UIBoardViewController::loadProblem(std::shared_ptr<Problem> problem, bool load) {
    BoardData* data = boardData();
    if (!data || !problem) {
        return;
    }
    // The collection name and the loadable flag are taken now because the problem is moved away
    // further down and the pointer is empty after that.
    const std::string collection = problem->collection().value_or("");
    const bool loadable = BoardData::canLoad(*problem);
    std::optional<Value::Array> history;
    WriteResult opened;
    if (load && problem->status() == kStatusUnfinished) {
        history = store_->loadHistory(collection, problem->cono(), &opened);
    } else {
        history = store_->startProblem(collection, problem->cono(), &opened);
    }
    const int clock = data->loadProblem(std::move(problem), history);
    updateTime(clock);
    boardView()->setNeedsDisplay();
    // A problem that cannot be loaded is not marked as being played, which keeps the autosave from
    // replacing the resume file with it.
    if (loadable) {
        startPlaying(clock);
    }
    // Comes last, so a storage failure is shown but does not stop the game from opening.
    reportSave(opened, false);
}

// Continues the game from a resume record, without asking the store for a history. A negative
// clock leaves the labels and the timer as they were, although a loadable problem still counts as
// being played, from 0.
void UIBoardViewController::resumeProblem(const ProblemAndHistory& record) {
    BoardData* data = boardData();
    if (!data) {
        return;
    }
    const int clock = data->loadProblem(record.problem(), record.history());
    if (record.problem() && BoardData::canLoad(*record.problem())) {
        // The resume file stays until this first save of the resumed game replaces it.
        startPlaying(std::max(clock, 0));
    }
    if (clock < 0) {
        return;
    }
    updateTime(clock);
    boardView()->setNeedsDisplay();
}

// Fills the labels from the current problem and sets the clock. The view has to be loaded, because
// both the labels and the timer come from loadView().
void UIBoardViewController::updateTime(int clock) {
    BoardData* data = boardData();
    if (!data || !isViewLoaded()) {
        return;
    }
    const Problem& problem = *data->problem();
    nameLabel_->setText(qs(problem.name()));
    levelLabel_->setLevel(problem.level(), false);
    // The new level picture may have another size, so the scale is worked out again.
    scalePictures();
    if (standardTimeLabel_ && problem.standardTime()) {
        standardTimeLabel_->setText(
            QString::fromStdString(ResourceUtility::formatStandardTime(*problem.standardTime())));
    }
    timerLogic_->setTimerCount(clock);
    timerLogic_->printClock();
}

void UIBoardViewController::updateClockLabel(const std::string& clock) {
    if (timeLabel_) {
        timeLabel_->setText(QString::fromStdString(clock));
    }
}

// The check button is left enabled on purpose of control flow: doCheck() is the way out of the
// error display, and locking it would trap the player there.
void UIBoardViewController::setToolsEnabled(bool enabled) {
    toolsEnabled_ = enabled;
    retryButton_->setEnabled(enabled);
    undoButton_->setEnabled(enabled);
    quitButton_->setEnabled(enabled);
    authorButton_->setEnabled(enabled);
    restoreActions();
}

void UIBoardViewController::restoreActions() {
    // The actions are created together in makeActions(), so testing one tells whether the others
    // exist.
    if (!undoAction_) {
        return;
    }
    for (QAction* action : {undoAction_, redoAction_, restartAction_, quitAction_}) {
        action->setEnabled(toolsEnabled_);
    }
}

// Greys out undo and redo when there is nothing to undo or redo. A disabled QAction also ignores
// its shortcut, so this state suits an open menu only; restoreActions() lifts it, or Ctrl+Z would
// stay dead after the next move.
void UIBoardViewController::updateActionsForMenu() {
    restoreActions();
    if (BoardData* data = boardData(); data && undoAction_) {
        undoAction_->setEnabled(toolsEnabled_ && data->canUndo());
        redoAction_->setEnabled(toolsEnabled_ && data->canRedo());
    }
}

// Works as a toggle: while errors are displayed it returns to editing, otherwise it checks the
// board and either shows the errors and locks the tools or finishes the game.
void UIBoardViewController::doCheck() {
    UIBoardView* board = boardView();
    BoardData* data = boardData();
    if (!board || !data) {
        return;
    }
    if (board->editorStatus() == UIBoardView::kEditorStatusErrorDisplay) {
        board->changeEditorStatus(UIBoardView::kEditorStatusEditing, std::nullopt);
        setToolsEnabled(true);
        setViewBackgroundColor(*controllsView_, std::nullopt);
        board->setNeedsDisplay();
        return;
    }
    const CompletionResult result = data->compleateCheck();
    if (!isSolved(result)) {
        board->changeEditorStatus(UIBoardView::kEditorStatusErrorDisplay, result);
        setToolsEnabled(false);
        setViewBackgroundColor(*controllsView_, errorControllColor_);
        board->setNeedsDisplay();
        return;
    }
    // No save of the game may follow the solve: a solved board is no game to resume.
    stopAutosave();
    playing_ = false;
    solved_ = true;
    // The timer stops before its count is read, so the time recorded with the solution is the
    // final one.
    timerLogic_->stopTimer();
    data->updateComplete(timerLogic_->timerCount());
    const WriteResult stored = store_->updateComplete(*data->problem());
    AlertView::show(
        std::make_unique<AlertView>(
            text("BoardCheckCompleteTitle"), text("BoardCheckCompleteMessage"),
            std::make_unique<AlertButtonEventDelegate>(this, AlertButtonEventDelegate::kTypeSolved),
            std::vector<std::string>{text("BoardCheckCompleteReturn")}),
        view());
    reportSave(stored, true);
}

// Only asks the question; the board is untouched here. The clearing itself is done by
// clearStatus().
void UIBoardViewController::doClear() {
    AlertView::show(
        std::make_unique<AlertView>(
            text("BoardRestartTitle"), text("BoardRestartMessage"),
            std::make_unique<AlertButtonEventDelegate>(this,
                                                       AlertButtonEventDelegate::kTypeRestart),
            std::vector<std::string>{text("BoardRestartYesButton"), text("BoardRestartNoButton")},
            1),
        view());
}

void UIBoardViewController::clearStatus() {
    if (BoardData* data = boardData(); data && data->clearStatus()) {
        boardView()->setNeedsDisplay();
    }
}

void UIBoardViewController::doUndo() {
    if (BoardData* data = boardData(); data && data->undoStatus()) {
        boardView()->setNeedsDisplay();
    }
}

void UIBoardViewController::doRedo() {
    // Error display freezes the board, as it does for undo.
    if (!toolsEnabled_) {
        return;
    }
    if (BoardData* data = boardData(); data && data->redoStatus()) {
        boardView()->setNeedsDisplay();
    }
}

void UIBoardViewController::doHelp() {
    if (navigator_ && !helpPage_.empty()) {
        navigator_->showHelpPage(helpPage_, genreName_);
    }
}

// Only offers the choices of saving, dismissing or staying. The work behind them lies in
// saveProblemHistory(), discardGame() and returnProblemCollection().
void UIBoardViewController::doQuit() {
    ActionSheet::showInView(
        std::make_unique<ActionSheet>(
            text("BoardQuitMessage"),
            std::make_unique<AlertButtonEventDelegate>(this, AlertButtonEventDelegate::kTypeQuit),
            std::vector<std::string>{text("BoardQuitYesSaveButton"),
                                     text("BoardQuitYesDismissButton"), text("BoardQuitNoButton")},
            2),
        view());
}

// Saves the game to its collection and returns false when there is no board data or the write
// fails, so a caller can keep the screen open. Autosaving stops first, so no delayed resume save
// follows the game that was just stored.
bool UIBoardViewController::saveProblemHistory() {
    BoardData* data = boardData();
    if (!data) {
        return false;
    }
    stopAutosave();
    Problem& problem = *data->problem();
    problem.setSaveTimerCount(timerLogic_->timerCount());
    // Has to be read before the save, which changes the status. A solved problem that becomes
    // unfinished again adds one to the badge.
    const bool wasSolved = problem.status() == kStatusSolved;
    const WriteResult saved =
        store_->saveDataBoard(problem, data->saveHistory(true), data->saveHistory(false));
    if (!saved) {
        reportSave(saved, true);
        boardChanged();  // the game stays here, saved for resuming as before
        return false;
    }
    if (wasSolved) {
        // Saving made it unfinished again.
        ApplicationBadge::setNumber(ApplicationBadge::number() + 1);
    }
    return true;
}

// The autosave is stopped before the resume file is removed; a save still waiting on the timer
// would otherwise write the file again.
void UIBoardViewController::discardGame() {
    stopAutosave();
    playing_ = false;
    // A resume file that cannot be removed stays and is offered by the menu; that loses
    // nothing, so it is not shown.
    store_->discardResumeData();
}

void UIBoardViewController::returnProblemCollection() {
    BoardData* data = boardData();
    if (!navigator_ || !data) {
        return;
    }
    const std::string collection = data->problem()->collection().value_or("");
    // The navigator may discard this screen: nothing here is touched afterwards.
    navigator_->changeViewProblemCollection(collection, std::nullopt, false);
}

// Saves the game for resuming directly on this thread and returns the result. With no game in play
// there is nothing to lose, so that counts as success.
WriteResult UIBoardViewController::suspendedBoard() {
    BoardData* data = boardData();
    if (!data || !timerLogic_ || !playing_) {
        return WriteResult::success();
    }
    stopAutosave();
    data->problem()->setSaveTimerCount(timerLogic_->timerCount());
    savedClock_ = timerLogic_->timerCount();
    WriteResult saved = store_->saveResumeDataBoard(data->saveHistory(true));
    if (!saved) {
        // The application is ending: no alert could be answered.
        std::fprintf(stderr, "lumisk: the game could not be saved: %s\n", saved.error.c_str());
    }
    return saved;
}

void UIBoardViewController::startPlaying(int clock) {
    playing_ = true;
    solved_ = false;
    // The clock at the start counts as saved, so clockTicked() measures from here and not from the
    // previous game.
    savedClock_ = clock;
    boardChanged();
}

// A running timer is not restarted: a steady stream of moves cannot push the save back, and a
// change waits for one delay at most before it is submitted.
void UIBoardViewController::boardChanged() {
    clearHint();
    if (playing_ && !autosaveTimer_->isActive()) {
        autosaveTimer_->start();
    }
}

// Compares with the clock of the last save. If kClockSaveSeconds were 30 and the last save stood
// at 100, the tick at 130 would ask for the next one; savedClock_ moves on when that save is
// taken.
void UIBoardViewController::clockTicked() {
    if (playing_ && timerLogic_ && timerLogic_->timerCount() - savedClock_ >= kClockSaveSeconds) {
        boardChanged();
    }
}

void UIBoardViewController::autosaveNow() {
    autosaveTimer_->stop();
    BoardData* data = boardData();
    if (!playing_ || !data || !timerLogic_) {
        return;
    }
    savedClock_ = timerLogic_->timerCount();
    // The clock has to be in the problem before the snapshot is taken.
    data->problem()->setSaveTimerCount(savedClock_);
    // The store outlives the screen, and the screen's destructor waits for the worker.
    autosave_->submit([store = store_, snapshot = data->saveHistory(true)] {
        return store->saveResumeDataBoard(snapshot);
    });
}

// A change still waiting on the timer has not reached the writer, so it is submitted first;
// flushing the writer alone would miss it.
void UIBoardViewController::flushAutosave() {
    if (autosaveTimer_->isActive()) {
        autosaveNow();
    }
    autosave_->flush();
}

// Both steps are needed: the timer holds a change not yet submitted, the writer holds what was
// already handed over.
void UIBoardViewController::stopAutosave() {
    autosaveTimer_->stop();
    autosave_->cancel();
}

// Shows one alert for a run of failures, so a full disk does not raise one at every autosave. With
// always false, fail, fail, success, fail alerts on the first and the fourth. Actions the player
// asked for pass true and are reported each time.
void UIBoardViewController::reportSave(const WriteResult& result, bool always) {
    if (result) {
        saveFailing_ = false;
        return;
    }
    if (saveFailing_ && !always) {
        return;
    }
    saveFailing_ = true;
    showSaveFailure(result, view());
}

void UIBoardViewController::doAuthor() {
    BoardData* data = boardData();
    if (!data) {
        return;
    }
    const Problem& problem = *data->problem();
    const auto& author =
        ResourceUtility::currentLang() == "ja" ? problem.jaAuthor() : problem.enAuthor();
    AlertView::show(
        std::make_unique<AlertView>(
            formatWithString(text("BoardAuthorNameMessageFormat"), author.value_or("")),
            std::string(), nullptr, std::vector<std::string>{text("BoardAuthorNameClose")}, 0),
        view());
}

namespace {

// Picks the language of hint reasons from the first preferred language, whereas doAuthor() goes by
// currentLang().
bool readsJapanese() {
    return ResourceUtility::displayLanguage(ResourceUtility::firstPreferredLanguage()) == "ja";
}

// The answer positions a move writes: its cell or edge, or every cell of its rectangle.
std::vector<int> placesOf(const BoardData& board, const MoveRequest& move) {
    const GenreRules* genre = findGenreRules(board.problem()->puzzle());
    if (genre != nullptr && genre->moveShape == MoveShape::kEdge) {
        return {move.pos};
    }
    if (!move.area) {
        // Cells are numbered row by row: on a board 10 wide, x = 3 and y = 2 give 23.
        return {move.x + move.y * board.width()};
    }
    const auto& [sx, sy, ex, ey] = *move.area;
    std::vector<int> places;
    // The corners may come in any order, so each axis runs from the smaller to the larger value,
    // both included. On a board 10 wide, the corners (4, 1) and (3, 2) give 13, 14, 23 and 24.
    for (int y = std::min(sy, ey); y <= std::max(sy, ey); ++y) {
        for (int x = std::min(sx, ex); x <= std::max(sx, ex); ++x) {
            places.push_back(x + y * board.width());
        }
    }
    return places;
}

}  // namespace

// Opens a finder once per problem and reuses it. The returned pointer belongs to this class and
// holds only until a call made after another problem was loaded.
const solver::HintFinder* UIBoardViewController::hintFinder() {
    BoardData* data = boardData();
    if (!data) {
        return nullptr;
    }
    if (hintProblem_ != data->problem()) {
        // Remembered before opening, so a failure is remembered too: later calls return null for
        // this problem without trying again.
        hintProblem_ = data->problem();
        hintError_.clear();
        hintFinder_ = solver::HintFinder::open(hintProblem_, hintError_);
    }
    return hintFinder_ ? &*hintFinder_ : nullptr;
}

// Shows a text over the board. Place marks have to be set before this call, because their
// positions decide whether the notice goes to the head or the foot.
void UIBoardViewController::showHintNotice(const std::string& noticeText) {
    UIBoardView* board = boardView();
    if (!board || !board->parentWidget()) {
        return;
    }
    if (!hintNotice_) {
        hintNotice_ = new QLabel(board->parentWidget());  // owned by the root view
        hintNotice_->setObjectName(QStringLiteral("hintNotice"));
        hintNotice_->setWordWrap(true);
        hintNotice_->setAlignment(Qt::AlignCenter);
        // Lets clicks pass through, so the cells under the notice can still be played.
        hintNotice_->setAttribute(Qt::WA_TransparentForMouseEvents);
        hintNotice_->setStyleSheet(QStringLiteral(
            "background-color: rgba(255, 255, 255, 235); color: black; border: 2px solid "
            "rgb(0, 140, 242); border-radius: 6px; padding: 4px;"));
    }
    // The notice is a sibling of the board, so the board's geometry can be used for it directly.
    // For a board 320 wide the margin is 8, the width 304 and the font size 12.
    const QRect area = board->geometry();
    const int margin = std::max(4, area.width() / 40);
    const int width = std::max(40, area.width() - 2 * margin);
    hintNotice_->setFont(systemFontOfSize(std::clamp(area.width() / 26, 10, 18)));
    hintNotice_->setText(QString::fromStdString(noticeText));
    // Font and text have to be set by now, since the wrapped height depends on both. The result
    // stays between 20 and half the board's height, with the lower limit winning.
    const int height =
        std::max(20, std::min(area.height() / 2, hintNotice_->heightForWidth(width) + 4));
    // At the foot of the board, or at its head when the marked places lie lower down.
    float marked = 0;
    int count = 0;
    for (const auto& places : {board->hintedPlaces(), board->mistakenPlaces()}) {
        for (const int p : places) {
            if (const auto r = board->placeRect(p)) {
                marked += r->y + r->height / 2;
                ++count;
            }
        }
    }
    // Compares the average centre of the marks with the middle of the board. On a board 320 high,
    // marks centred at 250 and 290 average 270, past 160, so the notice goes to the head.
    const bool atHead = count > 0 && marked / static_cast<float>(count) > area.height() / 2.0f;
    hintNotice_->setGeometry(
        area.x() + margin, atHead ? area.y() + margin : area.y() + area.height() - height - margin,
        width, height);
    hintNotice_->show();
    // Puts the notice above its siblings, the board included.
    hintNotice_->raise();
}

// Forgets the hint, its marks and its notice together, so a hint that is no longer visible cannot
// be applied.
void UIBoardViewController::clearHint() {
    shownHint_.reset();
    if (UIBoardView* board = boardView()) {
        board->showPlaceMarks({}, {});
    }
    if (hintNotice_) {
        hintNotice_->hide();
    }
}

// Works in two presses: the first shows the next step with its reason, the second applies it
// through applyHint(). Mistakes and a solved board only give a notice and store no hint, so the
// next press asks the finder again.
void UIBoardViewController::doHint() {
    UIBoardView* board = boardView();
    BoardData* data = boardData();
    if (!board || !data || !toolsEnabled_ || solved_) {
        return;
    }
    if (applyHint()) {
        return;
    }
    const solver::HintFinder* finder = hintFinder();
    if (!finder) {
        showHintNotice(text("HintUnavailable"));
        return;
    }
    solver::Hint hint = finder->next(*data);
    if (hint.kind == solver::Hint::Kind::kMistakes) {
        board->showPlaceMarks({}, hint.mistakes);
        showHintNotice(text("HintMistakesFirst"));
        return;
    }
    if (hint.kind == solver::Hint::Kind::kSolved) {
        board->showPlaceMarks({}, {});
        showHintNotice(text("HintSolved"));
        return;
    }
    // Marks the cells the reasoning rests on together with the places the moves would write. A
    // place may occur twice.
    std::vector<int> places = hint.step.cells;
    for (const MoveRequest& move : hint.step.moves) {
        for (const int p : placesOf(*data, move)) {
            places.push_back(p);
        }
    }
    board->showPlaceMarks(std::move(places), {});
    showHintNotice((readsJapanese() ? hint.reason.ja : hint.reason.en) + "\n" + text("HintApply"));
    // Stored last, because the move empties the local hint whose reason was still needed above.
    // From here applyHint() has something to apply.
    shownHint_ = std::move(hint);
}

// Plays the moves of the shown hint and returns whether it did. If the genre has no rules, the
// hint is cleared and the result is false, so doHint() goes on to look for a hint.
bool UIBoardViewController::applyHint() {
    BoardData* data = boardData();
    UIBoardView* board = boardView();
    if (!shownHint_ || !data || !board || !toolsEnabled_) {
        return false;
    }
    const GenreRules* genre = findGenreRules(data->problem()->puzzle());
    // Each move tells the change listener, which takes the hint away: keep the moves.
    const std::vector<MoveRequest> moves = shownHint_->step.moves;
    clearHint();
    if (!genre) {
        return false;
    }
    // Each move is copied so that its time can be set to the board's present time instead of the
    // one it got when the hint was made.
    for (MoveRequest move : moves) {
        move.time = board->currentTime();
        genre->applyMove(*data, move);
    }
    board->setNeedsDisplay();
    return true;
}

void UIBoardViewController::doFindMistakes() {
    UIBoardView* board = boardView();
    BoardData* data = boardData();
    if (!board || !data || !toolsEnabled_ || solved_) {
        return;
    }
    // Drops a hint waiting to be applied, so the Return key cannot play it while the mistakes are
    // on show.
    clearHint();
    const solver::HintFinder* finder = hintFinder();
    if (!finder) {
        showHintNotice(text("HintUnavailable"));
        return;
    }
    const std::vector<int> mistakes = finder->mistakes(*data);
    board->showPlaceMarks({}, mistakes);
    showHintNotice(mistakes.empty() ? text("MistakesNone")
                                    : formatWithString(text("MistakesFoundFormat"),
                                                       std::to_string(mistakes.size())));
}

}  // namespace lumisk

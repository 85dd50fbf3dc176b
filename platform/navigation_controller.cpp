// The navigation stack and its title bar.
#include "platform/navigation_controller.h"

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/deferred_call.h"
#include "platform/fonts.h"
#include "platform/view_frame.h"

namespace lumisk {

namespace {

// Keeps a stack of screens, shows the last one below a painted title bar and tells screens when
// they come and go. A push or pop changes the stack, sizes and builds the top screen's view,
// refreshes the bar and then switches pages; once the controller has appeared, the appearance
// calls go around that switch. The back button and the keyboard shortcuts go through the same pop
// as direct callers. A screen whose title changes reaches the controller through its back pointer,
// and the bar is rewritten from the stack. A popped screen waits in a separate list for its
// destruction.
const QColor kBarTop = QColor::fromRgbF(0.69, 0.74, 0.80);
const QColor kBarBottom = QColor::fromRgbF(0.43, 0.52, 0.62);
const QColor kBarEdge = QColor::fromRgbF(0.18, 0.22, 0.28);
const QColor kTitleShadow = QColor::fromRgbF(0.2, 0.25, 0.3, 0.8);

// The back button: a darker tile with a pointed left edge and the previous screen's title.
class BackButton : public QAbstractButton {
public:
    explicit BackButton(QWidget* parent) : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }
    QSize sizeHint() const override {
        // The 24 added to the text's width leaves room for the point and the side margins. A title
        // 40 wide asks for 64; the clamp keeps very short titles easy to hit and long ones from
        // asking for more than 140.
        const QFontMetricsF metrics(boldSystemFontOfSize(12));
        const int width = static_cast<int>(metrics.horizontalAdvance(text())) + 24;
        return QSize(std::clamp(width, 50, 140), 30);
    }
    // The title's font: bold 12, or smaller (down to 8) until the title fits the button.
    QFont titleFont(double room) const {
        // Measures 12, 11.5 and so on down to 8.5. Size 8 is returned unmeasured, so a title may
        // still be too wide for it; paintEvent() cuts it with an ellipsis.
        for (double size = 12; size > 8; size -= 0.5) {
            const QFont font = boldSystemFontOfSize(size);
            if (QFontMetricsF(font).horizontalAdvance(text()) <= room) {
                return font;
            }
        }
        return boldSystemFontOfSize(8);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so the one-pixel outline falls on whole pixels and isn't
        // clipped at the edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The depth of the arrow's point follows the height: a button 30 high gives r a height of
        // 29 and a point about 11 deep. The text area below starts just right of it.
        const double point = r.height() / 2.6;
        QPainterPath shape;
        shape.moveTo(r.left(), r.center().y());
        shape.lineTo(r.left() + point, r.top());
        shape.lineTo(r.right() - 5, r.top());
        shape.quadTo(r.right(), r.top(), r.right(), r.top() + 5);
        shape.lineTo(r.right(), r.bottom() - 5);
        shape.quadTo(r.right(), r.bottom(), r.right() - 5, r.bottom());
        shape.lineTo(r.left() + point, r.bottom());
        shape.closeSubpath();
        QLinearGradient shade(r.topLeft(), r.bottomLeft());
        const QColor top = isDown() ? kBarBottom.darker(150) : kBarTop.darker(125);
        const QColor bottom = isDown() ? kBarBottom.darker(175) : kBarBottom.darker(120);
        shade.setColorAt(0, top);
        shade.setColorAt(1, bottom);
        painter.setPen(QPen(kBarEdge, 1));
        painter.setBrush(shade);
        painter.drawPath(shape);
        const QRectF textRect = r.adjusted(point + 1, 0, -4, 0);
        painter.setFont(titleFont(textRect.width()));
        const QString shown =
            painter.fontMetrics().elidedText(text(), Qt::ElideRight, int(textRect.width()));
        // The shadow goes one pixel higher and is drawn first, so the white text covers it except
        // along its upper edge.
        painter.setPen(kTitleShadow);
        painter.drawText(textRect.translated(0, -1), Qt::AlignCenter, shown);
        painter.setPen(Qt::white);
        painter.drawText(textRect, Qt::AlignCenter, shown);
    }
};

}  // namespace

NavigableViewController::NavigableViewController() = default;
NavigableViewController::~NavigableViewController() = default;

void NavigableViewController::setTitle(std::string title) {
    title_ = std::move(title);
    // A screen on no stack just stores the title; pushing it refreshes the bar, which reads the
    // title then. The refresh is needed for a covered screen as well, because its title may be on
    // the back button.
    if (navigationController_) {
        navigationController_->updateNavigationBar();
    }
}

void NavigableViewController::setTitleNote(std::string note) {
    titleNote_ = std::move(note);
    if (navigationController_) {
        navigationController_->updateNavigationBar();
    }
}

void NavigableViewController::viewWillDisappear(bool) {}
void NavigableViewController::viewDidDisappear(bool) {}

// The button starts hidden and stays so until setBackTitle() gets a text. Its click is passed on
// as backPressed, so the bar knows nothing of the stack.
NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent), backButton_(new BackButton(this)) {
    backButton_->hide();
    QObject::connect(backButton_, &QAbstractButton::clicked, this, &NavigationBar::backPressed);
}

void NavigationBar::setTitle(const QString& title) {
    title_ = title;
    update();
}

void NavigationBar::setNote(const QString& note) {
    note_ = note;
    update();
}

QFont NavigationBar::noteFont() {
    return boldSystemFontOfSize(12);
}

void NavigationBar::setBackTitle(const QString& title) {
    // The text has to be set before placing the button, because the width is worked out from it.
    backButton_->setText(title);
    backButton_->setVisible(!title.isEmpty());
    placeBackButton();
}

void NavigationBar::placeBackButton() {
    // At most a quarter of the bar, so the title keeps half of it between the button and
    // its mirror.
    const QSize hint = backButton_->sizeHint();
    // The minimum of 50 wins over the quarter on a narrow bar. With a bar 320 wide the limit is
    // 320 / 4 - 5 = 75; with one 180 wide the quarter gives 40 and the button gets 50.
    const int width = std::max(50, std::min(hint.width(), this->width() / 4 - 5));
    backButton_->setGeometry(5, (height() - hint.height()) / 2, width, hint.height());
}

void NavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBackButton();
}

double NavigationBar::titleMargin() const {
    // The title keeps clear of the back button and of the note on both sides, so it stays
    // centred.
    const double back = backButton_->isVisible() ? backButton_->geometry().right() + 8 : 8;
    // The 16 is the note's 8 pixel inset from the right end, as in paintEvent(), and another 8
    // between note and title.
    const double note =
        note_.isEmpty() ? 0 : QFontMetricsF(noteFont()).horizontalAdvance(note_) + 16;
    // The larger margin is taken off both sides by the callers. A button 75 wide at x = 5 ends at
    // pixel 79, so back is 87, and a bar 320 wide leaves the title 320 - 2 * 87 = 146.
    return std::max(back, note);
}

QFont NavigationBar::titleFont() const {
    const double room = width() - 2 * titleMargin();
    // Tries whole sizes from 20 to 13. Size 12 is the fallback without a measurement, and
    // paintEvent() shortens what still doesn't fit.
    for (double size = 20; size > 12; size -= 1) {
        const QFont font = boldSystemFontOfSize(size);
        if (QFontMetricsF(font).horizontalAdvance(title_) <= room) {
            return font;
        }
    }
    return boldSystemFontOfSize(12);
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF r(rect());
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, kBarTop);
    shade.setColorAt(1, kBarBottom);
    painter.fillRect(r, shade);
    painter.setPen(kBarEdge);
    // Half a pixel above the lower edge is the middle of the last pixel row, so the dark line
    // isn't cut off.
    painter.drawLine(QPointF(0, r.bottom() - 0.5), QPointF(r.right(), r.bottom() - 0.5));
    painter.setFont(titleFont());
    const QRectF textRect = r.adjusted(titleMargin(), 0, -titleMargin(), 0);
    const QString shown =
        painter.fontMetrics().elidedText(title_, Qt::ElideRight, int(textRect.width()));
    painter.setPen(kTitleShadow);
    painter.drawText(textRect.translated(0, -1), Qt::AlignCenter, shown);
    painter.setPen(Qt::white);
    painter.drawText(textRect, Qt::AlignCenter, shown);
    if (!note_.isEmpty()) {
        painter.setFont(noteFont());
        const QRectF noteRect = r.adjusted(8, 0, -8, 0);
        painter.setPen(kTitleShadow);
        painter.drawText(noteRect.translated(0, -1), Qt::AlignRight | Qt::AlignVCenter, note_);
        painter.setPen(Qt::white);
        painter.drawText(noteRect, Qt::AlignRight | Qt::AlignVCenter, note_);
    }
}

// The root must not be null, as it is used at once. From here on the stack holds at least one
// screen, since popping stops at the root.
NavigationController::NavigationController(std::unique_ptr<NavigableViewController> root) {
    root->navigationController_ = this;
    stack_.push_back(std::move(root));
}

NavigationController::~NavigationController() {
    // The screens own their views, which sit in this controller's root view: let them go
    // first.
    retired_.clear();
    // Screens go from the top down. The back pointer is cleared first, so a screen that sets its
    // title while being destroyed doesn't call into a controller that is itself going away.
    while (!stack_.empty()) {
        stack_.back()->navigationController_ = nullptr;
        stack_.pop_back();
    }
}

// Null can come back only while the destructor is emptying the stack.
NavigableViewController* NavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

NavigableViewController* NavigationController::rootViewController() const {
    return stack_.empty() ? nullptr : stack_.front().get();
}

// Index 0 is the root and depth() - 1 the top; an index past the end gives null.
NavigableViewController* NavigationController::viewControllerAt(std::size_t index) const {
    return index < stack_.size() ? stack_[index].get() : nullptr;
}

void NavigationController::loadView() {
    auto root = std::make_unique<QWidget>();
    setViewBackgroundColor(*root, Color{1, 1, 1, 1});
    setViewFrame(*root, applicationFrame());
    // The bar across the top at its standard height; the screens share the rest, the top one
    // shown.
    auto* column = new QVBoxLayout(root.get());  // owned by the root view
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    bar_ = new NavigationBar(root.get());
    bar_->setFixedHeight(static_cast<int>(NavigationBar::kHeight));
    contentView_ = new QStackedWidget(root.get());
    column->addWidget(bar_);
    column->addWidget(contentView_, 1);
    QObject::connect(bar_, &NavigationBar::backPressed, this,
                     [this] { popViewControllerAnimated(true); });
    // On a desktop the keyboard goes back too: Escape, Backspace, or the system's "back"
    // keys.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_Backspace),
                                     QKeySequence(QKeySequence::Back)}) {
        auto* shortcut = new QShortcut(keys, root.get());  // owned by the root view
        // The keys work while the focus is on the root view or a widget inside it, so typing in
        // another window doesn't pop a screen. On the root screen they do nothing, because the pop
        // is refused.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this,
                         [this] { popViewControllerAnimated(true); });
    }
    root->installEventFilter(this);
    // The root view has to be handed over before the next calls: installTop() and layoutViews()
    // measure the content area through view().
    setView(std::move(root));
    installTop();
    updateNavigationBar();
    layoutViews();
}

// The height stops at zero when the view is lower than the bar: a view 30 high gives 0, not -14.
Rect NavigationController::contentFrame() {
    const Rect bounds = viewBounds(*view());
    return {0, NavigationBar::kHeight, bounds.width,
            std::max(0.0f, bounds.height - NavigationBar::kHeight)};
}

// Tells the top screen the content area's size and gives its view that frame (the stack
// gives the same geometry; the frame keeps the exact size for the screen's own layout).
void NavigationController::layoutViews() {
    if (!isViewLoaded()) {
        return;
    }
    // At once, also while the view is hidden (a hidden view's layout waits for its show).
    view()->layout()->setGeometry(view()->rect());
    if (NavigableViewController* top = topViewController()) {
        const Rect content = contentFrame();
        ScreenMetrics metrics;
        // The origin is 0, 0 and not the bar's height, because the screen's view is placed inside
        // the stacked widget, which already starts below the bar.
        metrics.applicationFrame = {0, 0, content.width, content.height};
        top->setScreenMetrics(metrics);
        if (top->isViewLoaded()) {
            setViewFrame(*top->view(), metrics.applicationFrame);
        }
    }
}

// Builds the top screen's view into the stack and shows it there.
void NavigationController::installTop() {
    NavigableViewController* top = topViewController();
    if (!top || !contentView_) {
        return;
    }
    const Rect content = contentFrame();
    ScreenMetrics metrics;
    metrics.applicationFrame = {0, 0, content.width, content.height};
    // The metrics are set before view() is asked for, so a screen built by that call can already
    // lay itself out for the real content size.
    top->setScreenMetrics(metrics);
    QWidget* view = top->view();
    // A screen uncovered by a pop usually has its page already; adding is for one shown for the
    // first time. showTop() relies on the view being a page here.
    if (contentView_->indexOf(view) < 0) {
        contentView_->addWidget(view);
    }
    setViewFrame(*view, metrics.applicationFrame);
}

// The covered or popped screen is hidden first, so the keyboard's focus leaves it as it leaves
// any hidden view; the stack then shows the top screen without moving the focus on its own
// (focusFirstControl() gives it to the new screen once that has appeared).
void NavigationController::showTop() {
    // A guarded pointer, because the focused widget could be destroyed during the page switch; it
    // then reads as null and the focus is left alone.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    contentView_->setCurrentWidget(topViewController()->view());
    // Gives the focus back only if the switch took it from a widget within this controller's view.
    // Focus held elsewhere is not touched.
    if (focused && focused != QApplication::focusWidget() && view()->isAncestorOf(focused)) {
        focused->setFocus(Qt::OtherFocusReason);
    }
}

void NavigationController::pushViewController(std::unique_ptr<NavigableViewController> controller,
                                              bool) {
    if (!controller) {
        return;
    }
    NavigableViewController* previous = topViewController();
    // The outgoing screen hears this while it is still on top. Before the controller has appeared
    // no screen is told anything; viewWillAppear() later informs whichever is on top by then.
    if (appeared_ && previous) {
        previous->viewWillDisappear(false);
    }
    controller->navigationController_ = this;
    stack_.push_back(std::move(controller));
    // Without a view there is nothing to switch. loadView() installs just the top screen, so one
    // covered before that gets its page when a pop uncovers it.
    if (!isViewLoaded()) {
        return;  // built with the view
    }
    layoutViews();
    installTop();
    updateNavigationBar();
    NavigableViewController* top = topViewController();
    if (appeared_) {
        top->viewWillAppear(false);
    }
    if (previous && previous->isViewLoaded()) {
        previous->view()->hide();
    }
    showTop();
    if (appeared_) {
        top->viewDidAppear(false);
        if (previous) {
            previous->viewDidDisappear(false);
        }
        focusFirstControl(*top->view());
    }
}

bool NavigationController::popViewControllerAnimated(bool) {
    if (stack_.size() < 2) {
        return false;
    }
    // The screen is taken into a local first, so topViewController() already means the screen
    // beneath during the calls that follow, while the popped one stays alive.
    std::unique_ptr<NavigableViewController> popped = std::move(stack_.back());
    stack_.pop_back();
    if (appeared_) {
        popped->viewWillDisappear(false);
    }
    NavigableViewController* top = topViewController();
    if (isViewLoaded()) {
        layoutViews();
        installTop();
        updateNavigationBar();
        if (appeared_) {
            top->viewWillAppear(false);
        }
        if (popped->isViewLoaded()) {
            // Hidden and out of the stack until it is destroyed.
            popped->view()->hide();
            contentView_->removeWidget(popped->view());
        }
        showTop();
        if (appeared_) {
            top->viewDidAppear(false);
            popped->viewDidDisappear(false);
            focusFirstControl(*top->view());
        }
    }
    // Cleared only after viewDidDisappear(), so the leaving screen can still reach its controller
    // in both disappearance calls.
    popped->navigationController_ = nullptr;
    retired_.push_back(std::move(popped));
    // Destroying the screen here could delete the object whose handler asked for the pop. After
    // several pops in one turn the first of these calls destroys them together and the later ones
    // find the list empty.
    callSoon(this, [this] { retired_.clear(); });
    return true;
}

void NavigationController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // From now on pushes and pops send the appearance calls themselves. The top screen is laid out
    // before it hears that it will appear.
    appeared_ = true;
    layoutViews();
    if (NavigableViewController* top = topViewController()) {
        top->viewWillAppear(animated);
    }
}

void NavigationController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    if (NavigableViewController* top = topViewController()) {
        top->viewDidAppear(animated);
        focusFirstControl(*top->view());
    }
}

void NavigationController::updateNavigationBar() {
    if (!bar_) {
        return;
    }
    NavigableViewController* top = topViewController();
    bar_->setTitle(top ? QString::fromStdString(top->title()) : QString());
    bar_->setNote(top ? QString::fromStdString(top->titleNote()) : QString());
    QString back;
    if (stack_.size() >= 2) {
        back = QString::fromStdString(stack_[stack_.size() - 2]->title());
        // An empty title would hide the back button, so a screen beneath without a title is shown
        // as "<" to keep the way back visible.
        if (back.isEmpty()) {
            back = QStringLiteral("<");
        }
    }
    bar_->setBackTitle(back);
    bar_->update();
}

bool NavigationController::eventFilter(QObject* watched, QEvent* event) {
    // By the time a resize event arrives the view already has its new size, so the layout can read
    // it. The event isn't swallowed here; it goes on to the base class.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutViews();
    }
    return ViewController::eventFilter(watched, event);
}

}  // namespace lumisk

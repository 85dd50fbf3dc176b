// The collection list screen.
#include "shell/ui_w_tool_bar_view_controller.h"

#include <QEvent>

#include "core/timer_logic.h"
#include "platform/fonts.h"
#include "platform/view_frame.h"
#include "shell/shell_strings.h"
#include "storage/problem_info_loader.h"

namespace lumisk {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kClear{1, 1, 1, 0};

// Both toolbar lines share this look; viewWillAppear() sets the text and shadow colours of the
// total time line again on every appearance.
ShadowLabel* makeToolbarLabel(QWidget* toolbar, Qt::Alignment alignment) {
    auto* label = new ShadowLabel(toolbar);  // owned by the toolbar
    setViewBackgroundColor(*label, kClear);
    label->setFont(boldSystemFontOfSize(12));
    label->setTextAlignment(alignment);
    label->setTextColor(kWhite);
    label->setShadowColor(kBlack);
    return label;
}

}  // namespace

UIWToolBarViewController::UIWToolBarViewController(ShellNavigator* navigator,
                                                   const ProblemInfoLoader& store)
    : navigator_(navigator), store_(store) {}

UIWToolBarViewController::~UIWToolBarViewController() {
    // The table's view sits in this screen's root view: let it go first.
    mainViewController_.reset();
}

// Builds the table and the toolbar under one root view. The collection should be set beforehand,
// because this is where its name is handed to the table's controller.
void UIWToolBarViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    setViewFrame(*root, applicationFrame());
    setViewBackgroundColor(*root, kWhite);

    mainViewController_ = std::make_unique<ProblemCollectionViewController>(navigator_, store_);
    mainViewController_->setCollection(collection_);
    mainViewController_->setMadaColor(kMadaColor);
    mainViewController_->setTotyuColor(kTotyuColor);
    mainViewController_->setOwariColor(kOwariColor);

    toolbar_ = new Toolbar(root.get());
    toolbar_->setBarStyle(0);
    toolbar_->sizeToFit();
    // The bar's size is read after sizeToFit(), since both labels are cut from it. A bar 320 wide
    // and 44 high gives two lines of height 22, each 315 wide: the upper starts 5 in from the
    // left, the lower ends 5 short of the right.
    const Rect bar = viewFrame(*toolbar_);
    portfolio_ = makeToolbarLabel(toolbar_, Qt::AlignLeft);
    setViewFrame(*portfolio_, {5, 0, bar.width - 5, bar.height * 0.5f});
    totalTime_ = makeToolbarLabel(toolbar_, Qt::AlignRight);
    setViewFrame(*totalTime_, {0, bar.height * 0.5f, bar.width - 5, bar.height * 0.5f});

    QWidget* table = mainViewController_->view();
    table->setParent(root.get());
    // The table became a child of the root after the toolbar did, which stacks it on top; raising
    // the toolbar keeps it visible where the two overlap.
    toolbar_->raise();
    // Resizes of the root reach eventFilter(), which lays the parts out again.
    root->installEventFilter(this);
    setView(std::move(root));
}

// Needs the view to be built, as the toolbar and labels are used without a check. The new
// collection and the layout are in place before the table is told that it appears.
void UIWToolBarViewController::viewWillAppear(bool animated) {
    NavigableViewController::viewWillAppear(animated);
    toolbar_->sizeToFit();
    ProblemCollection collection = store_.loadProblemCollection(collection_);
    // Taken before the collection is moved into the table's controller below; everything the
    // labels need from it must be read by then.
    const bool allFinished = collection.isAllComplete();
    portfolio_->setText(QString::fromStdString(
        formatText(localizedText("solveCountFormat"),
                   {collection.mada(), collection.totyu(), collection.owari()})));
    totalTime_->setTextColor(allFinished ? kWhite : kGrey);
    totalTime_->setShadowColor(allFinished ? kBlack : kGrey);
    totalTime_->setText(
        QString::fromStdString(formatText(localizedText("solveTotalTimeFormat"),
                                          {TimerLogic::printNumberString(collection.times())})));
    mainViewController_->setProblemCollection(std::move(collection));
    layoutViews();
    mainViewController_->viewWillAppear(animated);
}

// Puts the toolbar at the bottom and gives the table the rest. With bounds of 320 by 480 and a bar
// 44 high, the table is 436 high and the toolbar starts at 436. In a view lower than the bar, the
// table's height stops at 0 instead of going negative.
void UIWToolBarViewController::layoutViews() {
    if (!isViewLoaded()) {
        return;
    }
    const Rect bounds = viewBounds(*view());
    toolbar_->sizeToFit();
    const Rect bar = viewFrame(*toolbar_);
    setViewFrame(*mainViewController_->view(),
                 {0, 0, bounds.width, std::max(0.0f, bounds.height - bar.height)});
    setViewFrame(*toolbar_, {0, bounds.height - bar.height, bar.width, bar.height});
    // Label frames are relative to the toolbar, so its move to the bottom does not enter into
    // them.
    setViewFrame(*portfolio_, {5, 0, bar.width - 5, bar.height * 0.5f});
    setViewFrame(*totalTime_, {0, bar.height * 0.5f, bar.width - 5, bar.height * 0.5f});
}

bool UIWToolBarViewController::eventFilter(QObject* watched, QEvent* event) {
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutViews();
    }
    // The event is passed on after the layout, so the base class decides whether it is consumed.
    return NavigableViewController::eventFilter(watched, event);
}

}  // namespace lumisk

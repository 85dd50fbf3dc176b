// The table of a collection's problems.
#include "shell/problem_collection_view_controller.h"

#include <QEvent>

#include "board/level_image_view.h"
#include "core/timer_logic.h"
#include "platform/deferred_call.h"
#include "platform/fonts.h"
#include "platform/image_button.h"
#include "platform/image_view.h"
#include "platform/text_label.h"
#include "platform/view_frame.h"
#include "shell/shell_strings.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// Fills a table with one problem per row and turns taps into requests to the navigator.
// viewWillAppear fetches the language and the last played problem before it reloads, because the
// row code reads both from members. A row's parts and colour are set once in buildRow, while its
// texts, level and name font are set anew whenever the table asks for the row. A tap on the row
// and a tap on its resume button both end in changeViewProblem and differ only in the flag they
// pass.
constexpr Color kClear{1, 1, 1, 0};
// A problem solved 150 times is shown with 99, so the count never takes more than two digits of
// its narrow label.
constexpr int kMaxShownCount = 99;

// The status is part of the identifier because buildRow chooses the colour and adds the button or
// mark only at creation. With one shared identifier, a finished row could come back for an
// untouched problem with its mark still on it.
std::string cellIdentifier(int status) {
    return "ProblemCollectionViewControllerCell" + std::to_string(status);
}

// The label's background is fully transparent, so the status colour of the content view shows
// through behind the text.
TextLabel* makeLabel(QWidget* parent, int tag, const Rect& frame, const QFont& font,
                     Qt::Alignment alignment) {
    auto* label = new TextLabel(parent);  // owned by `parent`
    setViewTag(*label, tag);
    setViewFrame(*label, frame);
    label->setFont(font);
    label->setTextAlignment(alignment);
    label->setTextColor(Color{0, 0, 0, 1});
    setViewBackgroundColor(*label, kClear);
    return label;
}

// Gives null when no subview has the tag or when it is of another type. The row code uses the
// result unchecked, which relies on buildRow creating the name, author, level, counter and best
// time parts for every status.
template <typename T>
T* tagged(TableViewCell& cell, int tag) {
    return qobject_cast<T*>(viewWithTag(*cell.contentView(), tag));
}

QFont italicSystemFontOfSize(double size) {
    QFont font = systemFontOfSize(size);
    font.setItalic(true);
    return font;
}

}  // namespace

ProblemCollectionViewController::ProblemCollectionViewController(ShellNavigator* navigator,
                                                                 const ProblemInfoLoader& store)
    : navigator_(navigator), store_(store) {}

ProblemCollectionViewController::~ProblemCollectionViewController() = default;

std::string ProblemCollectionViewController::formatTime(int seconds) {
    return ResourceUtility::currentLang() == "ja" ? TimerLogic::printJaNumberString(seconds)
                                                  : TimerLogic::printNumberString(seconds);
}

// Stepping back one row leaves a row of context above the target: a last played cono of 5 gives
// row 4, and a first unsolved problem at index 7 gives row 6. The clamp keeps a target of 0 at row
// 0. When every problem is solved, or there are none, the result is 0 as well.
int ProblemCollectionViewController::currentRow(const ProblemCollection& collection,
                                                const std::optional<BaseProblem>& last) {
    if (last && last->collection() == collection.collectionName()) {
        return std::max(0, last->cono() - 1);
    }
    const auto& problems = collection.problems();
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (problems[i]->status() != kStatusSolved) {
            return std::max(0, static_cast<int>(i) - 1);
        }
    }
    return 0;
}

// The language and last problem are read again at each appearance, since both may have changed
// while another screen was shown. They must be set before reloadData, or rows would be filled from
// the old values.
void ProblemCollectionViewController::viewWillAppear(bool animated) {
    langEn_ = ResourceUtility::currentLang() == "en";
    last_ = store_.lastProblem();
    TableView* table = tableView();
    table->reloadData();
    // currentRow returns 0 even for an empty collection, where no row 0 exists to scroll to, hence
    // the check.
    if (problemCollection_ && !problemCollection_->problems().empty()) {
        table->scrollToRowAtIndexPath({0, currentRow(*problemCollection_, last_)},
                                      TableViewScrollPosition::kTop, false);
    }
    table->flashScrollIndicators();
    TableViewController::viewWillAppear(animated);
}

int ProblemCollectionViewController::tableViewNumberOfRowsInSection(TableView&, int) {
    return problemCollection_ ? static_cast<int>(problemCollection_->problems().size()) : 0;
}

// Null stands for "no such row": no collection set yet, or an index outside it. The callers then
// give no cell or ignore the tap.
std::shared_ptr<Problem> ProblemCollectionViewController::problemAt(
    const IndexPath& indexPath) const {
    if (!problemCollection_ || indexPath.row < 0 ||
        indexPath.row >= static_cast<int>(problemCollection_->problems().size())) {
        return nullptr;
    }
    return problemCollection_->problems()[static_cast<std::size_t>(indexPath.row)];
}

// Only width beyond 320 counts, so a narrower row keeps the base layout. At a width of 400, dx is
// 80: the author label grows from 180 to 260 and the level badge moves from x 237 to 317. The base
// numbers here repeat those in buildRow, so change both together.
void ProblemCollectionViewController::placeRowParts(QWidget& content) {
    // The parts' frames on a row of kRowLayoutWidth, and how far the right end moved.
    const float dx = std::max(0.0f, viewBounds(content).width - kRowLayoutWidth);
    // A tag the row does not have is skipped.
    const auto place = [&content](int tag, const Rect& frame) {
        if (QWidget* part = viewWithTag(content, tag)) {
            setViewFrame(*part, frame);
        }
    };
    place(kTagName, {5, 5, 50, 30});
    place(kTagAuthor, {55, 3, 180 + dx, 16});
    place(kTagLevel, {237 + dx, 0, 45, 42});
    place(kTagCounter, {60, 20, 55, 16});
    place(kTagBestTime, {115, 20, 120 + dx, 16});
    // A row has at most one of these two. Only x is set; y and size stay as buildRow took them
    // from the picture.
    for (const int tag : {kTagResumeButton, kTagFinishedMark}) {
        if (QWidget* mark = viewWithTag(content, tag)) {
            const Rect f = viewFrame(*mark);
            const float x = tag == kTagResumeButton ? 282 : 285;
            setViewFrame(*mark, {x + dx, f.y, f.width, f.height});
        }
    }
}

// The filter only observes: the event still goes on to the base class and the content view.
bool ProblemCollectionViewController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (auto* content = qobject_cast<QWidget*>(watched)) {
            placeRowParts(*content);
        }
    }
    return TableViewController::eventFilter(watched, event);
}

// Runs once per cell, not once per problem, so nothing that depends on the single problem belongs
// here. The three status colours are also read only now; a colour set later reaches only the rows
// built after it.
void ProblemCollectionViewController::buildRow(TableViewCell& cell, int status) {
    QWidget* content = cell.contentView();
    makeLabel(content, kTagName, {5, 5, 50, 30}, boldSystemFontOfSize(24), Qt::AlignLeft);
    makeLabel(content, kTagAuthor, {55, 3, 180, 16}, boldSystemFontOfSize(12), Qt::AlignLeft);
    auto* level = new LevelImageView(content);  // owned by the content view
    setViewTag(*level, kTagLevel);
    setViewFrame(*level, {237, 0, 45, 42});
    // The counter and the best time draw smaller rather than cut a long text ("12回クリア").
    makeLabel(content, kTagCounter, {60, 20, 55, 16}, boldSystemFontOfSize(12), Qt::AlignLeft)
        ->setAdjustsFontSizeToFitWidth(true);
    makeLabel(content, kTagBestTime, {115, 20, 120, 16}, boldSystemFontOfSize(12), Qt::AlignRight)
        ->setAdjustsFontSizeToFitWidth(true);
    switch (status) {
        case kStatusUnfinished: {
            auto* button = new ImageButton(content);  // owned by the content view
            setViewTag(*button, kTagResumeButton);
            button->setBackgroundImage("resume.png");
            const QSizeF size = button->backgroundImage()->size();
            setViewFrame(*button, {282, 3, static_cast<float>(size.width()),
                                   static_cast<float>(size.height())});
            button->setCursor(Qt::PointingHandCursor);
            // The button is the connection's context, so the connection ends with the button.
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, button] { tappedAccessory(*button); });
            setViewBackgroundColor(*content, totyuColor_);
            break;
        }
        case kStatusSolved: {
            auto* mark = new ImageView("scheck.png", content);  // owned by the content view
            setViewTag(*mark, kTagFinishedMark);
            const Rect size = viewFrame(*mark);
            setViewFrame(*mark, {285, 5, size.width, size.height});
            mark->setAlpha(1.0f);
            setViewBackgroundColor(*content, owariColor_);
            break;
        }
        case kStatusUntouched:
            setViewBackgroundColor(*content, madaColor_);
            cell.setAccessoryType(TableViewCellAccessoryType::kNone);
            break;
        // Any other status gets a row with the common parts but no status colour, button or mark.
        default:
            break;
    }
    // The content view may already be wider than 320, and the filter reports only later resizes,
    // so the parts are placed once by hand.
    placeRowParts(*content);
    content->installEventFilter(this);
}

std::unique_ptr<TableViewCell> ProblemCollectionViewController::tableViewCellForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath) {
    const std::shared_ptr<Problem> problem = problemAt(indexPath);
    if (!problem) {
        return nullptr;
    }
    const std::string identifier = cellIdentifier(problem->status());
    std::unique_ptr<TableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = std::make_unique<TableViewCell>(TableViewCell::Style::kPlain, identifier);
        buildRow(*cell, problem->status());
    }
    // A missing text becomes an empty string, which also clears what a reused row showed before.
    const auto text = [](const std::optional<std::string>& s) {
        return s ? QString::fromStdString(*s) : QString();
    };
    TextLabel* name = tagged<TextLabel>(*cell, kTagName);
    name->setText(text(problem->name()));
    tagged<TextLabel>(*cell, kTagAuthor)
        ->setText(text(langEn_ ? problem->enAuthor() : problem->jaAuthor()));
    tagged<LevelImageView>(*cell, kTagLevel)->setLevel(problem->level(), true);
    // The counter and best time are emptied rather than skipped below 1, because a reused cell may
    // still hold another problem's values.
    tagged<TextLabel>(*cell, kTagCounter)
        ->setText(problem->completeCount() >= 1
                      ? QString::fromStdString(
                            formatText(localizedText("SolvedCounterFormat"),
                                       {std::min(problem->completeCount(), kMaxShownCount)}))
                      : QString());
    tagged<TextLabel>(*cell, kTagBestTime)
        ->setText(problem->bestTime() >= 1
                      ? QString::fromStdString(formatText(localizedText("SolvedBestTimeFormat"),
                                                          {formatTime(problem->bestTime())}))
                      : QString());
    // Compares with the name given to setCollection, whereas currentRow uses the collection's own
    // name. Both setters must therefore be given the same collection for the italic row and the
    // scroll position to agree.
    const bool lastPlayed =
        last_ && last_->collection() == collection_ && problem->cono() == last_->cono();
    // Both cases set the font, since a reused cell may carry the italic one from the row it served
    // before.
    name->setFont(lastPlayed ? italicSystemFontOfSize(24) : boldSystemFontOfSize(24));
    return cell;
}

void ProblemCollectionViewController::tableViewDidSelectRowAtIndexPath(TableView&,
                                                                       const IndexPath& indexPath) {
    // A row outside the collection or a null navigator makes the tap do nothing. The false asks
    // for a fresh start.
    if (std::shared_ptr<Problem> problem = problemAt(indexPath); problem && navigator_) {
        navigator_->changeViewProblem(std::move(problem), false);
    }
}

void ProblemCollectionViewController::tableViewAccessoryButtonTappedForRowWithIndexPath(
    TableView&, const IndexPath& indexPath) {
    // The true asks for the saved game to be continued.
    if (std::shared_ptr<Problem> problem = problemAt(indexPath); problem && navigator_) {
        navigator_->changeViewProblem(std::move(problem), true);
    }
}

// The row is worked out from where the button lies in the table's content. It cannot be stored in
// the button when the cell is built, because a reused cell serves different rows over time.
void ProblemCollectionViewController::tappedAccessory(QAbstractButton& button) {
    TableView* table = tableView();
    const QPointF centre(button.width() / 2.0, button.height() / 2.0);
    const auto indexPath =
        table->indexPathForRowAtPoint(table->contentPointFromWidget(button, centre));
    if (!indexPath) {
        return;
    }
    // Opening the game replaces the window's content, this button included.
    callSoon(table, [this, table, path = *indexPath] {
        // The path is captured by value, as the local one is gone when this runs. The row is
        // looked up again then, so one that no longer exists is ignored.
        tableViewAccessoryButtonTappedForRowWithIndexPath(*table, path);
    });
}

}  // namespace lumisk

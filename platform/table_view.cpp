// Tables with reusable rows on a one-column QTableView.
#include "platform/table_view.h"

#include <QAbstractListModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "platform/deferred_call.h"
#include "platform/fonts.h"
#include "platform/view_frame.h"

namespace lumisk {

namespace {

// Name of the dynamic Qt property in which setViewTag keeps a widget's number and viewTag looks it
// up.
constexpr const char* kTagProperty = "lumiskTag";
const QColor kSeparator = QColor::fromRgbF(0.88, 0.88, 0.88);
const QColor kIndicatorGrey = QColor::fromRgbF(0.5, 0.5, 0.5);
const QColor kSelectionTop = QColor::fromRgbF(0.02, 0.55, 0.96);
const QColor kSelectionBottom = QColor::fromRgbF(0.0, 0.37, 0.90);
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};
// A press that moves further than this is a drag that scrolls, not a tap.
constexpr int kDragDistance = 8;
// How long the indicator stays after the last scroll or flash. The single-shot timer is started
// anew each time, so steady scrolling keeps the bar in view.
constexpr int kIndicatorMilliseconds = 900;
// The header's default section size. reloadData compares heights with it, and the empty rows drawn
// by paintEvent repeat at the same 44 points.
constexpr int kDefaultRowHeight = 44;

}  // namespace

// The rows, the sections one after another, for the item-view machinery (selection model,
// the headers' sections, indexAt).
class TableView::RowModel : public QAbstractListModel {
public:
    explicit RowModel(QObject* parent) : QAbstractListModel(parent) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        // The model is a flat list, so an item has no children: a valid parent gives 0.
        return parent.isValid() ? 0 : rows_;
    }
    // The model carries no content. What a row shows comes from its TableViewCell widget; the
    // model only gives the selection model and the header something to count.
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
    void setRows(int rows) {
        // The reset makes the attached header and selection model take up the new count. It also
        // drops the selection, since the old row numbers may now mean other rows.
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

private:
    int rows_ = 0;
};

// The thin bar at the right edge that shows where the view is in the content.
class TableView::ScrollIndicator : public QWidget {
public:
    explicit ScrollIndicator(QWidget* parent) : QWidget(parent) {
        // A press on the bar goes through to the row beneath it, so the right edge of the table
        // can still be tapped and dragged.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor colour = kIndicatorGrey;
        colour.setAlphaF(0.6f);
        painter.setBrush(colour);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The radius is half the width, which makes the ends fully round: placeIndicator gives a
        // width of 7, less 1 on each side leaves 5, so the radius is 2.5.
        painter.drawRoundedRect(r, r.width() / 2, r.width() / 2);
    }
};

// The text label is made inside contentView_, so contentView_ must be initialised first. With a
// style other than kDefault textLabel_ stays null, and the code that uses it has to check.
TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(new QWidget(this)),
      textLabel_(style == Style::kDefault ? new TextLabel(contentView_) : nullptr) {
    // Inside a scroll area widgets inherit the base role; a row's colours are window ones.
    setBackgroundRole(QPalette::Window);
    contentView_->setBackgroundRole(QPalette::Window);
    if (textLabel_) {
        textLabel_->setFont(boldSystemFontOfSize(20));
        textLabel_->setTextColor(kBlack);
    }
    layoutParts();
}

// The detail label exists only while there is detail text. layoutParts runs in both cases because
// the title's height depends on whether there is a detail label below it.
void TableViewCell::setDetailText(const QString& text) {
    if (text.isEmpty()) {
        if (detailLabel_) {
            detailLabel_->hide();
            // Deletion waits for the event loop, so the label is hidden at once and the pointer
            // cleared before layoutParts runs, which would otherwise still place it.
            detailLabel_->deleteLater();
            detailLabel_ = nullptr;
        }
    } else {
        if (!detailLabel_) {
            detailLabel_ = new QLabel(contentView_);  // owned by the content view
            detailLabel_->setFont(systemFontOfSize(12));
            detailLabel_->setWordWrap(true);
            detailLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            detailLabel_->setStyleSheet(QStringLiteral("color: #555555"));
        }
        detailLabel_->setText(text);
    }
    layoutParts();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    layoutParts();
    update();
}

// Takes ownership of the view through its parent. Null removes the present view; passing the view
// already in place must not delete it, hence the comparison.
void TableViewCell::setAccessoryView(QWidget* view) {
    if (accessoryView_ && accessoryView_ != view) {
        accessoryView_->hide();
        accessoryView_->deleteLater();
    }
    accessoryView_ = view;
    if (view) {
        view->setParent(this);
        // setParent hides a widget, so it has to be shown again afterwards.
        view->show();
    }
    layoutParts();
}

// Changes the look of the row alone; the table's selection model is not touched. The table relies
// on this to highlight a pressed row before it is chosen.
void TableViewCell::setSelected(bool selected) {
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    if (textLabel_) {
        textLabel_->setTextColor(selected ? kWhite : kBlack);
    }
    update();
}

void TableViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutParts();
}

// Places the parts from right to left: accessory, content view, then the labels inside it. With
// bounds of 320 by 44 and an accessory view of 79 by 27, the accessory goes to x 231, y 9; the
// content view is 221 wide and 43 high, and its labels are 201 wide. The clamps to 0 keep sizes
// from going negative in a very narrow or low row.
void TableViewCell::layoutParts() {
    const Rect bounds = viewBounds(*this);
    float contentWidth = bounds.width;
    if (accessoryView_) {
        const QSize hint = accessoryView_->sizeHint();
        const float x = bounds.width - 10 - static_cast<float>(hint.width());
        setViewFrame(*accessoryView_,
                     {x, std::round((bounds.height - static_cast<float>(hint.height())) / 2),
                      static_cast<float>(hint.width()), static_cast<float>(hint.height())});
        contentWidth = std::max(0.0f, x - 10);
    } else if (accessoryType_ != TableViewCellAccessoryType::kNone) {
        // The drawn accessories get a strip of fixed width. An accessory view takes precedence:
        // with one set, the type neither reserves room here nor is drawn in paintEvent.
        contentWidth = std::max(0.0f, bounds.width - kAccessoryWidth);
    }
    // The bottom point is the separator line.
    setViewFrame(*contentView_, {0, 0, contentWidth, std::max(0.0f, bounds.height - 1)});
    const float textWidth = std::max(0.0f, contentWidth - 20);
    const float rowHeight = std::max(0.0f, bounds.height - 1);
    if (textLabel_) {
        // With a detail label the title ends where the detail begins, at kDetailTop, or at the
        // row's own height when that is smaller. Without one the title has the whole height.
        setViewFrame(*textLabel_, {10, 0, textWidth,
                                   detailLabel_ ? std::min(kDetailTop, rowHeight) : rowHeight});
    }
    if (detailLabel_) {
        setViewFrame(*detailLabel_,
                     {10, kDetailTop, textWidth, std::max(0.0f, rowHeight - kDetailTop - 2)});
    }
}

void TableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.fillRect(r, Qt::white);
    // The order matters: the separator goes over the white ground, and the selection shade then
    // covers both, so a selected row shows no line.
    painter.fillRect(QRectF(0, r.height() - 1, r.width(), 1), kSeparator);
    if (selected_) {
        QLinearGradient shade(r.topLeft(), r.bottomLeft());
        shade.setColorAt(0, kSelectionTop);
        shade.setColorAt(1, kSelectionBottom);
        painter.fillRect(r, shade);
    }
    // The centre of the strip that layoutParts keeps free for a drawn accessory, moved 2 points to
    // the left.
    const double cx = r.width() - kAccessoryWidth / 2 - 2;
    const double cy = r.height() / 2;
    switch (accessoryType_) {
        case TableViewCellAccessoryType::kDisclosureIndicator: {
            if (accessoryView_) {
                break;
            }
            // The mark turns white on a selected row because the grey would be hard to see on the
            // blue shade.
            QPen pen(selected_ ? QColor(Qt::white) : QColor::fromRgbF(0.5, 0.5, 0.5), 3);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            QPainterPath chevron;
            chevron.moveTo(cx - 3, cy - 6);
            chevron.lineTo(cx + 3, cy);
            chevron.lineTo(cx - 3, cy + 6);
            painter.drawPath(chevron);
            break;
        }
        case TableViewCellAccessoryType::kDetailDisclosureButton: {
            if (accessoryView_) {
                break;
            }
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(QColor::fromRgbF(0.14, 0.44, 0.85));
            painter.drawEllipse(QPointF(cx, cy), 11, 11);
            QPainterPath chevron;
            chevron.moveTo(cx - 2, cy - 5);
            chevron.lineTo(cx + 3, cy);
            chevron.lineTo(cx - 2, cy + 5);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::white, 2.5));
            painter.drawPath(chevron);
            break;
        }
        case TableViewCellAccessoryType::kCheckmark: {
            if (accessoryView_) {
                break;
            }
            painter.setPen(
                QPen(selected_ ? QColor(Qt::white) : QColor::fromRgbF(0.2, 0.3, 0.5), 3));
            QPainterPath tick;
            tick.moveTo(cx - 7, cy);
            tick.lineTo(cx - 2, cy + 6);
            tick.lineTo(cx + 7, cy - 7);
            painter.drawPath(tick);
            break;
        }
        case TableViewCellAccessoryType::kNone:
            break;
    }
}

TableView::TableView(QWidget* parent)
    : QTableView(parent), indicator_(new ScrollIndicator(viewport())) {
    auto* model = new RowModel(this);  // owned by this view
    setModel(model);
    // One column as wide as the table; the hidden vertical header keeps the rows' heights
    // and places them one under the other.
    horizontalHeader()->hide();
    // The single column is also the last one, so stretching it makes it follow the table's width.
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // Lets a row be as low as 0 points, which is the smallest height reloadData accepts from the
    // delegate.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    // Fixed stops the user from resizing rows; resizeSection in reloadData still works.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    // Tab moves the focus on to the next widget instead of from row to row.
    setTabKeyNavigation(false);
    // In this mode the scroll bar's value counts points, not rows. contentOffset and the
    // arithmetic built on it depend on that.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows keep the whole width; the scroll indicator shows the position instead.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAutoScroll(false);
    // paintEvent fills the whole viewport itself, so Qt need not fill it first.
    viewport()->setAutoFillBackground(false);
    indicatorTimer_.setSingleShot(true);
    QObject::connect(&indicatorTimer_, &QTimer::timeout, indicator_, &QWidget::hide);
}

TableView::~TableView() {
    // The rows are the viewport's children but owned here: let them go first.
    visible_.clear();
    pool_.clear();
}

int TableView::numberOfRowsInSection(int section) const {
    return section >= 0 && section < numberOfSections() ? rowCounts_[section] : 0;
}

// Turns a section and row into the row number used by the model, the header and visible_. With
// sections of 3 and 2 rows, section 1 row 1 is 3 + 1 = 4. A path outside the table gives -1, which
// callers test for or look up in vain.
int TableView::flatRow(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= numberOfSections() || indexPath.row < 0 ||
        indexPath.row >= rowCounts_[indexPath.section]) {
        return -1;
    }
    int flat = 0;
    for (int s = 0; s < indexPath.section; ++s) {
        flat += rowCounts_[s];
    }
    return flat + indexPath.row;
}

// The reverse of flatRow: takes off each section's count until the row fits. With sections of 3
// and 2 rows, row 4 becomes 4 - 3 = 1 in section 1. Empty sections are passed over, as no row
// number is below their count of 0.
std::optional<IndexPath> TableView::indexPathOfFlatRow(int row) const {
    if (row < 0) {
        return std::nullopt;
    }
    for (int s = 0; s < numberOfSections(); ++s) {
        if (row < rowCounts_[s]) {
            return IndexPath{s, row};
        }
        row -= rowCounts_[s];
    }
    return std::nullopt;
}

int TableView::rowCount() const {
    return model()->rowCount();
}

float TableView::rowTop(int row) const {
    // Measured from the top of the content, whatever the scroll offset; subtract contentOffset to
    // get a place in the viewport.
    return static_cast<float>(verticalHeader()->sectionPosition(row));
}

float TableView::rowHeightAt(int row) const {
    return static_cast<float>(verticalHeader()->sectionSize(row));
}

// Rebuilds the table from the data source: counts, heights, recycled cells, model, scroll range,
// visible rows. Must be called when the data changes, as the counts and heights are kept from here
// on. Negative counts and heights are taken as 0.
void TableView::reloadData() {
    rowCounts_.clear();
    // Each row's height in whole points, as the header keeps them.
    std::vector<int> heights;
    if (dataSource_) {
        const int sections = std::max(0, dataSource_->numberOfSectionsInTableView(*this));
        for (int s = 0; s < sections; ++s) {
            rowCounts_.push_back(
                std::max(0, dataSource_->tableViewNumberOfRowsInSection(*this, s)));
        }
        // Heights are asked for in a second pass, when rowCounts_ is complete, so a delegate that
        // looks up row counts on the table gets the new ones.
        for (int s = 0; s < sections; ++s) {
            for (int r = 0; r < rowCounts_[s]; ++r) {
                const float height =
                    delegate_ ? delegate_->tableViewHeightForRowAtIndexPath(*this, {s, r})
                              : kDefaultRowHeight;
                heights.push_back(std::max(0, static_cast<int>(std::lround(height))));
            }
        }
    }
    // A press that began before the reload must not tap whatever row now has that number.
    pressedRow_.reset();
    // The keys of visible_ are old row numbers, so the cells go to the pool before the model
    // changes. Extracting the node lets the cell be moved out without destroying it.
    while (!visible_.empty()) {
        auto node = visible_.extract(visible_.begin());
        enqueue(std::move(node.mapped()));
    }
    static_cast<RowModel*>(model())->setRows(static_cast<int>(heights.size()));
    for (std::size_t r = 0; r < heights.size(); ++r) {
        if (heights[r] != kDefaultRowHeight) {
            verticalHeader()->resizeSection(static_cast<int>(r), heights[r]);
        }
    }
    // The range depends on the new heights, and layoutRows reads the offset that the range may
    // have clamped, so the two calls must stay in this order.
    updateScrollRange();
    layoutRows();
}

// Puts a cell in the pool under its identifier. It is hidden and deselected, but its texts and
// accessories stay, so a data source that reuses it must set them again. Null is passed over: an
// entry of visible_ is null while its row is being made.
void TableView::enqueue(std::unique_ptr<TableViewCell> cell) {
    if (!cell) {
        return;
    }
    cell->hide();
    cell->setSelected(false);
    std::string identifier = cell->reuseIdentifier();
    pool_.emplace(std::move(identifier), std::move(cell));
}

// Hands a pooled cell over to the caller, or null when there is none with this identifier. Taking
// it out of the pool is also what tells layoutRows that the row was reused.
std::unique_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
    const auto it = pool_.find(identifier);
    if (it == pool_.end()) {
        return nullptr;
    }
    std::unique_ptr<TableViewCell> cell = std::move(it->second);
    pool_.erase(it);
    return cell;
}

float TableView::contentHeight() const {
    return static_cast<float>(verticalHeader()->length());
}

int TableView::contentOffset() const {
    return verticalScrollBar()->value();
}

void TableView::updateScrollRange() {
    const int viewHeight = viewport()->height();
    // Content of 440 in a view of 300 can scroll from 0 to 140. Content shorter than the view
    // gives 0, so it cannot scroll.
    const int maximum = std::max(0, static_cast<int>(std::ceil(contentHeight())) - viewHeight);
    verticalScrollBar()->setRange(0, maximum);
    verticalScrollBar()->setPageStep(std::max(1, viewHeight));
    verticalScrollBar()->setSingleStep(22);
    // The header's rows follow the content offset.
    verticalHeader()->setOffset(contentOffset());
}

void TableView::updateGeometries() {
    // The base class works out a scroll range of its own, so the table's range has to be set after
    // it.
    QTableView::updateGeometries();
    updateScrollRange();
}

// Brings visible_ in line with the scroll offset: recycles rows that left, makes cells for rows
// that came in and places them all. Rows that stay keep their cells, so the data source is not
// asked for them again.
void TableView::layoutRows() {
    const float top = static_cast<float>(contentOffset());
    const float bottom = top + static_cast<float>(viewport()->height());
    const int rows = rowCount();
    // Rows that left the view go to the pool first, so the new ones can take them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        const int r = it->first;
        if (r >= rows || rowTop(r) + rowHeightAt(r) <= top || rowTop(r) >= bottom) {
            // The iterator moves on before the node is taken out, because extracting invalidates
            // it.
            auto node = visible_.extract(it++);
            enqueue(std::move(node.mapped()));
        } else {
            ++it;
        }
    }
    const auto first = indexPathForRowAtPoint(QPointF(0, top));
    // There is no first row when the table is empty or the offset lies past the content; starting
    // at `rows` then skips the loop.
    int r = first ? flatRow(*first) : rows;
    const float width = static_cast<float>(viewport()->width());
    for (; r < rows && rowTop(r) < bottom; ++r) {
        if (rowTop(r) + rowHeightAt(r) <= top) {
            continue;
        }
        // This entry is in visible_ with a null cell while the data source is asked for it. The
        // reference must stay valid during that call, so the data source must not reload or scroll
        // the table from there.
        auto& slot = visible_[r];
        if (!slot) {
            const IndexPath path = *indexPathOfFlatRow(r);
            // Tells reuse from creation: if the pool held 3 cells before the call and holds 2
            // after it, the data source dequeued one; if it still holds 3, the cell is counted as
            // created.
            const int poolSize = static_cast<int>(pool_.size());
            std::unique_ptr<TableViewCell> cell =
                dataSource_ ? dataSource_->tableViewCellForRowAtIndexPath(*this, path) : nullptr;
            if (!cell) {
                // A row without a cell from the data source gets a blank one, so the code below
                // has something to place.
                cell = std::make_unique<TableViewCell>(TableViewCell::Style::kPlain, "");
            }
            if (static_cast<int>(pool_.size()) == poolSize) {
                ++createdCellCount_;  // the pool did not shrink: the row is new
            }
            if (delegate_) {
                // Without a value from the delegate, the cell keeps the accessory the data source
                // gave it. The delegate is asked when a row comes into view, not at each layout.
                if (const auto type =
                        delegate_->tableViewAccessoryTypeForRowWithIndexPath(*this, path)) {
                    cell->setAccessoryType(*type);
                }
            }
            cell->setParent(viewport());
            // The highlight is read from the selection model, so a selected row that scrolls out
            // and back in looks selected again, whichever cell it gets.
            cell->setSelected(selectionModel() &&
                              selectionModel()->isRowSelected(r, QModelIndex()));
            slot = std::move(cell);
        }
        // From content to viewport coordinates: a row at 88 with an offset of 100 is placed at
        // -12, partly above the top edge.
        setViewFrame(*slot, {0, rowTop(r) - top, width, rowHeightAt(r)});
        // Needed for new cells, since setParent hid them, and for pooled ones, which enqueue hid.
        slot->show();
    }
    // Newly added cells are stacked above the older children of the viewport and would cover the
    // bar.
    indicator_->raise();
    placeIndicator();
}

// Null for a row that is out of view as well as for a path outside the table, whose -1 is not a
// key.
TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
    const auto it = visible_.find(flatRow(indexPath));
    return it == visible_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& [row, cell] : visible_) {
        cells.push_back(cell.get());
    }
    return cells;
}

// Takes a point in content coordinates; x is ignored. Points above the first row or at or below
// the end of the last give nothing.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF& point) const {
    const float y = static_cast<float>(point.y());
    const int rows = rowCount();
    if (rows == 0 || y < 0 || y >= contentHeight()) {
        return std::nullopt;
    }
    // The last row whose top is at or above y.
    int low = 0;
    int high = rows - 1;
    while (low < high) {
        // Rounds up so that `low = middle` always makes progress. With tops 0, 44, 88 and y 50:
        // middle 1 is at 44, so low is 1; middle 2 is at 88, so high is 1, and row 1 is the
        // answer.
        const int middle = (low + high + 1) / 2;
        if (rowTop(middle) <= y) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return indexPathOfFlatRow(low);
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
    const int r = flatRow(indexPath);
    if (r < 0) {
        return QRectF();
    }
    return QRectF(0, rowTop(r), viewport()->width(), rowHeightAt(r));
}

QPointF TableView::contentPointFromWidget(const QWidget& widget, const QPointF& point) const {
    // mapTo needs the viewport to be an ancestor of the widget, as it is for a cell in view and
    // for the widgets inside it.
    const QPointF inViewport = widget.mapTo(viewport(), point);
    return inViewport + QPointF(0, contentOffset());
}

// Jumps at once; the last argument is ignored. For kMiddle, a row at 440 of height 44 in a view of
// 300 gives 440 - 128 = 312. kNone moves just far enough to bring the row in and leaves a row that
// is fully in view where it is.
void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                                       bool) {
    const int r = flatRow(indexPath);
    if (r < 0) {
        return;
    }
    const float viewHeight = static_cast<float>(viewport()->height());
    const float height = rowHeightAt(r);
    const float rowTopEdge = rowTop(r);
    const float rowBottomEdge = rowTopEdge + height;
    float offset = static_cast<float>(contentOffset());
    switch (position) {
        case TableViewScrollPosition::kTop:
            offset = rowTopEdge;
            break;
        case TableViewScrollPosition::kMiddle:
            offset = rowTopEdge - (viewHeight - height) / 2;
            break;
        case TableViewScrollPosition::kBottom:
            offset = rowBottomEdge - viewHeight;
            break;
        case TableViewScrollPosition::kNone:
            if (rowTopEdge < offset) {
                offset = rowTopEdge;
            } else if (rowBottomEdge > offset + viewHeight) {
                offset = rowBottomEdge - viewHeight;
            }
            break;
    }
    // The range is refreshed first, because setValue would clamp the new offset to an outdated
    // one.
    updateScrollRange();
    verticalScrollBar()->setValue(static_cast<int>(std::lround(offset)));  // clamped to range
    // When the value does not change, the scroll bar reports nothing and scrollContentsBy does not
    // run, so the rows are laid out here in any case.
    layoutRows();
}

void TableView::flashScrollIndicators() {
    if (contentHeight() <= static_cast<float>(viewport()->height())) {
        return;
    }
    placeIndicator();
    indicator_->show();
    indicator_->raise();
    indicatorTimer_.start(kIndicatorMilliseconds);
}

bool TableView::scrollIndicatorVisible() const {
    return indicator_->isVisible();
}

void TableView::placeIndicator() {
    const float total = contentHeight();
    const float viewHeight = static_cast<float>(viewport()->height());
    // Beyond hiding a useless bar, this keeps `maximum` above 0 for the division below.
    if (total <= viewHeight || viewHeight <= 0) {
        indicator_->hide();
        return;
    }
    // The bar's share of the view equals the view's share of the content, but at least 20 points.
    // A view of 300 over 1200 gives a length of 75 and a travel of 221; at offset 450 of 900 the
    // bar is at 2 + 110.5, cut to 112. The 4 taken off leaves 2 points free at each end.
    const float length = std::max(20.0f, viewHeight * viewHeight / total);
    const float travel = viewHeight - length - 4;
    const float maximum = total - viewHeight;
    const float y = 2 + travel * static_cast<float>(contentOffset()) / maximum;
    indicator_->setGeometry(viewport()->width() - 8, static_cast<int>(y), 7,
                            static_cast<int>(length));
}

// Selects without scrolling and without telling the delegate; tapRowAtIndexPath does the telling.
// The visible cells follow through selectionChanged.
void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool) {
    const int r = flatRow(indexPath);
    if (r < 0) {
        return;
    }
    selectionModel()->select(model()->index(r, 0), QItemSelectionModel::ClearAndSelect);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool) {
    const int r = flatRow(indexPath);
    if (r < 0) {
        return;
    }
    selectionModel()->select(model()->index(r, 0), QItemSelectionModel::Deselect);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return indexPathOfFlatRow(rows.front().row());
}

void TableView::tapRowAtIndexPath(const IndexPath& indexPath) {
    if (flatRow(indexPath) < 0) {
        return;
    }
    selectRowAtIndexPath(indexPath, false);
    callSoon(this, [this, indexPath] {
        // The delegate is looked up when the call runs, not when the tap happens, so one that was
        // removed in between is not called.
        if (delegate_) {
            delegate_->tableViewDidSelectRowAtIndexPath(*this, indexPath);
        }
    });
}

// The one place where a change of selection reaches the cells, whether it came from a tap, a key
// or a call from the program.
void TableView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableView::selectionChanged(selected, deselected);
    for (const auto& [row, cell] : visible_) {
        cell->setSelected(selectionModel()->isRowSelected(row, QModelIndex()));
    }
}

// Qt's own way of asking for a scroll is turned into the table's. An invalid index has row -1,
// finds no path and does nothing.
void TableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (const auto path = indexPathOfFlatRow(index.row())) {
        scrollToRowAtIndexPath(*path,
                               hint == PositionAtTop      ? TableViewScrollPosition::kTop
                               : hint == PositionAtBottom ? TableViewScrollPosition::kBottom
                               : hint == PositionAtCenter ? TableViewScrollPosition::kMiddle
                                                          : TableViewScrollPosition::kNone,
                               false);
    }
}

QModelIndex TableView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    const int rows = model()->rowCount();
    if (rows == 0) {
        return QModelIndex();
    }
    // Moves start from the selected row, not from Qt's current index, which select() does not
    // change. With nothing selected, down goes to row 0 (-1 + 1) and up goes to the last row.
    const auto selected = indexPathForSelectedRow();
    int r = selected ? flatRow(*selected) : -1;
    switch (action) {
        case MoveUp:
        case MovePrevious:
            r = r < 0 ? rows - 1 : std::max(0, r - 1);
            break;
        case MoveDown:
        case MoveNext:
            r = std::min(rows - 1, r + 1);
            break;
        case MoveHome:
            r = 0;
            break;
        case MoveEnd:
            r = rows - 1;
            break;
        default:
            r = std::max(0, r);
            break;
    }
    return model()->index(r, 0);
}

// Runs when the scroll bar's value changes, whether by drag, wheel, key or program. The deltas are
// not needed, since the new offset is read from the bar.
void TableView::scrollContentsBy(int, int) {
    // The rows are laid out again rather than moved as pixels; the header follows.
    verticalHeader()->setOffset(contentOffset());
    layoutRows();
    if (contentHeight() > static_cast<float>(viewport()->height())) {
        indicator_->show();
        indicatorTimer_.start(kIndicatorMilliseconds);
    }
}

void TableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    updateScrollRange();
    layoutRows();
}

void TableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The event is in viewport coordinates and the rows are in content coordinates, hence the
    // offset.
    const auto path = indexPathForRowAtPoint(event->position() + QPointF(0, contentOffset()));
    pressedRow_ = path ? std::optional<int>(flatRow(*path)) : std::nullopt;
    dragStartY_ = event->position().y();
    dragStartOffset_ = contentOffset();
    dragging_ = false;
    if (pressedRow_) {
        if (TableViewCell* cell = cellForRowAtIndexPath(*path)) {
            // Highlights the row for the press only. The selection model changes on release, so a
            // drag or a release elsewhere can still take it back.
            cell->setSelected(true);
        }
    }
    event->accept();
}

void TableView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const double dy = event->position().y() - dragStartY_;
    // Exactly 8 points still count as a tap. Once a drag has begun it stays one until release,
    // even if the pointer returns to where it started.
    if (!dragging_ && std::abs(dy) > kDragDistance) {
        dragging_ = true;
        // A drag scrolls: the pressed row is not tapped.
        if (pressedRow_) {
            const auto it = visible_.find(*pressedRow_);
            if (it != visible_.end()) {
                // Back to what the selection model says, since the row may have been selected
                // before the press.
                it->second->setSelected(
                    selectionModel()->isRowSelected(*pressedRow_, QModelIndex()));
            }
        }
        pressedRow_.reset();
    }
    if (dragging_) {
        // Counted from the start of the press, so rounding does not add up over many moves. With a
        // start offset of 100, moving 30 points up gives 130; the scroll bar clamps values out of
        // range.
        verticalScrollBar()->setValue(dragStartOffset_ - static_cast<int>(std::lround(dy)));
    }
    event->accept();
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const std::optional<int> pressed = pressedRow_;
    // The press is over whatever follows, so its state is cleared before any of the returns below.
    pressedRow_.reset();
    dragging_ = false;
    if (!pressed) {
        return;
    }
    const auto path = indexPathForRowAtPoint(event->position() + QPointF(0, contentOffset()));
    // A tap needs press and release on the same row. Released elsewhere, the pressed row gets back
    // the look the selection model gives it.
    if (path && flatRow(*path) == *pressed) {
        tapRowAtIndexPath(*path);
    } else if (const auto it = visible_.find(*pressed); it != visible_.end()) {
        it->second->setSelected(selectionModel()->isRowSelected(*pressed, QModelIndex()));
    }
    event->accept();
}

void TableView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A row acts on single clicks only. The second press of a double click is dropped, and
    // with it the release that follows: when the first click opened another screen, the
    // second must not choose a row there.
    pressedRow_.reset();
    event->accept();
}

void TableView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End: {
            // Arrow, Home and End keys move the selection and keep it in view without telling the
            // delegate; Return, Enter and Space then tap the selected row.
            const QModelIndex next = moveCursor(event->key() == Qt::Key_Up     ? MoveUp
                                                : event->key() == Qt::Key_Down ? MoveDown
                                                : event->key() == Qt::Key_Home ? MoveHome
                                                                               : MoveEnd,
                                                event->modifiers());
            if (next.isValid()) {
                selectionModel()->select(next, QItemSelectionModel::ClearAndSelect);
                scrollTo(next, EnsureVisible);
            }
            break;
        }
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            verticalScrollBar()->setValue(contentOffset() +
                                          (event->key() == Qt::Key_PageUp ? -1 : 1) *
                                              verticalScrollBar()->pageStep());
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (const auto selected = indexPathForSelectedRow()) {
                tapRowAtIndexPath(*selected);
            }
            break;
        default:
            // Keys the table has no use for are left to the parent widget.
            event->ignore();
            return;
    }
    event->accept();
}

void TableView::paintEvent(QPaintEvent*) {
    // Below the last row the table shows empty rows' separators, as a plain table does.
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    const float end = contentHeight() - static_cast<float>(contentOffset());
    // Each line is the last point of an empty row of 44, as in a cell. Three such rows at offset 0
    // end at 132, so lines follow at 175, 219 and so on. Content that reaches the bottom leaves no
    // room for them.
    for (float y = end + 43; y < static_cast<float>(viewport()->height()); y += 44) {
        painter.fillRect(QRectF(0, y, viewport()->width(), 1), kSeparator);
    }
}

TableViewController::TableViewController() = default;
TableViewController::~TableViewController() = default;

TableView* TableViewController::tableView() {
    // tableView_ is set by loadView, so the view is asked for before the pointer is returned.
    view();
    return tableView_;
}

void TableViewController::loadView() {
    auto table = std::make_unique<TableView>();
    // A plain pointer is kept because setView takes the ownership; it is good for as long as that
    // view exists.
    tableView_ = table.get();
    table->setDataSource(this);
    table->setDelegate(this);
    setViewFrame(*table, applicationFrame());
    setView(std::move(table));
}

void setViewTag(QWidget& view, int tag) {
    view.setProperty(kTagProperty, tag);
}

int viewTag(const QWidget& view) {
    const QVariant tag = view.property(kTagProperty);
    // A view without a tag counts as 0, so viewWithTag cannot tell it from one tagged 0.
    return tag.isValid() ? tag.toInt() : 0;
}

// Looks at the root itself first, then at its descendants at any depth. Null when none has the
// tag; when several have it, the first one found is returned.
QWidget* viewWithTag(QWidget& root, int tag) {
    if (viewTag(root) == tag) {
        return &root;
    }
    for (QWidget* child : root.findChildren<QWidget*>()) {
        if (viewTag(*child) == tag) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace lumisk

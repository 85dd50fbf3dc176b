// Tables of rows in the manner of a phone's table view: a data source says how many rows
// each section has and makes the row widget for an index path; a delegate gives row
// heights and hears selections and accessory taps. The table is a QTableView of one column
// over a list model of its rows (the sections one after another); the vertical header,
// hidden, holds the row heights and so places the rows. Only the rows in view exist as
// widgets, standing over their items; a row that scrolls out (or every row, on reloadData)
// goes to a pool by its reuse identifier, and the data source takes it back with
// dequeueReusableCellWithIdentifier() instead of making a new one. A tap selects a row and
// tells the delegate on the next turn of the event loop, so the delegate may replace the
// screen the table is on.
#pragma once

#include <QLabel>
#include <QTableView>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation_controller.h"
#include "platform/text_label.h"

namespace lumisk {

struct IndexPath {
    int section = 0;
    int row = 0;
    bool operator==(const IndexPath&) const = default;
};

enum class TableViewCellAccessoryType {
    kNone = 0,
    kDisclosureIndicator = 1,
    kDetailDisclosureButton = 2,
    kCheckmark = 3
};

enum class TableViewScrollPosition { kNone = 0, kTop = 1, kMiddle = 2, kBottom = 3 };

// One row: a content view (where custom rows put their subviews), a text label in the
// default style, and an accessory on the right (an indicator, or a widget such as a
// switch). A selected row is drawn highlighted.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class Style { kDefault, kPlain };
    static constexpr float kAccessoryWidth = 30;

    TableViewCell(Style style, std::string reuseIdentifier);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    QWidget* contentView() const { return contentView_; }
    // The default style's label; null in the plain style.
    TextLabel* textLabel() const { return textLabel_; }
    // A smaller explanation under the default style's text, wrapped to the row's width;
    // the text then takes the row's top kDetailTop points. Empty removes it.
    static constexpr float kDetailTop = 30;
    void setDetailText(const QString& text);
    QLabel* detailLabel() const { return detailLabel_; }

    void setAccessoryType(TableViewCellAccessoryType type);
    TableViewCellAccessoryType accessoryType() const { return accessoryType_; }
    // `view` becomes the cell's child, shown at its size hint in the accessory place
    // instead of the accessory type; null removes it.
    void setAccessoryView(QWidget* view);
    QWidget* accessoryView() const { return accessoryView_; }

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();

    std::string reuseIdentifier_;
    QWidget* contentView_;              // owned by this cell
    TextLabel* textLabel_;              // owned by the content view; null in the plain style
    QLabel* detailLabel_ = nullptr;     // owned by the content view; null without detail
    QWidget* accessoryView_ = nullptr;  // owned by this cell
    TableViewCellAccessoryType accessoryType_ = TableViewCellAccessoryType::kNone;
    bool selected_ = false;
};

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView& tableView, int section) = 0;
    // The row for `indexPath`: a pooled one from dequeueReusableCellWithIdentifier(), or a
    // new one. Null makes an empty row.
    virtual std::unique_ptr<TableViewCell> tableViewCellForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath) = 0;
};

class TableViewDelegate {
public:
    virtual ~TableViewDelegate() = default;
    virtual float tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) { return 44; }
    // When it answers, the row's accessory type is set to the answer after the data source
    // made the row.
    virtual std::optional<TableViewCellAccessoryType> tableViewAccessoryTypeForRowWithIndexPath(
        TableView&, const IndexPath&) {
        return std::nullopt;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath&) {}
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView&, const IndexPath&) {}
};

class TableView : public QTableView {
    Q_OBJECT
public:
    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    // Neither is owned; both must outlive the table or be reset to null first.
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }

    // Asks the data source again for the row counts and every visible row.
    void reloadData();
    std::unique_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

    int numberOfSections() const { return static_cast<int>(rowCounts_.size()); }
    int numberOfRowsInSection(int section) const;
    // The row shown for `indexPath`; null when it is out of view or out of the table.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::vector<TableViewCell*> visibleCells() const;
    // The row at `point` in the table's content (scroll offset included); null outside.
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF& point) const;
    // The row's rectangle in content coordinates.
    QRectF rectForRowAtIndexPath(const IndexPath& indexPath) const;
    // A point of `widget` (inside the table) in content coordinates.
    QPointF contentPointFromWidget(const QWidget& widget, const QPointF& point) const;

    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                                bool animated);
    // The content offset: how far the content is scrolled up.
    int contentOffset() const;
    float contentHeight() const;
    // Shows the scroll indicator for a moment.
    void flashScrollIndicators();
    bool scrollIndicatorVisible() const;

    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    // Taps a row as a finger would: selects it and tells the delegate on the next turn.
    void tapRowAtIndexPath(const IndexPath& indexPath);

    // How many rows the data source has made so far (not taken from the pool).
    int createdCellCount() const { return createdCellCount_; }

    // QAbstractItemView: scrolls as scrollToRowAtIndexPath() does.
    void scrollTo(const QModelIndex& index, ScrollHint hint) override;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class RowModel;
    class ScrollIndicator;

    int flatRow(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathOfFlatRow(int row) const;
    int rowCount() const;
    // Row `row`'s top edge and height in content coordinates.
    float rowTop(int row) const;
    float rowHeightAt(int row) const;
    void layoutRows();
    void updateScrollRange();
    void enqueue(std::unique_ptr<TableViewCell> cell);
    void placeIndicator();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    std::unique_ptr<RowModel> model_;
    std::vector<int> rowCounts_;
    // The rows in view, by flat row number.
    std::map<int, std::unique_ptr<TableViewCell>> visible_;
    std::multimap<std::string, std::unique_ptr<TableViewCell>> pool_;
    std::optional<int> pressedRow_;
    double dragStartY_ = 0;
    int dragStartOffset_ = 0;
    bool dragging_ = false;
    int createdCellCount_ = 0;
    ScrollIndicator* indicator_;  // owned by the viewport
    QTimer indicatorTimer_;
};

// A screen that is a table, and the table's data source and delegate.
class TableViewController : public NavigableViewController,
                            public TableViewDataSource,
                            public TableViewDelegate {
    Q_OBJECT
public:
    TableViewController();
    ~TableViewController() override;

    // The table; built with the view.
    TableView* tableView();

    void loadView() override;

private:
    TableView* tableView_ = nullptr;  // the root view, owned by the base
};

// Finding subviews again by a number, as rows find their labels.
void setViewTag(QWidget& view, int tag);
int viewTag(const QWidget& view);
// The first descendant of `root` (or `root` itself) with `tag`; null when none has it.
QWidget* viewWithTag(QWidget& root, int tag);

}  // namespace lumisk

// The table of one collection's problems, inside the collection list screen: a row per
// problem coloured by its progress (untouched, in progress, finished), with its name,
// author, level badge, solve count and best time; in-progress rows carry a resume button,
// finished rows a mark. A row tap starts the problem afresh, the resume button continues
// the saved game. Rows are reused only for problems of the same status.
#pragma once

#include <QAbstractButton>
#include <optional>

#include "core/problem.h"
#include "platform/drawing_context.h"
#include "platform/table_view.h"
#include "shell/shell_navigator.h"
#include "storage/problem_info_loader.h"

namespace lumisk {

class ProblemCollectionViewController : public TableViewController {
    Q_OBJECT
public:
    static constexpr float kRowHeight = 42;
    // Subview tags of a row.
    static constexpr int kTagName = 1;
    static constexpr int kTagAuthor = 2;
    static constexpr int kTagLevel = 3;
    static constexpr int kTagCounter = 4;
    static constexpr int kTagBestTime = 5;
    static constexpr int kTagResumeButton = 6;
    static constexpr int kTagFinishedMark = 7;
    // The row width its parts are placed for; a wider row keeps the name, counter and
    // texts at the left and moves the badge and the mark or button to its right end, the
    // author and best time taking the room between.
    static constexpr float kRowLayoutWidth = 320;

    // `navigator` (not owned) opens the problems and `store` (not owned) holds the last
    // played one; both outlive the list.
    ProblemCollectionViewController(ShellNavigator* navigator, const ProblemInfoLoader& store);
    ~ProblemCollectionViewController() override;

    // A best time in the display language's clock form.
    static std::string formatTime(int seconds);
    // The row to show at the top: the one above the last played problem `last` when it is
    // of this collection, else the one above the first problem not finished, else 0.
    static int currentRow(const ProblemCollection& collection,
                          const std::optional<BaseProblem>& last);

    const std::string& collection() const { return collection_; }
    void setCollection(std::string collection) { collection_ = std::move(collection); }
    const std::optional<ProblemCollection>& problemCollection() const { return problemCollection_; }
    void setProblemCollection(ProblemCollection collection) {
        problemCollection_ = std::move(collection);
    }
    bool langEn() const { return langEn_; }
    const std::optional<BaseProblem>& last() const { return last_; }

    const Color& madaColor() const { return madaColor_; }
    void setMadaColor(const Color& c) { madaColor_ = c; }
    const Color& totyuColor() const { return totyuColor_; }
    void setTotyuColor(const Color& c) { totyuColor_ = c; }
    const Color& owariColor() const { return owariColor_; }
    void setOwariColor(const Color& c) { owariColor_ = c; }

    void viewWillAppear(bool animated) override;

    int numberOfSectionsInTableView(TableView&) override { return 1; }
    int tableViewNumberOfRowsInSection(TableView& tableView, int section) override;
    float tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) override {
        return kRowHeight;
    }
    std::unique_ptr<TableViewCell> tableViewCellForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView& tableView,
                                          const IndexPath& indexPath) override;
    void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView& tableView,
                                                           const IndexPath& indexPath) override;
    // The resume button of a row was released over it: finds the row under the button and
    // continues its saved game on the next turn of the event loop.
    void tappedAccessory(QAbstractButton& button);

    // Places a row's parts for the width of its content view.
    static void placeRowParts(QWidget& content);

protected:
    // A row's content view changed its width: its parts follow.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<Problem> problemAt(const IndexPath& indexPath) const;
    void buildRow(TableViewCell& cell, int status);

    ShellNavigator* navigator_;
    const ProblemInfoLoader& store_;
    std::string collection_;
    std::optional<ProblemCollection> problemCollection_;
    bool langEn_ = true;
    std::optional<BaseProblem> last_;
    Color madaColor_{1, 1, 1, 1};
    Color totyuColor_{1, 1, 1, 1};
    Color owariColor_{1, 1, 1, 1};
};

}  // namespace lumisk

// The collection list screen: the table of a collection's problems above a toolbar whose
// two lines sum the collection up (how many problems are untouched, in progress and
// finished; the total of the best times, bright once every problem is finished). Every
// appearance reads the collection and its progress afresh.
#pragma once

#include <memory>
#include <string>

#include "platform/navigation_controller.h"
#include "platform/shadow_label.h"
#include "platform/toolbar.h"
#include "shell/problem_collection_view_controller.h"

namespace lumisk {

class UIWToolBarViewController : public NavigableViewController {
    Q_OBJECT
public:
    static constexpr Color kMadaColor{0.9f, 0.9f, 1.0f, 1.0f};
    static constexpr Color kTotyuColor{1.0f, 1.0f, 0.8f, 1.0f};
    static constexpr Color kOwariColor{1.0f, 0.9f, 0.9f, 1.0f};

    // `navigator` and `store` (not owned) are handed to the table and outlive the screen.
    UIWToolBarViewController(ShellNavigator* navigator, const ProblemInfoLoader& store);
    ~UIWToolBarViewController() override;

    const std::string& collection() const { return collection_; }
    void setCollection(std::string collection) { collection_ = std::move(collection); }

    void loadView() override;
    void viewWillAppear(bool animated) override;

    // The parts, once the view is built.
    Toolbar* toolbar() const { return toolbar_; }
    ProblemCollectionViewController* mainViewController() const {
        return mainViewController_.get();
    }
    ShadowLabel* portfolio() const { return portfolio_; }
    ShadowLabel* totalTime() const { return totalTime_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutViews();

    ShellNavigator* navigator_;
    const ProblemInfoLoader& store_;
    Toolbar* toolbar_ = nullptr;  // owned by the root view
    // Its view sits in this screen's root view; destroyed before it.
    std::unique_ptr<ProblemCollectionViewController> mainViewController_;
    std::string collection_;
    ShadowLabel* portfolio_ = nullptr;  // owned by the toolbar
    ShadowLabel* totalTime_ = nullptr;  // owned by the toolbar
};

}  // namespace lumisk

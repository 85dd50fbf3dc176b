// The settings screen: one section of three rows (touch sound, rotate board, shift board),
// each with a switch showing the stored value. All three states are written to the
// preference file at once, paired by index with the keys of the settings description,
// whenever a switch is moved (so a quit from this screen keeps them) and when the screen
// goes away. A write that fails is shown to the player.
#pragma once

#include <QPointer>

#include "platform/switch_control.h"
#include "platform/table_view.h"
#include "storage/resource_utility.h"

namespace lumisk {

class SettingTableViewController : public TableViewController {
    Q_OBJECT
public:
    // `resources` (not owned) hold the preference file and outlive the screen.
    explicit SettingTableViewController(const ResourceUtility& resources);
    ~SettingTableViewController() override;

    // The switches, once their rows exist (the rows own them).
    Switch* souundSwitch() const { return souundSwitch_; }
    Switch* rotateSwitch() const { return rotateSwitch_; }
    Switch* shiftSwitch() const { return shiftSwitch_; }

    int numberOfSectionsInTableView(TableView&) override { return 1; }
    int tableViewNumberOfRowsInSection(TableView& tableView, int section) override;
    std::unique_ptr<TableViewCell> tableViewCellForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath) override;
    float tableViewHeightForRowAtIndexPath(TableView& tableView,
                                           const IndexPath& indexPath) override;
    // Rows do nothing when tapped; only their switches react.
    void tableViewDidSelectRowAtIndexPath(TableView& tableView,
                                          const IndexPath& indexPath) override;

    void viewWillAppear(bool animated) override;
    // Writes the three states.
    void viewWillDisappear(bool animated) override;

private:
    // Writes the three states; a switch whose row does not exist yet keeps the stored value.
    void savePreferences();

    const ResourceUtility& resources_;
    QPointer<Switch> souundSwitch_;
    QPointer<Switch> rotateSwitch_;
    QPointer<Switch> shiftSwitch_;
    bool loaded_ = false;
    bool saveFailing_ = false;  // a failure was shown and no write succeeded since
};

}  // namespace lumisk

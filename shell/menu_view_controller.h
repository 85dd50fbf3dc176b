// The top menu: one row per entry of the menu file (collections, local and remote pages,
// the settings, addresses opened after a confirmation), with a resume row first while a
// game is saved for resuming. Choosing a row asks the application to switch screens.
// Every appearance rebuilds the rows and sets the icon badge to the number of problems
// not yet solved in all collections.
#pragma once

#include <QUrl>
#include <string>
#include <vector>

#include "core/value.h"
#include "platform/table_view.h"
#include "shell/shell_navigator.h"
#include "storage/problem_info_loader.h"

namespace lumisk {

class MenuViewController : public TableViewController {
    Q_OBJECT
public:
    // Item kinds, the "item" value of a menu item.
    static constexpr int kItemNone = 0;
    static constexpr int kItemResume = 1;
    static constexpr int kItemCollection = 2;
    static constexpr int kItemBundlePage = 3;
    static constexpr int kItemUrl = 4;
    static constexpr int kItemPreference = 5;
    static constexpr int kItemDialogUrl = 6;

    // `navigator` (not owned) performs the switches and `store` (not owned) lists the
    // collections; both outlive the menu.
    MenuViewController(ShellNavigator* navigator, const ProblemInfoLoader& store);
    ~MenuViewController() override;

    // A new item with exactly "item", "key" and "label".
    static Value::Dictionary makeMenuItem(int item, const std::string& key,
                                          const std::string& label);
    // Every key of `entry`, then "item" and "label" stored over it.
    static Value::Dictionary makeMenuItem(int item, const std::string& label,
                                          const Value::Dictionary& entry);
    // Appends `key` and `value` to the parallel arrays, or replaces the value when the key
    // is there already.
    static void storeKey(const std::string& key, const Value& value, std::vector<std::string>& keys,
                         std::vector<Value>& values);

    // The kind of a "type" value: 0 unless it is one of the five strings, exactly.
    int parseMenuItemType(const Value* type) const;
    // The file address of the bundle page `name`.html in "documents/<language>".
    QUrl bundleFile(const std::string& name) const;

    const std::vector<Value::Dictionary>& menus() const { return menus_; }

    void viewWillAppear(bool animated) override;

    int tableViewNumberOfRowsInSection(TableView& tableView, int section) override;
    std::unique_ptr<TableViewCell> tableViewCellForRowAtIndexPath(
        TableView& tableView, const IndexPath& indexPath) override;
    std::optional<TableViewCellAccessoryType> tableViewAccessoryTypeForRowWithIndexPath(
        TableView& tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(TableView& tableView,
                                          const IndexPath& indexPath) override;

private:
    void showAddressDialog(const Value::Dictionary& item);

    ShellNavigator* navigator_;
    const ProblemInfoLoader& store_;
    std::vector<Value::Dictionary> menus_;
};

// The row label of a menu file entry: its text in `language`; an entry without one shows
// its English text, and one without that its key.
std::string menuLabel(const Value::Dictionary& entry, const std::string& language);
// A string value of an item; empty when missing or not a string.
std::string itemString(const Value::Dictionary& item, const std::string& key);

}  // namespace lumisk

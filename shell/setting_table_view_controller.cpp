// The settings screen.
#include "shell/setting_table_view_controller.h"

#include "platform/save_failure_alert.h"
#include "shell/shell_strings.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// Shows three preference switches and writes their states back as one set. Each row gets its
// starting state from the stored defaults when its cell is first built; from then on the switch
// itself holds the state. Moving a switch or leaving the screen runs savePreferences, which reads
// all three switches and falls back to the stored value for one that does not exist.
struct SettingRow {
    const char* label;
    const char* key;
    const char* note;  // the line under the label that says what the switch does
};

// The order matters: savePreferences pairs these rows by index with the keys of
// standardUserDefaultsKeys, and the cell code picks the switch member by row number. A new or
// moved row has to be matched in those places and in the row count of 3.
constexpr SettingRow kRows[] = {{"TouchSound", "touch_sound", "TouchSoundNote"},
                                {"RotateBoard", "rotate_board", "RotateBoardNote"},
                                {"ShiftBoard", "shift_board", "ShiftBoardNote"}};

}  // namespace

SettingTableViewController::SettingTableViewController(const ResourceUtility& resources)
    : resources_(resources) {}
SettingTableViewController::~SettingTableViewController() = default;

int SettingTableViewController::tableViewNumberOfRowsInSection(TableView&, int) {
    return 3;
}

std::unique_ptr<TableViewCell> SettingTableViewController::tableViewCellForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath) {
    const Value::Dictionary defaults = resources_.standardUserDefaults();
    // Each row has its own identifier, so a reused cell is always the same row with its switch
    // already connected. It is returned untouched, which keeps the state the player gave it.
    const std::string identifier =
        "SettingCell" + std::to_string(indexPath.section) + "_" + std::to_string(indexPath.row);
    if (std::unique_ptr<TableViewCell> reused =
            tableView.dequeueReusableCellWithIdentifier(identifier)) {
        return reused;
    }
    auto cell = std::make_unique<TableViewCell>(TableViewCell::Style::kDefault, identifier);
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= 3) {
        return cell;
    }
    const SettingRow& row = kRows[indexPath.row];
    cell->textLabel()->setText(QString::fromStdString(localizedText(row.label)));
    cell->setDetailText(QString::fromStdString(localizedText(row.note)));
    auto* control = new Switch();  // the row takes it as its accessory view
    const auto value = defaults.find(row.key);
    // A key missing from the defaults shows as off. The state is set before the signal is
    // connected, so building a row does not trigger a write.
    control->setOn(value != defaults.end() && value->second.boolean());
    cell->setAccessoryView(control);
    QObject::connect(control, &QAbstractButton::toggled, this, [this] { savePreferences(); });
    (indexPath.row == 0   ? souundSwitch_
     : indexPath.row == 1 ? rotateSwitch_
                          : shiftSwitch_) = control;
    return cell;
}

float SettingTableViewController::tableViewHeightForRowAtIndexPath(TableView&, const IndexPath&) {
    // The label, and under it up to three lines of its note in the narrowest window.
    return 80;
}

void SettingTableViewController::tableViewDidSelectRowAtIndexPath(TableView& tableView,
                                                                  const IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, false);
}

void SettingTableViewController::viewWillAppear(bool animated) {
    // Rows are loaded at the first appearance only; later ones keep the existing cells and
    // switches.
    if (!loaded_) {
        tableView()->reloadData();
        loaded_ = true;
    }
    TableViewController::viewWillAppear(animated);
}

void SettingTableViewController::viewWillDisappear(bool animated) {
    savePreferences();
    TableViewController::viewWillDisappear(animated);
}

void SettingTableViewController::savePreferences() {
    const Value::Dictionary stored = resources_.standardUserDefaults();
    // The pointer becomes null when its switch is destroyed, so a row never built or already gone
    // contributes its stored value instead of being written as off.
    auto state = [&stored](const QPointer<Switch>& control, const char* key) {
        if (control) {
            return control->isOn();
        }
        const auto value = stored.find(key);
        return value != stored.end() && value->second.boolean();
    };
    const std::vector<bool> values{state(souundSwitch_, kRows[0].key),
                                   state(rotateSwitch_, kRows[1].key),
                                   state(shiftSwitch_, kRows[2].key)};
    const std::vector<std::string> keys = resources_.standardUserDefaultsKeys();
    Value::Dictionary preferences;
    // Stops at the shorter list, so a fourth key would be left out of the dictionary and a missing
    // key is never indexed.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        preferences[keys[i]] = Value(values[i]);
    }
    const WriteResult written = resources_.updateUserDefaults(preferences);
    // One alert per run of failures: if two writes in a row fail, only the first is shown. A
    // successful write clears the flag, and the next failure is shown again.
    if (!written && !saveFailing_) {
        showSaveFailure(written, view());
    }
    saveFailing_ = !written;
}

}  // namespace lumisk

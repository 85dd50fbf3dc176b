// The top menu.
#include "shell/menu_view_controller.h"

#include <QPointer>

#include "board/alert_button_event_delegate.h"
#include "core/application_badge.h"
#include "platform/dialogs.h"
#include "shell/shell_strings.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// Turns the saved-game state and the bundle's menu entries into table rows, and sends a chosen row
// to the navigator. viewWillAppear() rebuilds the rows as dictionaries, each with its kind under
// "item", and only then reloads the table, whose callbacks look rows up by index in that same
// list. The pass over the entries also adds up the count given to the badge and the title bar.
// Rows of the dialog kind ask first, and the answer comes back to a receiver object.
constexpr const char* kCellIdentifier = "MenuViewControllerCell";

int itemKind(const Value::Dictionary& item) {
    const auto it = item.find("item");
    return it == item.end() ? MenuViewController::kItemNone : it->second.integerOr(0);
}

}  // namespace

// The first non-empty text wins: the display language, then English, then the entry's key. For
// language "fr", an entry with en = "Rules" and key = "rules" is labelled "Rules"; with the key
// alone, "rules". With none of them the label is empty.
std::string menuLabel(const Value::Dictionary& entry, const std::string& language) {
    for (const std::string& key : {language, std::string("en"), std::string("key")}) {
        if (std::string label = itemString(entry, key); !label.empty()) {
            return label;
        }
    }
    return std::string();
}

// Missing and non-text values both read as empty, so callers need no check of their own.
std::string itemString(const Value::Dictionary& item, const std::string& key) {
    const auto it = item.find(key);
    if (it == item.end() || !it->second.string()) {
        return std::string();
    }
    return *it->second.string();
}

MenuViewController::MenuViewController(ShellNavigator* navigator, const ProblemInfoLoader& store)
    : navigator_(navigator), store_(store) {}
MenuViewController::~MenuViewController() = default;

Value::Dictionary MenuViewController::makeMenuItem(int item, const std::string& key,
                                                   const std::string& label) {
    return Value::Dictionary{{"item", Value(item)}, {"key", Value(key)}, {"label", Value(label)}};
}

Value::Dictionary MenuViewController::makeMenuItem(int item, const std::string& label,
                                                   const Value::Dictionary& entry) {
    std::vector<std::string> keys;
    std::vector<Value> values;
    for (const auto& [key, value] : entry) {
        keys.push_back(key);
        values.push_back(value);
    }
    // Stored after the entry's own keys, so the computed kind and label replace any the entry
    // carries; its other keys, such as "key" and the dialog's message, stay readable when the row
    // is chosen.
    storeKey("item", Value(item), keys, values);
    storeKey("label", Value(label), keys, values);
    Value::Dictionary made;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        made[keys[i]] = values[i];
    }
    return made;
}

// The two lists run in parallel, values[i] belonging to keys[i], and a key already present is not
// added twice. With keys {a, b}, storing b overwrites values[1], while storing c appends to both.
void MenuViewController::storeKey(const std::string& key, const Value& value,
                                  std::vector<std::string>& keys, std::vector<Value>& values) {
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (keys[i] == key) {
            values[i] = value;
            return;
        }
    }
    keys.push_back(key);
    values.push_back(value);
}

int MenuViewController::parseMenuItemType(const Value* type) const {
    const std::string* text = type ? type->string() : nullptr;
    if (!text) {
        return kItemNone;
    }
    if (*text == "pl") {
        return kItemCollection;
    }
    if (*text == "bundle") {
        return kItemBundlePage;
    }
    if (*text == "url") {
        return kItemUrl;
    }
    if (*text == "preference") {
        return kItemPreference;
    }
    if (*text == "dialogurl") {
        return kItemDialogUrl;
    }
    return kItemNone;
}

QUrl MenuViewController::bundleFile(const std::string& name) const {
    const std::string directory = "documents/" + ResourceUtility::currentLang();
    if (const auto path = store_.resources().pathForResource(name, "html", directory)) {
        return QUrl::fromLocalFile(QString::fromStdString(path->string()));
    }
    // A page the bundle lacks still names a local file: the page screen shows it empty,
    // with no network notice.
    if (!store_.resources().bundleDirectory().empty() && ResourceUtility::isPlainFileName(name)) {
        const auto missing = store_.resources().bundleDirectory() / directory / (name + ".html");
        return QUrl::fromLocalFile(QString::fromStdString(missing.string()));
    }
    // Reached without a bundle directory or with a name that is not a plain file name; an empty
    // path gives an empty address.
    return QUrl::fromLocalFile(QString());
}

void MenuViewController::viewWillAppear(bool animated) {
    std::vector<Value::Dictionary> menus;
    // The resume row comes first and only while a saved game exists, so it moves the others down:
    // with five entries the first is then row 1 and there are six rows.
    if (store_.hasResumeData()) {
        menus.push_back(makeMenuItem(kItemResume, "resume", localizedText("Resume")));
    }
    const std::string language = ResourceUtility::currentLang();
    const auto entries = store_.loadCollectionArray();
    int badge = 0;
    if (entries) {
        for (const Value& value : *entries) {
            // An entry that is not a dictionary reads as an empty one: a row that does nothing.
            const Value::Dictionary entry =
                value.dictionary() ? *value.dictionary() : Value::Dictionary{};
            const int kind = parseMenuItemType(value.find("type"));
            menus.push_back(makeMenuItem(kind, menuLabel(entry, language), entry));
            // Only collections count. Two of them with mada() + totyu() of 3 + 2 and 4 + 0 give a
            // badge of 9. An entry list that fails to load leaves 0.
            if (kind == kItemCollection) {
                const ProblemCollection collection =
                    store_.loadProblemCollection(itemString(entry, "key"));
                badge += collection.mada() + collection.totyu();
            }
        }
    }
    ApplicationBadge::setNumber(badge);
    // The same count, readable: "288 to solve" at the right of the title bar.
    setTitleNote(badge > 0 ? formatText(localizedText("MenuUnsolvedFormat"), {badge}) : "");
    // The new rows must be in place before reloadData(), because the table's callbacks read
    // menus_.
    menus_ = std::move(menus);
    tableView()->reloadData();
    TableViewController::viewWillAppear(animated);
}

int MenuViewController::tableViewNumberOfRowsInSection(TableView&, int) {
    return static_cast<int>(menus_.size());
}

std::unique_ptr<TableViewCell> MenuViewController::tableViewCellForRowAtIndexPath(
    TableView& tableView, const IndexPath& indexPath) {
    std::unique_ptr<TableViewCell> cell =
        tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = std::make_unique<TableViewCell>(TableViewCell::Style::kDefault, kCellIdentifier);
    }
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A reused cell may still carry its former row's text, so the text is set each time, to
    // nothing when the row is out of range. A negative row becomes a huge unsigned number and
    // fails the same test.
    cell->textLabel()->setText(
        row < menus_.size() ? QString::fromStdString(itemString(menus_[row], "label")) : QString());
    return cell;
}

std::optional<TableViewCellAccessoryType>
MenuViewController::tableViewAccessoryTypeForRowWithIndexPath(TableView&,
                                                              const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row < menus_.size() && itemKind(menus_[row]) == kItemResume) {
        return TableViewCellAccessoryType::kNone;
    }
    return TableViewCellAccessoryType::kDisclosureIndicator;
}

void MenuViewController::tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= menus_.size() || !navigator_) {
        return;
    }
    // A copy: a switch may rebuild the menu.
    const Value::Dictionary item = menus_[row];
    switch (itemKind(item)) {
        case kItemResume:
            navigator_->changeResumeBoardView();
            break;
        case kItemCollection:
            // The label is passed as a title that is present, so the delegate does not look up the
            // collection's name, even when the label is empty.
            navigator_->changeViewProblemCollection(itemString(item, "key"),
                                                    itemString(item, "label"), true);
            break;
        case kItemBundlePage:
            navigator_->changeWebView(bundleFile(itemString(item, "key")),
                                      itemString(item, "label"));
            break;
        case kItemUrl:
            navigator_->changeWebView(QUrl(QString::fromStdString(itemString(item, "key"))),
                                      itemString(item, "label"));
            break;
        case kItemPreference:
            navigator_->changeViewSetting();
            break;
        case kItemDialogUrl:
            showAddressDialog(item);
            break;
        default:
            break;
    }
}

namespace {

// The answer of the address confirmation goes to the game screens' dialog handler (type 4).
// The system's browser does not take the player out of this program as a phone's does, so
// the chosen row is also let go when the address was opened.
class AddressDialogReceiver : public AlertViewDelegate {
public:
    AddressDialogReceiver(const Value::Dictionary& item, TableView* table)
        : handler_(item, table, AlertButtonEventDelegate::kTypeOpenAddress), table_(table) {}
    void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex) override {
        handler_.alertViewClickedButtonAtIndex(alertView, buttonIndex);
        // Button 0 is the yes button of showAddressDialog(). table_ is tested after the handler
        // has run, and turns null by itself if the table is destroyed while the dialog is open.
        if (buttonIndex == 0 && table_) {
            table_->clearSelection();
        }
    }

private:
    AlertButtonEventDelegate handler_;
    QPointer<TableView> table_;
};

}  // namespace

void MenuViewController::showAddressDialog(const Value::Dictionary& item) {
    const std::string language = ResourceUtility::currentLang();
    auto receiver = std::make_unique<AddressDialogReceiver>(item, tableView());
    // The button order matters: yes is 0 and no is 1, as the receiver expects. The message is
    // looked up under the language plus "Message", for example "enMessage", and is empty when the
    // entry has none. Ownership of the receiver passes to the alert, since this function returns
    // its own hold on it here.
    AlertView::show(std::make_unique<AlertView>(
                        std::string(), itemString(item, language + "Message"), std::move(receiver),
                        std::vector<std::string>{localizedText("BoardRestartYesButton"),
                                                 localizedText("BoardRestartNoButton")},
                        // Closing the dialog without a button (Escape, the window's close
                        // button) is its "no".
                        1),
                    view());
}

}  // namespace lumisk

// The shell's screens one at a time, at their edges: the menu's rows, badge and dialogs,
// bad menu and resume files, the list's scroll target, row reuse and toolbar, the settings'
// pairing with the description's keys, the web page's load decision, the opening hand-over,
// the screen switches and their notices, and the texts they show.
#include <QTest>
#include <QTextStream>

#include <QScopeGuard>

#include "board/ui_board_view_controller.h"
#include "core/application_badge.h"
#include "genres/lumisk/ui_lumisk_board_view_controller.h"
#include "platform/image_button.h"
#include "platform/network_activity_indicator.h"
#include "platform/view_frame.h"
#include "shell/bundle_location.h"
#include "shell/no_game_screen_view_controller.h"
#include "shell/opening_view_controller.h"
#include "shell/problem_collection_view_controller.h"
#include "shell/setting_table_view_controller.h"
#include "shell/shell_strings.h"
#include "shell/ui_w_tool_bar_view_controller.h"
#include "shell/web_view_controller.h"
#include "storage/problem_info_loader.h"
#include "tests/platform/qt_test_main.h"
#include "tests/shell/shell_fixture.h"

namespace lumisk {

using test::ShellFixture;

namespace {

// Records what the screens ask for instead of switching.
class RecordingNavigator : public ShellNavigator {
public:
    // Returns null because no screen is built here. A screen under test can therefore ask for the
    // menu through this navigator, but whatever it gets back must not be dereferenced.
    NavigationController* changeNaviView() override {
        calls.push_back("navi");
        return nullptr;
    }
    // The unnamed last flag is not recorded, so no expectation can tell an animated switch from a
    // plain one.
    void changeViewProblemCollection(const std::string& collection,
                                     const std::optional<std::string>& title, bool) override {
        // A title that was not given is written as "(null)", which keeps it apart from a title
        // that was given but is empty.
        calls.push_back("collection " + collection + " " + title.value_or("(null)"));
    }
    void changeViewSetting() override { calls.push_back("setting"); }
    void changeWebView(const QUrl& url, const std::string& title) override {
        // The address is recorded in the spelling of QUrl::toString(), so expected strings have to
        // be built through the same call or already be in that form.
        calls.push_back("web " + url.toString().toStdString() + " " + title);
    }
    void changeViewProblem(std::shared_ptr<Problem> problem, bool load) override {
        // The problem is identified by its number in the collection, counted from 0, and the flag
        // becomes a word: "problem 0 load" continues a saved state, "problem 0 fresh" starts over.
        // The pointer is read at once, so a null problem would crash here.
        calls.push_back("problem " + std::to_string(problem->cono()) + (load ? " load" : " fresh"));
    }
    void changeResumeBoardView() override { calls.push_back("resume"); }

    // Holds the requests in the order they were made. Tests compare the whole vector, so a request
    // too many fails as surely as one that is missing.
    std::vector<std::string> calls;
};

// The progress entry of one problem in a collection status file.
Value statusEntry(int status, int bestTime, int completeCount) {
    // Only the status, best time and count vary. The step and saved timer stay 0, so a problem
    // made "in play" here carries no elapsed time.
    return Value(Value::Dictionary{{"completeStatus", Value(status)},
                                   {"bestTime", Value(bestTime)},
                                   {"completeCount", Value(completeCount)},
                                   {"bestStep", Value(0)},
                                   {"saveTimerCount", Value(0)}});
}

// A collection `name` whose problem i has the status statuses[i] (named "1", "2", ...).
void makeCollection(test::TempBundle& bundle, const std::string& name,
                    const std::vector<int>& statuses) {
    Value::Array problems;
    Value::Dictionary progress;
    // Problem names start at "1" while indexes start at 0: statuses[5] belongs to the problem
    // named "6".
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        const std::string problemName = std::to_string(i + 1);
        // The second argument cycles through 1 to 5 with the index, so longer collections hold a
        // mixture of values.
        problems.push_back(Value(test::problemEntry(problemName, 1 + static_cast<int>(i % 5))));
        // A problem with status 0 gets no entry in the progress file. The tests thus also rely on
        // the loader reading an absent entry as a new problem.
        if (statuses[i] != 0) {
            // Solved problems get a best time of 30 seconds plus their index, so {2, 2, 2} gives
            // 30, 31 and 32, in all 93 seconds. Problems in play get -1 for both time and count,
            // the value for "none yet".
            progress[problemName] = statuses[i] == 2 ? statusEntry(2, 30 + static_cast<int>(i), 1)
                                                     : statusEntry(1, -1, -1);
        }
    }
    bundle.addCollection(name, problems);
    // The progress file is written even when it is empty. Calling the helper again for the same
    // name therefore replaces the earlier progress, which the badge test uses to turn everything
    // solved.
    writePropertyList(bundle.document(name + ".save"), Value(progress));
}

// What `key` means depends on the type: a collection name for "pl", a page name without directory
// or suffix for "bundle", and the address itself for "url".
Value menuRow(const std::string& type, const std::string& key, const std::string& en,
              const std::string& ja) {
    return Value(Value::Dictionary{
        {"type", Value(type)}, {"key", Value(key)}, {"en", Value(en)}, {"ja", Value(ja)}});
}

// A menu entry that asks before it opens an address of the language.
Value addressEntry() {
    // The entry has neither "key" nor "label". The message and the address are looked up by
    // language, so both languages need their own pair here.
    return Value(Value::Dictionary{{"type", Value("dialogurl")},
                                   {"en", Value("Store")},
                                   {"ja", Value("ストア")},
                                   {"enMessage", Value("Leave for the store?")},
                                   {"jaMessage", Value("ストアへ？")},
                                   {"enUrl", Value("http://example.invalid/en")},
                                   {"jaUrl", Value("http://example.invalid/ja")}});
}

void setLanguage(const char* language) {
    // The variable belongs to the whole process, not to a screen. A test that changes it would
    // affect the following ones if init() and cleanup() did not set it again.
    qputenv("LANGUAGE", language);
}

}  // namespace

// Qt Test runs init() before and cleanup() after each test function, and once for each data row.
// Every row therefore starts with its own fixture, files and dialogs, and no row may count on what
// an earlier one left behind. Tests either drive the fixture's application delegate, or build one
// screen by hand over a RecordingNavigator.
class ShellScreensTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // The new fixture is built before the old one, if any, is given up by the assignment.
        // cleanup() has already reset the pointer by then, so two fixtures do not live side by
        // side.
        shell_ = std::make_unique<ShellFixture>();
        setLanguage("en");
    }
    void cleanup() {
        // The fixture goes first, so its screens are gone before the language changes under them.
        shell_.reset();
        setLanguage("");
    }

    // --- The menu ---

    void theBadgeCountsWhatIsNotSolvedInEveryCollection() {
        // Collection "a" has three new problems and two in play, "b" has one in play: 5 + 1 = 6.
        // The third menu row names a collection without a file and must add nothing.
        makeCollection(shell_->bundle(), "a", {0, 0, 0, 1, 1, 2});
        makeCollection(shell_->bundle(), "b", {2, 1, 2});
        shell_->writeMenu({menuRow("pl", "a", "A", "あ"), menuRow("pl", "b", "B", "い"),
                           menuRow("pl", "missing", "Gone", "無")});
        LumiskAppDelegate& app = shell_->delegate();
        // The launch creates the window the later checks read, so it has to come before the switch
        // to the menu.
        app.applicationDidFinishLaunching();
        app.changeNaviView();
        QCOMPARE(ApplicationBadge::number(), 6);
        // The window keeps the program's name; the menu's bar says what the count means.
        QCOMPARE(app.window()->windowTitle(), QString("Lumisk"));
        QCOMPARE(navigation().navigationBar()->note(), QString("6 to solve"));
        QCOMPARE(navigation().navigationBar()->title(), QString("Lumisk"));

        makeCollection(shell_->bundle(), "a", {2, 2, 2, 2, 2, 2});
        makeCollection(shell_->bundle(), "b", {2, 2, 2});
        // Rewriting the files does not change the menu by itself. Going to the settings and back
        // makes the menu appear again, and that is when the counts are taken anew.
        app.changeViewSetting();
        QTest::mouseClick(navigation().navigationBar()->backButton(), Qt::LeftButton);
        // The click only starts the way back; the badge and the bar are read after the pending
        // events have run.
        shell_->settle();
        QCOMPARE(ApplicationBadge::number(), 0);
        QCOMPARE(app.window()->windowTitle(), QString("Lumisk"));
        // With nothing left to solve the note is empty and not "0 to solve".
        QCOMPARE(navigation().navigationBar()->note(), QString());
    }

    void menuRowsFollowTheFileAndTheResumeRowComesFirst() {
        RecordingNavigator navigator;
        // The eight entries cover the four types that act without asking, a type in the wrong
        // case, a type that is a number, an entry that already carries "item" and "label", and one
        // that is no dictionary.
        shell_->writeMenu(
            {menuRow("pl", "e2e", "Lights", "明かり"), menuRow("bundle", "help", "Help", "ヘルプ"),
             menuRow("url", "http://example.invalid/page", "Site", "サイト"),
             Value(Value::Dictionary{
                 {"type", Value("preference")}, {"en", Value("Settings")}, {"ja", Value("設定")}}),
             menuRow("PL", "e2e", "Misspelt", "誤"),
             Value(Value::Dictionary{{"type", Value(12)}, {"en", Value("Number")}}),
             Value(Value::Dictionary{{"type", Value("pl")},
                                     {"key", Value("e2e")},
                                     {"item", Value(4)},
                                     {"label", Value("Old label")},
                                     {"en", Value("Carried")},
                                     {"ja", Value("持ち越し")}}),
             Value("not a dictionary")});
        MenuViewController menu(&navigator, shell_->store());
        // The menu file is read when the view is about to appear, so the rows exist only after
        // this call.
        menu.viewWillAppear(false);
        // Entries that cannot be understood still take up a row. The row numbers therefore match
        // the positions in the file, and the indexes used below depend on it.
        QCOMPARE(menu.menus().size(), std::size_t(8));
        QCOMPARE(itemString(menu.menus()[0], "label"), std::string("Lights"));
        // Types are compared exactly: "PL" is not "pl" and gets kind 0, the kind for a row that
        // does nothing. The numeric type in the next row ends the same way.
        QCOMPARE(menu.menus()[4].at("item"), Value(0));
        QCOMPARE(menu.menus()[5].at("item"), Value(0));
        // The file said item 4 for this row, but the kind is worked out from the type and stored
        // over it. A menu file cannot choose the kind of a row directly.
        QCOMPARE(menu.menus()[6].at("item"), Value(MenuViewController::kItemCollection));
        // The label carried in the file loses as well; the text for the language replaces "Old
        // label".
        QCOMPARE(itemString(menu.menus()[6], "label"), std::string("Carried"));
        // The entry that is not a dictionary becomes a row with an empty label and does not end
        // the reading.
        QCOMPARE(itemString(menu.menus()[7], "label"), std::string());
        TableView& table = *menu.tableView();
        QCOMPARE(table.cellForRowAtIndexPath({0, 0})->accessoryType(),
                 TableViewCellAccessoryType::kDisclosureIndicator);

        // Rows 4, 5 and 7 have no usable type, so eight selections may lead to only five requests.
        for (int row = 0; row < 8; ++row) {
            menu.tableViewDidSelectRowAtIndexPath(table, {0, row});
        }
        // The expected address is built the same way as the recorded one, from a local path
        // through toString(), so special characters in the temporary directory are written alike
        // on both sides.
        const QString help =
            QUrl::fromLocalFile(
                QString::fromStdString(
                    (shell_->bundle().bundle() / "documents" / "en" / "help.html").string()))
                .toString();
        QCOMPARE(navigator.calls, (std::vector<std::string>{
                                      "collection e2e Lights",
                                      "web " + help.toStdString() + " Help",
                                      "web http://example.invalid/page Site",
                                      "setting",
                                      "collection e2e Carried",
                                  }));

        // A saved game puts the resume row first, without accessory.
        shell_->store().saveResumeDataBoard(Value::Array{
            Value(Value::Array{Value("e2e"), Value(0), Value(true), Value(3)}), Value("")});
        // The saved game is noticed on the next appearance only. The resume row is then put before
        // the file's rows, which moves each of them down by one.
        menu.viewWillAppear(false);
        QCOMPARE(menu.menus().front().at("item"), Value(MenuViewController::kItemResume));
        QCOMPARE(itemString(menu.menus().front(), "key"), std::string("resume"));
        QCOMPARE(table.cellForRowAtIndexPath({0, 0})->accessoryType(),
                 TableViewCellAccessoryType::kNone);
        // The five requests from before are dropped so that the next comparison sees the resume
        // row's request alone.
        navigator.calls.clear();
        menu.tableViewDidSelectRowAtIndexPath(table, {0, 0});
        QCOMPARE(navigator.calls, std::vector<std::string>{"resume"});
    }

    // The rows differ in where reading fails: no file, broken XML, a valid property list whose
    // root is a dictionary where an array is needed, and a file without content.
    void aMissingOrMalformedMenuFileLeavesAUsableMenu_data() {
        QTest::addColumn<QByteArray>("file");
        // A default QByteArray is null, which the test takes as "write no file". The last row uses
        // QByteArray(""), which is empty but not null, so there a file of zero bytes is written.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a property list") << QByteArray("<plist><array><dict>");
        QTest::newRow("a dictionary")
            << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
        QTest::newRow("empty") << QByteArray("");
    }
    void aMissingOrMalformedMenuFileLeavesAUsableMenu() {
        QFETCH(QByteArray, file);
        const auto path = shell_->bundle().bundle() / "collections.plist";
        // Removing a file that is not there is no error, so this works whether or not the fixture
        // has written a menu.
        std::filesystem::remove(path);
        if (!file.isNull()) {
            QFile out(QString::fromStdString(path.string()));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file);
        }
        LumiskAppDelegate& app = shell_->delegate();
        app.applicationDidFinishLaunching();
        // The menu is the root of the new stack and still its top. The pointer stays usable
        // further down because the settings are pushed above the menu and popped again.
        auto* menu = qobject_cast<MenuViewController*>(app.changeNaviView()->topViewController());
        QVERIFY(menu->menus().empty());
        QCOMPARE(ApplicationBadge::number(), 0);
        // With a saved game the resume row still leads to it.
        shell_->store().saveResumeDataBoard(Value::Array{
            Value(Value::Array{Value("e2e"), Value(1), Value(true), Value(7)}), Value("")});
        // As the menu looks for a saved game when it appears, it has to be left and entered once
        // more before the resume row can show up.
        app.changeViewSetting();
        QTest::mouseClick(navigation().navigationBar()->backButton(), Qt::LeftButton);
        shell_->settle();
        // The row count shows that the resume row does not come from the menu file: it is there
        // although the file gave no rows at all.
        QCOMPARE(menu->menus().size(), std::size_t(1));
        ShellFixture::tapRow(*menu->tableView(), 0);
        QVERIFY(app.gameScreen());
        // The fourth value of the saved header is the elapsed time. The 7 written above comes back
        // as the timer count, so the game goes on from there and not from 0.
        QCOMPARE(app.gameScreen()->timerLogic()->timerCount(), 7);
    }

    // The table fixes how the variable is read: "ja" counts alone or followed by an underscore and
    // a region, but not with a hyphen. Whatever is not taken as Japanese here falls back to
    // English.
    void aBundlePageOpensInTheDisplayLanguage_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("directory");
        QTest::newRow("en") << QByteArray("en") << "en";
        QTest::newRow("ja") << QByteArray("ja") << "ja";
        QTest::newRow("ja-JP is not ja") << QByteArray("ja-JP") << "en";
        QTest::newRow("ja_JP.UTF-8") << QByteArray("ja_JP.UTF-8") << "ja";
    }
    void aBundlePageOpensInTheDisplayLanguage() {
        QFETCH(QByteArray, language);
        QFETCH(QString, directory);
        // Replaces the "en" that init() has set, before the menu is asked for the page.
        setLanguage(language.constData());
        RecordingNavigator navigator;
        MenuViewController menu(&navigator, shell_->store());
        // The key is only "help"; the menu adds the documents directory, the language and the
        // ".html" suffix.
        const QUrl url = menu.bundleFile("help");
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(),
                 QString::fromStdString((shell_->bundle().bundle() / "documents" /
                                         directory.toStdString() / "help.html")
                                            .string()));
        // Checks that the path also leads to a real file, since two equally wrong paths would pass
        // the comparison above.
        QVERIFY(QFile::exists(url.toLocalFile()));
    }

    // Goes through the dialog three times: refused in English, accepted in English, and accepted
    // in Japanese. Each answer must also leave the row unselected, or the menu would come back
    // with a highlighted row.
    void theAddressDialogOpensTheAddressOfTheLanguageOrDeselects() {
        RecordingNavigator navigator;
        shell_->writeMenu({addressEntry()});
        MenuViewController menu(&navigator, shell_->store());
        menu.viewWillAppear(false);
        TableView& table = *menu.tableView();
        // The row handler is called directly and not through a tap, so the test has to make the
        // selection itself. Without it the later check that the row is deselected would prove
        // nothing.
        table.selectRowAtIndexPath({0, 0}, false);
        menu.tableViewDidSelectRowAtIndexPath(table, {0, 0});
        // The row stays selected while the question is open and is released only by the answer.
        QVERIFY(table.indexPathForSelectedRow());
        const Dialog* dialog = shell_->dialogs().front();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), std::string());
        QCOMPARE(dialog->message(), std::string("Leave for the store?"));
        // The order of the buttons is part of the contract, because answers are given by index: 0
        // opens the address, 1 is the refusal.
        QCOMPARE(dialog->buttonTitles(), (std::vector<std::string>{"Restart", "Cancel"}));
        QCOMPARE(dialog->cancelButtonIndex(), 1);  // closing it without a button is its no
        // Answers with Cancel. The selection must go and no address may have been handed to the
        // system.
        QVERIFY(shell_->dialogs().answer(1));
        QVERIFY(!table.indexPathForSelectedRow());
        QVERIFY(shell_->openedAddresses().empty());

        table.selectRowAtIndexPath({0, 0}, false);
        menu.tableViewDidSelectRowAtIndexPath(table, {0, 0});
        QVERIFY(shell_->dialogs().answer(0));
        // The vector must hold exactly one address, so this also shows that the refused dialog did
        // not open anything late.
        QCOMPARE(shell_->openedAddresses(), std::vector<std::string>{"http://example.invalid/en"});
        QVERIFY(!table.indexPathForSelectedRow());

        setLanguage("ja");
        // The menu appears again under the new language before the row is chosen, as it would when
        // the user comes back to it.
        menu.viewWillAppear(false);
        menu.tableViewDidSelectRowAtIndexPath(table, {0, 0});
        QCOMPARE(shell_->dialogs().front()->message(), std::string("ストアへ？"));
        QVERIFY(shell_->dialogs().answer(0));
        // The list of opened addresses keeps growing through the test, so the last one is compared
        // here and the English one stays before it.
        QCOMPARE(shell_->openedAddresses().back(), std::string("http://example.invalid/ja"));
    }

    // The real box: Escape and the window's close button both answer no.
    void closingTheAddressDialogWithoutAButtonOpensNothing_data() {
        // One flag is enough for the data: each row is one way to get rid of the box without
        // pressing a button.
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close button") << false;
    }
    void closingTheAddressDialogWithoutAButtonOpensNothing() {
        QFETCH(bool, escape);
        RecordingNavigator navigator;
        shell_->writeMenu({addressEntry()});
        // The fixture's presenter only records dialogs, so Escape and the close button can be
        // tried only with the presenter that shows message boxes.
        MessageBoxPresenter boxes;
        setDialogPresenter(&boxes);
        // QVERIFY leaves the function at a failure, so the fixture's presenter is put back by a
        // guard and not by a last line. The guard is declared after `boxes` and so runs before it
        // is destroyed; the global pointer does not outlive its target.
        const auto restore = qScopeGuard([this] { setDialogPresenter(&shell_->dialogs()); });
        MenuViewController menu(&navigator, shell_->store());
        menu.view()->show();
        menu.viewWillAppear(false);
        TableView& table = *menu.tableView();
        table.selectRowAtIndexPath({0, 0}, false);
        menu.tableViewDidSelectRowAtIndexPath(table, {0, 0});
        QWidget* box = nullptr;
        // The box may need some turns of the event loop to appear, so the check is repeated until
        // there is a modal widget. The assignment inside the condition keeps the widget that was
        // found.
        QTRY_VERIFY((box = QApplication::activeModalWidget()) != nullptr);
        if (escape) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            box->close();
        }
        // The dialog's answer reaches the menu through the event loop, so the results are read
        // only after it has been worked off.
        shell_->settle();
        // A box left open would keep the window blocked and would also disturb the rows that
        // follow.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(shell_->openedAddresses().empty());
        // Closing without a button has to take the same path as Cancel, including the release of
        // the row.
        QVERIFY(!table.indexPathForSelectedRow());
    }

    void makingMenuItemsKeepsTheEntryAndStoresOverIt() {
        // The entry brings key, label and extra. "item" is added and "label" is overwritten in
        // place, which makes four entries and not five.
        const Value::Dictionary item = MenuViewController::makeMenuItem(
            2, "Label",
            Value::Dictionary{{"key", Value("k")}, {"label", Value("old")}, {"extra", Value(5)}});
        QCOMPARE(item.size(), std::size_t(4));
        QCOMPARE(item.at("item"), Value(2));
        QCOMPARE(item.at("label"), Value("Label"));
        QCOMPARE(item.at("extra"), Value(5));
        // The form with two strings starts from no entry and therefore holds just item, key and
        // label. It is the shape of the resume row.
        QCOMPARE(MenuViewController::makeMenuItem(1, "resume", "Resume").size(), std::size_t(3));
        std::vector<std::string> keys{"a"};
        std::vector<Value> values{Value(1)};
        // Keys and values are two parallel vectors. Storing "a" again changes the value at its old
        // position, while the unknown "b" is appended to both, so the indexes keep matching.
        MenuViewController::storeKey("a", Value(2), keys, values);
        MenuViewController::storeKey("b", Value(3), keys, values);
        QCOMPARE(keys, (std::vector<std::string>{"a", "b"}));
        QCOMPARE(values, (std::vector<Value>{Value(2), Value(3)}));

        RecordingNavigator navigator;
        MenuViewController menu(&navigator, shell_->store());
        // Lists each known type with its number, then near misses: other case, a leading blank, a
        // number and an empty value. Each near miss has to give 0.
        const std::pair<Value, int> types[] = {
            {Value("pl"), 2},         {Value("bundle"), 3},    {Value("url"), 4},
            {Value("preference"), 5}, {Value("dialogurl"), 6}, {Value("Pl"), 0},
            {Value(" pl"), 0},        {Value(2), 0},           {Value(), 0}};
        for (const auto& [type, kind] : types) {
            QCOMPARE(menu.parseMenuItemType(&type), kind);
        }
        // A null pointer stands for an entry without a type and is allowed; it gives 0 like an
        // unknown type.
        QCOMPARE(menu.parseMenuItemType(nullptr), 0);
        // The label falls back in steps: the wanted language, then English, then the key. Here
        // "ja" is absent, so "E" is taken; in the next check only the key is left.
        QCOMPARE(menuLabel(Value::Dictionary{{"en", Value("E")}, {"key", Value("k")}}, "ja"),
                 std::string("E"));
        QCOMPARE(menuLabel(Value::Dictionary{{"key", Value("k")}}, "ja"), std::string("k"));
    }

    // --- The collection list ---

    void theListOpensNearTheLastPlayedOrTheFirstUnsolvedProblem_data() {
        // The expected row is one above the row of interest, so that its predecessor stays in
        // view, and it never goes below 0. Last played at 5 gives 4; first unsolved at 12 gives
        // 11; both 0 and 1 give 0.
        QTest::addColumn<QString>("lastCollection");
        QTest::addColumn<int>("lastNumber");
        QTest::addColumn<int>("firstUnsolved");
        QTest::addColumn<int>("expected");
        // The first unsolved problem is at 9 in this row too, which alone would give 8. The result
        // 0 shows that the last played problem goes first.
        QTest::newRow("last at row 0") << "list" << 0 << 9 << 0;
        QTest::newRow("last at row 1") << "list" << 1 << 9 << 0;
        QTest::newRow("last at row 5") << "list" << 5 << 9 << 4;
        // A last played problem counts only in its own collection. Here it belongs to another one,
        // so the first unsolved row 9 decides and gives 8.
        QTest::newRow("last in another collection") << "other" << 5 << 9 << 8;
        QTest::newRow("no last, first unsolved at 0") << "" << -1 << 0 << 0;
        QTest::newRow("no last, first unsolved at 12") << "" << -1 << 12 << 11;
        // The value 30 lies behind the last row, so no problem is left unsolved and the list stays
        // at its top.
        QTest::newRow("no last, all solved") << "" << -1 << 30 << 0;
    }
    void theListOpensNearTheLastPlayedOrTheFirstUnsolvedProblem() {
        QFETCH(QString, lastCollection);
        QFETCH(int, lastNumber);
        QFETCH(int, firstUnsolved);
        QFETCH(int, expected);
        std::vector<int> statuses(30, 2);
        // From the given row on, the status is i % 2. The first unsolved problem is therefore in
        // play for 9 and new for 0 and 12, and both kinds must count as unsolved.
        for (int i = firstUnsolved; i < 30; ++i) {
            statuses[i] = i % 2;
        }
        makeCollection(shell_->bundle(), "list", statuses);
        // A number below 0 means that no last played file is written, which is not the same as a
        // file naming another collection.
        if (lastNumber >= 0) {
            writePropertyList(
                shell_->bundle().document("LastPlayData"),
                Value(Value::Array{Value(lastCollection.toStdString()), Value(lastNumber)}));
        }
        const ProblemCollection collection = shell_->store().loadProblemCollection("list");
        // The row is first checked as a plain calculation from the collection and the last
        // problem. If this passes and the offset below fails, the fault is in the scrolling and
        // not in the choice of row.
        QCOMPARE(
            ProblemCollectionViewController::currentRow(collection, shell_->store().lastProblem()),
            expected);

        // The list scrolls that row to the top; the last played name alone is italic.
        UIWToolBarViewController& list = showList("list");
        TableView& table = *list.mainViewController()->tableView();
        // The table cannot scroll further than its content minus the visible height, so a target
        // close to the end is reached only as far as this value allows.
        const int maximum = static_cast<int>(table.contentHeight()) - table.viewport()->height();
        // A row is 42 units high: row 4 asks for an offset of 168, row 11 for 462. The smaller of
        // this and the maximum is what the table can really reach.
        QCOMPARE(table.contentOffset(), std::min(maximum, expected * 42));
        for (TableViewCell* cell : table.visibleCells()) {
            auto* name = qobject_cast<TextLabel*>(
                viewWithTag(*cell->contentView(), ProblemCollectionViewController::kTagName));
            // The stored number starts at 0 and the names at "1", so number 5 marks the name "6".
            // Without a last problem the collection name does not match either, and no name may be
            // italic.
            const bool italic =
                lastCollection == "list" && name->text() == QString::number(lastNumber + 1);
            QCOMPARE(name->font().italic(), italic);
            QCOMPARE(name->font().bold(), !italic);
        }
    }

    // Walks through a long list and checks every row on screen after each step. A row taken over
    // from another status would show a wrong button, mark or colour; one whose texts were not
    // filled again would show an old name or time.
    void rowsAreReusedOnlyForProblemsOfTheSameStatus() {
        std::vector<int> statuses;
        for (int i = 0; i < 60; ++i) {
            // The order shifts after every three rows: 0, 1, 2, then 1, 2, 0, then 2, 0, 1. A
            // reused row thus often meets a different status at the same place on the screen.
            statuses.push_back((i * 7 + i / 3) % 3);
        }
        makeCollection(shell_->bundle(), "many", statuses);
        UIWToolBarViewController& list = showList("many");
        TableView& table = *list.mainViewController()->tableView();
        // This count also sets the limit at the end of the test. With 12 visible rows at most 3 *
        // 12 + 6 = 42 may be created, clearly fewer than the 60 in the list.
        const std::size_t visible = table.visibleCells().size();
        QVERIFY(visible >= 9 && visible <= 12);
        // The steps are multiples of 3 and end at 60, which is one past the last index; the limit
        // to 59 turns this final step into the end of the list.
        for (int step = 0; step <= 60; step += 3) {
            table.scrollToRowAtIndexPath({0, std::min(step, 59)}, TableViewScrollPosition::kTop,
                                         false);
            for (int row = 0; row < 60; ++row) {
                // A row that is not on screen at the moment has no cell, so null here is normal
                // and the row is skipped.
                TableViewCell* cell = table.cellForRowAtIndexPath({0, row});
                if (!cell) {
                    continue;
                }
                const int status = statuses[row];
                // The status is part of the reuse name, so a row scrolled out can return only for
                // a problem whose parts are built the same way.
                QCOMPARE(cell->reuseIdentifier(),
                         "ProblemCollectionViewControllerCell" + std::to_string(status));
                QWidget* content = cell->contentView();
                // The button must exist in rows in play and be absent in the others, not just be
                // hidden, since the search goes by tag.
                QCOMPARE(viewWithTag(*content, ProblemCollectionViewController::kTagResumeButton) !=
                             nullptr,
                         status == 1);
                QCOMPARE(viewWithTag(*content, ProblemCollectionViewController::kTagFinishedMark) !=
                             nullptr,
                         status == 2);
                const Color expected = status == 0   ? UIWToolBarViewController::kMadaColor
                                       : status == 1 ? UIWToolBarViewController::kTotyuColor
                                                     : UIWToolBarViewController::kOwariColor;
                QCOMPARE(viewBackgroundColor(*content).value_or(Color{}), expected);
                auto* name = qobject_cast<TextLabel*>(
                    viewWithTag(*content, ProblemCollectionViewController::kTagName));
                // The name differs for each row, so this catches a reused row that was not filled
                // again.
                QCOMPARE(name->text(), QString::number(row + 1));
                auto* time = qobject_cast<TextLabel*>(
                    viewWithTag(*content, ProblemCollectionViewController::kTagBestTime));
                // New problems and those in play have no best time. A text left over from an
                // earlier solved problem would be found here.
                QCOMPARE(time->text().isEmpty(), status != 2);
            }
        }
        // Scrolling the whole list made only a few screens' worth of rows.
        QVERIFY2(table.createdCellCount() <= static_cast<int>(3 * visible + 6),
                 qPrintable(QString::number(table.createdCellCount())));
    }

    void rowTextsShowCountsTimesAndAuthorsInTheLanguage_data() {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("bestTime");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("author");
        // 65 seconds are one minute and five seconds, with the seconds padded to two digits. The
        // Japanese text in the next row pads them too.
        QTest::newRow("en") << QByteArray("en") << 3 << 65 << "Solved 3"
                            << "Best 1:05"
                            << "Test author";
        QTest::newRow("ja") << QByteArray("ja") << 3 << 65 << "3回クリア"
                            << "最短 1分05秒"
                            << "テスト作者";
        // A count of 150 is shown as 99, the highest the counter gives. The time of 5 seconds
        // shows that the minutes are dropped below one minute while the padding stays.
        QTest::newRow("capped at 99") << QByteArray("en") << 150 << 5 << "Solved 99"
                                      << "Best 05"
                                      << "Test author";
        // Together with the next row this tries 0 and -1 in both places. Neither value may appear
        // as a count or a time; the label stays empty.
        QTest::newRow("zero and -1 leave them empty") << QByteArray("en") << 0 << -1 << ""
                                                      << ""
                                                      << "Test author";
        QTest::newRow("-1 and 0") << QByteArray("en") << -1 << 0 << ""
                                  << ""
                                  << "Test author";
    }
    void rowTextsShowCountsTimesAndAuthorsInTheLanguage() {
        QFETCH(QByteArray, language);
        QFETCH(int, count);
        QFETCH(int, bestTime);
        QFETCH(QString, counter);
        QFETCH(QString, time);
        QFETCH(QString, author);
        setLanguage(language.constData());
        shell_->bundle().addCollection("one", {Value(test::problemEntry("1", 2))});
        // The status is solved in every data row, even for a count of 0. An empty text is then due
        // to the value itself and not to the status of the problem.
        writePropertyList(shell_->bundle().document("one.save"),
                          Value(Value::Dictionary{{"1", statusEntry(2, bestTime, count)}}));
        UIWToolBarViewController& list = showList("one");
        TableViewCell* cell = list.mainViewController()->tableView()->cellForRowAtIndexPath({0, 0});
        // The cast result is used without a check, so a missing label or another kind of view
        // under the tag ends the test with a crash and not with a failed comparison.
        const auto text = [cell](int tag) {
            return qobject_cast<TextLabel*>(viewWithTag(*cell->contentView(), tag))->text();
        };
        QCOMPARE(text(ProblemCollectionViewController::kTagCounter), counter);
        QCOMPARE(text(ProblemCollectionViewController::kTagBestTime), time);
        QCOMPARE(text(ProblemCollectionViewController::kTagAuthor), author);
    }

    void theTotalTimeLineBrightensWhenEveryProblemIsFinished() {
        makeCollection(shell_->bundle(), "done", {2, 2, 2});
        makeCollection(shell_->bundle(), "open", {2, 1, 2});
        UIWToolBarViewController& done = showList("done");
        // All three problems are solved, so the line is white with a black shadow. A single
        // unfinished problem, as in "open" below, turns both text and shadow to the same grey.
        QCOMPARE(done.totalTime()->textColor(), (Color{1, 1, 1, 1}));
        QCOMPARE(done.totalTime()->shadowColor(), std::optional<Color>(Color{0, 0, 0, 1}));
        // The best times made by the helper are 30, 31 and 32 seconds, in all 93, which is written
        // as 1:33.
        QCOMPARE(done.totalTime()->text(), QString("Total of best times 1:33"));
        QCOMPARE(done.portfolio()->text(), QString("New 0   Playing 0   Solved 3"));
        // The checks on `done` end here, because the next list takes its place in the window.
        UIWToolBarViewController& unfinished = showList("open");
        QCOMPARE(unfinished.totalTime()->textColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
        QCOMPARE(unfinished.totalTime()->shadowColor(),
                 std::optional<Color>(Color{0.5f, 0.5f, 0.5f, 1}));
        // A collection whose file is missing lists nothing, and nothing is left to solve.
        UIWToolBarViewController& missing = showList("missing");
        QCOMPARE(missing.mainViewController()->tableView()->numberOfRowsInSection(0), 0);
        QCOMPARE(missing.portfolio()->text(), QString("New 0   Playing 0   Solved 0"));
        // "Every problem is finished" also holds for a collection without problems, so the line is
        // bright although nothing was ever solved.
        QCOMPARE(missing.totalTime()->textColor(), (Color{1, 1, 1, 1}));
        UIWToolBarViewController& open = showList("open");
        // Toolbar at the bottom, table above it.
        const Rect bounds = viewBounds(*open.view());
        // The toolbar is 44 high and touches the lower edge. The table gets exactly the rest of
        // the height, so the last row is not hidden behind the bar.
        QCOMPARE(viewFrame(*open.toolbar()).y, bounds.height - 44);
        QCOMPARE(viewFrame(*open.mainViewController()->view()).height, bounds.height - 44);
    }

    void aRowTapStartsAfreshAndOnlyTheResumeButtonContinues() {
        // Row 0 is in play, row 1 new and row 2 solved. Only row 0 has a resume button, so it can
        // be used to compare both ways into the same problem.
        makeCollection(shell_->bundle(), "taps", {1, 0, 2});
        RecordingNavigator navigator;
        UIWToolBarViewController list(&navigator, shell_->store());
        // Without the application delegate nobody prepares the list, so the collection, the
        // metrics and the size are set by hand before the view appears.
        list.setCollection("taps");
        list.setScreenMetrics(metricsForWindow(320, 436, InterfaceOrientation::kPortrait));
        list.view()->resize(320, 436);
        list.viewWillAppear(false);
        TableView& table = *list.mainViewController()->tableView();
        // The taps and the click below need the table to be shown, as the list is not inside any
        // window.
        table.show();
        // The problem in row 0 has a state in play, yet a tap on the row itself must ask for a
        // fresh start.
        ShellFixture::tapRow(table, 0);
        ShellFixture::tapRow(table, 2);
        auto* resume = qobject_cast<QAbstractButton*>(
            viewWithTag(*table.cellForRowAtIndexPath({0, 0})->contentView(),
                        ProblemCollectionViewController::kTagResumeButton));
        QVERIFY(resume);
        // The button lies inside the row. One click must give one request with "load" and must not
        // be taken as a tap on the row as well, which would add another "fresh".
        QTest::mouseClick(resume, Qt::LeftButton);
        shell_->settle();
        // The exact list also shows that the solved problem in row 2 starts over and that the
        // order of the requests is the order of the clicks.
        QCOMPARE(navigator.calls, (std::vector<std::string>{"problem 0 fresh", "problem 2 fresh",
                                                            "problem 0 load"}));
    }

    // --- The settings ---

    void settingsPairTheSwitchesWithTheDescriptionsKeysByIndex() {
        // Group headers between the entries change nothing; keys the description does
        // not list leave the preference file.
        writePropertyList(
            shell_->bundle().bundle() / "RootPreference.plist",
            Value(Value::Dictionary{
                {"PreferenceSpecifiers",
                 Value(Value::Array{
                     Value(Value::Dictionary{{"Type", Value("PSGroupSpecifier")}}),
                     Value(Value::Dictionary{{"Type", Value("PSToggleSwitchSpecifier")},
                                             {"Key", Value("touch_sound")},
                                             {"DefaultValue", Value(false)}}),
                     Value(Value::Dictionary{{"Type", Value("PSGroupSpecifier")},
                                             {"Key", Value("group_key")}}),
                     Value(Value::Dictionary{{"Type", Value("PSToggleSwitchSpecifier")},
                                             {"Key", Value("rotate_board")}}),
                     Value(Value::Dictionary{{"Type", Value("PSToggleSwitchSpecifier")},
                                             {"Key", Value("shift_board")},
                                             {"DefaultValue", Value(true)}})})}}));
        // The stored file knows only a key that the description lacks. After the update this key
        // must be gone and the described keys must have taken its place.
        writePropertyList(shell_->bundle().document("preference.plist"),
                          Value(Value::Dictionary{{"old_key", Value(true)}}));
        // Brings the preference file in line with the description. It has to run before the screen
        // is built, because the switches show what is stored.
        shell_->store().resources().updateSettingsBundleResources();
        SettingTableViewController settings(shell_->store().resources());
        settings.setScreenMetrics(metricsForWindow(320, 436, InterfaceOrientation::kPortrait));
        settings.viewWillAppear(false);
        // The second group header has a key too. If headers were counted, the rotate switch would
        // be paired with "group_key" and the shift switch with "rotate_board", and the values
        // would end up at the wrong switch.
        QVERIFY(!settings.souundSwitch()->isOn());
        QVERIFY(!settings.rotateSwitch()->isOn());  // no value: off
        QVERIFY(settings.shiftSwitch()->isOn());
        // The reuse name holds section and row, so a cell with its own switch is not handed to
        // another row.
        QCOMPARE(settings.tableView()->cellForRowAtIndexPath({0, 1})->reuseIdentifier(),
                 std::string("SettingCell0_1"));
        QCOMPARE(settings.tableView()->cellForRowAtIndexPath({0, 2})->textLabel()->text(),
                 QString("Shift mode"));

        // Moving a switch writes all three at once (a quit from this screen keeps them),
        // and so does leaving the screen.
        const Value::Dictionary expected{{"touch_sound", Value(false)},
                                         {"rotate_board", Value(true)},
                                         {"shift_board", Value(true)}};
        // Setting the switch from the program has to trigger the same saving as a click does.
        settings.rotateSwitch()->setOn(true);
        // The whole dictionary is compared, so a leftover "old_key" or an entry for "group_key"
        // would fail as well as a wrong value.
        QCOMPARE(shell_->store().resources().standardUserDefaults(), expected);
        // The file is removed so that the next check cannot pass on what the switch has already
        // written; only leaving the screen can have restored it.
        std::filesystem::remove(shell_->bundle().document("preference.plist"));
        settings.viewWillDisappear(false);
        QCOMPARE(shell_->store().resources().standardUserDefaults(), expected);

        // A new screen shows what was saved.
        SettingTableViewController again(shell_->store().resources());
        // A second screen starts from the stored values, which shows that the state lives in the
        // file and not in the first screen's switches.
        again.viewWillAppear(false);
        QVERIFY(again.rotateSwitch()->isOn());
    }

    // --- The web page screen ---

    void theLoadDecisionLetsLocalPagesThroughAndGuardsTheNetwork_data() {
        // The decision depends on two things only, the address and whether there is a network, so
        // it can be tested as a plain function without a view.
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("network");
        // The decision travels as an int, since the column needs a type the test data can hold;
        // the test casts the result in the same way.
        QTest::addColumn<int>("decision");
        using D = WebViewController::LoadDecision;
        const QString local = QUrl::fromLocalFile("/tmp/page.html").toString();
        // Local pages are decided before the network is looked at, so the help can be read
        // offline.
        QTest::newRow("local, no network") << local << false << int(D::kLoad);
        QTest::newRow("local, network") << local << true << int(D::kLoad);
        QTest::newRow("remote, no network")
            << "http://example.invalid/" << false << int(D::kRefuseNoNetwork);
        QTest::newRow("remote, network") << "http://example.invalid/" << true << int(D::kLoad);
        QTest::newRow("store link")
            << "http://apps.lumisk.invalid/WebObjects/app?id=1" << true << int(D::kHandToSystem);
        // The comparison ignores case over the whole prefix, the path included, so capitals do not
        // turn a store link into an ordinary page.
        QTest::newRow("store link in capitals")
            << "HTTP://APPS.LUMISK.INVALID/WEBOBJECTS/app" << true << int(D::kHandToSystem);
        // The network is checked before the store link. Offline the user gets the notice, and the
        // address is not handed to the system.
        QTest::newRow("store link, no network")
            << "http://apps.lumisk.invalid/WebObjects/app" << false << int(D::kRefuseNoNetwork);
        // The address ends inside the prefix. It is compared without reading past its end and
        // counts as an ordinary page.
        QTest::newRow("shorter than the prefix")
            << "http://apps.lumisk.invalid/WebObj" << true << int(D::kLoad);
        // The scheme belongs to the prefix, so the same host and path under https is loaded in the
        // view like other remote pages.
        QTest::newRow("another scheme is no store link")
            << "https://apps.lumisk.invalid/WebObjects/app" << true << int(D::kLoad);
    }
    void theLoadDecisionLetsLocalPagesThroughAndGuardsTheNetwork() {
        QFETCH(QString, url);
        QFETCH(bool, network);
        QFETCH(int, decision);
        QCOMPARE(int(WebViewController::loadDecision(QUrl(url), network)), decision);
    }

    void theStoreHostIsASettingOfTheBundle() {
        // Without a settings file the prefix is made from the default host, with the scheme before
        // it and the path behind it.
        QCOMPARE(WebViewController::storeLinkPrefix(),
                 std::string("http://apps.lumisk.invalid/WebObjects/"));
        writePropertyList(shell_->bundle().bundle() / "ShellSettings.plist",
                          Value(Value::Dictionary{{"storeLinkHost", Value("store.example")}}));
        // The host written a moment ago is already in force, although the prefix was asked for
        // before. The setting is thus looked up again and not kept from the first call; the mixed
        // case shows that the new host ignores case too.
        QVERIFY(WebViewController::isStoreLink("http://Store.Example/WebObjects/x"));
        std::filesystem::remove(shell_->bundle().bundle() / "ShellSettings.plist");
        // Once the file is gone the default host returns, so later tests do not see the host set
        // here.
        QCOMPARE(WebViewController::storeLinkHost(),
                 std::string(WebViewController::kDefaultStoreLinkHost));
    }

    void withoutNetworkRemoteLoadsShowTheNoticeAndTheLocalPageStays() {
        // The state has to be set before the page screen is built and its view is asked for,
        // because the first load is decided at that point.
        shell_->setNetwork(false);
        WebViewController remote(QUrl("http://example.invalid/"), "Site",
                                 shell_->store().resources());
        // Asking for the view creates it and starts the first load. This is the step that brings
        // up the notice.
        remote.view();
        QCOMPARE(remote.title(), std::string("Site"));
        QCOMPARE(shell_->dialogs().pending().size(), std::size_t(1));
        QCOMPARE(shell_->dialogs().front()->title(), std::string("No network"));
        // A refused load must not leave a half-started page: there is no address in the view and
        // nothing is loading.
        QVERIFY(remote.webView()->pageUrl().isEmpty());
        QVERIFY(!remote.webView()->isLoading());
        // The notice of the remote page is dropped, so the checks below count only what the local
        // page causes.
        shell_->dialogs().clear();

        const auto help = shell_->bundle().bundle() / "documents" / "en" / "help.html";
        WebViewController local(QUrl::fromLocalFile(QString::fromStdString(help.string())), "Help",
                                shell_->store().resources());
        local.view();
        QVERIFY(!shell_->dialogs().front());
        const QUrl page = local.webView()->pageUrl();
        // A link inside a page is judged by the same decision as the first load. Offline a remote
        // link brings the notice, and the page that is already open must stay.
        local.webView()->followLink(QUrl("http://example.invalid/more"));
        QCOMPARE(shell_->dialogs().pending().size(), std::size_t(1));
        QCOMPARE(local.webView()->pageUrl(), page);
        // A refused load has nothing to wait for, so the activity sign must not be left switched
        // on.
        QVERIFY(!networkActivityIndicatorVisible());
    }

    void withNetworkStoreLinksGoToTheSystem() {
        shell_->setNetwork(true);
        const auto help = shell_->bundle().bundle() / "documents" / "en" / "help.html";
        WebViewController local(QUrl::fromLocalFile(QString::fromStdString(help.string())), "Help",
                                shell_->store().resources());
        // Confirms that the screen sees the network state set above; otherwise the link would be
        // refused before the store rule is reached.
        QVERIFY(local.networkReachable());
        local.view();
        const QUrl page = local.webView()->pageUrl();
        // The host is written in mixed case, so this also covers the path from a clicked link
        // through the case-blind comparison.
        local.webView()->followLink(QUrl("http://APPS.lumisk.invalid/WebObjects/buy"));
        // The address keeps its path; the host is written in small letters, as addresses are.
        QCOMPARE(shell_->openedAddresses(),
                 std::vector<std::string>{"http://apps.lumisk.invalid/WebObjects/buy"});
        // Handing an address to the system replaces the load in the view: the help page stays and
        // no notice appears.
        QCOMPARE(local.webView()->pageUrl(), page);
        QVERIFY(!shell_->dialogs().front());
    }

    // --- The opening screen ---

    void theOpeningHandsOverOnceAtTheFirstTouch() {
        RecordingNavigator navigator;
        OpeningViewController opening(&navigator);
        // The metrics fix the screen at 320 by 480, and the position checks below are calculated
        // from these two numbers.
        opening.setScreenMetrics(metricsForWindow(320, 480, InterfaceOrientation::kPortrait));
        opening.view();
        opening.viewWillAppear(false);
        // The timer's interval is in milliseconds, so the blinking text changes its state every
        // 0.8 seconds.
        QCOMPARE(opening.timer()->interval(), 800);
        const Rect blink = viewFrame(*opening.blinkView());
        // The lower edge of the blinking text lies 40 above the bottom: 480 - 40 = 440.
        QCOMPARE(blink.y + blink.height, 480.0f - 40);
        // If the space on the left equals the space on the right, twice x plus the width gives the
        // screen width. The check holds for whatever width the text has.
        QCOMPARE(blink.x * 2 + blink.width, 320.0f);
        // The test calls blink() itself and does not wait for the timer. Each call flips the text
        // between invisible and fully visible.
        opening.blink();
        QCOMPARE(opening.blinkView()->alpha(), 0.0f);
        opening.blink();
        QCOMPARE(opening.blinkView()->alpha(), 1.0f);

        // A whole touch is sent, from beginning to end. The hand-over belongs to the first of the
        // three events, and the other two must not ask for the menu again.
        opening.imageView()->touchesBegan({Touch{}});
        opening.imageView()->touchesMoved({Touch{}});
        opening.imageView()->touchesEnded({Touch{}});
        shell_->settle();
        QCOMPARE(navigator.calls, std::vector<std::string>{"navi"});
        // After the hand-over the view takes no more touches, so tapping on while the screens
        // change cannot start a second switch.
        QVERIFY(!opening.imageView()->touchEanble());
    }

    void aTimedOpeningHandsOverByItselfUnlessATouchCameFirst() {
        RecordingNavigator navigator;
        OpeningImageView timed("Default.png", &navigator);
        // Gives the opening a wait after which it goes on by itself; the check below allows it up
        // to three seconds.
        timed.setTimerWait(1);
        timed.startOpening();
        QVERIFY(timed.timer() && timed.timer()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(navigator.calls.size(), std::size_t(1), 3000);
        // The timer has already handed over, so a late touch must not add a second request.
        timed.touchesBegan({Touch{}});
        shell_->settle();
        QCOMPARE(navigator.calls.size(), std::size_t(1));

        // The navigator is shared by all three views, so its count goes on: 1 after the first
        // view, 2 after this one, and still 2 after the last.
        OpeningImageView touched("Default.png", &navigator);
        touched.setTimerWait(1);
        touched.startOpening();
        touched.touchesBegan({Touch{}});
        // Plays the case where the timer's end comes just after the touch. Only one of the two may
        // hand over, so the count rises by one and not by two.
        touched.finishOpening();
        shell_->settle();
        QCOMPARE(navigator.calls.size(), std::size_t(2));
        // The touch has also stopped the timer, so no later tick can reach a view that is already
        // done.
        QVERIFY(!touched.timer()->isActive());

        // Before startOpening() a touch does nothing.
        OpeningImageView early("Default.png", &navigator);
        // No start means no hand-over is armed yet, so the touch is ignored and the count stays at
        // 2.
        early.touchesBegan({Touch{}});
        shell_->settle();
        QCOMPARE(navigator.calls.size(), std::size_t(2));
    }

    // --- The screen switches ---

    void theNavigationStackIsBuiltOncePerVisitToTheMenu() {
        LumiskAppDelegate& app = shell_->delegate();
        app.applicationDidFinishLaunching();
        QCOMPARE(app.mode(), LumiskAppDelegate::kModeOpening);
        NavigationController* first = app.changeNaviView();
        // Asking for the menu while it is shown gives the same controller back. The open stack is
        // kept, not built anew.
        QCOMPARE(app.changeNaviView(), first);
        // No title is given, and the list still ends up with one: the check below finds "Test
        // lights".
        app.changeViewProblemCollection(ShellFixture::kCollection, std::nullopt, true);
        // The stack holds the menu at the bottom and the list above it.
        QCOMPARE(first->depth(), std::size_t(2));
        QCOMPARE(first->topViewController()->title(), std::string("Test lights"));

        const auto problems = shell_->store().loadProblemCollection(ShellFixture::kCollection);
        // Opening the board replaces the navigation as the current screen, so `first` is not used
        // after this line.
        app.changeViewProblem(problems.problems()[0], false);
        QCOMPARE(app.mode(), LumiskAppDelegate::kModeBoard);
        // Leaving the game rebuilds the stack: the list over a new menu.
        app.gameScreen()->returnProblemCollection();
        // The controller is fetched again because the way back has set up a new stack. The cast
        // gives null if the game did not return to a navigation screen.
        NavigationController* second =
            qobject_cast<NavigationController*>(app.currentViewController());
        QVERIFY(second);
        QCOMPARE(second->depth(), std::size_t(2));
        // The list alone would not be enough: with the menu as root, the back button of the list
        // has somewhere to go.
        QVERIFY(qobject_cast<MenuViewController*>(second->rootViewController()));
        QCOMPARE(second->topViewController()->title(), std::string("Test lights"));
    }

    void aPuzzleWithoutAGameScreenOffersTheWayBack_data() {
        // The first three rows vary the puzzle id at a normal size, the last one varies the size
        // at a normal id. Each must lead to a notice, but with a different message.
        QTest::addColumn<int>("puzzleId");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("message");
        QTest::newRow("16") << 16 << 5 << "NoGameScreenMessage";
        QTest::newRow("0") << 0 << 5 << "NoGameScreenMessage";
        QTest::newRow("99") << 99 << 5 << "NoGameScreenMessage";
        // A board the screens cannot show gets no game screen either.
        QTest::newRow("side over 100") << 14 << 101 << "NoBoardMessage";
    }
    void aPuzzleWithoutAGameScreenOffersTheWayBack() {
        QFETCH(int, puzzleId);
        QFETCH(int, width);
        QFETCH(QString, message);
        Value::Dictionary entry = test::problemEntry("1", 1, puzzleId);
        // The width is overwritten in the finished entry, since the helper is given only name,
        // difficulty and id.
        entry["width"] = Value(width);
        shell_->bundle().addCollection("odd", {Value(entry)});
        LumiskAppDelegate& app = shell_->delegate();
        app.applicationDidFinishLaunching();
        const auto problems = shell_->store().loadProblemCollection("odd");
        app.changeViewProblem(problems.problems()[0], true);
        // The notice takes the place of the game, so the mode is that of the board although there
        // is no game screen. Code that runs in this mode has to allow for a null gameScreen().
        QCOMPARE(app.mode(), LumiskAppDelegate::kModeBoard);
        QVERIFY(!app.gameScreen());
        auto* notice = qobject_cast<NoGameScreenViewController*>(app.currentViewController());
        QVERIFY(notice);
        // The key is compared and not the shown text, so the check does not depend on the
        // language.
        QCOMPARE(QString::fromStdString(notice->messageKey()), message);
        // A puzzle that cannot be played must not be stored as a saved game, or the menu would
        // offer it again.
        QVERIFY(!shell_->store().hasResumeData());
        shell_->screenshot("no-game-screen");
        QTest::mouseClick(notice->returnButton(), Qt::LeftButton);
        shell_->settle();
        QCOMPARE(app.mode(), LumiskAppDelegate::kModeNavigation);
        // The button leads to the menu itself and not back to the collection the puzzle came from.
        QVERIFY(qobject_cast<MenuViewController*>(navigation().topViewController()));
    }

    // A damaged resume file, or a saved game that no screen here can play, leads to the
    // notice once; the menu then stops offering it, and the file is kept aside.
    void aResumeThatCannotBePlayedLeadsToTheNoticeAndLeavesTheMenu_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a property list") << QByteArray("garbage") << QString("NoResumeMessage");
        // The header array holds the collection name only; number, flag and time are missing.
        QTest::newRow("short header") << QByteArray(
                                             "<?xml version=\"1.0\"?><plist "
                                             "version=\"1.0\"><array><array><string>e2e</string>"
                                             "</array></array></plist>")
                                      << QString("NoResumeMessage");
        // The file is well formed and its header complete, but no collection has this name. The
        // failure comes only when the problem is looked up.
        QTest::newRow("unknown collection")
            << QByteArray(
                   "<?xml version=\"1.0\"?><plist "
                   "version=\"1.0\"><array><array><string>nowhere</string>"
                   "<integer>0</integer><true/><integer>5</integer></array><string></string></"
                   "array>"
                   "</plist>")
            << QString("NoResumeMessage");
        // Number 40 lies behind the end of the fixture's collection, so the name is found and the
        // problem is not.
        QTest::newRow("number outside") << QByteArray(
                                               "<?xml version=\"1.0\"?><plist "
                                               "version=\"1.0\"><array><array><string>e2e</string>"
                                               "<integer>40</integer><true/><integer>5</integer></"
                                               "array><string></string></array>"
                                               "</plist>")
                                        << QString("NoResumeMessage");
        QTest::newRow("board too large")
            << QByteArray(
                   "<?xml version=\"1.0\"?><plist "
                   "version=\"1.0\"><array><array><string>odd</string>"
                   "<integer>0</integer><true/><integer>5</integer></array><string>0,0,1,3</string>"
                   "</array></plist>")
            << QString("NoBoardMessage");
    }
    void aResumeThatCannotBePlayedLeadsToTheNoticeAndLeavesTheMenu() {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        // The collection with the board of width 101 is made for each row, though only the last
        // row's resume file names it.
        Value::Dictionary tooLarge = test::problemEntry("1", 1);
        tooLarge["width"] = Value(101);
        shell_->bundle().addCollection("odd", {Value(tooLarge)});
        // The bytes go straight into the file and not through the store, which could not write the
        // damaged contents these rows need.
        QFile resume(QString::fromStdString(shell_->bundle().document("ResumeData").string()));
        QVERIFY(resume.open(QIODevice::WriteOnly));
        resume.write(file);
        // Closing flushes the data, so the application reads the complete file.
        resume.close();
        LumiskAppDelegate& app = shell_->delegate();
        app.applicationDidFinishLaunching();
        auto* menu = qobject_cast<MenuViewController*>(app.changeNaviView()->topViewController());
        // The menu offers the resume row because the file is there; that it cannot be used comes
        // out only when the row is tapped.
        QCOMPARE(menu->menus().front().at("item"), Value(MenuViewController::kItemResume));
        ShellFixture::tapRow(*menu->tableView(), 0);
        auto* notice = qobject_cast<NoGameScreenViewController*>(app.currentViewController());
        QVERIFY(notice);
        QCOMPARE(QString::fromStdString(notice->messageKey()), message);
        // The file no longer counts as a saved game once the notice is up. The next check shows it
        // was set aside under another name and not deleted.
        QVERIFY(!shell_->store().hasResumeData());
        QVERIFY(shell_->bundle().hasDocument("ResumeData.corrupt"));
        QTest::mouseClick(notice->returnButton(), Qt::LeftButton);
        shell_->settle();
        // The menu is looked up again, since the earlier pointer may belong to a stack that was
        // given up when the notice took over.
        menu = qobject_cast<MenuViewController*>(navigation().topViewController());
        QVERIFY(menu);
        // The first row is again one from the menu file. The fixture's menu has to have at least
        // one row for front() to be valid.
        QVERIFY(menu->menus().front().at("item") != Value(MenuViewController::kItemResume));
    }

    void theRotateSettingDecidesTheStatusBarOnEnteringAGame() {
        LumiskAppDelegate& app = shell_->delegate();
        app.applicationDidFinishLaunching();
        const auto problem =
            shell_->store().loadProblemCollection(ShellFixture::kCollection).problems()[0];
        // The second of the three flags is the rotate setting, and it is the only one that differs
        // between the two halves of the test.
        shell_->bundle().setSettings(true, false, true);
        // The counter runs on for the whole life of the delegate, so the test compares the
        // difference and not a fixed number.
        int before = app.statusBarPortraitRequests();
        app.changeViewProblem(problem, false);
        // With rotation off, entering the game asks once for the upright status bar. With rotation
        // on, further down, no such request may be added.
        QCOMPARE(app.statusBarPortraitRequests(), before + 1);
        QVERIFY(!app.gameScreen()->enableRotateBoard());
        shell_->bundle().setSettings(true, true, true);
        before = app.statusBarPortraitRequests();
        // The same problem is entered again without leaving the game first. The setting is thus
        // read on each entry and not only at the launch.
        app.changeViewProblem(problem, false);
        QCOMPARE(app.statusBarPortraitRequests(), before);
        QVERIFY(app.gameScreen()->enableRotateBoard());
    }

    void endingTheApplicationSavesOnlyAGame() {
        LumiskAppDelegate& app = shell_->delegate();
        app.applicationDidFinishLaunching();
        // Ends the application once on the opening screen and once on the menu. There is no game
        // in either case, so no saved game may appear.
        app.applicationWillTerminate();
        app.changeNaviView();
        app.applicationWillTerminate();
        QVERIFY(!shell_->store().hasResumeData());
        app.changeViewProblem(
            shell_->store().loadProblemCollection(ShellFixture::kCollection).problems()[1], false);
        // One tick of the fixture's clock passes, so the saved time must be exactly 1. A time of 0
        // would mean that the state was stored at the start and not at the end.
        shell_->clock().tick();
        app.applicationWillTerminate();
        QVERIFY(shell_->store().hasResumeData());
        // The saved time is read back through the store, which shows that the file can be resumed
        // and not just that it exists.
        QCOMPARE(shell_->store().loadResumeProblemAndHistory()->problem()->saveTimerCount(), 1);
    }

    // Ending the application (SIGTERM, or the window closed) while the solved notice is up
    // leaves no game to resume, so no solve can be counted twice.
    void endingTheApplicationOverTheSolvedNoticeSavesNoGame() {
        LumiskAppDelegate& app = shell_->delegate();
        app.applicationDidFinishLaunching();
        app.changeViewProblem(
            shell_->store().loadProblemCollection(ShellFixture::kCollection).problems()[0], false);
        auto* game = qobject_cast<UILumiskBoardViewController*>(app.gameScreen());
        QVERIFY(game);
        // Puts the lights straight into the board data, without taps, so the board is complete but
        // has not been checked yet.
        for (const auto& cell : test::kSolution) {
            game->lumiskBoardView()->boardData()->updateStatus(LumiskBoardData::kLight, 0, cell.x,
                                                               cell.y);
        }
        // Forces the pending save now. The following check needs a saved game on disk, because the
        // point of the test is that solving removes it again.
        game->flushAutosave();
        QVERIFY(shell_->store().hasResumeData());
        // The check finds the board solved, counts the solve and leaves the notice open. The
        // application is then ended without the notice being answered.
        game->doCheck();
        QCOMPARE(shell_->dialogs().front()->title(), std::string("Solved!"));
        app.applicationWillTerminate();
        // Ending must neither keep the earlier save nor write the finished board as a new one. If
        // it did, resuming and checking again would count the same solve a second time.
        QVERIFY(!shell_->store().hasResumeData());
        const auto solved =
            shell_->store().loadProblemCollection(ShellFixture::kCollection).problems()[0];
        QCOMPARE(solved->status(), kStatusSolved);
        // Exactly one solve is recorded: it was counted with the check, and ending the application
        // adds nothing.
        QCOMPARE(solved->completeCount(), 1);
    }

    // Settings are kept when the application ends while the settings screen is shown.
    void endingTheApplicationOnTheSettingsScreenKeepsTheSettings() {
        LumiskAppDelegate& app = shell_->delegate();
        app.applicationDidFinishLaunching();
        app.changeViewSetting();
        shell_->settle();
        auto* settings =
            qobject_cast<SettingTableViewController*>(navigation().topViewController());
        QVERIFY(settings);
        // The starting state is remembered and its opposite expected, so the test does not depend
        // on the default of the switch.
        const bool sound = settings->souundSwitch()->isOn();
        QTest::mouseClick(settings->souundSwitch(), Qt::LeftButton);
        // The settings screen is not left before the end, so saving cannot depend on its
        // disappearing.
        app.applicationWillTerminate();
        QCOMPARE(shell_->store().resources().standardUserDefaults().at("touch_sound"),
                 Value(!sound));
    }

    // --- Texts and the bundle ---

    void formatsFillTheirPlaceholders_data() {
        // Each row is formatted with the same three arguments: 1, 2 and "three".
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << "%d, %d and %@"
                                  << "1, 2 and three";
        // Positions count from 1, so %3$@ takes the text and %1$d the first number. This lets a
        // translation change the order of the words.
        QTest::newRow("by position") << "%3$@ %2$d %1$d"
                                     << "three 2 1";
        // The doubled sign gives one percent sign and uses up no argument, so %d still gets the
        // first one.
        QTest::newRow("percent") << "100%% %d"
                                 << "100% 1";
        // Once the arguments are used up, further placeholders become empty text. The two blanks
        // before them stay, which explains the end of the expected string.
        QTest::newRow("missing arguments") << "%d %d %@ %d %d"
                                           << "1 2 three  ";
        // Both a position of 0 and one behind the last argument are outside the range; they give
        // empty text and no read beyond the arguments.
        QTest::newRow("position zero and out of range") << "[%0$d][%9$d]"
                                                        << "[][]";
        // Conversions other than the known ones are copied as they are, and so is a single percent
        // sign at the very end.
        QTest::newRow("unknown conversion stays") << "%s %x %"
                                                  << "%s %x %";
        QTest::newRow("no placeholders") << "plain"
                                         << "plain";
    }
    void formatsFillTheirPlaceholders() {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(
            QString::fromStdString(formatText(format.toStdString(), {1, 2, std::string("three")})),
            expected);
    }

    void everyShellKeyHasATextInBothLanguages_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("strings");
        // Each key is listed with the number of %d and %@ its text has to contain. A new key, or a
        // text with other placeholders, needs its numbers changed here too.
        const std::tuple<const char*, int, int> keys[] = {{"TopMenu", 0, 0},
                                                          {"Preference", 0, 0},
                                                          {"Resume", 0, 0},
                                                          {"SolvedCounterFormat", 1, 0},
                                                          {"SolvedBestTimeFormat", 0, 1},
                                                          {"solveCountFormat", 3, 0},
                                                          {"solveTotalTimeFormat", 0, 1},
                                                          {"TouchSound", 0, 0},
                                                          {"RotateBoard", 0, 0},
                                                          {"ShiftBoard", 0, 0},
                                                          {"NoNetworkTitle", 0, 0},
                                                          {"NoNetworkMessage", 0, 0},
                                                          {"NoNetworkReturn", 0, 0},
                                                          {"NoGameScreenTitle", 0, 0},
                                                          {"NoGameScreenMessage", 0, 0},
                                                          {"NoResumeMessage", 0, 0},
                                                          {"NoGameScreenReturn", 0, 0},
                                                          {"NoBoardMessage", 0, 0},
                                                          {"SaveFailedTitle", 0, 0},
                                                          {"SaveFailedMessageFormat", 0, 1},
                                                          {"SaveFailedClose", 0, 0}};
        for (const auto& [key, integers, strings] : keys) {
            QTest::newRow(key) << QString(key) << integers << strings;
        }
    }
    void everyShellKeyHasATextInBothLanguages() {
        QFETCH(QString, key);
        QFETCH(int, integers);
        QFETCH(int, strings);
        // Both languages are checked against the same numbers, so a translation that drops or adds
        // a placeholder is found.
        for (const char* language : {"en", "ja"}) {
            const std::string text = localizedText(key.toStdString(), language);
            QVERIFY2(!text.empty(), language);
            const auto count = [&text](const std::string& placeholder) {
                int n = 0;
                // The search goes on one character behind the last hit, and npos ends the loop at
                // once if there is no hit at all.
                for (auto at = text.find(placeholder); at != std::string::npos;
                     at = text.find(placeholder, at + 1)) {
                    ++n;
                }
                return n;
            };
            // Only the plain forms are counted. A text using a position, such as %1$d, would come
            // out as 0 and fail here even though formatText() understands it.
            QCOMPARE(count("%d"), integers);
            QCOMPARE(count("%@"), strings);
        }
        // An unknown key gives an empty text, which is why the check for emptiness above can find
        // a missing entry.
        QCOMPARE(localizedText("NoSuchKey", "en"), std::string());
    }

    void everyHelpPageExistsInBothLanguagesWithItsPictures() {
        // Reads the pages from the source tree and not from the fixture's temporary bundle, so the
        // real resources are tested.
        const auto documents = std::filesystem::path(LUMISK_SOURCE_DIR) / "resources" / "documents";
        for (const char* page :
             {"help", "about", "lumisk", "tressil", "morvane", "stovid", "ennolt", "quibra"}) {
            for (const char* language : {"en", "ja"}) {
                QFile file(QString::fromStdString(
                    (documents / language / (std::string(page) + ".html")).string()));
                QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
                const QString html = QString::fromUtf8(file.readAll());
                // Every picture and page a page names is in the bundle.
                static const QRegularExpression link("(?:src|href)=\"([^\"#:]+)\"");
                // The pattern excludes targets containing "#" or ":", so anchors and addresses
                // with a scheme are left out and only relative files are followed.
                for (auto match = link.globalMatch(html); match.hasNext();) {
                    const QString target = match.next().captured(1);
                    // The target is resolved from the page's own directory, as a browser would do
                    // it. The language directories and the pictures must therefore keep their
                    // places relative to each other.
                    QVERIFY2(QFile::exists(QFileInfo(file).dir().filePath(target)),
                             qPrintable(file.fileName() + " -> " + target));
                }
            }
        }
        // The pages name the keys: all of them on the general page, the board's on each
        // genre's page.
        for (const char* language : {"en", "ja"}) {
            // Opening is not checked here, because the loop above has already opened each of these
            // pages and would have ended the test.
            const auto read = [&](const char* page) {
                QFile file(QString::fromStdString(
                    (documents / language / (std::string(page) + ".html")).string()));
                file.open(QIODevice::ReadOnly);
                return QString::fromUtf8(file.readAll());
            };
            const QString help = read("help");
            for (const char* key : {"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+Y", "Ctrl+Return", "Ctrl+R",
                                    "Backspace", "F1", "Shift+"}) {
                // The search runs over the raw HTML, so a key name has to stand there in one
                // piece; markup between "Ctrl" and "+Z" would make it fail.
                QVERIFY2(help.contains(key), key);
            }
            for (const char* genre :
                 {"lumisk", "tressil", "morvane", "stovid", "ennolt", "quibra"}) {
                const QString page = read(genre);
                // "Return" is written alike in both languages, while the space key is looked for
                // by its name in the language of the page.
                QVERIFY2(page.contains("Return") &&
                             page.contains(QString::fromUtf8(
                                 std::string(language) == "ja" ? "スペース" : "Space")),
                         genre);
            }
        }
        // Every genre's page shows a solved board.
        for (const char* genre : {"lumisk", "tressil", "morvane", "stovid", "ennolt", "quibra"}) {
            // The pictures lie beside the language directories and are shared by them, so one per
            // genre is enough.
            const QImage picture(QString::fromStdString(
                (documents / "pictures" / (std::string(genre) + "-solved.png")).string()));
            // A file that is missing or cannot be decoded gives a null image. Equal sides are
            // required as well, so a picture cropped to another shape is noticed.
            QVERIFY2(!picture.isNull() && picture.width() == picture.height(), genre);
        }
    }

    void theBundleIsFoundInstalledOrInTheBuildTree() {
        QTemporaryDir prefix;
        const std::filesystem::path root = prefix.path().toStdString();
        std::filesystem::create_directories(root / "bin");
        std::filesystem::create_directories(root / "tree");
        // The program file itself is never created. Only its path matters, from which the
        // installed place is worked out as share/lumisk beside bin.
        const auto program = root / "bin" / "lumisk";
        // Both directories for the program and the build tree exist, but neither place has a
        // collections.plist. The directory alone does not make a bundle.
        QCOMPARE(findBundleDirectory(program, root / "tree"), std::nullopt);
        // The temporary QFile creates an empty file and closes it at the end of the statement. An
        // empty one is enough, since only its presence is asked for.
        QFile((root / "tree" / "collections.plist").c_str()).open(QIODevice::WriteOnly);
        QCOMPARE(findBundleDirectory(program, root / "tree"), std::optional(root / "tree"));
        std::filesystem::create_directories(root / "share" / "lumisk");
        QFile((root / "share" / "lumisk" / "collections.plist").c_str()).open(QIODevice::WriteOnly);
        // The build tree still has its file, so both places are valid now, and the installed one
        // goes first. An installed program is thus not led back to the tree it was built in.
        QCOMPARE(findBundleDirectory(program, root / "tree"),
                 std::optional(root / "share" / "lumisk"));
    }

private:
    NavigationController& navigation() {
        // May be called only while the navigation stack is the current screen. On the opening
        // screen, a board or a notice the cast gives null, and the dereference would crash.
        return *qobject_cast<NavigationController*>(shell_->delegate().currentViewController());
    }
    // Shows the collection list of `collection` in the application's window.
    UIWToolBarViewController& showList(const std::string& collection) {
        LumiskAppDelegate& app = shell_->delegate();
        // The first call in a test launches the application; later calls find the window and only
        // change the list, so a test can show several lists in turn.
        if (!app.window()) {
            app.applicationDidFinishLaunching();
        }
        app.changeViewProblemCollection(collection, std::nullopt, false);
        // The list is the top of the stack right after the switch. The reference should be used
        // only until the next switch, which may replace the screen.
        return *qobject_cast<UIWToolBarViewController*>(navigation().topViewController());
    }

    // Owns the application, its files and the recorded dialogs of the running test; between
    // cleanup() and the next init() it is null.
    std::unique_ptr<ShellFixture> shell_;
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::ShellScreensTest)
#include "shell_screens_test.moc"

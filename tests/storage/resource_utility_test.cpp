// Tests of ResourceUtility: the language rule, paths and resource lookup, the preference
// file with its defaults, route-table reachability and the standard time text.
#include "storage/resource_utility.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "storage_test_support.h"

namespace lumisk {
namespace {

using testing::readBytes;
using testing::TemporaryStore;
using testing::writeBytes;
using testing::writeValue;

// --- Display language ---

struct LanguageCase {
    // Becomes the last part of the generated test name, where googletest accepts only letters,
    // digits and underscores and wants no duplicates within the suite. A locale such as
    // "ja_JP.UTF-8" could not serve as the name itself.
    const char* name;
    // Raw locale text as an environment variable would hold it, handed to languageCode unchanged.
    const char* locale;
    const char* lang;
};

class LanguageRule : public ::testing::TestWithParam<LanguageCase> {};

// Chains the two steps as one rule: languageCode cuts the locale down to its language, then
// displayLanguage maps that to one of the two display languages. A failure here does not tell
// which of the two went wrong.
TEST_P(LanguageRule, JapaneseOnlyForExactlyJa) {
    EXPECT_EQ(ResourceUtility::displayLanguage(ResourceUtility::languageCode(GetParam().locale)),
              GetParam().lang);
}

// An underscore, a dot or an at sign after "ja" still gives Japanese, while a hyphen does not:
// "ja-JP" ends as "en". Case counts too, and "jav" shows that a mere "ja" prefix is not enough.
// Whatever is not exactly "ja", the empty text included, falls to "en".
INSTANTIATE_TEST_SUITE_P(Locales, LanguageRule,
                         ::testing::Values(LanguageCase{"Ja", "ja", "ja"},
                                           LanguageCase{"JaTerritoryEncoding", "ja_JP.UTF-8", "ja"},
                                           LanguageCase{"JaTerritory", "ja_JP", "ja"},
                                           LanguageCase{"JaEncoding", "ja.eucJP", "ja"},
                                           LanguageCase{"JaModifier", "ja@cjknarrow", "ja"},
                                           LanguageCase{"JaHyphenTag", "ja-JP", "en"},
                                           LanguageCase{"UpperCase", "JA", "en"},
                                           LanguageCase{"Longer", "jav", "en"},
                                           LanguageCase{"English", "en_US.UTF-8", "en"},
                                           LanguageCase{"French", "fr_FR", "en"},
                                           LanguageCase{"CLocale", "C", "en"},
                                           LanguageCase{"Empty", "", "en"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which environment variable decides. nullptr leaves a variable unset.
struct EnvironmentCase {
    const char* name;
    // Unlike the other three variables, this one may hold a list separated by colons, such as
    // "ja:en".
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    // The display language currentLang must give once the four variables are in place.
    const char* expected;
};

// The environment belongs to the whole process, so the fixture saves the four variables before a
// case and puts them back after it. Without that, a case would change the locale seen by the tests
// that run later in the same process.
class LanguageEnvironment : public ::testing::TestWithParam<EnvironmentCase> {
protected:
    // The index of a name here is also the index of its old value in saved_, so a new name needs a
    // larger saved_, and a field and a set call for the cases.
    static constexpr std::array<const char*, 4> kNames{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    void SetUp() override {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            // The value is copied into a string because the pointer from getenv may no longer be
            // valid once setenv or unsetenv has touched the variable.
            const char* v = std::getenv(kNames[i]);
            saved_[i] = v == nullptr ? std::nullopt : std::optional<std::string>(v);
        }
    }
    // Runs after a failed expectation as well. A variable that was unset before is unset again
    // instead of being left as an empty string.
    void TearDown() override {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    // Keeps unset and empty apart: nullptr removes the variable, "" stores an empty value. The
    // EmptyValuesSkipped case depends on the difference. The last argument of setenv makes it
    // overwrite an existing value.
    static void set(const char* name, const char* value) {
        if (value == nullptr) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }

private:
    // nullopt means the variable was not set before the test; an empty string means it was set to
    // nothing.
    std::array<std::optional<std::string>, 4> saved_;
};

// All four variables are assigned in every case, the unset ones too, so the locale of the machine
// running the test cannot influence the answer.
TEST_P(LanguageEnvironment, FirstSetVariableDecides) {
    const EnvironmentCase& c = GetParam();
    set("LANGUAGE", c.language);
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.lang);
    EXPECT_EQ(ResourceUtility::currentLang(), c.expected);
}

// The order expected is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, with empty values passed over. Within
// LANGUAGE the first entry that is not empty decides alone: "en_GB:ja" gives "en" although "ja"
// follows and LANG is Japanese, while ":ja" skips the empty entry and gives "ja".
INSTANTIATE_TEST_SUITE_P(
    Variables, LanguageEnvironment,
    ::testing::Values(
        EnvironmentCase{"NoneSet", nullptr, nullptr, nullptr, nullptr, "en"},
        EnvironmentCase{"LangOnly", nullptr, nullptr, nullptr, "ja_JP.UTF-8", "ja"},
        EnvironmentCase{"LcMessagesBeforeLang", nullptr, nullptr, "en_US", "ja_JP", "en"},
        EnvironmentCase{"LcAllBeforeLcMessages", nullptr, "ja_JP", "en_US", nullptr, "ja"},
        EnvironmentCase{"LanguageFirst", "ja:en", "en_US", nullptr, nullptr, "ja"},
        EnvironmentCase{"LanguageListFirstEntryDecides", "en_GB:ja", nullptr, nullptr, "ja_JP",
                        "en"},
        EnvironmentCase{"LanguageEmptyEntriesSkipped", ":ja", nullptr, nullptr, "en_US", "ja"},
        EnvironmentCase{"EmptyValuesSkipped", "", "", "", "ja_JP.UTF-8", "ja"},
        EnvironmentCase{"HyphenTagIsNotJa", nullptr, nullptr, nullptr, "ja-JP", "en"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Standard time text ---

struct TimeCase {
    const char* name;
    // Free text, usually a number or a range such as "10-15"; the cases also pass text that is no
    // number.
    const char* text;
    const char* lang;
    const char* expected;
};

class StandardTime : public ::testing::TestWithParam<TimeCase> {};

// The unit follows each piece between dashes, not just the end of the text, so a range carries it
// twice.
TEST_P(StandardTime, EveryPieceGetsTheUnit) {
    EXPECT_EQ(ResourceUtility::formatStandardTime(GetParam().text, GetParam().lang),
              GetParam().expected);
}

// The text is cut at each dash and empty pieces count: "1--2" is "1", "" and "2", which become
// "1m", "m" and "2m" and are joined again as "1m-m-2m". By the same rule the empty text is one
// empty piece and gives the bare unit. Languages other than "ja" take the English unit.
INSTANTIATE_TEST_SUITE_P(Texts, StandardTime,
                         ::testing::Values(TimeCase{"OneEnglish", "10", "en", "10m"},
                                           TimeCase{"OneJapanese", "10", "ja", "10分"},
                                           TimeCase{"RangeEnglish", "10-15", "en", "10m-15m"},
                                           TimeCase{"RangeJapanese", "10-15", "ja", "10分-15分"},
                                           TimeCase{"EmptyEnglish", "", "en", "m"},
                                           TimeCase{"EmptyJapanese", "", "ja", "分"},
                                           TimeCase{"LeadingDash", "-5", "en", "m-5m"},
                                           TimeCase{"DoubleDash", "1--2", "en", "1m-m-2m"},
                                           TimeCase{"PiecesCopiedUnparsed", "about 3-x", "en",
                                                    "about 3m-xm"},
                                           TimeCase{"OtherLanguageIsEnglish", "7", "fr", "7m"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Names and paths ---

struct FileNameCase {
    const char* name;
    // A std::string and not a C string, because the Nul case holds a zero byte in the middle that
    // a C string would end at.
    std::string fileName;
    bool plain;
};

class PlainFileName : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(PlainFileName, OnlySingleComponentsPass) {
    EXPECT_EQ(ResourceUtility::isPlainFileName(GetParam().fileName), GetParam().plain);
}

// Dots alone do not disqualify a name: "easy.v2" and ".easy" pass. Two dots in a row do, even
// inside a single component such as "a..b". The length 6 in the Nul case keeps the zero byte and
// the "x" behind it; without it the string would be the valid name "easy".
INSTANTIATE_TEST_SUITE_P(
    Names, PlainFileName,
    ::testing::Values(
        FileNameCase{"Word", "easy", true}, FileNameCase{"WithDots", "easy.v2", true},
        FileNameCase{"Japanese", "初級", true}, FileNameCase{"HiddenName", ".easy", true},
        FileNameCase{"Empty", "", false}, FileNameCase{"Dot", ".", false},
        FileNameCase{"DotDot", "..", false}, FileNameCase{"DotDotInside", "a..b", false},
        FileNameCase{"Slash", "a/b", false}, FileNameCase{"TrailingSlash", "easy/", false},
        FileNameCase{"Absolute", "/etc/passwd", false}, FileNameCase{"Parent", "../easy", false},
        FileNameCase{"Nul", std::string("easy\0x", 6), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UserDomainPath, JoinsTheDocumentsDirectoryOrGivesNull) {
    TemporaryStore store;
    EXPECT_EQ(store.resources().userDomainPath("preference.plist"),
              store.documents() / "preference.plist");
    // The preference file is an ordinary name in the documents directory, so prefPath and
    // userDomainPath must agree on it.
    EXPECT_EQ(store.resources().prefPath(), store.documents() / "preference.plist");
    // A refused name gives no path at all, not a cleaned-up one, so callers have to test the
    // result before using it.
    EXPECT_FALSE(store.resources().userDomainPath("../preference.plist"));
    EXPECT_FALSE(store.resources().userDomainPath(""));
    // Made without a documents directory.
    const ResourceUtility none(StoreDirectories{.bundle = store.bundle(), .documents = {}});
    EXPECT_FALSE(none.userDomainPath("preference.plist"));
    // prefPath has the same precondition as userDomainPath and is empty as well when there is no
    // documents directory.
    EXPECT_FALSE(none.prefPath());
}

// The argument may be an empty optional, so the result of a path lookup can be passed straight in
// without a check of its own.
TEST(ReadableFile, OnlyAnExistingRegularFile) {
    TemporaryStore store;
    const auto file = store.documents() / "ResumeData";
    writeBytes(file, "x");
    EXPECT_TRUE(ResourceUtility::readableFile(file));
    EXPECT_FALSE(ResourceUtility::readableFile(std::nullopt));
    EXPECT_FALSE(ResourceUtility::readableFile(std::filesystem::path()));
    EXPECT_FALSE(ResourceUtility::readableFile(store.documents() / "none"));
    // The directory exists, so this case shows that existence alone is not enough.
    EXPECT_FALSE(ResourceUtility::readableFile(store.documents()));
}

TEST(PathForResource, FindsBundleFilesAndRefusesEscapes) {
    TemporaryStore store;
    writeBytes(store.bundle() / "click.caf", "");
    writeBytes(store.bundle() / "README", "");
    std::filesystem::create_directories(store.bundle() / "documents" / "en");
    writeBytes(store.bundle() / "documents" / "en" / "help.html", "");
    // The file really exists outside the bundle. The refusals below that aim at it therefore do
    // not depend on a missing file.
    writeBytes(store.root() / "outside.plist", "");

    EXPECT_EQ(store.resources().pathForResource("click", "caf"), store.bundle() / "click.caf");
    // An empty extension adds no dot, so the file looked for is "README" and not "README.".
    EXPECT_EQ(store.resources().pathForResource("README", ""), store.bundle() / "README");
    EXPECT_EQ(store.resources().pathForResource("help", "html", "documents/en"),
              store.bundle() / "documents" / "en" / "help.html");
    // The subdirectory is taken as given: a page missing for "ja" is not replaced by the one in
    // "en".
    EXPECT_FALSE(store.resources().pathForResource("help", "html", "documents/ja"));
    EXPECT_FALSE(store.resources().pathForResource("click", "wav"));
    EXPECT_FALSE(store.resources().pathForResource("documents", ""));  // a directory
    EXPECT_FALSE(store.resources().pathForResource("../outside", "plist"));
    // The subdirectory is checked as well as the name, here with a bare "..", next with a climb
    // that starts in an existing directory.
    EXPECT_FALSE(store.resources().pathForResource("outside", "plist", ".."));
    EXPECT_FALSE(store.resources().pathForResource("outside", "plist", "documents/../.."));
    // Joining an absolute path with std::filesystem replaces the left side, so without a refusal
    // this would leave the bundle and find the file written above.
    EXPECT_FALSE(store.resources().pathForResource("outside", "plist", store.root().string()));
    // The extension is the third part of the path a caller controls; a slash in it is refused too.
    EXPECT_FALSE(store.resources().pathForResource("click", "/caf"));

    const ResourceUtility noBundle(StoreDirectories{.bundle = {}, .documents = store.documents()});
    EXPECT_FALSE(noBundle.pathForResource("click", "caf"));
    // The static form takes the bundle directory as an argument, so it works without a store
    // object.
    EXPECT_EQ(ResourceUtility::bundleResourcePath(store.bundle(), "click", "caf"),
              store.bundle() / "click.caf");
}

// --- Preferences ---

Value group(const char* title) {
    // A header has a title but no "Key", so it must add nothing to the keys or to the defaults.
    return Value(Value::Dictionary{{"Type", "PSGroupSpecifier"}, {"Title", title}});
}

// One setting with both a key and a default; fallback is the value a first start writes for it.
Value toggle(const char* key, bool fallback) {
    return Value(Value::Dictionary{
        {"Type", "PSToggleSwitchSpecifier"}, {"Key", key}, {"DefaultValue", fallback}});
}

// A settings description with group headers, an entry without a key, one with a key but
// no default, and something that is no dictionary at all, around the three settings.
void writeSettingsDescription(const TemporaryStore& store) {
    // The order of the entries matters, since the key test compares an ordered list. "nick" has a
    // key but no "DefaultValue", so it shows up among the keys and stays out of the written
    // defaults.
    writeValue(
        store.bundle() / "RootPreference.plist",
        Value(Value::Dictionary{
            {"PreferenceSpecifiers",
             Value(Value::Array{
                 group("Sound"),
                 toggle("touch_sound", true),
                 Value(Value::Dictionary{{"Type", "PSTitleValueSpecifier"}, {"Title", "v1"}}),
                 group("Board"),
                 toggle("rotate_board", false),
                 Value("stray"),
                 toggle("shift_board", true),
                 Value(Value::Dictionary{{"Type", "PSTextFieldSpecifier"}, {"Key", "nick"}}),
             })}}));
}

TEST(StandardUserDefaultsKeys, SkipsGroupsAndEntriesWithoutKey) {
    TemporaryStore store;
    // With no description in the bundle yet, the list is empty and the call does not fail.
    EXPECT_TRUE(store.resources().standardUserDefaultsKeys().empty());
    writeSettingsDescription(store);
    EXPECT_EQ(store.resources().standardUserDefaultsKeys(),
              (std::vector<std::string>{"touch_sound", "rotate_board", "shift_board", "nick"}));
}

TEST(UpdateSettingsBundleResources, FirstStartWritesExactlyTheDefaults) {
    TemporaryStore store;
    writeSettingsDescription(store);
    store.resources().updateSettingsBundleResources();
    // Three entries and not four: "nick" is left out because there is no default to write for it.
    const Value::Dictionary expected{
        {"touch_sound", true}, {"rotate_board", false}, {"shift_board", true}};
    // Reads the file itself, so the check covers what reached the disk; the next line checks the
    // same content through the class.
    EXPECT_EQ(readPropertyList(store.documents() / "preference.plist"), Value(expected));
    EXPECT_EQ(store.resources().standardUserDefaults(), expected);
}

TEST(UpdateSettingsBundleResources, LaterStartKeepsWhatTheUserSet) {
    TemporaryStore store;
    writeSettingsDescription(store);
    store.resources().updateSettingsBundleResources();
    Value::Dictionary mine = store.resources().standardUserDefaults();
    // The three edits stand for the three things a later start can meet: a value that differs from
    // its default, a setting missing from the file, and a key the description does not know.
    mine["touch_sound"] = false;
    mine.erase("shift_board");
    mine["from_an_older_version"] = 3;
    // An ASSERT, because the expectations below mean nothing if the edited preferences were never
    // saved.
    ASSERT_TRUE(store.resources().updateUserDefaults(mine));

    store.resources().updateSettingsBundleResources();
    // The changed value stays false and the unknown key stays. Only the missing "shift_board" is
    // filled in, with its default true. Defaults are added to the saved preferences and never laid
    // over them.
    EXPECT_EQ(store.resources().standardUserDefaults(),
              (Value::Dictionary{{"touch_sound", false},
                                 {"rotate_board", false},
                                 {"shift_board", true},
                                 {"from_an_older_version", 3}}));
}

TEST(UpdateSettingsBundleResources, WithoutDescriptionWritesThePreferencesUnchanged) {
    TemporaryStore store;
    store.resources().updateSettingsBundleResources();
    // The file is written even with nothing to put in it, so after a start it exists and holds an
    // empty dictionary.
    EXPECT_EQ(readPropertyList(store.documents() / "preference.plist"), Value(Value::Dictionary{}));
}

TEST(StandardUserDefaults, UnreadableOrWrongKindReadsEmpty) {
    TemporaryStore store;
    const auto path = store.documents() / "preference.plist";
    EXPECT_TRUE(store.resources().standardUserDefaults().empty());
    // Cut off in the middle of a tag, as a half-written file would be. The key before the cut must
    // not survive as a partial result.
    writeBytes(path, "<plist><dict><key>touch_sound</key><tr");
    EXPECT_TRUE(store.resources().standardUserDefaults().empty());
    // A well-formed property list whose root is an array, so here the kind of the root is at fault
    // and not the parsing.
    writeValue(path, Value(Value::Array{true}));
    EXPECT_TRUE(store.resources().standardUserDefaults().empty());
    // A broken preference file is replaced by the defaults on the next start.
    writeSettingsDescription(store);
    store.resources().updateSettingsBundleResources();
    // The three toggles with a default; "nick" again adds nothing.
    EXPECT_EQ(store.resources().standardUserDefaults().size(), 3u);
}

// Saving reports failure through its result, whereas reading just gives an empty dictionary. A
// caller who only reads cannot tell a missing directory from empty preferences.
TEST(UpdateUserDefaults, WithoutDocumentsDirectoryGivesFalse) {
    const ResourceUtility none(StoreDirectories{});
    EXPECT_FALSE(none.updateUserDefaults({{"touch_sound", true}}));
    EXPECT_TRUE(none.standardUserDefaults().empty());
}

// --- Reachability ---

constexpr const char* kIPv4Header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// Its destination and mask are not zero, so this route alone must not count as a default route,
// although its interface is up.
constexpr const char* kIPv4Subnet =
    "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";

struct RouteCase {
    const char* name;
    // The whole text of a table, header included where there is one. As a std::string it can also
    // hold the zero byte of the Binary case.
    std::string table;
    bool reachable;
};

class IPv4Routes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(IPv4Routes, DefaultRouteIsFound) {
    EXPECT_EQ(ResourceUtility::hasIPv4DefaultRoute(GetParam().table), GetParam().reachable);
}

// A default route needs a zero destination and a zero mask, flags with the up bit 0001 and without
// the reject bit 0200, and an interface other than "lo". Flags 0003 pass, 0002 lacks the up bit,
// and 0201 is up but rejected. Neither a header nor a final newline is needed, and spaces separate
// as well as tabs. Lines cut short before the mask, or with flags that are no hex number, are
// passed over.
INSTANTIATE_TEST_SUITE_P(
    Tables, IPv4Routes,
    ::testing::Values(
        RouteCase{"Empty", "", false}, RouteCase{"HeaderOnly", kIPv4Header, false},
        RouteCase{"SubnetOnly", std::string(kIPv4Header) + kIPv4Subnet, false},
        RouteCase{"DefaultViaGateway",
                  std::string(kIPv4Header) +
                      "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n" +
                      kIPv4Subnet,
                  true},
        RouteCase{"DefaultWithoutTrailingNewline",
                  "wlan0 00000000 0101A8C0 0003 0 0 600 00000000 0 0 0", true},
        RouteCase{"DefaultNotUp",
                  std::string(kIPv4Header) +
                      "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n",
                  false},
        RouteCase{"DefaultRejected",
                  std::string(kIPv4Header) +
                      "eth0\t00000000\t00000000\t0201\t0\t0\t100\t00000000\t0\t0\t0\n",
                  false},
        RouteCase{
            "DefaultOnLoopback",
            std::string(kIPv4Header) + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n",
            false},
        RouteCase{"ZeroDestinationWithMask",
                  std::string(kIPv4Header) +
                      "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t000000FF\t0\t0\t0\n",
                  false},
        RouteCase{"TruncatedLine", std::string(kIPv4Header) + "eth0\t00000000\t0102A8C0\t0003",
                  false},
        RouteCase{"BadFlags", "eth0\t00000000\t0102A8C0\tzz\t0\t0\t100\t00000000\t0\t0\t0\n",
                  false},
        RouteCase{"Binary", std::string("\0\xff\x01\n\n", 5), false}),
    [](const auto& info) { return std::string(info.param.name); });

// An IPv6 address of all zeros, written as the kernel's table writes it: 32 hex digits without
// colons.
constexpr const char* kZero32 = "00000000000000000000000000000000";

// Builds one line in the column order of /proc/net/ipv6_route. Just the four columns that the
// cases vary are parameters; source, next hop and counters are fixed. Prefix and flags are hex
// text, so "40" means a prefix of 64 bits.
std::string ipv6Line(const char* destination, const char* prefix, const char* flags,
                     const char* iface) {
    // The std::string at the front makes the whole chain string concatenation; two plain char
    // pointers cannot be added.
    return std::string(destination) + " " + prefix + " " + kZero32 + " 00 " +
           "fe800000000000000000000000000001 00000400 00000001 00000000 " + flags + " " + iface +
           "\n";
}

class IPv6Routes : public ::testing::TestWithParam<RouteCase> {};

TEST_P(IPv6Routes, DefaultRouteIsFound) {
    EXPECT_EQ(ResourceUtility::hasIPv6DefaultRoute(GetParam().table), GetParam().reachable);
}

// The rule matches IPv4, with the prefix length in place of the mask: 00450003 has the up bit and
// no reject bit, 00200201 has both and is refused. ZeroDestinationWithPrefix shows that a zero
// destination is not enough, and ShortLine ends before flags and interface.
INSTANTIATE_TEST_SUITE_P(
    Tables, IPv6Routes,
    ::testing::Values(
        RouteCase{"Empty", "", false},
        RouteCase{"LinkLocalOnly",
                  ipv6Line("fe800000000000000000000000000000", "40", "00000001", "eth0"), false},
        RouteCase{"DefaultViaGateway",
                  ipv6Line("fe800000000000000000000000000000", "40", "00000001", "eth0") +
                      ipv6Line(kZero32, "00", "00450003", "eth0"),
                  true},
        RouteCase{"UnreachableDefaultOnLoopback", ipv6Line(kZero32, "00", "00200200", "lo"), false},
        RouteCase{"RejectedDefault", ipv6Line(kZero32, "00", "00200201", "eth0"), false},
        RouteCase{"ZeroDestinationWithPrefix", ipv6Line(kZero32, "40", "00000001", "eth0"), false},
        RouteCase{"ShortLine", std::string(kZero32) + " 00 " + kZero32, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkReachable, ReadsTheConfiguredTables) {
    TemporaryStore store;
    const auto v4 = store.root() / "route";
    const auto v6 = store.root() / "ipv6_route";
    // Replaces the system's tables for this store, so the answers below depend on the two files
    // and not on the machine's network.
    store.resources().setRouteTablePaths(v4, v6);
    EXPECT_FALSE(store.resources().networkReachable());  // neither file exists
    writeBytes(v4, std::string(kIPv4Header) + kIPv4Subnet);
    writeBytes(v6, ipv6Line(kZero32, "00", "00200200", "lo"));
    // Both files exist now, but neither holds a usable default route: IPv4 has just the subnet,
    // IPv6 a default on "lo" without the up bit.
    EXPECT_FALSE(store.resources().networkReachable());
    writeBytes(v6, ipv6Line(kZero32, "00", "00450003", "eth0"));
    // One family is enough: the IPv4 table still has no default route. The changed answer also
    // shows that the tables are read again on each call.
    EXPECT_TRUE(store.resources().networkReachable());
    // Now the other way round: with the IPv6 table gone, IPv4 alone must carry the answer, and the
    // missing file must not spoil it.
    std::filesystem::remove(v6);
    writeBytes(v4, "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    EXPECT_TRUE(store.resources().networkReachable());
    // Another store still reads the machine's own tables.
    const TemporaryStore other;
    const ResourceUtility& machine = other.resources();
    // The expected value is worked out from the live tables, so the test passes with or without a
    // network. It checks which files are read, not what they say.
    EXPECT_EQ(machine.networkReachable(),
              ResourceUtility::hasIPv4DefaultRoute(readBytes("/proc/net/route")) ||
                  ResourceUtility::hasIPv6DefaultRoute(readBytes("/proc/net/ipv6_route")));
}

}  // namespace
}  // namespace lumisk

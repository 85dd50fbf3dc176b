// Tests of the property-list reader and writer: round trips, the binary form, malformed and
// hostile input, and the atomic write.
#include "storage/property_list.h"

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "storage_test_support.h"

namespace lumisk {
namespace {

using testing::arrayChain;
using testing::binaryOf;
using testing::deepXml;
using testing::dictionaryWithKey;
using testing::listDirectory;
using testing::readBytes;
using testing::TemporaryStore;
using testing::utf16;
using testing::utf16NulKey;
using testing::writeBytes;

// Gives the bare Value::Array, so a list inside a list has to be wrapped in Value(...) again. The
// initializer list lets plain numbers, strings and booleans convert to Value one by one.
Value::Array array(std::initializer_list<Value> items) {
    return Value::Array(items);
}

// --- Round trips through the XML writer and the reader ---

struct RoundTripCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and hold
    // only letters, digits and underscores, as GoogleTest demands.
    const char* name;
    Value value;
};

class RoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Goes through a real file, so the writer and the reader are checked against each other: a mistake
// that both make alike would not show here. The ASSERTs stop the test before an empty optional is
// dereferenced.
TEST_P(RoundTrip, WrittenValueReadsBackEqual) {
    TemporaryStore store;
    const auto path = store.documents() / "value.plist";
    ASSERT_TRUE(writePropertyList(path, GetParam().value));
    const std::optional<Value> back = readPropertyList(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, GetParam().value);
}

// The reals are exact in binary (1.5, -0.25), so plain equality does not hang on how many decimals
// the writer prints. The two int64 limits show that no integer passes through a double, which
// could not hold Int64Max exactly.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundTrip,
    ::testing::Values(
        RoundTripCase{"True", Value(true)}, RoundTripCase{"False", Value(false)},
        RoundTripCase{"Zero", Value(0)}, RoundTripCase{"MinusOne", Value(-1)},
        RoundTripCase{"Int64Min", Value(std::numeric_limits<std::int64_t>::min())},
        RoundTripCase{"Int64Max", Value(std::numeric_limits<std::int64_t>::max())},
        RoundTripCase{"Real", Value(1.5)}, RoundTripCase{"NegativeReal", Value(-0.25)},
        RoundTripCase{"EmptyString", Value("")},
        RoundTripCase{"MarkupCharacters", Value("a<b>&c\"d'")},
        RoundTripCase{"Japanese", Value("10分")},
        RoundTripCase{"EmptyArray", Value(Value::Array{})},
        RoundTripCase{"EmptyDictionary", Value(Value::Dictionary{})},
        RoundTripCase{"SavedHistory", Value(array({Value(array({"easy", 3, true, -1})),
                                                   Value("0,1,0,5@3,0,1,9")}))},
        RoundTripCase{"StatusFile",
                      Value(Value::Dictionary{
                          {"p1", Value(Value::Dictionary{{"bestTime", -1}, {"completeStatus", 1}})},
                          {"key with spaces & <marks>", Value(array({1.5, false, ""}))}})}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The binary form, as bundle files may have been converted ---

struct PlistDeleter {
    // plist_t is a plain void pointer, which the default deleter cannot delete. plist_free
    // releases a node with all its children, so only the root of a tree may be held by a PlistPtr.
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// The library allocates the buffer; it is copied by length, since the binary form holds zero
// bytes, and then given back to the library. The tree stays with the caller.
std::string toBinary(plist_t root) {
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    std::string out(bytes, length);
    plist_to_bin_free(bytes);
    return out;
}

TEST(BinaryPropertyList, ReadsEveryKindWithDataAndDateLeftOut) {
    const PlistPtr root(plist_new_dict());
    // The cast wraps -7 to 2^64 - 7, which the library takes as an unsigned number; the reader is
    // expected to give back -7.
    plist_dict_set_item(root.get(), "negative", plist_new_uint(static_cast<std::uint64_t>(-7)));
    plist_dict_set_item(root.get(), "name", plist_new_string("問題 1"));
    plist_dict_set_item(root.get(), "flag", plist_new_bool(1));
    plist_dict_set_item(root.get(), "real", plist_new_real(2.5));
    // Data and dates have no counterpart in Value. As dictionary entries they vanish with their
    // keys, so neither "blob" nor "when" is in the expected value below.
    plist_dict_set_item(root.get(), "blob", plist_new_data("ab", 2));
    plist_dict_set_item(root.get(), "when", plist_new_date(0, 0));
    // Held by a plain pointer because the root takes it over when it is set under "list"; a
    // PlistPtr here would free it a second time.
    plist_t list = plist_new_array();
    for (int i = 0; i < 20; ++i) {  // more than 14 items: the long count form
        plist_array_append_item(list, plist_new_uint(static_cast<std::uint64_t>(i)));
    }
    // The 21st item. Unlike an entry of a dictionary it is not dropped, so the array keeps its
    // length and the other items their positions.
    plist_array_append_item(list, plist_new_data("x", 1));
    plist_dict_set_item(root.get(), "list", list);

    Value::Array expectedList;
    for (int i = 0; i < 20; ++i) {
        expectedList.emplace_back(i);
    }
    expectedList.emplace_back();  // data inside an array reads as null
    const Value expected(Value::Dictionary{{"negative", -7},
                                           {"name", "問題 1"},
                                           {"flag", true},
                                           {"real", 2.5},
                                           {"list", Value(expectedList)}});

    TemporaryStore store;
    const auto path = store.bundle() / "converted.plist";
    writeBytes(path, toBinary(root.get()));
    const std::optional<Value> read = readPropertyList(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, expected);
}

// A binary property list is read from its trailer, the last 32 bytes, which gives the place of the
// offset table and the top object. Each cut shifts other bytes into that place, and the reader
// must notice it rather than follow wrong offsets.
TEST(BinaryPropertyList, EveryTruncationReadsAsMissing) {
    const PlistPtr root(plist_new_array());
    plist_array_append_item(root.get(), plist_new_string("easy"));
    plist_array_append_item(root.get(), plist_new_uint(12));
    const std::string bytes = toBinary(root.get());
    // The whole input has to parse first; otherwise the loop would also pass for bytes that were
    // never readable.
    ASSERT_TRUE(parsePropertyList(bytes));
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(parsePropertyList(std::string_view(bytes).substr(0, cut))) << cut;
    }
}

TEST(BinaryPropertyList, HandMadeChainWithinLimitsIsRead) {
    // Three arrays, each but the last holding one reference to the next, read as [[[]]].
    const std::optional<Value> chain = parsePropertyList(arrayChain(3, 1));
    ASSERT_TRUE(chain);
    EXPECT_EQ(*chain, Value(array({Value(array({Value(Value::Array{})}))})));
    // Shared references expand to copies: 2^5 leaves are still fewer nodes than bytes,
    // 2^11 are more, which no writer makes.
    EXPECT_TRUE(parsePropertyList(arrayChain(6, 2)));
    EXPECT_FALSE(parsePropertyList(arrayChain(11, 2)));
}

// In a marker byte the high half is the kind and the low half the count: 0x68 is a UTF-16 string
// of 8 units, 0x58 an ASCII string of 8 characters, and both spell "bestTime". The refused keys
// are a string with a NUL inside, an integer (0x10 0x07) and an empty array (0xA0).
TEST(BinaryPropertyList, StringKeysAreReadAndKeysWithNulOrOfOtherKindsAreRefused) {
    EXPECT_EQ(utf16NulKey().size(), 67u);
    EXPECT_EQ(parsePropertyList(dictionaryWithKey("\x68" + utf16(u"bestTime"))),
              Value(Value::Dictionary{{"bestTime", 5}}));
    EXPECT_EQ(parsePropertyList(dictionaryWithKey("\x58" + std::string("bestTime"))),
              Value(Value::Dictionary{{"bestTime", 5}}));
    EXPECT_FALSE(parsePropertyList(utf16NulKey()));
    // The literal is split after \x53 because the "a" would otherwise be read as a further hex
    // digit of the escape. The explicit length of 4 keeps the NUL and the "b" behind it.
    EXPECT_FALSE(
        parsePropertyList(dictionaryWithKey(std::string("\x53"
                                                        "a\0b",
                                                        4))));
    EXPECT_FALSE(parsePropertyList(dictionaryWithKey(std::string("\x10\x07", 2))));
    EXPECT_FALSE(parsePropertyList(dictionaryWithKey(std::string("\xA0", 1))));
}

// The bytes are made when the case runs: the large ones would otherwise be built by every
// start of the test program.
struct HostileCase {
    const char* name;
    std::function<std::string()> bytes;
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

// Returning at all is half of the check: an overflowing stack or endless expansion would take down
// the whole test program, not just fail this case.
TEST_P(HostileInput, ReadsAsMissingWithoutCrashing) {
    EXPECT_FALSE(parsePropertyList(GetParam().bytes()));
}

// A top array of `fanOut` references to one array, which holds `fanOut` references to one
// string of `length` bytes.
std::string sharedStrings(int fanOut, int length) {
    // 0xAF is an array whose count follows as an integer, and 0x10 starts a one-byte integer, so
    // fanOut and length must each fit in one byte. References are object numbers: 1 is the middle
    // array and 2 the text, which holds only while binaryOf gets the objects in this order. With
    // 60 and 100 the objects take 63 + 63 + 103 = 229 bytes but expand to 3,600 strings, 360,000
    // characters.
    std::string top(1, static_cast<char>(0xAF));
    top += std::string("\x10", 1) + static_cast<char>(fanOut) + std::string(fanOut, '\x01');
    std::string middle(1, static_cast<char>(0xAF));
    middle += std::string("\x10", 1) + static_cast<char>(fanOut) + std::string(fanOut, '\x02');
    std::string text = std::string("\x5F\x10", 2) + static_cast<char>(length) +
                       std::string(static_cast<std::size_t>(length), 'a');
    return binaryOf({top, middle, text});
}

// The element is put in as it stands, without escaping, so it must already be well-formed markup.
std::string xmlArrayOf(std::string_view element, std::uint64_t count) {
    std::string text = "<plist version=\"1.0\"><array>";
    for (std::uint64_t i = 0; i < count; ++i) {
        text += element;
    }
    return text + "</array></plist>";
}

// The lambda owns its copy of the bytes, so a case may outlive the argument it was made from.
// Meant for small inputs, as the bytes exist from the start.
auto constant(std::string bytes) {
    return [bytes] { return bytes; };
}

// XmlJustOverTheDepthLimit and the test DepthLimitItselfIsAccepted pin the depth limit from both
// sides, so they must change together. The input that would expand to 2^64 can only be refused by
// counting during the expansion, as neither memory nor time would suffice to finish it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, HostileInput,
    ::testing::Values(
        HostileCase{"Empty", constant("")}, HostileCase{"Text", constant("not a property list")},
        HostileCase{"OpenPlistOnly", constant("<plist version=\"1.0\">")},
        HostileCase{"BinaryMagicOnly", constant("bplist00")},
        HostileCase{"BinaryZeroTrailer", constant("bplist00" + std::string(40, '\0'))},
        HostileCase{"XmlNestedAMillionDeep", [] { return deepXml(1000000); }},
        HostileCase{"XmlJustOverTheDepthLimit", [] { return deepXml(kMaxPropertyListDepth + 1); }},
        HostileCase{"BinaryNestedAMillionDeep", [] { return arrayChain(1000000, 1); }},
        HostileCase{"BinaryCycle", [] { return arrayChain(1, 0, 1); }},
        HostileCase{"BinaryLongCycle", [] { return arrayChain(5, 1, 1); }},
        HostileCase{"BinarySharedReferencesExpandTo2Pow64", [] { return arrayChain(65, 2); }},
        HostileCase{"BinaryUtf16KeyWithNul", utf16NulKey},
        // One string of 100 bytes, referenced by each of 60 arrays; each array is referenced
        // 60 times by the top: 3,600 copies from some 300 bytes.
        HostileCase{"BinarySharedStringsExpandFarBeyondTheFile",
                    [] { return sharedStrings(60, 100); }},
        HostileCase{"XmlOfMoreNodesThanTheMemoryBound",
                    [] {
                        // The division rounds down, so at kPropertyListNodeCost each the elements
                        // alone come to at most the bound; the array around them is the one node
                        // more that passes it. With a bound of 100 and a cost of 30, 3 elements
                        // come to 90 and the array makes it 120.
                        return xmlArrayOf("<true/>",
                                          kMaxPropertyListParseMemory / kPropertyListNodeCost);
                    }},
        HostileCase{"XmlTextBeyondTheMemoryBound",
                    [] {
                        // The text is only half as long as the bound, so a reader that counted one
                        // byte for each character would not reach the bound here.
                        return "<plist><string>" +
                               std::string(kMaxPropertyListParseMemory / 2, 'a') +
                               "</string></plist>";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XmlPropertyList, DepthLimitItselfIsAccepted) {
    EXPECT_TRUE(parsePropertyList(deepXml(kMaxPropertyListDepth)));
}

// rfind gives the closing tag of the outer dictionary. The last cut, at lastClose itself, ends
// just before that tag, so in each prefix tried the outer dictionary is unclosed or not even
// begun. Cuts inside or after the tag are left unchecked.
TEST(XmlPropertyList, EveryTruncationBeforeTheLastCloseReadsAsMissing) {
    const std::optional<std::string> xml = xmlPropertyList(Value(Value::Dictionary{
        {"p1", Value(Value::Dictionary{{"a", 1}})}, {"p2", Value(array({"x", 2.5, true}))}}));
    ASSERT_TRUE(xml);
    const std::size_t lastClose = xml->rfind("</dict>");
    ASSERT_NE(lastClose, std::string::npos);
    for (std::size_t cut = 0; cut <= lastClose; ++cut) {
        EXPECT_FALSE(parsePropertyList(std::string_view(*xml).substr(0, cut))) << cut;
    }
}

// Both give the same empty optional as malformed bytes do, so a caller cannot tell from the result
// why there is no value.
TEST(ReadPropertyList, MissingFileOrDirectoryReadsAsMissing) {
    TemporaryStore store;
    EXPECT_FALSE(readPropertyList(store.documents() / "none.plist"));
    EXPECT_FALSE(readPropertyList(store.documents()));
}

// --- Values a property list cannot hold ---

struct UnwritableCase {
    const char* name;
    Value value;
};

class Unwritable : public ::testing::TestWithParam<UnwritableCase> {};

// The old bytes are taken before the attempt and compared afterwards, and the directory listing
// shows that the refused write left no second file.
TEST_P(Unwritable, IsRefusedAndLeavesTheOldFile) {
    TemporaryStore store;
    const auto path = store.documents() / "kept.plist";
    testing::writeValue(path, Value(array({"old"})));
    const std::string before = readBytes(path);
    EXPECT_FALSE(xmlPropertyList(GetParam().value));
    EXPECT_FALSE(writePropertyList(path, GetParam().value));
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(listDirectory(store.documents()), std::set<std::string>{"kept.plist"});
}

// The reader itself can yield a null inside an array, for data in a binary list, so not every
// value that was read can be written back. The strings with a NUL need their explicit lengths:
// without them they would end before the NUL and be writable.
INSTANTIATE_TEST_SUITE_P(
    Values, Unwritable,
    ::testing::Values(UnwritableCase{"Null", Value()},
                      UnwritableCase{"NullInArray", Value(array({1, Value()}))},
                      UnwritableCase{"NullInDictionary", Value(Value::Dictionary{{"a", Value()}})},
                      UnwritableCase{"NulInString", Value(std::string("a\0b", 3))},
                      UnwritableCase{"NulInKey",
                                     Value(Value::Dictionary{{std::string("k\0", 2), 1}})}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The atomic write ---

TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporaryFile) {
    TemporaryStore store;
    const auto path = store.documents() / "easy.save";
    ASSERT_TRUE(writePropertyList(path, Value(array({"first"}))));
    // The second write meets an existing file, which is the case a save normally has. The listing
    // also shows names that begin with a dot, so a leftover temporary file would be seen.
    ASSERT_TRUE(writePropertyList(path, Value(array({"second"}))));
    EXPECT_EQ(readPropertyList(path), Value(array({"second"})));
    EXPECT_EQ(listDirectory(store.documents()), std::set<std::string>{"easy.save"});
}

// 0600 differs from the 0644 of a new file, so the last check can tell a mode that was carried
// over from one that was set afresh. The mask 07777 removes the file-type bits from st_mode.
TEST(AtomicWrite, NewFileIs0644AndReplacedFileKeepsItsMode) {
    TemporaryStore store;
    const auto path = store.documents() / "collection.plist";
    ASSERT_TRUE(writePropertyList(path, Value(1)));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(writePropertyList(path, Value(2)));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// The writer does not create missing parent directories; the second check makes sure that the
// failed attempt did not either.
TEST(AtomicWrite, MissingDirectoryGivesFalse) {
    TemporaryStore store;
    EXPECT_FALSE(writePropertyList(store.documents() / "absent" / "x.plist", Value(1)));
    EXPECT_FALSE(std::filesystem::exists(store.documents() / "absent"));
}

TEST(AtomicWrite, ReadOnlyDirectoryKeepsTheOldFile) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only directories";
    }
    TemporaryStore store;
    const auto path = store.documents() / "easy.save";
    testing::writeValue(path, Value(array({"old"})));
    // Only the directory loses its write permission, the file keeps its own. Creating a temporary
    // file or renaming over the old one needs write permission on the directory, so a writer that
    // opened the old file in place would succeed and fail this test.
    std::filesystem::permissions(
        store.documents(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // An EXPECT, not an ASSERT: returning here would leave the directory read-only, and its
    // entries could then not be deleted.
    EXPECT_FALSE(writePropertyList(path, Value(array({"new"}))));
    std::filesystem::permissions(store.documents(), std::filesystem::perms::owner_all);
    EXPECT_EQ(readPropertyList(path), Value(array({"old"})));
    EXPECT_EQ(listDirectory(store.documents()), std::set<std::string>{"easy.save"});
}

// A write that fails half-way (the file-size limit stops it, also for root) must leave the
// old file whole and take its temporary file away.
TEST(AtomicWrite, WriteFailingHalfWayKeepsTheOldFile) {
    TemporaryStore store;
    const auto path = store.documents() / "easy.save";
    testing::writeValue(path, Value(array({"old"})));
    const std::string before = readBytes(path);

    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it makes the write that passes the limit fail
    // with an error, which the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copied from the saved limits so that the hard limit stays as it was. Only the soft limit is
    // lowered, and that can be raised again without privileges.
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The 100,000 characters are far more than the 4,096 bytes allowed, so the failure comes with
    // part of the file already written. The result is only stored here and checked once limit and
    // handler are back, as the limit would hold for any other file the process writes.
    const WriteResult written = writePropertyList(path, Value(std::string(100000, 'x')));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(listDirectory(store.documents()), std::set<std::string>{"easy.save"});
}

// With the signal ignored as the game does at start-up, a save over the file-size limit
// fails and says so instead of the process being killed by SIGXFSZ. In a child process, as
// the disposition and the limit are the whole process's.
TEST(AtomicWrite, SaveOverTheFileSizeLimitFailsInsteadOfKilling) {
    TemporaryStore store;
    const auto path = store.documents() / "easy.save";
    testing::writeValue(path, Value(array({"old"})));
    const std::string before = readBytes(path);
    // The exit code carries the result out of the child: 0 when the write reported failure, 1 when
    // it claimed success. Death by SIGXFSZ is no exit with a code, so it fails the expectation
    // too.
    EXPECT_EXIT(
        {
            ignoreFileSizeLimitSignal();
            struct rlimit small {};
            ::getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = 4096;
            ::setrlimit(RLIMIT_FSIZE, &small);
            const bool written = writePropertyList(path, Value(std::string(100000, 'x'))).ok();
            std::_Exit(written ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(listDirectory(store.documents()), std::set<std::string>{"easy.save"});
}

// A temporary name is a dot, a name that is not empty, another dot and exactly six letters or
// digits.
TEST(AtomicWrite, TemporaryNamesAreTheWritersOnly) {
    for (const char* name : {".easy.save.a1B2c3", ".ResumeData.XXXXXX", ".x.000000"}) {
        EXPECT_TRUE(isTemporaryFileName(name)) << name;
    }
    // Each name breaks one part of the pattern: "corrupt" has seven letters and "a1B2c" five
    // characters, "a1B2c-" ends in a hyphen, "..a1B2c3" has nothing between the dots, and
    // "x.easy.a1B2c3" lacks the leading dot.
    for (const char* name : {"easy.save", ".easy.save", ".easy.save.corrupt", "..a1B2c3",
                             ".easy.save.a1B2c", ".easy.save.a1B2c-", "x.easy.a1B2c3"}) {
        EXPECT_FALSE(isTemporaryFileName(name)) << name;
    }
}

// What saves killed half-way leave is removed; the saved files, files moved aside, links
// and directories of a temporary name, and subdirectories are kept.
TEST(AtomicWrite, LeftoverTemporaryFilesAreRemovedAndNothingElse) {
    TemporaryStore store;
    const auto& d = store.documents();
    testing::writeValue(d / "easy.save", Value(array({"kept"})));
    writeBytes(d / ".easy.save.Ab12Cd", "<?xml");
    // An empty file counts as a leftover as well: a save may be stopped before its first byte.
    writeBytes(d / ".ResumeData.000000", "");
    writeBytes(d / "easy.save.corrupt", "x");
    writeBytes(store.root() / "outside", "x");
    // The link and the directory after it both have names that fit the pattern, so the name alone
    // must not decide: only regular files may go, and a link must not be followed to its target.
    std::filesystem::create_symlink(store.root() / "outside", d / ".LastPlayData.zzzzzz");
    std::filesystem::create_directory(d / ".dir.qwerty");
    std::filesystem::create_directory(d / "sub");
    writeBytes(d / "sub" / ".easy.save.Ab12Cd", "x");

    // Two are counted: .easy.save.Ab12Cd and .ResumeData.000000. The file of the same name in
    // "sub" stays, as the clean-up does not descend.
    EXPECT_EQ(removeLeftoverTemporaryFiles(d), 2);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(listDirectory(d),
              (std::set<std::string>{"easy.save", "easy.save.corrupt", ".LastPlayData.zzzzzz",
                                     ".dir.qwerty", "sub"}));
    EXPECT_TRUE(std::filesystem::exists(store.root() / "outside"));
    EXPECT_TRUE(std::filesystem::exists(d / "sub" / ".easy.save.Ab12Cd"));
    // A directory that does not exist counts as having nothing to remove, so the clean-up may run
    // before the first save.
    EXPECT_EQ(removeLeftoverTemporaryFiles(store.root() / "absent"), 0);
}

}  // namespace
}  // namespace lumisk

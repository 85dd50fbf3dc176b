// The shared small services: directories and resource paths, the display language, the
// preference file and its defaults, the route-table reachability test, time texts.
#include "storage/resource_utility.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "storage/property_list.h"

namespace lumisk {

namespace {

// Bits of the flags column, which the route tables give as hexadecimal text. usableRoute() needs
// this one set and the next one clear.
constexpr unsigned kRouteUp = 0x0001;      // RTF_UP
constexpr unsigned kRouteReject = 0x0200;  // RTF_REJECT

// A file that cannot be opened gives an empty text, the same as an empty file, so
// networkReachable() finds no route in a missing table. The text is read until the stream ends and
// no size is asked for, which matters for files under /proc that report a size of zero.
std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The blank-separated fields of one line.
std::vector<std::string_view> fields(std::string_view line) {
    // The fields are views into `line`, so they are valid only while the text behind it lives.
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // Blanks at the end of a line leave `start` at the line's size; without this test "lo "
        // would give a second, empty field.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

// A hexadecimal field of at most 8 digits; nothing when it is anything else.
std::optional<unsigned> hex32(std::string_view text) {
    // Eight digits fill 32 bits exactly, so the shift below never pushes a digit out of `v`.
    if (text.empty() || text.size() > 8) {
        return std::nullopt;
    }
    unsigned v = 0;
    for (const char c : text) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        // "0201" grows as 0x0, 0x2, 0x20, 0x201, a value with both the up and the reject bit set,
        // which usableRoute() turns down.
        v = (v << 4) | digit;
    }
    return v;
}

// The length must match exactly, so a heading word or a shortened field does not pass for a zero
// address.
bool allZeroHex(std::string_view text, std::size_t length) {
    return text.size() == length && text.find_first_not_of('0') == std::string_view::npos;
}

// Flags that hex32() could not read count as unusable. With 0x0003 the up bit is set and the
// reject bit clear, so the route counts, unless it belongs to the loopback interface, which leads
// to no other machine.
bool usableRoute(std::string_view interface, std::optional<unsigned> flags) {
    return flags && (*flags & kRouteUp) != 0 && (*flags & kRouteReject) == 0 && interface != "lo";
}

// Calls `onLine` with the fields of every line of `table` until it answers true.
template <typename F>
bool anyLine(std::string_view table, F onLine) {
    for (const std::string_view line : splitText(table, '\n')) {
        if (onLine(fields(line))) {
            return true;
        }
    }
    return false;
}

}  // namespace

// --- Directories ---

ResourceUtility::ResourceUtility(StoreDirectories directories)
    : directories_(std::move(directories)) {}

// Both the bundle and the documents lookups rely on this to stay inside their directory. Two dots
// are refused anywhere in the name, so "a..b" fails too. A NUL is refused because system calls
// would end the path there.
bool ResourceUtility::isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::filesystem::path> ResourceUtility::pathForResource(
    std::string_view name, std::string_view type, std::string_view directory) const {
    return bundleResourcePath(bundleDirectory(), name, type, directory);
}

// Builds bundle/directory/name.type and answers only when a regular file is there. `directory` may
// have several parts, such as "a/b", while the name must be a single one.
std::optional<std::filesystem::path> ResourceUtility::bundleResourcePath(
    const std::filesystem::path& bundle, std::string_view name, std::string_view type,
    std::string_view directory) {
    std::string fileName(name);
    if (!type.empty()) {
        fileName += '.';
        fileName += type;
    }
    // Both forms are tested because each catches what the other misses: an empty name with type
    // "plist" would pass as ".plist", and name "a" with type "x/y" brings in a slash only once
    // joined.
    if (bundle.empty() || !isPlainFileName(name) || !isPlainFileName(fileName)) {
        return std::nullopt;
    }
    std::filesystem::path path = bundle;
    if (!directory.empty()) {
        if (directory.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        const std::filesystem::path relative(directory);
        // Appending an absolute path with /= would replace the bundle directory instead of
        // extending it.
        if (relative.is_absolute()) {
            return std::nullopt;
        }
        // Whole parts are compared, so "a/../b" is refused while a directory called "a..b" is
        // accepted.
        for (const auto& part : relative) {
            if (part == "." || part == "..") {
                return std::nullopt;
            }
        }
        path /= relative;
    }
    path /= fileName;
    std::error_code error;
    // The overload with an error code makes a missing or unreachable file answer false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return path;
}

// --- Display language ---

std::string ResourceUtility::languageCode(std::string_view localeName) {
    // "ja_JP.UTF-8" gives "ja". Without a separator the search returns npos and the whole name is
    // kept.
    return std::string(localeName.substr(0, localeName.find_first_of("_.@")));
}

// The first non-empty entry of LANGUAGE wins, so ":ja:en" gives "ja". Only when it has none are
// the locale variables tried, in their usual order of precedence. The result is empty when nothing
// is set.
std::string ResourceUtility::firstPreferredLanguage() {
    if (const char* list = std::getenv("LANGUAGE")) {
        for (const std::string_view entry : splitText(list, ':')) {
            if (!entry.empty()) {
                return languageCode(entry);
            }
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to the empty string counts as unset, so the next one gets its turn.
        if (value != nullptr && *value != '\0') {
            return languageCode(value);
        }
    }
    return {};
}

// Everything but exactly "ja" becomes "en", including an empty code and "C".
std::string ResourceUtility::displayLanguage(std::string_view preferred) {
    return preferred == "ja" ? "ja" : "en";
}

std::string ResourceUtility::currentLang() {
    return displayLanguage(firstPreferredLanguage());
}

// --- Files ---

bool ResourceUtility::readableFile(const std::optional<std::filesystem::path>& path) {
    std::error_code error;
    // The type is taken without following links, so a symbolic link is refused even when it leads
    // to a readable regular file.
    return path && !path->empty() &&
           std::filesystem::symlink_status(*path, error).type() ==
               std::filesystem::file_type::regular &&
           ::access(path->c_str(), R_OK) == 0;
}

namespace {

// The documents file at `path` when it reads as a property list whose root `fits`;
// otherwise null, with the file moved aside when something unusable is there.
template <typename Fits>
std::optional<Value> readDocumentsFile(const std::filesystem::path& path, std::size_t maxBytes,
                                       Fits fits) {
    // The `false` refuses symbolic links. The value may be dereferenced in the next test because
    // it is set whenever the status is kRead.
    PropertyListRead read = readPropertyListFile(path, {maxBytes, false});
    if (read.status == PropertyListReadStatus::kRead && fits(*read.value)) {
        return std::move(read.value);
    }
    // Here kRead means the root has the wrong type. Moving the file frees its name, so a later
    // save does not replace the unusable content. kFailed leaves the file in place, since it may
    // be good and only unreadable for now.
    if (read.status == PropertyListReadStatus::kRead ||
        read.status == PropertyListReadStatus::kRefused) {
        ResourceUtility::moveAside(path);
    }
    return std::nullopt;
}

// Links are not followed, so a dangling one counts as present. A status that cannot be determined
// also counts as present, which makes moveAside() skip that name.
bool pathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

// Null covers a missing, unreadable or unusable file alike. As a side effect, an unusable one has
// been moved aside by then, or at least the move was tried.
std::optional<Value::Array> ResourceUtility::readDocumentsArray(const std::filesystem::path& path,
                                                                std::size_t maxBytes) {
    std::optional<Value> root =
        readDocumentsFile(path, maxBytes, [](const Value& v) { return v.isArray(); });
    if (!root) {
        return std::nullopt;
    }
    // The root was accepted only as an array, so array() has something to point to here.
    return std::move(*root->array());
}

std::optional<Value::Dictionary> ResourceUtility::readDocumentsDictionary(
    const std::filesystem::path& path, std::size_t maxBytes) {
    std::optional<Value> root =
        readDocumentsFile(path, maxBytes, [](const Value& v) { return v.isDictionary(); });
    if (!root) {
        return std::nullopt;
    }
    return std::move(*root->dictionary());
}

// Tries "x.corrupt", then "x.corrupt-1" up to "x.corrupt-999", and takes the first free name.
// False when none is free or the rename fails.
bool ResourceUtility::moveAside(const std::filesystem::path& path) {
    constexpr int kMaxAttempts = 1000;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        std::filesystem::path aside = path;
        aside += attempt == 0 ? ".corrupt" : ".corrupt-" + std::to_string(attempt);
        // A POSIX rename silently replaces an existing file, so without this test an earlier
        // set-aside copy would be lost.
        if (pathExists(aside)) {
            continue;
        }
        std::error_code error;
        std::filesystem::rename(path, aside, error);
        // The first free name decides; a failed rename is not tried again under another name.
        return !error;
    }
    return false;
}

void ResourceUtility::removeLeftoverSaves() const {
    if (!documentsDirectory().empty()) {
        removeLeftoverTemporaryFiles(documentsDirectory());
    }
}

// Only builds the path; whether a file exists there is not checked. noPath() gives the reason for
// a null result.
std::optional<std::filesystem::path> ResourceUtility::userDomainPath(
    std::string_view fileName) const {
    const std::filesystem::path& documents = documentsDirectory();
    if (documents.empty() || !isPlainFileName(fileName)) {
        return std::nullopt;
    }
    return documents / std::filesystem::path(fileName);
}

// --- Writing the player's files ---

WriteResult ResourceUtility::writeDocument(const std::filesystem::path& path, const Value& value,
                                           std::size_t maxBytes) const {
    std::optional<WriteFault> fault;
    {
        // The fault is copied under the lock and the lock released at the end of the block, so the
        // slow file write does not hold it.
        const std::lock_guard lock(faultMutex_);
        fault = writeFault_;
    }
    return writePropertyList(path, value, maxBytes, fault);
}

void ResourceUtility::setWriteFaultForTesting(std::optional<WriteFault> fault) {
    const std::lock_guard lock(faultMutex_);
    writeFault_ = fault;
}

// Tests the directory again to tell apart the two reasons userDomainPath() has for a null result.
WriteResult ResourceUtility::noPath(std::string_view file) const {
    if (documentsDirectory().empty()) {
        return WriteResult::failure("no documents directory");
    }
    return WriteResult::failure(std::string(file) + ": not a usable file name");
}

// --- Preferences ---

std::optional<Value::Dictionary> ResourceUtility::settingsBundleDictionary() const {
    const std::optional<std::filesystem::path> path = pathForResource("RootPreference", "plist");
    if (!path) {
        return std::nullopt;
    }
    // Unlike the documents files, a bundle file that cannot be used is left where it is.
    std::optional<Value> root = readPropertyList(*path, kSmallBundleFile);
    if (!root || !root->isDictionary()) {
        return std::nullopt;
    }
    return std::move(*root->dictionary());
}

namespace {

// The "PreferenceSpecifiers" array of a settings description; empty when there is none.
Value::Array preferenceSpecifiers(std::optional<Value::Dictionary> settings) {
    if (!settings) {
        return {};
    }
    const auto it = settings->find("PreferenceSpecifiers");
    if (it == settings->end() || !it->second.isArray()) {
        return {};
    }
    // `settings` is taken by value, so its array can be moved out instead of copied.
    return std::move(*it->second.array());
}

// The string "Key" of one entry; null when the entry has none or is no dictionary.
const std::string* specifierKey(const Value& entry) {
    const Value* key = entry.find("Key");
    return key == nullptr ? nullptr : key->string();
}

}  // namespace

// Adds defaults without touching stored choices: with a=1 stored and defaults a=0 and b=5, the
// file ends up with a=1 and b=5. When two entries share a key, the first default wins. The file is
// written even when nothing was added.
WriteResult ResourceUtility::updateSettingsBundleResources() const {
    Value::Dictionary preferences = standardUserDefaults();
    for (const Value& entry : preferenceSpecifiers(settingsBundleDictionary())) {
        const std::string* key = specifierKey(entry);
        const Value* fallback = entry.find("DefaultValue");
        if (key != nullptr && fallback != nullptr && !preferences.contains(*key)) {
            preferences.emplace(*key, *fallback);
        }
    }
    return updateUserDefaults(preferences);
}

// Keys come in the order of the settings description. A group heading is left out even if it has a
// key, and an entry without a type is kept.
std::vector<std::string> ResourceUtility::standardUserDefaultsKeys() const {
    std::vector<std::string> keys;
    for (const Value& entry : preferenceSpecifiers(settingsBundleDictionary())) {
        const Value* type = entry.find("Type");
        const bool group =
            type != nullptr && type->string() != nullptr && *type->string() == "PSGroupSpecifier";
        const std::string* key = specifierKey(entry);
        if (!group && key != nullptr) {
            keys.push_back(*key);
        }
    }
    return keys;
}

std::optional<std::filesystem::path> ResourceUtility::prefPath() const {
    return userDomainPath("preference.plist");
}

// Empty when there is no usable path or no usable file, so callers can treat a first start and a
// damaged file alike.
Value::Dictionary ResourceUtility::standardUserDefaults() const {
    const std::optional<std::filesystem::path> path = prefPath();
    if (!path) {
        return {};
    }
    return readDocumentsDictionary(*path, kMaxPreferenceBytes).value_or(Value::Dictionary{});
}

// Replaces the whole file: a key absent from `defaults` is gone afterwards. To change one value,
// start from standardUserDefaults(), as updateSettingsBundleResources() does.
WriteResult ResourceUtility::updateUserDefaults(const Value::Dictionary& defaults) const {
    const std::optional<std::filesystem::path> path = prefPath();
    if (!path) {
        return noPath("preference.plist");
    }
    // The same limit applies when reading, so a file that is written is not refused later for its
    // size.
    return writeDocument(*path, Value(defaults), kMaxPreferenceBytes);
}

// --- Reachability ---

void ResourceUtility::setRouteTablePaths(std::filesystem::path ipv4, std::filesystem::path ipv6) {
    ipv4Routes_ = std::move(ipv4);
    ipv6Routes_ = std::move(ipv6);
}

bool ResourceUtility::hasIPv4DefaultRoute(std::string_view routeTable) {
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the header line fails the
    // hexadecimal checks.
    return anyLine(routeTable, [](const std::vector<std::string_view>& f) {
        return f.size() >= 8 && allZeroHex(f[1], 8) && allZeroHex(f[7], 8) &&
               usableRoute(f[0], hex32(f[3]));
    });
}

bool ResourceUtility::hasIPv6DefaultRoute(std::string_view routeTable) {
    // destination prefix-length source prefix-length next-hop metric refcnt use flags iface
    return anyLine(routeTable, [](const std::vector<std::string_view>& f) {
        // 32 digits are a full 128-bit address. The prefix length "00" is what makes the zero
        // destination a default route.
        return f.size() >= 10 && allZeroHex(f[0], 32) && allZeroHex(f[1], 2) &&
               usableRoute(f[9], hex32(f[8]));
    });
}

// Looks only at the routing tables and sends nothing, so true means there is a way out, not that a
// host answers. The IPv6 table is read only when the IPv4 one has no default route.
bool ResourceUtility::networkReachable() const {
    return hasIPv4DefaultRoute(readWholeFile(ipv4Routes_)) ||
           hasIPv6DefaultRoute(readWholeFile(ipv6Routes_));
}

// --- Texts ---

std::string ResourceUtility::formatStandardTime(std::string_view text, std::string_view lang) {
    // "10-15" becomes "10m-15m", or "10分-15分" in Japanese.
    const std::string_view unit = lang == "ja" ? "分" : "m";
    std::string result;
    for (const std::string_view piece : splitText(text, '-')) {
        // Each piece adds at least its unit, so the result is empty only before the first piece
        // and no leading dash appears.
        if (!result.empty()) {
            result += '-';
        }
        result += piece;
        result += unit;
    }
    return result;
}

std::string ResourceUtility::formatStandardTime(std::string_view text) {
    return formatStandardTime(text, currentLang());
}

}  // namespace lumisk

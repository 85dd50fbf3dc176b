// Small shared services: the two directories a store works in (resource bundle and
// documents), bundle resource paths, the display language, the preference file with its
// defaults, the reachability test and the standard time text. An object made with its
// directories; nothing here knows about problems. What needs no directory (the language
// rule, file tests, time texts) is a class operation.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "storage/atomic_write.h"
#include "storage/property_list.h"

namespace lumisk {

// The two directories a store works in. An empty one means there is none.
struct StoreDirectories {
    // The resource bundle: collection files, the menu file, "RootPreference.plist",
    // images, sounds and pages.
    std::filesystem::path bundle;
    // Where the player's files live. Without one userDomainPath() and everything built on
    // it give null, and every write fails.
    std::filesystem::path documents;
};

class ResourceUtility {
public:
    explicit ResourceUtility(StoreDirectories directories);
    ResourceUtility(const ResourceUtility&) = delete;
    ResourceUtility& operator=(const ResourceUtility&) = delete;

    // --- Directories ---

    const std::filesystem::path& bundleDirectory() const { return directories_.bundle; }
    const std::filesystem::path& documentsDirectory() const { return directories_.documents; }

    // The bundle file `name` + "." + `type` (just `name` when `type` is empty), inside the
    // relative `directory` of the bundle when one is given (for example "documents/en").
    // Null when there is no bundle, the file does not exist, `name` is not a plain file
    // name (isPlainFileName) or `directory` is absolute or has a "." or ".." component.
    std::optional<std::filesystem::path> pathForResource(std::string_view name,
                                                         std::string_view type,
                                                         std::string_view directory = {}) const;
    // pathForResource() in the bundle directory `bundle`.
    static std::optional<std::filesystem::path> bundleResourcePath(
        const std::filesystem::path& bundle, std::string_view name, std::string_view type,
        std::string_view directory = {});

    // True when `name` can be used as one file-name component without leaving its
    // directory: not empty, not "." or "..", no "/", no ".." inside and no NUL character.
    static bool isPlainFileName(std::string_view name);

    // --- Display language ---

    // "ja" when the first preferred language is exactly "ja", otherwise "en".
    static std::string currentLang();
    // The first preferred language: the language code of the first of LANGUAGE (its first
    // non-empty colon-separated entry), LC_ALL, LC_MESSAGES and LANG that is set and not
    // empty; empty when none is. The code is the locale name cut before its first '_', '.'
    // or '@' ("ja_JP.UTF-8" gives "ja"); a '-' is not a locale separator, so "ja-JP" stays.
    static std::string firstPreferredLanguage();
    // The display-language rule on its own: "ja" exactly when `preferred` is "ja".
    static std::string displayLanguage(std::string_view preferred);
    // The language code of one locale name, cut as firstPreferredLanguage() describes.
    static std::string languageCode(std::string_view localeName);

    // --- Files ---

    // True when `path` is not null and names a regular file this process can read; a
    // symbolic link is not followed, so it never counts.
    static bool readableFile(const std::optional<std::filesystem::path>& path);
    // The player's file at `path` (in the documents directory) as an array or a
    // dictionary, read with readPropertyListFile() without following a symbolic link and
    // within `maxBytes`. Null when it is missing or cannot be read; when something is
    // there that the game cannot use (refused by the reader, or of the other kind) it is
    // moved aside (moveAside) so it stops costing every start and its bytes are kept. A
    // file that could not be opened or read (permissions, I/O) is left where it is.
    static std::optional<Value::Array> readDocumentsArray(const std::filesystem::path& path,
                                                          std::size_t maxBytes);
    static std::optional<Value::Dictionary> readDocumentsDictionary(
        const std::filesystem::path& path, std::size_t maxBytes);
    // Renames an unusable file (or whatever is there: a FIFO, a link, a directory) to
    // `path` + ".corrupt" (+ "-<n>" when that exists), so an earlier one is never
    // overwritten and nothing is deleted. False when it could not be moved.
    static bool moveAside(const std::filesystem::path& path);
    // Removes what interrupted saves left in the documents directory (see
    // removeLeftoverTemporaryFiles). Called once at start-up, before the first screen.
    void removeLeftoverSaves() const;
    // The documents directory joined with `fileName` as one component; null when there is
    // no documents directory or `fileName` is not a plain file name.
    std::optional<std::filesystem::path> userDomainPath(std::string_view fileName) const;

    // --- Writing the player's files ---

    // Writes `value` to `path` with writePropertyList() (atomic XML, at most `maxBytes`),
    // meeting the fault set for testing if there is one. Safe to call from a worker thread.
    WriteResult writeDocument(const std::filesystem::path& path, const Value& value,
                              std::size_t maxBytes) const;
    // For tests: from now on every writeDocument() fails as `fault` says, as a full disk or
    // an I/O error would; nothing clears it but a call with nothing. Safe to call while
    // another thread writes.
    void setWriteFaultForTesting(std::optional<WriteFault> fault);
    // The failure of a write to `file` that has no path to go to: no documents directory, or
    // a name that is not a plain file name.
    WriteResult noPath(std::string_view file) const;

    // --- Preferences ---

    // How the small bundle files (the settings description, the string tables, the shell
    // settings) are read: they hold some hundred short texts.
    static constexpr PropertyListLimits kSmallBundleFile{1u << 20, true};
    // The largest preference file read; it holds three booleans.
    static constexpr std::size_t kMaxPreferenceBytes = 256u << 10;

    // The settings description "RootPreference.plist" at the top of the bundle; null when
    // it is missing, unreadable or not a dictionary.
    std::optional<Value::Dictionary> settingsBundleDictionary() const;
    // Adds every default of the settings description that the preference file lacks, then
    // writes the preference file (also when nothing was added). Values already set and
    // keys the description does not know are kept. The result is that of the write.
    WriteResult updateSettingsBundleResources() const;
    // The "Key" of every "PreferenceSpecifiers" entry that is a dictionary, is not a group
    // header ("Type" "PSGroupSpecifier") and has a string "Key", in file order.
    std::vector<std::string> standardUserDefaultsKeys() const;
    // userDomainPath("preference.plist").
    std::optional<std::filesystem::path> prefPath() const;
    // The preference file's dictionary; an empty one when the file is missing, unreadable
    // or not a dictionary (then it is moved aside, see readDocumentsDictionary). A missing
    // key reads as false for the boolean settings.
    Value::Dictionary standardUserDefaults() const;
    // Replaces the whole preference file with `defaults` (atomic XML write). A failure when
    // there is no documents directory or the write failed.
    WriteResult updateUserDefaults(const Value::Dictionary& defaults) const;

    // --- Reachability ---

    // Whether the machine has a usable default route, IPv4 or IPv6, read from the kernel's
    // route tables. Sends nothing over the network.
    bool networkReachable() const;
    // The route tables networkReachable() reads; by default /proc/net/route and
    // /proc/net/ipv6_route. A file that cannot be read counts as having no default route.
    void setRouteTablePaths(std::filesystem::path ipv4, std::filesystem::path ipv6);
    // The text of /proc/net/route has an up default route (destination and mask 0, flag
    // RTF_UP, not RTF_REJECT, not on "lo"). Malformed lines are skipped.
    static bool hasIPv4DefaultRoute(std::string_view routeTable);
    // The same for the text of /proc/net/ipv6_route (destination ::/0).
    static bool hasIPv6DefaultRoute(std::string_view routeTable);

    // --- Texts ---

    // The standard time text: every "-"-separated piece of `text` followed by "分" in
    // Japanese or "m" in English, joined again with "-" ("10-15" gives "10m-15m").
    static std::string formatStandardTime(std::string_view text);
    // The same in the given display language (anything but "ja" is English).
    static std::string formatStandardTime(std::string_view text, std::string_view lang);

private:
    StoreDirectories directories_;
    std::filesystem::path ipv4Routes_ = "/proc/net/route";
    std::filesystem::path ipv6Routes_ = "/proc/net/ipv6_route";
    // Guards writeFault_, which a test may set while the autosave worker writes.
    mutable std::mutex faultMutex_;
    std::optional<WriteFault> writeFault_;
};

}  // namespace lumisk

// Localized string tables.
#include "platform/localized_string.h"

#include <map>

#include "platform/asset_bundle.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Gives an empty table when the file is missing, can't be read as a property list or holds
// something other than a dictionary, so callers can't tell these cases from a table without texts.
Table readTable(std::string_view language) {
    Table table;
    const auto path = assetPath("Localizable", "plist", std::string(language) + ".lproj");
    if (!path) {
        return table;
    }
    const auto value = readPropertyList(*path, ResourceUtility::kSmallBundleFile);
    if (!value || !value->dictionary()) {
        return table;
    }
    for (const auto& [key, text] : *value->dictionary()) {
        // Entries whose value isn't a string are left out, so looking up such a key gives the key
        // itself.
        if (const std::string* s = text.string()) {
            table.emplace(key, *s);
        }
    }
    return table;
}

std::map<std::string, Table>& tables() {
    static std::map<std::string, Table> cache;
    return cache;
}

}  // namespace

const std::string* findLocalizedString(std::string_view key, std::string_view language) {
    // The bundle directory is part of the cache key, so the same language under another directory
    // gets its own table.
    const std::string cacheKey = assetBundle().string() + "\n" + std::string(language);
    auto& cache = tables();
    auto it = cache.find(cacheKey);
    if (it == cache.end()) {
        // An empty table is kept too, so a missing file isn't looked for again until the cache is
        // cleared.
        it = cache.emplace(cacheKey, readTable(language)).first;
    }
    const auto text = it->second.find(key);
    // Map nodes stay put when others are added, so this pointer outlives the loading of further
    // languages.
    return text == it->second.end() ? nullptr : &text->second;
}

std::string localizedString(std::string_view key, std::string_view language) {
    const std::string* text = findLocalizedString(key, language);
    return text ? *text : std::string(key);
}

std::string localizedString(std::string_view key) {
    return localizedString(key, ResourceUtility::currentLang());
}

QString localizedQString(std::string_view key) {
    return QString::fromStdString(localizedString(key));
}

void clearLocalizedStringCache() {
    tables().clear();
}

}  // namespace lumisk

// The shell's texts.
#include "shell/shell_strings.h"

#include <map>
#include <optional>

#include "platform/asset_bundle.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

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
        if (const std::string* s = text.string()) {
            table.emplace(key, *s);
        }
    }
    return table;
}

const Table& tableFor(std::string_view language) {
    static std::map<std::string, Table> cache;
    const std::string key = assetBundle().string() + "\n" + std::string(language);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, readTable(language)).first;
    }
    return it->second;
}

std::string toText(const FormatArgument& argument) {
    if (const int* i = std::get_if<int>(&argument)) {
        return std::to_string(*i);
    }
    return std::get<std::string>(argument);
}

}  // namespace

std::string localizedText(std::string_view key, std::string_view language) {
    const Table& table = tableFor(language);
    const auto it = table.find(key);
    return it == table.end() ? std::string() : it->second;
}

std::string localizedText(std::string_view key) {
    return localizedText(key, ResourceUtility::currentLang());
}

std::string formatText(std::string_view format, const std::vector<FormatArgument>& arguments) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        if (format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // An optional position "n$", then the conversion "d" or "@".
        std::size_t j = i + 1;
        std::optional<std::size_t> position;
        std::size_t digits = j;
        while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9' &&
               digits - j < 3) {
            ++digits;
        }
        if (digits > j && digits < format.size() && format[digits] == '$') {
            position =
                static_cast<std::size_t>(std::stoi(std::string(format.substr(j, digits - j))));
            j = digits + 1;
        }
        if (j < format.size() && (format[j] == 'd' || format[j] == '@')) {
            const std::size_t index = position ? *position - 1 : next++;
            if (position && *position == 0) {
                // "%0$d" names no argument.
            } else if (index < arguments.size()) {
                out += toText(arguments[index]);
            }
            i = j;
            continue;
        }
        out += format[i];
    }
    return out;
}

}  // namespace lumisk

// The shell's texts.
#include "shell/shell_strings.h"

#include <optional>

#include "platform/localized_string.h"
#include "storage/resource_utility.h"

namespace lumisk {

namespace {

// The variant holds either an int or a string, so once the int case is ruled out the string access
// cannot throw.
std::string toText(const FormatArgument& argument) {
    if (const int* i = std::get_if<int>(&argument)) {
        return std::to_string(*i);
    }
    return std::get<std::string>(argument);
}

}  // namespace

std::string localizedText(std::string_view key, std::string_view language) {
    const std::string* text = findLocalizedString(key, language);
    return text ? *text : std::string();
}

std::string localizedText(std::string_view key) {
    return localizedText(key, ResourceUtility::currentLang());
}

// Plain placeholders take arguments through `next`, which positional ones leave alone: "%2$d/%d"
// with 3 and 7 gives "7/3".
std::string formatText(std::string_view format, const std::vector<FormatArgument>& arguments) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A percent sign that ends the format has no conversion after it and is copied as it
        // stands.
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
        // Reading at most three digits keeps std::stoi in range; a longer number does not end at
        // "$" and so stays literal text.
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
            // Positions count from 1. Position 0 wraps to a huge index here, but the next test
            // stops it from being used.
            const std::size_t index = position ? *position - 1 : next++;
            if (position && *position == 0) {
                // "%0$d" names no argument.
            } else if (index < arguments.size()) {
                out += toText(arguments[index]);
            }
            i = j;
            continue;
        }
        // Not a placeholder: only the percent sign is written, and the following characters are
        // copied by later passes.
        out += format[i];
    }
    return out;
}

}  // namespace lumisk

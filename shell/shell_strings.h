// The shell's texts: lookups in the bundle's string tables with the empty string for a
// key that has no text, and the filling of format texts ("%d" integers and "%@" strings,
// taken in order or by position as "%2$d"; "%%" is a percent sign).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace lumisk {

// The text of `key` in the display language; empty when the table has none.
std::string localizedText(std::string_view key);
std::string localizedText(std::string_view key, std::string_view language);

using FormatArgument = std::variant<int, std::string>;
// `format` with its placeholders filled from `arguments`. A placeholder without an argument
// is left out; an integer given for "%@" (or a string for "%d") is written as it is.
std::string formatText(std::string_view format, const std::vector<FormatArgument>& arguments);

}  // namespace lumisk

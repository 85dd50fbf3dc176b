// The localized string tables of the bundle: "<language>.lproj/Localizable.plist", a
// dictionary from key to text, for each display language ("en", "ja").
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lumisk {

// The text of `key` in the display language; the key itself when the table has no text for
// it (so a missing text shows its key).
std::string localizedString(std::string_view key);
// The same in a given language.
std::string localizedString(std::string_view key, std::string_view language);
QString localizedQString(std::string_view key);
// The text of `key` in `language`, or nullptr when the table has none. The text stays valid
// until the cache is cleared.
const std::string* findLocalizedString(std::string_view key, std::string_view language);
// Forgets the tables read so far (the bundle directory changed).
void clearLocalizedStringCache();

}  // namespace lumisk

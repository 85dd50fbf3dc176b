// Property-list files: reading the XML and the compact binary form into a Value, and
// writing a Value as an XML property list, atomically. No knowledge of what the files mean.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "storage/atomic_write.h"

namespace lumisk {

// Parses the bytes of a property list, XML or binary ("bplist00..."). Nothing when the
// bytes are malformed, truncated or nested deeper than kMaxPropertyListDepth. Data and
// date values, which Value cannot hold, are left out of dictionaries and read as null
// inside arrays. Integers outside the signed 64-bit range wrap (they are never written).
std::optional<Value> parsePropertyList(std::string_view bytes);

// The file at `path` read with parsePropertyList(). Nothing when the file is missing,
// unreadable, not a regular file, larger than kMaxPropertyListBytes or malformed.
std::optional<Value> readPropertyList(const std::filesystem::path& path);

// The XML text of `value`. Nothing when `value` holds a null anywhere (a property list has
// no null) or a string or dictionary key with a NUL character.
std::optional<std::string> xmlPropertyList(const Value& value);

// Writes `value` as an XML property list with writeFileAtomically(), so a reader sees either
// the old file or the whole new one. A failure when the value cannot be written (see
// xmlPropertyList) or any step fails; then the old file is left as it was and no temporary
// file remains.
WriteResult writePropertyList(const std::filesystem::path& path, const Value& value);

inline constexpr std::size_t kMaxPropertyListBytes = 64u << 20;
inline constexpr int kMaxPropertyListDepth = 256;

}  // namespace lumisk

// Property-list files: reading the XML and the compact binary form into a Value, and
// writing a Value as an XML property list, atomically. No knowledge of what the files mean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "storage/atomic_write.h"

namespace lumisk {

// The largest file readPropertyList() reads when not told otherwise (the tool's checks);
// the game's own files have tighter limits, set by their readers.
inline constexpr std::size_t kMaxPropertyListBytes = 16u << 20;
inline constexpr int kMaxPropertyListDepth = 256;
// The modelled memory (propertyListParseCost) of the largest tree that is parsed, and
// what one node of it costs: libplist's node and the Value built from it, as measured.
inline constexpr std::uint64_t kMaxPropertyListParseMemory = 32u << 20;
inline constexpr std::uint64_t kPropertyListNodeCost = 200;

// Parses the bytes of a property list, XML or binary ("bplist00..."). Nothing when the
// bytes are malformed, truncated, nested deeper than kMaxPropertyListDepth, or would take
// more memory to parse than kMaxPropertyListParseMemory (see propertyListParseCost), or
// when a binary list expands to more nodes than it has bytes (only shared containers do
// that, and no writer shares them). Binary dictionary keys must be strings without a NUL
// character, and no string may hold one (it could not be written back). Data and date values, which
// Value cannot hold, are left out of dictionaries and read as null inside arrays. Integers outside
// the signed 64-bit range wrap (they are never written).
std::optional<Value> parsePropertyList(std::string_view bytes);

// The memory that parsing `bytes` would take, modelled from a scan that allocates little
// and runs in time linear in the size: kPropertyListNodeCost per node of the tree (a
// dictionary key is a node) plus twice the text of every string, key and data value (the
// parser's copy and the Value's). Counted as the parser would build it: a binary object
// once per reference. Nothing when the bytes are refused before that (see
// parsePropertyList); an over-estimate for odd but valid XML, never an under-estimate.
std::optional<std::uint64_t> propertyListParseCost(std::string_view bytes);

// How one kind of file is read.
struct PropertyListLimits {
    // A larger file is refused without reading it.
    std::size_t maxBytes = kMaxPropertyListBytes;
    // False: a symbolic link is refused instead of followed (the player's documents,
    // where a link could lead the game to read, and copy into its saves, any file).
    bool followSymlink = true;
};

// What reading a file found.
enum class PropertyListReadStatus {
    kRead,     // the value is there
    kMissing,  // nothing at the path
    kFailed,   // the file could not be opened or read (permissions, I/O): maybe good
    kRefused,  // something is there that is no property list this game can read: not a
               // regular file (a FIFO, device, directory), a symbolic link that is not
               // followed, over the size limit, or malformed (see parsePropertyList)
};

struct PropertyListRead {
    PropertyListReadStatus status = PropertyListReadStatus::kMissing;
    std::optional<Value> value;  // set exactly when status is kRead
};

// The file at `path` read with parsePropertyList(). Its type is tested before it is
// opened, so a FIFO or a device is never opened, and the file opened is checked to be the
// one tested; reading costs time in proportion to the file's size and never blocks.
PropertyListRead readPropertyListFile(const std::filesystem::path& path,
                                      const PropertyListLimits& limits = {});

// readPropertyListFile()'s value: nothing for every status but kRead.
std::optional<Value> readPropertyList(const std::filesystem::path& path,
                                      const PropertyListLimits& limits = {});

// The XML text of `value`. Nothing when `value` holds a null anywhere (a property list has
// no null) or a string or dictionary key with a NUL character.
std::optional<std::string> xmlPropertyList(const Value& value);

// Writes `value` as an XML property list with writeFileAtomically(), so a reader sees either
// the old file or the whole new one. A failure when the value cannot be written (see
// xmlPropertyList), when its text would be longer than `maxBytes` (the limit its reader
// applies, so nothing is written that would be refused on reading), or any step fails; then
// the old file is left as it was and no temporary file remains.
// `fault` is handed to writeFileAtomically() (tests).
WriteResult writePropertyList(const std::filesystem::path& path, const Value& value,
                              std::size_t maxBytes = kMaxPropertyListBytes,
                              const std::optional<WriteFault>& fault = std::nullopt);

}  // namespace lumisk

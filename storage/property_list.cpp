// Property-list files through libplist: bytes to Value and back, plus the atomic file write.
// Before libplist sees outside bytes, their nesting, the memory their tree would take and
// (for the binary form) the keys and the expansion of shared references are measured
// here: libplist recurses without a limit, copies a shared object once per reference and
// aborts on some keys.
#include "storage/property_list.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace lumisk {

namespace {

// Nodes the modelled memory allows; a binary list's object table may not be longer.
constexpr std::uint64_t kMaxParseNodes = kMaxPropertyListParseMemory / kPropertyListNodeCost;
// A binary list may share a string among many references (writers do so for equal
// strings); its expanded text may be this many times the file's size.
constexpr std::uint64_t kMaxStringExpansion = 256;

std::uint64_t modelledMemory(std::uint64_t nodes, std::uint64_t text) {
    return nodes * kPropertyListNodeCost + 2 * text;
}

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// --- Nesting checks on the raw bytes ---

// Measures XML text: the nesting of <array> and <dict> and the modelled memory of the
// tree (every element start counts as a node, the whole text as text). Comments, CDATA
// sections and processing instructions are skipped; anything odd only ever makes the
// figures larger, which can reject a strange file but never let a costly one through.
// Nothing when the nesting is too deep.
std::optional<std::uint64_t> xmlParseCost(std::string_view text) {
    int depth = 0;
    std::uint64_t elements = 0;
    std::size_t i = 0;
    auto skipPast = [&](std::string_view end) {
        const std::size_t at = text.find(end, i);
        i = at == std::string_view::npos ? text.size() : at + end.size();
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
            continue;
        }
        const std::size_t close = text.find('>', i);
        if (close == std::string_view::npos) {
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        i = close + 1;
        const bool closing = tag.starts_with('/');
        if (closing) {
            tag.remove_prefix(1);
        } else if (!tag.starts_with('!') && !tag.starts_with('?')) {
            ++elements;
        }
        const bool selfClosing = tag.ends_with('/');
        const std::size_t nameEnd = tag.find_first_of(" \t\r\n/");
        const std::string_view name = tag.substr(0, nameEnd);
        if (name != "array" && name != "dict") {
            continue;
        }
        if (closing) {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (!selfClosing && ++depth > kMaxPropertyListDepth) {
            return std::nullopt;
        }
    }
    return modelledMemory(elements, text.size());
}

std::uint64_t readBigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < width; ++k) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    }
    return v;
}

// Measures the object graph of a binary property list without recursion: every reference
// must lie inside the file, there may be no cycle, the nesting stays within the limit,
// every dictionary key is a string without a NUL character (libplist aborts on a UTF-16
// one), and the tree libplist would build, with each object copied once per reference,
// has no more nodes than the file has bytes and no more text than kMaxStringExpansion
// times that. The result is the tree's modelled memory; nothing when any of this fails or
// the model exceeds kMaxPropertyListParseMemory on the way.
std::optional<std::uint64_t> binaryParseCost(std::string_view b) {
    constexpr std::size_t kHeader = 8;
    constexpr std::size_t kTrailer = 32;
    if (b.size() < kHeader + kTrailer) {
        return std::nullopt;
    }
    const std::size_t trailer = b.size() - kTrailer;
    const std::size_t offsetSize = static_cast<unsigned char>(b[trailer + 6]);
    const std::size_t refSize = static_cast<unsigned char>(b[trailer + 7]);
    const std::uint64_t count = readBigEndian(b, trailer + 8, 8);
    const std::uint64_t top = readBigEndian(b, trailer + 16, 8);
    const std::uint64_t tableAt = readBigEndian(b, trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || count == 0 ||
        count > kMaxParseNodes || top >= count || tableAt < kHeader || tableAt > trailer ||
        count > (trailer - tableAt) / offsetSize) {
        return std::nullopt;
    }
    const std::uint64_t maxNodes = b.size();
    const std::uint64_t maxText = kMaxStringExpansion * b.size();

    // One object's marker: its kind (high nibble), its length (the low nibble, or the
    // integer that follows when that is 0xF, for the kinds that have one) and where its
    // content starts. Not ok when any of it lies outside the object area.
    struct Head {
        unsigned kind = 0;
        std::uint64_t n = 0;
        std::uint64_t body = 0;
        bool ok = false;
    };
    auto headOf = [&](std::uint64_t index) -> Head {
        const std::uint64_t at =
            readBigEndian(b, static_cast<std::size_t>(tableAt + index * offsetSize), offsetSize);
        if (at < kHeader || at >= tableAt) {
            return {};
        }
        const unsigned marker = static_cast<unsigned char>(b[at]);
        Head h{marker >> 4, marker & 0xFu, at + 1, true};
        const bool counted = h.kind == 0x4 || h.kind == 0x5 || h.kind == 0x6 || h.kind == 0xA ||
                             h.kind == 0xC || h.kind == 0xD;
        if (counted && h.n == 0xF) {
            if (h.body >= tableAt) {
                return {};
            }
            const unsigned intMarker = static_cast<unsigned char>(b[h.body]);
            const std::size_t width = std::size_t{1} << (intMarker & 0xF);
            if ((intMarker >> 4) != 0x1 || width > 8 || h.body + 1 + width > tableAt) {
                return {};
            }
            h.n = readBigEndian(b, static_cast<std::size_t>(h.body + 1), width);
            h.body += 1 + width;
        }
        return h;
    };
    // The bytes of a string or data object's content, when they lie inside the object area.
    auto contentBytes = [&](const Head& h) -> std::optional<std::uint64_t> {
        const std::uint64_t unit = h.kind == 0x6 ? 2 : 1;
        if (h.n > (tableAt - h.body) / unit) {
            return std::nullopt;
        }
        return h.n * unit;
    };
    // Whether object `index` can be a dictionary key: a string without a NUL character.
    auto usableKey = [&](std::uint64_t index) {
        const Head h = headOf(index);
        if (!h.ok || (h.kind != 0x5 && h.kind != 0x6)) {
            return false;
        }
        const std::optional<std::uint64_t> bytes = contentBytes(h);
        if (!bytes) {
            return false;
        }
        const std::string_view content =
            b.substr(static_cast<std::size_t>(h.body), static_cast<std::size_t>(*bytes));
        if (h.kind == 0x5) {
            return content.find('\0') == std::string_view::npos;
        }
        for (std::size_t k = 0; k + 1 < content.size(); k += 2) {
            if (content[k] == '\0' && content[k + 1] == '\0') {
                return false;
            }
        }
        return true;
    };

    // The references held by container `index`: where they start and how many; a
    // dictionary's keys come first, then its values. The text of a leaf object.
    struct Object {
        std::uint64_t refsAt = 0;
        std::uint64_t refs = 0;
        std::uint64_t keys = 0;
        std::uint64_t text = 0;
        bool ok = true;
    };
    auto objectOf = [&](std::uint64_t index) -> Object {
        const Head h = headOf(index);
        if (!h.ok) {
            return {0, 0, 0, 0, false};
        }
        switch (h.kind) {
            case 0x4:
            case 0x5:
            case 0x6: {
                const std::optional<std::uint64_t> bytes = contentBytes(h);
                if (!bytes) {
                    return {0, 0, 0, 0, false};
                }
                // A UTF-16 unit becomes at most three bytes of UTF-8.
                return {0, 0, 0, h.kind == 0x6 ? *bytes / 2 * 3 : *bytes, true};
            }
            case 0xA:
            case 0xC:
            case 0xD: {
                const std::uint64_t perEntry = h.kind == 0xD ? 2 : 1;
                if (h.n > (tableAt - h.body) / refSize / perEntry) {
                    return {0, 0, 0, 0, false};
                }
                return {h.body, h.n * perEntry, h.kind == 0xD ? h.n : 0, 0, true};
            }
            default:
                return {};
        }
    };

    enum : std::uint8_t { kUnseen, kOpen, kDone };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(count), kUnseen);
    std::vector<std::uint8_t> keyChecked(static_cast<std::size_t>(count), 0);
    struct Size {
        std::uint64_t nodes = 0;
        std::uint64_t text = 0;
    };
    std::vector<Size> expanded(static_cast<std::size_t>(count));
    struct Frame {
        std::uint64_t index;
        Object object;
        std::uint64_t next;
        Size size;
    };
    std::vector<Frame> stack;
    auto refAt = [&](const Frame& f, std::uint64_t k) {
        return readBigEndian(b, static_cast<std::size_t>(f.object.refsAt + k * refSize), refSize);
    };
    auto open = [&](std::uint64_t index) {
        state[index] = kOpen;
        const Object object = objectOf(index);
        stack.push_back({index, object, 0, {1, object.text}});
        if (!object.ok || stack.size() > kMaxPropertyListDepth + 1u) {
            return false;
        }
        for (std::uint64_t k = 0; k < object.keys; ++k) {
            const std::uint64_t key = refAt(stack.back(), k);
            if (key >= count || (!keyChecked[key] && !usableKey(key))) {
                return false;
            }
            keyChecked[key] = 1;
        }
        return true;
    };
    // Adds a finished child's size to the frame on top; false when that is over a limit.
    auto add = [&](const Size& child) {
        Size& size = stack.back().size;
        size.nodes += child.nodes;
        size.text += child.text;
        return size.nodes <= maxNodes && size.text <= maxText &&
               modelledMemory(size.nodes, size.text) <= kMaxPropertyListParseMemory;
    };
    if (!open(top)) {
        return std::nullopt;
    }
    Size total;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.object.refs) {
            state[f.index] = kDone;
            expanded[f.index] = f.size;
            const Size size = f.size;
            stack.pop_back();
            if (stack.empty()) {
                total = size;
            } else if (!add(size)) {
                return std::nullopt;
            }
            continue;
        }
        const std::uint64_t child = refAt(f, f.next);
        ++f.next;
        if (child >= count || state[child] == kOpen) {
            return std::nullopt;
        }
        if (state[child] == kDone) {
            if (!add(expanded[child])) {
                return std::nullopt;
            }
            continue;
        }
        if (!open(child)) {
            return std::nullopt;
        }
    }
    if (total.nodes > maxNodes || total.text > maxText) {
        return std::nullopt;
    }
    return modelledMemory(total.nodes, total.text);
}

// --- libplist nodes to Value and back ---

std::optional<Value> toValue(plist_t node, int depth) {
    if (depth > kMaxPropertyListDepth) {
        return std::nullopt;
    }
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            std::uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return Value(static_cast<std::int64_t>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING: {
            std::uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            std::string string = text == nullptr ? std::string() : std::string(text, length);
            // No property list holds a NUL (the writer refuses one); taken in, it would make
            // the file impossible to write back.
            if (string.find('\0') != std::string::npos) {
                return std::nullopt;
            }
            return Value(std::move(string));
        }
        case PLIST_ARRAY: {
            Value::Array array;
            array.reserve(plist_array_get_size(node));
            // Walked with an iterator: libplist finds an item by its index by walking the
            // list from the front when it built the array from binary, which made reading
            // a long array quadratic.
            plist_array_iter raw = nullptr;
            plist_array_new_iter(node, &raw);
            const std::unique_ptr<void, decltype(&free)> it(raw, &free);
            if (!it) {
                return std::nullopt;
            }
            while (true) {
                plist_t child = nullptr;
                plist_array_next_item(node, it.get(), &child);
                if (child == nullptr) {
                    return Value(std::move(array));
                }
                std::optional<Value> item = toValue(child, depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                array.push_back(std::move(*item));
            }
        }
        case PLIST_DICT: {
            Value::Dictionary dictionary;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (it == nullptr) {
                return std::nullopt;
            }
            std::optional<Value> result;
            while (true) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (key == nullptr || item == nullptr) {
                    free(key);
                    result = Value(std::move(dictionary));
                    break;
                }
                std::string name(key);
                free(key);
                const plist_type type = plist_get_node_type(item);
                if (type == PLIST_DATA || type == PLIST_DATE || type == PLIST_UID) {
                    continue;
                }
                std::optional<Value> v = toValue(item, depth + 1);
                if (!v) {
                    break;
                }
                // libplist keeps keys unique; files written here have them in order, so
                // the hint makes building the map linear.
                dictionary.insert_or_assign(dictionary.end(), std::move(name), std::move(*v));
            }
            free(it);
            return result;
        }
        case PLIST_DATA:
        case PLIST_DATE:
        case PLIST_UID:
            return Value();
        default:
            return std::nullopt;
    }
}

bool hasNul(const std::string& s) {
    return s.find('\0') != std::string::npos;
}

PlistPtr toNode(const Value& value) {
    if (value.isBool()) {
        return PlistPtr(plist_new_bool(value.boolean() ? 1 : 0));
    }
    if (const std::optional<std::int64_t> i = value.integer64()) {
        // libplist keeps integers unsigned; the bits of a negative one go through as they are.
        return PlistPtr(plist_new_uint(static_cast<std::uint64_t>(*i)));
    }
    if (const std::optional<double> d = value.real()) {
        return PlistPtr(plist_new_real(*d));
    }
    if (const std::string* s = value.string()) {
        return hasNul(*s) ? nullptr : PlistPtr(plist_new_string(s->c_str()));
    }
    if (const Value::Array* a = value.array()) {
        PlistPtr node(plist_new_array());
        for (const Value& item : *a) {
            PlistPtr child = toNode(item);
            if (!child) {
                return nullptr;
            }
            plist_array_append_item(node.get(), child.release());
        }
        return node;
    }
    if (const Value::Dictionary* d = value.dictionary()) {
        PlistPtr node(plist_new_dict());
        for (const auto& [key, item] : *d) {
            PlistPtr child = toNode(item);
            if (!child || hasNul(key)) {
                return nullptr;
            }
            plist_dict_set_item(node.get(), key.c_str(), child.release());
        }
        return node;
    }
    return nullptr;  // null
}

}  // namespace

std::optional<std::uint64_t> propertyListParseCost(std::string_view bytes) {
    const std::optional<std::uint64_t> cost =
        bytes.starts_with("bplist00") ? binaryParseCost(bytes) : xmlParseCost(bytes);
    if (!cost || *cost > kMaxPropertyListParseMemory) {
        return std::nullopt;
    }
    return cost;
}

std::optional<Value> parsePropertyList(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() || !propertyListParseCost(bytes)) {
        return std::nullopt;
    }
    plist_t raw = nullptr;
    if (bytes.starts_with("bplist00")) {
        plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    } else {
        plist_from_xml(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    }
    const PlistPtr root(raw);
    if (!root) {
        return std::nullopt;
    }
    return toValue(root.get(), 0);
}

PropertyListRead readPropertyListFile(const std::filesystem::path& path,
                                      const PropertyListLimits& limits) {
    using Status = PropertyListReadStatus;
    // The type first: a FIFO, a device or a directory is never opened.
    struct stat before {};
    const int tested =
        limits.followSymlink ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before);
    if (tested != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {Status::kMissing, std::nullopt};
        }
        return {errno == ELOOP ? Status::kRefused : Status::kFailed, std::nullopt};
    }
    if (!S_ISREG(before.st_mode) || static_cast<std::uint64_t>(before.st_size) > limits.maxBytes) {
        return {Status::kRefused, std::nullopt};
    }
    // O_NONBLOCK and O_NOFOLLOW keep a file swapped in after the test from blocking the
    // open or leading elsewhere; the descriptor must still name the file tested.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (limits.followSymlink ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) {
            return {Status::kMissing, std::nullopt};
        }
        return {errno == ELOOP ? Status::kRefused : Status::kFailed, std::nullopt};
    }
    struct stat st {};
    Status status = Status::kRead;
    if (::fstat(fd, &st) != 0) {
        status = Status::kFailed;
    } else if (!S_ISREG(st.st_mode) || st.st_dev != before.st_dev || st.st_ino != before.st_ino ||
               static_cast<std::uint64_t>(st.st_size) > limits.maxBytes) {
        status = Status::kRefused;
    }
    std::string bytes;
    if (status == Status::kRead) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                status = Status::kFailed;  // an error, or the file shrank while being read
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (status != Status::kRead) {
        return {status, std::nullopt};
    }
    std::optional<Value> value = parsePropertyList(bytes);
    if (!value) {
        return {Status::kRefused, std::nullopt};
    }
    return {Status::kRead, std::move(value)};
}

std::optional<Value> readPropertyList(const std::filesystem::path& path,
                                      const PropertyListLimits& limits) {
    return readPropertyListFile(path, limits).value;
}

std::optional<std::string> xmlPropertyList(const Value& value) {
    const PlistPtr root = toNode(value);
    if (!root) {
        return std::nullopt;
    }
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (xml == nullptr) {
        return std::nullopt;
    }
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}

WriteResult writePropertyList(const std::filesystem::path& path, const Value& value,
                              std::size_t maxBytes, const std::optional<WriteFault>& fault) {
    const std::optional<std::string> text = xmlPropertyList(value);
    if (!text) {
        return WriteResult::failure(path.filename().string() + ": no property list");
    }
    if (text->size() > maxBytes) {
        return WriteResult::failure(path.filename().string() + ": too large to be read again");
    }
    return writeFileAtomically(path, *text, fault);
}

}  // namespace lumisk

// Property-list files through libplist: bytes to Value and back, plus the atomic file write.
// Before libplist sees outside bytes, their nesting and (for the binary form) expanded size
// are measured here, because libplist recurses without a limit when it frees or parses.
#include "storage/property_list.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace lumisk {

namespace {

// Nodes a binary property list may expand to: libplist copies an object once per
// reference, so a small file of shared references could otherwise grow without bound.
constexpr std::uint64_t kMaxExpandedNodes = 4u << 20;

struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

// --- Nesting checks on the raw bytes ---

// Counts open <array> and <dict> elements. Comments, CDATA sections and processing
// instructions are skipped; anything odd only ever makes the count larger, which can
// reject a strange file but never let a deep one through.
bool xmlNestingWithinLimit(std::string_view text) {
    int depth = 0;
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
            return false;
        }
    }
    return true;
}

std::uint64_t readBigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t v = 0;
    for (std::size_t k = 0; k < width; ++k) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
    }
    return v;
}

// Walks the object graph of a binary property list without recursion: every reference
// must lie inside the file, there may be no cycle, the nesting stays within the limit and
// the tree libplist would build stays within kMaxExpandedNodes. False otherwise.
bool binaryStructureWithinLimits(std::string_view b) {
    constexpr std::size_t kHeader = 8;
    constexpr std::size_t kTrailer = 32;
    if (b.size() < kHeader + kTrailer) {
        return false;
    }
    const std::size_t trailer = b.size() - kTrailer;
    const std::size_t offsetSize = static_cast<unsigned char>(b[trailer + 6]);
    const std::size_t refSize = static_cast<unsigned char>(b[trailer + 7]);
    const std::uint64_t count = readBigEndian(b, trailer + 8, 8);
    const std::uint64_t top = readBigEndian(b, trailer + 16, 8);
    const std::uint64_t tableAt = readBigEndian(b, trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || count == 0 ||
        top >= count || tableAt < kHeader || tableAt > trailer ||
        count > (trailer - tableAt) / offsetSize) {
        return false;
    }
    auto objectAt = [&](std::uint64_t index) -> std::uint64_t {
        return readBigEndian(b, static_cast<std::size_t>(tableAt + index * offsetSize), offsetSize);
    };
    // The references held by container `index`: where they start and how many; a
    // dictionary's keys and values both count. Nothing for other objects.
    struct Children {
        std::size_t at = 0;
        std::uint64_t n = 0;
        bool ok = true;
    };
    auto childrenOf = [&](std::uint64_t index) -> Children {
        const std::uint64_t at = objectAt(index);
        if (at < kHeader || at >= tableAt) {
            return {0, 0, false};
        }
        const unsigned marker = static_cast<unsigned char>(b[at]);
        const unsigned kind = marker >> 4;
        if (kind != 0xA && kind != 0xB && kind != 0xC && kind != 0xD) {
            return {};
        }
        std::uint64_t n = marker & 0xF;
        std::uint64_t refsAt = at + 1;
        if (n == 0xF) {
            if (refsAt >= tableAt) {
                return {0, 0, false};
            }
            const unsigned intMarker = static_cast<unsigned char>(b[refsAt]);
            const std::size_t width = std::size_t{1} << (intMarker & 0xF);
            if ((intMarker >> 4) != 0x1 || width > 8 || refsAt + 1 + width > tableAt) {
                return {0, 0, false};
            }
            n = readBigEndian(b, static_cast<std::size_t>(refsAt + 1), width);
            refsAt += 1 + width;
        }
        if (kind == 0xD) {
            if (n > (tableAt - refsAt) / 2) {
                return {0, 0, false};
            }
            n *= 2;
        }
        if (n > (tableAt - refsAt) / refSize) {
            return {0, 0, false};
        }
        return {static_cast<std::size_t>(refsAt), n, true};
    };

    enum : std::uint8_t { kUnseen, kOpen, kDone };
    std::vector<std::uint8_t> state(static_cast<std::size_t>(count), kUnseen);
    std::vector<std::uint64_t> expanded(static_cast<std::size_t>(count), 0);
    struct Frame {
        std::uint64_t index;
        Children children;
        std::uint64_t next;
        std::uint64_t size;
    };
    std::vector<Frame> stack;
    auto open = [&](std::uint64_t index) {
        state[index] = kOpen;
        stack.push_back({index, childrenOf(index), 0, 1});
        return stack.back().children.ok && stack.size() <= kMaxPropertyListDepth + 1u;
    };
    if (!open(top)) {
        return false;
    }
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.children.n) {
            state[f.index] = kDone;
            expanded[f.index] = f.size;
            const std::uint64_t size = f.size;
            stack.pop_back();
            if (!stack.empty()) {
                stack.back().size += size;
                if (stack.back().size > kMaxExpandedNodes) {
                    return false;
                }
            }
            continue;
        }
        const std::uint64_t child =
            readBigEndian(b, static_cast<std::size_t>(f.children.at + f.next * refSize), refSize);
        ++f.next;
        if (child >= count || state[child] == kOpen) {
            return false;
        }
        if (state[child] == kDone) {
            f.size += expanded[child];
            if (f.size > kMaxExpandedNodes) {
                return false;
            }
            continue;
        }
        if (!open(child)) {
            return false;
        }
    }
    return true;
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
            return Value(text == nullptr ? std::string() : std::string(text, length));
        }
        case PLIST_ARRAY: {
            Value::Array array;
            const std::uint32_t n = plist_array_get_size(node);
            array.reserve(n);
            for (std::uint32_t k = 0; k < n; ++k) {
                std::optional<Value> item = toValue(plist_array_get_item(node, k), depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                array.push_back(std::move(*item));
            }
            return Value(std::move(array));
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

std::optional<Value> parsePropertyList(std::string_view bytes) {
    if (bytes.size() > kMaxPropertyListBytes) {
        return std::nullopt;
    }
    const bool binary = bytes.starts_with("bplist00");
    if (binary ? !binaryStructureWithinLimits(bytes) : !xmlNestingWithinLimit(bytes)) {
        return std::nullopt;
    }
    plist_t raw = nullptr;
    if (binary) {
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

std::optional<Value> readPropertyList(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<std::uint64_t>(st.st_size) <= kMaxPropertyListBytes;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                ok = false;  // an error, or the file shrank while being read
                break;
            }
            done += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    return parsePropertyList(bytes);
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

WriteResult writePropertyList(const std::filesystem::path& path, const Value& value) {
    const std::optional<std::string> text = xmlPropertyList(value);
    if (!text) {
        return WriteResult::failure(path.filename().string() + ": no property list");
    }
    return writeFileAtomically(path, *text);
}

}  // namespace lumisk

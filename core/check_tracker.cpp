// The grid flood the incremental checks share.
#include "core/check_tracker.h"

#include <algorithm>
#include <bit>

namespace lumisk {

bool gridConnected(const std::vector<unsigned char>& cells, int width, int height,
                   unsigned char value, std::vector<int>& queue) {
    const int size = width * height;
    int total = 0;
    int first = -1;
    for (int p = 0; p < size; ++p) {
        if (cells[p] == value) {
            first = first < 0 ? p : first;
            ++total;
        }
    }
    if (total == 0) {
        return true;
    }
    // The queue holds each admitted cell once; `seen` marks them, so `cells` stays as it is.
    queue.resize(static_cast<std::size_t>(size) * 2);
    int* order = queue.data();
    int* seen = queue.data() + size;
    std::fill(seen, seen + size, 0);
    int tail = 0;
    seen[first] = 1;
    order[tail++] = first;
    for (int head = 0; head < tail; ++head) {
        const int p = order[head];
        const int x = p % width;
        auto offer = [&](int q) {
            if (cells[q] == value && seen[q] == 0) {
                seen[q] = 1;
                order[tail++] = q;
            }
        };
        if (x > 0) {
            offer(p - 1);
        }
        if (x < width - 1) {
            offer(p + 1);
        }
        if (p >= width) {
            offer(p - width);
        }
        if (p + width < size) {
            offer(p + width);
        }
    }
    return tail == total;
}

namespace {

// Spreads the bits of `g` (a subset of `m`) over the runs of `m` they lie in, both ways
// along the row: Kogge-Stone occluded fills, six doubling steps each way.
std::uint64_t spreadInRow(std::uint64_t g, std::uint64_t m) {
    std::uint64_t p = m;
    g |= p & (g << 1);
    p &= p << 1;
    g |= p & (g << 2);
    p &= p << 2;
    g |= p & (g << 4);
    p &= p << 4;
    g |= p & (g << 8);
    p &= p << 8;
    g |= p & (g << 16);
    p &= p << 16;
    g |= p & (g << 32);
    p = m;
    g |= p & (g >> 1);
    p &= p >> 1;
    g |= p & (g >> 2);
    p &= p >> 2;
    g |= p & (g >> 4);
    p &= p >> 4;
    g |= p & (g >> 8);
    p &= p >> 8;
    g |= p & (g >> 16);
    p &= p >> 16;
    g |= p & (g >> 32);
    return g;
}

}  // namespace

void CellBits::reset(int width, int height) {
    width_ = width;
    fits_ = width > 0 && width <= kMaxWidth && height > 0;
    rows_.assign(fits_ ? static_cast<std::size_t>(height) : 0, 0);
}

void CellBits::assign(const std::vector<unsigned char>& cells, int width, int height,
                      unsigned char value) {
    reset(width, height);
    if (!fits_) {
        return;
    }
    const unsigned char* cell = cells.data();
    for (std::uint64_t& row : rows_) {
        std::uint64_t bits = 0;
        for (int x = 0; x < width; ++x) {
            bits |= static_cast<std::uint64_t>(cell[x] == value) << x;
        }
        row = bits;
        cell += width;
    }
}

bool CellBits::connected() {
    const std::size_t h = rows_.size();
    int total = 0;
    std::size_t first = h;
    for (std::size_t y = 0; y < h; ++y) {
        total += std::popcount(rows_[y]);
        first = first == h && rows_[y] != 0 ? y : first;
    }
    if (total == 0) {
        return true;
    }
    reached_.assign(h, 0);
    reached_[first] = spreadInRow(rows_[first] & (~rows_[first] + 1), rows_[first]);
    // Sweeps down and up, each row taking what the row before it reached, until a pair of
    // sweeps adds nothing.
    auto take = [&](std::size_t y, std::uint64_t from) {
        const std::uint64_t g = reached_[y] | (from & rows_[y]);
        if (g == reached_[y]) {
            return false;
        }
        reached_[y] = spreadInRow(g, rows_[y]);
        return true;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t y = 1; y < h; ++y) {
            grew = take(y, reached_[y - 1]) || grew;
        }
        for (std::size_t y = h - 1; y-- > 0;) {
            grew = take(y, reached_[y + 1]) || grew;
        }
    }
    int count = 0;
    for (std::size_t y = 0; y < h; ++y) {
        count += std::popcount(reached_[y]);
    }
    return count == total;
}

}  // namespace lumisk

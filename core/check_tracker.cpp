// The grid flood the incremental checks share.
#include "core/check_tracker.h"

#include <algorithm>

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

}  // namespace lumisk

// Union-find over the numbers 0 to n - 1: which of them have been joined, directly or
// through others. Plain sets, and sets that also keep a parity between their members (two
// members are "same" or "opposite"), as a loop solver needs for the two sides of a loop.
//
// Representatives are chosen by rule, not by size: join(a, b) hangs a's representative
// under b's, so callers that list sets by representative get the same order every run.
#pragma once

#include <cassert>
#include <utility>
#include <vector>

namespace lumisk::toolkit {

class DisjointSets {
public:
    explicit DisjointSets(int count = 0) { reset(count); }

    // `count` sets of one member each.
    void reset(int count);

    int size() const { return static_cast<int>(parent_.size()); }

    // The representative of x's set; halves the path on the way.
    int find(int x) {
        assert(x >= 0 && x < size());
        while (parent_[x] != x) {
            x = parent_[x] = parent_[parent_[x]];
        }
        return x;
    }

    // Joins the sets of a and b; b's representative stays the representative. False when
    // they were in one set already.
    bool join(int a, int b) {
        const int ra = find(a);
        const int rb = find(b);
        if (ra == rb) {
            return false;
        }
        parent_[ra] = rb;
        return true;
    }

    bool same(int a, int b) { return find(a) == find(b); }

private:
    std::vector<int> parent_;
};

// Sets whose members carry a parity relative to their representative: join(a, b, opposite)
// records that a and b are on opposite sides (or on the same side) of whatever divides
// them.
class ParitySets {
public:
    explicit ParitySets(int count = 0) { reset(count); }

    void reset(int count);

    int size() const { return static_cast<int>(parent_.size()); }

    // The representative of x's set and x's parity against it (0 same, 1 opposite).
    std::pair<int, int> find(int x) {
        assert(x >= 0 && x < size());
        int parity = 0;
        int root = x;
        while (parent_[root] != root) {
            parity ^= parity_[root];
            root = parent_[root];
        }
        // Every node on the path is hung straight under the root, its parity made relative
        // to the root.
        int own = parity;
        for (int n = x; parent_[n] != n;) {
            const int next = parent_[n];
            const int step = parity_[n];
            parent_[n] = root;
            parity_[n] = own;
            own ^= step;
            n = next;
        }
        return {root, parity};
    }

    // Records that a and b have parity `opposite` (0 or 1) between them; a's
    // representative is hung under b's. False when that contradicts what is known already;
    // true when it held already or is new.
    bool join(int a, int b, int opposite) {
        const auto [ra, pa] = find(a);
        const auto [rb, pb] = find(b);
        if (ra == rb) {
            return (pa ^ pb) == opposite;
        }
        parent_[ra] = rb;
        parity_[ra] = pa ^ pb ^ opposite;
        members_[rb] += members_[ra];
        std::swap(next_[ra], next_[rb]);
        return true;
    }

    // The members of every set form a ring: the member after x in x's set (x itself when
    // it is alone), so that a set can be walked from any of its members.
    int next(int x) const { return next_[x]; }
    // How many members the set of a representative has.
    int members(int root) const { return members_[root]; }

private:
    std::vector<int> parent_;
    std::vector<int> parity_;
    std::vector<int> next_;
    std::vector<int> members_;
};

}  // namespace lumisk::toolkit

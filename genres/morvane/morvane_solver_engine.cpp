// The Morvane engine's deductions, its complete search and its grader.
//
// A board state gives every cell one of unknown, wall or land. One analysis of a state finds
// its islands (connected land, each with its numbers and unknown neighbours), its wall
// groups, and for every unfinished numbered island the cells it can still reach: a
// shortest-path search whose steps cost one per unknown cell and the whole size of an
// unnumbered island entered, never entering a cell that touches another numbered island,
// within the cells the island still lacks. The analysis fails (a contradiction) when:
//   - four walls form a 2 x 2 block;
//   - an island holds two numbers, or more cells than its number;
//   - a numbered island can reach fewer cells than it lacks;
//   - an island without a number can be reached by no numbered island;
//   - the walls cannot all be joined through unknown cells;
//   - there is more land than the numbers add up to, or too little room left for it;
//   - 2 x 2 blocks without land that share no cell cannot each get a cell of their own from
//     the unfinished numbered islands that reach them (each giving at most what it lacks).
// On a board without unknown cells these tests are exactly the strict rules, so a search
// that stops at contradictions finds only solutions. The search applies every technique of
// levels 1-3 between its choices, and tries a wall before land.
//
// Techniques by level (each one is forced in every solution of the current state); the
// ids in quotes are what a step reports (Step::rule), after the names solvers of the genre
// commonly give them:
//   1  "island-complete": a finished island's unknown neighbours are walls;
//      "two-numbers-meet": a cell touching two numbered islands is a wall; "unreachable": a
//      cell that no numbered island can reach is a wall; "only-exit": an unfinished island
//      with one unknown neighbour grows there; "no-pool": the last cell of a 2 x 2 block of
//      three walls is land.
//   2  "diagonal-exits": an island that lacks one cell and has two unknown neighbours
//      diagonal to each other walls off the cell that both touch; "overgrowth": a cell
//      whose land would join a numbered island to unnumbered ones beyond its number is a
//      wall; "bottleneck": a cell that a numbered island cannot do without (a cut cell of
//      its reach behind which so much lies that the rest is too little) is land.
//   3  "wall-continuity": an unknown cell whose land would cut the walls apart is a wall;
//      "counting": when the land already adds up to the numbers every unknown cell is a
//      wall, and when the land and unknown cells only just add up every one is land.
//   4  "trial": one assumption about one cell next to a decided cell, followed with levels
//      1-3 to a contradiction.
//   5  "search": anything beyond; the search finishes what level 4 leaves.
// The effort weighs every cell decided at levels 1, 2 and 3 by 1, 3 and 6, every cell a
// level 4 assumption settles by 12 plus the cells the assumption decided, and a board that
// needs level 5 by 40, plus 12 (an assumption's weight) for every cell still open when the
// assumptions ran out, plus 4 for every node of the search that finishes it.
#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>

#include "genres/morvane/morvane_board_data.h"
#include "genres/morvane/morvane_solver.h"
#include "genres/toolkit/flood_fill.h"
#include "genres/toolkit/grid.h"

namespace lumisk::solver::morvane_engine {

std::string Grid::questionText() const {
    std::string text;
    for (int i = 0; i < size(); ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += std::to_string(clue[i]);
    }
    return text;
}

std::optional<Grid> readQuestion(const Problem& problem) {
    MorvaneBoardData rules;
    if (!rules.loadProblem(std::make_shared<Problem>(problem))) {
        return std::nullopt;
    }
    Grid grid;
    grid.width = rules.width();
    grid.height = rules.height();
    grid.clue.assign(grid.size(), 0);
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (rules.isQuestionX(x, y)) {
                grid.clue[x + y * grid.width] = static_cast<int>(rules.questionX(x, y));
            }
        }
    }
    return grid;
}

namespace {

constexpr int kNone = toolkit::kNoCell;

class Engine {
public:
    enum class Round { kContradiction, kStuck, kProgress };

    explicit Engine(const Grid& grid);

    // Analyses `cells` and applies deductions of levels up to `maxLevel` (at most 3). With
    // `lowestOnly` only those of the lowest level that has any are applied, and `levelUsed`
    // is set to it; otherwise all of them at once.
    Round round(Cells& cells, int maxLevel, bool lowestOnly, int* levelUsed);
    // Rounds of every deduction up to `maxLevel` until nothing follows; false on a
    // contradiction.
    bool propagate(Cells& cells, int maxLevel);
    // Counts solutions below `cells` up to `limit` into `count`, giving up once it has
    // propagated `maxNodes` states.
    void search(Cells cells, int limit, Count& count,
                std::int64_t maxNodes = std::numeric_limits<std::int64_t>::max());

    bool verify(const Cells& cells) const;
    // Whether a neighbour of the cell is decided.
    bool touchesDecided(const Cells& cells, int cell) const {
        bool decided = false;
        forNeighbours(cell, [&](int q) { decided = decided || cells[q] != kUnknown; });
        return decided;
    }

    // One deduction: the cell, its value and the rule's id (as listed above).
    struct Move {
        int cell;
        signed char value;
        const char* rule;
    };
    void collect(const Cells& cells, int level, std::vector<Move>& out);
    // The deductions of one level (1-3) in `cells`, after an analysis; false on a
    // contradiction.
    bool deductions(const Cells& cells, int level, std::vector<Move>& out) {
        if (!analyse(cells)) {
            return false;
        }
        collect(cells, level, out);
        return true;
    }

private:
    struct Island {
        int size = 0;
        int numbers = 0;
        int number = 0;  // when numbers == 1
        std::vector<int> cells;
        std::vector<int> liberties;
        // For an unfinished numbered island: the cells it can still take.
        std::vector<int> reach;
    };

    bool analyse(const Cells& cells);
    // The next island of an analysis, emptied.
    Island& freshIsland() {
        if (islandCount_ == static_cast<int>(islands_.size())) {
            islands_.emplace_back();
        }
        Island& island = islands_[islandCount_];
        island.size = 0;
        island.numbers = 0;
        island.number = 0;
        island.cells.clear();
        island.liberties.clear();
        island.reach.clear();
        return island;
    }
    // Every 2 x 2 block needs land: blocks without land yet that share no cell each need a
    // cell of their own from an unfinished numbered island that reaches the block, and an
    // island gives no more cells than it lacks. False when no such assignment exists.
    bool enoughLandForBlocks(const Cells& cells);
    // The cells outside island `id` (numbered, unfinished) that it can still take, into
    // `reached_`, never entering `blocked`.
    void reach(const Cells& cells, int id, int blocked);
    // The deductions of one level from the last analysis; false on a contradiction.
    void cutCells(const Cells& cells, std::vector<int>& out);
    // Unknown cells that numbered island `id` cannot do without.
    void bottlenecks(const Cells& cells, int id, std::vector<int>& out);
    int branchCell(const Cells& cells) const;

    // A depth-first search from `root` through the cells for which inside(cell) holds,
    // neighbours in the grid's order, that keeps each cell's discovery time and low point
    // in `disc` and `low` (cut vertices follow from them) and its tree parent in `parent`.
    // `disc` must be below 0 for every cell the search may enter. enter(cell) runs as a
    // cell is discovered; leave(child, up) once a child's subtree is done, after its low
    // point has been passed up to its parent `up`.
    template <class Inside, class Enter, class Leave>
    void lowPoints(int root, std::vector<int>& disc, std::vector<int>& low,
                   std::vector<int>& parent, Inside inside, Enter enter, Leave leave);

    template <class F>
    void forNeighbours(int cell, F f) const {
        for (const int q : neighbours_.slots(cell)) {
            if (q != kNone) {
                f(q);
            }
        }
    }

    const Grid& grid_;
    int width_;
    int size_;
    toolkit::GridNeighbours neighbours_;
    std::int64_t numberSum_ = 0;

    // Results of the last analysis.
    std::vector<int> islandOf_;
    // The islands of the last analysis are the first islandCount_; the ones after them
    // keep their vectors' room for the next analysis.
    std::vector<Island> islands_;
    int islandCount_ = 0;
    Island wallScratch_;
    std::vector<int> wallOf_;
    int wallGroups_ = 0;
    int landCount_ = 0;
    int unknownCount_ = 0;
    std::vector<unsigned char> claimed_;
    // For an unknown cell: up to two different numbered islands it touches.
    std::vector<std::array<int, 2>> touching_;

    // Scratch space.
    toolkit::FloodFill fill_;
    std::vector<int> queue_;
    std::vector<int> stamp_;
    int stampValue_ = 0;
    std::vector<int> dist_;
    std::vector<int> touched_;
    std::vector<std::pair<int, int>> heap_;
    std::vector<int> reached_;
    std::vector<int> disc_;
    std::vector<int> low_;
    std::vector<int> parent_;
    std::vector<int> below_;
    std::vector<int> lost_;
    std::vector<std::pair<int, int>> stack_;
    std::vector<int> blocks_;
    std::vector<std::vector<int>> reachedBy_;
    std::vector<std::vector<int>> taken_;
    std::vector<int> visited_;
    std::vector<int> cutDisc_;
    std::vector<int> cutLow_;
    std::vector<int> cutParent_;
    std::vector<int> cutWalls_;
    std::vector<int> needed_;
    std::vector<Move> found_;
};

Engine::Engine(const Grid& grid)
    : grid_(grid),
      width_(grid.width),
      size_(grid.size()),
      neighbours_(grid.width, grid.height),
      fill_(grid.size()) {
    for (int p = 0; p < size_; ++p) {
        numberSum_ += grid.clue[p];
    }
    islandOf_.resize(size_);
    wallOf_.resize(size_);
    claimed_.resize(size_);
    touching_.resize(size_);
    queue_.resize(size_);
    stamp_.assign(size_, 0);
    dist_.assign(size_, std::numeric_limits<int>::max());
    disc_.assign(size_, -1);
    low_.resize(size_);
    parent_.resize(size_);
    below_.resize(size_);
    lost_.resize(size_);
}

bool Engine::analyse(const Cells& cells) {
    landCount_ = 0;
    unknownCount_ = 0;
    for (int p = 0; p < size_; ++p) {
        if (cells[p] == kWall && grid_.clue[p] > 0) {
            return false;
        }
        landCount_ += cells[p] == kLand ? 1 : 0;
        unknownCount_ += cells[p] == kUnknown ? 1 : 0;
    }
    if (landCount_ > numberSum_ || landCount_ + unknownCount_ < numberSum_) {
        return false;
    }
    for (int p = 0; p + width_ < size_; ++p) {
        if (p % width_ < width_ - 1 && cells[p] == kWall && cells[p + 1] == kWall &&
            cells[p + width_] == kWall && cells[p + width_ + 1] == kWall) {
            return false;
        }
    }

    // Islands and wall groups.
    std::fill(islandOf_.begin(), islandOf_.end(), kNone);
    std::fill(wallOf_.begin(), wallOf_.end(), kNone);
    islandCount_ = 0;
    wallGroups_ = 0;
    for (int start = 0; start < size_; ++start) {
        if (cells[start] == kUnknown || islandOf_[start] != kNone || wallOf_[start] != kNone) {
            continue;
        }
        const signed char kind = cells[start];
        std::vector<int>& label = kind == kLand ? islandOf_ : wallOf_;
        const int id = kind == kLand ? islandCount_ : wallGroups_++;
        // A wall group needs none of an island's fields: it fills a scratch one.
        Island& island = kind == kLand ? freshIsland() : wallScratch_;
        ++stampValue_;
        int tail = 0;
        label[start] = id;
        queue_[tail++] = start;
        for (int head = 0; head < tail; ++head) {
            const int p = queue_[head];
            if (kind == kLand && grid_.clue[p] > 0) {
                ++island.numbers;
                island.number = grid_.clue[p];
            }
            forNeighbours(p, [&](int q) {
                if (cells[q] == kind && label[q] == kNone) {
                    label[q] = id;
                    queue_[tail++] = q;
                } else if (kind == kLand && cells[q] == kUnknown && stamp_[q] != stampValue_) {
                    stamp_[q] = stampValue_;
                    island.liberties.push_back(q);
                }
            });
        }
        if (kind == kLand) {
            island.size = tail;
            island.cells.assign(queue_.begin(), queue_.begin() + tail);
            if (island.numbers > 1 || (island.numbers == 1 && island.size > island.number)) {
                return false;
            }
            ++islandCount_;
        }
    }

    // Which numbered islands every unknown cell touches.
    for (int p = 0; p < size_; ++p) {
        touching_[p] = {kNone, kNone};
        if (cells[p] != kUnknown) {
            continue;
        }
        forNeighbours(p, [&](int q) {
            const int id = islandOf_[q];
            if (id == kNone || islands_[id].numbers == 0) {
                return;
            }
            if (touching_[p][0] == kNone) {
                touching_[p][0] = id;
            } else if (touching_[p][0] != id) {
                touching_[p][1] = id;
            }
        });
    }

    // Reach of the unfinished numbered islands.
    std::fill(claimed_.begin(), claimed_.end(), 0);
    for (int id = 0; id < islandCount_; ++id) {
        const Island& island = islands_[id];
        if (island.numbers != 1 || island.size == island.number) {
            continue;
        }
        reach(cells, id, kNone);
        if (static_cast<int>(reached_.size()) < island.number - island.size) {
            return false;
        }
        for (int p : reached_) {
            claimed_[p] = 1;
        }
        islands_[id].reach = reached_;
    }
    for (int p = 0; p < size_; ++p) {
        if (cells[p] == kLand && islands_[islandOf_[p]].numbers == 0 && !claimed_[p]) {
            return false;
        }
    }

    if (!enoughLandForBlocks(cells)) {
        return false;
    }

    // The walls must be joinable through unknown cells.
    if (wallGroups_ > 1) {
        int first = 0;
        while (cells[first] != kWall) {
            ++first;
        }
        fill_.fill(neighbours_, first, [&](int q) { return cells[q] != kLand; });
        for (int p = 0; p < size_; ++p) {
            if (cells[p] == kWall && !fill_.reached(p)) {
                return false;
            }
        }
    }
    return true;
}

bool Engine::enoughLandForBlocks(const Cells& cells) {
    // The blocks, chosen greedily in reading order so that no two share a cell.
    std::vector<int>& blocks = blocks_;
    blocks.clear();
    ++stampValue_;
    for (int p = 0; p + width_ < size_; ++p) {
        if (p % width_ == width_ - 1) {
            continue;
        }
        const std::array<int, 4> block{p, p + 1, p + width_, p + width_ + 1};
        bool free = true;
        for (int q : block) {
            free = free && cells[q] != kLand && stamp_[q] != stampValue_;
        }
        if (free) {
            blocks.push_back(p);
            for (int q : block) {
                stamp_[q] = stampValue_;
            }
        }
    }
    if (blocks.empty()) {
        return true;
    }
    if (static_cast<std::int64_t>(blocks.size()) > numberSum_ - landCount_) {
        return false;
    }
    // Which islands reach which block; then a bipartite assignment by augmenting paths,
    // each island taking at most as many blocks as it lacks cells.
    const int islandCount = islandCount_;
    if (reachedBy_.size() < blocks.size()) {
        reachedBy_.resize(blocks.size());
    }
    auto& reachedBy = reachedBy_;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        reachedBy[b].clear();
    }
    for (int id = 0; id < islandCount; ++id) {
        if (islands_[id].reach.empty()) {
            continue;
        }
        ++stampValue_;
        for (int p : islands_[id].reach) {
            stamp_[p] = stampValue_;
        }
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            const int p = blocks[b];
            if (stamp_[p] == stampValue_ || stamp_[p + 1] == stampValue_ ||
                stamp_[p + width_] == stampValue_ || stamp_[p + width_ + 1] == stampValue_) {
                reachedBy[b].push_back(id);
            }
        }
    }
    // The blocks given to each island.
    if (taken_.size() < static_cast<std::size_t>(islandCount)) {
        taken_.resize(static_cast<std::size_t>(islandCount));
    }
    auto& taken = taken_;
    for (int id = 0; id < islandCount; ++id) {
        taken[id].clear();
    }
    std::vector<int>& visited = visited_;
    visited.assign(static_cast<std::size_t>(islandCount), -1);
    // Finds room for block b, moving blocks already given to other islands where needed.
    auto place = [&](auto&& self, int b, int round) -> bool {
        for (int id : reachedBy[b]) {
            if (visited[id] == round) {
                continue;
            }
            visited[id] = round;
            const Island& island = islands_[id];
            if (static_cast<int>(taken[id].size()) < island.number - island.size) {
                taken[id].push_back(b);
                return true;
            }
            for (int& other : taken[id]) {
                if (self(self, other, round)) {
                    other = b;
                    return true;
                }
            }
        }
        return false;
    };
    for (int b = 0; b < static_cast<int>(blocks.size()); ++b) {
        if (!place(place, b, b)) {
            return false;
        }
    }
    return true;
}

void Engine::reach(const Cells& cells, int id, int blocked) {
    const Island& island = islands_[id];
    const int lacking = island.number - island.size;
    heap_.clear();
    touched_.clear();
    for (int p : island.cells) {
        dist_[p] = 0;
        touched_.push_back(p);
        heap_.push_back({0, p});
    }
    auto later = [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        return a.first > b.first;
    };
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        // Plain variables, not a structured binding: the lambda below captures them, and
        // clang 14 cannot capture bindings.
        const int d = heap_.back().first;
        const int p = heap_.back().second;
        heap_.pop_back();
        if (d > dist_[p]) {
            continue;
        }
        forNeighbours(p, [&](int q) {
            int cost;
            if (cells[q] == kWall || q == blocked) {
                return;
            }
            if (cells[q] == kLand) {
                const int other = islandOf_[q];
                if (other == id || islands_[other].numbers > 0) {
                    return;
                }
                cost = islandOf_[p] == other ? 0 : islands_[other].size;
            } else {
                const auto& t = touching_[q];
                if ((t[0] != kNone && t[0] != id) || (t[1] != kNone && t[1] != id)) {
                    return;
                }
                cost = 1;
            }
            const int next = d + cost;
            if (next <= lacking && next < dist_[q]) {
                if (dist_[q] == std::numeric_limits<int>::max()) {
                    touched_.push_back(q);
                }
                dist_[q] = next;
                heap_.push_back({next, q});
                std::push_heap(heap_.begin(), heap_.end(), later);
            }
        });
    }
    reached_.clear();
    for (int p : touched_) {
        if (islandOf_[p] != id) {
            reached_.push_back(p);
        }
        dist_[p] = std::numeric_limits<int>::max();
    }
}

template <class Inside, class Enter, class Leave>
void Engine::lowPoints(int root, std::vector<int>& disc, std::vector<int>& low,
                       std::vector<int>& parent, Inside inside, Enter enter, Leave leave) {
    // Iterative: each entry of the stack is a cell and the index of the next neighbour
    // to look at.
    std::vector<std::pair<int, int>>& stack = stack_;
    stack.clear();
    int time = 0;
    auto discover = [&](int p, int from) {
        disc[p] = low[p] = time++;
        parent[p] = from;
        enter(p);
        stack.push_back({p, 0});
    };
    discover(root, kNone);
    while (!stack.empty()) {
        auto& [p, k] = stack.back();
        if (k < 4) {
            const int q = neighbours_.slots(p)[static_cast<std::size_t>(k++)];
            if (q == kNone || !inside(q)) {
                continue;
            }
            if (disc[q] < 0) {
                discover(q, p);
            } else if (q != parent[p]) {
                low[p] = std::min(low[p], disc[q]);
            }
            continue;
        }
        const int child = p;
        stack.pop_back();
        const int up = parent[child];
        if (up == kNone) {
            continue;
        }
        low[up] = std::min(low[up], low[child]);
        leave(child, up);
    }
}

void Engine::cutCells(const Cells& cells, std::vector<int>& out) {
    // Cut vertices of the graph of wall and unknown cells, rooted at a wall (an iterative
    // depth-first search): an unknown cell whose removal separates a subtree holding a wall
    // from the root must be a wall itself.
    int root = 0;
    while (root < size_ && cells[root] != kWall) {
        ++root;
    }
    if (root == size_) {
        return;
    }
    std::vector<int>& disc = cutDisc_;
    std::vector<int>& low = cutLow_;
    std::vector<int>& walls = cutWalls_;
    disc.assign(size_, -1);
    low.assign(size_, 0);
    cutParent_.assign(size_, kNone);
    walls.assign(size_, 0);
    ++stampValue_;
    lowPoints(
        root, disc, low, cutParent_, [&](int q) { return cells[q] != kLand; },
        [&](int p) { walls[p] = cells[p] == kWall ? 1 : 0; },
        [&](int child, int up) {
            walls[up] += walls[child];
            if (cells[up] == kUnknown && low[child] >= disc[up] && walls[child] > 0 &&
                stamp_[up] != stampValue_) {
                stamp_[up] = stampValue_;
                out.push_back(up);
            }
        });
}

void Engine::bottlenecks(const Cells& cells, int id, std::vector<int>& out) {
    // The island's reach R as a graph (with the island itself as the root of a depth-first
    // search): blocking a cut vertex p of it loses p and every subtree that p separates
    // from the root, and perhaps more cells whose paths grow too long. When even that lower
    // bound leaves fewer cells than the island lacks, p is land.
    const Island& island = islands_[id];
    const int lacking = island.number - island.size;
    reach(cells, id, kNone);
    const int reached = static_cast<int>(reached_.size());
    ++stampValue_;
    for (int p : island.cells) {
        stamp_[p] = stampValue_;
    }
    for (int p : reached_) {
        stamp_[p] = stampValue_;
    }
    lowPoints(
        island.cells[0], disc_, low_, parent_, [&](int q) { return stamp_[q] == stampValue_; },
        [&](int p) {
            below_[p] = islandOf_[p] == id ? 0 : 1;
            lost_[p] = 0;
        },
        [&](int child, int up) {
            below_[up] += below_[child];
            if (low_[child] >= disc_[up]) {
                lost_[up] += below_[child];
            }
        });
    for (int p : reached_) {
        if (cells[p] == kUnknown && disc_[p] >= 0 && reached - 1 - lost_[p] < lacking) {
            out.push_back(p);
        }
    }
    for (int p : island.cells) {
        disc_[p] = -1;
    }
    for (int p : reached_) {
        disc_[p] = -1;
    }
}

void Engine::collect(const Cells& cells, int level, std::vector<Move>& out) {
    const char* rule = "";
    auto wall = [&](int p) { out.push_back({p, kWall, rule}); };
    auto land = [&](int p) { out.push_back({p, kLand, rule}); };
    const int islandCount = islandCount_;
    if (level == 1) {
        for (int id = 0; id < islandCount; ++id) {
            const Island& island = islands_[id];
            if (island.numbers == 1 && island.size == island.number) {
                rule = "island-complete";
                std::for_each(island.liberties.begin(), island.liberties.end(), wall);
            } else if (island.numbers == 1 && island.liberties.size() == 1) {
                rule = "only-exit";
                land(island.liberties[0]);
            }
        }
        for (int p = 0; p < size_; ++p) {
            if (cells[p] == kUnknown && (touching_[p][1] != kNone || !claimed_[p])) {
                rule = touching_[p][1] != kNone ? "two-numbers-meet" : "unreachable";
                wall(p);
            }
        }
        rule = "no-pool";
        for (int p = 0; p + width_ < size_; ++p) {
            if (p % width_ == width_ - 1) {
                continue;
            }
            const std::array<int, 4> block{p, p + 1, p + width_, p + width_ + 1};
            int walls = 0;
            int open = kNone;
            for (int q : block) {
                walls += cells[q] == kWall ? 1 : 0;
                open = cells[q] == kUnknown ? q : open;
            }
            if (walls == 3 && open != kNone) {
                land(open);
            }
        }
        rule = "only-exit";
        for (int id = 0; id < islandCount; ++id) {
            const Island& island = islands_[id];
            if (island.numbers == 0 && island.liberties.size() == 1) {
                land(island.liberties[0]);
            }
        }
    } else if (level == 2) {
        rule = "diagonal-exits";
        for (int id = 0; id < islandCount; ++id) {
            const Island& island = islands_[id];
            if (island.numbers != 1 || island.number - island.size != 1 ||
                island.liberties.size() != 2) {
                continue;
            }
            const int a = island.liberties[0];
            const int b = island.liberties[1];
            if (std::abs(a % width_ - b % width_) != 1 || std::abs(a / width_ - b / width_) != 1) {
                continue;
            }
            for (int c : {a - a % width_ + b % width_, b - b % width_ + a % width_}) {
                if (cells[c] == kUnknown) {
                    wall(c);
                }
            }
        }
        // Bottlenecks: a cell without which a numbered island cannot reach the cells it
        // lacks is land.
        rule = "bottleneck";
        for (int id = 0; id < islandCount; ++id) {
            const Island& island = islands_[id];
            if (island.numbers == 1 && island.size < island.number) {
                std::vector<int>& needed = needed_;
                needed.clear();
                bottlenecks(cells, id, needed);
                std::for_each(needed.begin(), needed.end(), land);
            }
        }
        // Joining: the land of a cell merges every island it touches.
        rule = "overgrowth";
        for (int p = 0; p < size_; ++p) {
            if (cells[p] != kUnknown || touching_[p][0] == kNone) {
                continue;
            }
            const Island& numbered = islands_[touching_[p][0]];
            int merged = numbered.size + 1;
            ++stampValue_;
            forNeighbours(p, [&](int q) {
                const int id = islandOf_[q];
                if (id != kNone && islands_[id].numbers == 0 && stamp_[id] != stampValue_) {
                    stamp_[id] = stampValue_;
                    merged += islands_[id].size;
                }
            });
            if (merged > numbered.number) {
                wall(p);
            }
        }
    } else {
        if (landCount_ == numberSum_ || landCount_ + unknownCount_ == numberSum_) {
            const signed char value = landCount_ == numberSum_ ? kWall : kLand;
            for (int p = 0; p < size_; ++p) {
                if (cells[p] == kUnknown) {
                    out.push_back({p, value, "counting"});
                }
            }
        }
        rule = "wall-continuity";
        std::vector<int>& cuts = needed_;
        cuts.clear();
        cutCells(cells, cuts);
        std::for_each(cuts.begin(), cuts.end(), wall);
    }
}

Engine::Round Engine::round(Cells& cells, int maxLevel, bool lowestOnly, int* levelUsed) {
    if (!analyse(cells)) {
        return Round::kContradiction;
    }
    std::vector<Move>& found = found_;
    found.clear();
    int used = 0;
    for (int level = 1; level <= std::min(maxLevel, 3); ++level) {
        const std::size_t before = found.size();
        collect(cells, level, found);
        if (found.size() > before) {
            used = level;
            if (lowestOnly) {
                break;
            }
        }
    }
    if (levelUsed != nullptr) {
        *levelUsed = used;
    }
    bool changed = false;
    for (const auto& [p, value, rule] : found) {
        if (cells[p] == kUnknown) {
            cells[p] = value;
            changed = true;
        } else if (cells[p] != value) {
            return Round::kContradiction;
        }
    }
    return changed ? Round::kProgress : Round::kStuck;
}

bool Engine::propagate(Cells& cells, int maxLevel) {
    for (;;) {
        switch (round(cells, maxLevel, false, nullptr)) {
            case Round::kContradiction:
                return false;
            case Round::kStuck:
                return true;
            case Round::kProgress:
                break;
        }
    }
}

int Engine::branchCell(const Cells& cells) const {
    // An unknown neighbour of the unfinished numbered island with the fewest of them;
    // otherwise one of an island without a number; otherwise the first unknown cell.
    int best = kNone;
    std::size_t fewest = std::numeric_limits<std::size_t>::max();
    for (int id = 0; id < islandCount_; ++id) {
        const Island& island = islands_[id];
        if (island.liberties.empty() || (island.numbers == 1 && island.size == island.number)) {
            continue;
        }
        const std::size_t rank = island.liberties.size() + (island.numbers == 0 ? size_ : 0);
        if (rank < fewest) {
            fewest = rank;
            best = island.liberties[0];
        }
    }
    if (best != kNone) {
        return best;
    }
    for (int p = 0; p < size_; ++p) {
        if (cells[p] == kUnknown) {
            return p;
        }
    }
    return kNone;
}

void Engine::search(Cells cells, int limit, Count& count, std::int64_t maxNodes) {
    if (count.nodes >= maxNodes) {
        count.gaveUp = true;
        return;
    }
    ++count.nodes;
    if (!propagate(cells, 3)) {
        return;
    }
    // propagate() ended on an analysis of `cells`, which branchCell() reads.
    const int branch = branchCell(cells);
    if (branch == kNone) {
        if (verify(cells)) {
            (count.solutions == 0 ? count.first : count.second) = cells;
            ++count.solutions;
        }
        return;
    }
    // Walls first: a wrong wall meets a contradiction sooner than a wrong island grows into
    // one, and on boards with several solutions the first ones come much faster.
    for (signed char value : {kWall, kLand}) {
        Cells next = cells;
        next[branch] = value;
        search(std::move(next), limit, count, maxNodes);
        if (count.solutions >= limit || count.gaveUp) {
            return;
        }
    }
}

bool Engine::verify(const Cells& cells) const {
    return isSolution(grid_, cells);
}

// The state before any deduction: numbered cells are land, the rest unknown.
Cells startCells(const Grid& grid) {
    Cells cells(grid.size(), kUnknown);
    for (int p = 0; p < grid.size(); ++p) {
        if (grid.clue[p] > 0) {
            cells[p] = kLand;
        }
    }
    return cells;
}

}  // namespace

namespace {

// The numbered cells among `cells`: how many, and the number of the last one.
struct Numbers {
    int count = 0;
    int last = 0;
};
Numbers numbersIn(const Grid& grid, std::span<const int> cells) {
    Numbers numbers;
    for (const int c : cells) {
        if (grid.clue[c] > 0) {
            ++numbers.count;
            numbers.last = grid.clue[c];
        }
    }
    return numbers;
}

// isSolution() with the board's neighbours and a fill's scratch space given.
bool holds(const Grid& grid, const toolkit::GridNeighbours& neighbours, toolkit::FloodFill& fill,
           const Cells& cells) {
    const int w = grid.width;
    const int n = grid.size();
    if (static_cast<int>(cells.size()) != n ||
        std::find(cells.begin(), cells.end(), kUnknown) != cells.end()) {
        return false;
    }
    fill.clear();
    int wallGroups = 0;
    for (int p = 0; p < n; ++p) {
        if (cells[p] == kWall && grid.clue[p] > 0) {
            return false;
        }
        if (p % w < w - 1 && p + w < n && cells[p] == kWall && cells[p + 1] == kWall &&
            cells[p + w] == kWall && cells[p + w + 1] == kWall) {
            return false;
        }
        if (fill.reached(p)) {
            continue;
        }
        const signed char kind = cells[p];
        const auto group = fill.spread(neighbours, p, [&](int q) { return cells[q] == kind; });
        const auto [numbers, number] = numbersIn(grid, group);
        const int size = static_cast<int>(group.size());
        if (kind == kWall) {
            if (++wallGroups > 1) {
                return false;
            }
        } else if (numbers != 1 || size != number) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool isSolution(const Grid& grid, const Cells& cells) {
    toolkit::FloodFill fill(grid.size());
    return holds(grid, toolkit::GridNeighbours(grid.width, grid.height), fill, cells);
}

Count countSolutions(const Grid& grid, int limit) {
    Count count;
    for (int c : grid.clue) {
        if (c > grid.size()) {
            return count;
        }
    }
    Engine engine(grid);
    engine.search(startCells(grid), limit, count);
    return count;
}

Count countSolutionsFrom(const Grid& grid, const Cells& known, int limit, std::int64_t maxNodes) {
    Count count;
    if (static_cast<int>(known.size()) != grid.size()) {
        return count;
    }
    for (int c : grid.clue) {
        if (c > grid.size()) {
            return count;
        }
    }
    Engine engine(grid);
    engine.search(known, limit, count, maxNodes);
    return count;
}

// Grader weights per cell decided at levels 1 to 3, and of the steps beyond.
constexpr double kCellWeight[] = {0, 1, 3, 6};
constexpr double kTrialWeight = 12;
constexpr double kSearchWeight = 40;
constexpr double kSearchNodeWeight = 4;

namespace {

int unknownCells(const Cells& cells) {
    return static_cast<int>(std::count(cells.begin(), cells.end(), kUnknown));
}

}  // namespace

Deduction deduce(const Grid& grid, int maxLevel) {
    Deduction result;
    result.cells = startCells(grid);
    for (int c : grid.clue) {
        if (c > grid.size()) {
            result.consistent = false;
            return result;
        }
    }
    Engine engine(grid);
    Cells& cells = result.cells;
    int unknown = unknownCells(cells);
    for (;;) {
        int used = 0;
        const auto outcome = engine.round(cells, std::min(maxLevel, 3), true, &used);
        if (outcome == Engine::Round::kContradiction) {
            result.consistent = false;
            return result;
        }
        if (outcome == Engine::Round::kProgress) {
            const int now = unknownCells(cells);
            result.effort += kCellWeight[used] * (unknown - now);
            result.decided[used] += unknown - now;
            unknown = now;
            result.level = std::max(result.level, used);
            continue;
        }
        if (maxLevel < 4 || unknown == 0) {
            break;
        }
        // One assumption: a cell whose one value leads to a contradiction takes the other.
        // Every cell is tried against the same state, and what the sweep finds is applied
        // together; each costs the cells its assumption decided.
        std::vector<std::pair<int, signed char>> forced;
        for (int p = 0; p < grid.size(); ++p) {
            if (cells[p] != kUnknown || !engine.touchesDecided(cells, p)) {
                continue;
            }
            for (signed char value : {kLand, kWall}) {
                Cells trial = cells;
                trial[p] = value;
                if (!engine.propagate(trial, 3)) {
                    forced.push_back({p, value == kLand ? kWall : kLand});
                    result.effort += kTrialWeight + (unknown - unknownCells(trial));
                }
            }
        }
        if (forced.empty()) {
            break;
        }
        for (const auto& [p, value] : forced) {
            if (cells[p] != kUnknown && cells[p] != value) {
                result.consistent = false;
                return result;
            }
            cells[p] = value;
        }
        unknown = unknownCells(cells);
        result.decided[4] += static_cast<int>(forced.size());
        result.level = 4;
    }
    result.finished = engine.verify(cells);
    if (result.finished) {
        result.level = std::max(result.level, 1);
    }
    return result;
}

Grade grade(const Grid& grid) {
    const Deduction d = deduce(grid, 4);
    if (d.finished) {
        return {d.level, d.effort};
    }
    Count count;
    if (d.consistent) {
        Engine(grid).search(d.cells, 2, count);
    }
    return {5, d.effort + kSearchWeight + kTrialWeight * unknownCells(d.cells) +
                   kSearchNodeWeight * static_cast<double>(count.nodes)};
}

namespace {

// The plain search of plainSearchNodes(): decides cells in position order.
class PlainSearch {
public:
    PlainSearch(const Grid& grid, std::int64_t cap)
        : grid_(grid),
          w_(grid.width),
          n_(grid.size()),
          neighbours_(grid.width, grid.height),
          fill_(grid.size()),
          cells_(grid.size(), kUnknown),
          cap_(cap) {}

    std::optional<std::int64_t> run() {
        visit(0);
        return nodes_ <= cap_ ? std::optional(nodes_) : std::nullopt;
    }

private:
    void visit(int p) {
        ++nodes_;
        if (solutions_ >= 2 || nodes_ > cap_) {
            return;
        }
        if (p == n_) {
            solutions_ += holds(grid_, neighbours_, fill_, cells_) ? 1 : 0;
            return;
        }
        for (signed char value : {kWall, kLand}) {
            if (value == kWall && grid_.clue[p] > 0) {
                continue;
            }
            cells_[p] = value;
            if (fits(p)) {
                visit(p + 1);
            }
        }
        cells_[p] = kUnknown;
    }

    // The rules' checks on the cells around the one just decided.
    bool fits(int p) {
        const int x = p % w_;
        if (cells_[p] == kWall) {
            if (x > 0 && p >= w_ && cells_[p - 1] == kWall && cells_[p - w_] == kWall &&
                cells_[p - w_ - 1] == kWall) {
                return false;
            }
            // The islands beside it may have closed.
            for (int q : {x > 0 ? p - 1 : -1, p - w_}) {
                if (q >= 0 && cells_[q] == kLand && !islandFits(q)) {
                    return false;
                }
            }
            return wallsJoinable();
        }
        return islandFits(p);
    }

    // The island through land cell p: at most one number, no more cells than it, and
    // exactly its number's cells once no unknown cell touches it.
    bool islandFits(int p) {
        bool open = false;
        const auto island = fill_.fill(neighbours_, p, [&](int q) {
            open = open || cells_[q] == kUnknown;
            return cells_[q] == kLand;
        });
        const auto [numbers, number] = numbersIn(grid_, island);
        const int size = static_cast<int>(island.size());
        if (numbers > 1 || (numbers == 1 && size > number)) {
            return false;
        }
        return open || (numbers == 1 && size == number);
    }

    // Whether the walls can still be joined through unknown cells.
    bool wallsJoinable() {
        int walls = 0;
        int first = kNone;
        for (int c = 0; c < n_; ++c) {
            if (cells_[c] == kWall) {
                ++walls;
                first = first == kNone ? c : first;
            }
        }
        if (first == kNone) {
            return true;
        }
        int reached = 0;
        for (const int c :
             fill_.fill(neighbours_, first, [&](int q) { return cells_[q] != kLand; })) {
            reached += cells_[c] == kWall ? 1 : 0;
        }
        return reached == walls;
    }

    const Grid& grid_;
    int w_;
    int n_;
    toolkit::GridNeighbours neighbours_;
    toolkit::FloodFill fill_;
    Cells cells_;
    std::int64_t cap_;
    std::int64_t nodes_ = 0;
    int solutions_ = 0;
};

}  // namespace

std::optional<std::int64_t> plainSearchNodes(const Grid& grid, std::int64_t cap) {
    for (int c : grid.clue) {
        if (c > grid.size()) {
            return std::nullopt;
        }
    }
    return PlainSearch(grid, cap).run();
}

std::optional<Step> nextStep(const Grid& grid, const Cells& known) {
    if (static_cast<int>(known.size()) != grid.size() ||
        std::any_of(grid.clue.begin(), grid.clue.end(), [&](int c) { return c > grid.size(); })) {
        return std::nullopt;
    }
    Cells cells = known;
    for (int p = 0; p < grid.size(); ++p) {
        if (grid.clue[p] > 0 && cells[p] == kUnknown) {
            cells[p] = kLand;
        }
    }
    if (std::find(cells.begin(), cells.end(), kUnknown) == cells.end()) {
        return std::nullopt;
    }
    const auto step = [](const char* rule, int level, int p, signed char value) {
        return Step{rule, level, {p}, {{p, value}}};
    };
    Engine engine(grid);
    for (int level = 1; level <= 3; ++level) {
        std::vector<Engine::Move> found;
        if (!engine.deductions(cells, level, found)) {
            return std::nullopt;
        }
        for (const Engine::Move& move : found) {
            if (cells[move.cell] == kUnknown) {
                return step(move.rule, level, move.cell, move.value);
            }
        }
    }
    for (int p = 0; p < grid.size(); ++p) {
        if (cells[p] != kUnknown || !engine.touchesDecided(cells, p)) {
            continue;
        }
        for (signed char value : {kLand, kWall}) {
            Cells trial = cells;
            trial[p] = value;
            if (!engine.propagate(trial, 3)) {
                return step("trial", 4, p, value == kLand ? kWall : kLand);
            }
        }
    }
    Count count;
    engine.search(cells, 2, count);
    if (count.solutions != 1) {
        return std::nullopt;
    }
    const int p = static_cast<int>(std::find(cells.begin(), cells.end(), kUnknown) - cells.begin());
    return step("search", 5, p, count.first[p]);
}

}  // namespace lumisk::solver::morvane_engine

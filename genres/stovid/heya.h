// The records of the room-shading genre: a rectangular room of the board (`Heya`) and one
// rule violation at one cell (`HeyaError`), the element its completion check returns.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/check_element.h"

namespace lumisk {

// One room: its top-left cell, its size in cells and the number of shaded cells it needs
// (-1 when it has none). Rooms are told apart by identity: a board keeps them in one array
// and refers to them by their place in it.
class Heya {
public:
    Heya(int x, int y, int width, int height, int number)
        : x_(x), y_(y), width_(width), height_(height), number_(number) {}

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int number() const { return number_; }

private:
    int x_;
    int y_;
    int width_;
    int height_;
    int number_;
};

// One broken rule at one cell, compared by value.
class HeyaError : public ErrorRecord {
public:
    // The rules, in the order the check tests them.
    static constexpr int kRoomCount = 0;      // a numbered room holds another count
    static constexpr int kAdjacentBlock = 1;  // two shaded cells share an edge
    static constexpr int kLongLine = 2;       // an unshaded line spans more than two rooms
    static constexpr int kCutOffArea = 3;     // the unshaded cells are not connected

    HeyaError(int type, int x, int y) : type_(type), x_(x), y_(y) {}
    static std::shared_ptr<const HeyaError> errorWithType(int type, int x, int y) {
        return std::make_shared<const HeyaError>(type, x, y);
    }

    int type() const { return type_; }
    int x() const { return x_; }
    int y() const { return y_; }

    // Equal to any HeyaError (or derived record) with the same type, x and y.
    bool isEqual(const ErrorRecord& other) const override;
    // (x << 8) | (y << 4) | type.
    std::size_t hash() const override;
    // {"type", t}, {"x", x}, {"y", y}.
    std::vector<std::pair<std::string, int>> fields() const override;

private:
    int type_;
    int x_;
    int y_;
};

}  // namespace lumisk

// One rectangle of the rectangle-division genre: two opposite corner cells in the order
// the player made them, and the text form of rectangle lists in history lines. Records
// are shared by every cell they cover and told apart by identity, never by their corners.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_status.h"

namespace lumisk {

class QuibraArea;
using AreaRef = std::shared_ptr<const QuibraArea>;
// Rectangles in the order they were collected or written.
using AreaList = std::vector<AreaRef>;

class QuibraArea final : public StatusRecord {
public:
    // The start corner (sx, sy) is the anchored cell, the end corner (ex, ey) the cell where
    // the finger was lifted; either may be the top-left one.
    QuibraArea(std::int32_t sx, std::int32_t sy, std::uint32_t ex, std::uint32_t ey)
        : sx_(sx), sy_(sy), ex_(ex), ey_(ey) {}
    static AreaRef initAreaSx(std::int32_t sx, std::int32_t sy, std::uint32_t ex,
                              std::uint32_t ey) {
        return std::make_shared<const QuibraArea>(sx, sy, ex, ey);
    }

    std::int32_t sx() const { return sx_; }
    std::int32_t sy() const { return sy_; }
    std::uint32_t ex() const { return ex_; }
    std::uint32_t ey() const { return ey_; }

    // Corners compared as unsigned integers, so a negative start corner counts as huge.
    std::uint32_t smallX() const { return std::min(static_cast<std::uint32_t>(sx_), ex_); }
    std::uint32_t largeX() const { return std::max(static_cast<std::uint32_t>(sx_), ex_); }
    std::uint32_t smallY() const { return std::min(static_cast<std::uint32_t>(sy_), ey_); }
    std::uint32_t largeY() const { return std::max(static_cast<std::uint32_t>(sy_), ey_); }
    // Columns and rows spanned: from 1 to 2^32.
    std::int64_t width() const { return std::int64_t{largeX()} - smallX() + 1; }
    std::int64_t height() const { return std::int64_t{largeY()} - smallY() + 1; }
    // The number of cells. Only a rectangle spanning the whole 32-bit range both ways
    // wraps (to 0); no such rectangle ever lies on a board.
    std::uint64_t areaSize() const {
        return static_cast<std::uint64_t>(width()) * static_cast<std::uint64_t>(height());
    }
    // Whether the rectangle lies inside a board of the given size.
    bool liesInside(int boardWidth, int boardHeight) const;

    // "sx-sy-ex-ey", the form a history line holds.
    std::string text() const override;
    // "[sx,sy]-[ex,ey]", for diagnostics only.
    std::string description() const;

    // Reads an area list: pieces separated by single spaces, each "sx-sy-ex-ey". A piece
    // whose first four parts are not all decimal integers is skipped, parts after the
    // fourth are ignored; the empty text gives an empty list. Every rectangle is new.
    static AreaList parseArea(std::string_view text);
    // Writes an area list: the texts of its rectangles separated by single spaces; elements
    // that are not rectangles (null ones, other records) are skipped.
    static std::string packString(const RecordList& list);
    static std::string packString(const AreaList& list);

private:
    std::int32_t sx_;
    std::int32_t sy_;
    std::uint32_t ex_;
    std::uint32_t ey_;
};

// An area list as a history line holds it, and back; the way back skips elements that
// are not rectangles.
RecordList toRecordList(const AreaList& areas);
AreaList toAreaList(const RecordList& records);

}  // namespace lumisk

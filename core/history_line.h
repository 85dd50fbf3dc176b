// One recorded move: the position whose value changed, the values before and after,
// and the clock's count at the moment of the move.
#pragma once

#include <string>

#include "core/cell_status.h"

namespace lumisk {

class HistoryLine {
public:
    HistoryLine(int position, CellStatus oldStatus, CellStatus newStatus, int time)
        : position_(position),
          oldStatus_(std::move(oldStatus)),
          newStatus_(std::move(newStatus)),
          time_(time) {}

    int position() const { return position_; }
    const CellStatus& oldStatus() const { return oldStatus_; }
    const CellStatus& newStatus() const { return newStatus_; }
    int time() const { return time_; }

    // "position[time]: old->new", for diagnostics only.
    std::string description() const;

    bool operator==(const HistoryLine& other) const = default;

private:
    int position_;
    CellStatus oldStatus_;
    CellStatus newStatus_;
    int time_;
};

}  // namespace lumisk

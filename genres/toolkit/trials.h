// The trial step that graders share at their level 4: an undecided item (a cell, an edge)
// is given each of its two values in turn on a copy of the state, and the copy is reasoned
// through with the easier levels; a value that ends in a contradiction is impossible, so
// the item takes the other one. The genre supplies what an item is and how it is set.
#pragma once

#include <array>
#include <utility>

namespace lumisk::toolkit {

// Looks at items next, next + 1, ... (round to next - 1) of `count`, skipping those for
// which undecided(item) is false. For each, and each of `values` in order, a copy of `s`
// gets assume(copy, item, value) and reason(copy); `s.effort` gains an eighth (rounded up)
// of what the copy spent (copies start from an effort of 0). At the first copy with
// `contradiction` set, decide(item, value) is called to set `s` (value is the one that
// failed), `next` moves to the item after it and the answer is true. False when no value
// of any item fails; `s` then changed only in its effort.
//
// State needs `effort` (an integer) and `contradiction`; the copy is one object reused
// for every trial, so that its storage is kept.
template <class State, class Value, class Undecided, class Assume, class Reason, class Decide>
bool decideByTrial(State& s, int count, int& next, const std::array<Value, 2>& values,
                   Undecided&& undecided, Assume&& assume, Reason&& reason, Decide&& decide) {
    State trial;
    for (int k = 0; k < count; ++k) {
        const int item = (next + k) % count;
        if (!undecided(item)) {
            continue;
        }
        for (const Value value : values) {
            trial = s;
            trial.effort = 0;
            assume(trial, item, value);
            reason(trial);
            s.effort += (trial.effort + 7) / 8;
            if (trial.contradiction) {
                decide(item, value);
                next = (item + 1) % count;
                return true;
            }
        }
    }
    return false;
}

}  // namespace lumisk::toolkit

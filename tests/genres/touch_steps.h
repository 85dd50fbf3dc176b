// The steps of the touch models' drag tables, written as text: "Dx,y" a touch going down at
// (x, y), "Rx,y" one of the reversed cycle (shift mode held, or the right button), "Mx,y" a
// move, "Ux,y" a lift, "C" the touch taken away, separated by spaces; "o" in place of x,y is
// no place (a point off the board). What x and y count (cells, or cells from grid point
// (0, 0) as fractions) is the table's.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace lumisk::test {

struct TouchStep {
    char kind = 'D';
    bool off = true;  // no place given
    float x = 0;
    float y = 0;
    // The cell position x + y * width; -1 for no place.
    int cell(int width) const {
        return off ? -1 : static_cast<int>(x) + static_cast<int>(y) * width;
    }
    // The step as written, for failure messages.
    std::string text;
};

inline std::vector<TouchStep> touchSteps(const std::string& text) {
    std::vector<TouchStep> steps;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        TouchStep step;
        step.kind = word[0];
        step.text = word;
        const std::string where = word.substr(1);
        const std::size_t comma = where.find(',');
        if (comma != std::string::npos) {
            step.off = false;
            step.x = std::stof(where.substr(0, comma));
            step.y = std::stof(where.substr(comma + 1));
        }
        steps.push_back(step);
    }
    return steps;
}

}  // namespace lumisk::test

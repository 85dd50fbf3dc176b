// The reason sentences of hints, per rule name, in English and Japanese, written for a
// player. A sentence's {0}, {1} take the step's values in order.
#include <string_view>

#include "genres/hint.h"

namespace lumisk::solver {

namespace {

// Turns the rule name and values of a deduction step into a sentence in each language. reasonFor()
// searches a fixed table for the rule, and fill() puts the step's values into both sentences of
// the row it finds. A rule without a row gets a general sentence that names it. Nothing is kept
// between calls, and the table is constant, so the result depends on the step alone.
struct ReasonText {
    // Compared whole, genre prefix included, so "trial" and "lumisk.trial" are different rows. It
    // has to equal the name the step carries, letter for letter; after a rename on one side only,
    // the hint falls back to the general sentence without any error.
    std::string_view rule;
    // A view into a string literal, which lives as long as the program, so the table owns no text
    // and can be constexpr. A row built from a temporary string would leave the view dangling.
    std::string_view en;
    // Takes the same values as the English sentence, so {0} has to stand for the same number in
    // both, though each language may place it where its grammar wants it, or repeat it.
    std::string_view ja;
};

// The first matching row wins, so a second row with the same rule would never be reached. Adjacent
// literals are joined into one sentence: an English line that breaks between words needs its space
// inside the quotes, and the comma between the two languages must stay, or both would merge into
// `en` and leave `ja` empty. The row "trial" serves the step HintFinder builds from the solution,
// whatever the genre.
constexpr ReasonText kReasons[] = {
    // Lumisk.
    {"lumisk.light-seen", "A light already shines on these cells: none of them can hold one.",
     "これらのマスはもう明かりに照らされているので、明かりは置けません。"},
    {"lumisk.clue-done",
     "The {0} already has its {0} lights beside it: its other free neighbours stay dark.",
     "この{0}の周りにはもう{0}個の明かりがあるので、残りの隣のマスには明かりは入りません。"},
    {"lumisk.clue-needs-all",
     "The {0} needs every free cell still beside it: each of them gets a light.",
     "この{0}は、残っている隣のマスすべてに明かりが必要です。"},
    {"lumisk.only-candidate",
     "Only one cell can still light the marked cell: the light goes there.",
     "印のマスを照らせるマスは一つしか残っていないので、そこに明かりが入ります。"},
    {"lumisk.would-blind",
     "A light here would leave another cell with nothing that could light it: it stays dark.",
     "ここに明かりを置くと、照らせなくなるマスができるので、ここには置けません。"},
    {"lumisk.would-starve",
     "A light here would leave the {0} without enough free cells beside it: it stays dark.",
     "ここに明かりを置くと、{0}の周りに必要な明かりが置けなくなるので、ここには置けません。"},
    {"lumisk.segment-pair",
     "Two unlit cells can only be lit along the same rows and columns: the other cells there "
     "stay dark.",
     "二つの暗いマスは同じ列と行からしか照らせないので、その列と行の他のマスには明かりは入りません"
     "。"},
    {"lumisk.clue-claim",
     "Cells that only the {0}'s neighbours can light use up its number: its other neighbours "
     "stay dark.",
     "{0}の隣からしか照らせないマスがその数を使い切るので、残りの隣のマスには明かりは入りません。"},
    {"lumisk.trial",
     "Only a trial settles this: a light on the marked cell, followed through, leads to a "
     "contradiction.",
     "試しに置いてみるしかありません。印のマスに明かりを置いて進めると、矛盾が起こります。"},
    {"lumisk.free-trial",
     "Only a trial settles this: the opposite at the marked cell, followed through, leads to a "
     "contradiction.",
     "試してみるしかありません。印のマスを逆にして進めると、矛盾が起こります。"},
    {"lumisk.nested-trial",
     "Only a deeper trial settles this: the opposite at the marked cell leads, after further "
     "trials, to a contradiction.",
     "深く試すしかありません。印のマスを逆にすると、さらに試した先で矛盾が起こります。"},
    {"lumisk.search", "No chain of rules settles this; only a trial does, and it leads here.",
     "規則だけでは決まりません。試した結果、ここに決まります。"},
    // Tressil.
    {"tressil.number",
     "The {0} has as many lines as it needs, or needs all its open sides: its open sides are "
     "settled.",
     "この{0}は線の数がそろったか、残りの辺すべてが必要なので、残りの辺が決まります。"},
    {"tressil.point",
     "At this grid point the line must go on, or can go no further: its open edges are "
     "settled.",
     "この点では線が続くしかないか、これ以上続けられないので、残りの辺が決まります。"},
    {"tressil.loop-closed", "The loop is closed: every other edge gets a cross.",
     "線が一つの輪になったので、残りの辺はすべて×になります。"},
    {"tressil.corner-pattern", "The {0} and the grid points at its corners allow only this.",
     "この{0}と角の点から、ここはこう決まります。"},
    {"tressil.pair-pattern", "These two numbers together allow only this.",
     "この二つの数字の組み合わせから、ここはこう決まります。"},
    {"tressil.early-loop", "A line here would close a loop too early: it gets a cross.",
     "ここに線を引くと、早すぎる輪ができてしまうので×になります。"},
    {"tressil.connected", "The loop can no longer reach this part of the board.",
     "線はもうこの部分に届かないので、×になります。"},
    {"tressil.inside-outside",
     "These cells lie on the same side of the loop, or on opposite sides: the edge between "
     "them follows.",
     "これらのマスは輪の同じ側か反対側にあるので、間の辺が決まります。"},
    {"tressil.side-count",
     "The {0} counts its neighbours on the other side of the loop: this follows.",
     "この{0}は輪の反対側にある隣のマスの数を表すので、ここが決まります。"},
    {"tressil.trial",
     "Only a trial settles this: the opposite on the marked edge, followed through, leads to a "
     "contradiction.",
     "試してみるしかありません。印の辺を逆にして進めると、矛盾が起こります。"},
    // Stovid.
    {"stovid.shaded-neighbour", "Shaded cells never touch: the cells beside this one stay white.",
     "黒マスは隣り合わないので、このマスの隣は白になります。"},
    {"stovid.room-count",
     "This room has its {0} shaded cells, or needs every open cell it has left.",
     "この部屋はもう{0}個の黒マスがそろったか、残りのマスすべてが必要です。"},
    {"stovid.three-rooms",
     "A white run may not cross two room borders: its last open cell is shaded.",
     "白マスは部屋を三つまたいで続けられないので、最後の空きマスが黒になります。"},
    {"stovid.room-pattern", "Every way to place this room's shaded cells agrees here.",
     "この部屋の黒マスの置き方はどれもここで一致します。"},
    {"stovid.cut-cell", "Shading this cell would cut the white cells apart: it stays white.",
     "このマスを黒にすると白マスが分断されるので、白になります。"},
    {"stovid.walled-in", "The white cells can no longer reach this cell: it is shaded.",
     "白マスはもうこのマスにつながれないので、黒になります。"},
    {"stovid.trial",
     "Only a trial settles this: the opposite at the marked cell, followed through, leads to a "
     "contradiction.",
     "試してみるしかありません。印のマスを逆にして進めると、矛盾が起こります。"},
    // Quibra.
    {"quibra.one-placement", "The {0} has only one rectangle left that fits: it takes it.",
     "この{0}が入る長方形は一つしか残っていないので、それに決まります。"},
    {"quibra.shared-cells",
     "Every rectangle the {0} can still take covers these cells, and this one is left.",
     "この{0}の長方形はどれもこれらのマスを含むので、この形に決まります。"},
    {"quibra.only-number", "Only the {0} can still reach the marked cell: its rectangle covers it.",
     "印のマスに届く数字はこの{0}だけなので、その長方形がここを含みます。"},
    {"quibra.look-ahead",
     "The other rectangles of the {0} would leave a number or a cell with no room: this one "
     "is left.",
     "この{0}の他の長方形では、入る場所のない数字やマスができてしまうので、これに決まります。"},
    {"quibra.region-count",
     "Other rectangles would leave areas whose numbers do not add up to their size: this one "
     "is left.",
     "他の長方形では、数字の合計と広さが合わない部分ができてしまうので、これに決まります。"},
    {"quibra.trial",
     "Only a trial settles this: the other choice, followed through, leads to a contradiction.",
     "試してみるしかありません。もう一方を選んで進めると、矛盾が起こります。"},
    {"quibra.free-trial",
     "Only a trial settles this: every other rectangle here, followed through, leads to a "
     "contradiction.",
     "試してみるしかありません。ここで他の長方形を選んで進めると、矛盾が起こります。"},
    {"quibra.search", "No chain of rules settles this; only a trial does, and it leads here.",
     "規則だけでは決まりません。試した結果、ここに決まります。"},
    // Morvane.
    {"morvane.island-complete", "This island has all its cells: walls close it in.",
     "この島はもう数字の数だけマスがそろったので、周りは壁になります。"},
    {"morvane.two-numbers-meet",
     "A cell touching two numbered islands would join them: it is a wall.",
     "二つの数字の島に接するマスは、島をつなげてしまうので壁になります。"},
    {"morvane.unreachable", "No numbered island can reach this cell: it is a wall.",
     "どの数字の島もこのマスに届かないので、壁になります。"},
    {"morvane.only-exit", "This island has only one way left to grow: it grows there.",
     "この島が広がれる場所は一つしかないので、そこに広がります。"},
    {"morvane.no-pool", "Walls may not fill a 2 x 2 block: the last cell of this one is land.",
     "壁は2×2に固まれないので、残りの一マスは島になります。"},
    {"morvane.diagonal-exits",
     "This island needs one more cell, from one of two cells corner to corner: the cell both "
     "touch is a wall.",
     "この島はあと一マスで、斜めに並ぶ二マスのどちらかに広がるので、両方に接するマスは壁です。"},
    {"morvane.overgrowth", "Land here would make a numbered island too large: it is a wall.",
     "ここを島にすると数字の島が大きくなりすぎるので、壁になります。"},
    {"morvane.bottleneck", "A numbered island cannot reach its size without this cell: it is land.",
     "数字の島はこのマスを通らないと大きさが足りないので、島になります。"},
    {"morvane.wall-continuity", "Land here would cut the walls apart: it is a wall.",
     "ここを島にすると壁が分断されるので、壁になります。"},
    {"morvane.counting", "The land against the numbers leaves only this.",
     "島のマスと数字の合計を比べると、ここはこう決まります。"},
    {"morvane.trial",
     "Only a trial settles this: the opposite at the marked cell, followed through, leads to a "
     "contradiction.",
     "試してみるしかありません。印のマスを逆にして進めると、矛盾が起こります。"},
    // Ennolt.
    {"ennolt.sandwich", "Between two equal numbers in a line, the middle cell stays white.",
     "同じ数字にはさまれたマスは、白のままです。"},
    {"ennolt.pair",
     "Beside a pair of equal numbers, the same number elsewhere in the line is shaded.",
     "同じ数字が隣り合っているので、その列の他の同じ数字は黒になります。"},
    {"ennolt.shaded-neighbour", "Shaded cells never touch: the cells beside this one stay white.",
     "黒マスは隣り合わないので、このマスの隣は白になります。"},
    {"ennolt.unshaded-peer",
     "This white cell's number may not repeat in its row or column: the others are shaded.",
     "この白いマスの数字は同じ列や行に二つ残せないので、他の同じ数字は黒になります。"},
    {"ennolt.exit", "This white cell has only one way out left: that neighbour stays white.",
     "この白いマスにつながる道は一つしか残っていないので、その隣は白になります。"},
    {"ennolt.corner-pairs", "Two pairs in this corner leave only this shading.",
     "この角の二組の数字から、黒マスはこう決まります。"},
    {"ennolt.corner-triple",
     "Both neighbours of this corner cell repeat its number: the corner is shaded.",
     "角のマスの両隣が同じ数字なので、角のマスが黒になります。"},
    {"ennolt.cut-vertex", "Shading this cell would cut the white cells apart: it stays white.",
     "このマスを黒にすると白マスが分断されるので、白になります。"},
    {"ennolt.cut-off", "No path of white cells can reach this cell: it is shaded.",
     "白マスの道がこのマスに届かないので、黒になります。"},
    {"ennolt.split-peers",
     "Leaving this cell white would shade cells that cut the white cells apart: it is shaded.",
     "このマスを白にすると、黒になるマスが白マスを分断するので、黒になります。"},
    {"ennolt.trial",
     "Only a trial settles this: the opposite at the marked cell, followed through, leads to a "
     "contradiction.",
     "試してみるしかありません。印のマスを逆にして進めると、矛盾が起こります。"},
    // Any genre: the step taken from the solution.
    {"trial",
     "Only a trial settles this from here: the opposite at the marked place, followed through, "
     "leads to a contradiction, so it is as shown.",
     "ここからは試してみるしかありません。印の場所を逆にして進めると矛盾が起こるので、こうなります"
     "。"},
};

// Copies the text in one pass and replaces each placeholder on the way: "The {0} already has its
// {0} lights" with the values {3} becomes "The 3 already has its 3 lights". Working byte by byte
// suits the Japanese text as long as it is UTF-8, where no byte of a multi-byte character can
// equal a brace or a digit.
std::string fill(std::string_view text, const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test comes before the reads of i + 1 and i + 2, so a brace near the end of
        // the text is never read past. Only a single digit counts as a placeholder: "{10}" or
        // "{x}" is copied as it stands, which limits a sentence to the values 0 to 9.
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            text[i + 1] <= '9') {
            // The digit test above keeps this between 0 and 9, so the cast to an unsigned type
            // cannot wrap.
            const auto index = static_cast<std::size_t>(text[i + 1] - '0');
            // A step with fewer values than the sentence asks for shows a question mark instead of
            // reading past the vector. Surplus values are ignored.
            out += index < values.size() ? std::to_string(values[index]) : std::string("?");
            // Steps onto the closing brace, and the loop's own ++i then passes it. With {0} at i =
            // 4, i becomes 6 here and copying resumes at 7; without this the "0}" would be printed
            // after the value.
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace

// Scans the table from the top on every call, which is cheap for one hint at a time. The strings
// returned are new copies, so they stay valid after the step is gone.
HintReason reasonFor(const DeductionStep& step) {
    for (const ReasonText& text : kReasons) {
        if (text.rule == step.rule) {
            return {fill(text.en, step.values), fill(text.ja, step.values)};
        }
    }
    // Reached when no row matches, so a solver can gain a rule before its sentence is written. The
    // rule name shows which row to add; the step's values are not used.
    return {"This follows from the rules (" + step.rule + ").",
            "規則からこう決まります（" + step.rule + "）。"};
}

}  // namespace lumisk::solver

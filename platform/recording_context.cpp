// Recording of drawing calls.
#include "platform/recording_context.h"

#include <cstdio>

namespace lumisk {

namespace {

// Turns drawing calls into Operation entries appended to operations_, and that list into text on
// demand. The overrides flatten their arguments to doubles and pass them to record(), so the list
// keeps the order of the calls. toString() renders one entry and dump() joins them, which gives a
// single string to compare.
std::vector<double> rectNumbers(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Shortest text that reads back as the same float: 2.5, 30, 0.333333.
std::string number(double v) {
    // %g gives up to six significant digits and drops trailing zeros: 0.1f, held as
    // 0.100000001490116, prints as 0.1.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

}  // namespace

std::string RecordingContext::Operation::toString() const {
    std::string out = name;
    for (double v : numbers) {
        out += ' ';
        out += number(v);
    }
    // These two print their text even when it is empty, so an empty string shows up as a pair of
    // quotes.
    if (!text.empty() || name == "showTextAtPoint" || name == "selectFont") {
        out += " \"" + text + "\"";
    }
    return out;
}

std::string RecordingContext::dump() const {
    std::string out;
    for (const Operation& op : operations_) {
        out += op.toString();
        out += '\n';
    }
    return out;
}

void RecordingContext::record(const char* name, std::vector<double> numbers, std::string text) {
    operations_.push_back({name, std::move(numbers), std::move(text)});
}

void RecordingContext::setLineWidth(float width) {
    record("setLineWidth", {width});
}
void RecordingContext::setStrokeColor(const Color& c) {
    record("setStrokeColor", {c.red, c.green, c.blue, c.alpha});
}
void RecordingContext::setFillColor(const Color& c) {
    record("setFillColor", {c.red, c.green, c.blue, c.alpha});
}
void RecordingContext::moveToPoint(float x, float y) {
    record("moveToPoint", {x, y});
}
void RecordingContext::addLineToPoint(float x, float y) {
    record("addLineToPoint", {x, y});
}
void RecordingContext::addRect(const Rect& rect) {
    record("addRect", rectNumbers(rect));
}
void RecordingContext::addEllipseInRect(const Rect& rect) {
    record("addEllipseInRect", rectNumbers(rect));
}
void RecordingContext::strokePath() {
    record("strokePath", {});
}
void RecordingContext::drawPath(PathDrawingMode mode) {
    // The enumerator's number is stored, so recorded values shift if the enum is reordered.
    record("drawPath", {static_cast<double>(mode)});
}
void RecordingContext::fillRect(const Rect& rect) {
    record("fillRect", rectNumbers(rect));
}
void RecordingContext::fillEllipseInRect(const Rect& rect) {
    record("fillEllipseInRect", rectNumbers(rect));
}
void RecordingContext::strokeRect(const Rect& rect) {
    record("strokeRect", rectNumbers(rect));
}
void RecordingContext::selectFont(std::string_view name, float size, TextEncoding encoding) {
    record("selectFont", {size, static_cast<double>(encoding)}, std::string(name));
}
void RecordingContext::setCharacterSpacing(float spacing) {
    record("setCharacterSpacing", {spacing});
}
void RecordingContext::setTextDrawingMode(TextDrawingMode mode) {
    record("setTextDrawingMode", {static_cast<double>(mode)});
}
void RecordingContext::setTextMatrix(const AffineTransform& m) {
    record("setTextMatrix", {m.a, m.b, m.c, m.d, m.tx, m.ty});
}
void RecordingContext::showTextAtPoint(float x, float y, std::string_view bytes) {
    // The bytes are copied, as the view may not outlive the call, and are kept undecoded.
    record("showTextAtPoint", {x, y}, std::string(bytes));
}

}  // namespace lumisk

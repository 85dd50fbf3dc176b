// A drawing context that draws nothing and records every call with its arguments, so tests
// can compare what a view drew against the numbers it must use.
#pragma once

#include <string>
#include <vector>

#include "platform/drawing_context.h"

namespace lumisk {

class RecordingContext : public DrawingContext {
public:
    struct Operation {
        // The operation's name, as in the interface ("addRect", "drawPath"...).
        std::string name;
        // Its numeric arguments in order: colours as red, green, blue, alpha; rectangles as
        // x, y, width, height; modes and encodings as their numbers; a matrix as a, b, c,
        // d, tx, ty.
        std::vector<double> numbers;
        // The font name of selectFont, the bytes of showTextAtPoint.
        std::string text;
        // "addRect 1 2 3 4", "showTextAtPoint 7 25 \"3\"".
        std::string toString() const;
    };

    const std::vector<Operation>& operations() const { return operations_; }
    void clear() { operations_.clear(); }
    // Every operation's toString(), one a line.
    std::string dump() const;

    void setLineWidth(float width) override;
    void setStrokeColor(const Color& color) override;
    void setFillColor(const Color& color) override;
    void moveToPoint(float x, float y) override;
    void addLineToPoint(float x, float y) override;
    void addRect(const Rect& rect) override;
    void addEllipseInRect(const Rect& rect) override;
    void strokePath() override;
    void drawPath(PathDrawingMode mode) override;
    void fillRect(const Rect& rect) override;
    void fillEllipseInRect(const Rect& rect) override;
    void strokeRect(const Rect& rect) override;
    void selectFont(std::string_view name, float size, TextEncoding encoding) override;
    void setCharacterSpacing(float spacing) override;
    void setTextDrawingMode(TextDrawingMode mode) override;
    void setTextMatrix(const AffineTransform& matrix) override;
    void showTextAtPoint(float x, float y, std::string_view bytes) override;

private:
    void record(const char* name, std::vector<double> numbers, std::string text = {});
    std::vector<Operation> operations_;
};

}  // namespace lumisk

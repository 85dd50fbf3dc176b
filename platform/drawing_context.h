// The 2-D drawing context the board views draw through: line width, stroke and fill
// colours, paths of lines, rectangles and ellipses, direct fills and strokes, and text of a
// selected font at a baseline point under a text matrix. Coordinates are view points with
// the origin at the top left and y growing downwards. Plain C++: one implementation paints
// with QPainter (painter_context.h), another records the calls for tests
// (recording_context.h).
#pragma once

#include <string_view>

namespace lumisk {

// Four components from 0 to 1.
struct Color {
    float red = 0;
    float green = 0;
    float blue = 0;
    float alpha = 1;
    bool operator==(const Color&) const = default;
};

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    float width = 0;
    float height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    Size size() const { return {width, height}; }
    bool operator==(const Rect&) const = default;
};

// (x', y') = (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;
    static AffineTransform makeScale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    bool operator==(const AffineTransform&) const = default;
};

// The modes of drawPath(); the numbers are the ones the board views pass.
enum class PathDrawingMode { kFill = 0, kEOFill = 1, kStroke = 2, kFillStroke = 3 };
enum class TextDrawingMode { kFill = 0, kStroke = 1, kFillStroke = 2, kInvisible = 3 };
// How showTextAtPoint() reads its bytes: kMacRoman maps every byte to one character of the
// Mac OS Roman set; kFontSpecific reads bytes as Latin-1.
enum class TextEncoding { kFontSpecific = 0, kMacRoman = 1 };

class DrawingContext {
public:
    virtual ~DrawingContext() = default;

    virtual void setLineWidth(float width) = 0;
    virtual void setStrokeColor(const Color& color) = 0;
    virtual void setFillColor(const Color& color) = 0;

    // Path building. moveToPoint starts a new open subpath; addRect and addEllipseInRect add
    // closed subpaths. Drawing the path (strokePath, drawPath) empties it.
    virtual void moveToPoint(float x, float y) = 0;
    virtual void addLineToPoint(float x, float y) = 0;
    virtual void addRect(const Rect& rect) = 0;
    virtual void addEllipseInRect(const Rect& rect) = 0;
    virtual void strokePath() = 0;
    virtual void drawPath(PathDrawingMode mode) = 0;

    // Direct drawing; the current path is left alone.
    virtual void fillRect(const Rect& rect) = 0;
    virtual void fillEllipseInRect(const Rect& rect) = 0;
    virtual void strokeRect(const Rect& rect) = 0;

    // Text. The text matrix maps glyph space (y up) to view points; a scale with a negative
    // y factor makes text stand upright in the y-down coordinates.
    virtual void selectFont(std::string_view name, float size, TextEncoding encoding) = 0;
    virtual void setCharacterSpacing(float spacing) = 0;
    virtual void setTextDrawingMode(TextDrawingMode mode) = 0;
    virtual void setTextMatrix(const AffineTransform& matrix) = 0;
    // Draws single-byte text with its baseline starting at (x, y), in the fill colour.
    virtual void showTextAtPoint(float x, float y, std::string_view bytes) = 0;
};

}  // namespace lumisk

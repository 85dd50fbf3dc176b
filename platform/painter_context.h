// The drawing context on a QPainter: what the board views draw on screen, into images for
// lumisk-tool render and in the drawing benchmarks.
#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QString>
#include <vector>

#include "platform/drawing_context.h"

namespace lumisk {

QColor toQColor(const Color& color);

// Decodes single-byte text in the given encoding.
QString decodeText(std::string_view bytes, TextEncoding encoding);

class PainterContext : public DrawingContext {
public:
    // Draws on an active painter, which must outlive this context. Turns antialiasing on;
    // the painter's state is restored when the context is destroyed.
    explicit PainterContext(QPainter& painter);
    ~PainterContext() override;
    PainterContext(const PainterContext&) = delete;
    PainterContext& operator=(const PainterContext&) = delete;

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
    // One subpath of the current path.
    struct Subpath {
        enum class Kind { kRect, kEllipse, kPolyline };
        Kind kind;
        QRectF rect;                  // kRect, kEllipse
        std::vector<QPointF> points;  // kPolyline: from its moveToPoint on
    };

    QPainterPath buildPath() const;
    // Draws the path in the painter's fast shapes when the result is the same as drawing it
    // as one path; false (nothing drawn) when it is not.
    bool drawSimplePath(PathDrawingMode mode);
    // Strokes the rectangles of the path, all of them outlines alone, with the square pen
    // from copies; false (nothing drawn) when copies would not look the same.
    bool drawOutlineCopies();
    // Fills ellipses in one colour; with a `lineWidth` above 0, strokes their outlines in
    // that colour instead (rings).
    void drawEllipses(const std::vector<QRectF>& ellipses, const QColor& color,
                      double lineWidth = 0);
    // Copies a line of text (its glyph runs, their bounds in glyph space and the line's
    // number in the glyph cache) drawn with the painter's current mapping, when the copy gives
    // the pixels drawing it would; false (nothing drawn) otherwise.
    bool copyText(const QList<QGlyphRun>& runs, const QRectF& bounds, quint64 key);
    void strokeShape(const QPainterPath& path);
    void fillShape(const QPainterPath& path);

    QPainter& painter_;
    std::vector<Subpath> subpaths_;
    QPen pen_;
    QColor fill_;
    QFont font_;
    TextEncoding encoding_ = TextEncoding::kMacRoman;
    TextDrawingMode textMode_ = TextDrawingMode::kFill;
    AffineTransform textMatrix_;
};

}  // namespace lumisk

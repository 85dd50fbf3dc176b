// The drawing context on a QPainter.
#include "platform/painter_context.h"

#include <QPaintDevice>
#include <QTransform>
#include <array>

namespace lumisk {

namespace {

// Mac OS Roman, bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> kMacRomanHigh{
    u'\u00C4', u'\u00C5', u'\u00C7', u'\u00C9', u'\u00D1', u'\u00D6', u'\u00DC', u'\u00E1',
    u'\u00E0', u'\u00E2', u'\u00E4', u'\u00E3', u'\u00E5', u'\u00E7', u'\u00E9', u'\u00E8',
    u'\u00EA', u'\u00EB', u'\u00ED', u'\u00EC', u'\u00EE', u'\u00EF', u'\u00F1', u'\u00F3',
    u'\u00F2', u'\u00F4', u'\u00F6', u'\u00F5', u'\u00FA', u'\u00F9', u'\u00FB', u'\u00FC',
    u'\u2020', u'\u00B0', u'\u00A2', u'\u00A3', u'\u00A7', u'\u2022', u'\u00B6', u'\u00DF',
    u'\u00AE', u'\u00A9', u'\u2122', u'\u00B4', u'\u00A8', u'\u2260', u'\u00C6', u'\u00D8',
    u'\u221E', u'\u00B1', u'\u2264', u'\u2265', u'\u00A5', u'\u00B5', u'\u2202', u'\u2211',
    u'\u220F', u'\u03C0', u'\u222B', u'\u00AA', u'\u00BA', u'\u03A9', u'\u00E6', u'\u00F8',
    u'\u00BF', u'\u00A1', u'\u00AC', u'\u221A', u'\u0192', u'\u2248', u'\u2206', u'\u00AB',
    u'\u00BB', u'\u2026', u'\u00A0', u'\u00C0', u'\u00C3', u'\u00D5', u'\u0152', u'\u0153',
    u'\u2013', u'\u2014', u'\u201C', u'\u201D', u'\u2018', u'\u2019', u'\u00F7', u'\u25CA',
    u'\u00FF', u'\u0178', u'\u2044', u'\u20AC', u'\u2039', u'\u203A', u'\uFB01', u'\uFB02',
    u'\u2021', u'\u00B7', u'\u201A', u'\u201E', u'\u2030', u'\u00C2', u'\u00CA', u'\u00C1',
    u'\u00CB', u'\u00C8', u'\u00CD', u'\u00CE', u'\u00CF', u'\u00CC', u'\u00D3', u'\u00D4',
    u'\uF8FF', u'\u00D2', u'\u00DA', u'\u00DB', u'\u00D9', u'\u0131', u'\u02C6', u'\u02DC',
    u'\u00AF', u'\u02D8', u'\u02D9', u'\u02DA', u'\u00B8', u'\u02DD', u'\u02DB', u'\u02C7'};

QRectF toQRect(const Rect& r) {
    return QRectF(r.x, r.y, r.width, r.height);
}

bool opaque(const QColor& c) {
    return c.alpha() == 255;
}

}  // namespace

QColor toQColor(const Color& c) {
    return QColor::fromRgbF(c.red, c.green, c.blue, c.alpha);
}

QString decodeText(std::string_view bytes, TextEncoding encoding) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80 || encoding != TextEncoding::kMacRoman) {
            text.append(QChar(byte));
        } else {
            text.append(QChar(kMacRomanHigh[byte - 0x80]));
        }
    }
    return text;
}

PainterContext::PainterContext(QPainter& painter) : painter_(painter) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    pen_ = QPen(QColor(Qt::black), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen_.setMiterLimit(10.0);
    fill_ = QColor(Qt::black);
    path_.setFillRule(Qt::WindingFill);
    font_.setHintingPreference(QFont::PreferNoHinting);
}

PainterContext::~PainterContext() {
    painter_.restore();
}

void PainterContext::setLineWidth(float width) {
    pen_.setWidthF(width);
}

void PainterContext::setStrokeColor(const Color& color) {
    pen_.setColor(toQColor(color));
}

void PainterContext::setFillColor(const Color& color) {
    fill_ = toQColor(color);
}

void PainterContext::moveToPoint(float x, float y) {
    path_.moveTo(x, y);
    onlyRects_ = false;
}

void PainterContext::addLineToPoint(float x, float y) {
    if (path_.elementCount() == 0) {
        path_.moveTo(x, y);  // no current point: the line starts here
    } else {
        path_.lineTo(x, y);
    }
    onlyRects_ = false;
}

void PainterContext::addRect(const Rect& rect) {
    path_.addRect(toQRect(rect));
    if (onlyRects_) {
        rects_.push_back(toQRect(rect));
    }
}

void PainterContext::addEllipseInRect(const Rect& rect) {
    path_.addEllipse(toQRect(rect));
    onlyRects_ = false;
}

void PainterContext::strokeShape(const QPainterPath& path) {
    painter_.strokePath(path, pen_);
}

void PainterContext::fillShape(const QPainterPath& path) {
    painter_.fillPath(path, fill_);
}

void PainterContext::strokePath() {
    drawPath(PathDrawingMode::kStroke);
}

void PainterContext::drawPath(PathDrawingMode mode) {
    const bool fill = mode != PathDrawingMode::kStroke;
    const bool stroke = mode == PathDrawingMode::kStroke || mode == PathDrawingMode::kFillStroke;
    // Opaque rectangles drawn one by one look exactly like their union filled or stroked
    // at once, and the painter draws them much faster than a general path.
    if (onlyRects_ && !rects_.empty() && mode != PathDrawingMode::kEOFill &&
        (!fill || opaque(fill_)) && (!stroke || opaque(pen_.color()))) {
        if (fill) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(fill_);
            painter_.drawRects(rects_.data(), static_cast<int>(rects_.size()));
        }
        if (stroke) {
            painter_.setPen(pen_);
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRects(rects_.data(), static_cast<int>(rects_.size()));
        }
    } else {
        if (fill) {
            path_.setFillRule(mode == PathDrawingMode::kEOFill ? Qt::OddEvenFill : Qt::WindingFill);
            fillShape(path_);
        }
        if (stroke) {
            strokeShape(path_);
        }
    }
    path_.clear();
    path_.setFillRule(Qt::WindingFill);
    rects_.clear();
    onlyRects_ = true;
}

void PainterContext::fillRect(const Rect& rect) {
    painter_.fillRect(toQRect(rect), fill_);
}

void PainterContext::fillEllipseInRect(const Rect& rect) {
    QPainterPath path;
    path.addEllipse(toQRect(rect));
    fillShape(path);
}

void PainterContext::strokeRect(const Rect& rect) {
    painter_.setPen(pen_);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(toQRect(rect));
}

void PainterContext::selectFont(std::string_view name, float size, TextEncoding encoding) {
    font_.setFamily(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    // A font size is in view points; QFont's point size is converted with the device's
    // resolution, so undo that conversion.
    const int dpi = painter_.device() ? painter_.device()->logicalDpiY() : 72;
    font_.setPointSizeF(size > 0 ? size * 72.0 / (dpi > 0 ? dpi : 72) : 0.01);
    encoding_ = encoding;
}

void PainterContext::setCharacterSpacing(float spacing) {
    font_.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
}

void PainterContext::setTextDrawingMode(TextDrawingMode mode) {
    textMode_ = mode;
}

void PainterContext::setTextMatrix(const AffineTransform& matrix) {
    textMatrix_ = matrix;
}

void PainterContext::showTextAtPoint(float x, float y, std::string_view bytes) {
    if (textMode_ == TextDrawingMode::kInvisible || bytes.empty()) {
        return;
    }
    const QString text = decodeText(bytes, encoding_);
    painter_.save();
    painter_.translate(x, y);
    // Qt lays glyphs out with y growing downwards, the text matrix expects glyph space with
    // y growing upwards: flip the glyphs first, then apply the matrix at the baseline.
    const QTransform flip = QTransform::fromScale(1, -1);
    const QTransform matrix(textMatrix_.a, textMatrix_.b, textMatrix_.c, textMatrix_.d, 0, 0);
    painter_.setTransform(flip * matrix, true);
    if (textMode_ == TextDrawingMode::kFill) {
        painter_.setFont(font_);
        painter_.setPen(fill_);
        painter_.drawText(QPointF(0, 0), text);
    } else {
        QPainterPath outline;
        outline.addText(QPointF(0, 0), font_, text);
        if (textMode_ != TextDrawingMode::kStroke) {
            fillShape(outline);
        }
        if (textMode_ != TextDrawingMode::kFill) {
            strokeShape(outline);
        }
    }
    painter_.restore();
}

}  // namespace lumisk

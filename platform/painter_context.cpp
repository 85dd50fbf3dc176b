// The drawing context on a QPainter.
#include "platform/painter_context.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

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

// Glyphs of lines of text laid out once: boards draw the same few numbers in one font
// hundreds of times, and laying them out was most of the cost of drawing them. The cache is
// emptied when the application object goes, before the fonts it holds become invalid.
class GlyphRunCache {
public:
    static GlyphRunCache& shared() {
        static GlyphRunCache cache;
        static const bool registered = [] {
            qAddPostRoutine([] { cache.clear(); });
            return true;
        }();
        (void)registered;
        return cache;
    }

    // A line of text laid out: its glyphs placed from the start of the baseline (what
    // drawText() lays out at a point), the box they fill, and a number no other line laid
    // out in the process has, to key what is made of it.
    struct Line {
        QList<QGlyphRun> runs;
        QRectF bounds;
        quint64 id = 0;
    };

    // The line of `text` in `font` on `device`.
    const Line& runs(const QString& text, const QFont& font, QPaintDevice* device) {
        const int dpi = device ? device->logicalDpiY() : 0;
        if (!keyedFont_ || dpi != keyedDpi_ || !(font == *keyedFont_)) {
            keyedFont_ = font;
            keyedDpi_ = dpi;
            const QString fontKey = QString::number(dpi) + QLatin1Char('\n') + font.toString();
            const auto known = fontIds_.find(fontKey);
            fontId_ =
                known != fontIds_.end()
                    ? known->second
                    : fontIds_.emplace(fontKey, static_cast<int>(fontIds_.size())).first->second;
        }
        std::pair<int, QString> key(fontId_, text);
        if (const auto it = runs_.find(key); it != runs_.end()) {
            return it->second;
        }
        if (runs_.size() >= 4096) {
            runs_.clear();
        }
        QTextLayout layout(text, font, device);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        Line laid{layout.glyphRuns(), QRectF(), ++lastId_};
        // The runs are placed from the line's top; move them to its baseline.
        for (QGlyphRun& run : laid.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& position : positions) {
                position.ry() -= line.ascent();
            }
            // The run's box is the line's, from its top; moved with the glyphs.
            laid.bounds |= run.boundingRect().translated(0, -line.ascent());
            run.setPositions(positions);
        }
        return runs_.emplace(std::move(key), std::move(laid)).first->second;
    }

    void clear() {
        runs_.clear();
        fontIds_.clear();
        keyedFont_.reset();
    }

private:
    std::map<std::pair<int, QString>, Line> runs_;
    std::map<QString, int> fontIds_;
    std::optional<QFont> keyedFont_;
    int keyedDpi_ = -1;
    int fontId_ = -1;
    quint64 lastId_ = 0;
};

// Shapes drawn once onto clear images and copied: discs and rings by their place within the
// device pixel, size, line width and colour, and rectangle outlines likewise. They are kept
// for the thread's later contexts too: a board redrawn in part makes a new context for each
// rectangle, and stroking its frame again each time cost more than the rest of the redraw.
// Each map is emptied when it grows past its bound.
struct DiscKey {
    int x, y, width, height;
    int lineWidth;  // 0 for a disc
    QRgb color;
    auto operator<=>(const DiscKey&) const = default;
};

// An outline's place within its device pixel, its size and line width in device pixels,
// exactly, and its colour.
struct OutlineKey {
    double x, y, width, height, lineWidth;
    QRgb color;
    auto operator<=>(const OutlineKey&) const = default;
};

struct OutlineCopy {
    QImage image;
    // Wholly clear pixels inside the outline, which a copy leaves out; empty for none.
    QRect hole;
};

// A line of text placed in a copy: the glyph cache's key of the line (font, resolution and
// text) and the mapping from glyph space to the copy's pixels.
struct TextPlaceKey {
    quint64 line;
    double m11, m12, m21, m22, dx, dy;
    auto operator<=>(const TextPlaceKey&) const = default;
};

// What a placed line touches: the copy's size, and the box of the pixels its glyphs cover
// at all (empty for none); `whole` is false when the glyphs reached the copy's edge, so the
// copy would not hold all of them.
struct TextFootprint {
    QSize size;
    QRect ink;
    bool whole = true;
};

// A placed line drawn in one colour over pixels of one value.
struct TextCopyKey {
    TextPlaceKey place;
    QRgb color;
    uint backdrop;
    auto operator<=>(const TextCopyKey&) const = default;
};

struct CopyCache {
    std::map<DiscKey, QImage> discs;
    std::map<OutlineKey, OutlineCopy> outlines;
    std::map<TextPlaceKey, TextFootprint> footprints;
    std::map<TextCopyKey, QImage> texts;

    static CopyCache& local() {
        thread_local CopyCache cache;
        return cache;
    }
};

// The largest rectangle centred in `image` (grown from its middle row and column) whose
// pixels are all clear; empty when the middle pixel is not.
QRect clearMiddle(const QImage& image) {
    const auto clear = [&](int x, int y) {
        return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] == 0;
    };
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    if (image.isNull() || !clear(cx, cy)) {
        return QRect();
    }
    int left = cx;
    int right = cx;
    int top = cy;
    int bottom = cy;
    while (left > 0 && clear(left - 1, cy)) {
        --left;
    }
    while (right + 1 < image.width() && clear(right + 1, cy)) {
        ++right;
    }
    while (top > 0 && clear(cx, top - 1)) {
        --top;
    }
    while (bottom + 1 < image.height() && clear(cx, bottom + 1)) {
        ++bottom;
    }
    // The outline is a rectangle: its clear inside is the box the middle lines reach,
    // which is checked whole before a copy relies on it.
    const QRect hole(QPoint(left, top), QPoint(right, bottom));
    for (int y = hole.top(); y <= hole.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = hole.left(); x <= hole.right(); ++x) {
            if (row[x] != 0) {
                return QRect();
            }
        }
    }
    return hole;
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
    subpaths_.push_back({Subpath::Kind::kPolyline, QRectF(), {QPointF(x, y)}});
}

void PainterContext::addLineToPoint(float x, float y) {
    if (subpaths_.empty() || subpaths_.back().kind != Subpath::Kind::kPolyline) {
        // No open subpath: the line starts where it ends.
        subpaths_.push_back({Subpath::Kind::kPolyline, QRectF(), {QPointF(x, y)}});
        return;
    }
    subpaths_.back().points.emplace_back(x, y);
}

void PainterContext::addRect(const Rect& rect) {
    subpaths_.push_back({Subpath::Kind::kRect, toQRect(rect).normalized(), {}});
}

void PainterContext::addEllipseInRect(const Rect& rect) {
    subpaths_.push_back({Subpath::Kind::kEllipse, toQRect(rect).normalized(), {}});
}

QPainterPath PainterContext::buildPath() const {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const Subpath& sub : subpaths_) {
        switch (sub.kind) {
            case Subpath::Kind::kRect:
                path.addRect(sub.rect);
                break;
            case Subpath::Kind::kEllipse:
                path.addEllipse(sub.rect);
                break;
            case Subpath::Kind::kPolyline:
                path.moveTo(sub.points.front());
                for (std::size_t i = 1; i < sub.points.size(); ++i) {
                    path.lineTo(sub.points[i]);
                }
                break;
        }
    }
    return path;
}

void PainterContext::strokeShape(const QPainterPath& path) {
    painter_.strokePath(path, pen_);
}

void PainterContext::fillShape(const QPainterPath& path) {
    painter_.fillPath(path, fill_);
}

namespace {

constexpr double kTouching = 1e-3;

bool same(double a, double b) {
    return std::abs(a - b) < kTouching;
}

// The union of axis-aligned rectangles as fewer rectangles: rows of touching or
// overlapping rectangles of one height joined, then columns of joined rows of one width.
// Drawn one by one, rectangles that share an edge would each be antialiased along it and
// leave a faint seam; joined, they are one shape as in a single path.
std::vector<QRectF> joinRects(std::vector<QRectF> rects) {
    auto join = [](std::vector<QRectF>& list, bool across) {
        std::sort(list.begin(), list.end(), [across](const QRectF& a, const QRectF& b) {
            const auto key = [across](const QRectF& r) {
                return across ? std::tuple(r.y(), r.height(), r.x())
                              : std::tuple(r.x(), r.width(), r.y());
            };
            return key(a) < key(b);
        });
        std::vector<QRectF> out;
        for (const QRectF& r : list) {
            if (!out.empty()) {
                QRectF& last = out.back();
                if (across && same(last.y(), r.y()) && same(last.height(), r.height()) &&
                    r.x() <= last.right() + kTouching) {
                    last.setRight(std::max(last.right(), r.right()));
                    continue;
                }
                if (!across && same(last.x(), r.x()) && same(last.width(), r.width()) &&
                    r.y() <= last.bottom() + kTouching) {
                    last.setBottom(std::max(last.bottom(), r.bottom()));
                    continue;
                }
            }
            out.push_back(r);
        }
        list = std::move(out);
    };
    join(rects, true);
    join(rects, false);
    return rects;
}

}  // namespace

bool PainterContext::drawSimplePath(PathDrawingMode mode) {
    const bool fill = mode != PathDrawingMode::kStroke;
    const bool stroke = mode == PathDrawingMode::kStroke || mode == PathDrawingMode::kFillStroke;
    // Only opaque shapes may be drawn one by one: translucent ones would darken where
    // they overlap, which one path does not.
    if (mode == PathDrawingMode::kEOFill || (fill && !opaque(fill_)) ||
        (stroke && !opaque(pen_.color()))) {
        return false;
    }
    const double w = pen_.widthF();
    const bool squarePen = pen_.style() == Qt::SolidLine && pen_.joinStyle() == Qt::MiterJoin &&
                           pen_.capStyle() == Qt::FlatCap && w > 0;
    if (stroke && !fill && squarePen &&
        std::all_of(subpaths_.begin(), subpaths_.end(),
                    [](const Subpath& sub) { return sub.kind == Subpath::Kind::kRect; })) {
        return drawOutlineCopies();
    }
    std::vector<QRectF> rects;
    std::vector<QRectF> ellipses;
    for (const Subpath& sub : subpaths_) {
        switch (sub.kind) {
            case Subpath::Kind::kRect:
                if (stroke && !(fill && squarePen && fill_ == pen_.color())) {
                    return false;
                }
                // Filled and stroked in one colour with square corners: the rectangle grown
                // by half the line width.
                rects.push_back(stroke ? sub.rect.adjusted(-w / 2, -w / 2, w / 2, w / 2)
                                       : sub.rect);
                break;
            case Subpath::Kind::kEllipse:
                // Outlines alone may be drawn one by one as rings; filled and stroked not.
                if (stroke && (fill || pen_.style() != Qt::SolidLine || !(w > 0))) {
                    return false;
                }
                ellipses.push_back(sub.rect);
                break;
            case Subpath::Kind::kPolyline: {
                // A stroked single segment along an axis is a rectangle of the line width.
                if (fill || !squarePen || sub.points.size() != 2) {
                    if (sub.points.size() == 1) {
                        break;  // a lone point draws nothing
                    }
                    return false;
                }
                const QPointF a = sub.points[0];
                const QPointF b = sub.points[1];
                if (a.y() == b.y()) {
                    rects.emplace_back(std::min(a.x(), b.x()), a.y() - w / 2,
                                       std::abs(b.x() - a.x()), w);
                } else if (a.x() == b.x()) {
                    rects.emplace_back(a.x() - w / 2, std::min(a.y(), b.y()), w,
                                       std::abs(b.y() - a.y()));
                } else {
                    return false;
                }
                break;
            }
        }
    }
    const QColor color = stroke && !fill ? pen_.color() : fill_;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color);
    if (!rects.empty()) {
        std::vector<QRectF> joined = joinRects(std::move(rects));
        if (painter_.hasClipping()) {
            // Rectangles wholly outside the clip (a board redrawn in part) are left out:
            // they would change no pixel, and their neighbours are joined as before.
            const QTransform device = painter_.deviceTransform();
            const QRectF clip = device.mapRect(painter_.clipBoundingRect()).adjusted(-2, -2, 2, 2);
            std::erase_if(joined, [&](const QRectF& r) {
                return !device.mapRect(r).adjusted(-1, -1, 1, 1).intersects(clip);
            });
        }
        if (!joined.empty()) {
            painter_.drawRects(joined.data(), static_cast<int>(joined.size()));
        }
    }
    drawEllipses(ellipses, color, stroke ? w : 0);
    return true;
}

bool PainterContext::drawOutlineCopies() {
    // Boards outline many rectangles of a few sizes at a few places within their pixels.
    // Stroked once onto a clear image with the pen moved by whole device pixels, an outline
    // copied back gives the pixels stroking it there does; stroking is what costs. Lines of
    // a device pixel or less are Qt's thin lines, which are left to it, as are other
    // mappings and outlines too large to copy.
    const QTransform device = painter_.deviceTransform();
    const double scale = device.m11();
    const double lineWidth = pen_.widthF() * scale;
    constexpr double kLargest = 4096;
    if (device.type() > QTransform::TxScale || scale != device.m22() || !(scale > 0) ||
        !(lineWidth > 1 && lineWidth < kLargest)) {
        return false;
    }
    const double half = lineWidth / 2;
    std::vector<QRectF> mapped;
    mapped.reserve(subpaths_.size());
    for (const Subpath& sub : subpaths_) {
        const QRectF d = device.mapRect(sub.rect);
        if (!(std::abs(d.left()) < 1e6 && std::abs(d.top()) < 1e6 && d.width() < kLargest &&
              d.height() < kLargest)) {
            return false;
        }
        mapped.push_back(d);
    }
    // Copies of outlines that reach into one pixel would each be antialiased there and
    // blend twice; one path covers it once.
    if (mapped.size() > 64) {
        return false;
    }
    const auto pixels = [half](const QRectF& d) {
        return QRectF(QPointF(std::floor(d.left() - half), std::floor(d.top() - half)),
                      QPointF(std::ceil(d.right() + half), std::ceil(d.bottom() + half)));
    };
    for (std::size_t i = 0; i < mapped.size(); ++i) {
        for (std::size_t j = i + 1; j < mapped.size(); ++j) {
            if (pixels(mapped[i]).intersects(pixels(mapped[j]))) {
                return false;
            }
        }
    }
    std::map<OutlineKey, OutlineCopy>& outlines = CopyCache::local().outlines;
    if (outlines.size() > 1024) {
        outlines.clear();
    }
    const QColor color = pen_.color();
    // Copies go to whole device pixels.
    const QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(device.inverted() * world);
    for (const QRectF& d : mapped) {
        const double left = std::floor(d.left() - half);
        const double top = std::floor(d.top() - half);
        const OutlineKey key{d.left() - left, d.top() - top, d.width(),
                             d.height(),      lineWidth,     color.rgba()};
        auto it = outlines.find(key);
        if (it == outlines.end()) {
            QImage outline(static_cast<int>(std::ceil(key.x + d.width() + half)) + 1,
                           static_cast<int>(std::ceil(key.y + d.height() + half)) + 1,
                           QImage::Format_ARGB32_Premultiplied);
            outline.fill(Qt::transparent);
            QPainter p(&outline);
            p.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(color, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setMiterLimit(pen_.miterLimit());
            QPainterPath path;
            path.addRect(QRectF(key.x, key.y, d.width(), d.height()));
            p.strokePath(path, pen);
            p.end();
            QRect hole = clearMiddle(outline);
            it = outlines.emplace(key, OutlineCopy{std::move(outline), hole}).first;
        }
        const OutlineCopy& copy = it->second;
        const QRect& hole = copy.hole;
        if (hole.width() < 64 || hole.height() < 64) {
            painter_.drawImage(QPointF(left, top), copy.image);
            continue;
        }
        // A large outline (a board's frame) is copied as the four bands around its clear
        // inside: copying clear pixels changes nothing.
        const int w = copy.image.width();
        const int h = copy.image.height();
        for (const QRect& band :
             {QRect(0, 0, w, hole.top()), QRect(0, hole.bottom() + 1, w, h - hole.bottom() - 1),
              QRect(0, hole.top(), hole.left(), hole.height()),
              QRect(hole.right() + 1, hole.top(), w - hole.right() - 1, hole.height())}) {
            if (!band.isEmpty()) {
                painter_.drawImage(QPointF(left + band.x(), top + band.y()), copy.image, band);
            }
        }
    }
    painter_.setWorldTransform(world);
    return true;
}

void PainterContext::drawEllipses(const std::vector<QRectF>& ellipses, const QColor& color,
                                  double lineWidth) {
    // Boards draw many discs (and rings) of one size at the same place within their pixels.
    // Such a disc drawn once onto a clear image and copied at whole pixels gives the very
    // pixels that drawing it there does; copying is much faster. Other mappings draw each
    // disc. How a disc is drawn does not depend on how many there are: a board redrawn in
    // part draws its discs exactly as the whole board drawn again would.
    const bool rings = lineWidth > 0;
    if (rings) {
        painter_.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter_.setBrush(Qt::NoBrush);
    }
    const QTransform device = painter_.deviceTransform();
    if (device.type() > QTransform::TxScale || !device.isInvertible() ||
        (rings && device.m11() != device.m22())) {
        for (const QRectF& e : ellipses) {
            painter_.drawEllipse(e);
        }
        return;
    }
    // A ring's line reaches half its width outside the ellipse.
    const double half = rings ? lineWidth * std::abs(device.m11()) / 2 : 0;
    // Copies go to whole device pixels: undo whatever lies between the world and the device
    // (the pixel ratio of the device, or of the image a widget is rendered into).
    std::map<DiscKey, QImage>& discs = CopyCache::local().discs;
    if (discs.size() > 1024) {
        discs.clear();
    }
    const QTransform world = painter_.worldTransform();
    painter_.setWorldTransform(device.inverted() * world);
    for (const QRectF& e : ellipses) {
        const QRectF d = device.mapRect(e);
        const double left = std::floor(d.left() - half);
        const double top = std::floor(d.top() - half);
        // The disc's offset within its image and its size, to 1/256 of a pixel.
        const DiscKey key{static_cast<int>(std::lround((d.left() - left) * 256)),
                          static_cast<int>(std::lround((d.top() - top) * 256)),
                          static_cast<int>(std::lround(d.width() * 256)),
                          static_cast<int>(std::lround(d.height() * 256)),
                          static_cast<int>(std::lround(half * 2 * 256)),
                          color.rgba()};
        auto it = discs.find(key);
        if (it == discs.end()) {
            QImage disc(static_cast<int>(std::ceil(key.x / 256.0 + d.width() + half + 2)),
                        static_cast<int>(std::ceil(key.y / 256.0 + d.height() + half + 2)),
                        QImage::Format_ARGB32_Premultiplied);
            disc.fill(Qt::transparent);
            QPainter p(&disc);
            p.setRenderHint(QPainter::Antialiasing, true);
            if (rings) {
                p.setPen(
                    QPen(color, key.lineWidth / 256.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
                p.setBrush(Qt::NoBrush);
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(color);
            }
            p.drawEllipse(
                QRectF(key.x / 256.0, key.y / 256.0, key.width / 256.0, key.height / 256.0));
            p.end();
            it = discs.emplace(key, std::move(disc)).first;
        }
        painter_.drawImage(QPointF(left, top), it->second);
    }
    painter_.setWorldTransform(world);
}

void PainterContext::strokePath() {
    drawPath(PathDrawingMode::kStroke);
}

void PainterContext::drawPath(PathDrawingMode mode) {
    if (!subpaths_.empty() && !drawSimplePath(mode)) {
        QPainterPath path = buildPath();
        if (mode != PathDrawingMode::kStroke) {
            path.setFillRule(mode == PathDrawingMode::kEOFill ? Qt::OddEvenFill : Qt::WindingFill);
            fillShape(path);
        }
        if (mode == PathDrawingMode::kStroke || mode == PathDrawingMode::kFillStroke) {
            strokeShape(path);
        }
    }
    subpaths_.clear();
}

void PainterContext::fillRect(const Rect& rect) {
    // Qt hands a translucent fill of 96 spans or more (a span per row, and one per
    // antialiased edge of it) to its thread pool and waits for it, which costs many times
    // what the fill itself does. So a tall translucent rectangle is filled in bands of
    // whole device rows: each band covers its pixels as the whole rectangle does.
    constexpr double kBandRows = 24;
    const QRectF r = toQRect(rect).normalized();
    const QTransform device = painter_.deviceTransform();
    const double sy = device.m22();
    const double rows = r.height() * sy;
    if (opaque(fill_) || device.type() > QTransform::TxScale || !(sy > 0) ||
        !(rows > kBandRows && rows < 65536)) {
        painter_.fillRect(r, fill_);
        return;
    }
    const double dy = device.dy();
    double top = r.top();
    while (top < r.bottom()) {
        double next = std::min(r.bottom(), (std::floor(top * sy + dy) + kBandRows - dy) / sy);
        if (!(next > top)) {
            next = r.bottom();  // coordinates too large to cut at whole rows
        }
        painter_.fillRect(QRectF(r.left(), top, r.width(), next - top), fill_);
        top = next;
    }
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

bool PainterContext::copyText(const QList<QGlyphRun>& runs, const QRectF& bounds, quint64 key) {
    // Boards draw the same few numbers hundreds of times, each over pixels of one colour (a
    // cell's fill or the background), and blending the glyphs is what costs. A line drawn
    // once over that colour at the same place within its pixels, with the same mapping,
    // gives the very pixels that drawing it there does, so the pixels its glyphs touch are
    // copied instead, whenever they all hold one value now. Anything else is drawn.
    QPaintDevice* device = painter_.device();
    if (device == nullptr || device->devType() != QInternal::Image ||
        painter_.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter_.opacity() != 1.0) {
        return false;
    }
    QImage& target = *static_cast<QImage*>(device);
    if (target.format() != QImage::Format_ARGB32_Premultiplied &&
        target.format() != QImage::Format_RGB32 && target.format() != QImage::Format_ARGB32) {
        return false;
    }
    const QTransform toDevice = painter_.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || runs.isEmpty()) {
        return false;
    }
    // Only glyphs the painter draws from its glyph cache, as images placed at whole pixels,
    // look the same wherever they are; larger ones are filled as outlines, whose edges
    // depend on the place by rounding.
    static const double largestCached = [] {
        const int size = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return 0.9 * (size > 0 ? size : 64);
    }();
    const double pixelSize = runs.front().rawFont().pixelSize();
    if (!(pixelSize * pixelSize * std::abs(toDevice.determinant()) <
          largestCached * largestCached)) {
        return false;
    }
    for (const QGlyphRun& run : runs) {
        if (run.rawFont().pixelSize() != pixelSize) {
            return false;
        }
    }
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const QRectF reach = toDevice.mapRect(bounds).translated(-origin);
    constexpr double kLargest = 512;
    if (!(std::abs(origin.x()) < 1e6 && std::abs(origin.y()) < 1e6 && reach.width() < kLargest &&
          reach.height() < kLargest)) {
        return false;
    }
    // The copy's pixels are whole device pixels: the line keeps its place within them.
    constexpr int kMargin = 3;
    const double floorX = std::floor(origin.x());
    const double floorY = std::floor(origin.y());
    const int padLeft = static_cast<int>(std::ceil(std::max(0.0, -reach.left()))) + kMargin;
    const int padTop = static_cast<int>(std::ceil(std::max(0.0, -reach.top()))) + kMargin;
    const QSize size(padLeft + static_cast<int>(std::ceil(std::max(0.0, reach.right()))) + kMargin,
                     padTop + static_cast<int>(std::ceil(std::max(0.0, reach.bottom()))) + kMargin);
    const QTransform toCopy =
        toDevice * QTransform::fromTranslate(padLeft - floorX, padTop - floorY);
    const TextPlaceKey place{key,          toCopy.m11(), toCopy.m12(), toCopy.m21(),
                             toCopy.m22(), toCopy.dx(),  toCopy.dy()};
    CopyCache& cache = CopyCache::local();
    auto footprint = cache.footprints.find(place);
    if (footprint == cache.footprints.end()) {
        if (cache.footprints.size() > 4096) {
            cache.footprints.clear();
        }
        // The pixels the glyphs cover at all: drawn opaque onto clear pixels, exactly those
        // are no longer clear.
        QImage ink(size, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        QPainter p(&ink);
        p.setRenderHints(painter_.renderHints());
        p.setWorldTransform(toCopy);
        p.setPen(QColor(Qt::black));
        for (const QGlyphRun& run : runs) {
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        p.end();
        QRect box;
        for (int y = 0; y < ink.height(); ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
            int left = -1;
            int right = -1;
            for (int x = 0; x < ink.width(); ++x) {
                if (row[x] != 0) {
                    right = x;
                    if (left < 0) {
                        left = x;
                    }
                }
            }
            if (left >= 0) {
                box |= QRect(left, y, right - left + 1, 1);
            }
        }
        const bool whole =
            box.isEmpty() || (box.left() > 0 && box.top() > 0 && box.right() < size.width() - 1 &&
                              box.bottom() < size.height() - 1);
        footprint = cache.footprints.emplace(place, TextFootprint{size, box, whole}).first;
    }
    if (!footprint->second.whole) {
        return false;
    }
    const QRect ink = footprint->second.ink;
    const int copyLeft = static_cast<int>(floorX) - padLeft;
    const int copyTop = static_cast<int>(floorY) - padTop;
    const QRect onTarget = ink.translated(copyLeft, copyTop) & target.rect();
    if (onTarget.isEmpty()) {
        return true;  // nothing of it lands on the image
    }
    // Every pixel the glyphs touch must hold the same value.
    const uchar* bits = target.constBits();
    const auto stride = static_cast<std::ptrdiff_t>(target.bytesPerLine());
    const uint backdrop =
        reinterpret_cast<const uint*>(bits + onTarget.top() * stride)[onTarget.left()];
    for (int y = onTarget.top(); y <= onTarget.bottom(); ++y) {
        const uint* row = reinterpret_cast<const uint*>(bits + y * stride) + onTarget.left();
        for (int x = 0; x < onTarget.width(); ++x) {
            if (row[x] != backdrop) {
                return false;
            }
        }
    }
    const TextCopyKey copyKey{place, fill_.rgba(), backdrop};
    auto copy = cache.texts.find(copyKey);
    if (copy == cache.texts.end()) {
        if (cache.texts.size() > 4096) {
            cache.texts.clear();
        }
        QImage drawn(footprint->second.size, target.format());
        drawn.fill(backdrop);
        QPainter p(&drawn);
        p.setRenderHints(painter_.renderHints());
        p.setWorldTransform(toCopy);
        p.setPen(fill_);
        for (const QGlyphRun& run : runs) {
            p.drawGlyphRun(QPointF(0, 0), run);
        }
        p.end();
        copy = cache.texts.emplace(copyKey, drawn.copy(ink)).first;
    }
    // Copied to whole device pixels, replacing what is there (the backdrop it was drawn on):
    // straight into the image's rows when nothing clips the painter (the painter drew into
    // them directly; it keeps the image unshared while it is active).
    const QImage& pixels = copy->second;
    const QPoint at(copyLeft + ink.left(), copyTop + ink.top());
    if (!painter_.hasClipping() && pixels.format() == target.format()) {
        const QRect onImage = QRect(at, pixels.size()) & target.rect();
        const auto bytes = static_cast<std::size_t>(onImage.width()) * 4;
        auto* into = const_cast<uchar*>(bits);
        const uchar* from = pixels.constBits();
        const auto fromStride = static_cast<std::ptrdiff_t>(pixels.bytesPerLine());
        for (int y = onImage.top(); y <= onImage.bottom(); ++y) {
            std::memcpy(into + y * stride + onImage.left() * 4,
                        from + (y - at.y()) * fromStride + (onImage.left() - at.x()) * 4, bytes);
        }
        return true;
    }
    painter_.setWorldTransform(toDevice.inverted() * painter_.worldTransform());
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.drawImage(at, pixels);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

void PainterContext::showTextAtPoint(float x, float y, std::string_view bytes) {
    if (textMode_ == TextDrawingMode::kInvisible || bytes.empty()) {
        return;
    }
    const QString text = decodeText(bytes, encoding_);
    // Qt lays glyphs out with y growing downwards, the text matrix expects glyph space with
    // y growing upwards: flip the glyphs first, then apply the matrix at the baseline.
    const QTransform world = painter_.worldTransform();
    const QTransform flip = QTransform::fromScale(1, -1);
    const QTransform matrix(textMatrix_.a, textMatrix_.b, textMatrix_.c, textMatrix_.d, 0, 0);
    const QTransform glyphs = flip * matrix * QTransform::fromTranslate(x, y) * world;
    painter_.setWorldTransform(glyphs);
    if (textMode_ == TextDrawingMode::kFill) {
        const GlyphRunCache::Line& line =
            GlyphRunCache::shared().runs(text, font_, painter_.device());
        if (!copyText(line.runs, line.bounds, line.id)) {
            painter_.setWorldTransform(glyphs);
            // The runs carry their own font; the painter's is not used.
            painter_.setPen(fill_);
            for (const QGlyphRun& run : line.runs) {
                painter_.drawGlyphRun(QPointF(0, 0), run);
            }
        }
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
    painter_.setWorldTransform(world);
}

}  // namespace lumisk

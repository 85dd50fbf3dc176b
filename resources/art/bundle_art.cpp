// Draws the pictures of the resource bundle (tool buttons, author button, level badges, in
// 1x and 2x forms) and writes the click sound, into the bundle folder given on the command
// line. Run by hand when the art changes; the results are committed with the bundle.
//   lumisk-bundle-art resources
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kMaxLevel = 5;

using Draw = std::function<void(QPainter&, double side)>;

// A picture of `w` x `h` points at scale 1 and 2, drawn by `draw` in points.
bool writePicture(const QDir& bundle, const QString& name, int w, int h, const Draw& draw) {
    for (int scale : {1, 2}) {
        QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        draw(painter, std::min(w, h));
        painter.end();
        const QString file = scale == 1 ? name + ".png" : name + "@2x.png";
        if (!image.save(bundle.filePath(file))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

QFont boldFont(double pixels) {
    QFont font("Helvetica");
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A rounded tile with a top-to-bottom shade of `base`.
void tile(QPainter& p, const QRectF& r, const QColor& base, double radius) {
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, base.lighter(135));
    shade.setColorAt(1, base.darker(115));
    p.setPen(QPen(base.darker(150), std::max(1.0, r.width() / 40)));
    p.setBrush(shade);
    p.drawRoundedRect(r, radius, radius);
}

QPen whiteStroke(double width) {
    return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// An arrow head at `tip` pointing along `angle` (degrees, 0 = right, y down).
void arrowHead(QPainter& p, const QPointF& tip, double angle, double size) {
    const double a = qDegreesToRadians(angle);
    const QPointF back(tip.x() - size * std::cos(a), tip.y() - size * std::sin(a));
    const QPointF side(-std::sin(a) * size * 0.6, std::cos(a) * size * 0.6);
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(back + side);
    head.lineTo(back - side);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(head);
}

void drawRetry(QPainter& p, double s) {
    tile(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), QColor(52, 120, 200), s * 0.16);
    const QRectF circle(s * 0.28, s * 0.28, s * 0.44, s * 0.44);
    p.setPen(whiteStroke(s * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawArc(circle, 100 * 16, 290 * 16);  // an almost closed circle, open at the top
    // The arrow at the arc's start (top), pointing along the circle clockwise.
    const QPointF start(s * 0.5 + s * 0.22 * std::cos(qDegreesToRadians(100.0)),
                        s * 0.5 - s * 0.22 * std::sin(qDegreesToRadians(100.0)));
    arrowHead(p, start + QPointF(s * 0.1, -s * 0.005), 0, s * 0.16);
}

void drawUndo(QPainter& p, double s) {
    tile(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), QColor(226, 140, 40), s * 0.16);
    QPainterPath hook;
    hook.moveTo(s * 0.36, s * 0.4);
    hook.lineTo(s * 0.56, s * 0.4);
    hook.cubicTo(s * 0.8, s * 0.4, s * 0.8, s * 0.72, s * 0.56, s * 0.72);
    hook.lineTo(s * 0.4, s * 0.72);
    p.setPen(whiteStroke(s * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    arrowHead(p, QPointF(s * 0.22, s * 0.4), 180, s * 0.18);
}

void drawCheck(QPainter& p, double s) {
    tile(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), QColor(60, 160, 70), s * 0.16);
    QPainterPath tick;
    tick.moveTo(s * 0.28, s * 0.52);
    tick.lineTo(s * 0.44, s * 0.68);
    tick.lineTo(s * 0.73, s * 0.32);
    p.setPen(whiteStroke(s * 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void drawQuit(QPainter& p, double s) {
    tile(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), QColor(200, 60, 60), s * 0.16);
    // A door frame with an arrow leaving through it.
    p.setPen(whiteStroke(s * 0.07));
    p.setBrush(Qt::NoBrush);
    QPainterPath door;
    door.moveTo(s * 0.5, s * 0.28);
    door.lineTo(s * 0.3, s * 0.28);
    door.lineTo(s * 0.3, s * 0.72);
    door.lineTo(s * 0.5, s * 0.72);
    p.drawPath(door);
    p.drawLine(QPointF(s * 0.42, s * 0.5), QPointF(s * 0.62, s * 0.5));
    arrowHead(p, QPointF(s * 0.76, s * 0.5), 0, s * 0.17);
}

void drawAuthor(QPainter& p, double s) {
    const QRectF ring(s * 0.06, s * 0.06, s * 0.88, s * 0.88);
    p.setPen(QPen(QColor(70, 70, 70), std::max(1.0, s * 0.05)));
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(ring);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    p.drawEllipse(QRectF(s * 0.36, s * 0.2, s * 0.28, s * 0.28));  // head
    QPainterPath body;
    body.moveTo(s * 0.22, s * 0.8);
    body.cubicTo(s * 0.22, s * 0.5, s * 0.78, s * 0.5, s * 0.78, s * 0.8);
    body.closeSubpath();
    p.drawPath(body);
}

QColor levelColor(int level) {
    static const QColor colors[kMaxLevel] = {QColor(70, 170, 80), QColor(60, 130, 210),
                                             QColor(235, 160, 40), QColor(215, 70, 60),
                                             QColor(140, 80, 190)};
    return colors[(level - 1) % kMaxLevel];
}

QPainterPath star(const QPointF& centre, double radius) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double a = qDegreesToRadians(-90.0 + 36.0 * i);
        const QPointF point(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0) {
            path.moveTo(point);
        } else {
            path.lineTo(point);
        }
    }
    path.closeSubpath();
    return path;
}

// Up to three stars in a row, the rest in a second row, within `area`.
void stars(QPainter& p, int count, const QRectF& area, const QColor& color) {
    const int perRow = std::min(count, 3);
    const int rows = count > 3 ? 2 : 1;
    const double r = std::min(area.width() / (2.2 * perRow), area.height() / (2.1 * rows));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int i = 0; i < count; ++i) {
        const int row = i < perRow ? 0 : 1;
        const int inRow = row == 0 ? perRow : count - perRow;
        const int col = row == 0 ? i : i - perRow;
        const double x = area.center().x() + (col - (inRow - 1) / 2.0) * r * 2.2;
        const double y = area.center().y() + (row - (rows - 1) / 2.0) * r * 2.1;
        p.drawPath(star(QPointF(x, y), r));
    }
}

// The coloured badge of the collection list: stars above, a light band for the level's
// name across the lower third.
void drawLevel(QPainter& p, double s, int level) {
    const QRectF r(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    tile(p, r, levelColor(level), s * 0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRect(QRectF(r.left() + s * 0.06, s * 0.64, r.width() - s * 0.12, s * 0.26));
    stars(p, level, QRectF(r.left() + s * 0.08, s * 0.1, r.width() - s * 0.16, s * 0.5), Qt::white);
}

// The dark badge of the game screen: the level's digit over a row of pips.
void drawLevelBlack(QPainter& p, double s, int level) {
    tile(p, QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88), QColor(50, 50, 50), s * 0.16);
    p.setPen(Qt::white);
    p.setFont(boldFont(s * 0.5));
    p.drawText(QRectF(0, s * 0.1, s, s * 0.58), Qt::AlignCenter, QString::number(level));
    p.setPen(Qt::NoPen);
    p.setBrush(levelColor(level).lighter(130));
    const double d = s * 0.09;
    const double gap = s * 0.04;
    const double total = level * d + (level - 1) * gap;
    for (int i = 0; i < level; ++i) {
        p.drawEllipse(QRectF(s * 0.5 - total / 2 + i * (d + gap), s * 0.7, d, d));
    }
}

void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A short, soft click: a 2.6 kHz tone with a fast attack and a quick decay, 30 ms of
// 16-bit mono PCM at 44.1 kHz.
bool writeClick(const QDir& bundle) {
    constexpr int kRate = 44100;
    constexpr int kSamples = kRate * 30 / 1000;
    std::vector<char> data;
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double envelope = std::min(1.0, t / 0.0008) * std::exp(-t / 0.0045);
        const double tone =
            std::sin(2 * M_PI * 2600 * t) * 0.7 + std::sin(2 * M_PI * 5200 * t) * 0.2;
        const auto sample = static_cast<std::int16_t>(std::lround(tone * envelope * 0.6 * 32767));
        put16(data, static_cast<std::uint16_t>(sample));
    }
    std::vector<char> wav;
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    put32(wav, static_cast<std::uint32_t>(36 + data.size()));
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, 1);  // mono
    put32(wav, kRate);
    put32(wav, kRate * 2);
    put16(wav, 2);
    put16(wav, 16);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put32(wav, static_cast<std::uint32_t>(data.size()));
    wav.insert(wav.end(), data.begin(), data.end());
    QFile file(bundle.filePath("click.wav"));
    return file.open(QIODevice::WriteOnly) &&
           file.write(wav.data(), static_cast<qint64>(wav.size())) ==
               static_cast<qint64>(wav.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumisk-bundle-art BUNDLE_DIRECTORY\n");
        return 2;
    }
    const QDir bundle(QString::fromLocal8Bit(argv[1]));
    if (!bundle.exists()) {
        std::fprintf(stderr, "no such directory: %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    // Tool buttons: background pictures of the 70-point buttons of a 320-point screen.
    ok &= writePicture(bundle, "retry", 70, 70, drawRetry);
    ok &= writePicture(bundle, "undo", 70, 70, drawUndo);
    ok &= writePicture(bundle, "check", 70, 70, drawCheck);
    ok &= writePicture(bundle, "quit", 70, 70, drawQuit);
    // Shown at its own size on the 41-point author button.
    ok &= writePicture(bundle, "author", 36, 36, drawAuthor);
    for (int level = 1; level <= kMaxLevel; ++level) {
        ok &= writePicture(bundle, QStringLiteral("level%1").arg(level), 40, 40,
                           [level](QPainter& p, double s) { drawLevel(p, s, level); });
        ok &= writePicture(bundle, QStringLiteral("level%1_black").arg(level), 36, 36,
                           [level](QPainter& p, double s) { drawLevelBlack(p, s, level); });
    }
    ok &= writeClick(bundle);
    return ok ? 0 : 1;
}

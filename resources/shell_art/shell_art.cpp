// Draws the navigation shell's pictures of the resource bundle: the list marks (resume
// button, finished mark), the opening pictures, the application icon in the sizes a
// desktop wants; and crops a rendered game screen to its board for the help pages. Run by
// hand when the art changes; the results are committed with the bundle.
//   lumisk-shell-art pictures BUNDLE
//   lumisk-shell-art crop IN.png OUT.png X Y W H
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

namespace {

using Draw = std::function<void(QPainter&, double w, double h)>;

bool save(const QImage& image, const QString& path) {
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage paint(int w, int h, int scale, const Draw& draw) {
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    draw(painter, w, h);
    painter.end();
    return image;
}

// A picture of `w` x `h` points as NAME.png and NAME@2x.png.
bool writePicture(const QDir& dir, const QString& name, int w, int h, const Draw& draw) {
    return save(paint(w, h, 1, draw), dir.filePath(name + ".png")) &&
           save(paint(w, h, 2, draw), dir.filePath(name + "@2x.png"));
}

QFont font(double pixels, bool bold) {
    QFont f("Helvetica");
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The resume button of an in-progress row: a round blue button with a play arrow.
void drawResume(QPainter& p, double w, double h) {
    const QRectF r(2, 2, w - 4, h - 4);
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, QColor(90, 160, 240));
    shade.setColorAt(1, QColor(25, 95, 200));
    p.setPen(QPen(QColor(20, 60, 130), 1.2));
    p.setBrush(shade);
    p.drawEllipse(r);
    QPainterPath arrow;
    const QPointF c = r.center();
    const double s = r.width() * 0.22;
    arrow.moveTo(c.x() - s * 0.7, c.y() - s);
    arrow.lineTo(c.x() + s * 1.05, c.y());
    arrow.lineTo(c.x() - s * 0.7, c.y() + s);
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
}

// The finished mark of a solved row: a green tick in a white disc.
void drawFinished(QPainter& p, double w, double h) {
    const QRectF r(2, 2, w - 4, h - 4);
    p.setPen(QPen(QColor(40, 130, 60), 1.5));
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(r);
    QPainterPath tick;
    tick.moveTo(r.left() + r.width() * 0.24, r.top() + r.height() * 0.52);
    tick.lineTo(r.left() + r.width() * 0.43, r.top() + r.height() * 0.72);
    tick.lineTo(r.left() + r.width() * 0.78, r.top() + r.height() * 0.30);
    QPen pen(QColor(40, 150, 60), r.width() * 0.14);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// A small board of lights among blocks, `n` cells a side in `area`: the picture of the
// opening screen and of the icon. Cells: '#' block, digit a numbered block, 'L' a light,
// '+' a lit cell, '.' a dark cell.
void drawLitBoard(QPainter& p, const QRectF& area, const char* const* rows, int n, bool lines) {
    const double cs = area.width() / n;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const QRectF cell(area.left() + x * cs, area.top() + y * cs, cs, cs);
            const char c = rows[y][x];
            if (c == '#' || (c >= '0' && c <= '4')) {
                p.fillRect(cell, QColor(18, 22, 34));
                if (c != '#') {
                    p.setPen(QColor(235, 235, 235));
                    p.setFont(font(cs * 0.6, true));
                    p.drawText(cell, Qt::AlignCenter, QString(QChar(c)));
                }
            } else if (c == 'L' || c == '+') {
                p.fillRect(cell, QColor(255, 236, 150));
            } else {
                p.fillRect(cell, QColor(46, 58, 92));
            }
        }
    }
    if (lines) {
        p.setPen(QPen(QColor(10, 14, 24), std::max(1.0, cs * 0.04)));
        for (int i = 0; i <= n; ++i) {
            p.drawLine(QPointF(area.left() + i * cs, area.top()),
                       QPointF(area.left() + i * cs, area.bottom()));
            p.drawLine(QPointF(area.left(), area.top() + i * cs),
                       QPointF(area.right(), area.top() + i * cs));
        }
    }
    // The lights: a glowing bulb in the middle of their cells.
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            if (rows[y][x] != 'L') {
                continue;
            }
            const QPointF c(area.left() + (x + 0.5) * cs, area.top() + (y + 0.5) * cs);
            QRadialGradient glow(c, cs * 0.9);
            glow.setColorAt(0, QColor(255, 255, 255, 230));
            glow.setColorAt(0.35, QColor(255, 220, 90, 160));
            glow.setColorAt(1, QColor(255, 200, 60, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(glow);
            p.drawEllipse(c, cs * 0.9, cs * 0.9);
            p.setBrush(QColor(255, 190, 40));
            p.setPen(QPen(QColor(160, 100, 0), std::max(1.0, cs * 0.05)));
            p.drawEllipse(c, cs * 0.26, cs * 0.26);
        }
    }
}

const char* const kOpeningBoard[] = {
    "++L1+", "#+++L", "+L2L+", "L+++#", "1+++L",
};

// The opening picture: a night sky over a solved board, with the name.
void drawOpening(QPainter& p, double w, double h) {
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(8, 12, 30));
    sky.setColorAt(0.55, QColor(22, 34, 74));
    sky.setColorAt(1, QColor(36, 30, 70));
    p.fillRect(QRectF(0, 0, w, h), sky);
    // A few stars.
    const double stars[][3] = {{0.12, 0.05, 1.2}, {0.33, 0.11, 0.8}, {0.71, 0.04, 1.4},
                               {0.86, 0.14, 0.9}, {0.52, 0.08, 0.7}, {0.07, 0.22, 0.8},
                               {0.93, 0.27, 1.1}, {0.24, 0.30, 0.6}, {0.62, 0.19, 0.9}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 235, 220));
    for (const auto& star : stars) {
        p.drawEllipse(QPointF(star[0] * w, star[1] * h), star[2], star[2]);
    }
    p.setFont(font(w * 0.17, true));
    const QRectF titleRect(0, h * 0.09, w, h * 0.14);
    p.setPen(QColor(255, 200, 60, 90));
    for (const QPointF& d :
         {QPointF(-1.5, 0), QPointF(1.5, 0), QPointF(0, -1.5), QPointF(0, 1.5)}) {
        p.drawText(titleRect.translated(d), Qt::AlignCenter, QStringLiteral("Lumisk"));
    }
    p.setPen(QColor(255, 244, 210));
    p.drawText(titleRect, Qt::AlignCenter, QStringLiteral("Lumisk"));
    p.setFont(font(w * 0.047, false));
    p.setPen(QColor(200, 210, 240));
    p.drawText(QRectF(0, h * 0.225, w, h * 0.05), Qt::AlignCenter,
               QStringLiteral("pencil puzzles  ·  ペンシルパズル"));
    const double side = w * 0.62;
    const QRectF board((w - side) / 2, h * 0.33, side, side);
    p.fillRect(board.adjusted(-4, -4, 4, 4), QColor(10, 14, 24));
    drawLitBoard(p, board, kOpeningBoard, 5, true);
}

// The blinking line of the opening screen.
// The opening screen's call to touch, in light yellow over a soft shadow.
void drawCallToStart(QPainter& p, double w, double h, const QString& text, double size) {
    p.setFont(font(h * size, true));
    const QRectF r(0, 0, w, h);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(r.translated(0, 1.5), Qt::AlignCenter, text);
    p.setPen(QColor(255, 236, 150));
    p.drawText(r, Qt::AlignCenter, text);
}

void drawTouchToStart(QPainter& p, double w, double h) {
    drawCallToStart(p, w, h, QStringLiteral("TOUCH TO START"), 0.6);
}

// The Japanese one ("tts_ja.png"), shown when the display language is Japanese.
void drawTouchToStartJa(QPainter& p, double w, double h) {
    drawCallToStart(p, w, h, QStringLiteral("タッチしてスタート"), 0.62);
}

const char* const kIconBoard[] = {"L+1", "+#L", "+L+"};

// The application icon: a rounded tile with a solved board of three by three cells.
void drawIcon(QPainter& p, double w, double h) {
    const QRectF tile(w * 0.04, h * 0.04, w * 0.92, h * 0.92);
    QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
    shade.setColorAt(0, QColor(40, 56, 110));
    shade.setColorAt(1, QColor(14, 18, 40));
    p.setPen(QPen(QColor(8, 10, 22), std::max(1.0, w * 0.01)));
    p.setBrush(shade);
    p.drawRoundedRect(tile, w * 0.18, h * 0.18);
    const double side = w * 0.66;
    drawLitBoard(p, QRectF((w - side) / 2, (h - side) / 2, side, side), kIconBoard, 3, true);
}

int pictures(const char* bundlePath) {
    QDir bundle(QString::fromLocal8Bit(bundlePath));
    if (!bundle.exists() || !bundle.mkpath("icons")) {
        std::fprintf(stderr, "no bundle folder %s\n", bundlePath);
        return 1;
    }
    bool ok = writePicture(bundle, "resume", 36, 36, drawResume) &&
              writePicture(bundle, "scheck", 32, 32, drawFinished) &&
              writePicture(bundle, "Default", 320, 480, drawOpening) &&
              writePicture(bundle, "tts", 220, 28, drawTouchToStart) &&
              writePicture(bundle, "tts_ja", 220, 28, drawTouchToStartJa) &&
              save(paint(256, 256, 1, drawIcon), bundle.filePath("icon.png"));
    for (int side : {48, 128, 256}) {
        ok = ok && save(paint(side, side, 1, drawIcon),
                        bundle.filePath(QStringLiteral("icons/lumisk-%1.png").arg(side)));
    }
    return ok ? 0 : 1;
}

int crop(char** argv) {
    const QImage in(QString::fromLocal8Bit(argv[0]));
    if (in.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[0]);
        return 1;
    }
    const QRect area(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                     std::atoi(argv[5]));
    return save(in.copy(area), QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "pictures") == 0) {
        return pictures(argv[2]);
    }
    if (argc == 8 && std::strcmp(argv[1], "crop") == 0) {
        return crop(argv + 2);
    }
    std::fputs(
        "usage: lumisk-shell-art pictures BUNDLE\n"
        "       lumisk-shell-art crop IN.png OUT.png X Y W H\n",
        stderr);
    return 2;
}

// The scalable icon is the same picture as the PNG icons: drawn at the PNGs' large sizes it
// matches them pixel for pixel within a small tolerance (edges are anti-aliased and the "1"
// is a shape, not a font's glyph), and the corners outside the rounded tile stay
// transparent. The 48-pixel PNG is drawn with lines widened to a whole pixel, so it is left
// out of the comparison.
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <cstdlib>

#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

const QString kIcons = QStringLiteral(LUMISK_SOURCE_DIR "/resources/icons/");

QImage drawSvg(int side) {
    QSvgRenderer svg(kIcons + "lumisk.svg");
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    if (svg.isValid()) {
        QPainter painter(&image);
        svg.render(&painter);
    }
    return image;
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
}

}  // namespace

class IconTest : public QObject {
    Q_OBJECT

private slots:
    void theSvgDrawsThePngIcon_data() {
        QTest::addColumn<int>("side");
        for (int side : {128, 256}) {
            QTest::newRow(qPrintable(QString::number(side))) << side;
        }
    }
    void theSvgDrawsThePngIcon() {
        QFETCH(int, side);
        QVERIFY(QSvgRenderer(kIcons + "lumisk.svg").isValid());
        const QImage png = QImage(kIcons + QStringLiteral("lumisk-%1.png").arg(side))
                               .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(png.size(), QSize(side, side));
        const QImage drawn = drawSvg(side);
        // Whole-picture agreement (the sum of the four channels' differences), and no
        // region far off: a missing light or block is hundreds of pixels hundreds of levels
        // apart, more than one pixel in 200.
        long total = 0;
        int farOff = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const int d = distance(png.pixel(x, y), drawn.pixel(x, y));
                total += d;
                farOff += d > 160 ? 1 : 0;
            }
        }
        const double mean = double(total) / (side * side);
        QVERIFY2(mean < 6, qPrintable(QStringLiteral("mean difference %1").arg(mean)));
        QVERIFY2(farOff < side * side / 200,
                 qPrintable(QStringLiteral("%1 pixels far off").arg(farOff)));
        QCOMPARE(qAlpha(drawn.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(drawn.pixel(side - 1, side - 1)), 0);
    }
};

}  // namespace lumisk

LUMISK_QTEST_MAIN(lumisk::IconTest)
#include "icon_test.moc"

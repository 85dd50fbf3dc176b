// The layer over Qt: the QPainter drawing context against pixels (text flipped at its
// baseline, fills, strokes), the recording context, text decoding, touch delivery from
// the mouse and from several fingers on different views, frames, the window's orientation
// handling, dialogs answered without a person, sounds, strings and the bundle's pictures.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/painter_context.h"
#include "platform/recording_context.h"
#include "platform/screen_window.h"
#include "platform/system_sound.h"
#include "platform/touch_view.h"
#include "platform/view_frame.h"
#include "tests/platform/qt_test_main.h"
#include "tests/platform/temp_bundle.h"

namespace lumisk {
namespace {

// Records what it was told.
class TouchLog : public TouchView {
public:
    using TouchView::TouchView;
    // The three overrides differ only in the word they pass on, so one ordered list holds a
    // touch's whole life and a test can compare it in a single step.
    void touchesBegan(const TouchSet& t) override { log("began", t); }
    void touchesMoved(const TouchSet& t) override { log("moved", t); }
    void touchesEnded(const TouchSet& t) override { log("ended", t); }
    QStringList events;
    // The raw touches, added in the same order as the lines of events, so index i means the same
    // touch in both.
    std::vector<Touch> touches;

private:
    // A set with two touches gives two lines with the same word. Whole coordinates print without a
    // decimal point, so a left press at (10, 20) reads "began 10,20" and a secondary one at (5, 5)
    // "began 5,5 right".
    void log(const char* what, const TouchSet& t) {
        for (const Touch& touch : t) {
            events << QStringLiteral("%1 %2,%3%4")
                          .arg(what)
                          .arg(touch.location.x)
                          .arg(touch.location.y)
                          .arg(touch.secondary ? " right" : "");
            touches.push_back(touch);
        }
    }
};

// A screen that may or may not turn, and tells what it heard.
class TurningScreen : public ViewController {
public:
    explicit TurningScreen(bool turns) : turns_(turns) {}
    // The orientation asked about is ignored: a screen made with false refuses every one, portrait
    // included.
    bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation) override { return turns_; }
    void viewDidAppear(bool) override { heard << "appeared"; }
    void willAnimateSecondHalfOfRotationFromInterfaceOrientation(InterfaceOrientation,
                                                                 double) override {
        // Reports the controller's orientation at the time of the call, not the one passed in,
        // which is the orientation being left. A line "laid out landscape" therefore proves that
        // the new orientation was already in place when the layout ran.
        heard << (isPortrait(interfaceOrientation()) ? "laid out portrait" : "laid out landscape");
    }
    QStringList heard;

private:
    bool turns_;
};

// One delegate for both kinds of dialog. The dialogs take it over by unique_ptr, so a test cannot
// ask it afterwards; it writes to a vector owned by the test instead, which must outlive the
// dialog. Sheet buttons are stored with 100 added: button 1 of an alert gives 1, button 1 of a
// sheet gives 101.
class Answers : public AlertViewDelegate, public ActionSheetDelegate {
public:
    explicit Answers(std::vector<int>& log) : log_(log) {}
    void alertViewClickedButtonAtIndex(AlertView&, int i) override { log_.push_back(i); }
    void actionSheetClickedButtonAtIndex(ActionSheet&, int i) override { log_.push_back(100 + i); }

private:
    std::vector<int>& log_;
};

// The fill is needed because a QImage made from a size starts with undefined pixels, and the tests
// compare untouched places with pure white.
QImage whiteImage(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Black ink on white counts from about half coverage of the pixel, so faint antialiased fringes
// are left out.
bool inked(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot named with the ending _data fills a table for
// the slot of the same name without it, which then runs once per row and reads its columns with
// QFETCH; column names and types must match in both.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    // Text grows upwards from its baseline while the image's y grows downwards, so a y scale of -1
    // is what turns a glyph upright here. The identity row pins down the opposite case, so a
    // context that ignored the matrix would fail one of the two.
    void textStandsUprightUnderAFlippingMatrix_data() {
        QTest::addColumn<float>("yScale");
        QTest::addColumn<bool>("aboveBaseline");
        QTest::newRow("scale (1, -1): upright, above the baseline") << -1.0f << true;
        QTest::newRow("identity: upside down, below the baseline") << 1.0f << false;
    }
    // Draws one "T" on the baseline y = 40, compares the ink on both sides of it, then looks for
    // the bar. The ink count alone tells where the glyph lies, the bar tells which way up it
    // stands.
    void textStandsUprightUnderAFlippingMatrix() {
        QFETCH(float, yScale);
        QFETCH(bool, aboveBaseline);
        QImage image = whiteImage(80, 80);
        {
            // The block ends the context first and the painter after it, so the drawing is
            // complete before the pixels are read.
            QPainter painter(&image);
            PainterContext context(painter);
            context.selectFont("Helvetica", 30, TextEncoding::kMacRoman);
            context.setTextDrawingMode(TextDrawingMode::kFill);
            context.setTextMatrix(AffineTransform::makeScale(1, yScale));
            context.setFillColor({0, 0, 0, 1});
            context.showTextAtPoint(20, 40, "T");
        }
        int above = 0, below = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (inked(image, x, y)) {
                    (y < 40 ? above : below)++;
                }
            }
        }
        // Without this a blank image would pass the second row: 0 > 0 is false, which is the value
        // expected there.
        QVERIFY(above + below > 20);
        QCOMPARE(above > below, aboveBaseline);
        // A "T" has its bar at the top of the glyph: at the far end from the baseline.
        const int barRow = aboveBaseline ? 40 - 19 : 40 + 19;
        // At size 30 a capital is a little over 20 rows high, so a row 19 from the baseline, y =
        // 21 upright or y = 59 upside down, runs through the bar. A glyph turned the wrong way
        // would show just its stem there, a few pixels wide and well under the 10 asked for.
        int barInk = 0;
        for (int x = 0; x < 80; ++x) {
            barInk += inked(image, x, barRow) ? 1 : 0;
        }
        QVERIFY2(barInk > 10, "the bar of the T lies on the far side of the baseline");
    }

    void pathsFillAndStroke() {
        QImage image = whiteImage(100, 100);
        {
            QPainter painter(&image);
            PainterContext context(painter);
            context.setFillColor({1, 0, 0, 1});
            context.setStrokeColor({0, 0, 1, 1});
            context.setLineWidth(4);
            // Two separate rectangles share one path: a single drawPath must paint both and leave
            // the space between them, read at x = 50, white.
            context.addRect({10, 10, 30, 30});
            context.addRect({60, 10, 30, 30});
            // The stroke has to come after the fill. The edge at y = 10 with a width of 4 covers 8
            // to 12, so its inner half lies on the red and (25, 10) is blue only if the stroke is
            // on top.
            context.drawPath(PathDrawingMode::kFillStroke);
            // The path was emptied: this stroke draws only the line.
            context.moveToPoint(0, 80.5f);
            context.addLineToPoint(100, 80.5f);
            // Emptying the path leaves colour and width alone, so the line is drawn with the blue
            // and the 4 set at the start. It is centred on 80.5, the middle of pixel row 80, which
            // is thus fully covered and reads as pure blue.
            context.strokePath();
            context.setFillColor({0, 1, 0, 1});
            context.addEllipseInRect({10, 50, 20, 20});
            context.drawPath(PathDrawingMode::kFill);
        }
        QCOMPARE(image.pixel(25, 25), qRgb(255, 0, 0));  // filled inside
        QCOMPARE(image.pixel(75, 25), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(25, 10), qRgb(0, 0, 255));  // stroked on the edge, 4 wide
        QCOMPARE(image.pixel(25, 8), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(25, 6), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(50, 25), qRgb(255, 255, 255));  // between the two squares
        QCOMPARE(image.pixel(50, 80), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(20, 60), qRgb(0, 255, 0));      // disc centre
        // The pixel's centre (11.5, 51.5) is 8.5 from the disc's centre (20, 60) both ways, about
        // 12 in all and more than the radius of 10. An ellipse painted as its bounding rectangle
        // would be green here.
        QCOMPARE(image.pixel(11, 51), qRgb(255, 255, 255));  // disc's bounding corner
    }

    void translucentRectanglesBlendOnce() {
        // Overlapping rectangles of one path are one shape: the overlap is not darker.
        QImage image = whiteImage(60, 20);
        {
            QPainter painter(&image);
            PainterContext context(painter);
            // Half transparency makes double painting visible; with an opaque colour the overlap
            // would look the same either way.
            context.setFillColor({0, 0, 0, 0.5f});
            context.addRect({0, 0, 40, 20});
            context.addRect({20, 0, 40, 20});
            context.drawPath(PathDrawingMode::kFill);
        }
        // x = 10 lies in the first rectangle alone, x = 30 in both. Painted one after the other,
        // the white would fall to about 127 at x = 10 and to about 64 at x = 30.
        QCOMPARE(image.pixel(10, 10), image.pixel(30, 10));
    }

    void fastShapesLookLikeOnePath_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("scale 1") << qreal(1);
        QTest::newRow("scale 2") << qreal(2);
    }
    void fastShapesLookLikeOnePath() {
        // Many discs, touching rectangles on half points and one-colour filled and stroked
        // rectangles, drawn through the context and as plain Qt paths, pixel for pixel.
        QFETCH(qreal, ratio);
        // Draws the same picture by either route, so a change of a number in one branch needs the
        // matching change in the other. Both work in points on a 120 x 60 picture; the device
        // pixel ratio makes that 240 x 120 pixels at scale 2.
        auto draw = [ratio](bool throughContext) {
            QImage image(int(120 * ratio), int(60 * ratio), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            const QColor teal = QColor::fromRgbF(0.2, 0.6, 0.6);
            const QColor green = QColor::fromRgbF(0.6, 1.0, 0.6);
            if (throughContext) {
                PainterContext context(painter);
                context.setFillColor({0.2f, 0.6f, 0.6f, 1});
                for (int i = 0; i < 6; ++i) {
                    context.addEllipseInRect({2.5f + 15 * i, 2.5f, 12.5f, 12.5f});
                }
                context.drawPath(PathDrawingMode::kFill);
                context.setFillColor({0.6f, 1, 0.6f, 1});
                context.setStrokeColor({0.6f, 1, 0.6f, 1});
                context.setLineWidth(1);
                for (int i = 0; i < 6; ++i) {
                    context.addRect({3.25f + 15.5f * i, 23, 14.5f, 14.5f});  // edges 2.75 + 15.5 i
                }
                context.drawPath(PathDrawingMode::kFillStroke);
            } else {
                // A new QPainter has antialiasing off. Left so, the plain shapes would have hard
                // edges and the comparison would measure that instead of the context's own
                // drawing.
                painter.setRenderHint(QPainter::Antialiasing);
                QPainterPath discs;
                for (int i = 0; i < 6; ++i) {
                    discs.addEllipse(QRectF(2.5 + 15 * i, 2.5, 12.5, 12.5));
                }
                painter.fillPath(discs, teal);
                QPainterPath squares;
                for (int i = 0; i < 6; ++i) {
                    // What fill and stroke of one colour add up to: a line of width 1 reaches half
                    // a point outwards, so 3.25 - 0.5 = 2.75, 23 - 0.5 = 22.5 and 14.5 + 1 = 15.5.
                    // The size equals the step from one square to the next, so neighbours share an
                    // edge exactly.
                    squares.addRect(QRectF(2.75 + 15.5 * i, 22.5, 15.5, 15.5));
                }
                painter.fillPath(squares, green);
            }
            return image;
        };
        const QImage fast = draw(true);
        const QImage plain = draw(false);
        int worst = 0;
        for (int y = 0; y < fast.height(); ++y) {
            for (int x = 0; x < fast.width(); ++x) {
                const QRgb a = fast.pixel(x, y);
                const QRgb b = plain.pixel(x, y);
                // Keeps the largest difference found in a single colour channel, not a sum or an
                // average, so one bad pixel is enough to fail.
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // Two levels of 255 leave room for rounding on the two routes, but not for a shifted or
        // missing edge.
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
        // No seam where two squares meet inside a pixel (x = 18.25).
        const int seamX = int(18.25 * ratio);
        // The first square ends and the second begins at 18.25. Blended one after the other at
        // scale 1, they would cover pixel 18 by a quarter and then three quarters and let 0.75 x
        // 0.25, about 19 percent, of the white through. The exact green shows that they were
        // painted as one shape.
        QCOMPARE(fast.pixel(seamX, int(30 * ratio)), qRgb(153, 255, 153));
    }

    void rectangleOutlinesLookAsStroked_data() {
        QTest::addColumn<qreal>("ratio");
        // The width is in points, and width times ratio gives the device pixels that matter: 0.7
        // at scale 2 is 1.4 pixels and a wide line, while 0.7 at scale 1 and 0.35 at scale 2 are
        // both 0.7 pixels and thin.
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("onePath");
        QTest::newRow("scale 1, width 1.07") << qreal(1) << qreal(1.07) << false;
        QTest::newRow("scale 1, width 1.5") << qreal(1) << qreal(1.5) << false;
        QTest::newRow("scale 1, width 2.3, one path") << qreal(1) << qreal(2.3) << true;
        QTest::newRow("scale 2, width 0.7") << qreal(2) << qreal(0.7) << false;
        QTest::newRow("scale 2, width 1.1") << qreal(2) << qreal(1.1) << false;
        QTest::newRow("scale 2, width 2.3, one path") << qreal(2) << qreal(2.3) << true;
        QTest::newRow("scale 2, width 3.5") << qreal(2) << qreal(3.5) << false;
        // The outlines of the first two rectangles overlap.
        QTest::newRow("scale 1, width 3.5, one path") << qreal(1) << qreal(3.5) << true;
        // The first rectangle ends at 3.3 + 17.45 = 20.75 and the second starts at 23.3, a gap of
        // 2.55. Each outline reaches half its width into it, so 3.5 in total overlaps while the
        // 2.3 of the other one-path rows still leaves the two apart.
        QTest::newRow("scale 2, width 3.5, one path") << qreal(2) << qreal(3.5) << true;
        // Lines of a device pixel or less are Qt's thin lines.
        QTest::newRow("scale 1, width 1") << qreal(1) << qreal(1) << false;
        QTest::newRow("scale 1, width 0.7") << qreal(1) << qreal(0.7) << false;
        QTest::newRow("scale 2, width 0.35") << qreal(2) << qreal(0.35) << false;
    }
    void rectangleOutlinesLookAsStroked() {
        // Outlines of rectangles at fractional places and sizes (three of one size, one
        // thinner than the line), each its own path or all in one, through the context and
        // as Qt's stroke of the same paths, pixel for pixel.
        QFETCH(qreal, ratio);
        QFETCH(qreal, width);
        QFETCH(bool, onePath);
        // The height of 0.3 is below even the thinnest width tested, 0.35, so the upper and lower
        // lines meet and no hole is left inside. With the widest line, 3.5, the outlines still
        // stay within the 120 x 40 picture, from 0.45 at the top to 38.55 at the bottom, so
        // nothing compared is cut off.
        const std::vector<Rect> rects{{3.3f, 4.6f, 17.45f, 12.2f},  {23.3f, 4.6f, 17.45f, 12.2f},
                                      {43.7f, 5.05f, 9.9f, 30.15f}, {60.15f, 20.4f, 25.6f, 0.3f},
                                      {63.05f, 2.2f, 4.1f, 9.85f},  {90.5f, 10.5f, 20, 20},
                                      {23.3f, 24.6f, 17.45f, 12.2f}};
        auto draw = [&](bool throughContext) {
            QImage image(int(120 * ratio), int(40 * ratio), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            if (throughContext) {
                PainterContext context(painter);
                context.setLineWidth(float(width));
                context.setStrokeColor({0.2f, 0.4f, 0.8f, 1});
                for (const Rect& r : rects) {
                    context.addRect(r);
                    if (!onePath) {
                        context.strokePath();
                    }
                }
                // Strokes the seven rectangles together when they share a path. Otherwise each was
                // stroked in the loop, and this call relies on the path being empty by then: a
                // path that was kept would be stroked again and its half-covered edge pixels would
                // come out darker than the plain ones.
                context.strokePath();
            } else {
                painter.setRenderHint(QPainter::Antialiasing);
                // The join has to be given: QPen's default is a bevel, which would cut off the
                // outer corners of the rectangles.
                const QPen pen(QColor::fromRgbF(0.2f, 0.4f, 0.8f), width, Qt::SolidLine,
                               Qt::FlatCap, Qt::MiterJoin);
                QPainterPath all;
                for (const Rect& r : rects) {
                    QPainterPath one;
                    one.addRect(QRectF(r.x, r.y, r.width, r.height));
                    if (onePath) {
                        all.addPath(one);
                    } else {
                        painter.strokePath(one, pen);
                    }
                }
                // In the mode with separate paths nothing was added to this one, so the call draws
                // nothing, matching the last strokePath of the other branch.
                painter.strokePath(all, pen);
            }
            return image;
        };
        const QImage fast = draw(true);
        const QImage plain = draw(false);
        int worst = 0;
        // Inside this test the name hides the helper function above. It counts pixels that differ
        // from white at all, faint edges included.
        int inked = 0;
        for (int y = 0; y < fast.height(); ++y) {
            for (int x = 0; x < fast.width(); ++x) {
                const QRgb a = fast.pixel(x, y);
                const QRgb b = plain.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                inked += a != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        // Two blank images would agree perfectly, so some ink is demanded: more than 100 pixels at
        // scale 1 and, with four pixels to a square point, more than 400 at scale 2.
        QVERIFY(inked > 100 * ratio * ratio);
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("largest difference %1").arg(worst)));
    }

    void ringsAndNumbersLookAsDrawnByThePainter_data() {
        QTest::addColumn<bool>("rings");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("tolerance");
        // What lies under the numbers: 0 the white image, 1 a grey band under all of them,
        // 2 a grey band under the upper half of each (never one colour under a number).
        QTest::addColumn<int>("backdrop");
        QTest::addColumn<bool>("clipped");
        // Rings copied from one drawn in device pixels are flattened at another resolution
        // than a path under a scale: their edge pixels may differ by a few levels.
        QTest::newRow("rings, scale 1") << true << qreal(1) << 2 << 0 << false;
        QTest::newRow("rings, scale 2") << true << qreal(2) << 6 << 0 << false;
        // Numbers are drawn once over one colour and copied wherever they land over it
        // again: the same pixels as the painter's own, at any scale, clipped or not.
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            // Three scales, three backdrops and two clip states make 18 rows, named like "numbers,
            // scale 1.5, backdrop 2, clipped". Their tolerance is 0: a copied number has to match
            // to the level.
            for (const int backdrop : {0, 1, 2}) {
                for (const bool clipped : {false, true}) {
                    QTest::addRow("numbers, scale %g, backdrop %d%s", ratio, backdrop,
                                  clipped ? ", clipped" : "")
                        << false << ratio << 0 << backdrop << clipped;
                }
            }
        }
    }
    void ringsAndNumbersLookAsDrawnByThePainter() {
        // Stroked rings (drawn from copies) and numbers (laid out once) through the context,
        // and the same as one stroked Qt path and plain drawText calls.
        QFETCH(bool, rings);
        QFETCH(qreal, ratio);
        QFETCH(int, tolerance);
        QFETCH(int, backdrop);
        QFETCH(bool, clipped);
        auto draw = [ratio, rings, backdrop, clipped](bool throughContext) {
            QImage image(int(200 * ratio), int(40 * ratio), QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter painter(&image);
            if (backdrop != 0) {
                // The digits stand on y = 28.5 and at size 31 rise some 22 points, to about y = 7.
                // A band 40 high lies under the whole picture, while one ending at y = 15 cuts
                // through each digit, so a copy made over a single colour would not fit there.
                painter.fillRect(QRectF(0, 0, 200, backdrop == 1 ? 40 : 15), QColor(200, 210, 220));
            }
            if (clipped) {
                // Set after the band, which is therefore painted whole. The clip reaches from (3,
                // 2) to (193, 39) and leaves the digits uncut, so clipped and unclipped rows must
                // both equal the plain drawing.
                painter.setClipRect(QRectF(3, 2, 190, 37));
            }
            const QColor grey = QColor::fromRgbF(0.4, 0.4, 0.4);
            if (throughContext) {
                PainterContext context(painter);
                context.setLineWidth(1);
                context.setStrokeColor({0.4f, 0.4f, 0.4f, 1});
                context.setFillColor({0.4f, 0.4f, 0.4f, 1});
                context.selectFont("Helvetica", 31, TextEncoding::kMacRoman);
                for (int i = 0; i < 6; ++i) {
                    if (rings) {
                        context.addEllipseInRect({5.5f + 31 * i, 5.5f, 24.8f, 24.8f});
                    } else {
                        // Places alternate between "7" at full width and "12" narrowed to 0.75, so
                        // the context has to switch layouts and come back to an earlier one. The
                        // first number starts at 2.5 + 7 = 9.5, the second at 2.5 + 31 + 3 = 36.5.
                        context.setTextMatrix(AffineTransform::makeScale(i % 2 ? 0.75f : 1, -1));
                        context.showTextAtPoint(2.5f + 31 * i + (i % 2 ? 3 : 7), 28.5f,
                                                i % 2 ? "12" : "7");
                    }
                }
                // The six rings are gathered in one path and stroked here together. With numbers
                // the path is empty and this adds nothing, as they were drawn by showTextAtPoint
                // at once.
                context.strokePath();
            } else {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setRenderHint(QPainter::TextAntialiasing);
                QPainterPath path;
                painter.setFont(fontWithName("Helvetica", 31));
                painter.setPen(grey);
                for (int i = 0; i < 6; ++i) {
                    if (rings) {
                        path.addEllipse(QRectF(5.5 + 31 * i, 5.5, 24.8, 24.8));
                    } else {
                        // Saving and restoring keeps the moves and scales of one number from
                        // adding up into the next.
                        painter.save();
                        painter.translate(2.5 + 31 * i + (i % 2 ? 3 : 7), 28.5);
                        // The y scale is 1 where the context is given -1: drawText already draws
                        // upright in coordinates that grow downwards.
                        painter.scale(i % 2 ? 0.75 : 1, 1);
                        painter.drawText(QPointF(0, 0), i % 2 ? "12" : "7");
                        painter.restore();
                    }
                }
                painter.strokePath(path, QPen(grey, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            }
            return image;
        };
        const QImage fast = draw(true);
        const QImage plain = draw(false);
        int worst = 0;
        int inked = 0;
        for (int y = 0; y < fast.height(); ++y) {
            for (int x = 0; x < fast.width(); ++x) {
                const QRgb a = fast.pixel(x, y);
                const QRgb b = plain.pixel(x, y);
                worst = std::max(worst, std::abs(qGray(a) - qGray(b)));
                // The digits' grey is level 102 and the band's about 208, so a limit of 150 counts
                // ink but not the backdrop.
                inked += qGray(a) < 150 ? 1 : 0;
            }
        }
        QVERIFY(inked > 100 * ratio * ratio);
        // The tolerance belongs to the row, 2 or 6 for rings and 0 for numbers; raising it for all
        // rows would hide a number copied to a slightly wrong place.
        QVERIFY2(worst <= tolerance,
                 qPrintable(QStringLiteral("largest difference %1").arg(worst)));
    }

    void helveticaIsTheInstalledMetricCompatibleFace() {
        if (!QFontDatabase::families().contains("Liberation Sans")) {
            QSKIP("Liberation Sans is not installed (./dev installs it)");
        }
        for (const QFont& font : {systemFontOfSize(20), boldSystemFontOfSize(20)}) {
            // A QFont only repeats the family that was asked for; QFontInfo tells which face was
            // matched, and that is what decides how wide text comes out.
            QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
            QVERIFY(std::abs(fontSizeInViewPoints(font) - 20) < 1e-9);
        }
    }

    void recordingKeepsEveryCall() {
        RecordingContext context;
        context.setLineWidth(2);
        context.setStrokeColor({0.4f, 0.4f, 0.4f, 1});
        context.addRect({1, 2.5f, 3, 4});
        context.drawPath(PathDrawingMode::kFillStroke);
        context.selectFont("Helvetica", 30, TextEncoding::kMacRoman);
        context.setTextMatrix(AffineTransform::makeScale(1, -1));
        context.showTextAtPoint(7, 25, "3");
        // The dump has one line per call in call order. Enums appear as their numbers, 3 for fill
        // and stroke and 1 for the Mac Roman encoding, a matrix as six values, and floats in short
        // form, so 0.4f reads 0.4. Tests elsewhere compare this text whole, so a change of format
        // breaks them too.
        QCOMPARE(QString::fromStdString(context.dump()),
                 QStringLiteral("setLineWidth 2\n"
                                "setStrokeColor 0.4 0.4 0.4 1\n"
                                "addRect 1 2.5 3 4\n"
                                "drawPath 3\n"
                                "selectFont 30 1 \"Helvetica\"\n"
                                "setTextMatrix 1 0 0 -1 0 0\n"
                                "showTextAtPoint 7 25 \"3\"\n"));
    }

    void macRomanBytesDecode() {
        QCOMPARE(decodeText("A3", TextEncoding::kMacRoman), QStringLiteral("A3"));
        // Bytes above 0x7F are each one character in this encoding; read as UTF-8 the same four
        // would be malformed.
        QCOMPARE(decodeText("\x80\xA5\xD2\xFF", TextEncoding::kMacRoman),
                 QString::fromUtf8("Ä•“ˇ"));
        // In Mac Roman the byte 0xE9 is an E with a grave accent, so this line fails if the
        // font-specific encoding is treated as the other one.
        QCOMPARE(decodeText("\xE9", TextEncoding::kFontSpecific), QString::fromUtf8("é"));
    }

    void mouseButtonsAreTouches() {
        TouchLog view;
        view.resize(100, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // None of the points is (0, 0), which QTest's mouse takes to mean the centre of the view.
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseMove(&view, QPoint(30, 20));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(40, 20));
        QTest::mousePress(&view, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(5, 5));
        // Both buttons give the same sequence of calls, and the right one differs just by the
        // secondary flag. Positions are in the view's own coordinates.
        QCOMPARE(view.events, QStringList({"began 10,20", "moved 30,20", "ended 40,20",
                                           "began 5,5 right", "ended 5,5 right"}));
    }

    void plainChildrenLetTouchesThrough() {
        TouchLog parent;
        parent.resize(100, 100);
        auto* label = new QLabel("label", &parent);  // owned by parent
        label->setGeometry(50, 50, 40, 20);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The label does not take the press, so Qt hands it to the parent. The point (5, 5) in a
        // label at (50, 50) must arrive as (55, 55): the parent hears its own coordinates, not the
        // child's.
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(parent.events, QStringList({"began 55,55", "ended 55,55"}));
    }

    void fingersOnTwoViewsReachEachView() {
        QWidget window;
        window.resize(200, 100);
        auto* left = new TouchLog(&window);  // owned by window
        auto* right = new TouchLog(&window);
        left->setGeometry(0, 0, 100, 100);
        right->setGeometry(100, 0, 100, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        static QPointingDevice* screen = QTest::createTouchDevice();
        // The widget passed last is the one the point is relative to, so (20, 30) here and (40,
        // 50) below are each in the coordinates of the view touched, not of the window.
        QTest::touchEvent(&window, screen).press(1, QPoint(20, 30), left);
        // A touch event describes all fingers on the screen, so the resting first finger has to be
        // listed as stationary while the second one lands.
        QTest::touchEvent(&window, screen).stationary(1).press(2, QPoint(40, 50), right);
        QTest::touchEvent(&window, screen).stationary(1).release(2, QPoint(40, 50), right);
        QTest::touchEvent(&window, screen).release(1, QPoint(20, 30), left);
        // The first finger was stationary in two events, and neither adds a "moved" line. Each
        // view also hears nothing of the finger on the other.
        QCOMPARE(left->events, QStringList({"began 20,30", "ended 20,30"}));
        QCOMPARE(right->events, QStringList({"began 40,50", "ended 40,50"}));
    }

    void aFingerLandingInsideAHeldViewGoesToTheViewUnderIt() {
        // Qt gives the second finger to the view holding the first one, which contains it.
        TouchLog outer;
        outer.resize(200, 200);
        auto* inner = new TouchLog(&outer);  // owned by outer
        inner->setGeometry(100, 100, 100, 100);
        auto* button = new QPushButton("b", &outer);
        button->setGeometry(0, 150, 50, 50);
        outer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outer));
        static QPointingDevice* screen = QTest::createTouchDevice();
        QTest::touchEvent(&outer, screen).press(1, QPoint(10, 10), &outer);
        // The point is given relative to the outer view. The inner one sits at (100, 100), so it
        // must hear (50, 20), and (60, 30) after the move.
        QTest::touchEvent(&outer, screen).stationary(1).press(2, QPoint(150, 120), &outer);
        QTest::touchEvent(&outer, screen).stationary(1).move(2, QPoint(160, 130), &outer);
        QTest::touchEvent(&outer, screen).stationary(1).release(2, QPoint(160, 130), &outer);
        // This finger lands on the button, which covers (0, 150) to (50, 200) and is no touch
        // view. It must neither press the button nor fall back to the outer view that holds the
        // first finger, whose log therefore shows finger 1 alone.
        QTest::touchEvent(&outer, screen).stationary(1).press(3, QPoint(20, 170), &outer);
        QTest::touchEvent(&outer, screen).stationary(1).release(3, QPoint(20, 170), &outer);
        QTest::touchEvent(&outer, screen).release(1, QPoint(10, 10), &outer);
        QCOMPARE(inner->events, QStringList({"began 50,20", "moved 60,30", "ended 60,30"}));
        QCOMPARE(outer.events, QStringList({"began 10,10", "ended 10,10"}));
        QVERIFY(!button->isDown());
    }

    void framesKeepFractionsAndRoundEdges() {
        QWidget view;
        setViewFrame(view, {6.67f, 0, 140, 140});
        QCOMPARE(view.geometry(), QRect(7, 0, 140, 140));
        const Rect f = viewFrame(view);
        // The widget's geometry has become 7, so the fraction must come from a value kept beside
        // it. Reading frames back from the geometry would let rounding errors build up in later
        // layout.
        QCOMPARE(f.x, 6.67f);
        setViewFrame(view, {153.33f, 0.4f, 58.33f, 70});
        // The edges are rounded, not the size: 153.33 gives 153, and the width is 212 - 153 = 59
        // where 58.33 alone would round to 58. Views that share a fractional edge thus meet
        // without a gap. Vertically 0.4 gives 0 and 70.4 gives 70.
        QCOMPARE(view.geometry(), QRect(153, 0, 59, 70));  // right edge 211.66 -> 212
        // The bounds start at zero and keep the fractional size, not the 59 of the widget.
        QCOMPARE(viewBounds(view), (Rect{0, 0, 58.33f, 70}));
        QVERIFY(!viewBackgroundColor(view));
        setViewBackgroundColor(view, Color{1, 0.6f, 0.6f, 1});
        QCOMPARE(*viewBackgroundColor(view), (Color{1, 0.6f, 0.6f, 1}));
        // An empty optional takes the colour away again, which is a different state from any
        // colour, even a transparent one.
        setViewBackgroundColor(view, std::nullopt);
        QVERIFY(!viewBackgroundColor(view));
    }

    void windowShapeTurnsScreensThatMayTurn_data() {
        QTest::addColumn<bool>("turns");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QRectF>("applicationFrame");
        QTest::addColumn<QRect>("rootGeometry");
        // The application frame stays 320 x 480, in upright terms, although the root view is now
        // 480 x 320. In the refused case a height of 320 allows a width of 320 x 2 / 3 = 213.33,
        // starting at 240 - 106.67 = 133.33; rounding its edges to 133 and 347 gives the widget
        // width of 214.
        QTest::newRow("turning screen") << true << QStringList{"appeared", "laid out landscape"}
                                        << QRectF(0, 0, 320, 480) << QRect(0, 0, 480, 320);
        // Refused: the upright screen in the phone's proportions, centred in the window.
        QTest::newRow("upright screen")
            << false << QStringList{"appeared", "laid out portrait"}
            << QRectF(480.0 / 2 - 320.0 * 2 / 3 / 2, 0, 320.0 * 2 / 3, 320)
            << QRect(133, 0, 214, 320);
    }
    void windowShapeTurnsScreensThatMayTurn() {
        QFETCH(bool, turns);
        QFETCH(QStringList, heard);
        QFETCH(QRectF, applicationFrame);
        QFETCH(QRect, rootGeometry);
        ScreenWindow window;
        window.resize(320, 480);
        auto screen = std::make_unique<TurningScreen>(turns);
        // The window takes over the screen in the next line, so the plain pointer is kept to look
        // at it and is good only while the window holds that screen.
        TurningScreen* s = screen.get();
        window.setCurrentController(std::move(screen));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(s->heard, QStringList{"appeared"});
        s->heard.clear();
        s->heard << "appeared";
        window.resize(480, 320);
        // The turn may be handled after resize() returns, so the comparison is repeated while
        // events run. A screen that refuses still gets the layout call, with its orientation left
        // at portrait.
        QTRY_COMPARE(s->heard, heard);
        const Rect a = s->applicationFrame();
        // The expected values are doubles built from thirds and the frame holds floats, so they
        // are compared within a thousandth of a point.
        QVERIFY(std::abs(a.x - applicationFrame.x()) < 1e-3);
        QVERIFY(std::abs(a.y - applicationFrame.y()) < 1e-3);
        QVERIFY(std::abs(a.width - applicationFrame.width()) < 1e-3);
        QVERIFY(std::abs(a.height - applicationFrame.height()) < 1e-3);
        QCOMPARE(s->view()->geometry(), rootGeometry);
        QCOMPARE(s->statusBarFrame(), (Rect{0, 0, 0, 0}));
    }

    void aScreenShownInATurnedWindowIsLaidOutTurned() {
        ScreenWindow window;
        window.resize(480, 320);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto screen = std::make_unique<TurningScreen>(true);
        TurningScreen* s = screen.get();
        window.setCurrentController(std::move(screen));
        // No waiting here, unlike after a resize: both calls must have been made by the time
        // setCurrentController() returns, and in this order, the screen appearing first and being
        // turned second.
        QCOMPARE(s->heard, QStringList({"appeared", "laid out landscape"}));
        QCOMPARE(s->view()->geometry(), QRect(0, 0, 480, 320));
        // After this line s points to a destroyed screen and must not be used. The search for
        // child widgets shows that its view went with it and was not left in the window.
        window.setCurrentController(nullptr);  // the screen and its view go
        QVERIFY(window.findChildren<QWidget*>().isEmpty());
    }

    void queuedDialogsWaitForTheTest() {
        std::vector<int> answers;
        QueuedDialogPresenter presenter;
        // The presenter is global to the program while this one lives on the stack, so the test
        // puts the null back before returning.
        setDialogPresenter(&presenter);
        AlertView::show(std::make_unique<AlertView>("title", "message",
                                                    std::make_unique<Answers>(answers),
                                                    std::vector<std::string>{"yes", "no"}, 1));
        ActionSheet::showInView(
            std::make_unique<ActionSheet>("choose", std::make_unique<Answers>(answers),
                                          std::vector<std::string>{"a", "b", "cancel"}, 2),
            nullptr);
        // Both show calls returned without an answer, and the dialogs queue up in the order shown:
        // the alert is at the front and is answered first.
        QCOMPARE(presenter.pending().size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(presenter.front()->title()), QStringLiteral("title"));
        QVERIFY(presenter.answer(1));
        QVERIFY(presenter.answer(7));  // no such button: the delegate hears nothing
        // The answer with an unknown button still took the sheet out of the queue, so nothing is
        // left and false is returned.
        QVERIFY(!presenter.answer(0));
        // Had the sheet's delegate been told of button 7, 107 would stand here as well.
        QCOMPARE(answers, std::vector<int>{1});
        setDialogPresenter(nullptr);
    }

    void dialogsOfAViewThatIsGoneAreNotAnswered() {
        std::vector<int> answers;
        QueuedDialogPresenter presenter;
        setDialogPresenter(&presenter);
        auto anchor = std::make_unique<QWidget>();
        AlertView::show(std::make_unique<AlertView>("t", "m", std::make_unique<Answers>(answers),
                                                    std::vector<std::string>{"ok"}),
                        anchor.get());
        // The anchor dies while its dialog waits. The answer below still finds the dialog in the
        // queue and returns true, but the delegate is not called, since in the program it would
        // often act on the view that is gone.
        anchor.reset();
        QVERIFY(presenter.answer(0));
        QVERIFY(answers.empty());
        setDialogPresenter(nullptr);
    }

    void messageBoxesAnswerAfterTheyClose() {
        std::vector<int> answers;
        QWidget anchor;
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        // No presenter is set here, so the sheet opens as a real box on the screen instead of
        // waiting in a queue.
        ActionSheet::showInView(
            std::make_unique<ActionSheet>("choose", std::make_unique<Answers>(answers),
                                          std::vector<std::string>{"save", "leave", "cancel"}, 2),
            &anchor);
        DialogBox* box = nullptr;
        // The box need not exist when showInView() returns. The search, with its assignment, is
        // repeated while events run until the box turns up as a child of the anchor.
        QTRY_VERIFY((box = anchor.findChild<DialogBox*>()) != nullptr);
        QCOMPARE(box->windowTitle(), QStringLiteral("choose"));
        QVERIFY(box->buttonsStacked());
        QAbstractButton* leave = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == "leave") {
                leave = b;
            }
        }
        QVERIFY(leave);
        QTest::mouseClick(leave, Qt::LeftButton);
        QVERIFY(answers.empty());  // delivered from the event loop, once the box is gone
        // "leave" is button 1 of the sheet, stored as 100 + 1.
        QTRY_COMPARE(answers, std::vector<int>{101});
    }

    // The keyboard answers a box: Return and Space its default button, Escape its neutral
    // answer. Both are the cancel button where there is one, so a restart or leaving without
    // saving is never a key's accident; a notice's only button otherwise.
    void dialogBoxesAnswerReturnAndEscape_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<int>("buttons");
        // The index of the cancel button among the titles, or -1 for a dialog that has none.
        QTest::addColumn<int>("cancel");
        QTest::addColumn<int>("key");
        // The number Answers writes down: the plain index for an alert, 100 more for a sheet, so
        // button 2 of the quit sheet is 102.
        QTest::addColumn<int>("answer");
        QTest::newRow("restart: Return") << false << 2 << 1 << int(Qt::Key_Return) << 1;
        QTest::newRow("restart: Enter") << false << 2 << 1 << int(Qt::Key_Enter) << 1;
        QTest::newRow("restart: Space") << false << 2 << 1 << int(Qt::Key_Space) << 1;
        // Without a cancel button Return falls to the first button, index 0, even though there are
        // two.
        QTest::newRow("no cancel: Return") << false << 2 << -1 << int(Qt::Key_Return) << 0;
        QTest::newRow("restart: Escape") << false << 2 << 1 << int(Qt::Key_Escape) << 1;
        QTest::newRow("notice: Return") << false << 1 << -1 << int(Qt::Key_Return) << 0;
        QTest::newRow("notice: Escape") << false << 1 << -1 << int(Qt::Key_Escape) << 0;
        QTest::newRow("quit sheet: Return") << true << 3 << 2 << int(Qt::Key_Return) << 102;
        QTest::newRow("quit sheet: Space") << true << 3 << 2 << int(Qt::Key_Space) << 102;
        QTest::newRow("quit sheet: Escape") << true << 3 << 2 << int(Qt::Key_Escape) << 102;
    }
    void dialogBoxesAnswerReturnAndEscape() {
        QFETCH(bool, sheet);
        QFETCH(int, buttons);
        QFETCH(int, cancel);
        QFETCH(int, key);
        QFETCH(int, answer);
        std::vector<int> answers;
        QWidget anchor;
        anchor.resize(320, 480);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        std::vector<std::string> titles;
        for (int i = 0; i < buttons; ++i) {
            titles.push_back("b" + std::to_string(i));
        }
        if (sheet) {
            ActionSheet::showInView(
                std::make_unique<ActionSheet>("choose", std::make_unique<Answers>(answers), titles,
                                              cancel),
                &anchor);
        } else {
            AlertView::show(std::make_unique<AlertView>(
                                "t", "m", std::make_unique<Answers>(answers), titles, cancel),
                            &anchor);
        }
        DialogBox* box = nullptr;
        QTRY_VERIFY((box = anchor.findChild<DialogBox*>()) != nullptr);
        // A real key press goes to the focused widget, and Space works a button only when that
        // button has the focus. Sending the key there also tests which button the box focuses; the
        // box itself gets it if nothing is focused.
        QWidget* focused = box->focusWidget();
        QTest::keyClick(focused ? focused : box, static_cast<Qt::Key>(key));
        // Exactly one entry is expected: a key handled both by the button and by the box would
        // give two.
        QTRY_COMPARE(answers, std::vector<int>{answer});
    }

    void soundsAreMadeOnlyFromReadableFiles() {
        test::TempBundle bundle;
        // Other sounds may be alive already, so the counts below are compared with this start and
        // not with zero.
        const int before = liveSystemSoundCount();
        // A file that does not exist gives the id 0, which stands for no sound, and leaves the
        // count alone: after the next creation it is up by just one.
        QCOMPARE(createSystemSound(bundle.bundle() / "no-such.wav"), 0u);
        const SystemSoundID click = createSystemSound(bundle.bundle() / "click.wav");
        QVERIFY(click != 0);
        QCOMPARE(liveSystemSoundCount(), before + 1);
        std::vector<SystemSoundID> played;
        setSystemSoundPlayObserver([&](SystemSoundID id) { played.push_back(id); });
        playSystemSound(click);  // silent without an audio device; never waited on
        // Playing the id 0 is allowed and does nothing; the observer must not hear of it, so the
        // list below holds the click alone.
        playSystemSound(0);
        // The observer writes to the local vector by reference, so it is removed before that
        // vector goes.
        setSystemSoundPlayObserver(nullptr);
        QCOMPARE(played, std::vector<SystemSoundID>{click});
        disposeSystemSound(click);
        QCOMPARE(liveSystemSoundCount(), before);
    }
};

}  // namespace lumisk

// Stands outside the namespace and so names the class in full. The .moc file included after it
// holds the code that Q_OBJECT asks for; it has to be included because the class is declared in a
// .cpp file, and linking would fail without it.
LUMISK_QTEST_MAIN(lumisk::PlatformTest)
#include "platform_test.moc"

// The board view base.
#include "board/ui_board_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "platform/asset_bundle.h"
#include "platform/painter_context.h"
#include "platform/view_frame.h"

namespace lumisk {

// Runs the painting, key handling, click sound and place marks that board views share. A move
// reports its changed rectangles through setNeedsDisplayInRects(), which both records them in the
// frame cache and queues a paint; paintEvent() then asks the cache whether those rectangles cover
// the paint's region, and drawFrame() redraws just them or the whole frame through drawRect().
// Keys pass from the return key handler to boardKeyPressed() and, when neither takes them, on to
// TouchView. Place marks sit on a child widget, so they never enter the cached frame.
UIBoardView::UIBoardView(QWidget* parent) : TouchView(parent) {
    // Clicks give the board the keyboard too; the tool buttons never take it.
    setFocusPolicy(Qt::StrongFocus);
}

UIBoardView::~UIBoardView() {
    disposeSystemSound(idBell_);
}

bool UIBoardView::errorPosContains(const CheckElement& element) const {
    return errorPos_ && errorPos_->count(element) > 0;
}

void UIBoardView::playTouch() {
    if (!enableTouchClickSound_) {
        return;
    }
    if (idBell_ == 0) {
        if (const auto path = assetPath("click", "wav")) {
            idBell_ = createSystemSound(*path);
        }
    }
    playSystemSound(idBell_);
}

// An empty `errors` vector still leaves an engaged, empty error set, unlike null, which clears it.
// The touch mode is reset last, so an override of resetTouchMode() already sees the new status and
// errors.
void UIBoardView::changeEditorStatus(int status,
                                     const std::optional<std::vector<CheckElement>>& errors) {
    editorStatus_ = status;
    if (errors) {
        errorPos_ = ErrorSet(errors->begin(), errors->end());
    } else {
        errorPos_.reset();
    }
    resetTouchMode();
}

void UIBoardView::resetTouchMode() {}

void UIBoardView::setNeedsDisplayInRects(const std::vector<Rect>& rects) {
    for (const Rect& rect : rects) {
        // The cache and the widget must hear of the same rectangle, both rounded outward: x 10.5
        // with width 20 becomes x 10 with width 21. If update() ran without the mark, the paint's
        // region would exceed the marked one and the whole frame would be drawn.
        frameCache_.markChanged(rect);
        update(QRectF(rect.x, rect.y, rect.width, rect.height).toAlignedRect());
    }
}

const QImage* UIBoardView::drawFrame(QSize pixels, qreal ratio, bool partial) {
    const std::optional<Color> background = viewBackgroundColor(*this);
    if (!background || background->alpha < 1.0f) {
        // A frame kept from before must not count as current once an opaque background returns.
        // The cached image is filled with the background, so it cannot stand for a see-through
        // view.
        frameCache_.invalidate();
        return nullptr;
    }
    if (!partial || !drawsExactlyInParts(ratio)) {
        frameCache_.invalidate();
    }
    // The returned pointer refers to the cache's own image, which the next drawFrame() may
    // overwrite.
    return &frameCache_.frame(
        pixels, ratio, toQColor(*background), viewBounds(*this),
        [this](DrawingContext& context, const Rect& dirty) { drawRect(context, dirty); });
}

void UIBoardView::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    // Rounded up so that a fractional last pixel is still covered: 333 points at ratio 1.5 give
    // 499.5, hence 500 pixels.
    const QSize pixels(static_cast<int>(std::ceil(width() * ratio)),
                       static_cast<int>(std::ceil(height() * ratio)));
    const QImage* frame = drawFrame(pixels, ratio, frameCache_.holdsAllBut(event->region()));
    if (!frame) {
        TouchView::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), *frame);
}

}  // namespace lumisk

namespace lumisk {

std::optional<BoardKey> UIBoardView::boardKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Shift and the keypad modifier are let through on purpose. Shift changes just the tap keys
    // below; with an arrow it has no effect.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return std::nullopt;
    }
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    switch (event.key()) {
        case Qt::Key_Left:
            return BoardKey::kLeft;
        case Qt::Key_Right:
            return BoardKey::kRight;
        case Qt::Key_Up:
            return BoardKey::kUp;
        case Qt::Key_Down:
            return BoardKey::kDown;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return shift ? BoardKey::kReverseTap : BoardKey::kTap;
        case Qt::Key_X:
            return BoardKey::kReverseTap;
        case Qt::Key_Escape:
            return BoardKey::kCancel;
        default:
            return std::nullopt;
    }
}

bool UIBoardView::boardKeyPressed(BoardKey) {
    return false;
}

namespace {

QColor qColor(const Color& c, float alpha) {
    return QColor::fromRgbF(c.red, c.green, c.blue, alpha);
}

// The layer of place marks: it covers the board view, lets every touch through and draws
// its view's marks.
class PlaceMarksLayer : public QWidget {
public:
    explicit PlaceMarksLayer(UIBoardView& board) : QWidget(&board), board_(board) {
        // Without this, clicks on a marked board would land on the layer instead of the board
        // beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto mark = [&](const std::vector<int>& places, const Color& color) {
            for (const int p : places) {
                const auto r = board_.placeRect(p);
                if (!r) {
                    continue;
                }
                const QRectF rect(r->x, r->y, r->width, r->height);
                // An eighth of the shorter side, but at least 2: a 40 x 40 cell gets a pen of 5,
                // while a strip 10 wide would get 1.25 and is raised to 2.
                const qreal pen = std::max<qreal>(2, std::min(rect.width(), rect.height()) / 8);
                painter.fillRect(rect, qColor(color, 0.28f));
                painter.setPen(QPen(qColor(color, 1), pen));
                painter.setBrush(Qt::NoBrush);
                // Inset by half the pen, since a stroke is centred on its path; the frame thus
                // stays inside the place.
                painter.drawRect(rect.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
            }
        };
        mark(board_.hintedPlaces(), UIBoardView::kHintColor);
        // Drawn second, so a place in both lists shows the mistake's frame on top.
        mark(board_.mistakenPlaces(), UIBoardView::kMistakeColor);
    }

private:
    UIBoardView& board_;
};

}  // namespace

std::optional<Rect> UIBoardView::placeRect(int) const {
    return std::nullopt;
}

bool UIBoardView::drawsExactlyInParts(qreal) const {
    return true;
}

void UIBoardView::showPlaceMarks(std::vector<int> hinted, std::vector<int> mistaken) {
    // Stored before the layer is touched, because its paint reads both lists back from this view.
    hinted_ = std::move(hinted);
    mistaken_ = std::move(mistaken);
    if (marksLayer_ == nullptr) {
        if (hinted_.empty() && mistaken_.empty()) {
            return;
        }
        marksLayer_ = new PlaceMarksLayer(*this);  // owned by this view
    }
    // A new layer has no useful size yet; later resizes are followed in event().
    marksLayer_->setGeometry(rect());
    marksLayer_->setVisible(!hinted_.empty() || !mistaken_.empty());
    marksLayer_->raise();
    marksLayer_->update();
}

bool UIBoardView::event(QEvent* event) {
    if (event->type() == QEvent::Resize && marksLayer_ != nullptr) {
        marksLayer_->setGeometry(QRect(QPoint(0, 0), static_cast<QResizeEvent*>(event)->size()));
    }
    // Escape is a shortcut of the screen (the quit sheet); while the board holds a gesture
    // to cancel, it keeps the key.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            holdsCancelKey()) {
            // Accepting the override makes Qt deliver Escape as an ordinary key press, which
            // reaches keyPressEvent() and becomes BoardKey::kCancel.
            event->accept();
            return true;
        }
    }
    return TouchView::event(event);
}

void UIBoardView::keyPressEvent(QKeyEvent* event) {
    // Keypad Enter carries the keypad modifier, so that one is masked out. The handler is called
    // last, once the key is known to match; if it declines, Return goes on as a tap. Shift+Return
    // skips the handler and becomes the reversed tap.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && returnKey_ &&
        returnKey_()) {
        event->accept();
        return;
    }
    const std::optional<BoardKey> key = boardKeyOf(*event);
    if (key && boardKeyPressed(*key)) {
        event->accept();
        return;
    }
    TouchView::keyPressEvent(event);
}

void UIBoardView::drawCursorOutline(DrawingContext& context, const Rect& rect, float lineWidth) {
    context.setLineWidth(lineWidth);
    context.setStrokeColor(kCursorColor);
    // Inset by half the line width: for a rectangle 40 wide and a line of 4, the path runs from 2
    // to 38 and the stroke fills 0 to 40.
    context.addRect({rect.x + lineWidth / 2, rect.y + lineWidth / 2, rect.width - lineWidth,
                     rect.height - lineWidth});
    context.strokePath();
}

}  // namespace lumisk

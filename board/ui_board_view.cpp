// The board view base.
#include "board/ui_board_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/painter_context.h"
#include "platform/view_frame.h"
#include "storage/resource_utility.h"

namespace lumisk {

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
        if (const auto path = ResourceUtility::pathForResource("click", "wav")) {
            idBell_ = createSystemSound(*path);
        }
    }
    playSystemSound(idBell_);
}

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
        frameCache_.markChanged(rect);
        update(QRectF(rect.x, rect.y, rect.width, rect.height).toAlignedRect());
    }
}

const QImage* UIBoardView::drawFrame(QSize pixels, qreal ratio, bool partial) {
    const std::optional<Color> background = viewBackgroundColor(*this);
    if (!background || background->alpha < 1.0f) {
        frameCache_.invalidate();
        return nullptr;
    }
    if (!partial) {
        frameCache_.invalidate();
    }
    return &frameCache_.frame(
        pixels, ratio, toQColor(*background),
        [this](DrawingContext& context) { drawRect(context, viewBounds(*this)); });
}

void UIBoardView::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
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

bool UIBoardView::event(QEvent* event) {
    // Escape is a shortcut of the screen (the quit sheet); while the board holds a gesture
    // to cancel, it keeps the key.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            holdsCancelKey()) {
            event->accept();
            return true;
        }
    }
    return TouchView::event(event);
}

void UIBoardView::keyPressEvent(QKeyEvent* event) {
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
    context.addRect({rect.x + lineWidth / 2, rect.y + lineWidth / 2, rect.width - lineWidth,
                     rect.height - lineWidth});
    context.strokePath();
}

}  // namespace lumisk

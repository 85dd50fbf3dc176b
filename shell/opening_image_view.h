// The opening screen's full-screen picture, drawn as large as fits and centred, the rest of
// the view filled by stretching the picture's edge rows or columns (so a window of any
// shape shows the whole picture, unstretched). It hands over to the top menu once: at the
// first touch after startOpening(), or when its timed wait runs out, whichever comes
// first. The hand-over runs on the next turn of the event loop, because it replaces this
// view.
#pragma once

#include <QTimer>
#include <memory>

#include "platform/image_view.h"
#include "shell/shell_navigator.h"

namespace lumisk {

class OpeningImageView : public ImageView {
    Q_OBJECT
public:
    // `navigator` (not owned) receives the hand-over and outlives the view.
    OpeningImageView(std::string_view image, ShellNavigator* navigator);
    ~OpeningImageView() override;

    int timerWait() const { return timerWait_; }
    // Seconds before the timed hand-over; 0 or less means none.
    void setTimerWait(int seconds) { timerWait_ = seconds; }
    bool touchEanble() const { return touchEanble_; }
    // The running timed hand-over, if any.
    const QTimer* timer() const { return timer_.get(); }

    // Drops a running timed hand-over, starts a new one when the wait is positive, and
    // lets a touch hand over.
    void startOpening();
    // The timed hand-over.
    void finishOpening();
    // Hands over to the top menu the first time only.
    void changeView();

    void touchesBegan(const TouchSet& touches) override;
    void touchesMoved(const TouchSet& touches) override;
    void touchesEnded(const TouchSet& touches) override;
    // Return, Enter or Space hand over as a touch does.
    void keyPressEvent(QKeyEvent* event) override;

    // Where the picture itself is drawn, in the view's coordinates.
    QRectF pictureRect() const;
    // The picture's drawn size over its own size.
    double pictureScale() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShellNavigator* navigator_;
    std::unique_ptr<QTimer> timer_;
    int timerWait_ = 0;
    bool touchEanble_ = false;
};

}  // namespace lumisk

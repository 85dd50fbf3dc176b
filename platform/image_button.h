// A button that shows bundle images: a picture at its own size in the middle, and/or a
// background picture stretched over the whole button, drawn paler while pressed or
// disabled. clicked() is the touch-up-inside event.
#pragma once

#include <QAbstractButton>
#include <memory>
#include <string_view>

#include "platform/bundle_image.h"

namespace lumisk {

class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ImageButton(QWidget* parent = nullptr);

    void setImage(std::string_view name);
    // The picture (not the background) is drawn at its own size times `scale` (1 at first),
    // so that it grows and shrinks with the screen.
    void setImageScale(double scale);
    double imageScale() const { return imageScale_; }
    void setBackgroundImage(std::string_view name);
    const std::shared_ptr<const BundleImage>& image() const { return image_; }
    const std::shared_ptr<const BundleImage>& backgroundImage() const { return background_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const BundleImage> image_;
    std::shared_ptr<const BundleImage> background_;
    double imageScale_ = 1;
};

}  // namespace lumisk

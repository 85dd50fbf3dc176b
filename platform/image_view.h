// A view that shows a bundle image scaled to fill its frame, at an alpha of its own. Like
// a phone's image view it lets touches pass to the view beneath until user interaction is
// turned on; then it receives them as a touch view.
#pragma once

#include <memory>
#include <string_view>

#include "platform/bundle_image.h"
#include "platform/touch_view.h"

namespace lumisk {

class ImageView : public TouchView {
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    // Shows the bundle image `name` and takes its size (the frame keeps its origin).
    explicit ImageView(std::string_view name, QWidget* parent = nullptr);

    void setImage(std::string_view name);
    const std::shared_ptr<const BundleImage>& image() const { return image_; }
    // Resizes the frame to the image's own size.
    void sizeToImage();

    float alpha() const { return alpha_; }
    void setAlpha(float alpha);

    bool userInteractionEnabled() const { return userInteraction_; }
    void setUserInteractionEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const BundleImage> image_;
    float alpha_ = 1;
    bool userInteraction_ = false;
};

}  // namespace lumisk

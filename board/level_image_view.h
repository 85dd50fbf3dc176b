// The level badge: a problem's difficulty as a picture ("level<n>_black.png" beside the
// problem name on the game screen, or "level<n>.png" with the level's name written across
// its lower third in the collection list). Clear background; does not handle touches.
#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/bundle_image.h"

namespace lumisk {

class LevelImageView : public QWidget {
    Q_OBJECT
public:
    // Room kept free on each side of the level's name.
    static constexpr double kLabelSideMargin = 4;
    explicit LevelImageView(QWidget* parent = nullptr);

    // Chooses the picture, and with `withLabel` the name (localized key "Level<n>") and its
    // font size for the current frame; then redraws. The size stays when the frame changes.
    void setLevel(int level, bool withLabel);

    // The picture is drawn at its own size times `scale` (1 at first), so that it grows and
    // shrinks with the screen it stands on.
    void setPictureScale(double scale);
    double pictureScale() const { return pictureScale_; }

    const std::optional<QString>& label() const { return label_; }
    const std::shared_ptr<const BundleImage>& image() const { return image_; }
    // The bundle name of the picture chosen last ("level2_black.png").
    const QString& imageName() const { return imageName_; }
    int fontSize() const { return fontSize_; }

    // The largest whole point size at which `text` in `font`'s family and weight fits
    // `size`: the measured size scaled to fit, times the font's size, truncated. 0 for text
    // that measures nothing.
    static int calcFontSize(const QFont& font, const QString& text, const QSizeF& size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QString> label_;
    std::shared_ptr<const BundleImage> image_;
    QString imageName_;
    int fontSize_ = -1;
    double pictureScale_ = 1;
};

}  // namespace lumisk

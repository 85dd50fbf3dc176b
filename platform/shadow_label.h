// A text label that also draws a shadow of its text one point above it, in a colour of
// its own, as toolbar texts have.
#pragma once

#include <optional>

#include "platform/text_label.h"

namespace lumisk {

class ShadowLabel : public TextLabel {
    Q_OBJECT
public:
    explicit ShadowLabel(QWidget* parent = nullptr);

    // Null draws no shadow.
    void setShadowColor(const std::optional<Color>& color);
    const std::optional<Color>& shadowColor() const { return shadowColor_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<Color> shadowColor_;
};

}  // namespace lumisk

// A toolbar: the gradient bar at the bottom of a screen, in the default style, on which a
// screen puts its own labels. It draws its background only.
#pragma once

#include <QWidget>

namespace lumisk {

class Toolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr float kHeight = 44;

    explicit Toolbar(QWidget* parent = nullptr);

    // Gives the bar its standard height and the width of the view it sits in (320 points
    // while it sits in none).
    void sizeToFit();
    int barStyle() const { return barStyle_; }
    void setBarStyle(int style) { barStyle_ = style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int barStyle_ = 0;
};

}  // namespace lumisk

// An on/off switch: a rounded track, blue when on and grey when off, with a round knob
// that a tap (or a drag across) moves to the other side. isOn() is its state.
#pragma once

#include <QAbstractButton>

namespace lumisk {

class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated = false);

    // The standard size; a switch's frame takes it.
    QSize sizeHint() const override { return QSize(79, 27); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumisk

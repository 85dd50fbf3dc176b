// A one-line text label: a font, a text colour, a horizontal alignment (centred
// vertically), a clear background, and text that does not fit cut at its tail with "...".
// It does not handle touches, so they pass to the view beneath.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "platform/drawing_context.h"

namespace lumisk {

class TextLabel : public QWidget {
    Q_OBJECT
public:
    explicit TextLabel(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setTextColor(const Color& color);
    const Color& textColor() const { return color_; }
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment textAlignment() const { return alignment_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Color color_{0, 0, 0, 1};
    Qt::Alignment alignment_ = Qt::AlignLeft;
};

}  // namespace lumisk

// A one-line text label: a font, a text colour, a horizontal alignment (centred
// vertically), a clear background, and text that does not fit cut at its tail with "...",
// or first drawn smaller until it fits when the label adjusts its font to its width.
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
    // With this on, text wider than the label is drawn in a smaller size of the font, as
    // large as fits (down to a quarter of the size); off at first.
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    // The font the text is drawn in: font(), or the smaller size that fits.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Color color_{0, 0, 0, 1};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool adjustsFontSize_ = false;
};

}  // namespace lumisk

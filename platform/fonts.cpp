// Fonts in view points.
#include "platform/fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumisk {

QFont fontWithName(std::string_view name, double size) {
    QFont font(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    // Widgets convert a point size with the screen's logical resolution; undo it, so the
    // size is in view points.
    double dpi = 72;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi = screen->logicalDotsPerInchY();
    }
    font.setPointSizeF(size > 0 ? size * 72.0 / dpi : 0.01);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont systemFontOfSize(double size) {
    return fontWithName(kSystemFontName, size);
}

QFont boldSystemFontOfSize(double size) {
    QFont font = systemFontOfSize(size);
    font.setBold(true);
    return font;
}

}  // namespace lumisk

// Fonts in view points.
#include "platform/fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumisk {

namespace {

// Widgets convert a point size with the screen's logical resolution; fonts here undo it, so
// their sizes are in view points.
double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 72;
    return dpi > 0 ? dpi : 72;
}

}  // namespace

QFont fontWithName(std::string_view name, double size) {
    QFont font(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    font.setPointSizeF(size > 0 ? size * 72.0 / screenDpi() : 0.01);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double fontSizeInViewPoints(const QFont& font) {
    return font.pointSizeF() * screenDpi() / 72.0;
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

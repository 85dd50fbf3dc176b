// Fonts by name and size in view points. The system font is "Helvetica" in plain and bold,
// the font the screens were drawn for; the machine's font configuration substitutes its
// metric-compatible sans serif (Liberation Sans, installed by ./dev), so text is alike on
// every machine whatever the desktop's default font.
#pragma once

#include <QFont>
#include <string_view>

namespace lumisk {

inline constexpr const char* kSystemFontName = "Helvetica";

// A font of `size` view points (one point is one pixel at scale 1), unhinted so text keeps
// its shape at every scale.
QFont fontWithName(std::string_view name, double size);
QFont systemFontOfSize(double size);
QFont boldSystemFontOfSize(double size);
// The size of a font made by fontWithName(), in view points.
double fontSizeInViewPoints(const QFont& font);

}  // namespace lumisk

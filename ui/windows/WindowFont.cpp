// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/WindowFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

// Picks the 8 pt window font and shrinks a label's font until its text fits a given width.
// WindowFont and ScalableWindowFont go through Available, whose first call may register font files
// with the application, so later lookups depend on that one load. FitLabelFontToRoom starts from
// the parent's font and turns to the scalable face only when the text is too wide.
constexpr int PointSize = 8;
// Where Debian's fonts-wine puts its faces; fontconfig does not list them.
constexpr const char* WineFontFolder = "/usr/share/wine/fonts/";

// The families are asked for again at the end because the list taken above predates
// addApplicationFont; a face loaded just now would be missing from it.
bool Available(const QString& family) {
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const QStringList families = QFontDatabase::families();
        const std::pair<const char*, const char*> wineFaces[] = {{"MS Sans Serif", "ms_sans_serif.ttf"},
                                                                 {"Tahoma", "tahoma.ttf"}};
        for (const auto& [face, file] : wineFaces)
            if (!families.contains(QLatin1String(face)))
                QFontDatabase::addApplicationFont(QLatin1String(WineFontFolder) + QLatin1String(file));
    }
    return QFontDatabase::families().contains(family);
}

QFont Face(const QString& family) {
    QFont font(family);
    font.setPointSize(PointSize);
    return font;
}

QFont ScalableOrPlatform() {
    for (const char* family : {"Tahoma", "Liberation Sans"})
        if (Available(QLatin1String(family))) return Face(QLatin1String(family));
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(PointSize);
    return font;
}

}  // namespace

QFont WindowFont() {
    // The bitmap face has its 13-pixel strike only; at other device pixel
    // ratios it would be scaled into blur.
    if (qGuiApp && qGuiApp->devicePixelRatio() == 1 && Available(QStringLiteral("MS Sans Serif")))
        return Face(QStringLiteral("MS Sans Serif"));
    return ScalableOrPlatform();
}

QFont ScalableWindowFont() { return ScalableOrPlatform(); }

void FitLabelFontToRoom(QLabel* label, int room) {
    const QFont windowFont = label->parentWidget() ? label->parentWidget()->font() : WindowFont();
    // The ink of the last glyph, a slanted one for instance, can reach past its advance, so the
    // larger of the two extents counts.
    auto width = [label](const QFont& font) {
        const QFontMetricsF metrics(font);
        return std::max(metrics.horizontalAdvance(label->text()),
                        metrics.boundingRect(label->text()).right());
    };
    if (width(windowFont) <= room) {
        // Inherit the window font again.
        if (label->testAttribute(Qt::WA_SetFont)) label->setFont(QFont());
        return;
    }
    // Down in quarter points: just small enough, never below 5 pt.
    QFont font = ScalableWindowFont();
    // pointSizeF() is -1 for a font sized in pixels; PointSize then gives the starting size.
    font.setPointSizeF(windowFont.pointSizeF() > 0 ? windowFont.pointSizeF() : PointSize);
    while (width(font) > room && font.pointSizeF() > 5) font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

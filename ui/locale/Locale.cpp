// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale/Locale.h"

#include <QLocale>

#include "NumberText.h"

char DecimalSeparator() { return DecimalSeparator(QLocale::system()); }

char DecimalSeparator(const QLocale& locale) {
    if (locale.language() == QLocale::C) return ',';
    const QString point = locale.decimalPoint();
    // The model works on Latin-1 bytes; a separator outside it (or one of
    // several characters) cannot be typed into a number there.
    if (point.size() != 1 || point.at(0).unicode() == 0 || point.at(0).unicode() > 0xFF) return ',';
    return static_cast<char>(point.at(0).unicode());
}

std::string ToLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString FormatNumber(kurvilo::Real value, int digits) {
    return FromLatin1(kurvilo::FormatGeneral(value, digits, DecimalSeparator()));
}

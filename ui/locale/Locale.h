// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's decimal separator, and text passing between Qt and the model.

#include <QString>
#include <string>

#include "Extended.h"

class QLocale;

// The system locale's decimal separator; the comma when the system locale
// is C/POSIX (the German interface and its defaults assume it).
char DecimalSeparator();
// The same for any locale.
char DecimalSeparator(const QLocale& locale);

// Qt text to the model's Latin-1 bytes (characters outside Latin-1 become "?").
std::string ToLatin1(const QString& text);
// The model's Latin-1 texts (numbers, formatted values) to Qt.
QString FromLatin1(const std::string& text);

// A value in the general number format with `digits` significant digits
// and the user's decimal separator.
QString FormatNumber(kurvilo::Real value, int digits);

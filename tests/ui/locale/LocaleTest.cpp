// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal separator that every conversion uses, for the locales a user
// may have.

#include <QLocale>
#include <gtest/gtest.h>

#include "locale/Locale.h"

namespace {

TEST(DecimalSeparatorOfLocale, PointCommaAndFallbacks) {
    const struct {
        QLocale locale;
        char separator;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), '.'},
        {QLocale(QLocale::German, QLocale::Germany), ','},
        {QLocale(QLocale::French, QLocale::France), ','},
        // C/POSIX: no regional settings, so the comma the defaults assume.
        {QLocale::c(), ','},
        // A separator outside Latin-1 cannot be typed into the model's text.
        {QLocale(QLocale::Arabic, QLocale::SaudiArabia), ','},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalSeparator(c.locale), c.separator) << c.locale.name().toStdString();
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// |error| against n on logarithmic axes, one coloured line per closed rule
// with a legend: the slopes show the rules' orders.

#include <QPen>
#include <QPixmap>
#include <QSize>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "integration/Comparison.h"

class QPainter;

class TConvergencePicture : public QWidget {
    Q_OBJECT
public:
    explicit TConvergencePicture(QWidget* parent);

    // |error| at the current n of each closed rule, marked on its line.
    using Marks = std::array<std::optional<kurvilo::Real>, kurvilo::ClosedRuleCount>;

    // The first `count` lines; fewer while a run is still filling them.
    void SetLines(const std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount>& lines, int count,
                  std::uint32_t n = 0, const Marks& atN = {});
    void Clear() { SetLines({}, 0); }

    // The face of the labels, in which "10⁻¹²" and "ε" read: the window
    // font's size and a bit more, in a face with those glyphs.
    static QFont LabelFont(const QFont& windowFont);

    // The pen of a rule's line and legend entry.
    static QPen LinePen(kurvilo::IntegrationRule rule);

    // Paints the first `count` lines with axes and legend into (0, 0, size)
    // in the painter's font, measured on its device: the window and the
    // worksheet draw the same picture.
    static void PaintLines(QPainter& painter, QSize size,
                           const std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount>& lines,
                           int count, std::uint32_t n = 0, const Marks& atN = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Describe();
    // Draws the picture anew for the current lines, size and font; a paint
    // only shows it.
    void Redraw();

    QPixmap picture_;

    std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount> lines_{};
    int count_ = 0;
    std::uint32_t n_ = 0;
    Marks atN_{};
};

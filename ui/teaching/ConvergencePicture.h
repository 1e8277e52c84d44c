// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// |error| against n on logarithmic axes, one coloured line per closed rule
// with a legend: the slopes show the rules' orders.

#include <QPen>
#include <QWidget>
#include <array>

#include "integration/Comparison.h"

class TConvergencePicture : public QWidget {
    Q_OBJECT
public:
    explicit TConvergencePicture(QWidget* parent);

    // The first `count` lines; fewer while a run is still filling them.
    void SetLines(const std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount>& lines, int count);
    void Clear() { SetLines({}, 0); }

    // The pen of a rule's line and legend entry.
    static QPen LinePen(kurvilo::IntegrationRule rule);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Describe();

    std::array<kurvilo::ConvergenceLine, kurvilo::ClosedRuleCount> lines_{};
    int count_ = 0;
};

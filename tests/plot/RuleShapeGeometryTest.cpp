// SPDX-License-Identifier: GPL-3.0-or-later
// The shapes of a rule's drawing: their tops, their cut at the x axis into
// parts that add and subtract, and their clip to the picture.

#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

#include "CartesianView.h"
#include "FunctionModel.h"
#include "RuleShapeGeometry.h"

namespace {

using kurvilo::IntegrationRule;
using kurvilo::Real;

double D(Real v) { return static_cast<double>(v); }

void ExpectPoints(const std::vector<PlotPoint>& got, const std::vector<PlotPoint>& expected,
                  const char* name) {
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(D(got[i].X), D(expected[i].X), 1e-9) << name << " point " << i;
        EXPECT_NEAR(D(got[i].Y), D(expected[i].Y), 1e-9) << name << " point " << i;
    }
}

TEST(RuleShapeGeometry, PartsBySignCutWhereTheTopCrossesTheAxis) {
    struct Part {
        bool adds;
        std::vector<PlotPoint> top;
    };
    struct Case {
        const char* name;
        std::vector<PlotPoint> top;
        std::vector<Part> parts;
    };
    const Case cases[] = {
        {"above", {{0, 1}, {1, 2}}, {{true, {{0, 1}, {1, 2}}}}},
        {"below", {{0, -1}, {1, -2}}, {{false, {{0, -1}, {1, -2}}}}},
        // The chord from f(0.5) = -0.75 to f(1.5) = 1.25 crosses at 0.875.
        {"chord across",
         {{0.5L, -0.75L}, {1.5L, 1.25L}},
         {{false, {{0.5L, -0.75L}, {0.875L, 0}}}, {true, {{0.875L, 0}, {1.5L, 1.25L}}}}},
        {"down and up again",
         {{0, 1}, {1, -1}, {2, 1}},
         {{true, {{0, 1}, {0.5L, 0}}},
          {false, {{0.5L, 0}, {1, -1}, {1.5L, 0}}},
          {true, {{1.5L, 0}, {2, 1}}}}},
        {"from the axis down", {{0, 0}, {1, -1}}, {{false, {{0, 0}, {1, -1}}}}},
        {"along the axis", {{0, 0}, {1, 0}}, {{true, {{0, 0}, {1, 0}}}}},
    };
    for (const Case& c : cases) {
        const std::vector<ShapePart> parts = PartsBySign(c.top);
        ASSERT_EQ(parts.size(), c.parts.size()) << c.name;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_EQ(parts[i].Adds, c.parts[i].adds) << c.name << " part " << i;
            ExpectPoints(parts[i].Top, c.parts[i].top, c.name);
        }
    }
}

bool Near(const PlotPoint& a, const PlotPoint& b) {
    return kurvilo::Abs(a.X - b.X) < 1e-9L && kurvilo::Abs(a.Y - b.Y) < 1e-9L;
}

// The same corners in the same cyclic order, from wherever the clip starts.
bool SamePolygon(const std::vector<PlotPoint>& got, const std::vector<PlotPoint>& expected) {
    if (got.size() != expected.size()) return false;
    for (std::size_t start = 0; start < got.size(); ++start) {
        bool all = true;
        for (std::size_t i = 0; i < got.size() && all; ++i)
            all = Near(got[(start + i) % got.size()], expected[i]);
        if (all) return true;
    }
    return got.empty();
}

// The picture is 100 x 50; what is kept reaches 2 pixels beyond each edge.
// A segment's cut ends are its first two points, in its direction.
TEST(RuleShapeGeometry, ClipKeepsThePictureAndItsMargin) {
    const Real Far = CartesianView::PixelMap::Far;
    struct Case {
        const char* name;
        std::vector<PlotPoint> polygon;
        std::vector<PlotPoint> clipped;
    };
    const Case cases[] = {
        {"inside", {{10, 10}, {20, 10}, {20, 20}}, {{10, 10}, {20, 10}, {20, 20}}},
        {"within the margin",
         {{-1.5L, 10}, {101.5L, -1.5L}, {50, 51.5L}},
         {{-1.5L, 10}, {101.5L, -1.5L}, {50, 51.5L}}},
        {"over the left edge",
         {{-10, 10}, {10, 10}, {10, 20}, {-10, 20}},
         {{-2, 10}, {10, 10}, {10, 20}, {-2, 20}}},
        {"over every edge",
         {{-Far, -Far}, {Far, -Far}, {Far, Far}, {-Far, Far}},
         {{-2, -2}, {102, -2}, {102, 52}, {-2, 52}}},
        {"beside", {{200, 10}, {300, 10}, {300, 20}}, {}},
        {"a segment through", {{-10, 25}, {110, 25}}, {{-2, 25}, {102, 25}}},
        {"a segment down from far above", {{50, -Far}, {50, 10}}, {{50, -2}, {50, 10}}},
    };
    for (const Case& c : cases) {
        const std::vector<PlotPoint> got = ClipToPicture(c.polygon, 100, 50);
        if (c.polygon.size() == 2) {
            ASSERT_GE(got.size(), 2u) << c.name;
            EXPECT_TRUE(Near(got[0], c.clipped[0]) && Near(got[1], c.clipped[1])) << c.name;
        } else {
            EXPECT_TRUE(SamePolygon(got, c.clipped)) << c.name;
        }
    }
}

// An arc is the polynomial through its nodes: it passes through each of
// them and runs exactly from the first node's x to the last one's.
TEST(RuleShapeGeometry, ArcRunsThroughItsNodes) {
    const std::vector<std::vector<PlotPoint>> cases = {
        {{0, 1}, {1, 0}, {2, 3}},
        {{-0.3L, 2}, {0.1L, -1}, {0.5L, 0.25L}, {0.9L, 4}},
    };
    for (const std::vector<PlotPoint>& nodes : cases) {
        const std::vector<PlotPoint> arc = Arc(nodes);
        ASSERT_EQ(arc.size(), std::size_t(ArcPoints + 1));
        EXPECT_EQ(arc.front().X, nodes.front().X);
        EXPECT_EQ(arc.back().X, nodes.back().X);
        for (const PlotPoint& node : nodes) EXPECT_NEAR(D(Interpolate(nodes, node.X)), D(node.Y), 1e-15);
        // Equal steps: with three nodes the middle one is point 12 of 24.
        if (nodes.size() == 3) {
            EXPECT_NEAR(D(arc[ArcPoints / 2].Y), D(nodes[1].Y), 1e-15);
        }
    }
}

// x^2 - 1 on [0, 2] with n = 6: h = 1/3, nodes 0, 1/3, ..., 2.
TEST(RuleShapeGeometry, TopsStandOnTheRulesNodes) {
    kurvilo::FunctionModel f;
    f.Coefficients = {-1, 0, 1, 0, 0, 0};
    f.BuildDerivative();
    f.IntervalStart = 0;
    f.IntervalEnd = 2;
    auto fx = [](Real x) { return x * x - 1; };
    constexpr int n = 6;
    const Real h = Real(2) / 3;
    for (int r = 0; r < kurvilo::IntegrationRuleCount; ++r) {
        const auto rule = static_cast<IntegrationRule>(r);
        const kurvilo::IntegrationRuleInfo& info = kurvilo::InfoOf(rule);
        SCOPED_TRACE(info.Name);
        const auto tops = RuleShapeTops(f, rule, n);
        if (rule == IntegrationRule::Romberg) {
            EXPECT_TRUE(tops.empty());
            continue;
        }
        ASSERT_EQ(tops.size(), std::size_t(n / info.ShapeWidth));
        for (std::size_t k = 0; k < tops.size(); ++k) {
            const std::vector<PlotPoint>& top = tops[k];
            const Real left = Real(k * info.ShapeWidth) * h / 2;
            const Real right = Real((k + 1) * info.ShapeWidth) * h / 2;
            EXPECT_NEAR(D(top.front().X), D(left), 1e-15) << k;
            EXPECT_NEAR(D(top.back().X), D(right), 1e-15) << k;
            const Real width = right - left;
            const Real mid = (left + right) / 2;
            // The area under the straight tops is what the rule sums.
            const Real area = (top.front().Y + top.back().Y) / 2 * width;
            switch (info.Top) {
            case kurvilo::ShapeTop::RightValue: EXPECT_NEAR(D(area), D(fx(right) * width), 1e-15); break;
            case kurvilo::ShapeTop::LeftValue: EXPECT_NEAR(D(area), D(fx(left) * width), 1e-15); break;
            case kurvilo::ShapeTop::Chord:
                EXPECT_NEAR(D(area), D((fx(left) + fx(right)) / 2 * width), 1e-15);
                break;
            case kurvilo::ShapeTop::Tangent: EXPECT_NEAR(D(area), D(fx(mid) * width), 1e-15); break;
            case kurvilo::ShapeTop::Parabola:
            case kurvilo::ShapeTop::Cubic:
                // f is quadratic: the arc through its nodes is f itself.
                ASSERT_EQ(top.size(), std::size_t(ArcPoints + 1));
                for (const PlotPoint& p : top) EXPECT_NEAR(D(p.Y), D(fx(p.X)), 1e-15);
                break;
            case kurvilo::ShapeTop::None: ADD_FAILURE(); break;
            }
        }
    }
}

// A part in the default view (x at column 325 + 130 x, y at row 325 - 130 y),
// as a polygon from the axis along its top back to the axis.
TEST(RuleShapeGeometry, PartOutlineIsInPixelsAndCut) {
    const CartesianView view{2.5L, 0, 0, 650, 650};
    const CartesianView::PixelMap map = view.Pixels();
    struct Case {
        const char* name;
        std::vector<PlotPoint> top;
        bool adds;
        std::vector<PlotPoint> outline;
    };
    const Case cases[] = {
        {"inside", {{0.5L, 1}, {1, 1}}, true, {{390, 325}, {390, 195}, {455, 195}, {455, 325}}},
        {"below, beyond the right edge",
         {{2, -1}, {4, -1}},
         false,
         {{585, 325}, {585, 455}, {652, 455}, {652, 325}}},
        {"through the top", {{0, 10}, {1, 10}}, true, {{325, 325}, {325, -2}, {455, -2}, {455, 325}}},
        {"out of sight", {{3, 1}, {4, 1}}, true, {}},
    };
    for (const Case& c : cases)
        ExpectPoints(PartOutline(map, ShapePart{c.top, c.adds}, view.Width, view.Height), c.outline, c.name);
}

}  // namespace

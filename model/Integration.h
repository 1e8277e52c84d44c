#pragma once
// The six closed composite rules and Romberg integration.
//
// Every rule works on its own copy of the function (interval and
// coefficients), takes the count n, reads the cancel flag after every node
// and calls `pass` (the message pass) after every node whose loop goes on.
// A cancel ends the current loop; the rule then completes its formula with
// the terms that follow the loop, as written below.

#include <array>
#include <cstdint>

#include "Extended.h"
#include "FunctionModel.h"

namespace kurvilo {

constexpr int RombergSize = 102;  // rows and columns, both 1-based
// RombergTable[i][j] with i, j in 1..102 (index 0 unused).
using RombergTableType = std::array<std::array<Real, RombergSize + 1>, RombergSize + 1>;

// Implementations follow in this header (templates on the pass).
template <class Pass> Real RectangleUpper(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass);
template <class Pass> Real RectangleLower(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass);
template <class Pass> Real TrapezoidChord(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass);
template <class Pass> Real TrapezoidTangent(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass);
template <class Pass> Real SimpsonRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass);
template <class Pass> Real ThreeEighthsRule(const FunctionModel& f, std::uint32_t n, const bool& cancelRequested, Pass&& pass);

// levels: the value of the count field taken as unsigned 32-bit.
// subintervalCount is the level counter k while the run goes on and keeps
// its final value. The table is cleared at the start of every run.
template <class Pass> Real RombergRule(const FunctionModel& f, std::uint32_t levels, RombergTableType& table,
                                       std::uint32_t& subintervalCount, const bool& cancelRequested, Pass&& pass);
// The chord-trapezoid sum with 2^k subintervals (k taken as signed 32-bit).
template <class Pass> Real RombergTrapezoid(const FunctionModel& f, std::uint32_t k, const bool& cancelRequested, Pass&& pass);
// The value of cell R[i][j] from column j - 1 (not stored).
Real RombergExtrapolate(const RombergTableType& table, std::uint32_t i, std::uint32_t j);

}  // namespace kurvilo

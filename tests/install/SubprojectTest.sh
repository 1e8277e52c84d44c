#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures Kurvilo as a subproject of another project and as a top-level
# project without Google Benchmark: the parent keeps its build type, only the
# top-level project gets tests and benchmarks, and a missing Google
# Benchmark only switches the benchmarks off.
# Usage: SubprojectTest.sh SOURCE-DIR
set -uo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset CMAKE_BUILD_TYPE

mkdir -p "$work/parent"
cat >"$work/parent/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Parent LANGUAGES CXX)
add_subdirectory("$source" kurvilo)
if(CMAKE_BUILD_TYPE)
  message(FATAL_ERROR "the build type became '\${CMAKE_BUILD_TYPE}'")
endif()
foreach(target kurvilo_model_tests kurvilo_ui_tests kurvilo_model_bench kurvilo_ui_bench)
  if(TARGET \${target})
    message(FATAL_ERROR "\${target} is built in a subproject")
  endif()
endforeach()
if(NOT TARGET kurvilo OR NOT TARGET kurvilo_model)
  message(FATAL_ERROR "the program or its model is missing")
endif()
CMAKE
cmake -S "$work/parent" -B "$work/parent-build" >"$work/parent.log" 2>&1 ||
  { cat "$work/parent.log"; fail "configuring as a subproject"; }
grep -q "^CMAKE_BUILD_TYPE:STRING=$" "$work/parent-build/CMakeCache.txt" ||
  fail "the parent's cached build type changed: $(grep '^CMAKE_BUILD_TYPE' "$work/parent-build/CMakeCache.txt")"

cmake -S "$source" -B "$work/top" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/top.log" 2>&1 ||
  { cat "$work/top.log"; fail "configuring without Google Benchmark"; }
grep -q "Google Benchmark not found, the benchmarks are not built" "$work/top.log" ||
  fail "no message about the missing Google Benchmark"
grep -q "kurvilo_model_tests" "$work/top/tests/CTestTestfile.cmake" 2>/dev/null ||
  fail "the top-level project has no tests"
[ -e "$work/top/bench" ] && fail "benchmarks configured without Google Benchmark"

[ $failures -eq 0 ] && echo "subproject: all checks passed"
exit $((failures > 0))

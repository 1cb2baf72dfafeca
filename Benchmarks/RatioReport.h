#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>

// A benchmark program's main: runs the selected benchmarks with the usual console report,
// then prints each named ratio of two benchmarks' per-sample figures from the same run
// (the median over repetitions), so that a speed goal is checked with one command.
struct CRatio
{
    char const* numerator;
    char const* denominator;
};

int RunAndPrintRatios(int argc, char** argv, std::initializer_list<CRatio> ratios);

// Formulas of skin and model files are built while a skin loads, and their functions are
// evaluated whenever a linked value moves. A formula of 20 nodes: builds per second, and
// evaluations per second of what it builds (evaluating allocates nothing, FormulaBuildTest
// checks it).
#include "Vela/SkinEngine/CFunctionFormulaBuilder.h"

#include <benchmark/benchmark.h>

namespace
{
// 20 nodes in its syntax tree: six binary operators, one "not", two calls, three parameters
// over their names and five numbers.
char const* const kFormula = "max(x, 1) >= 0.5 and not (x > 3) + sin(x)^2 * 0.25";

void BM_BuildFunctionFromFormula(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Vela::SkinEngine::BuildFunctionFromFormula(kFormula, "x"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildFunctionFromFormula);

void BM_EvaluateBuiltFunction(benchmark::State& state)
{
    std::unique_ptr<Vela::Math::IFunction> const function = Vela::SkinEngine::BuildFunctionFromFormula(kFormula, "x");
    if (function == nullptr)
    {
        state.SkipWithError("the formula did not build");
        return;
    }
    double x = 0.25;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(function->Evaluate(x));
        x = x < 4.0 ? x + 1.0e-3 : 0.25;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateBuiltFunction);
}

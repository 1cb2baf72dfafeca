// Time of one evaluation of the function trees that formulas build: a tree of about 20
// nodes of combinations, and an 8-entry Sum as the curve-merging link makes. Evaluating
// allocates nothing (TNFunctionsAggregateTest checks it).
#include "Vela/Math/CFunctionsCombination.h"
#include "Vela/Math/TBinaryFunction.h"
#include "Vela/Math/TFunction.h"
#include "Vela/Math/TFunctionsOperation.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
namespace FL = Vela::Math::FunctionsLibrary;
using Vela::Math::IFunction;

// A full binary tree of combinations through Sum and Product, with library functions as
// leaves: depth 3 gives 7 combinations, 7 combining functions and 8 leaves.
IFunction* NewTree(int depth, int& leaf)
{
    if (depth == 0)
    {
        switch (leaf++ % 4)
        {
        case 0:
            return new Vela::Math::TFunction<&FL::Sin>;
        case 1:
            return new Vela::Math::TFunction<&FL::Square>;
        case 2:
            return new Vela::Math::TFunction<&FL::Exp>;
        default:
            return new Vela::Math::TFunction<&FL::Abs>;
        }
    }
    Vela::Math::IBinaryFunction* const combine =
        depth % 2 == 0 ? static_cast<Vela::Math::IBinaryFunction*>(new Vela::Math::TBinaryFunction<&FL::Sum>)
                       : new Vela::Math::TBinaryFunction<&FL::Product>;
    IFunction* const left = NewTree(depth - 1, leaf);
    IFunction* const right = NewTree(depth - 1, leaf);
    return new Vela::Math::CFunctionsCombination(left, right, combine, 1);
}

void Evaluate(benchmark::State& state, IFunction const& function)
{
    double x = 0.25;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(function.Evaluate(x));
        x = x < 1.0 ? x + 1.0e-3 : 0.25;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CombinationTree(benchmark::State& state)
{
    int leaf = 0;
    std::unique_ptr<IFunction> const tree(NewTree(3, leaf));
    Evaluate(state, *tree);
}
BENCHMARK(BM_CombinationTree);

void BM_EightEntrySum(benchmark::State& state)
{
    Vela::Math::TFunctionsOperation<&FL::Sum> sum(8, 1);
    int leaf = 0;
    for (int i = 0; i < sum.GetCount(); ++i)
        sum.SetFunction(i, NewTree(0, leaf));
    Evaluate(state, sum);
}
BENCHMARK(BM_EightEntrySum);
}

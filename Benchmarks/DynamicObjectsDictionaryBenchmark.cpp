// The cost of finding a model object by identifier: the skin's widgets, links and formulas
// look up every object they name while a skin loads.
#include "Vela/AppEngine/CDynamicObjectsDictionary.h"
#include "Vela/Runtime/CDynamicObject.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
constexpr int kIdentifierCount = 2000;

// Identifiers as a chorus skin names its parameters and their sub-objects.
std::vector<std::string> MakeIdentifiers()
{
    char const* const suffixes[] = {".min", ".max", ".default", ".info"};
    std::vector<std::string> identifiers;
    for (int i = 0; identifiers.size() < kIdentifierCount; ++i)
    {
        for (char const* suffix : suffixes)
            identifiers.push_back("dsp.input" + std::to_string(i) + suffix);
    }
    return identifiers;
}

void DictionaryFind(benchmark::State& state)
{
    std::vector<std::string> const identifiers = MakeIdentifiers();
    Vela::AppEngine::CDynamicObjectsDictionary dictionary;
    for (std::string const& identifier : identifiers)
        dictionary.Add(identifier.c_str(), new Vela::Runtime::CDynamicObject(), true);
    std::size_t next = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(dictionary.Find(identifiers[next].c_str()));
        next = next + 1 < identifiers.size() ? next + 1 : 0;
    }
    state.SetLabel("ns per lookup among 2,000 identifiers");
}
BENCHMARK(DictionaryFind);
}

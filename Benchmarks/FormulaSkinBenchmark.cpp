// A skin opens only after every formula in it is built. A skin of 400 variables, each set
// by a formula of its own (of 5 to 30 nodes, with calls, comparisons, logic and the values
// of variables before it), against the same skin with the formulas' values written out:
// milliseconds per parse, and microseconds per formula.
#include "CTemporaryFolder.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
int const kFormulas = 400;

// The client's root element, which holds the variables.
class CRootHandler : public Vela::AppEngine::CSkinParser::COpenElementHandler
{
public:
    bool Execute(Vela::Containers::IConstNamedAttributes const&) override { return true; }
};

// The formula of variable i as the skin file writes it ("&lt;" for "<"); earlier variables
// come in through the skin's $name$ syntax.
std::string FormulaOf(int i)
{
    std::string const n = std::to_string(i);
    std::string const previous = i > 0 ? "$v" + std::to_string(i - 1) + "$" : "1";
    switch (i % 5)
    {
    case 0:
        return n + " * 2 + 1";
    case 1:
        return "max(" + previous + ", " + n + ") - min(3, " + n + " / 4)";
    case 2:
        return "(" + previous + " > " + n + " and not (" + n + " % 3 = 0)) + sqrt(" + n + ")";
    case 3:
        return "round(sin(" + n + " * pi / 180) ^ 2 * 1000) / 1000 + abs(-" + previous + ")";
    default:
        return "floor((" + n + " + 0.5) * 3 - " + previous + " / (1 + " + n + ")) % 7 + (" + n + " >= 10 or " + n +
               " &lt; 2)";
    }
}

// The skins in a temporary folder, removed when the program ends.
class CSkins : public CTemporaryFolder
{
public:
    CSkins()
        : CTemporaryFolder("vela-formula-skin")
    {
        std::string formulated = "<SKIN>";
        std::string written = "<SKIN>";
        for (int i = 0; i < kFormulas; ++i)
        {
            std::string const id = "v" + std::to_string(i);
            formulated += "<VARIABLE id='" + id + "' formula='" + FormulaOf(i) + "'/>";
            written += "<VARIABLE id='" + id + "' value='" + std::to_string(i) + "'/>";
        }
        Write("formulated.xml", formulated + "</SKIN>");
        Write("written.xml", written + "</SKIN>");
    }
};

CSkins const s_Skins;

void ParseSkin(benchmark::State& state, char const* file)
{
    Vela::CoreUtilities::CMemMessageLog log;
    Vela::AppEngine::CSkinParser parser(&log);
    parser.RegisterOpenElementHandler("SKIN", std::make_unique<CRootHandler>());
    parser.SetRootElementName("SKIN");
    std::string const path = s_Skins.Path(file);
    for (auto _ : state)
    {
        log.Clear();
        if (!parser.ParseFile(path.c_str()) || log.GetMessageCount() != 0)
        {
            state.SkipWithError("the skin did not parse cleanly");
            return;
        }
    }
    // The time per skin over its formulas, written as seconds.
    state.counters["formulas"] = kFormulas;
    state.counters["per_formula"] =
        benchmark::Counter(kFormulas, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseSkinOf400Formulas(benchmark::State& state)
{
    ParseSkin(state, "formulated.xml");
}
BENCHMARK(BM_ParseSkinOf400Formulas)->Unit(benchmark::kMillisecond);

// The same variables with their values written out: what the skin costs without formulas.
void BM_ParseSkinOf400WrittenValues(benchmark::State& state)
{
    ParseSkin(state, "written.xml");
}
BENCHMARK(BM_ParseSkinOf400WrittenValues)->Unit(benchmark::kMillisecond);
}

// A skin's parse must cost the same per element however many came before: from 1,000 to
// 100,000 elements, written flat in the file, nested in chains as deep as the reader allows,
// and expanded from a REPEAT (up to the expansion bound, which counts each iteration as one
// more element: 90,000 elements there). The elements are of a tag no handler knows, so each
// one also leaves a message in the log, as a skin full of mistakes does. Time per element.
// And skins of 1,000 to 50,000 variables set by formulas, short ones and ones of 60 nested
// parentheses, beside the same formulas built alone: a formula inside a skin must cost
// within a small factor of its cost alone, however many came before.
#include "CTemporaryFolder.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Math/IConstant.h"
#include "Vela/SkinEngine/CConstantFormulaBuilder.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace
{
// Each chain of nested elements stays within the reader's depth bound.
int const kChainDepth = 200;
// The elements of a REPEAT's body; with the iteration itself, ten count towards the bound.
int const kRepeatBody = 9;

// Parentheses around each nested formula's number.
int const kFormulaNesting = 60;

enum class CShape
{
    kFlat,
    kNested,
    kRepeated,
    kShortFormulas,
    kNestedFormulas
};

// The formula of variable i in a skin of the shape.
std::string FormulaOf(CShape shape, int i)
{
    std::string const n = std::to_string(i);
    if (shape != CShape::kNestedFormulas)
        return n + " * 2 + 1";
    return std::string(kFormulaNesting, '(') + n + " + 1" + std::string(kFormulaNesting, ')');
}

// The number of elements a skin of the shape and size holds.
int ElementCount(CShape shape, int size)
{
    return shape == CShape::kRepeated ? size / (kRepeatBody + 1) * kRepeatBody : size;
}

std::string SkinText(CShape shape, int elements)
{
    std::string text = "<SKIN>";
    switch (shape)
    {
    case CShape::kFlat:
        for (int i = 0; i < elements; ++i)
            text += "<ITEM n='" + std::to_string(i) + "'/>";
        break;
    case CShape::kNested:
        for (int done = 0; done < elements; done += kChainDepth)
        {
            for (int i = 0; i < kChainDepth; ++i)
                text += "<ITEM n='" + std::to_string(done + i) + "'>";
            for (int i = 0; i < kChainDepth; ++i)
                text += "</ITEM>";
        }
        break;
    case CShape::kRepeated:
        text += "<REPEAT count='" + std::to_string(elements / (kRepeatBody + 1)) + "'>";
        for (int i = 0; i < kRepeatBody; ++i)
            text += "<ITEM n='$index$_" + std::to_string(i) + "'/>";
        text += "</REPEAT>";
        break;
    case CShape::kShortFormulas:
    case CShape::kNestedFormulas:
        for (int i = 0; i < elements; ++i)
            text += "<VARIABLE id='v" + std::to_string(i) + "' formula='" + FormulaOf(shape, i) + "'/>";
        break;
    }
    return text + "</SKIN>";
}

// The skins in a temporary folder, removed when the program ends.
class CSkins
{
public:
    std::string Write(CShape shape, int elements) const
    {
        std::string const name =
            "skin-" + std::to_string(static_cast<int>(shape)) + "-" + std::to_string(elements) + ".xml";
        m_Folder.Write(name, SkinText(shape, elements));
        return m_Folder.Path(name);
    }

private:
    CTemporaryFolder const m_Folder{"vela-skin-scaling"};
};

CSkins const s_Skins;

// The SKIN element's handler: the root is the only element known.
class CAcceptingHandler : public Vela::AppEngine::CSkinParser::COpenElementHandler
{
public:
    bool Execute(Vela::Containers::IConstNamedAttributes const&) override { return true; }
};

void ParseSkin(benchmark::State& state, CShape shape)
{
    int const size = static_cast<int>(state.range(0));
    int const elements = ElementCount(shape, size);
    std::string const path = s_Skins.Write(shape, size);
    Vela::CoreUtilities::CMemMessageLog log;
    Vela::AppEngine::CSkinParser parser(&log);
    parser.RegisterOpenElementHandler("SKIN", std::make_unique<CAcceptingHandler>());
    parser.SetRootElementName("SKIN");
    for (auto _ : state)
    {
        log.Clear();
        if (!parser.ParseFile(path.c_str()))
        {
            state.SkipWithError("the skin did not parse");
            return;
        }
    }
    bool const formulas = shape == CShape::kShortFormulas || shape == CShape::kNestedFormulas;
    // Formulas set their variables silently; unknown elements each leave a message.
    if (formulas ? log.GetMessageCount() != 0 : log.GetMessageCount() < static_cast<unsigned>(elements))
        state.SkipWithError(formulas ? "a formula failed" : "an element went unreported");
    state.SetComplexityN(elements);
    state.counters["per_element"] =
        benchmark::Counter(elements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseFlatElements(benchmark::State& state)
{
    ParseSkin(state, CShape::kFlat);
}
BENCHMARK(BM_ParseFlatElements)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

void BM_ParseNestedElements(benchmark::State& state)
{
    ParseSkin(state, CShape::kNested);
}
BENCHMARK(BM_ParseNestedElements)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

void BM_ParseRepeatedElements(benchmark::State& state)
{
    ParseSkin(state, CShape::kRepeated);
}
BENCHMARK(BM_ParseRepeatedElements)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// Skins of 1,000 to 50,000 formulas, with the fitted slope.
void FormulaSkinSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1000)->Arg(5000)->Arg(10000)->Arg(50000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(ParseSkin, ShortFormulas, CShape::kShortFormulas)->Apply(FormulaSkinSizes);
BENCHMARK_CAPTURE(ParseSkin, NestedFormulas, CShape::kNestedFormulas)->Apply(FormulaSkinSizes);

// One formula of each kind built alone, as a skin's variable builds it.
void BuildFormulaAlone(benchmark::State& state, CShape shape)
{
    std::string const formula = FormulaOf(shape, 12345);
    for (auto _ : state)
    {
        std::unique_ptr<Vela::Math::IConstant> const constant =
            Vela::SkinEngine::BuildConstantFromFormula(formula.c_str());
        if (constant == nullptr)
        {
            state.SkipWithError("the formula did not build");
            return;
        }
        benchmark::DoNotOptimize(constant->GetValue());
    }
}
BENCHMARK_CAPTURE(BuildFormulaAlone, short, CShape::kShortFormulas)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BuildFormulaAlone, nested, CShape::kNestedFormulas)->Unit(benchmark::kMicrosecond);
}

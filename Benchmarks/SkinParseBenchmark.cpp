// A skin is parsed whenever the editor opens. A skin of about 2,000 elements written with
// an include, definitions, a template, nested REPEATs and 400 formulas, the same without
// the formulas, and a plain file of the same elements: milliseconds per parse.
#include "CTemporaryFolder.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/Core/TIArgReturnCommand.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Counts the client's elements.
class CCountingHandler : public Vela::AppEngine::CSkinParser::COpenElementHandler
{
public:
    explicit CCountingHandler(long& count)
        : m_Count(count)
    {
    }
    bool Execute(Vela::Containers::IConstNamedAttributes const&) override
    {
        ++m_Count;
        return true;
    }

private:
    long& m_Count;
};

int const kRows = 20;
int const kColumns = 20;

// The skins in a temporary folder, removed when the program ends.
class CSkins : public CTemporaryFolder
{
public:
    CSkins()
        : CTemporaryFolder("vela-skin")
    {
        if (!IsMade())
            return;
        std::filesystem::create_directory(Path("parts"));
        Write("parts/definitions.xml",
              "<ROW><DEFINE><BIG_KNOB base_type='KNOB' size='48' style='big'/></DEFINE>"
              "<TEMPLATE id='CELL' size='32'><GROUP><KNOB size='$size$' param='$name$'/>"
              "<LABEL text='$name$' width='$w$'/><BIG_KNOB param='$name$_fine'/></GROUP></TEMPLATE></ROW>");
        Write("structured.xml", Structured("formula='$row$*20+$column$*2+1'"));
        Write("unformulated.xml", Structured("value='$row$$column$'"));
        std::string plain = "<SKIN><ROW/>";
        for (int row = 0; row < kRows; ++row)
        {
            plain += "<ROW>";
            for (int column = 0; column < kColumns; ++column)
            {
                std::string const name = "k" + std::to_string(row) + "_" + std::to_string(column);
                plain += "<LOCAL_VARIABLE id='w' override='true' value='" + std::to_string(row * 20 + column * 2 + 1) +
                         "'/><GROUP><KNOB size='32' param='" + name + "'/><LABEL text='" + name + "' width='" +
                         std::to_string(row * 20 + column * 2 + 1) + "'/><KNOB size='48' style='big' param='" + name +
                         "_fine'/></GROUP>";
            }
            plain += "</ROW>";
        }
        Write("plain.xml", plain + "</SKIN>");
    }

private:
    // Rows of cells, each cell a local variable set by the given attribute and
    // an instance of a template of four elements.
    static std::string Structured(char const* variableValue)
    {
        return "<SKIN><INCLUDE file='parts/definitions.xml'/><REPEAT count='" + std::to_string(kRows) +
               "' index_name='row'><ROW><REPEAT count='" + std::to_string(kColumns) +
               "' index_name='column'><LOCAL_VARIABLE id='w' " + variableValue +
               "/><CELL name='k$row$_$column$'/></REPEAT></ROW></REPEAT></SKIN>";
    }
};

CSkins const s_Skins;

void ParseSkin(benchmark::State& state, char const* file)
{
    Vela::CoreUtilities::CMemMessageLog log;
    Vela::AppEngine::CSkinParser parser(&log);
    long elements = 0;
    for (char const* tag : {"SKIN", "ROW", "GROUP", "KNOB", "LABEL"})
        parser.RegisterOpenElementHandler(tag, std::make_unique<CCountingHandler>(elements));
    parser.SetRootElementName("SKIN");
    std::string const path = s_Skins.Path(file);
    for (auto _ : state)
    {
        elements = 0;
        log.Clear();
        if (!parser.ParseFile(path.c_str()))
        {
            state.SkipWithError("the skin did not parse");
            return;
        }
    }
    state.counters["elements"] = static_cast<double>(elements);
}

void BM_ParseStructuredSkin(benchmark::State& state)
{
    ParseSkin(state, "structured.xml");
}
BENCHMARK(BM_ParseStructuredSkin)->Unit(benchmark::kMillisecond);

// The same without formulas: what the skin language itself costs.
void BM_ParseStructuredSkinWithoutFormulas(benchmark::State& state)
{
    ParseSkin(state, "unformulated.xml");
}
BENCHMARK(BM_ParseStructuredSkinWithoutFormulas)->Unit(benchmark::kMillisecond);

void BM_ParsePlainSkin(benchmark::State& state)
{
    ParseSkin(state, "plain.xml");
}
BENCHMARK(BM_ParsePlainSkin)->Unit(benchmark::kMillisecond);
}

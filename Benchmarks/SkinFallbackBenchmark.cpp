// The built stereo plug-in's editor opened over a state chunk, in the test host's X11 window
// (needs a display: scripts/with-xvfb): from effEditOpen until the window shows its first
// complete frame, with the factory skin and with a chunk that names a skin that cannot be used
// (which falls back to the factory skin at once, with its notice over it). The fallback's cost
// over the factory skin alone is the failed skin's read.
#include "CTemporaryFolder.h"
#include "EditorReopenings.h"

#include "VSTTestHost/CHostedPlugin.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
// The unusable skins, in a temporary folder for the program's run.
class CSkinFiles : public CTemporaryFolder
{
public:
    CSkinFiles()
        : CTemporaryFolder("vela-skin-fallback")
    {
        if (!IsMade())
            return;
        Write("not-xml.xml", "This is a letter, not a skin.\n");
        std::string nested;
        for (int i = 0; i < 100000; ++i)
            nested += "<LAYER_STACK>";
        for (int i = 0; i < 100000; ++i)
            nested += "</LAYER_STACK>";
        Write("deep.xml", "<SKIN>" + nested + "</SKIN>");
        mkfifo(Path("fifo.xml").c_str(), 0600);
    }
};

CSkinFiles const& GetSkinFiles()
{
    static CSkinFiles const s_Files;
    return s_Files;
}

// The chunk with its GUI state naming the skin as the preset's own; unchanged for null.
std::vector<char> ChunkNaming(std::vector<char> const& chunk, char const* skin)
{
    std::string text(chunk.begin(), chunk.end());
    std::string const global = "useDefault=\"1\"";
    std::size_t const at = text.find(global);
    if (skin != nullptr && at != std::string::npos)
        text.replace(at, global.size(), "useDefault=\"0\" skinFile=\"" + GetSkinFiles().Path(skin) + "\"");
    return {text.begin(), text.end()};
}

// Each reopening of the editor over the chunk, until the window shows its complete picture.
void FirstFrame(benchmark::State& state, char const* skin)
{
    VSTTestHost::CHostedPlugin plugin;
    std::string error;
    if (!plugin.Load(VELA_CHORUS_STEREO, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    plugin.SetChunk(ChunkNaming(plugin.GetChunk(false), skin), false);
    MeasureEditorReopenings(state, plugin, true);
}

BENCHMARK_CAPTURE(FirstFrame, FactorySkin, nullptr)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(FirstFrame, MissingSkin, "missing.xml")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(FirstFrame, NotXMLSkin, "not-xml.xml")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(FirstFrame, FIFOSkin, "fifo.xml")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(FirstFrame, DeepSkin, "deep.xml")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}

// The host's state chunk through effSetChunk of both built plug-ins, loaded as a host loads
// them: a chunk either loads, after which the audio stays finite and the state it gives back
// loads again into a new effect and comes back the same, or it is refused and the effect's
// state is what it was.
#include "FuzzTargets.h"

#include "FuzzSupport.h"
#include "HostedChorus.h"

#include <memory>
#include <string>
#include <vector>

namespace Fuzz
{
namespace
{
char const* const kPluginPaths[] = {VELA_CHORUS_STEREO, VELA_CHORUS_MONO};

// A first effect of each library stays for the whole process, so that the library is
// loaded once rather than for every input.
void KeepLibrariesLoaded()
{
    static std::vector<std::unique_ptr<VSTTestHost::CHostedPlugin>> const s_Kept = []
    {
        std::vector<std::unique_ptr<VSTTestHost::CHostedPlugin>> kept;
        for (char const* path : kPluginPaths)
            kept.push_back(LoadStarted(path));
        return kept;
    }();
}
}

void FuzzStateChunk(std::uint8_t const* data, std::size_t size)
{
    GetScratchFolder();
    KeepLibrariesLoaded();
    std::vector<char> const chunk(data, data + size);
    for (char const* path : kPluginPaths)
    {
        std::unique_ptr<VSTTestHost::CHostedPlugin> const plugin = LoadStarted(path);
        std::vector<char> const before = plugin->GetChunk(false);
        Platform::VST2::VstIntPtr const answer = plugin->SetChunk(chunk, false);
        Require(answer == 0 || answer == 1, "effSetChunk answers 0 or 1");
        if (answer == 0)
        {
            Require(plugin->GetChunk(false) == before, "a refused chunk leaves the state as it was");
            continue;
        }
        Require(RendersFiniteAudio(*plugin), "a loaded chunk gives finite audio");
        std::vector<char> const saved = plugin->GetChunk(false);
        std::unique_ptr<VSTTestHost::CHostedPlugin> const copy = LoadStarted(path);
        Require(copy->SetChunk(saved, false) == 1, "the state a loaded chunk gives back loads");
        Require(copy->GetChunk(false) == saved, "the state a loaded chunk gives back comes back the same");
    }
}
}

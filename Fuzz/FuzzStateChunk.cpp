// The host's state chunk through effSetChunk of both built plug-ins, loaded as a host loads
// them: a chunk either loads, after which the audio stays finite and the state it gives back
// loads into another effect and comes back the same, or it is refused and the effect's state
// is what it was.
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
// Two effects of one library, made once for the whole process (making one costs far more
// than a chunk), and the state each starts from.
struct CEdition
{
    explicit CEdition(char const* path)
        : loading(LoadStarted(path))
        , copying(LoadStarted(path))
        , initial(loading->GetChunk(false))
    {
        Require(!initial.empty(), "a new effect gives its state");
    }

    // Back to the state a new effect has, so that every input meets the same effect.
    void Reset()
    {
        Require(loading->SetChunk(initial, false) == 1 && loading->GetChunk(false) == initial,
                "a new effect's state loads back");
    }

    std::unique_ptr<VSTTestHost::CHostedPlugin> loading;
    std::unique_ptr<VSTTestHost::CHostedPlugin> copying;
    std::vector<char> initial;
};

std::vector<std::unique_ptr<CEdition>>& GetEditions()
{
    static std::vector<std::unique_ptr<CEdition>> s_Editions = []
    {
        std::vector<std::unique_ptr<CEdition>> editions;
        for (char const* path : {VELA_CHORUS_STEREO, VELA_CHORUS_MONO})
            editions.push_back(std::make_unique<CEdition>(path));
        return editions;
    }();
    return s_Editions;
}
}

void FuzzStateChunk(std::uint8_t const* data, std::size_t size)
{
    GetScratchFolder();
    std::vector<char> const chunk(data, data + size);
    for (std::unique_ptr<CEdition> const& edition : GetEditions())
    {
        edition->Reset();
        VSTTestHost::CHostedPlugin& plugin = *edition->loading;
        Platform::VST2::VstIntPtr const answer = plugin.SetChunk(chunk, false);
        Require(answer == 0 || answer == 1, "effSetChunk answers 0 or 1");
        if (answer == 0)
        {
            Require(plugin.GetChunk(false) == edition->initial, "a refused chunk leaves the state as it was");
            continue;
        }
        Require(RendersFiniteAudio(plugin), "a loaded chunk gives finite audio");
        std::vector<char> const saved = plugin.GetChunk(false);
        Require(edition->copying->SetChunk(saved, false) == 1, "the state a loaded chunk gives back loads");
        Require(edition->copying->GetChunk(false) == saved, "the state a loaded chunk gives back comes back the same");
    }
}
}

// A preset file through the engine's LoadPresetFromFile, as the presets menu and the preset
// list load one: a file either loads, after which the audio stays finite and the preset saved
// from it loads into a new effect and saves the same, or it is refused and the state is what
// it was.
#include "FuzzTargets.h"

#include "FuzzSupport.h"
#include "HostedChorus.h"

#include "VelaExt/VSTPlugin/CVSTPlug.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Fuzz
{
void FuzzPresetFile(std::uint8_t const* data, std::size_t size)
{
    std::string const path = WriteScratchFile("Fuzzed.preset", data, size);
    std::unique_ptr<VSTTestHost::CHostedPlugin> const plugin = CreateStarted();
    std::vector<char> const before = plugin->GetChunk(false);
    if (!EffectOf(*plugin).GetEngine().LoadPresetFromFile(path.c_str()).succeeded)
    {
        Require(plugin->GetChunk(false) == before, "a refused preset file leaves the state as it was");
        return;
    }
    Require(RendersFiniteAudio(*plugin), "a loaded preset file gives finite audio");

    // The same file name in two folders: the preset's name comes from it.
    std::string const saved = GetScratchFolder() + "/saved/Saved.preset";
    std::string const again = GetScratchFolder() + "/again/Saved.preset";
    std::filesystem::create_directories(GetScratchFolder() + "/saved");
    std::filesystem::create_directories(GetScratchFolder() + "/again");
    Require(EffectOf(*plugin).GetEngine().SavePresetToFile(saved.c_str()).succeeded, "a loaded preset saves");
    std::unique_ptr<VSTTestHost::CHostedPlugin> const copy = CreateStarted();
    Require(EffectOf(*copy).GetEngine().LoadPresetFromFile(saved.c_str()).succeeded, "the saved preset loads");
    Require(EffectOf(*copy).GetEngine().SavePresetToFile(again.c_str()).succeeded, "the saved preset saves again");
    Require(ReadScratchFile(saved) == ReadScratchFile(again), "the saved preset saves the same");
}
}

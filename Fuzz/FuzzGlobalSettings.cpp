// The global settings document ("global.pref") as the first engine of a process loads it from
// the user's preferences folder: whatever it holds, the settings keep a refresh rate inside
// their range, and what they save loads into new settings that save the same.
#include "FuzzTargets.h"

#include "FuzzSupport.h"

#include "Common/Vela/Audio/Plugin/Support/ParamDescriptions.h"

#include "Vela/Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Vela/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Fuzz
{
namespace
{
using Vela::Audio::Plugin::CAudioPluginDefaultSettings;
using Vela::Testing::CParamDescriptions;
using Vela::Testing::MakeRangedParams;

// As many inputs as the chorus has, each with a range of its own, and one extra parameter.
constexpr int kInputs = 9;
constexpr int kExtras = 1;

// Settings prepared as the first engine prepares them, then loaded.
std::unique_ptr<CAudioPluginDefaultSettings> Load(Vela::Audio::Plugin::IAudioPluginDataPath const& paths)
{
    auto settings = std::make_unique<CAudioPluginDefaultSettings>(paths);
    CParamDescriptions const inputs = MakeRangedParams(kInputs);
    CParamDescriptions const extras = MakeRangedParams(kExtras);
    settings->PrepareForParameters(&inputs, &extras);
    settings->LoadGlobalSettings();
    double const rate = settings->GetOutputRefreshRate();
    Require(rate >= CAudioPluginDefaultSettings::kMinOutputRefreshRate &&
                rate <= CAudioPluginDefaultSettings::kMaxOutputRefreshRate,
            "the refresh rate stays inside its range");
    char* skin = nullptr;
    settings->GetSkinFile(skin);
    Require(skin != nullptr, "the settings name a skin file");
    delete[] skin;
    return settings;
}
}

void FuzzGlobalSettings(std::uint8_t const* data, std::size_t size)
{
    GetScratchFolder();
    static Vela::Audio::Plugin::CPackageInfo const s_Package("Harrow Audio", "Harrow's Chorus 4", "Stereo");
    static Vela::Audio::Plugin::CAudioPluginDllFilePaths const s_Paths(&s_Package);
    std::string const path = s_Paths.GetGlobalSettingsFilePath();
    Require(!path.empty(), "the global settings have a file");
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    }

    Require(Load(s_Paths)->SaveGlobalSettings(), "loaded settings save");
    std::string const saved = ReadScratchFile(path);
    Require(Load(s_Paths)->SaveGlobalSettings(), "saved settings save again");
    Require(ReadScratchFile(path) == saved, "saved settings load and save the same");
}
}

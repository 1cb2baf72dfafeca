// The engine's scan of a preset folder, as each instance makes it at its start and after each
// save: from 100 to 20,000 presets, all in one folder and spread over sub-folders of 50. The
// cost per preset must stay about the same at every size. The files are empty: the scan reads
// names, never contents.
#include "CTemporaryFolder.h"
#include "Vela/Audio/Plugin/PresetFolderScan.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>
#include <string>

namespace
{
using Vela::Audio::Plugin::CPresetFiles;
using Vela::Audio::Plugin::CPresetsFolder;

constexpr int kPresetsPerSubFolder = 50;

// The preset folders in a temporary folder, removed when the program ends; each written once.
class CPresetFolders
{
public:
    std::string Get(int presets, bool inSubFolders)
    {
        std::string const name = (inSubFolders ? "folders-" : "flat-") + std::to_string(presets);
        if (m_Written.insert(name).second)
            Write(name, presets, inSubFolders);
        return m_Folder.Path(name);
    }

private:
    void Write(std::string const& name, int presets, bool inSubFolders) const
    {
        for (int i = 0; i < presets; ++i)
        {
            std::string folder = name;
            if (inSubFolders)
                folder += "/Bank " + std::to_string(i / kPresetsPerSubFolder);
            std::filesystem::create_directories(m_Folder.Path(folder));
            m_Folder.Write(folder + "/Preset " + std::to_string(i) + ".preset", "");
        }
    }

    CTemporaryFolder const m_Folder{"vela-preset-scan"};
    std::set<std::string> m_Written;
};

CPresetFolders s_Folders;

void ScanPresets(benchmark::State& state, bool inSubFolders)
{
    int const presets = static_cast<int>(state.range(0));
    std::string const folder = s_Folders.Get(presets, inSubFolders);
    for (auto _ : state)
    {
        CPresetFiles files;
        CPresetsFolder tree("User Presets");
        Vela::Audio::Plugin::ScanPresetFolder(folder.c_str(), tree, files, nullptr, 0);
        if (files.GetCount() != presets)
        {
            state.SkipWithError("the scan missed presets");
            return;
        }
    }
    state.SetComplexityN(presets);
    state.counters["per_preset"] =
        benchmark::Counter(presets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PresetCounts(benchmark::internal::Benchmark* benchmark)
{
    for (int const presets : {100, 1000, 2500, 5000, 10000, 20000})
        benchmark->Arg(presets);
    benchmark->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(ScanPresets, flat, false)->Apply(PresetCounts);
BENCHMARK_CAPTURE(ScanPresets, sub_folders, true)->Apply(PresetCounts);
}

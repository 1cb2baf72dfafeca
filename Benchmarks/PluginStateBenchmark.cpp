// Cost of the stereo chorus engine's state document as the host's chunk carries it: writing
// the state into a "Preset" document and printing its text, and parsing that text and
// restoring the state from it.
#include "Plugins/Filters/CStereoChorus.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/DataModel/Objects/CMTCaptureParam.h"
#include "Vela/Serialization/CXmlDataObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{
using Vela::Audio::Plugin::CAudioPluginInternalsBase;

// No folders: the engine under measure reads and writes no file.
class CNoFolders : public Vela::Audio::Plugin::IAudioPluginDataPath
{
public:
    explicit CNoFolders(Vela::Audio::Plugin::IPackageInfo const*) {}
    char const* GetModelFilePath() const override { return ""; }
    char const* GetSharedModelFilePath() const override { return ""; }
    char const* GetGlobalModelFilePath() const override { return ""; }
    char const* GetManualFilePath() const override { return ""; }
    char const* GetAboutFilePath() const override { return ""; }
    char const* GetFactoryPresetsPath() const override { return ""; }
    char const* GetDefaultSkinFilePath() const override { return ""; }
    char const* GetLegalPath() const override { return ""; }
    char const* GetGlobalSettingsFilePath() const override { return ""; }
    char const* GetPreferencesPath() const override { return ""; }
    char const* GetUserDataPath() const override { return ""; }
    char const* GetUserPresetsPath() const override { return ""; }
};

using CParamObjects = Vela::CoreUtilities::TDynamicCollection<
    Vela::DataModel::Objects::CMTCaptureParam,
    Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>,
    Vela::Containers::IVector<Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>>>;

// The engine over a stereo chorus, connected to parameter objects as the host wrapper does.
class CChorusEngine
{
public:
    CChorusEngine()
        : m_settings(nullptr)
    {
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = new PluginsFilters::CStereoChorus();
        m_engine = std::make_unique<CAudioPluginInternalsBase>(description, m_settings);
        Fill(m_inputs, m_engine->GetInputParamsInfo());
        Fill(m_extras, m_engine->GetExtraParamsInfo());
        m_engine->Connect(&m_inputs, &m_extras, nullptr, nullptr);
    }

    CAudioPluginInternalsBase& Get() { return *m_engine; }

private:
    static void Fill(CParamObjects& objects, CAudioPluginInternalsBase::CParamInfoList const& infos)
    {
        objects.SetCount(infos.GetCount(), false);
        for (int i = 0; i < infos.GetCount(); ++i)
        {
            objects.GetItem(i).GetWritableInfo() = infos.GetAt(i);
            objects.GetItem(i).SetValue(infos.GetAt(i).GetDefault());
        }
    }

    Vela::Audio::Plugin::TAudioPluginConfig<CNoFolders> m_settings;
    CParamObjects m_inputs;
    CParamObjects m_extras;
    std::unique_ptr<CAudioPluginInternalsBase> m_engine;
};

void SaveState(benchmark::State& state)
{
    CChorusEngine engine;
    for (auto _ : state)
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        engine.Get().SaveState(document);
        char* text = nullptr;
        document.PrintText(text);
        Vela::Core::CCharString const chunk(text, true);
        benchmark::DoNotOptimize(chunk.GetLength());
    }
}
BENCHMARK(SaveState);

void LoadState(benchmark::State& state)
{
    CChorusEngine engine;
    Vela::Serialization::CXmlDataObject saved("Preset");
    engine.Get().SaveState(saved);
    char* text = nullptr;
    saved.PrintText(text);
    Vela::Core::CCharString const chunk(text, true);
    for (auto _ : state)
    {
        Vela::Serialization::CXmlDataObject document("Preset");
        document.ParseText(chunk.GetString(), chunk.GetLength());
        benchmark::DoNotOptimize(engine.Get().LoadState(document));
    }
}
BENCHMARK(LoadState);
}

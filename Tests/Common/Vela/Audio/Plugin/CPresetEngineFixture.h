#pragma once

#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/DSP/CLegacyPreset.h"
#include "Vela/Audio/DSP/CLegacyPresets.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"
#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/Objects/CMTCaptureParam.h"
#include "Vela/Math/CConstantFunction.h"

#include "CEngineFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vela::Testing
{
// Data paths whose presets folders a test chooses before it builds its engine.
class CPresetFolderPaths : public CNoDataPaths
{
public:
    explicit CPresetFolderPaths(Vela::Audio::Plugin::IPackageInfo const* package)
        : CNoDataPaths(package)
        , m_Factory(factoryFolder)
        , m_User(userFolder)
    {
    }
    char const* GetFactoryPresetsPath() const override { return m_Factory.c_str(); }
    char const* GetUserPresetsPath() const override { return m_User.c_str(); }

    static inline std::string factoryFolder;
    static inline std::string userFolder;

private:
    std::string m_Factory;
    std::string m_User;
};

// The fake filter with one input curve and, when given, built-in presets.
class CPresetFakeFilter : public CEngineFakeFilter
{
public:
    CPresetFakeFilter()
        : CEngineFakeFilter(2, 2)
    {
        AddInputParams(8);
        AddExtraParams(2);
        AddInputString("default text");
        m_InputCurvesInfo.SetCount(1, false);
    }

    void SetLegacyPresets(std::vector<Vela::Audio::DSP::CLegacyPreset> presets)
    {
        m_Legacy.swap(presets);
        m_LegacyList =
            std::make_unique<Vela::Audio::DSP::CLegacyPresets>(static_cast<int>(m_Legacy.size()), m_Legacy.data());
    }
    Vela::Audio::DSP::ILegacyPresets const& GetFactoryPresets() const override
    {
        if (m_LegacyList != nullptr)
            return *m_LegacyList;
        return CEngineFakeFilter::GetFactoryPresets();
    }

private:
    std::vector<Vela::Audio::DSP::CLegacyPreset> m_Legacy;
    std::unique_ptr<Vela::Audio::DSP::CLegacyPresets> m_LegacyList;
};

// An engine over that filter, connected to host parameter objects as the wrapper connects it:
// "Bypass" and eight parameters whose defaults are 0, 10, ..., 70, one text and one curve.
class CPresetEngineFixture : public testing::Test
{
protected:
    ~CPresetEngineFixture() override
    {
        engine.reset();
        CPresetFolderPaths::factoryFolder.clear();
        CPresetFolderPaths::userFolder.clear();
    }

    Vela::Audio::Plugin::CAudioPluginInternalsBase& Build(CPresetFakeFilter* given = nullptr, bool stateSaving = true)
    {
        filter = given != nullptr ? given : new CPresetFakeFilter();
        settings = std::make_unique<Vela::Audio::Plugin::TAudioPluginConfig<CPresetFolderPaths>>(&package);
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = filter;
        description.packageInfo = &package;
        description.fileWorker = worker;
        description.options.flags[Vela::Audio::Plugin::CPluginOptions::kStateSaving] = stateSaving;
        engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, *settings);
        FillHostParams(inputs, engine->GetInputParamsInfo());
        FillHostParams(extras, engine->GetExtraParamsInfo());
        engine->Connect(&inputs, &extras, nullptr, nullptr);
        return *engine;
    }

    std::vector<double> ParamValues() const
    {
        std::vector<double> values;
        for (int i = 0; i < inputs.GetCount(); ++i)
            values.push_back(inputs.GetAt(i).GetValue());
        return values;
    }

    std::string PresetName() const { return Vela::Core::CCharString(engine->GetCurrentPresetName(), true).GetString(); }

    std::string Text() const
    {
        IPluginGUIConnectionsText const& texts = *engine->GetConnections().GetInputStrings();
        return std::unique_ptr<char[]>(texts.GetAt(0).CreateValue()).get();
    }

    void SetText(char const* text) { engine->GetConnections().GetInputStrings()->GetAt(0).SetValue(text); }

    double CurveAtZero() const
    {
        auto const& curves = *engine->GetConnections().GetInputCurves();
        return std::unique_ptr<Vela::Math::IFunction>(curves.GetAt(0).CreateValue())->Evaluate(0.0);
    }

    void SetCurve(double value)
    {
        engine->GetConnections().GetInputCurves()->GetAt(0).SetValue(Vela::Math::CConstantFunction(value));
    }

    // The editor's file command (SaveAsDefaultPreset, ResetDefaultPreset) run to its end: its
    // file work, then its end on the reply thread. Its result; a failure when no end came.
    Vela::Audio::Plugin::CPresetResult RunFileCommand(void (Vela::Audio::Plugin::IPresetsManager::*command)(
        Vela::System::IThreadInvoker&, Vela::Audio::Plugin::IPresetsManager::CFileDone))
    {
        Vela::Audio::Plugin::CPresetResult result;
        ((*engine).*command)(replies, [&result](Vela::Audio::Plugin::CPresetResult const& ended) { result = ended; });
        fileWorker.Pump();
        replies.Pump();
        return result;
    }

    Vela::Audio::Plugin::CPackageInfo const package{"Harrow Audio", "Harrow's Chorus 4", "Stereo"};
    // The engine's file worker and the editor's thread, both pumped by the test; a test may
    // give the engine a worker of its own, which outlives the engine.
    Vela::Testing::CQueuedInvoker fileWorker;
    Vela::System::IThreadInvoker* worker = &fileWorker;
    Vela::Testing::CQueuedInvoker replies;
    std::unique_ptr<Vela::Audio::Plugin::TAudioPluginConfig<CPresetFolderPaths>> settings;
    CPresetFakeFilter* filter = nullptr;
    CHostParams inputs;
    CHostParams extras;
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> engine;

private:
    using IPluginGUIConnectionsText = Vela::Audio::Plugin::IPluginGUIConnections::CInputStrings;
};
}

#pragma once

#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Vela/Audio/DSP/CAudioStreams.h"
#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/CProcessContext.h"
#include "Vela/Audio/DSP/CProcessInfo.h"
#include "Vela/Audio/DSP/IFilterProperties.h"
#include "Vela/Audio/DSP/StringVectors.h"
#include "Vela/Audio/MIDI/CMIDIEvent.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/CPackageInfo.h"
#include "Vela/Core/CDirty.h"
#include "Vela/Core/Containers/ValueVector.h"
#include "Vela/Core/CoreUtilities/TCollection.h"
#include "Vela/Core/ICommand.h"
#include "Vela/DataModel/Objects/CMTCaptureParam.h"
#include "Vela/DataModel/Objects/EParamType.h"

#include "CEngineFakes.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace Vela::Testing
{
// What the filter saw of one block.
struct CRoadBlock
{
    bool silentCall = false;
    bool hadVariations = false;
    int sampleCount = 0;
    // Input parameter 0 at the start of the block and its per-sample step (0 without a row).
    double start = 0.0;
    double step = 0.0;
    // Whether the start set flags a parameter: the filter's base then applies the start values
    // before the first sample.
    bool startFlagged = false;
    // Whether input strings changed in the block, and input string 0 at its end.
    bool stringRow = false;
    char endString[16] = {};
};

// A filter with input parameters of range 0 to 100, extra parameters of range 0 to 1 whose
// values the test sets, an optional output string, a latency the test sets, and a record of
// the blocks it got. It records into fixed storage, so that it allocates nothing per block.
class CRoadFilter : public Vela::Audio::DSP::CBaseCoreDSPFilter
{
public:
    static constexpr int kMaxBlocks = 64;

    CRoadFilter(int inputParams, int extraParams, bool outputString, int inputChannels = 1)
        : m_ProcessInfo(inputChannels, 1)
        , m_StringFlags(outputString ? 1 : 0, nullptr)
    {
        for (int i = 0; i < inputParams; ++i)
            AddParam(m_InputParamsInfo, 0.0, 100.0);
        for (int i = 0; i < extraParams; ++i)
            AddParam(m_ExtraParamsInfo, 0.0, 1.0);
        m_ExtraValues.SetCount(extraParams);
        for (int i = 0; i < extraParams; ++i)
            m_ExtraValues.SetValue(i, 0.0);
        if (outputString)
        {
            m_OutputStringsInfo.SetCount(1, false);
            m_OutputStrings.SetCount(1);
            m_OutputStrings.SetValue(0, "first");
        }
    }

    Vela::Audio::DSP::IFilter* Clone() const override { return nullptr; }
    Vela::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override { return m_ProductInfo; }
    Vela::Audio::DSP::IProcessInfo const& GetProcessInfo() const override { return m_ProcessInfo; }
    Vela::Containers::IConstValueVector<double> const& GetExtraParamsValues() const override { return m_ExtraValues; }
    Vela::Containers::IConstValueVector<char const*> const& GetOutputStringsValues() const override
    {
        return m_OutputStrings;
    }
    IDirtyFlags& GetOutputStringsDirtyFlags() override { return m_StringFlags; }

    void Process(Vela::Audio::DSP::CProcessContext const& context) override
    {
        Record(context, false);
        CBaseCoreDSPFilter::Process(context);
    }
    bool ProcessSilentInput(Vela::Audio::DSP::CProcessContext const& context) override
    {
        Record(context, true);
        return CBaseCoreDSPFilter::ProcessSilentInput(context);
    }
    void UpdateProperties(Vela::Audio::DSP::IConstFilterProperties const& properties) override
    {
        ++updateCount;
        if (properties.GetParamsValues().GetCount() > 0)
            updatedFirstParam = properties.GetParamsValues().GetValue(0);
        CBaseCoreDSPFilter::UpdateProperties(properties);
    }
    void OnSetupDone() override { ++setupDoneCount; }
    // Output texts change only here, under the engine's output objects lock, since readers
    // copy the text that the engine attached.
    void UpdateOutputs() override
    {
        ++updateOutputsCount;
        if (m_NextString == nullptr)
            return;
        m_OutputStrings.SetValue(0, m_NextString);
        m_StringFlags.GetAt(0).SetDirty();
        m_NextString = nullptr;
    }

    // Before the engine is built.
    void AddInputString(char const* defaultText)
    {
        int const index = m_InputStringsInfo.GetCount();
        m_InputStringsInfo.SetCount(index + 1, false);
        m_InputStringsInfo.GetItem(index).SetDefault(defaultText);
    }
    void SetExtraValue(int index, double value) { m_ExtraValues.SetValue(index, value); }
    void SetLatency(int latency) { m_Latency = latency; }
    // A new output text that the next publication attaches.
    void SetOutputString(char const* text) { m_NextString = text; }

    CRoadBlock const& LastBlock() const { return blocks[(blockCount - 1) % kMaxBlocks]; }

    std::array<CRoadBlock, kMaxBlocks> blocks{};
    int blockCount = 0;
    int updateCount = 0;
    double updatedFirstParam = 0.0;
    int setupDoneCount = 0;
    int updateOutputsCount = 0;

private:
    using CDirtyFlags = Vela::CoreUtilities::TCollection<Vela::Core::CDirty, Vela::Core::IDirty, IDirtyFlags>;

    static void AddParam(CParamsInfo& list, double min, double max)
    {
        int const index = list.GetCount();
        list.SetCount(index + 1, false);
        list.GetItem(index) = Vela::DataModel::Objects::CParamInfo(Vela::DataModel::Objects::kParamTypeReal, "param",
                                                                   nullptr, nullptr, nullptr, nullptr, min, max, min);
    }

    void Record(Vela::Audio::DSP::CProcessContext const& context, bool silent)
    {
        CRoadBlock& block = blocks[blockCount % kMaxBlocks];
        ++blockCount;
        block = CRoadBlock{};
        block.silentCall = silent;
        block.sampleCount = context.sampleCount;
        block.hadVariations = context.variations != nullptr;
        if (context.variations == nullptr)
            return;
        if (m_InputParamsInfo.GetCount() > 0)
        {
            block.start = context.variations->GetStartProperties().GetParamsValues().GetValue(0);
            block.startFlagged =
                Vela::Audio::DSP::IsDirty(context.variations->GetStartProperties(), Vela::Audio::DSP::kParamsKind);
            auto const& rows = context.variations->GetParamsVariation(Vela::Audio::DSP::kParamsKind);
            if (rows.GetCount() > 0)
                block.step = rows.GetAt(0).GetValue(0);
        }
        if (m_InputStringsInfo.GetCount() > 0)
        {
            block.stringRow = context.variations->GetParamsVariation(Vela::Audio::DSP::kStringsKind).GetCount() > 0;
            if (auto const* const item = context.variations->GetEndProperties().GetStringsValues().GetValue(0))
                std::strncpy(block.endString, item->GetValue(), sizeof(block.endString) - 1);
        }
    }

    Vela::Audio::DSP::CFilterProductInfo m_ProductInfo{"Filter Maker", "Road Filter"};
    Vela::Audio::DSP::CProcessInfo m_ProcessInfo;
    Vela::Containers::ValueVector<double, double> m_ExtraValues;
    Vela::Audio::DSP::CStringValueVector m_OutputStrings;
    CDirtyFlags m_StringFlags;
    char const* m_NextString = nullptr;
};

// The host wrapper's side of the engine, reduced to what the road needs: host parameter
// objects, one mono buffer pair, the bypass flag, the outgoing MIDI events of the last
// outputs update and the latency it announced. It runs a block in the wrapper's order.
class CFakeHostWrapper : public Vela::Core::ICommand
{
public:
    static constexpr int kMaxBlock = 512;
    static constexpr int kMaxEvents = 16;

    // Builds the engine over filter, connects it (unless told not to) and initialises it at
    // 44100 Hz. Unless told to keep it, the engine's idle timer is detached, so that the
    // tests tick it themselves and its count is theirs alone.
    explicit CFakeHostWrapper(CRoadFilter* filter, bool connect = true, bool keepIdleTimer = false)
        : m_Filter(filter)
    {
        Vela::Audio::Plugin::CAudioPluginDescription description;
        description.filter = filter;
        description.packageInfo = &m_Package;
        engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, m_Settings);
        if (!keepIdleTimer)
            engine->DetachIdleTimer();
        FillHostParams(inputs, engine->GetInputParamsInfo());
        FillHostParams(extras, engine->GetExtraParamsInfo());
        if (connect)
            engine->Connect(&inputs, &extras, nullptr, this);
        Vela::Audio::DSP::CProcessSetup setup;
        setup.applyDefaults = true;
        setup.maxBlockSize = kMaxBlock;
        engine->Initialize(setup, 44100.0);
    }
    ~CFakeHostWrapper() override { engine.reset(); }

    // The outputs-updated command of the idle refresh: the host learns the extra values.
    void Execute() override
    {
        ++extrasSentCount;
        for (int i = 0; i < extras.GetCount(); ++i)
            extras.GetItem(i).SetValue(m_Filter->GetExtraParamsValues().GetValue(i));
    }

    // One processReplacing call of n samples whose input is the constant level.
    void RunBlock(int n, float level = 0.5f)
    {
        auto& plugin = *engine;
        Vela::Audio::Plugin::CAudioPluginInternalsBase::CProcessingScope const processing(plugin);
        plugin.GetBypassManager().SetBypass(bypassed);

        bool silent = true;
        for (int i = 0; i < n; ++i)
        {
            m_In[i] = level;
            silent = silent && std::fabs(m_In[i]) <= 1e-10f;
        }
        Vela::Audio::DSP::CAudioStream inView(m_In, n);
        Vela::Audio::DSP::CAudioStream outView(m_Out, n);
        int const inputCount = m_Filter->GetProcessInfo().GetInputs().GetCount() > 0 ? 1 : 0;
        Vela::Audio::DSP::CAudioStreams inputStreams(inputCount, inputCount > 0 ? &inView : nullptr);
        Vela::Audio::DSP::CAudioStreams outputStreams(1, &outView);

        Vela::Audio::DSP::CFilterPropertiesVariations* const variations = plugin.PrepareBlock(n);
        Vela::Audio::DSP::CProcessContext const context{&inputStreams, &outputStreams, n, variations, nullptr, nullptr};
        plugin.ProcessBlock(context, silent);
        plugin.EndBlock(n, variations);
        UpdateOutputs();
        if (plugin.CheckLatency(announcedLatency))
            ++latencyAnnouncements;
    }

    // The wrapper's outputs update after a block.
    void UpdateOutputs()
    {
        auto& plugin = *engine;
        sentCount = 0;
        bool const due = plugin.BeginOutputsUpdate();
        if (due)
        {
            ++dueCount;
            for (int i = 0; i < extras.GetCount(); ++i)
            {
                extras.GetItem(i).SetValue(m_Filter->GetExtraParamsValues().GetValue(i));
                if (sentCount < kMaxEvents && plugin.MakeMIDIOutputEvent(i, sent[sentCount]))
                    ++sentCount;
            }
        }
        plugin.EndOutputsUpdate(due);
    }

    Vela::DataModel::Objects::CMTCaptureParam& Input(int index) { return inputs.GetItem(index); }

    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> engine;
    CHostParams inputs;
    CHostParams extras;
    bool bypassed = false;
    std::array<Vela::Audio::MIDI::CMIDIEvent, kMaxEvents> sent{};
    int sentCount = 0;
    int dueCount = 0;
    // Counted on the engine's loop thread when its own idle timer runs.
    std::atomic<int> extrasSentCount{0};
    int announcedLatency = 0;
    int latencyAnnouncements = 0;

private:
    using CParamInfoList = Vela::Audio::Plugin::CAudioPluginInternalsBase::CParamInfoList;

    CRoadFilter* m_Filter;
    Vela::Audio::Plugin::CPackageInfo const m_Package{"Harrow Audio", "Road Test", "Mono"};
    CTestStaticSettings m_Settings{nullptr};
    float m_In[kMaxBlock] = {};
    float m_Out[kMaxBlock] = {};
};
}

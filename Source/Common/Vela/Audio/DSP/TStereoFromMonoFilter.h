/*
 * Runs two copies of a mono filter side by side and presents them as one stereo filter.
 * Construction makes the two voices first, then derives from them the doubled output descriptions,
 * the joined value and flag lists and a channel layout of twice the size. Each block is split into
 * one single-stream context per channel and given to the matching voice, while input values, MIDI
 * events and transport go to both alike. The joined lists refer to lists the voices own, so
 * UpdateOutputs has to run after the voices produce new outputs and before the joined values are
 * read. A channel the host did not supply leaves its voice unrun but still up to date with the
 * block's values.
 */
#pragma once

#include "Vela/Audio/DSP/AudioStreamOperations.h"
#include "Vela/Audio/DSP/CAudioStreamToStreams.h"
#include "Vela/Audio/DSP/CConstParamsValuesMux.h"
#include "Vela/Audio/DSP/COutputDataSyncMux.h"
#include "Vela/Audio/DSP/CProcessInfo.h"
#include "Vela/Audio/DSP/IConstFilterPropertiesVariations.h"
#include "Vela/Audio/DSP/IFilter.h"
#include "Vela/Audio/DSP/TMonoToStereoInfo.h"
#include "Vela/Core/Containers/TConstValueVectorMux.h"
#include "Vela/Core/Containers/TVectorMux.h"
#include "Vela/DataModel/Objects/CCurveInfo.h"
#include "Vela/DataModel/Objects/CCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/CStringInfo.h"
#include "Vela/DataModel/Objects/CSurfaceInfo.h"

#include <algorithm>
#include <type_traits>

namespace Vela::Audio::DSP
{
// Two voices of a mono filter as one stereo filter: each voice gets its own channel, the
// contract is forwarded to both (left first), and the voices' outputs show as single lists,
// the left voice's entries first.
// Thread: as IFilter; the engine serialises every call.
//
// Voice: a default- and copy-constructible IFilter with one input and one output (or none).
template <class Voice>
class TStereoFromMonoFilter : public virtual IFilter
{
    static_assert(std::is_base_of_v<IFilter, Voice>, "a voice is a filter");

public:
    // The null source makes the private constructor create fresh voices instead of copying them.
    TStereoFromMonoFilter()
        : TStereoFromMonoFilter(nullptr)
    {
    }
    // The voices are copied; everything derived from them is built again over the copies.
    TStereoFromMonoFilter(TStereoFromMonoFilter const& other)
        : TStereoFromMonoFilter(&other)
    {
    }
    // The joined lists are built over addresses inside this object's own voices. A memberwise
    // assignment could carry over addresses inside the other object, which may be destroyed first.
    TStereoFromMonoFilter& operator=(TStereoFromMonoFilter const&) = delete;

    // Uses the copy constructor, so the clone has its own voices and lists built over them. The
    // caller owns the result. A derived class has to override this to be cloned as its own type.
    IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
    IConstFilterProductInfo const& GetProductInfo() const override { return m_Left.GetProductInfo(); }

    // Both voices get the same setup and rate, since they work on the two channels of the same
    // stream.
    void Initialize(CProcessSetup const& setup, double sampleRate) override
    {
        m_Left.Initialize(setup, sampleRate);
        m_Right.Initialize(setup, sampleRate);
    }
    void Suspend() override {}

    // Inputs are not doubled: one set of input values drives both voices, so the left voice's
    // descriptions serve for the pair. This holds for all five input kinds below, and it relies on
    // both voices describing their inputs alike.
    IParamsInfo const& GetInputParamsInfo() const override { return m_Left.GetInputParamsInfo(); }
    IStringsInfo const& GetInputStringsInfo() const override { return m_Left.GetInputStringsInfo(); }
    ICurvesInfo const& GetInputCurvesInfo() const override { return m_Left.GetInputCurvesInfo(); }
    ISurfacesInfo const& GetInputSurfacesInfo() const override { return m_Left.GetInputSurfacesInfo(); }
    ICustomPropertiesInfo const& GetInputCustomPropertiesInfo() const override
    {
        return m_Left.GetInputCustomPropertiesInfo();
    }
    // The same set goes to both voices without any index shift, because the input lists are those
    // of a single voice.
    void UpdateProperties(IConstFilterProperties const& properties) override
    {
        m_Left.UpdateProperties(properties);
        m_Right.UpdateProperties(properties);
    }

    // The process information also serves as the current configuration.
    IProcessInfo const& GetProcessInfo() const override { return m_ProcessInfo; }
    IIOConfiguration const& GetCurrentIOConfiguration() const override { return m_ProcessInfo; }
    int GetTailLength() const override
    {
        int const left = m_Left.GetTailLength();
        int const right = m_Right.GetTailLength();
        // The -1 is tested before taking the maximum, which would otherwise lose it: -1 and 480
        // give -1, not 480, while 200 and 480 give 480.
        return left == -1 || right == -1 ? -1 : std::max(left, right);
    }
    // One figure has to stand for both voices, so the larger is reported: 0 and 64 give 64.
    int GetLatency() const override { return std::max(m_Left.GetLatency(), m_Right.GetLatency()); }

    // Thread: audio. No allocation, no lock, no log, no file.
    void Process(CProcessContext const& context) override
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            // Built on the stack for this pass of the loop, so no allocation is needed. The
            // context made from it points into it and is valid only until the pass ends.
            CChannel streams(context, channel);
            // A voice runs only with both its input and its output. With one input and two outputs
            // from the host, channel 0 is processed, while channel 1 has its output cleared and
            // only takes over the property values.
            if (streams.IsComplete())
                GetVoice(channel).Process(streams.Context(context, context.variations));
            else
                StandIdle(GetVoice(channel), streams, context.variations);
        }
    }
    // Thread: audio. No allocation, no lock, no log, no file.
    bool ProcessSilentInput(CProcessContext const& context) override
    {
        bool processed = false;
        for (int channel = 0; channel < 2; ++channel)
        {
            CChannel streams(context, channel);
            // Only the output is required here, as the input is silent anyway. The voice may
            // therefore be handed an empty input list and must not read stream 0 without checking.
            if (streams.HasOutput())
                processed =
                    GetVoice(channel).ProcessSilentInput(streams.Context(context, context.variations)) || processed;
            else
                StandIdle(GetVoice(channel), streams, context.variations);
        }
        // True when at least one voice returned true. A voice left idle adds nothing, so with no
        // outputs at all the answer is false.
        return processed;
    }
    void Reset() override
    {
        m_Left.Reset();
        m_Right.Reset();
    }
    // The wrapper keeps no state of its own beside its voices'.
    Vela::Serialization::ISerializable* GetInternalState() override { return nullptr; }
    IOutputDataSync* GetOutputDataSync() override { return m_OutputDataSync.GetOutputDataSync(); }
    void OnSetupDone() override
    {
        m_Left.OnSetupDone();
        m_Right.OnSetupDone();
    }
    // The voices may hand out new value lists after an update: the multiplexers follow.
    // Output strings keep the lists they were built with.
    void UpdateOutputs() override
    {
        // Both voices update before any list is fetched, since the lists they return may be
        // different ones afterwards. Fetching earlier could leave the multiplexers on outdated
        // lists.
        m_Left.UpdateOutputs();
        m_Right.UpdateOutputs();
        // Only the value lists are set again here. The dirty-flag multiplexers keep the lists they
        // were given at construction, so a voice has to return the same flag lists for its whole
        // life.
        m_ExtraParamsValues.SetSources(&m_Left.GetExtraParamsValues(), &m_Right.GetExtraParamsValues());
        m_OutputParamsValues.SetSources(&m_Left.GetOutputParamsValues(), &m_Right.GetOutputParamsValues());
        m_OutputCurvesValues.SetSources(&m_Left.GetOutputCurvesValues(), &m_Right.GetOutputCurvesValues());
        m_OutputSurfacesValues.SetSources(&m_Left.GetOutputSurfacesValues(), &m_Right.GetOutputSurfacesValues());
        m_OutputCustomPropertiesValues.SetSources(&m_Left.GetOutputCustomPropertiesValues(),
                                                  &m_Right.GetOutputCustomPropertiesValues());
    }

    // Descriptions and values share one numbering: with n entries per voice, the left voice's
    // entry k is at k and the right voice's at n + k. With n = 3, right entry 1 is at index 4. The
    // other output kinds follow the same rule.
    IParamsInfo const& GetExtraParamsInfo() const override { return m_ExtraParamsInfo; }
    Vela::Containers::IConstValueVector<double> const& GetExtraParamsValues() const override
    {
        return m_ExtraParamsValues;
    }
    IParamsInfo const& GetOutputParamsInfo() const override { return m_OutputParamsInfo; }
    Vela::Containers::IConstValueVector<double> const& GetOutputParamsValues() const override
    {
        return m_OutputParamsValues;
    }
    IStringsInfo const& GetOutputStringsInfo() const override { return m_OutputStringsInfo; }
    Vela::Containers::IConstValueVector<char const*> const& GetOutputStringsValues() const override
    {
        return m_OutputStringsValues;
    }
    // Returned writable because the joined flags are the voices' own; the wrapper has no second
    // set that would need to be kept in step.
    IDirtyFlags& GetOutputStringsDirtyFlags() override { return m_OutputStringsFlags; }
    ICurvesInfo const& GetOutputCurvesInfo() const override { return m_OutputCurvesInfo; }
    Vela::Containers::IConstValueVector<Vela::Math::IFunction const&> const& GetOutputCurvesValues() const override
    {
        return m_OutputCurvesValues;
    }
    IDirtyFlags& GetOutputCurvesDirtyFlags() override { return m_OutputCurvesFlags; }
    ISurfacesInfo const& GetOutputSurfacesInfo() const override { return m_OutputSurfacesInfo; }
    Vela::Containers::IConstValueVector<Vela::Math::IBinaryFunction const&> const& GetOutputSurfacesValues()
        const override
    {
        return m_OutputSurfacesValues;
    }
    IDirtyFlags& GetOutputSurfacesDirtyFlags() override { return m_OutputSurfacesFlags; }
    ICustomPropertiesInfo const& GetOutputCustomPropertiesInfo() const override { return m_OutputCustomPropertiesInfo; }
    Vela::Containers::IConstValueVector<Vela::DataModel::Objects::IDynamicPropertyValue const&> const&
    GetOutputCustomPropertiesValues() const override
    {
        return m_OutputCustomPropertiesValues;
    }
    IDirtyFlags& GetOutputCustomPropertiesDirtyFlags() override { return m_OutputCustomPropertiesFlags; }

    // A preset holds one value per input parameter, and inputs are not doubled, so the left
    // voice's presets fit the stereo filter unchanged.
    ILegacyPresets const& GetFactoryPresets() const override { return m_Left.GetFactoryPresets(); }

    // Both references are to members of this object and end with it.
    Voice const& GetLeftVoice() const { return m_Left; }
    Voice const& GetRightVoice() const { return m_Right; }

protected:
    // One voice's channel of a block: stream k of each list, as a list of its own. A list
    // that holds no stream k (or no list) leaves that side empty, and stream k is never read
    // from a list that is too short.
    class CChannel
    {
    public:
        // A missing stream becomes a null pointer, and the list built over it counts 0. The tests
        // below depend on that count.
        CChannel(CProcessContext const& context, int channel)
            : m_Input(StreamAt(context.inputs, channel))
            , m_Output(StreamAt(context.outputs, channel))
        {
        }
        bool HasOutput() const { return m_Output.GetCount() > 0; }
        bool IsComplete() const { return m_Input.GetCount() > 0 && HasOutput(); }
        // The result holds the addresses of m_Input and m_Output, so it must not outlive this
        // object. The variations come as a separate argument and take the place of those in
        // context; both callers here pass the context's own. The values are matched by position,
        // so their order has to follow the members of CProcessContext.
        CProcessContext Context(CProcessContext const& context, IConstFilterPropertiesVariations const* variations)
        {
            return {&m_Input, &m_Output, context.sampleCount, variations, context.midiEvents, context.transport};
        }
        CAudioStreamToStreams& GetOutput() { return m_Output; }

    private:
        static IAudioStream* StreamAt(Vela::Containers::IVector<IAudioStream>* streams, int channel)
        {
            // The count must be greater than the channel index: a list of one stream serves
            // channel 0, but for channel 1 the test 1 > 1 fails and the result is null.
            return streams != nullptr && streams->GetCount() > channel ? &streams->GetAt(channel) : nullptr;
        }

        CAudioStreamToStreams m_Input;
        CAudioStreamToStreams m_Output;
    };

    // Any channel other than 0 gives the right voice; callers pass 0 or 1.
    Voice& GetVoice(int channel) { return channel == 0 ? m_Left : m_Right; }

    // A voice whose channel is missing is not run. An output without its input is silenced
    // rather than left holding whatever the host had there, and the block's values still
    // reach the voice, so that it ends the block on them like its partner.
    static void StandIdle(Voice& voice, CChannel& streams, IConstFilterPropertiesVariations const* variations)
    {
        // Matters only when called from Process, where the input alone may be missing.
        // ProcessSilentInput comes here only when there is no output to clear.
        if (streams.HasOutput())
            ClearStreams(streams.GetOutput());
        // Without variations the voice simply keeps the values it has.
        if (variations != nullptr)
        {
            // The start set goes first so that the end set is the last one the voice sees. Passing
            // both also keeps a change flagged only in the start set from being missed.
            voice.UpdateProperties(variations->GetStartProperties());
            voice.UpdateProperties(variations->GetEndProperties());
        }
    }

    // The voices must stay declared before the private members below. Members are initialised in
    // order of declaration, and those below read the voices while being built; on destruction the
    // order reverses, so the voices outlast the lists that point into them.
    Voice m_Left;
    Voice m_Right;

private:
    using CParamsInfo =
        TMonoToStereoInfo<Vela::DataModel::Objects::CParamInfo, Vela::DataModel::Objects::IConstParamInfo, IParamsInfo>;
    using CStringsInfo = TMonoToStereoInfo<Vela::DataModel::Objects::CStringInfo,
                                           Vela::DataModel::Objects::IConstStringInfo, IStringsInfo>;
    using CCurvesInfo =
        TMonoToStereoInfo<Vela::DataModel::Objects::CCurveInfo, Vela::DataModel::Objects::IConstCurveInfo, ICurvesInfo>;
    using CSurfacesInfo = TMonoToStereoInfo<Vela::DataModel::Objects::CSurfaceInfo,
                                            Vela::DataModel::Objects::IConstSurfaceInfo, ISurfacesInfo>;
    using CCustomPropertiesInfo =
        TMonoToStereoInfo<Vela::DataModel::Objects::CCustomPropertyInfo,
                          Vela::DataModel::Objects::IConstCustomPropertyInfo, ICustomPropertiesInfo>;
    template <class Value>
    using CValuesMux = Vela::Containers::TConstValueVectorMux<Value, Vela::Containers::IConstValueVector<Value>>;
    using CFlagsMux = Vela::Containers::TVectorMux<Vela::Core::IDirty, IDirtyFlags>;

    // The voices are made in place, new ones or copies of source's: making an instance makes
    // two voices, not four.
    explicit TStereoFromMonoFilter(TStereoFromMonoFilter const* source)
        : m_Left(source != nullptr ? Voice(source->m_Left) : Voice())
        , m_Right(source != nullptr ? Voice(source->m_Right) : Voice())
        , m_ExtraParamsInfo(m_Left.GetExtraParamsInfo(), 0, -1)
        , m_OutputParamsInfo(m_Left.GetOutputParamsInfo(), 0, -1)
        , m_OutputStringsInfo(m_Left.GetOutputStringsInfo(), 0, -1)
        , m_OutputCurvesInfo(m_Left.GetOutputCurvesInfo(), 0, -1)
        , m_OutputSurfacesInfo(m_Left.GetOutputSurfacesInfo(), 0, -1)
        , m_OutputCustomPropertiesInfo(m_Left.GetOutputCustomPropertiesInfo(), 0, -1)
        , m_ExtraParamsValues(&m_Left.GetExtraParamsValues(), &m_Right.GetExtraParamsValues())
        , m_OutputParamsValues(&m_Left.GetOutputParamsValues(), &m_Right.GetOutputParamsValues())
        , m_OutputStringsValues(&m_Left.GetOutputStringsValues(), &m_Right.GetOutputStringsValues())
        , m_OutputCurvesValues(&m_Left.GetOutputCurvesValues(), &m_Right.GetOutputCurvesValues())
        , m_OutputSurfacesValues(&m_Left.GetOutputSurfacesValues(), &m_Right.GetOutputSurfacesValues())
        , m_OutputCustomPropertiesValues(&m_Left.GetOutputCustomPropertiesValues(),
                                         &m_Right.GetOutputCustomPropertiesValues())
        , m_OutputStringsFlags(&m_Left.GetOutputStringsDirtyFlags(), &m_Right.GetOutputStringsDirtyFlags())
        , m_OutputCurvesFlags(&m_Left.GetOutputCurvesDirtyFlags(), &m_Right.GetOutputCurvesDirtyFlags())
        , m_OutputSurfacesFlags(&m_Left.GetOutputSurfacesDirtyFlags(), &m_Right.GetOutputSurfacesDirtyFlags())
        , m_OutputCustomPropertiesFlags(&m_Left.GetOutputCustomPropertiesDirtyFlags(),
                                        &m_Right.GetOutputCustomPropertiesDirtyFlags())
        , m_InputCount(2 * m_Left.GetProcessInfo().GetInputs().GetCount())
        , m_OutputCount(2 * m_Left.GetProcessInfo().GetOutputs().GetCount())
        , m_ProcessInfo(BuildProcessInfo(m_Left, m_InputCount, m_OutputCount))
        , m_OutputDataSync(&m_Left, &m_Right)
    {
    }

    // Every channel is described as the voice describes its first one.
    static CProcessInfo BuildProcessInfo(Voice const& voice, int inputCount, int outputCount)
    {
        // Only names and comments are copied, and without an (L) or (R) suffix, so both channels
        // of a pair carry the same name.
        CProcessInfo info(inputCount, outputCount);
        IProcessInfo const& mono = voice.GetProcessInfo();
        // A voice without inputs gives 2 * 0 = 0, so the loop is skipped and GetAt(0) is never
        // called on an empty list. With one input the count is 2, and both passes read entry 0.
        // The output loop works the same way.
        for (int k = 0; k < inputCount; ++k)
        {
            info.GetInputs().GetItem(k).SetName(mono.GetInputs().GetAt(0).GetName());
            info.GetInputs().GetItem(k).SetComment(mono.GetInputs().GetAt(0).GetComment());
        }
        for (int k = 0; k < outputCount; ++k)
        {
            info.GetOutputs().GetItem(k).SetName(mono.GetOutputs().GetAt(0).GetName());
            info.GetOutputs().GetItem(k).SetComment(mono.GetOutputs().GetAt(0).GetComment());
        }
        return info;
    }

    // Each description list is built with the range 0 to -1, which doubles every entry. Three
    // entries become six: 0 to 2 for the left voice, 3 to 5 for the right. An empty list stays
    // empty. They are built once, so a voice must not change the number or order of its outputs
    // later.
    CParamsInfo m_ExtraParamsInfo;
    CParamsInfo m_OutputParamsInfo;
    CStringsInfo m_OutputStringsInfo;
    CCurvesInfo m_OutputCurvesInfo;
    CSurfacesInfo m_OutputSurfacesInfo;
    CCustomPropertiesInfo m_OutputCustomPropertiesInfo;
    // The value multiplexers hold no values themselves; they join the two voices' lists, whose
    // addresses they receive at construction.
    CConstParamsValuesMux m_ExtraParamsValues;
    CConstParamsValuesMux m_OutputParamsValues;
    CValuesMux<char const*> m_OutputStringsValues;
    CValuesMux<Vela::Math::IFunction const&> m_OutputCurvesValues;
    CValuesMux<Vela::Math::IBinaryFunction const&> m_OutputSurfacesValues;
    CValuesMux<Vela::DataModel::Objects::IDynamicPropertyValue const&> m_OutputCustomPropertiesValues;
    CFlagsMux m_OutputStringsFlags;
    CFlagsMux m_OutputCurvesFlags;
    CFlagsMux m_OutputSurfacesFlags;
    CFlagsMux m_OutputCustomPropertiesFlags;
    // Both counts must stay declared before m_ProcessInfo, whose initialiser reads them; declared
    // later, they would be read before being set.
    int m_InputCount;
    int m_OutputCount;
    CProcessInfo m_ProcessInfo;
    // Built over the voices themselves rather than over their sync objects, so it too must be
    // declared after them.
    COutputDataSyncMux m_OutputDataSync;
};
}

#include "Plugins/Filters/CChorus.h"

#include "Plugins/Filters/DelayLinePass.h"
#include "Plugins/Filters/OscillatorPass.h"
#include "Plugins/Filters/RampColumns.h"

#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/DSP/CProcessInfo.h"
#include "Vela/Core/CoreUtilities/TCollection.h"
#include "Vela/DataModel/Objects/CEnumToText.h"
#include "Vela/DataModel/Objects/CFunctionPositionMapper.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/Objects/CParamValueToText.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/Math/FunctionsLibrary.h"
#include "Vela/Math/TFunction.h"

#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace PluginsFilters
{
namespace
{
using Vela::Audio::DSP::Algorithm::CLFO;
using Vela::DataModel::Objects::CEnumToText;
using Vela::DataModel::Objects::CFunctionPositionMapper;
using Vela::DataModel::Objects::CParamInfo;
using Vela::DataModel::Objects::CParamValueToText;
using Vela::DataModel::Objects::IConstParamInfo;
using Vela::DataModel::Objects::IParamPositionMapper;
using Vela::DataModel::Objects::IParamValueToText;
using CParamsCollection =
    Vela::CoreUtilities::TCollection<CParamInfo, IConstParamInfo, Vela::Containers::IConstVector<IConstParamInfo>>;

// How a parameter's value becomes the value the block loops read.
enum class ERowUnit
{
    kAsIs,
    // Percent to a fraction.
    kFraction,
    // Milliseconds to samples.
    kSamples
};

// How a control's travel maps onto the parameter's range.
enum class ETravel
{
    kLinear,
    // Most of the travel on the low values.
    kExponential
};

constexpr double kUnlimited = std::numeric_limits<double>::infinity();
constexpr CParamRange kAnyValue{-kUnlimited, kUnlimited};

// Everything the chorus knows of one parameter: its description for hosts and skins, and how
// the block loops take its value.
struct CParamFacts
{
    CChorus::EParam param;
    int type;
    char const* name;
    char const* unit;
    char const* comment;
    // The value's text: a printf format for a number, or the names of an enumeration's values
    // from 0, separated by ';'.
    char const* format;
    char const* valueNames;
    ETravel travel;
    double min;
    double max;
    double defaultValue;
    ERowUnit rowUnit;
    // What the chorus holds the value to, in the parameter's units. The timing parameters have
    // ranges (Phase also reaches a voice of the stereo chorus as a negative offset, -0.25 x
    // Spread); the levels pass as they come: the gain table clamps the gain, and the shape only
    // switches at its two values.
    CParamRange limits;
};

constexpr int kReal = Vela::DataModel::Objects::kParamTypeReal;
constexpr int kInteger = Vela::DataModel::Objects::kParamTypeInteger;

// One row for each parameter, in the order of EParam.
constexpr CParamFacts kParamFacts[] = {
    {CChorus::kGain, kReal, "Gain", "dB", "Input gain.", "%+.1f", nullptr, ETravel::kLinear, -20.0, 20.0, 0.0,
     ERowUnit::kAsIs, kAnyValue},
    {CChorus::kDry, kReal, "Dry", "%", "Amount of dry input signal.", "%.0f", nullptr, ETravel::kLinear, 0.0, 100.0,
     100.0, ERowUnit::kFraction, kAnyValue},
    {CChorus::kWet, kReal, "Wet", "%", "Amount of wet signal (signal modified by the variable delay).", "%.0f", nullptr,
     ETravel::kLinear, 0.0, 100.0, 50.0, ERowUnit::kFraction, kAnyValue},
    {CChorus::kDelay,
     kReal,
     "Delay",
     "ms",
     "Average delay applied to the input signal.",
     "%.2f",
     nullptr,
     ETravel::kLinear,
     0.0,
     30.0,
     20.0,
     ERowUnit::kSamples,
     {0.0, 30.0}},
    {CChorus::kDepth,
     kReal,
     "Depth",
     "%",
     "Depth of the chorus effect: amount of delay variation around the average delay.",
     "%.0f",
     nullptr,
     ETravel::kLinear,
     0.0,
     100.0,
     50.0,
     ERowUnit::kFraction,
     {0.0, 100.0}},
    // Its default is the float 0.4.
    {CChorus::kRate,
     kReal,
     "Rate",
     "Hz",
     "Rate of the LFO.",
     "%.2f",
     nullptr,
     ETravel::kExponential,
     0.0,
     20.0,
     static_cast<double>(0.4f),
     ERowUnit::kAsIs,
     {0.0, 20.0}},
    {CChorus::kPhase,
     kReal,
     "Phase",
     "%",
     "Absolute phase of the LFO. Can be used to synchronize effects on several tracks.",
     "%.0f",
     nullptr,
     ETravel::kLinear,
     0.0,
     100.0,
     0.0,
     ERowUnit::kFraction,
     {-100.0, 100.0}},
    {CChorus::kShape, kInteger, "Shape", "",
     "Selects one of the two available shapes for the LFO: sine (0) or triangle (1) waveform.", nullptr,
     "Sine;Triangle", ETravel::kLinear, 0.0, 1.0, 0.0, ERowUnit::kAsIs, kAnyValue},
};

constexpr bool RowsFollowParams()
{
    int index = 0;
    for (CParamFacts const& facts : kParamFacts)
        if (facts.param != index++)
            return false;
    return true;
}
constexpr std::size_t kFactsCount = std::size(kParamFacts);
static_assert(kFactsCount == CChorus::kParamCount, "each parameter of CChorus::EParam needs its row");
static_assert(RowsFollowParams(), "the rows of kParamFacts follow the order of CChorus::EParam");

CParamInfo Describe(CParamFacts const& facts)
{
    IParamValueToText* const text = facts.valueNames != nullptr
                                        ? static_cast<IParamValueToText*>(new CEnumToText(facts.valueNames, 0))
                                        : new CParamValueToText(facts.format, false, "{value}");
    IParamPositionMapper* const mapper =
        facts.travel == ETravel::kExponential
            ? new CFunctionPositionMapper(
                  kReal, Vela::Math::TFunction<&Vela::Math::FunctionsLibrary::NormExp2>::GetInstance()->Clone(),
                  Vela::Math::TFunction<&Vela::Math::FunctionsLibrary::NormLog2>::GetInstance()->Clone(), facts.min,
                  facts.max)
            : nullptr;
    return CParamInfo(facts.type, facts.name, facts.unit, facts.comment, text, mapper, facts.min, facts.max,
                      facts.defaultValue);
}

template <std::size_t... Index>
std::array<CParamInfo, sizeof...(Index)> DescribeAll(std::index_sequence<Index...>)
{
    return {{Describe(kParamFacts[Index])...}};
}

// The descriptions, and the collection of their copies that every chorus shows.
class CChorusDescriptions
{
public:
    CChorusDescriptions()
        : m_Infos(DescribeAll(std::make_index_sequence<kFactsCount>()))
        , m_Collection(static_cast<int>(kFactsCount), m_Infos.data())
    {
    }

    CParamsCollection const& GetCollection() const { return m_Collection; }

private:
    std::array<CParamInfo, kFactsCount> m_Infos;
    CParamsCollection m_Collection;
};

CChorusDescriptions const& GetDescriptions()
{
    static CChorusDescriptions const descriptions;
    return descriptions;
}

// 80 ms in single precision, widened: the longest delay the parameters reach is 60 ms.
double const g_delayLineSeconds = static_cast<double>(0.08f);

// The oscillator index for a Shape value, whose values 0 (sine) and 1 (triangle) are the
// indexes. Only the exact values switch: a shape ramping between them keeps the current
// oscillator until the block's end values arrive.
int ChooseShape(double value, int current)
{
    if (value == 0.0)
        return 0;
    if (value == 1.0)
        return 1;
    return current;
}

// A parameter value in the units of the rows: levels, depth and phase as fractions, the
// delay in samples.
double InRowUnits(int index, double value, double sampleRate)
{
    switch (kParamFacts[index].rowUnit)
    {
    case ERowUnit::kFraction:
        return value * 0.01;
    case ERowUnit::kSamples:
        return value * sampleRate * 0.001;
    case ERowUnit::kAsIs:
        break;
    }
    return value;
}
}

CChorus::CGainTable const& CChorus::GetGainTable()
{
    static CGainTable const table(1024, &Vela::Math::FunctionsLibrary::FromdB, -60.0, 60.0);
    return table;
}

CChorus::CChorus()
    : m_Oscillators{CLFO(kOscillatorPoints), CLFO(kOscillatorPoints)}
{
    // The shared descriptions, gain table and process information are built here, never by
    // the first block on the audio thread.
    GetDescriptions();
    GetGainTable();
    GetProcessInfo();
    m_Oscillators[kSine].FillSine(-1.0f, 1.0f);
    m_Oscillators[kTriangle].FillTriangle();
}

Vela::Audio::DSP::IFilter* CChorus::Clone() const
{
    return new CChorus(*this);
}

Vela::Audio::DSP::IConstFilterProductInfo const& CChorus::GetProductInfo() const
{
    // Hosts see the plug-in's own product texts; these name the filter inside the framework.
    static Vela::Audio::DSP::CFilterProductInfo const info(
        "Harrow Audio", "Harrow's Chorus", "2.0", "",
        "Classic chorus: the input mixed with a copy of itself delayed by a slowly swinging time.", 9, "");
    return info;
}

Vela::Audio::DSP::IFilter::IParamsInfo const& CChorus::GetInputParamsInfo() const
{
    return GetDescriptions().GetCollection();
}

Vela::Audio::DSP::IProcessInfo const& CChorus::GetProcessInfo() const
{
    static Vela::Audio::DSP::CProcessInfo const info(1, 1);
    return info;
}

int CChorus::GetTailLength() const
{
    return m_DelayLine.GetData() != nullptr ? m_TailLength : 0;
}

void CChorus::ReadParamsRow(Vela::Containers::IConstValueVector<double> const& values, int row)
{
    if (values.GetCount() != kParamCount)
        return;
    // The values first, then their conversion in a loop of its own without calls.
    double read[kParamCount];
    for (int i = 0; i < kParamCount; ++i)
        read[i] = values.GetValue(i);
    // Row 0 holds values, limited to their ranges; the variation rows hold increments.
    for (int i = 0; i < kParamCount; ++i)
        m_Rows[row][i] =
            InRowUnits(i, row == 0 ? Limit(read[i], kParamFacts[i].limits.low, kParamFacts[i].limits.high) : read[i],
                       m_SampleRate);
}

void CChorus::ApplyWorkingValues()
{
    double const* const current = m_Rows[0];
    double const gain = GetGainTable().Read(current[kGain]);
    m_DryGain = static_cast<float>(gain * current[kDry]);
    m_WetGain = static_cast<float>(gain * current[kWet]);
    m_Delay = static_cast<float>(current[kDelay]);
    m_Depth = static_cast<float>(current[kDepth]);
    CLFO::CCursor cursor = m_Oscillators[m_Shape].GetCursor();
    SwitchShape(ChooseShape(current[kShape], m_Shape), cursor);
    m_Oscillators[m_Shape].SetFrequency({current[kRate], static_cast<float>(current[kPhase])}, m_SampleRate);
}

void CChorus::SwitchShape(int shape, CLFO::CCursor& cursor)
{
    if (shape == m_Shape)
        return;
    m_Oscillators[m_Shape].Resume(cursor);
    double const phase = cursor.phase;
    m_Shape = shape;
    cursor = m_Oscillators[shape].GetCursor();
    cursor.phase = phase;
    m_Oscillators[shape].SetPhase(phase);
}

void CChorus::OnPropertiesChanged(Vela::Containers::IConstValueVector<double> const& values)
{
    if (m_SampleRate == 0.0)
        return;
    ReadParamsRow(values, 0);
    ApplyWorkingValues();
}

void CChorus::SkipSamples(int count)
{
    if (count <= 0)
        return;
    m_DelayLine.PushSilence(count);
    // The oscillator moves as far as count processed samples would have moved it, so that
    // voices that were silent for a while stay in phase with those that were not.
    CLFO& oscillator = m_Oscillators[m_Shape];
    oscillator.SetPhase(oscillator.GetPhase() + count * oscillator.GetIncrement());
    oscillator.WrapPhase();
}

void CChorus::AllocateBuffers()
{
    double const wanted = std::trunc(g_delayLineSeconds * m_SampleRate) + 1.0;
    // A rate no delay line can serve (negative, NaN, absurdly high) fails like an
    // allocation would.
    bool failed = true;
    if (wanted >= 1.0 && wanted <= static_cast<double>(1 << 30))
        failed = m_DelayLine.Allocate(static_cast<int>(wanted));
    // Without a delay line the chorus passes its input through and has no tail.
    m_TailLength = failed || m_DelayLine.GetData() == nullptr ? 0 : m_DelayLine.GetSize();
}

void CChorus::OnReset()
{
    m_DelayLine.Clear();
    m_Oscillators[m_Shape].ResetPhase();
}

void CChorus::ProcessCore(Vela::Containers::IVector<Vela::Audio::DSP::IAudioStream>& inputs,
                          Vela::Containers::IVector<Vela::Audio::DSP::IAudioStream>& outputs, int sampleCount,
                          Vela::Audio::DSP::IConstFilterPropertiesVariations const* variations)
{
    if (inputs.GetCount() <= 0 || outputs.GetCount() <= 0)
        return;
    Vela::Audio::DSP::IAudioStream const& input = inputs.GetAt(0);
    Vela::Audio::DSP::IAudioStream& output = outputs.GetAt(0);
    float const* const in = input.GetData();
    float* const out = output.GetData();
    if (in == nullptr || out == nullptr)
        return;

    int rowCount = 0;
    if (variations != nullptr)
    {
        UpdateProperties(variations->GetStartProperties());
        auto const& rows = variations->GetParamsVariation(Vela::Audio::DSP::kParamsKind);
        // Room for two rows; a row of the wrong length ends the ramp there rather than
        // ramping with what an earlier block left behind.
        int const given = rows.GetCount() < kRowCount - 1 ? rows.GetCount() : kRowCount - 1;
        while (rowCount < given && rows.GetAt(rowCount).GetCount() == kParamCount)
        {
            ReadParamsRow(rows.GetAt(rowCount), rowCount + 1);
            ++rowCount;
        }
    }

    if (sampleCount > 0)
    {
        if (m_DelayLine.GetData() == nullptr)
            RunWithoutDelayLine(in, input.GetStride(), out, output.GetStride(), sampleCount, rowCount);
        else if (rowCount > 0)
            RunRamp(in, input.GetStride(), out, output.GetStride(), sampleCount, rowCount);
        else
            RunStill(in, input.GetStride(), out, output.GetStride(), sampleCount);
    }
    m_Oscillators[m_Shape].WrapPhase();

    if (variations != nullptr)
        UpdateProperties(variations->GetEndProperties());
}

void CChorus::RunStill(float const* input, int inputStride, float* output, int outputStride, int sampleCount)
{
    CLFO::CCursor cursor = m_Oscillators[m_Shape].GetCursor();
    float* const line = m_DelayLine.GetData();
    int const mask = m_DelayLine.GetMask();
    int write = m_DelayLine.GetWriteIndex();
    CStillShape const shape{m_Depth, m_Delay};
    CStillGains const gains{m_DryGain, m_WetGain};
    float delays[kStretch];
    if (cursor.table == nullptr)
    {
        for (int done = 0; done < sampleCount; done += kStretch)
        {
            int const count = sampleCount - done < kStretch ? sampleCount - done : kStretch;
            for (int n = 0; n < count; ++n)
                delays[n] = DelayFor(cursor.ReadAndAdvance(), shape.depth, shape.delayTime);
            write = MixStretch(input, inputStride, output, outputStride, count, line, mask, write, delays, gains);
        }
    }
    else
    {
        // The first stretch's positions here, each next stretch's in the mixing loop before it.
        double phases[kStretch];
        CStillPhase phase{cursor.phase, cursor.increment, phases, sampleCount < kStretch ? sampleCount : kStretch};
        CStillPositions const positions{phases, static_cast<double>(cursor.offset)};
        for (int n = 0; n < phase.count; ++n)
            phase.Advance(n);
        for (int done = 0; done < sampleCount; done += kStretch)
        {
            int const count = sampleCount - done < kStretch ? sampleCount - done : kStretch;
            DelaysAt(cursor, count, positions, shape, delays);
            int const left = sampleCount - done - count;
            phase.count = left < kStretch ? left : kStretch;
            write =
                MixStretch(input, inputStride, output, outputStride, count, line, mask, write, delays, gains, &phase);
        }
        cursor.phase = phase.phase;
    }
    m_Oscillators[m_Shape].Resume(cursor);
    m_DelayLine.SetWriteIndex(write);
}

// One ramping block, stretch after stretch: the moving columns step, the working values each
// sample reads follow from the steps, and the passes (or, where the oscillator switches inside
// a stretch, the samples one by one) turn them into delays for the delay line's pass. Keeps
// the block's running state in locals of its own; Finish hands it back to the chorus.
// Its functions are defined in the class so that they inline into RunRamp.
class CChorus::CRamp
{
public:
    CRamp(CChorus& chorus, int rowCount, int sampleCount)
        : m_Chorus(chorus)
        , m_RowCount(rowCount)
        , m_Cursor(chorus.m_Oscillators[chorus.m_Shape].GetCursor())
        , m_Line(chorus.m_DelayLine.GetData())
        , m_Mask(chorus.m_DelayLine.GetMask())
        , m_Write(chorus.m_DelayLine.GetWriteIndex())
        , m_Dry(chorus.m_DryGain)
        , m_Wet(chorus.m_WetGain)
        , m_Delay(chorus.m_Delay)
        , m_Depth(chorus.m_Depth)
    {
        TakeStillSteps();
        DeriveStillValues();
        PrepareTracks(sampleCount);
    }

    // Thread: audio. count samples, 1 to kStretch; moves both pointers past them.
    void Run(float const*& input, int inputStride, float*& output, int outputStride, int count)
    {
        bool const phaseAlong = StepMovingColumns(count);
        if (!SwitchesInside(count) && m_Cursor.table != nullptr)
            DelaysInPasses(count, phaseAlong);
        else
            DelaysSampleBySample(count);
        m_Write = MixStretch(input, inputStride, output, outputStride, count, m_Line, m_Mask, m_Write, m_Delays,
                             CRampGains{m_Drys, m_Wets});
    }

    // Thread: audio. The working values, the oscillator and the write index back to the chorus.
    void Finish()
    {
        m_Chorus.m_DryGain = m_Dry;
        m_Chorus.m_WetGain = m_Wet;
        m_Chorus.m_Delay = m_Delay;
        m_Chorus.m_Depth = m_Depth;
        m_Chorus.m_Oscillators[m_Chorus.m_Shape].Resume(m_Cursor);
        m_Chorus.m_DelayLine.SetWriteIndex(m_Write);
    }

private:
    // A column whose increments are all zero stands still after its first step (adding a
    // zero again changes nothing, not even a zero's sign): it takes that step here, and
    // only the moving columns are stepped after every sample.
    void TakeStillSteps()
    {
        double(&rows)[kRowCount][kParamCount] = m_Chorus.m_Rows;
        for (int i = 0; i < kParamCount; ++i)
        {
            for (int row = 1; row <= m_RowCount; ++row)
                m_Moves[i] = m_Moves[i] || rows[row][i] != 0.0;
            if (m_Moves[i])
                m_Moving[m_MovingCount++] = i;
            else
                for (int row = m_RowCount - 1; row >= 0; --row)
                    rows[row][i] += rows[row + 1][i];
        }
    }

    // What the still columns give from the second sample on, derived once.
    void DeriveStillValues()
    {
        double const* const current = m_Chorus.m_Rows[0];
        // A moving gain reads the table after each step; the still one is read once, here.
        m_StillGain = m_Moves[kGain] ? 0.0 : m_GainTable.Read(current[kGain]);
        m_StillDry = static_cast<float>(m_StillGain * current[kDry]);
        m_StillWet = static_cast<float>(m_StillGain * current[kWet]);
        m_StillDelay = static_cast<float>(current[kDelay]);
        m_StillDepth = static_cast<float>(current[kDepth]);
        m_StillShape = ChooseShape(current[kShape], m_Chorus.m_Shape);
        m_LevelsMove = m_Moves[kGain] || m_Moves[kDry] || m_Moves[kWet];
        m_FrequencyMoves = m_Moves[kRate] || m_Moves[kPhase];
        // Without a sample rate the oscillator keeps its frequency, as SetFrequency does.
        m_Tuned = m_Chorus.m_SampleRate != 0.0;
        // Per shape: the two tables need not have the same size. Read only while rate and phase
        // stand still: moving ones set the oscillator's frequency after each step.
        m_Still[kSine] = m_Chorus.m_Oscillators[kSine].GetCursor();
        m_Still[kTriangle] = m_Chorus.m_Oscillators[kTriangle].GetCursor();
        if (!m_FrequencyMoves)
            for (CLFO::CCursor& tuning : m_Still)
                tuning.SetFrequency({current[kRate], static_cast<float>(current[kPhase])}, m_Chorus.m_SampleRate);
    }

    // The moving columns' ranges in the rows' units: whatever the increments, each step stays
    // inside them. A still column is read from its track only beside a moving one it combines
    // with: dry and wet with the gain, rate with phase.
    void PrepareTracks(int sampleCount)
    {
        double const sampleRate = m_Chorus.m_SampleRate;
        for (int i = 0; i < kParamCount; ++i)
            m_Ranges[i] = {InRowUnits(i, kParamFacts[i].limits.low, sampleRate),
                           InRowUnits(i, kParamFacts[i].limits.high, sampleRate)};
        int const tracked = sampleCount < kStretch ? sampleCount : kStretch;
        for (int i = 0; i < kParamCount; ++i)
        {
            bool const read =
                ((i == kDry || i == kWet) && m_LevelsMove) || ((i == kRate || i == kPhase) && m_FrequencyMoves);
            if (!m_Moves[i] && read)
                for (int n = 0; n < tracked; ++n)
                    m_Track[i][n] = m_Chorus.m_Rows[0][i];
        }
    }

    // Each sample reads the oscillator's frequency the previous step left: the first the one
    // carried over, the others, unless rate or phase move, the still one.
    void FillStillFrequency(int count)
    {
        m_Increments[0] = m_Cursor.increment;
        m_Offsets[0] = m_Cursor.offset;
        double const increment = m_Tuned ? m_Still[m_Chorus.m_Shape].increment : m_Cursor.increment;
        float const offset = m_Tuned ? m_Still[m_Chorus.m_Shape].offset : m_Cursor.offset;
        for (int n = 1; n < count; ++n)
        {
            m_Increments[n] = increment;
            m_Offsets[n] = offset;
        }
    }

    // The moving columns step in groups, their rows in registers: each column's sum is one
    // chain of additions, and a group runs its chains side by side. A stretch whose oscillator
    // neither switches nor changes frequency knows its phases before the steps: the first
    // group advances them, and the result tells so.
    bool StepMovingColumns(int count)
    {
        bool const phaseAlong = !m_FrequencyMoves && !m_Moves[kShape] &&
                                !(count > 1 && m_StillShape != m_Chorus.m_Shape) && m_Cursor.table != nullptr &&
                                m_MovingCount > 0;
        if (phaseAlong)
            FillStillFrequency(count);
        CPhaseChain const chain{&m_Cursor.phase, m_Increments, m_Offsets, m_Positions};
        double(*rows)[kParamCount] = m_Chorus.m_Rows;
        for (int i = 0; i < kParamCount; ++i)
            m_OneWay[i] = false;
        for (int first = 0; first < m_MovingCount;)
        {
            int const left = m_MovingCount - first;
            int const* const columns = m_Moving + first;
            bool const withPhase = phaseAlong && first == 0;
            if (left >= 4)
                first += withPhase ? StepColumns<4, true>(rows, m_RowCount, columns, m_Ranges, m_Track, m_OneWay, count,
                                                          chain)
                                   : StepColumns<4>(rows, m_RowCount, columns, m_Ranges, m_Track, m_OneWay, count);
            else if (left >= 2)
                first += withPhase ? StepColumns<2, true>(rows, m_RowCount, columns, m_Ranges, m_Track, m_OneWay, count,
                                                          chain)
                                   : StepColumns<2>(rows, m_RowCount, columns, m_Ranges, m_Track, m_OneWay, count);
            else
                first += withPhase ? StepColumns<1, true>(rows, m_RowCount, columns, m_Ranges, m_Track, m_OneWay, count,
                                                          chain)
                                   : StepColumns<1>(rows, m_RowCount, columns, m_Ranges, m_Track, m_OneWay, count);
        }
        return phaseAlong;
    }

    // True when a sample of the stretch after the first reads another oscillator than the
    // running one: such a stretch goes sample by sample, the others in passes.
    bool SwitchesInside(int count) const
    {
        bool switches = count > 1 && m_StillShape != m_Chorus.m_Shape;
        if (m_Moves[kShape] && !switches)
        {
            // Only the other shape's value switches; values that move one way and keep to
            // one side of it never reach it.
            double const otherShape = m_Chorus.m_Shape == kSine ? 1.0 : 0.0;
            double const* const shapes = m_Track[kShape];
            if (!m_OneWay[kShape] || MayReach(shapes, count - 1, otherShape))
                for (int n = 0; n < count - 1 && !switches; ++n)
                    switches = shapes[n] == otherShape;
        }
        return switches;
    }

    // The gain after each of count steps, the last one included, for moving levels.
    void FillStepGains(int count, double* stepGains) const
    {
        double const* const gains = m_Track[kGain];
        // Gains that move one way with both ends inside the table need no clamp.
        if (m_Moves[kGain] && m_OneWay[kGain] && EndsInside(gains, count, {m_GainTable.GetMin(), m_GainTable.GetMax()}))
            m_GainTable.ReadEachWithin(gains, stepGains, count);
        else if (m_Moves[kGain])
            m_GainTable.ReadEach(gains, stepGains, count);
        else
            for (int n = 0; n < count; ++n)
                stepGains[n] = m_StillGain;
    }

    // Each sample's levels, depth and average delay: those the previous step left, the first
    // sample's carried over.
    void FillWorkingValues(int count, double const* stepGains, float* depths, float* delayTimes)
    {
        m_Drys[0] = m_Dry;
        m_Wets[0] = m_Wet;
        depths[0] = m_Depth;
        delayTimes[0] = m_Delay;
        for (int n = 1; n < count; ++n)
        {
            m_Drys[n] = m_LevelsMove ? static_cast<float>(stepGains[n - 1] * m_Track[kDry][n - 1]) : m_StillDry;
            m_Wets[n] = m_LevelsMove ? static_cast<float>(stepGains[n - 1] * m_Track[kWet][n - 1]) : m_StillWet;
        }
        for (int n = 1; n < count; ++n)
        {
            delayTimes[n] = m_Moves[kDelay] ? static_cast<float>(m_Track[kDelay][n - 1]) : m_StillDelay;
            depths[n] = m_Moves[kDepth] ? static_cast<float>(m_Track[kDepth][n - 1]) : m_StillDepth;
        }
    }

    // Each sample's table position, where the steps did not already advance the phase: the
    // frequency the previous step left, then the phase moves by its increment.
    void FillPositions(int count)
    {
        if (m_FrequencyMoves && m_Tuned)
        {
            m_Increments[0] = m_Cursor.increment;
            m_Offsets[0] = m_Cursor.offset;
            CLFO::CCursor tuning = m_Cursor;
            for (int n = 1; n < count; ++n)
            {
                tuning.SetFrequency({m_Track[kRate][n - 1], static_cast<float>(m_Track[kPhase][n - 1])},
                                    m_Chorus.m_SampleRate);
                m_Increments[n] = tuning.increment;
                m_Offsets[n] = tuning.offset;
            }
        }
        else
        {
            FillStillFrequency(count);
        }
        for (int n = 0; n < count; ++n)
        {
            m_Positions[n] = static_cast<double>(m_Offsets[n]) + m_Cursor.phase;
            m_Cursor.phase += m_Increments[n];
        }
    }

    // A stretch whose samples all read the running oscillator goes in passes, like a still one.
    void DelaysInPasses(int count, bool phaseAlong)
    {
        float depths[kStretch];
        float delayTimes[kStretch];
        double stepGains[kStretch];
        if (m_LevelsMove)
            FillStepGains(count, stepGains);
        FillWorkingValues(count, stepGains, depths, delayTimes);
        if (!phaseAlong)
            FillPositions(count);
        DelaysAt(m_Cursor, count, m_Positions, CRampShape{depths, delayTimes}, m_Delays);
        // The last sample's step, for the first sample of the next stretch.
        int const last = count - 1;
        TakeStep(last, m_LevelsMove ? stepGains[last] : m_StillGain);
    }

    // Each sample with the working values the previous steps left, which its step then
    // re-derives for the next sample.
    void DelaysSampleBySample(int count)
    {
        for (int n = 0; n < count; ++n)
        {
            m_Delays[n] = DelayFor(m_Cursor.ReadAndAdvance(), m_Depth, m_Delay);
            m_Drys[n] = m_Dry;
            m_Wets[n] = m_Wet;
            TakeStep(n, m_Moves[kGain] ? m_GainTable.Read(m_Track[kGain][n]) : m_StillGain);
        }
    }

    // The working values and the oscillator after step n, with the gain after it.
    void TakeStep(int n, double gain)
    {
        m_Dry = m_LevelsMove ? static_cast<float>(gain * m_Track[kDry][n]) : m_StillDry;
        m_Wet = m_LevelsMove ? static_cast<float>(gain * m_Track[kWet][n]) : m_StillWet;
        m_Delay = m_Moves[kDelay] ? static_cast<float>(m_Track[kDelay][n]) : m_StillDelay;
        m_Depth = m_Moves[kDepth] ? static_cast<float>(m_Track[kDepth][n]) : m_StillDepth;
        m_Chorus.SwitchShape(m_Moves[kShape] ? ChooseShape(m_Track[kShape][n], m_Chorus.m_Shape) : m_StillShape,
                             m_Cursor);
        if (m_FrequencyMoves)
        {
            m_Cursor.SetFrequency({m_Track[kRate][n], static_cast<float>(m_Track[kPhase][n])}, m_Chorus.m_SampleRate);
        }
        else if (m_Tuned)
        {
            m_Cursor.increment = m_Still[m_Chorus.m_Shape].increment;
            m_Cursor.offset = m_Still[m_Chorus.m_Shape].offset;
        }
    }

    CChorus& m_Chorus;
    int const m_RowCount;
    CGainTable const& m_GainTable = GetGainTable();
    bool m_Moves[kParamCount] = {};
    // The moving columns' indexes.
    int m_Moving[kParamCount] = {};
    int m_MovingCount = 0;
    double m_StillGain = 0.0;
    float m_StillDry = 0.0f;
    float m_StillWet = 0.0f;
    float m_StillDelay = 0.0f;
    float m_StillDepth = 0.0f;
    int m_StillShape = kSine;
    bool m_LevelsMove = false;
    bool m_FrequencyMoves = false;
    bool m_Tuned = false;
    CLFO::CCursor m_Still[kShapeCount];
    CLFO::CCursor m_Cursor;
    float* const m_Line;
    int const m_Mask;
    int m_Write;
    float m_Dry;
    float m_Wet;
    float m_Delay;
    float m_Depth;
    CParamRange m_Ranges[kParamCount];
    // Per column, its value after each step of the stretch.
    double m_Track[kParamCount][kStretch];
    // Per moving column, whether its values moved one way over the stretch.
    bool m_OneWay[kParamCount] = {};
    float m_Delays[kStretch];
    float m_Drys[kStretch];
    float m_Wets[kStretch];
    double m_Increments[kStretch];
    float m_Offsets[kStretch];
    double m_Positions[kStretch];
};

void CChorus::RunRamp(float const* input, int inputStride, float* output, int outputStride, int sampleCount,
                      int rowCount)
{
    CRamp ramp(*this, rowCount, sampleCount);
    for (int done = 0; done < sampleCount; done += kStretch)
    {
        int const count = sampleCount - done < kStretch ? sampleCount - done : kStretch;
        ramp.Run(input, inputStride, output, outputStride, count);
    }
    ramp.Finish();
}

void CChorus::RunWithoutDelayLine(float const* input, int inputStride, float* output, int outputStride, int sampleCount,
                                  int rowCount)
{
    for (int n = 0; n < sampleCount; ++n)
    {
        *output = *input;
        input += inputStride;
        output += outputStride;
        // The values still ramp, so that the block ends where a sounding one would.
        if (rowCount > 0)
        {
            for (int row = rowCount - 1; row >= 0; --row)
                for (int i = 0; i < kParamCount; ++i)
                    m_Rows[row][i] += m_Rows[row + 1][i];
            ApplyWorkingValues();
        }
    }
}
}

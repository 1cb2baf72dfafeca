#include "Plugins/Filters/CChorus.h"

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

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>

namespace PluginsFilters
{
namespace
{
using Vela::Audio::DSP::Algorithm::CLFO;
using Vela::DataModel::Objects::CParamInfo;
using Vela::DataModel::Objects::CParamValueToText;
using Vela::DataModel::Objects::IConstParamInfo;
using CParamsCollection =
    Vela::CoreUtilities::TCollection<CParamInfo, IConstParamInfo, Vela::Containers::IConstVector<IConstParamInfo>>;

CParamValueToText* NumberText(char const* format)
{
    return new CParamValueToText(format, false, "{value}");
}

// The eight descriptions and the collection of their copies that every chorus hands its base.
class CChorusDescriptions
{
public:
    CChorusDescriptions()
        : m_Infos{
              CParamInfo(Vela::DataModel::Objects::kParamTypeReal, "Gain", "dB", "Input gain.", NumberText("%+.1f"),
                         nullptr, -20.0, 20.0, 0.0),
              CParamInfo(Vela::DataModel::Objects::kParamTypeReal, "Dry", "%", "Amount of dry input signal.",
                         NumberText("%.0f"), nullptr, 0.0, 100.0, 100.0),
              CParamInfo(Vela::DataModel::Objects::kParamTypeReal, "Wet", "%",
                         "Amount of wet signal (signal modified by the variable delay).", NumberText("%.0f"), nullptr,
                         0.0, 100.0, 50.0),
              CParamInfo(Vela::DataModel::Objects::kParamTypeReal, "Delay", "ms",
                         "Average delay applied to the input signal.", NumberText("%.2f"), nullptr, 0.0, 30.0, 20.0),
              CParamInfo(Vela::DataModel::Objects::kParamTypeReal, "Depth", "%",
                         "Depth of the chorus effect: amount of delay variation around the average delay.",
                         NumberText("%.0f"), nullptr, 0.0, 100.0, 50.0),
              // Rate spends most of its travel on slow rates; its default is the float 0.4.
              CParamInfo(Vela::DataModel::Objects::kParamTypeReal, "Rate", "Hz", "Rate of the LFO.",
                         NumberText("%.2f"),
                         new Vela::DataModel::Objects::CFunctionPositionMapper(
                             Vela::DataModel::Objects::kParamTypeReal,
                             Vela::Math::TFunction<&Vela::Math::FunctionsLibrary::NormExp2>::GetInstance()->Clone(),
                             Vela::Math::TFunction<&Vela::Math::FunctionsLibrary::NormLog2>::GetInstance()->Clone(),
                             0.0, 20.0),
                         0.0, 20.0, static_cast<double>(0.4f)),
              CParamInfo(Vela::DataModel::Objects::kParamTypeReal, "Phase", "%",
                         "Absolute phase of the LFO. Can be used to synchronize effects on several tracks.",
                         NumberText("%.0f"), nullptr, 0.0, 100.0, 0.0),
              CParamInfo(Vela::DataModel::Objects::kParamTypeInteger, "Shape", "",
                         "Selects one of the two available shapes for the LFO: sine (0) or triangle (1) waveform.",
                         new Vela::DataModel::Objects::CEnumToText("Sine;Triangle", 0), nullptr, 0.0, 1.0, 0.0),
          },
          m_Collection(CChorus::kParamCount, m_Infos)
    {
    }

    CParamsCollection const& GetCollection() const { return m_Collection; }

private:
    CParamInfo m_Infos[CChorus::kParamCount];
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

// Blocks run in stretches of this many samples, each in passes over small arrays: the
// oscillator's half of every sample (the delay it sets), then the delay line's half. Each
// pass is a short chain of latencies that the processor overlaps across samples, and the
// passes without a table or line read run four samples to an instruction. Every sample
// still sees the same operations in the same order.
int const kStretch = 64;

// A value where the chorus takes it, inside [low, high]; NaN goes to low. Out-of-range values
// come only from a faulty caller, but a huge delay or rate would overflow the index arithmetic.
inline double Limit(double value, double low, double high)
{
    return value >= low ? (value <= high ? value : high) : low;
}

// The ranges the chorus holds its timing parameters to, in their own units: Delay, Depth, Rate
// and Phase (which also reaches a voice of the stereo chorus as a negative offset, -0.25 x
// Spread). The levels pass as they come: the gain table clamps the gain, and the shape only
// switches at its two values.
struct CParamRange
{
    double low;
    double high;
};
double const g_unlimited = std::numeric_limits<double>::infinity();
CParamRange const g_paramRanges[CChorus::kParamCount] = {
    {-g_unlimited, g_unlimited},
    {-g_unlimited, g_unlimited},
    {-g_unlimited, g_unlimited},
    {0.0, 30.0},
    {0.0, 100.0},
    {0.0, 20.0},
    {-100.0, 100.0},
    {-g_unlimited, g_unlimited},
};

// A parameter value in the units of the rows: levels, depth and phase as fractions, the
// delay in samples.
double InRowUnits(int index, double value, double sampleRate)
{
    switch (index)
    {
    case CChorus::kDry:
    case CChorus::kWet:
    case CChorus::kDepth:
    case CChorus::kPhase:
        return value * 0.01;
    case CChorus::kDelay:
        return value * sampleRate * 0.001;
    default:
        return value;
    }
}

// A line sample as it is stored: a NaN or an infinity would come back a delay later and, in a
// ramp's interpolation, keep the output broken; silence stands in for it.
inline float Storable(float x)
{
    return std::isfinite(x) ? x : 0.0f;
}

// The delay, in samples, that an oscillator value sets.
inline float DelayFor(float lfo, float depth, float delayTime)
{
    return (lfo * depth + 1.0f) * delayTime;
}

// The output of one sample from its input, the two line samples around its delay and the
// fraction between them.
inline float Mix(float x, float a, float b, float fraction, float dry, float wet)
{
    return x * dry + (a + (b - a) * fraction) * wet;
}

// Dry and wet gains that stay put over a stretch, or that change from sample to sample.
struct CStillGains
{
    float dry;
    float wet;
    float Dry(int) const { return dry; }
    float Wet(int) const { return wet; }
};
struct CRampGains
{
    float const* dry;
    float const* wet;
    float Dry(int n) const { return dry[n]; }
    float Wet(int n) const { return wet[n]; }
};

// True when no output sample of a stretch can land on an input sample that a later sample
// reads: the same buffer with the same stride (in place) or buffers apart.
bool ReadsAheadSafely(float const* input, int inputStride, float const* output, int outputStride, int count)
{
    if (input == output && inputStride == outputStride)
        return true;
    if (inputStride <= 0 || outputStride <= 0)
        return false;
    float const* const inputEnd = input + static_cast<std::ptrdiff_t>(count - 1) * inputStride;
    float const* const outputEnd = output + static_cast<std::ptrdiff_t>(count - 1) * outputStride;
    return std::less<float const*>()(inputEnd, output) || std::less<float const*>()(outputEnd, input);
}

// The oscillator's phase that a still stretch's mixing loop advances for the next stretch:
// the running phase before each of count samples, which moves by the increment. Run beside
// the line's loads and stores, the chain of additions costs next to nothing; run alone, it
// sets the pace of the still path.
struct CStillPhase
{
    double phase;
    double increment;
    double* phases;
    int count;

    void Advance(int n)
    {
        phases[n] = phase;
        phase += increment;
    }
};

// A still stretch's table positions: the offset plus each sample's phase, added where the
// positions are read rather than in the phase's chain.
struct CStillPositions
{
    double const* phases;
    double offset;
    double operator[](int n) const { return offset + phases[n]; }
};

// Two neighbouring samples of a table or a line, read with one load: the one before and the
// one at a place.
struct CPair
{
    float before;
    float at;
};

inline CPair PairBefore(float const* samples, int at)
{
    CPair pair;
    std::memcpy(&pair, samples + at - 1, sizeof pair);
    return pair;
}

// The delay line's half of a stretch of count samples with their delays known: each input
// sample goes into the line at the write index, and the output mixes it with the line read
// back, linearly interpolated, at its delay. Moves both pointers past the stretch and
// returns the next write index.
// With a phase, it also advances the phase's count positions (at most count).
template <class Gains>
int MixStretch(float const*& input, int inputStride, float*& output, int outputStride, int count, float* line, int mask,
               int write, float const* delays, Gains const& gains, CStillPhase* phase = nullptr)
{
    int const phaseCount = phase != nullptr ? phase->count : 0;
    int wholes[kStretch];
    float fractions[kStretch];
    // The top bit of outside tells a whole delay below 0 or past the line's length less the
    // stretch's (a NaN's whole is the lowest int).
    unsigned const furthest = static_cast<unsigned>(mask - count);
    unsigned outside = 0;
    for (int n = 0; n < count; ++n)
    {
        wholes[n] = static_cast<int>(delays[n]);
        fractions[n] = delays[n] - static_cast<float>(wholes[n]);
        outside |= static_cast<unsigned>(wholes[n]) | (furthest - static_cast<unsigned>(wholes[n]));
    }
    // Each sample's line index, and the top bit of wraps where one of them is 0.
    int ats[kStretch];
    int wraps = 0;
    for (int n = 0; n < count; ++n)
    {
        ats[n] = (write + n - wholes[n]) & mask;
        wraps |= ats[n] - 1;
    }
    // The stretch goes in passes where every read lands at or before its own sample's write,
    // no further back than the stretch's later writes reach around the line (the stretch's
    // writes can then all go first), and takes its two samples with one load (the earlier one
    // does not wrap to the line's end); and where no output lands on an input a later sample
    // reads. Otherwise it goes sample by sample.
    if (count > mask || static_cast<int>(outside) < 0 || wraps < 0 ||
        !ReadsAheadSafely(input, inputStride, output, outputStride, count))
    {
        for (int n = 0; n < count; ++n)
        {
            // Read before writing: input and output may share samples.
            float const x = *input;
            line[write] = Storable(x);
            // Below one sample of delay the read starts at the sample just written.
            float const a = line[(write - wholes[n]) & mask];
            float const b = line[(write - wholes[n] - 1) & mask];
            *output = Mix(x, a, b, fractions[n], gains.Dry(n), gains.Wet(n));
            write = (write + 1) & mask;
            input += inputStride;
            output += outputStride;
        }
        for (int n = 0; n < phaseCount; ++n)
            phase->Advance(n);
        return write;
    }
    // A contiguous input is read where it is, in place too: the line takes the stretch's
    // inputs, and each output then overwrites only its own input after reading it.
    float copied[kStretch];
    float const* xs = input;
    if (inputStride != 1)
    {
        for (int n = 0; n < count; ++n)
            copied[n] = input[static_cast<std::ptrdiff_t>(n) * inputStride];
        xs = copied;
    }
    input += static_cast<std::ptrdiff_t>(count) * inputStride;
    if (write + count <= mask + 1)
        for (int n = 0; n < count; ++n)
            line[write + n] = Storable(xs[n]);
    else
        for (int n = 0; n < count; ++n)
            line[(write + n) & mask] = Storable(xs[n]);
    write = (write + count) & mask;
    // The phase in a local: the pairs' stores leave it in a register.
    CStillPhase chain = phase != nullptr ? *phase : CStillPhase{};
    CPair pairs[kStretch];
    // Unrolled: with two loads and a store a sample, the loop's counting is a good part of its
    // work.
#pragma GCC unroll 4
    for (int n = 0; n < count; ++n)
    {
        pairs[n] = PairBefore(line, ats[n]);
        if (n < phaseCount)
            chain.Advance(n);
    }
    if (phase != nullptr)
        phase->phase = chain.phase;
    // A contiguous output takes the mix directly.
    float mixed[kStretch];
    float* const mixing = outputStride == 1 ? output : mixed;
    for (int n = 0; n < count; ++n)
        mixing[n] = Mix(xs[n], pairs[n].at, pairs[n].before, fractions[n], gains.Dry(n), gains.Wet(n));
    if (outputStride != 1)
        for (int n = 0; n < count; ++n)
            output[static_cast<std::ptrdiff_t>(n) * outputStride] = mixed[n];
    output += static_cast<std::ptrdiff_t>(count) * outputStride;
    return write;
}

// The oscillator's phase over a stretch whose increments and offsets are known ahead: the
// table position each sample reads at (its offset plus the running phase, which then moves
// by its increment).
struct CPhaseChain
{
    double* phase;
    double const* increments;
    float const* offsets;
    double* positions;
};

// True when every step of a column over a stretch has one sign, so that its values move one
// way: with one variation row the step is constant; with two, the steps move one way too, so
// the first and last steps' signs hold for all. Rounding is monotone (fl(v + s) >= v for
// s >= 0), so each value then lies between the first and the last, and a NaN or an infinity
// that cancels stays to the last value.
inline bool MovesOneWay(double firstStep, double lastStep)
{
    return (firstStep >= 0.0 && lastStep >= 0.0) || (firstStep <= 0.0 && lastStep <= 0.0);
}

// True when the first and last of count values that move one way lie inside range, and so all
// of them do (NaN compares false).
inline bool EndsInside(double const* values, int count, CParamRange range)
{
    return count > 0 && values[0] >= range.low && values[0] <= range.high && values[count - 1] >= range.low &&
           values[count - 1] <= range.high;
}

// True when one of count values that move one way may equal value: not when the first and
// the last lie on one side of it.
inline bool MayReach(double const* values, int count, double value)
{
    if (count <= 0)
        return false;
    bool const below = values[0] < value && values[count - 1] < value;
    bool const above = values[0] > value && values[count - 1] > value;
    return !below && !above;
}

// Steps Lanes moving columns of the rows over count samples, the value after each step
// limited into the column's range and stored in its track, and tells for each column whether
// its values moved one way; returns Lanes. The steps store their sums as they come, and a
// column limits its track afterwards only where it may leave its range: the chains of additions then run without the limit's work between them. With a
// phase chain, the same loop advances it: its additions run beside the columns' instead of
// after them.
template <int Lanes, bool WithPhase = false>
int StepColumns(double (*rows)[CChorus::kParamCount], int rowCount, int const* columns, CParamRange const* ranges,
                double (*track)[kStretch], bool* oneWay, int count, CPhaseChain const& chain = {})
{
    double phase = WithPhase ? *chain.phase : 0.0;
    double values[Lanes];
    double steps[Lanes];
    double changes[Lanes];
    double firstSteps[Lanes];
    for (int lane = 0; lane < Lanes; ++lane)
    {
        values[lane] = rows[0][columns[lane]];
        steps[lane] = rows[1][columns[lane]];
        changes[lane] = rowCount > 1 ? rows[2][columns[lane]] : 0.0;
        firstSteps[lane] = steps[lane];
    }
    if (rowCount == 1)
    {
        for (int n = 0; n < count; ++n)
        {
            for (int lane = 0; lane < Lanes; ++lane)
            {
                values[lane] += steps[lane];
                track[columns[lane]][n] = values[lane];
            }
            if constexpr (WithPhase)
            {
                chain.positions[n] = static_cast<double>(chain.offsets[n]) + phase;
                phase += chain.increments[n];
            }
        }
    }
    else
    {
        for (int lane = 0; lane < Lanes; ++lane)
            firstSteps[lane] = steps[lane] + changes[lane];
        for (int n = 0; n < count; ++n)
        {
            for (int lane = 0; lane < Lanes; ++lane)
            {
                steps[lane] += changes[lane];
                values[lane] += steps[lane];
                track[columns[lane]][n] = values[lane];
            }
            if constexpr (WithPhase)
            {
                chain.positions[n] = static_cast<double>(chain.offsets[n]) + phase;
                phase += chain.increments[n];
            }
        }
    }
    if constexpr (WithPhase)
        *chain.phase = phase;
    for (int lane = 0; lane < Lanes; ++lane)
    {
        int const i = columns[lane];
        oneWay[i] = MovesOneWay(firstSteps[lane], steps[lane]);
        if (!oneWay[i] || !EndsInside(track[i], count, ranges[i]))
            for (int n = 0; n < count; ++n)
                track[i][n] = Limit(track[i][n], ranges[i].low, ranges[i].high);
    }
    for (int lane = 0; lane < Lanes; ++lane)
    {
        rows[0][columns[lane]] = values[lane];
        if (rowCount > 1)
            rows[1][columns[lane]] = steps[lane];
    }
    return Lanes;
}

// Depths and average delays that stay put over a stretch, or that change from sample to
// sample.
struct CStillShape
{
    float depth;
    float delayTime;
    float Depth(int) const { return depth; }
    float DelayTime(int) const { return delayTime; }
};
struct CRampShape
{
    float const* depths;
    float const* delayTimes;
    float Depth(int n) const { return depths[n]; }
    float DelayTime(int n) const { return delayTimes[n]; }
};

// The oscillator's half of a stretch that reads one table: the delay each sample sets from
// its table position, depth and average delay.
template <class Shape, class Positions>
void DelaysAt(CLFO::CCursor const& cursor, int count, Positions const& positions, Shape const& shape, float* delays)
{
    int indexes[kStretch];
    float fractions[kStretch];
    for (int n = 0; n < count; ++n)
    {
        indexes[n] = static_cast<int>(positions[n]);
        fractions[n] = static_cast<float>(positions[n] - indexes[n]);
    }
    // Each point and the next with one load, where the next does not wrap to the table's start.
    int places[kStretch];
    int wraps = 0;
    for (int n = 0; n < count; ++n)
    {
        places[n] = (indexes[n] & cursor.mask) + 1;
        wraps |= cursor.mask - places[n];
    }
    CPair pairs[kStretch];
    if (wraps >= 0)
        for (int n = 0; n < count; ++n)
            pairs[n] = PairBefore(cursor.table, places[n]);
    else
        for (int n = 0; n < count; ++n)
            pairs[n] = {cursor.table[indexes[n] & cursor.mask], cursor.table[(indexes[n] + 1) & cursor.mask]};
    for (int n = 0; n < count; ++n)
        delays[n] = DelayFor(pairs[n].before + (pairs[n].at - pairs[n].before) * fractions[n], shape.Depth(n),
                             shape.DelayTime(n));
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
    SetInputParamsInfo(GetDescriptions().GetCollection());
    // The shared gain table and process information are built here, never by the
    // first block on the audio thread.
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
        m_Rows[row][i] = InRowUnits(i, row == 0 ? Limit(read[i], g_paramRanges[i].low, g_paramRanges[i].high) : read[i],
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

void CChorus::RunRamp(float const* input, int inputStride, float* output, int outputStride, int sampleCount,
                      int rowCount)
{
    // A column whose increments are all zero stands still after its first step (adding a
    // zero again changes nothing, not even a zero's sign): it takes that step here, and
    // only the moving columns are stepped after every sample.
    bool moves[kParamCount] = {};
    int moving[kParamCount] = {};
    int movingCount = 0;
    for (int i = 0; i < kParamCount; ++i)
    {
        for (int row = 1; row <= rowCount; ++row)
            moves[i] = moves[i] || m_Rows[row][i] != 0.0;
        if (moves[i])
            moving[movingCount++] = i;
        else
            for (int row = rowCount - 1; row >= 0; --row)
                m_Rows[row][i] += m_Rows[row + 1][i];
    }

    // What the still columns give from the second sample on, derived once.
    double const* const current = m_Rows[0];
    CGainTable const& gainTable = GetGainTable();
    // A moving gain reads the table after each step; the still one is read once, here.
    double const stillGain = moves[kGain] ? 0.0 : gainTable.Read(current[kGain]);
    float const stillDry = static_cast<float>(stillGain * current[kDry]);
    float const stillWet = static_cast<float>(stillGain * current[kWet]);
    float const stillDelay = static_cast<float>(current[kDelay]);
    float const stillDepth = static_cast<float>(current[kDepth]);
    int const stillShape = ChooseShape(current[kShape], m_Shape);
    bool const levelsMove = moves[kGain] || moves[kDry] || moves[kWet];
    bool const frequencyMoves = moves[kRate] || moves[kPhase];
    // Without a sample rate the oscillator keeps its frequency, as SetFrequency does.
    bool const tuned = m_SampleRate != 0.0;
    // Per shape: the two tables need not have the same size. Read only while rate and phase
    // stand still: moving ones set the oscillator's frequency after each step.
    CLFO::CCursor still[kShapeCount] = {m_Oscillators[kSine].GetCursor(), m_Oscillators[kTriangle].GetCursor()};
    if (!frequencyMoves)
        for (CLFO::CCursor& tuning : still)
            tuning.SetFrequency({current[kRate], static_cast<float>(current[kPhase])}, m_SampleRate);

    CLFO::CCursor cursor = m_Oscillators[m_Shape].GetCursor();
    float* const line = m_DelayLine.GetData();
    int const mask = m_DelayLine.GetMask();
    int write = m_DelayLine.GetWriteIndex();
    float dry = m_DryGain;
    float wet = m_WetGain;
    float delay = m_Delay;
    float depth = m_Depth;
    // The moving columns' ranges in the rows' units: whatever the increments, each step stays
    // inside them.
    CParamRange ranges[kParamCount];
    for (int i = 0; i < kParamCount; ++i)
        ranges[i] = {InRowUnits(i, g_paramRanges[i].low, m_SampleRate),
                     InRowUnits(i, g_paramRanges[i].high, m_SampleRate)};
    // Per column, its value after each step of the stretch. A still column is read from its
    // track only beside a moving one it combines with: dry and wet with the gain, rate with
    // phase.
    double track[kParamCount][kStretch];
    int const tracked = sampleCount < kStretch ? sampleCount : kStretch;
    for (int i = 0; i < kParamCount; ++i)
    {
        bool const read = ((i == kDry || i == kWet) && levelsMove) || ((i == kRate || i == kPhase) && frequencyMoves);
        if (!moves[i] && read)
            for (int n = 0; n < tracked; ++n)
                track[i][n] = current[i];
    }
    float delays[kStretch];
    float drys[kStretch];
    float wets[kStretch];
    CRampGains const gains{drys, wets};
    double increments[kStretch];
    float offsets[kStretch];
    double positions[kStretch];
    for (int done = 0; done < sampleCount; done += kStretch)
    {
        int const count = sampleCount - done < kStretch ? sampleCount - done : kStretch;
        // Each sample reads the oscillator's frequency the previous step left: the first the
        // one carried over, the others, unless rate or phase move, the still one.
        auto const fillStillFrequency = [&]
        {
            increments[0] = cursor.increment;
            offsets[0] = cursor.offset;
            double const increment = tuned ? still[m_Shape].increment : cursor.increment;
            float const offset = tuned ? still[m_Shape].offset : cursor.offset;
            for (int n = 1; n < count; ++n)
            {
                increments[n] = increment;
                offsets[n] = offset;
            }
        };
        // A stretch whose oscillator neither switches nor changes frequency knows its phases
        // before the steps: the first group of columns advances them.
        bool const phaseAlong = !frequencyMoves && !moves[kShape] && !(count > 1 && stillShape != m_Shape) &&
                                cursor.table != nullptr && movingCount > 0;
        if (phaseAlong)
            fillStillFrequency();
        CPhaseChain const chain{&cursor.phase, increments, offsets, positions};
        // Per moving column, whether its values moved one way over the stretch.
        bool oneWay[kParamCount] = {};
        // The moving columns step in groups, their rows in registers: each column's sum is
        // one chain of additions, and a group runs its chains side by side.
        for (int first = 0; first < movingCount;)
        {
            int const left = movingCount - first;
            bool const withPhase = phaseAlong && first == 0;
            if (left >= 4)
                first += withPhase ? StepColumns<4, true>(m_Rows, rowCount, moving + first, ranges, track, oneWay,
                                                          count, chain)
                                   : StepColumns<4>(m_Rows, rowCount, moving + first, ranges, track, oneWay, count);
            else if (left >= 2)
                first += withPhase ? StepColumns<2, true>(m_Rows, rowCount, moving + first, ranges, track, oneWay,
                                                          count, chain)
                                   : StepColumns<2>(m_Rows, rowCount, moving + first, ranges, track, oneWay, count);
            else
                first += withPhase ? StepColumns<1, true>(m_Rows, rowCount, moving + first, ranges, track, oneWay,
                                                          count, chain)
                                   : StepColumns<1>(m_Rows, rowCount, moving + first, ranges, track, oneWay, count);
        }

        // The oscillator the steps choose after each sample: a stretch whose samples all read
        // the running one goes in passes, like a still stretch; one that switches inside goes
        // sample by sample.
        int lastShape = stillShape;
        bool switches = count > 1 && stillShape != m_Shape;
        if (moves[kShape])
        {
            // Only the other shape's value switches; values that move one way and keep to
            // one side of it never reach it.
            double const otherShape = m_Shape == kSine ? 1.0 : 0.0;
            double const* const shapes = track[kShape];
            if (!switches && (!oneWay[kShape] || MayReach(shapes, count - 1, otherShape)))
                for (int n = 0; n < count - 1 && !switches; ++n)
                    switches = shapes[n] == otherShape;
            lastShape = ChooseShape(shapes[count - 1], m_Shape);
        }
        if (!switches && cursor.table != nullptr)
        {
            // Each sample reads the working values the previous step left: the first those
            // carried over, the others those of the step before.
            float depths[kStretch];
            float delayTimes[kStretch];
            drys[0] = dry;
            wets[0] = wet;
            depths[0] = depth;
            delayTimes[0] = delay;
            // The gain after each step, the last one included.
            double stepGains[kStretch];
            if (levelsMove)
            {
                // Gains that move one way with both ends inside the table need no clamp.
                if (moves[kGain] && oneWay[kGain] &&
                    EndsInside(track[kGain], count, {gainTable.GetMin(), gainTable.GetMax()}))
                    gainTable.ReadEachWithin(track[kGain], stepGains, count);
                else if (moves[kGain])
                    gainTable.ReadEach(track[kGain], stepGains, count);
                else
                    for (int n = 0; n < count; ++n)
                        stepGains[n] = stillGain;
                for (int n = 1; n < count; ++n)
                {
                    drys[n] = static_cast<float>(stepGains[n - 1] * track[kDry][n - 1]);
                    wets[n] = static_cast<float>(stepGains[n - 1] * track[kWet][n - 1]);
                }
            }
            else
            {
                for (int n = 1; n < count; ++n)
                {
                    drys[n] = stillDry;
                    wets[n] = stillWet;
                }
            }
            for (int n = 1; n < count; ++n)
            {
                delayTimes[n] = moves[kDelay] ? static_cast<float>(track[kDelay][n - 1]) : stillDelay;
                depths[n] = moves[kDepth] ? static_cast<float>(track[kDepth][n - 1]) : stillDepth;
            }
            if (!phaseAlong)
            {
                if (frequencyMoves && tuned)
                {
                    increments[0] = cursor.increment;
                    offsets[0] = cursor.offset;
                    CLFO::CCursor tuning = cursor;
                    for (int n = 1; n < count; ++n)
                    {
                        tuning.SetFrequency({track[kRate][n - 1], static_cast<float>(track[kPhase][n - 1])},
                                            m_SampleRate);
                        increments[n] = tuning.increment;
                        offsets[n] = tuning.offset;
                    }
                }
                else
                {
                    fillStillFrequency();
                }
                for (int n = 0; n < count; ++n)
                {
                    positions[n] = static_cast<double>(offsets[n]) + cursor.phase;
                    cursor.phase += increments[n];
                }
            }
            DelaysAt(cursor, count, positions, CRampShape{depths, delayTimes}, delays);

            // The last sample's step, for the first sample of the next stretch.
            int const last = count - 1;
            if (levelsMove)
            {
                dry = static_cast<float>(stepGains[last] * track[kDry][last]);
                wet = static_cast<float>(stepGains[last] * track[kWet][last]);
            }
            else
            {
                dry = stillDry;
                wet = stillWet;
            }
            delay = moves[kDelay] ? static_cast<float>(track[kDelay][last]) : stillDelay;
            depth = moves[kDepth] ? static_cast<float>(track[kDepth][last]) : stillDepth;
            SwitchShape(lastShape, cursor);
            if (frequencyMoves)
            {
                cursor.SetFrequency({track[kRate][last], static_cast<float>(track[kPhase][last])}, m_SampleRate);
            }
            else if (tuned)
            {
                cursor.increment = still[m_Shape].increment;
                cursor.offset = still[m_Shape].offset;
            }
            write = MixStretch(input, inputStride, output, outputStride, count, line, mask, write, delays, gains);
            continue;
        }

        // Each sample with the working values the previous steps left, which its step then
        // re-derives for the next sample.
        for (int n = 0; n < count; ++n)
        {
            delays[n] = DelayFor(cursor.ReadAndAdvance(), depth, delay);
            drys[n] = dry;
            wets[n] = wet;
            if (levelsMove)
            {
                double const gain = moves[kGain] ? gainTable.Read(track[kGain][n]) : stillGain;
                dry = static_cast<float>(gain * track[kDry][n]);
                wet = static_cast<float>(gain * track[kWet][n]);
            }
            else
            {
                dry = stillDry;
                wet = stillWet;
            }
            delay = moves[kDelay] ? static_cast<float>(track[kDelay][n]) : stillDelay;
            depth = moves[kDepth] ? static_cast<float>(track[kDepth][n]) : stillDepth;
            SwitchShape(moves[kShape] ? ChooseShape(track[kShape][n], m_Shape) : stillShape, cursor);
            if (frequencyMoves)
            {
                cursor.SetFrequency({track[kRate][n], static_cast<float>(track[kPhase][n])}, m_SampleRate);
            }
            else if (tuned)
            {
                cursor.increment = still[m_Shape].increment;
                cursor.offset = still[m_Shape].offset;
            }
        }
        write = MixStretch(input, inputStride, output, outputStride, count, line, mask, write, delays, gains);
    }
    m_DryGain = dry;
    m_WetGain = wet;
    m_Delay = delay;
    m_Depth = depth;
    m_Oscillators[m_Shape].Resume(cursor);
    m_DelayLine.SetWriteIndex(write);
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

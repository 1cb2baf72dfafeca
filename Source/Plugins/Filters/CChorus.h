#pragma once

#include "Vela/Audio/DSP/Algorithm/CCircularAudioBuffer.h"
#include "Vela/Audio/DSP/Algorithm/CLFO.h"
#include "Vela/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Vela/Core/TLinearInterpolator.h"
#include "Vela/Core/TLookupTable.h"

namespace PluginsFilters
{
// The product's chorus for one channel: every input sample goes into a delay line, and the
// output mixes the input with a copy read back at a delay that a sine or triangle LFO moves
// around an average. The mono product runs one; the stereo chorus runs one per channel.
// The per-sample path works in single precision; parameter rows and ramps in double.
// Thread: as IFilter; the engine serialises every call.
class CChorus : public Vela::Audio::DSP::CBaseCoreDSPFilter
{
public:
    // Decibels to gain, sampled once per process: a ramping gain reads it every sample.
    using CGainTable = Vela::Core::TLookupTable<double, Vela::Core::TLinearInterpolator<double, double>>;

    // Parameter indexes, in the order of every parameter vector the chorus receives.
    enum EParam
    {
        kGain,
        kDry,
        kWet,
        kDelay,
        kDepth,
        kRate,
        kPhase,
        kShape,
        kParamCount
    };
    // The LFO's phase: the parameter that sets the two voices of the stereo chorus apart.
    static constexpr int kModulationParam = kPhase;

    // Thread: host. Builds the shared descriptions and the gain table on first use, so that
    // no block ever does.
    CChorus();
    // The copy's oscillators stand still (rate 0) until parameter values are applied.
    CChorus(CChorus const& other) = default;
    CChorus& operator=(CChorus const&) = delete;
    ~CChorus() override = default;

    Vela::Audio::DSP::IFilter* Clone() const override;
    Vela::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override;
    // The descriptions shared by every chorus of the process: an instance copies none.
    IParamsInfo const& GetInputParamsInfo() const override;
    Vela::Audio::DSP::IProcessInfo const& GetProcessInfo() const override;
    // A delay line that could not be allocated or copied passes the signal through, with no tail.
    int GetTailLength() const override;

    // -60 to +60 dB over 1024 points; shared by every chorus of the process.
    static CGainTable const& GetGainTable();

protected:
    // Thread: audio or host. No allocation. Ignored before the first Initialize.
    void OnPropertiesChanged(Vela::Containers::IConstValueVector<double> const& values) override;
    // Thread: audio. No allocation.
    void SkipSamples(int count) override;
    // Thread: host. Allocates the delay line (80 ms at the sample rate, a power of two).
    void AllocateBuffers() override;
    // Thread: audio or host. No allocation.
    void OnReset() override;
    // Thread: audio. No allocation, no lock, no log, no file.
    void ProcessCore(Vela::Containers::IVector<Vela::Audio::DSP::IAudioStream>& inputs,
                     Vela::Containers::IVector<Vela::Audio::DSP::IAudioStream>& outputs, int sampleCount,
                     Vela::Audio::DSP::IConstFilterPropertiesVariations const* variations) override;

private:
    // Row 0 holds the current values, rows 1 and 2 the variations of order 1 and 2.
    static int const kRowCount = 3;
    static int const kOscillatorPoints = 4096;
    // Oscillator shapes, the values of the Shape parameter.
    enum EShape
    {
        kSine,
        kTriangle,
        kShapeCount
    };

    // Converts one vector of parameter values (or of their per-sample variations) into row
    // index; a vector of any other length than the parameter count is ignored.
    void ReadParamsRow(Vela::Containers::IConstValueVector<double> const& values, int row);
    // Derives the loop's single-precision values and the oscillator from row 0.
    void ApplyWorkingValues();
    // The oscillator of shape takes over the running phase from the current one.
    void SwitchShape(int shape, Vela::Audio::DSP::Algorithm::CLFO::CCursor& cursor);
    // The block's loops, each with the working values in locals: parameters still, parameters
    // ramping (the rows added into each other after every sample), and no delay line.
    void RunStill(float const* input, int inputStride, float* output, int outputStride, int sampleCount);
    void RunRamp(float const* input, int inputStride, float* output, int outputStride, int sampleCount, int rowCount);
    void RunWithoutDelayLine(float const* input, int inputStride, float* output, int outputStride, int sampleCount,
                             int rowCount);

    // The state and the steps of one RunRamp, in CChorus.cpp.
    class CRamp;

    float m_DryGain = 0.0f;
    float m_WetGain = 0.0f;
    // In samples.
    float m_Delay = 0.0f;
    // 0 to 1.
    float m_Depth = 0.0f;
    // The oscillator that runs, an EShape.
    int m_Shape = kSine;
    double m_Rows[kRowCount][kParamCount] = {};
    Vela::Audio::DSP::Algorithm::CCircularAudioBuffer m_DelayLine;
    Vela::Audio::DSP::Algorithm::CLFO m_Oscillators[kShapeCount];
};
}

/*
 * Runs the mono chorus filter through its descriptions, timing, ramps and edge cases. Sound tests
 * build a rig, which initialises a filter through a driver and applies changes at once; values set
 * later without being applied ramp over the next block. Some tests call the filter directly, to
 * hand it ramp rows of their own or no variations at all. Expected output comes from a second
 * filter, from the reference or from a closed formula, and is compared exactly except where
 * rounding may differ. Those comparisons need Noise to repeat its samples for the same arguments.
 */
#include "Plugins/Filters/CChorus.h"

#include "CChorusReference.h"
#include "CFilterDriver.h"
#include "Support/CAllocationCounter.h"
#include "Support/Noise.h"
#include "Vela/Audio/DSP/CFilterProperties.h"
#include "Vela/Audio/DSP/CFilterPropertiesVariations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using PluginsFilters::CChorus;
using Vela::Testing::Noise;

// In the order of the parameter indices. The rate is the float 0.4 widened to double,
// 0.4000000059604645, which is the filter's own default; a plain 0.4 would be a slightly different
// number.
std::vector<double> const g_defaults = {0.0, 100.0, 50.0, 20.0, 50.0, static_cast<double>(0.4f), 0.0, 0.0};

// The count must be at least 1, as the first sample is written unconditionally. Fed to a chorus
// with a steady delay, the impulse shows the dry gain at sample 0 and the wet gain at the delay.
std::vector<float> Impulse(int count)
{
    std::vector<float> samples(count, 0.0f);
    samples[0] = 1.0f;
    return samples;
}

// A chorus initialised at the rate with its defaults, then given the listed changes at once.
struct CChorusRig
{
    explicit CChorusRig(double sampleRate, std::vector<std::pair<int, double>> const& changes = {})
        : driver(chorus, sampleRate)
    {
        for (auto const& change : changes)
            driver.Set(change.first, change.second);
        // Without this the changes would ramp over the first block instead of holding from its
        // first sample.
        if (!changes.empty())
            driver.Apply();
    }

    // Taken by value because the driver wants a pointer to mutable samples, so the caller's input
    // stays as it was for a second run.
    std::vector<float> Run(std::vector<float> input)
    {
        std::vector<float> output(input.size());
        driver.ProcessMono(input.data(), output.data(), static_cast<int>(input.size()));
        return output;
    }

    // Must stay ahead of the driver: members are initialised in the order of declaration, and the
    // driver's constructor is given the chorus.
    CChorus chorus;
    CFilterDriver driver;
};

// The factor a path gets for a gain and a Dry or Wet percentage. The product is formed in double
// and rounded to float once, as in the reference, so that tests can compare with exact equality.
float Gain(double dB, double percent)
{
    return static_cast<float>(CChorus::GetGainTable().Read(dB) * (percent * 0.01));
}

// A block's values with any rows one likes: the engine never hands over more than one, but a
// filter must stay safe with what another caller might give it. The end set holds the
// defaults, all flagged.
class CRowsVariations : public Vela::Audio::DSP::IConstFilterPropertiesVariations
{
public:
    // Rows are taken at whatever length they have, including lengths that do not match the
    // parameter count, which is what the tests of malformed rows rely on.
    CRowsVariations(Vela::Audio::DSP::IFilter const& filter, std::vector<std::vector<double>> const& rows)
    {
        m_Start.SetFilter(filter);
        m_End.LoadDefaults(filter);
        m_Rows.SetCount(static_cast<int>(rows.size()), true);
        for (std::size_t i = 0; i < rows.size(); ++i)
            m_Rows.GetItem(static_cast<int>(i)) =
                Vela::Audio::DSP::CDynamicParamsValues(static_cast<int>(rows[i].size()), rows[i].data());
    }

    Vela::Audio::DSP::IConstFilterProperties const& GetStartProperties() const override { return m_Start; }
    Vela::Audio::DSP::IConstFilterProperties const& GetEndProperties() const override { return m_End; }
    Vela::Containers::IConstVector<Vela::Containers::IConstValueVector<double>> const& GetParamsVariation(
        int kind) const override
    {
        // The rows belong to kind 0; any other kind gets the empty list, hence no ramp.
        return kind == 0 ? m_Rows : m_None;
    }

private:
    Vela::Audio::DSP::CFilterProperties m_Start;
    Vela::Audio::DSP::CFilterProperties m_End;
    Vela::Audio::DSP::CFilterPropertiesVariations::CRows m_Rows;
    Vela::Audio::DSP::CFilterPropertiesVariations::CRows m_None;
};

// Processes one block of 400 noise samples with the given ramp rows. A new rig for each call keeps
// the delay line and phase of one run out of the next, so two results differ only through their
// rows and changes. The default change gives a rate of 2 Hz.
std::vector<float> RunWithRows(std::vector<std::vector<double>> const& rows,
                               std::vector<std::pair<int, double>> const& changes = {{CChorus::kRate, 2.0}})
{
    // The changes are applied here, before the block, so they are the values that the rows start
    // from.
    CChorusRig rig(44100.0, changes);
    CRowsVariations const variations(rig.chorus, rows);
    std::vector<float> input = Noise(400), output(400);
    Vela::Audio::DSP::CAudioStream in(input.data(), 400), out(output.data(), 400);
    Vela::Audio::DSP::CAudioStreams ins(1, &in), outs(1, &out);
    rig.chorus.Process({&ins, &outs, 400, &variations, nullptr, nullptr});
    return output;
}

std::string Text(Vela::DataModel::Objects::IConstParamInfo const& info, double value)
{
    char* text = nullptr;
    // The conversion hands back an array that the caller must release, so the text is copied into
    // the string before delete[].
    info.GetValueToText()->ValueToText(value, text);
    std::string const result(text);
    delete[] text;
    return result;
}

TEST(CChorusTest, DescribesItsEightParametersWithTheirRangesDefaultsAndTexts)
{
    CChorus const chorus;
    auto const& params = chorus.GetInputParamsInfo();
    ASSERT_EQ(8, params.GetCount());
    struct Case
    {
        char const* name;
        char const* unit;
        int type;
        double min, max, def;
        double shown;
        char const* text;
        char const* comment;
    };
    // The shown value need not be the default: 49.6 % reads "50", which proves rounding to whole
    // percents, and 0 dB reads "+0.0", which proves that zero carries a sign.
    Case const cases[] = {
        {"Gain", "dB", 2, -20, 20, 0, 0.0, "+0.0", "Input gain."},
        {"Dry", "%", 2, 0, 100, 100, 100.0, "100", "Amount of dry input signal."},
        {"Wet", "%", 2, 0, 100, 50, 49.6, "50", "Amount of wet signal (signal modified by the variable delay)."},
        {"Delay", "ms", 2, 0, 30, 20, 20.0, "20.00", "Average delay applied to the input signal."},
        {"Depth", "%", 2, 0, 100, 50, 50.0, "50",
         "Depth of the chorus effect: amount of delay variation around the average delay."},
        {"Rate", "Hz", 2, 0, 20, 0.4000000059604645, 0.4000000059604645, "0.40", "Rate of the LFO."},
        {"Phase", "%", 2, 0, 100, 0, 25.0, "25",
         "Absolute phase of the LFO. Can be used to synchronize effects on several tracks."},
        {"Shape", "", 1, 0, 1, 0, 1.0, "Triangle",
         "Selects one of the two available shapes for the LFO: sine (0) or triangle (1) waveform."},
    };
    for (int i = 0; i < 8; ++i)
    {
        Case const& c = cases[i];
        auto const& info = params.GetAt(i);
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.name, info.GetName());
        EXPECT_STREQ(c.unit, info.GetUnit());
        EXPECT_EQ(c.type, info.GetType());
        EXPECT_EQ(c.min, info.GetMin());
        EXPECT_EQ(c.max, info.GetMax());
        EXPECT_EQ(c.def, info.GetDefault());
        EXPECT_EQ(c.text, Text(info, c.shown));
        EXPECT_STREQ(c.comment, info.GetComment());
    }
    // The table above covers the text of shape 1, so the other shape is checked here.
    EXPECT_EQ("Sine", Text(params.GetAt(7), 0.0));
}

TEST(CChorusTest, RateMapsPositionsExponentiallyOverZeroToTwentyHertz)
{
    CChorus const chorus;
    auto const* mapper = chorus.GetInputParamsInfo().GetAt(CChorus::kRate).GetPositionMapper();
    // The expected values fit the curve 20 * (101^p - 1) / 100. Its inverse at 0.4 Hz is ln(1 + 2)
    // / ln(101), about 0.238.
    EXPECT_DOUBLE_EQ(0.23804628602724842, mapper->ValueToPosition(0.4000000059604645));
    EXPECT_DOUBLE_EQ(0.0, mapper->PositionToValue(0.0));
    EXPECT_DOUBLE_EQ(20.0, mapper->PositionToValue(1.0));
    // The middle of the control is at about 1.81 Hz, so half of its travel covers the slow rates.
    EXPECT_DOUBLE_EQ(20.0 * (std::sqrt(101.0) - 1.0) / 100.0, mapper->PositionToValue(0.5));
    // The other parameters map linearly.
    EXPECT_DOUBLE_EQ(0.5,
                     chorus.GetInputParamsInfo().GetAt(CChorus::kDelay).GetPositionMapper()->ValueToPosition(15.0));
}

TEST(CChorusTest, GainTableHitsItsDecibelPointsAndClampsBeyondItsRange)
{
    CChorus::CGainTable const& table = CChorus::GetGainTable();
    // 1024 points from -60 to +60 dB lie 120/1023, about 0.117 dB, apart. Point 341 is then
    // exactly -60 + 40 = -20 dB, and point 682 is +20 dB.
    EXPECT_EQ(1024, table.GetCount());
    struct Case
    {
        double dB;
        double gain;
    };
    Case const cases[] = {
        {-20.0, 0.1},
        {20.0, 10.0}, // table points 341 and 682
        {-80.0, 0.001},
        {75.0, 1000.0}, // clamped to -60 and +60 dB
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.dB);
        // Exact equality holds because these cases fall on table points or are clamped to the end
        // ones, so no interpolation rounds them.
        EXPECT_EQ(c.gain, table.Read(c.dB));
    }
    // 0 dB falls between the points at -0.0587 and +0.0587 dB.
    EXPECT_DOUBLE_EQ(1.0000227978700555, table.Read(0.0));
}

TEST(CChorusTest, DescribesOneInputOneOutputAndTheFilterProduct)
{
    CChorus const chorus;
    EXPECT_EQ(1, chorus.GetProcessInfo().GetInputs().GetCount());
    EXPECT_EQ(1, chorus.GetProcessInfo().GetOutputs().GetCount());
    EXPECT_EQ(0, chorus.GetProcessInfo().GetIOConfigurations().GetCount());
    // The filter describes itself apart from the plugin that carries it: its version and category
    // here are not those the product unit answers.
    auto const& product = chorus.GetProductInfo();
    EXPECT_STREQ("Harrow Audio", product.GetVendor());
    EXPECT_STREQ("Harrow's Chorus", product.GetName());
    EXPECT_STREQ("2.0", product.GetVersion());
    EXPECT_EQ(9, product.GetCategory());
    EXPECT_EQ(0, chorus.GetLatency());
    EXPECT_EQ(0, chorus.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, chorus.GetExtraParamsInfo().GetCount());
}

TEST(CChorusTest, DelayLineHoldsEightyMillisecondsRoundedToAPowerOfTwoAndNeverShrinks)
{
    struct Case
    {
        double rate;
        int tail;
    };
    // 80 ms is 3528 samples at 44.1 kHz and 3840 at 48 kHz, both rounded up to 4096; 7680 becomes
    // 8192 and 15360 becomes 16384. The longest swing, 30 ms at full depth, reaches 60 ms and so
    // fits.
    Case const cases[] = {{44100.0, 4096}, {48000.0, 4096}, {96000.0, 8192}, {192000.0, 16384}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.rate);
        CChorusRig rig(c.rate);
        EXPECT_EQ(c.tail, rig.chorus.GetTailLength());
    }
    CChorusRig rig(192000.0);
    Vela::Audio::DSP::CProcessSetup const setup;
    // 44.1 kHz alone would need 4096 samples, but the line sized for 192 kHz stays.
    rig.chorus.Initialize(setup, 44100.0);
    EXPECT_EQ(16384, rig.chorus.GetTailLength());
}

TEST(CChorusTest, WithoutADelayLineTheInputPassesUnchangedWithoutTail)
{
    // No delay line can serve this rate.
    CChorusRig rig(1e12);
    // 80 ms at this rate would be 8e10 samples, more than an int can count.
    EXPECT_EQ(0, rig.chorus.GetTailLength());
    std::vector<float> const input = Noise(64);
    // Exact equality also shows that the gains are left out: the default mix would scale the dry
    // path by about 1.00002 and add the wet one.
    EXPECT_EQ(input, rig.Run(input));
}

TEST(CChorusTest, ZeroDelayMixesEachSampleWithItselfWhateverTheDepth)
{
    for (double depth : {0.0, 50.0, 100.0})
    {
        SCOPED_TRACE(depth);
        // The oscillator scales the delay rather than adding to it, so with a delay of 0 its swing
        // is 0 at any depth and the wet path reads the sample just written.
        CChorusRig rig(44100.0, {{CChorus::kDelay, 0.0}, {CChorus::kDepth, depth}, {CChorus::kRate, 5.0}});
        std::vector<float> const input = Noise(300);
        std::vector<float> const output = rig.Run(input);
        float const dry = Gain(0.0, 100.0);
        float const wet = Gain(0.0, 50.0);
        // The sum is written as two separate products, like the mix in the reference, because
        // input * (dry + wet) could round differently.
        for (std::size_t i = 0; i < input.size(); ++i)
            ASSERT_EQ(input[i] * dry + input[i] * wet, output[i]) << i;
    }
}

TEST(CChorusTest, ZeroDepthHoldsTheDelayWhateverTheOscillatorDoes)
{
    // 20 ms at 48 kHz is 960 samples.
    CChorusRig rig(48000.0, {{CChorus::kDepth, 0.0}, {CChorus::kRate, 20.0}, {CChorus::kGain, -20.0}});
    std::vector<float> const output = rig.Run(Impulse(2000));
    for (int i = 0; i < 2000; ++i)
    {
        // The delay is a whole number of samples, so interpolation gives the echo its full wet
        // gain at 960 and leaks nothing into its neighbours. Every other sample must be exactly
        // zero.
        float const expected = i == 0 ? Gain(-20.0, 100.0) : i == 960 ? Gain(-20.0, 50.0) : 0.0f;
        ASSERT_EQ(expected, output[i]) << i;
    }
}

TEST(CChorusTest, StillSineOscillatorAfterAResetKeepsTheDelayExactlyAtDelay)
{
    // Full depth would expose any oscillator value but 0. At phase 0 the sine table holds exactly
    // 0, and a rate of 0 keeps it there, so the delay stays at 960 samples.
    CChorusRig rig(48000.0, {{CChorus::kDepth, 100.0}, {CChorus::kRate, 0.0}});
    rig.chorus.Reset();
    std::vector<float> const output = rig.Run(Impulse(2000));
    EXPECT_EQ(Gain(0.0, 50.0), output[960]);
    EXPECT_EQ(0.0f, output[959]);
    EXPECT_EQ(0.0f, output[961]);
}

TEST(CChorusTest, MatchesItsFormulasSampleBySampleThroughRampsAndShapeChanges)
{
    double const rate = 44100.0;
    CChorusRig rig(rate);
    // 4096 is the line length that the filter itself uses at 44.1 kHz.
    CChorusReference reference(rate, g_defaults, 4096);
    std::vector<double> values = g_defaults;
    // Each block may change some parameters, which then ramp over it.
    struct Step
    {
        int block;
        std::vector<std::pair<int, double>> changes;
    };
    // The blocks add up to 3222 samples, within the 4000 of noise. The block of a single sample
    // makes its whole change in one step, which takes effect after that sample.
    std::vector<Step> const steps = {
        {512, {}},
        {512, {{CChorus::kRate, 3.0}, {CChorus::kDepth, 90.0}}},
        {300, {{CChorus::kGain, 7.5}, {CChorus::kDelay, 4.25}, {CChorus::kWet, 80.0}}},
        {300, {}},
        {256, {{CChorus::kShape, 1.0}, {CChorus::kPhase, 30.0}}}, // the triangle takes over at the end
        {700, {{CChorus::kGain, -60.0}, {CChorus::kDry, 10.0}}},  // beyond the table's reach
        {1, {{CChorus::kDelay, 30.0}}},
        {513, {{CChorus::kShape, 0.0}, {CChorus::kRate, 0.01}}},
        {128, {}},
    };
    std::vector<float> const input = Noise(4000, 7);
    std::size_t offset = 0;
    for (std::size_t s = 0; s < steps.size(); ++s)
    {
        SCOPED_TRACE(s);
        Step const& step = steps[s];
        for (auto const& change : step.changes)
        {
            rig.driver.Set(change.first, change.second);
            // The values build up over the steps, because the reference expects the full set at a
            // block's end and not just the changes.
            values[change.first] = change.second;
        }
        std::vector<float> output(step.block), expected(step.block);
        rig.driver.ProcessMono(const_cast<float*>(input.data() + offset), output.data(), step.block);
        // A null end makes the reference run without stepping, as the filter does when nothing was
        // set.
        reference.Block(input.data() + offset, expected.data(), step.block, step.changes.empty() ? nullptr : &values);
        for (int i = 0; i < step.block; ++i)
            ASSERT_EQ(expected[i], output[i]) << "sample " << i;
        offset += step.block;
    }
}

TEST(CChorusTest, RampsWithAtMostTwoRowsAndStopsAtARowOfTheWrongLength)
{
    // A row of increments for every parameter, zero where none is given.
    auto const row = [](std::vector<std::pair<int, double>> const& increments)
    {
        std::vector<double> built(CChorus::kParamCount, 0.0);
        for (auto const& [param, increment] : increments)
            built[std::size_t(param)] = increment;
        return built;
    };
    // Ramps all parameters but the shape, so the oscillator stays on the sine.
    std::vector<double> const first = row({{CChorus::kGain, 0.01},
                                           {CChorus::kDry, -0.02},
                                           {CChorus::kWet, 0.03},
                                           {CChorus::kDelay, 0.002},
                                           {CChorus::kDepth, 0.05},
                                           {CChorus::kRate, 0.001},
                                           {CChorus::kPhase, 0.01}});
    std::vector<double> const second =
        row({{CChorus::kGain, 1e-4}, {CChorus::kWet, -1e-4}, {CChorus::kDelay, 1e-5}, {CChorus::kPhase, 1e-4}});
    // Used, this row would blow the output up.
    std::vector<double> const wild(CChorus::kParamCount, 1e6);
    std::vector<float> const twoRows = RunWithRows({first, second});
    // Shows first that the second row is heard at all; otherwise the next check could pass with
    // that row ignored.
    EXPECT_NE(RunWithRows({first}), twoRows);
    EXPECT_EQ(twoRows, RunWithRows({first, second, wild}));
    // The short second row ends the list: the first row still ramps, and the valid-length row
    // after the short one is not reached.
    EXPECT_EQ(RunWithRows({first}), RunWithRows({first, {1.0, 2.0}, wild}));
    // When the first row already has the wrong length the block runs without any ramp, even though
    // a usable row follows.
    EXPECT_EQ(RunWithRows({}), RunWithRows({{1.0, 2.0, 3.0}, first}));
}

// 100 % offsets the table position by 4096 entries, one whole turn, and wrapping brings it back to
// the same entry. The comparison allows a few units in the last place, since the fraction of a
// larger position can round differently.
TEST(CChorusTest, FullPhaseReadsLikeZeroPhase)
{
    CChorusRig zero(44100.0, {{CChorus::kRate, 7.0}, {CChorus::kDepth, 100.0}});
    CChorusRig full(44100.0, {{CChorus::kRate, 7.0}, {CChorus::kDepth, 100.0}, {CChorus::kPhase, 100.0}});
    std::vector<float> const input = Noise(3000);
    std::vector<float> const a = zero.Run(input);
    std::vector<float> const b = full.Run(input);
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_FLOAT_EQ(a[i], b[i]) << i;
}

// The line stores input and no output, so after the same 700 samples both filters hold the same
// history whatever their shape was. Equal output from then on means that the switch neither
// restarted nor moved the phase.
TEST(CChorusTest, ShapeSwitchedBetweenBlocksContinuesAtTheRunningPhase)
{
    CChorusRig switched(44100.0, {{CChorus::kRate, 3.0}, {CChorus::kDepth, 100.0}});
    CChorusRig triangle(44100.0, {{CChorus::kRate, 3.0}, {CChorus::kDepth, 100.0}, {CChorus::kShape, 1.0}});
    std::vector<float> const first = Noise(700, 3);
    switched.Run(first);
    triangle.Run(first);
    switched.driver.Set(CChorus::kShape, 1.0);
    switched.driver.Apply();
    std::vector<float> const second = Noise(900, 4);
    EXPECT_EQ(triangle.Run(second), switched.Run(second));
}

TEST(CChorusTest, ShapeRampedInsideABlockKeepsTheSineUntilTheBlockEnds)
{
    CChorusRig ramped(44100.0, {{CChorus::kRate, 3.0}, {CChorus::kDepth, 100.0}});
    CChorusRig sine(44100.0, {{CChorus::kRate, 3.0}, {CChorus::kDepth, 100.0}});
    // Set but not applied, so the shape goes from 0 to 1 in steps of 1/500. The values in between
    // are neither shape, and the end value arrives after the last sample.
    ramped.driver.Set(CChorus::kShape, 1.0);
    std::vector<float> const input = Noise(500);
    EXPECT_EQ(sine.Run(input), ramped.Run(input));
}

TEST(CChorusTest, ShapeRowReachingTheTriangleInsideABlockSwitchesAfterThatSample)
{
    // Steps of 1/32 reach exactly 1 with the 32nd sample's step: the 33rd sample reads the
    // triangle, and the values beyond 1 keep it.
    std::vector<double> row(CChorus::kParamCount, 0.0);
    // 1/32 is a power of two, so its sums are exact. A step such as 0.1 could miss 1 by a rounding
    // error and never switch.
    row[CChorus::kShape] = 1.0 / 32.0;
    // A short delay, so that the line sounds within the block.
    std::vector<std::pair<int, double>> const settings = {{CChorus::kRate, 2.0}, {CChorus::kDelay, 0.5}};
    std::vector<float> const switched = RunWithRows({row}, settings);
    std::vector<float> const sine = RunWithRows({}, settings);
    EXPECT_EQ(std::vector<float>(sine.begin(), sine.begin() + 32),
              std::vector<float>(switched.begin(), switched.begin() + 32));
    EXPECT_NE(sine[32], switched[32]);
}

TEST(CChorusTest, InPlaceAndInterleavedBuffersGiveTheSameSamples)
{
    std::vector<std::pair<int, double>> const settings = {{CChorus::kRate, 2.0}, {CChorus::kDepth, 80.0}};
    std::vector<float> const input = Noise(1500);
    CChorusRig separate(48000.0, settings);
    std::vector<float> const expected = separate.Run(input);

    CChorusRig inPlace(48000.0, settings);
    std::vector<float> buffer = input;
    // With one buffer for both, writing a sample's output destroys its input, so the filter must
    // be done with the input sample by then.
    inPlace.driver.ProcessMono(buffer.data(), buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(expected, buffer);

    // Input interleaved with stride 2, output with stride 3, each into its own buffer.
    CChorusRig strided(48000.0, settings);
    // The gaps hold a loud 99, so reading with the wrong stride would show in the output.
    std::vector<float> interleaved(input.size() * 2, 99.0f);
    for (std::size_t i = 0; i < input.size(); ++i)
        interleaved[2 * i] = input[i];
    // The filler between the output samples must survive, which the loop checks on the sample
    // after each written one.
    std::vector<float> wide(input.size() * 3, -5.0f);
    strided.driver.Process({interleaved.data()}, {wide.data()}, static_cast<int>(input.size()), 2, 3);
    for (std::size_t i = 0; i < input.size(); ++i)
    {
        ASSERT_EQ(expected[i], wide[3 * i]) << i;
        ASSERT_EQ(-5.0f, wide[3 * i + 1]) << i;
    }
}

TEST(CChorusTest, SkippedSilenceLeavesTheOscillatorWhereProcessingWouldHave)
{
    // At 0.4 Hz the 32 skipped blocks, 16384 samples, move the phase by about 609 of the 4096
    // table entries. An oscillator left standing would then be clearly off at full depth.
    std::vector<std::pair<int, double>> const settings = {{CChorus::kRate, 0.4}, {CChorus::kDepth, 100.0}};
    CChorusRig skipping(44100.0, settings);
    CChorusRig processing(44100.0, settings);
    std::vector<float> const sound = Noise(512);
    skipping.Run(sound);
    processing.Run(sound);
    std::vector<float> silence(512, 0.0f), scratch(512);
    int skipped = 0;
    for (int block = 0; block < 40; ++block)
    {
        // The last argument permits skipping, and a false result reports that the block was
        // skipped.
        if (!skipping.driver.Process({silence.data()}, {scratch.data()}, 512, 1, 1, true))
            ++skipped;
        processing.driver.ProcessMono(silence.data(), scratch.data(), 512);
    }
    // A tail of 4096 samples: eight silent blocks run, the rest are skipped.
    EXPECT_EQ(32, skipped);
    std::vector<float> const after = Noise(4000, 9);
    std::vector<float> const a = skipping.Run(after);
    std::vector<float> const b = processing.Run(after);
    // Near rather than equal, which leaves room for phases that were advanced in different ways to
    // differ by rounding.
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_NEAR(b[i], a[i], 1e-5f) << i;
}

TEST(CChorusTest, ValuesAppliedBeforeInitializeChangeNothing)
{
    CChorus chorus;
    Vela::Audio::DSP::CFilterProperties defaults;
    defaults.LoadDefaults(chorus);
    // Comes before Initialize on purpose: the defaults would give an audible dry path if they were
    // taken over here.
    chorus.UpdateProperties(defaults);
    Vela::Audio::DSP::CProcessSetup const setup;
    chorus.Initialize(setup, 44100.0);
    // The output starts at 1, so the zeros expected below must have been written by the filter.
    std::vector<float> input = Noise(64), output(64, 1.0f);
    Vela::Audio::DSP::CAudioStream in(input.data(), 64), out(output.data(), 64);
    Vela::Audio::DSP::CAudioStreams ins(1, &in), outs(1, &out);
    chorus.Process({&ins, &outs, 64, nullptr, nullptr, nullptr});
    // No gain was ever applied: both paths are silent.
    EXPECT_EQ(std::vector<float>(64, 0.0f), output);
}

TEST(CChorusTest, CloneRunsAStillOscillatorUntilValuesAreApplied)
{
    CChorusRig rig(48000.0, {{CChorus::kRate, 9.0}, {CChorus::kDepth, 100.0}});
    rig.Run(Noise(1234));
    // Returns the phase to its start before the copy, so the clone's oscillator stands where the
    // sine is 0.
    rig.chorus.Reset();
    std::unique_ptr<Vela::Audio::DSP::IFilter> clone(rig.chorus.Clone());
    EXPECT_EQ(rig.chorus.GetTailLength(), clone->GetTailLength());
    std::vector<float> input = Impulse(1000), output(1000);
    Vela::Audio::DSP::CAudioStream in(input.data(), 1000), out(output.data(), 1000);
    Vela::Audio::DSP::CAudioStreams ins(1, &in), outs(1, &out);
    // No variations are passed, so the clone runs on what it took over from the original.
    clone->Process({&ins, &outs, 1000, nullptr, nullptr, nullptr});
    // The clone has the gains and the delay of 960 samples. Had it taken over the 9 Hz rate as
    // well, the oscillator would have moved the delay far from 960 by this sample at full depth.
    EXPECT_EQ(Gain(0.0, 50.0), output[960]);
}

TEST(CChorusTest, BlocksNeverAllocateWhetherRampingSoundingOrSkipping)
{
    CChorusRig rig(44100.0);
    std::vector<float> input = Noise(512), output(512), silence(512, 0.0f);
    rig.Run(input);
    rig.driver.Set(CChorus::kGain, 5.0);
    rig.driver.Set(CChorus::kShape, 1.0);
    // Created after the rig, the buffers and the parameter changes, so that their allocations are
    // not counted.
    Vela::Testing::CAllocationCounter counter;
    // This block ramps to the values set above, and the next one runs with them steady.
    rig.driver.ProcessMono(input.data(), output.data(), 512);
    rig.driver.ProcessMono(input.data(), output.data(), 512);
    // At 512 samples a block, the tail of 4096 takes eight silent blocks to run out, so the last
    // four of the twelve are skipped.
    for (int block = 0; block < 12; ++block)
        rig.driver.Process({silence.data()}, {output.data()}, 512, 1, 1, true);
    EXPECT_EQ(0, counter.GetCount());
}

TEST(CChorusTest, TimingValuesOutsideTheirRangesSoundAsTheNearestLimit)
{
    double const huge = 1e30;
    double const nan = std::nan("");
    struct Case
    {
        int param;
        double given;
        double limit;
    };
    // Powers of two such as 4294967296 would wrap to a wrong value in a 32-bit integer conversion.
    // NaN counts as the lower limit, 0. Phase is limited to -100 to 100, wider than its described
    // range of 0 to 100.
    Case const cases[] = {
        {CChorus::kDelay, huge, 30.0},         {CChorus::kDelay, -huge, 0.0},        {CChorus::kDelay, nan, 0.0},
        {CChorus::kDelay, 4294967296.0, 30.0}, {CChorus::kDepth, huge, 100.0},       {CChorus::kDepth, -3.0, 0.0},
        {CChorus::kRate, huge, 20.0},          {CChorus::kRate, -2147483648.0, 0.0}, {CChorus::kRate, nan, 0.0},
        {CChorus::kPhase, 1e23, 100.0},        {CChorus::kPhase, -huge, -100.0},
    };
    std::vector<float> const input = Noise(3000, 3);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.param << " at " << c.given);
        // Changes are applied in order, so the case's own entry comes last and replaces the depth
        // or rate set before it.
        CChorusRig given(44100.0, {{CChorus::kDepth, 100.0}, {CChorus::kRate, 5.0}, {c.param, c.given}});
        CChorusRig limit(44100.0, {{CChorus::kDepth, 100.0}, {CChorus::kRate, 5.0}, {c.param, c.limit}});
        EXPECT_EQ(limit.Run(input), given.Run(input));

        // A ramp towards the value steps through the range and stops at its limit: every
        // sample stays within dry plus wet of the loudest input.
        CChorusRig ramped(44100.0, {{CChorus::kDepth, 100.0}, {CChorus::kRate, 5.0}});
        ramped.driver.Set(c.param, c.given);
        // Dry at 100 % plus wet at 50 % gives at most 1.5 for input within 1, and the table's 0 dB
        // adds about 0.002 %. A NaN fails too, since no comparison with it holds.
        for (float const sample : ramped.Run(input))
            ASSERT_LE(std::fabs(sample), 1.51f);
    }
}

TEST(CChorusTest, NonFiniteInputGoesIntoTheLineAsSilenceAndPassesDryAsItCame)
{
    float const inf = std::numeric_limits<float>::infinity();
    std::vector<float> hostile = Noise(6000, 5);
    std::vector<float> clean = hostile;
    // One lone bad sample and a run of 512, which cover both a single hit and a stretch in which
    // neighbouring line entries are all affected. The other buffer has zeros in the same places.
    hostile[100] = std::nanf("");
    std::fill(hostile.begin() + 1000, hostile.begin() + 1512, inf);
    clean[100] = 0.0f;
    std::fill(clean.begin() + 1000, clean.begin() + 1512, 0.0f);
    // Still and ramping blocks both.
    for (bool const ramp : {false, true})
    {
        SCOPED_TRACE(ramp);
        CChorusRig hit(44100.0, {{CChorus::kDepth, 100.0}});
        CChorusRig calm(44100.0, {{CChorus::kDepth, 100.0}});
        if (ramp)
        {
            // Set without being applied, so the delay ramps from 20 to 5 ms over the whole run.
            hit.driver.Set(CChorus::kDelay, 5.0);
            calm.driver.Set(CChorus::kDelay, 5.0);
        }
        // The delay reaches at most 40 ms, 1764 samples, so the bad stretch is long past the wet
        // path by the end of the 6000 samples.
        std::vector<float> const heard = hit.Run(hostile);
        std::vector<float> const expected = calm.Run(clean);
        for (std::size_t i = 0; i < heard.size(); ++i)
        {
            if (std::isfinite(hostile[i]))
            {
                // Exact equality with the zeroed input shows that nothing of the bad samples
                // stayed in the line or in the interpolation, where infinity minus infinity would
                // give NaN.
                ASSERT_EQ(expected[i], heard[i]) << "sample " << i;
            }
            else
            {
                // The dry path multiplies the input itself, so the bad value comes out at its own
                // position and nowhere else.
                ASSERT_FALSE(std::isfinite(heard[i])) << "sample " << i;
            }
        }
    }
}
}
}

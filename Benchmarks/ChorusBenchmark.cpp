// Cost of the bare chorus filters per sample and channel, 48 kHz, in blocks the size hosts
// commonly use: parameters that stay put, one parameter moving every block, four, all of
// them, and an input decaying through the denormals. Each moving case ramps its values over
// the block. The ratios printed at the end compare each case with the still one, and the
// still stereo chorus with the still mono one.
#include "ChorusBlocks.h"
#include "RatioReport.h"

#include "Plugins/Filters/CStereoChorus.h"

#include <string>

namespace
{
using PluginsFilters::CChorus;
using PluginsFilters::CStereoChorus;

struct CCase
{
    char const* name;
    EAutomation automation;
    EInput input;
};

CCase const kCases[] = {
    {"Static", EAutomation::kNone, EInput::kSine},
    {"AutomatedOne", EAutomation::kOne, EInput::kSine},
    {"Automated", EAutomation::kFour, EInput::kSine},
    {"AutomatedAll", EAutomation::kAll, EInput::kSine},
    // Measured in long blocks only.
    {"Decaying", EAutomation::kNone, EInput::kDecaying},
};

// Each case for the filter, named after the filter's channels ("MonoStatic/64").
template <class Filter>
void RegisterCases(char const* filterName, int channels)
{
    for (CCase const& c : kCases)
    {
        benchmark::internal::Benchmark* const benchmark = benchmark::RegisterBenchmark(
            (std::string(filterName) + c.name).c_str(), [c, channels](benchmark::State& state)
            { ProcessChorusBlocks<Filter>(state, channels, c.automation, c.input); });
        if (c.input != EInput::kDecaying)
            benchmark->Arg(64);
        benchmark->Arg(512);
    }
}
}

int main(int argc, char** argv)
{
    RegisterCases<CChorus>("Mono", 1);
    RegisterCases<CStereoChorus>("Stereo", 2);
    return RunAndPrintRatios(argc, argv,
                             {
                                 {"MonoAutomatedOne/64", "MonoStatic/64"},
                                 {"MonoAutomated/64", "MonoStatic/64"},
                                 {"MonoAutomatedAll/64", "MonoStatic/64"},
                                 {"MonoAutomatedOne/512", "MonoStatic/512"},
                                 {"MonoAutomated/512", "MonoStatic/512"},
                                 {"MonoAutomatedAll/512", "MonoStatic/512"},
                                 {"MonoDecaying/512", "MonoStatic/512"},
                                 {"StereoAutomatedOne/64", "StereoStatic/64"},
                                 {"StereoAutomated/64", "StereoStatic/64"},
                                 {"StereoAutomatedAll/64", "StereoStatic/64"},
                                 {"StereoAutomatedOne/512", "StereoStatic/512"},
                                 {"StereoAutomated/512", "StereoStatic/512"},
                                 {"StereoAutomatedAll/512", "StereoStatic/512"},
                                 {"StereoDecaying/512", "StereoStatic/512"},
                                 // The stereo chorus's two voices against the mono chorus's one,
                                 // per sample and channel.
                                 {"StereoStatic/64", "MonoStatic/64"},
                                 {"StereoStatic/512", "MonoStatic/512"},
                             });
}

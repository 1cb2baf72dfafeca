// Cost of the bare chorus filters per sample and channel, 48 kHz, in blocks the size hosts
// commonly use: parameters that stay put, one parameter moving every block, four, all of
// them, and an input decaying through the denormals. Each moving case ramps its values over
// the block. The ratios printed at the end compare each case with the still one, and the
// still stereo chorus with the still mono one.
#include "ChorusBlocks.h"
#include "RatioReport.h"

#include "Plugins/Filters/CStereoChorus.h"

namespace
{
using PluginsFilters::CChorus;
using PluginsFilters::CStereoChorus;

void MonoStatic(benchmark::State& state)
{
    ProcessChorusBlocks<CChorus>(state, 1, EAutomation::kNone);
}
void MonoAutomatedOne(benchmark::State& state)
{
    ProcessChorusBlocks<CChorus>(state, 1, EAutomation::kOne);
}
void MonoAutomated(benchmark::State& state)
{
    ProcessChorusBlocks<CChorus>(state, 1, EAutomation::kFour);
}
void MonoAutomatedAll(benchmark::State& state)
{
    ProcessChorusBlocks<CChorus>(state, 1, EAutomation::kAll);
}
void MonoDecaying(benchmark::State& state)
{
    ProcessChorusBlocks<CChorus>(state, 1, EAutomation::kNone, EInput::kDecaying);
}
void StereoStatic(benchmark::State& state)
{
    ProcessChorusBlocks<CStereoChorus>(state, 2, EAutomation::kNone);
}
void StereoAutomatedOne(benchmark::State& state)
{
    ProcessChorusBlocks<CStereoChorus>(state, 2, EAutomation::kOne);
}
void StereoAutomated(benchmark::State& state)
{
    ProcessChorusBlocks<CStereoChorus>(state, 2, EAutomation::kFour);
}
void StereoAutomatedAll(benchmark::State& state)
{
    ProcessChorusBlocks<CStereoChorus>(state, 2, EAutomation::kAll);
}
void StereoDecaying(benchmark::State& state)
{
    ProcessChorusBlocks<CStereoChorus>(state, 2, EAutomation::kNone, EInput::kDecaying);
}
}

BENCHMARK(MonoStatic)->Arg(64)->Arg(512);
BENCHMARK(MonoAutomatedOne)->Arg(64)->Arg(512);
BENCHMARK(MonoAutomated)->Arg(64)->Arg(512);
BENCHMARK(MonoAutomatedAll)->Arg(64)->Arg(512);
BENCHMARK(MonoDecaying)->Arg(512);
BENCHMARK(StereoStatic)->Arg(64)->Arg(512);
BENCHMARK(StereoAutomatedOne)->Arg(64)->Arg(512);
BENCHMARK(StereoAutomated)->Arg(64)->Arg(512);
BENCHMARK(StereoAutomatedAll)->Arg(64)->Arg(512);
BENCHMARK(StereoDecaying)->Arg(512);

int main(int argc, char** argv)
{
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

// The libFuzzer entry of one target's fuzzing executable; the build names the target
// (VELA_FUZZ_TARGET, one of kFuzzTargets' names).
#include "FuzzTargets.h"

namespace
{
using FuzzFunction = void (*)(std::uint8_t const* data, std::size_t size);

constexpr bool IsSameName(char const* first, char const* second)
{
    return *first == *second && (*first == '\0' || IsSameName(first + 1, second + 1));
}

constexpr FuzzFunction FindTarget(char const* name)
{
    for (Fuzz::CFuzzTarget const& target : Fuzz::kFuzzTargets)
        if (IsSameName(target.name, name))
            return target.run;
    return nullptr;
}

constexpr FuzzFunction kRun = FindTarget(VELA_FUZZ_TARGET);
static_assert(kRun != nullptr, "VELA_FUZZ_TARGET names no fuzz target");
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    kRun(data, size);
    return 0;
}

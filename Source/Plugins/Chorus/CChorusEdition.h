#pragma once

#include <cstdint>

namespace Vela::Audio::DSP
{
class IFilter;
}

namespace PluginsChorus
{
// The answers that set one chorus deliverable apart from the other; the product unit both
// share answers the rest from it.
struct CChorusEdition
{
    // Texts with static storage, kept by the product descriptions.
    char const* productName;
    char const* productShortName;
    char const* editionName;
    std::int32_t uniqueID;
    // A new filter of the edition's kind, owned by the caller.
    Vela::Audio::DSP::IFilter* (*createFilter)();
};

// Thread: any. Defined once per deliverable, beside the shared product unit it links.
CChorusEdition GetChorusEdition();
}

#pragma once

namespace Vela::Audio::Plugin
{
// The product's five option flags, carried from the product unit through the plug-in
// description into the engine and the GUI connections. Only the state-saving flag is
// read anywhere; the others travel unchanged.
struct CPluginOptions
{
    static constexpr int kCount = 5;
    // When off, the engine writes no state, preset files are saved empty and the GUI
    // disables its saving actions.
    static constexpr int kStateSaving = 2;

    bool flags[kCount] = {false, true, true, false, false};

    bool IsStateSavingEnabled() const { return flags[kStateSaving]; }
};

static_assert(sizeof(CPluginOptions) == CPluginOptions::kCount, "the record is five bytes, one per flag");
}

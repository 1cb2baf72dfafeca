#pragma once

#include "Vela/Audio/Plugin/CPresetResult.h"

namespace Vela::Audio::Plugin
{
// What a preset file asks of the plug-in engine that keeps it in its lists. The engine takes its
// own locks.
class IPresetOwner
{
public:
    // Reads a "Preset" document from the file and, when it holds the plug-in state, selects the
    // preset at that index of the combined numbering (factory presets first, then user presets)
    // as the current one, as SetCurrentProgram does (its name, then the announcement), before it
    // restores the engine's state from the document, whose "progName" then names the preset.
    // A failure, with nothing selected or changed, when the file cannot be read or holds no
    // plug-in state. The index is never negative.
    virtual CPresetResult ApplyPresetFile(int index, char const* path) = 0;
    virtual ~IPresetOwner() = default;
};
}

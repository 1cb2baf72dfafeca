#pragma once

namespace Vela::Audio::Plugin
{
// What a preset asks of the plug-in engine that keeps it in its lists. The engine
// takes its own locks in both calls.
class IPresetOwner
{
public:
    // Selects the preset at that index of the combined numbering (factory presets
    // first, then user presets) as the current one, takes its name and announces the
    // change. The index is never negative.
    virtual void SetCurrentProgram(int index) = 0;
    // Reads a "Preset" document from the file and restores the engine's state from
    // it; false, with nothing changed, when the file cannot be read.
    virtual bool LoadPresetFromFile(char const* path) = 0;
    virtual ~IPresetOwner() = default;
};
}

#pragma once

#include "Platform/VST2/AEffect.h"
#include "Vela/Audio/Plugin/IPreset.h"

namespace Vela::Audio::VSTHost
{
// One program of a hosted VST 2 effect. The hosted plug-in holds its programs by value and
// gives each its index and the effect; the name is asked of the plug-in at every GetName.
// Thread: the thread that uses the hosted plug-in's programs (GUI).
class CVSTPreset : public Plugin::IPreset
{
public:
    // Room for the plug-in's program name; the last byte stays NUL whatever it writes.
    static constexpr int kNameRoom = 48;

    CVSTPreset() = default;
    CVSTPreset(int index, Platform::VST2::AEffect* effect);
    CVSTPreset(CVSTPreset const&) = default;
    CVSTPreset& operator=(CVSTPreset const&) = default;
    ~CVSTPreset() override = default;

    // effGetProgramNameIndexed into the preset's own buffer, which the next call overwrites;
    // "" without an effect.
    char const* GetName() const override;
    // effSetProgram, when the index is below the effect's numPrograms; a failure otherwise.
    Vela::Audio::Plugin::CPresetResult Apply() override;

private:
    int m_Index = 0;
    Platform::VST2::AEffect* m_Effect = nullptr;
    mutable char m_Name[kNameRoom] = {};
};
}

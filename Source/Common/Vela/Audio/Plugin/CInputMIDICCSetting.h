#pragma once

#include "Vela/Audio/Plugin/CMIDICCSetting.h"

namespace Vela::Audio::Plugin
{
// The setting of an input parameter ("Bypass" and the filter's parameters): a MIDI CC
// setting whose automation is on by default, also for records older than version 3.
// Thread: any, as CMIDICCSetting.
class CInputMIDICCSetting : public CMIDICCSetting
{
public:
    CInputMIDICCSetting();
};
}

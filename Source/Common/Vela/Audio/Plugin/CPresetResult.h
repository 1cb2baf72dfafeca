#pragma once

#include "Vela/Core/CCharString.h"

namespace Vela::Audio::Plugin
{
// What one preset load, save or reset came to, handed back by the call that made it: whether it
// succeeded and, when a save or a reset failed, why, where the call can tell it, in sentences for
// the user ("There is no folder for the user's presets."). A load tells only whether it loaded.
struct CPresetResult
{
    bool succeeded = false;
    Vela::Core::CCharString problem;

    explicit operator bool() const { return succeeded; }
};
}

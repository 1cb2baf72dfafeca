#pragma once

#include "Vela/Core/CCharString.h"

namespace Vela::Audio::Plugin
{
// What one preset load or save came to, handed back by the call that made it: whether it
// succeeded and, when it failed, why, in sentences for the user ("It is a folder."). No reason
// when there is no more to say than that it failed (a file that holds no preset).
struct CPresetResult
{
    bool succeeded = false;
    Vela::Core::CCharString problem;
    // The preset file that a load read, where the preset is one; empty otherwise.
    Vela::Core::CCharString file;

    explicit operator bool() const { return succeeded; }
};
}

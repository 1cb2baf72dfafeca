/*
 * Selects the default for automation by passing true to the base.
 */
#include "Vela/Audio/Plugin/CInputMIDICCSetting.h"

namespace Vela::Audio::Plugin
{
CInputMIDICCSetting::CInputMIDICCSetting()
    : CMIDICCSetting(true)
{
}
}

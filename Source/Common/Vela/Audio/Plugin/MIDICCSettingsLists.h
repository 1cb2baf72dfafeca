#pragma once

#include "Vela/Audio/Plugin/CInputMIDICCSetting.h"
#include "Vela/Audio/Plugin/CMIDICCSetting.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

namespace Vela::Audio::Plugin
{
// A list of settings, one per parameter in parameter order, growing one element at a time
// and keeping its elements (copied with Assign, so silently) across a resize. New elements
// are default output settings (automation off).
// Thread: host or GUI for the list, one at a time; any for the elements, as CMIDICCSetting.
using CMIDICCSettings =
    Vela::CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting, Vela::Containers::IVector<IMIDICCSetting>>;
// The same for the input parameters: new elements have automation on.
using CInputMIDICCSettings = Vela::CoreUtilities::TDynamicCollection<CInputMIDICCSetting, IMIDICCSetting,
                                                                     Vela::Containers::IVector<IMIDICCSetting>>;

// Copies the first min(count) settings of source into destination through the setters, in
// the order type, channel, MIDI, automation, number, curve, max, min: each destination
// setting notifies once per value that changed, and listeners may see it half copied.
// Elements beyond the shorter list and the destination's count stay as they are. The caller
// holds whatever guards the two lists.
void CopyMIDICCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& source,
                        Vela::Containers::IVector<IMIDICCSetting>& destination);

// Makes collection an exact, silent copy of source: resized to the source's count (memory
// beyond it freed), then every element assigned the values that the source's element shows.
// No listener of the collection's settings is notified.
void CopyFrom(CMIDICCSettings& collection, Vela::Containers::IConstVector<IMIDICCSetting> const& source);
}

/*
 * Two ways of copying a list of settings. One writes through the setters of a list whose length
 * stays fixed, the other resizes a concrete collection and replaces its elements without a
 * notification.
 */
#include "Vela/Audio/Plugin/MIDICCSettingsLists.h"

#include <algorithm>

namespace Vela::Audio::Plugin
{
void CopyMIDICCSettings(Vela::Containers::IConstVector<IMIDICCSetting> const& source,
                        Vela::Containers::IVector<IMIDICCSetting>& destination)
{
    int const count = std::min(source.GetCount(), destination.GetCount());
    for (int i = 0; i < count; ++i)
    {
        IMIDICCSetting const& from = source.GetAt(i);
        IMIDICCSetting& to = destination.GetAt(i);
        to.SetType(from.GetType());
        to.SetChannel(from.GetChannel());
        to.SetMIDIEnabled(from.IsMIDIEnabled());
        to.SetAutomationEnabled(from.IsAutomationEnabled());
        to.SetNumber(from.GetNumber());
        to.SetCurve(from.GetCurve());
        to.SetMax(from.GetMax());
        to.SetMin(from.GetMin());
    }
}

void CopyFrom(CMIDICCSettings& collection, Vela::Containers::IConstVector<IMIDICCSetting> const& source)
{
    int const count = source.GetCount();
    // The resize comes first, so that GetItem finds an element at each index below; an empty
    // source just empties the collection.
    collection.SetCount(count, true);
    for (int i = 0; i < count; ++i)
        collection.GetItem(i).Assign(CMIDICCSetting(source.GetAt(i)));
}
}

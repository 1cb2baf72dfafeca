#pragma once

namespace Vela::GUI
{
// A framework object that has taken over a native object it did not create (a widget
// adapter over a host's view) and can give it back. Live adapters are listed in a
// CLockedList, which detaches and deletes those still listed when it ends.
class IObjectAdapter
{
public:
    // Gives the native object back as it was before the adapter took it over.
    // Thread: GUI.
    virtual void Detach() = 0;
    virtual ~IObjectAdapter() = default;
};
}

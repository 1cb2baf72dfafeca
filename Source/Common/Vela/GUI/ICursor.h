#pragma once

#include "Platform/ObjC/Types.h"

#include <memory>

namespace Vela::GUI
{
// A mouse cursor that a widget shows while the mouse is over it; widgets hold clones.
// Thread: GUI.
class ICursor
{
public:
    // The native cursor (an NSCursor); null for none.
    virtual Platform::ObjC::Object* GetNativeCursor() const = 0;
    virtual Platform::ObjC::Object* GetNativeCursor() = 0;
    // A cursor on the same native cursor, which the caller owns.
    virtual std::unique_ptr<ICursor> Clone() const = 0;
    virtual std::unique_ptr<ICursor> Clone() = 0;
    virtual ~ICursor() = default;
};
}

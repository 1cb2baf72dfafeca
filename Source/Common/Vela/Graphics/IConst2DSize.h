#pragma once

#include "Vela/Core/C2DSize.h"
#include "Vela/Core/IEventProvider.h"

namespace Vela::Graphics
{
// Something with a pixel size that announces when it changes: drawers, layout cells and
// widgets share this contract.
// Thread: GUI.
class IConst2DSize
{
public:
    virtual Core::C2DSize GetSize() const = 0;
    // Notified, without argument, after the size changed.
    virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
    virtual ~IConst2DSize() = default;
};
}

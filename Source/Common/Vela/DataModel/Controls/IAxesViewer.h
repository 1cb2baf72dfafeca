#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/IEventProvider.h"

namespace Vela::DataModel::Controls
{
// What curve and surface displays share: a model object shown through one viewer
// configuration per axis, and the events that tell the display to redraw. The capture state
// is the object's; its begin and end reach the viewer's own events.
class IAxesViewer : public virtual Core::IConstCapture
{
public:
    // Back to each axis parameter's natural count.
    virtual void ResetStepsCounts() = 0;
    // Notified after anything the display shows changed: the object's value, an axis option.
    virtual Core::IEventProvider& GetViewChangedEventProvider() = 0;
    // Notified after an axis option or the orientation changed, before view-changed.
    virtual Core::IEventProvider& GetConfigChangedEventProvider() = 0;
    // Notified after an axis zoom changed, before config-changed.
    virtual Core::IEventProvider& GetZoomChangedEventProvider() = 0;
};
}

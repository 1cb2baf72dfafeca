#pragma once

namespace Vela::GUI
{
// What hears the clicks of a check box: the derived widget's handler, called inside the
// click once the box shows its new state.
// Thread: GUI.
class IButtonEventsHandler
{
public:
    virtual void OnClick() = 0;
    virtual ~IButtonEventsHandler() = default;
};
}

#pragma once

namespace Vela::AppEngine
{
// What a custom widget may ask of the light widget that hosts it.
// Thread: GUI.
class IAppGuiNotifier
{
public:
    // Marks that rectangle, in the widget's own coordinates, for redraw.
    virtual void InvalidateRect(int x, int y, int width, int height) = 0;
    virtual ~IAppGuiNotifier() = default;
};
}

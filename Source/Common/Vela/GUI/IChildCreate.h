#pragma once

namespace Vela::GUI
{
class ILightWidget;
class IWidget;
class IWindow;

// Creates an object's native side inside a container: a light widget's host, a widget's view
// or a window's content. Each answers whether the native object exists afterwards.
// Thread: GUI.
class IChildCreate
{
public:
    virtual bool CreateInLightWidget(ILightWidget& parent) = 0;
    virtual bool CreateInWidget(IWidget& parent) = 0;
    virtual bool CreateInWindow(IWindow& parent) = 0;
    virtual ~IChildCreate() = default;
};
}

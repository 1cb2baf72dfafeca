#pragma once

#include "Vela/Core/ICapture.h"
#include "Vela/Core/ICommand.h"
#include "Vela/Core/IDisconnect.h"

#include <memory>

namespace Vela::GUI
{
class IChildCreate;
class ILightWidget;
}

namespace Vela::Graphics
{
class CPictureBudget;
}

namespace Vela::Layout
{
class ILayoutCell;
}

namespace Vela::AppEngine
{
class ISkinModel;

// What one loaded skin owns and the element handlers fill: its model and everything the build
// pass creates that must go with the skin. It counts its sources' edit gestures as one: it is
// captured while any of them (or a direct BeginCapture) holds one. Disconnect is Clear.
// Thread: GUI, the thread that builds and unloads the skin; the counting runs where the
// sources notify their gestures. No lock.
class ISkinUI : public Core::ICapture, public virtual Core::IDisconnect
{
public:
    virtual void AddFontFile(char const* path) = 0;
    // A native widget, a light-widget adapter or a tooltip.
    virtual void AddWidget(std::unique_ptr<GUI::IChildCreate> widget) = 0;
    // Only light widgets placed in a parent light widget are registered: clearing takes them
    // out of it.
    virtual void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) = 0;
    virtual void AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> cell) = 0;
    // Not owned: disconnected when the skin is released.
    virtual void AddDisconnectable(Core::IDisconnect& object) = 0;
    // Run once when the skin is cleared; they rebind what the skin's objects were bound to.
    virtual void AddResetCommand(std::unique_ptr<Core::ICommand> command) = 0;
    // Not owned: its gestures count as the skin's until it is removed.
    virtual void AddCaptureSource(Core::IConstCapture& source) = 0;
    // Forgets every entry of the source; a gesture it holds stays counted.
    virtual void RemoveCaptureSource(Core::IConstCapture& source) = 0;
    // 0 runs the model's timers on the GUI thread's timers, 1 ("normal") and 2 ("high") on a
    // timer thread of the window's.
    virtual int GetRefreshPriority() const = 0;
    virtual void SetRefreshPriority(int priority) = 0;
    // The bound on the skin's decoded pictures, its collection items' included.
    virtual Graphics::CPictureBudget& GetPictureBudget() = 0;
    virtual ISkinModel& GetModel() = 0;
    virtual ISkinModel const& GetModel() const = 0;
    // Clears the model and unhooks the built objects from it and from each other; they stay
    // owned until the skin is released.
    virtual void Clear() = 0;
};
}

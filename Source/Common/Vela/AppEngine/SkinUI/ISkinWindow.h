#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/GUI/ICreatableWidget.h"

#include <memory>

namespace Vela::DataModel::Objects
{
class IConstAction;
}

namespace Vela::Graphics
{
class I2DGraphics;
}

namespace Vela::AppEngine
{
class ISkinUI;

// The native widget that shows one skin, as the element handlers of the build pass see it:
// the SKIN element sets the skin's texts, report switches, background, opacity, refresh
// priority and right-click action through it.
// Thread: GUI.
class ISkinWindow : public virtual GUI::ICreatableWidget
{
public:
    virtual void SetAuthor(char const* author) = 0;
    virtual void SetComment(char const* comment) = 0;
    virtual void SetName(char const* name) = 0;
    // The language version the skin declares.
    virtual void SetLanguageVersion(char const* version) = 0;
    // The language version of the engine that builds the skin.
    virtual void SetEngineLanguageVersion(char const* version) = 0;
    // Whether the parse report lists information messages, and warnings.
    virtual void SetShowInfos(bool show) = 0;
    virtual void SetShowWarnings(bool show) = 0;
    virtual ISkinUI& GetSkinData() = 0;
    virtual ISkinUI const& GetSkinData() const = 0;
    // 0 runs the model's timers on the GUI thread's timers, 1 and 2 on the window's timer
    // thread.
    virtual void SetRefreshPriority(int priority) = 0;
    virtual bool IsLoaded() const = 0;
    // Notified after the loaded flag changed.
    virtual Core::IEventProvider& GetLoadedChangedEvent() = 0;
    // The previous background is deleted; the new one takes the window's size.
    virtual void SetBackground(std::unique_ptr<Graphics::I2DGraphics> background) = 0;
    virtual void SetOpacity(double opacity) = 0;
    virtual double GetOpacity() const = 0;
    // Not owned; null clears it.
    virtual void SetRightClickAction(DataModel::Objects::IConstAction* action) = 0;
};
}

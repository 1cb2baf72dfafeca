#pragma once

#include "Vela/AppEngine/CSkinModel.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/CPictureBudget.h"

#include <memory>
#include <vector>

namespace Vela::AppEngine
{
class ISkinWidgetOpenList;

// What one loaded skin owns: its model and the cells, widgets, tooltips, font files and
// commands its build pass created. The skin window embeds one, and each collection item one
// for its own widgets and sub-model. Release empties it for the next skin.
// Thread: GUI, the thread that builds and unloads the skin; the gesture counting runs where
// the sources notify their gestures. No lock.
class CGUISkinData : public ISkinUI
{
public:
    // The model is built on the three, any of which may be null.
    CGUISkinData(System::ITimerProvider* timerProvider, System::IThreadInvoker* threadInvoker, Core::IMessageLog* log);
    // Release.
    ~CGUISkinData() override;

    Core::IEventProvider& GetBeginCaptureEventProvider() override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEventProvider() override { return m_EndCaptureEvent; }
    bool IsCaptured() const override { return m_GestureCount > 0; }
    // The begin event fires at the first gesture only, the end event at the last end only; an
    // end without a gesture does nothing.
    void BeginCapture() override;
    void EndCapture() override;

    void AddFontFile(char const* path) override;
    void AddWidget(std::unique_ptr<GUI::IChildCreate> widget) override;
    void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) override;
    void AddLayoutCell(std::unique_ptr<Layout::ILayoutCell> cell) override;
    void AddDisconnectable(Core::IDisconnect& object) override;
    void AddResetCommand(std::unique_ptr<Core::ICommand> command) override;
    void AddCaptureSource(Core::IConstCapture& source) override;
    void RemoveCaptureSource(Core::IConstCapture& source) override;
    int GetRefreshPriority() const override { return m_RefreshPriority; }
    void SetRefreshPriority(int priority) override { m_RefreshPriority = priority; }
    // A collection item's child skin leaves it unused: its pictures count as the outermost skin's.
    Graphics::CPictureBudget& GetPictureBudget() override { return m_PictureBudget; }
    // The model itself: its owner saves and applies its state.
    CSkinModel& GetModel() override { return m_Model; }
    CSkinModel const& GetModel() const override { return m_Model; }
    // Clears the model; switches the cells' layout off, then takes them out of their parents,
    // and takes the light widgets out of theirs, each last to first; runs the reset commands
    // once, in order, and deletes them.
    void Clear() override;
    void Disconnect() override { Clear(); }

    // Unhooks the capture sources without notifying, Clear, empties the model, then deletes
    // the cells, disconnects the disconnectables, deletes the native widgets and tooltips and
    // the light widgets, each last to first, unloads the font files in order and clears the
    // picture budget. The refresh priority and the budget's bound stay.
    void Release();
    // Withdraws the queued opening of every native widget, adapter and tooltip of the skin
    // from the list, in the order of addition; a collection item does this before it goes.
    void CloseOpenedWidgets(ISkinWidgetOpenList& list);

    CGUISkinData(CGUISkinData const&) = delete;
    CGUISkinData& operator=(CGUISkinData const&) = delete;

private:
    // One capture source's two gesture events, counted while the hook lives.
    struct CCaptureHook
    {
        Core::IConstCapture* source = nullptr;
        Core::CSubscription begin;
        Core::CSubscription end;
    };

    // Declared first: the model dies after everything that may point into it.
    CSkinModel m_Model;
    int m_RefreshPriority = 0;
    Graphics::CPictureBudget m_PictureBudget;
    std::vector<std::unique_ptr<GUI::IChildCreate>> m_Widgets;
    std::vector<std::unique_ptr<GUI::ILightWidget>> m_LightWidgets;
    std::vector<std::unique_ptr<Layout::ILayoutCell>> m_LayoutCells;
    std::vector<Core::IDisconnect*> m_Disconnectables;
    std::vector<Core::CCharString> m_FontFiles;
    std::vector<std::unique_ptr<Core::ICommand>> m_ResetCommands;
    int m_GestureCount = 0;
    Core::CEventProvider m_BeginCaptureEvent;
    Core::CEventProvider m_EndCaptureEvent;
    Core::TCommand<CGUISkinData> m_CountUp{&CGUISkinData::BeginCapture, this};
    Core::TCommand<CGUISkinData> m_CountDown{&CGUISkinData::EndCapture, this};
    // After the commands the hooks call.
    std::vector<CCaptureHook> m_CaptureHooks;
};
}

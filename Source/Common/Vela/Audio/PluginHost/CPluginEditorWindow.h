#pragma once

#include "Vela/Audio/DSP/IConstFilterProductInfo.h"
#include "Vela/Audio/Plugin/IPluginEditor.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/CWidgetEventsTarget.h"
#include "Vela/GUI/MacOSX/CFrameWindow.h"

namespace Vela::Audio::PluginHost
{
// A titled, closable top-level window of ours that shows the own editor of a hosted plug-in:
// the editor opens inside the window's content view (in the X window of that view's root, on
// Linux), the content view follows the editor's size, and an idle timer of 50 ms keeps the
// editor going while the native window exists. Its owner (the skin's load-plugin action)
// creates it, decides when it shows and where, and deletes it; the editor belongs to the
// hosted plug-in and is only borrowed.
// Thread: GUI, for every call, the window's events, the idle timer and the editor's size events.
class CPluginEditorWindow : public GUI::CFrameWindow
{
public:
    static constexpr int kIdlePeriodMilliseconds = 50;

    // No native window, no editor, no title.
    CPluginEditorWindow();
    // Closes an attached editor and stops the idle timer.
    ~CPluginEditorWindow() override;
    CPluginEditorWindow(CPluginEditorWindow const&) = delete;
    CPluginEditorWindow& operator=(CPluginEditorWindow const&) = delete;

    // A new prefix titles the window prefix + plug-in name; the same one changes nothing.
    void SetTitlePrefix(char const* prefix);
    // Closes the editor attached before (and the native window), then shows this one in a new
    // frame window owned by the parent: titled "Loading..." while the editor opens, then
    // prefix + the description's name ("Plug-In" without a description). True when the editor
    // opened; false, without a native window, for a null editor or one that does not open.
    bool SetEditor(Plugin::IPluginEditor* editor, DSP::IConstFilterProductInfo const* productInfo,
                   Platform::ObjC::Object* parent);
    // Closes the editor, then the native window. The editor and the titles stay: showing the
    // editor again takes another SetEditor.
    void Destroy() override;

    Plugin::IPluginEditor* GetEditor() const { return m_Editor; }
    bool IsIdleTimerRunning() const { return m_Events.IsIdleTimerRunning(); }

protected:
    GUI::IWidgetEventsTarget& GetWidgetEventsHandler() override { return m_Events; }

private:
    // Starts the idle timer and opens the editor once the native window exists; closes it and
    // stops the timer as the native window goes. The window's other events go on to the
    // window's own handler.
    class CWindowEvents : public GUI::CWidgetEventsTarget
    {
    public:
        CWindowEvents(GUI::IWidgetEventsTarget& forward, CPluginEditorWindow& window);
        ~CWindowEvents() override;
        CWindowEvents(CWindowEvents const&) = delete;
        CWindowEvents& operator=(CWindowEvents const&) = delete;

        // The native window was created: answers whether the editor opened in it.
        bool OnQuery(GUI::IEvent const& event) override;
        // The native window is gone.
        void OnNotify(GUI::IEvent const& event) override;
        bool IsIdleTimerRunning() const { return m_IdleCommand != nullptr; }

    private:
        void StopIdleTimer();

        Core::ICommand* m_IdleCommand = nullptr;
        CPluginEditorWindow& m_Window;
    };

    void DetachEditor();
    void CloseEditor();
    void OnIdle();
    void OnEditorSizeChanged();
    void ApplyTitle();

    Plugin::IPluginEditor* m_Editor = nullptr;
    Core::TCommand<CPluginEditorWindow> m_SizeCommand{&CPluginEditorWindow::OnEditorSizeChanged, this};
    // On the attached editor's size event.
    Core::CSubscription m_SizeSubscription;
    CWindowEvents m_Events{m_WidgetEventsHandler, *this};
    Core::CCharString m_TitlePrefix;
    Core::CCharString m_PluginName;
    bool m_ClosingEditor = false;
};
}

#pragma once

#include "Platform/HostWindow/CHostWindow.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace VSTTestHost
{
class CHostedPlugin;

// A plug-in's editor in a top-level X11 window of the test host, as a Linux host shows it:
// the window takes the size that effEditGetRect gives, effEditOpen gets its id, effEditIdle
// runs at a fixed rate and the window follows the plug-in's audioMasterSizeWindow requests.
// Thread: one thread, the host's editor thread, from Open to Close.
class CEditorWindow
{
public:
    // effEditIdle calls per second while Idle runs.
    static constexpr int kIdleRate = 100;

    explicit CEditorWindow(CHostedPlugin& plugin);
    // Closes the editor when open.
    ~CEditorWindow();
    CEditorWindow(CEditorWindow const&) = delete;
    CEditorWindow& operator=(CEditorWindow const&) = delete;

    // Makes the window and opens the editor in it; false with a message without a display, a
    // rectangle or the effect's yes.
    bool Open(std::string& error);
    // effEditIdle at kIdleRate for the time, or until the condition (asked after each call)
    // holds; true when it held, false when the time ran out.
    bool Idle(int milliseconds, std::function<bool()> const& until = {});
    // One effEditIdle, then the window follows a size the plug-in asked for meanwhile.
    void IdleOnce();
    // effEditClose, once.
    void Close();
    bool IsOpen() const { return m_Open; }

    // Null before Open.
    Platform::HostWindow::CHostWindow* GetWindow() const { return m_Window.get(); }

private:
    CHostedPlugin& m_Plugin;
    std::unique_ptr<Platform::HostWindow::CHostWindow> m_Window;
    bool m_Open = false;
    // The plug-in's size requests already followed.
    std::size_t m_SizeRequestsSeen = 0;
};
}

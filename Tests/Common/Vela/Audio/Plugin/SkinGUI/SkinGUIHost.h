#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Support/TestWindowSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Vela::Audio::Plugin::Testing
{
template <typename Result, typename... Arguments>
Result SendTo(Platform::ObjC::Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}

// A shown window of the in-memory window system whose content view stands for the view that
// the host wrapper's editor hands the GUI; 400 by 300 unless a test needs room for a whole editor.
class CHostWindow
{
public:
    explicit CHostWindow(double x, Platform::ObjC::Size const& size = {400.0, 300.0})
    {
        Vela::Testing::InstallTestWindowSystem();
        Platform::ObjC::Rect const content{{x, 100.0}, size};
        m_Window = SendTo<Platform::ObjC::Object*>(
            Platform::ObjC::CreateInstance(Platform::Cocoa::GetAppKitClass("NSWindow")),
            "initWithContentRect:styleMask:backing:defer:", content, Platform::Cocoa::NSWindowStyleMaskTitled,
            Platform::Cocoa::NSBackingStoreBuffered, Platform::ObjC::kNo);
        SendTo<void>(m_Window, "setReleasedWhenClosed:", Platform::ObjC::kNo);
        SendTo<void>(m_Window, "orderFront:", static_cast<Platform::ObjC::Object*>(nullptr));
    }
    ~CHostWindow()
    {
        SendTo<void>(m_Window, "close");
        SendTo<void>(m_Window, "release");
    }
    CHostWindow(CHostWindow const&) = delete;
    CHostWindow& operator=(CHostWindow const&) = delete;

    Platform::ObjC::Object* GetView() const { return SendTo<Platform::ObjC::Object*>(m_Window, "contentView"); }

private:
    Platform::ObjC::Object* m_Window = nullptr;
};

// The superview of a view.
inline Platform::ObjC::Object* ParentOf(void* view)
{
    return SendTo<Platform::ObjC::Object*>(static_cast<Platform::ObjC::Object*>(view), "superview");
}

// One pass of the GUI thread's run loop: posted calls and due timers.
inline void Pump()
{
    Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
}

// Starts the skin load that the user starts (CSkinLoader::LoadSkinWithFallback) and runs the GUI
// thread's passes while its boxes and dialogs answer: whether it built a skin, nothing when it
// stopped.
template <typename SkinGUI>
std::optional<bool> RunSkinLoad(SkinGUI& gui)
{
    // Enough for the longest chain: four boxes and the chooser twice.
    int const kPasses = 32;
    auto const result = std::make_shared<std::optional<bool>>();
    gui.GetSkinLoader().LoadSkinWithFallback([result](bool built) { *result = built; });
    for (int pass = 0; pass < kPasses && !result->has_value(); ++pass)
        Pump();
    return *result;
}

// Runs the body once on the GUI thread while a menu tracks: a one-shot timer of the run
// loop's event-tracking mode.
class CWhileTracking
{
public:
    explicit CWhileTracking(std::function<void()> body)
        : m_Body(std::move(body))
        , m_Timer(Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.0, &Fire, this))
    {
        Platform::Cocoa::AddTimer(Platform::Cocoa::GetCurrentRunLoop(), m_Timer,
                                  Platform::Cocoa::NSEventTrackingRunLoopMode);
    }
    ~CWhileTracking()
    {
        Platform::Cocoa::RemoveTimer(Platform::Cocoa::GetCurrentRunLoop(), m_Timer,
                                     Platform::Cocoa::NSEventTrackingRunLoopMode);
        Platform::Cocoa::ReleaseTimer(m_Timer);
    }
    CWhileTracking(CWhileTracking const&) = delete;
    CWhileTracking& operator=(CWhileTracking const&) = delete;

private:
    static void Fire(Platform::Cocoa::RunLoopTimer*, void* info) { static_cast<CWhileTracking*>(info)->m_Body(); }

    std::function<void()> m_Body;
    Platform::Cocoa::RunLoopTimer* m_Timer;
};
}

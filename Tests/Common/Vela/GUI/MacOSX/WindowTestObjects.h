#pragma once

#include "CocoaTestObjects.h"
#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/CNativeWidgetEventsHandler.h"
#include "Vela/GUI/IButton.h"
#include "Vela/GUI/MacOSX/CWidget.h"
#include "Vela/GUI/MacOSX/CWindow.h"

#include <string>
#include <utility>
#include <vector>

// What the window and default-button tests share: a push button that writes down how its
// default role changes, a dialog of a chosen style whose events and events handler write into
// a log that outlives it, and an NSWindow subclass that counts the keys reaching it.
namespace Vela::GUI::Testing
{
using Log = std::vector<std::string>;

// A plain native widget standing for a push button: SetDefault calls become "<name> default"
// and "<name> not default" in the log, which must outlive the button.
class CTestButton : public CWidget, public IButton
{
public:
    CTestButton(Log& log, std::string name)
        : m_Log(log)
        , m_Name(std::move(name))
    {
    }

    void SetDefault(bool isDefault) override { m_Log.push_back(m_Name + (isDefault ? " default" : " not default")); }
    void Click() override { m_Log.push_back(m_Name + " click"); }
    // What becoming or resigning first responder announces.
    void ChangeFocus() { m_FocusEvent.Notify(); }

protected:
    bool DoCreateInWidget(IWidget& parent) override { return CreatePlainViewInWidget(parent); }

private:
    Log& m_Log;
    std::string m_Name;
};

// The NSWindow subclass of the tests: counts the keyDown: messages that reach it, and knows
// nothing more than NSWindow.
struct CKeyCountingWindow
{
    static int& Count()
    {
        static int s_Count = 0;
        return s_Count;
    }

    static void KeyDown(Object*, Selector, Object*) { ++Count(); }

    static Platform::ObjC::Class* GetClass()
    {
        static Platform::ObjC::Class* const s_Class = []
        {
            Platform::ObjC::Class* const built =
                Platform::ObjC::AllocateClass(Platform::Cocoa::GetAppKitClass("NSWindow"), "KeyCountingWindow");
            Platform::ObjC::AddTypedMethod(built, Platform::ObjC::RegisterSelector("keyDown:"), KeyDown);
            Platform::ObjC::RegisterClass(built);
            return built;
        }();
        return s_Class;
    }
};

// A framework window of the style a test chooses. Its events handler writes "create" (and
// lets the creation proceed as told) and "detached"; its user-closed, destroy, window-frame,
// size-changed, alpha-changed and focus events write "closed", "destroyed", "frame", "size",
// "alpha" and "focus".
class CTestDialog : public CWindow
{
public:
    enum class EStyle
    {
        Frame,
        Dialog,
        UtilityPanel,
        ClosableUtilityPanel,
        // A titled, closable window over the key-counting class.
        KeyCounting,
    };

    explicit CTestDialog(Log& log, EStyle style = EStyle::Dialog)
        : m_Handler(*this, log)
        , m_Style(style)
        , m_Log(log)
    {
        Listen(m_UserClosedEvent, m_Closed);
        Listen(m_DestroyEvent, m_Destroyed);
        Listen(m_WindowFrameEvent, m_Frame);
        Listen(m_SizeChangedEvent, m_SizeChanged);
        Listen(m_AlphaChangedEvent, m_AlphaChanged);
        Listen(m_FocusEvent, m_Focus);
    }

    bool IsInModal() const { return m_InModal; }
    void AllowCreation(bool allows) { m_Handler.m_AllowsCreation = allows; }

protected:
    bool DoCreateInNativeParent(Object* owner) override
    {
        switch (m_Style)
        {
        case EStyle::Frame:
            return CreateFrameWindow(owner);
        case EStyle::UtilityPanel:
            return CreateUtilityPanel(owner);
        case EStyle::ClosableUtilityPanel:
            return CreateClosableUtilityPanel(owner);
        case EStyle::KeyCounting:
            return CreateNativeWindow(owner, CKeyCountingWindow::GetClass(), "TestDialog",
                                      Platform::Cocoa::NSWindowStyleMaskTitled |
                                          Platform::Cocoa::NSWindowStyleMaskClosable);
        default:
            return CreateDialogWindow(owner);
        }
    }
    IWidgetEventsTarget& GetWidgetEventsHandler() override { return m_Handler; }

private:
    // Writes its name into the log on each notification.
    class CLogCommand : public Vela::Core::ICommand
    {
    public:
        CLogCommand(Log& log, char const* name)
            : m_Log(log)
            , m_Name(name)
        {
        }
        void Execute() override { m_Log.push_back(m_Name); }

    private:
        Log& m_Log;
        char const* m_Name;
    };

    class CHandler : public CNativeWidgetEventsHandler
    {
    public:
        CHandler(IWindowProc& window, Log& log)
            : CNativeWidgetEventsHandler(window)
            , m_Log(log)
        {
        }
        bool OnQuery(IEvent const&) override
        {
            m_Log.push_back("create");
            return m_AllowsCreation;
        }
        void OnNotify(IEvent const&) override { m_Log.push_back("detached"); }

        bool m_AllowsCreation = true;

    private:
        Log& m_Log;
    };

    static void Listen(Vela::Core::IEventProvider& event, CLogCommand& command) { event.AddCommand(&command); }

    CHandler m_Handler;
    EStyle m_Style;
    Log& m_Log;
    CLogCommand m_Closed{m_Log, "closed"};
    CLogCommand m_Destroyed{m_Log, "destroyed"};
    CLogCommand m_Frame{m_Log, "frame"};
    CLogCommand m_SizeChanged{m_Log, "size"};
    CLogCommand m_AlphaChanged{m_Log, "alpha"};
    CLogCommand m_Focus{m_Log, "focus"};
};

// The stand-in's record of the top-level NSWindow; an empty record when it has none.
inline Platform::Cocoa::MemoryWindowRecord FindWindowRecord(Object* window)
{
    for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
    {
        if (record.m_Window == window && window != nullptr)
            return record;
    }
    return {};
}
}

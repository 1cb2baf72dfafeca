#pragma once

#include "CocoaTestObjects.h"
#include "Platform/Cocoa/AppKit.h"
#include "Vela/GUI/MacOSX/CWidgetBase.h"
#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXWidgetUtils.h"

#include <string>
#include <vector>

namespace Vela::GUI::Testing
{
// The smallest widget over a view of its own, made as the native widget makes its views: a
// run-time class built on the widget base's (with the back pointer and a drawRect: that
// counts), the view in the parent view at the framework rectangle, then the observers. It
// records what reaches its hooks.
class CTestWidget : public Vela::GUI::CWidgetBase
{
public:
    // Under the Cocoa class of that name, NSView by default.
    bool Create(Object* parent, Vela::Core::C2DRectangle const& place, Platform::ObjC::Class* superclass = nullptr)
    {
        Platform::ObjC::Class* const viewClass = GetRuntimeClass(
            *this, superclass != nullptr ? superclass : Platform::Cocoa::GetAppKitClass("NSView"), "TestWidget");
        Object* const view = SendTo<Object*>(Platform::ObjC::CreateInstance(viewClass),
                                             "initWithFrame:", Vela::GUI::OSXGUIUtils::ToCocoaViewRect(place, parent));
        Vela::GUI::OSXGUIUtils::SetViewWidget(view, this);
        AddSubview(parent, view);
        m_NativeView = view;
        BindToCurrentThread();
        InstallObservers();
        m_LastSize = GetSize();
        m_LastPosition = GetPosition();
        return view != nullptr;
    }

    void SetDrawBufferMode(int) override {}
    Vela::GUI::ICursor* GetCursor() const override
    {
        return m_OwnCursor != nullptr ? m_OwnCursor : CWidgetBase::GetCursor();
    }

    Object* GetTracker() const { return m_Tracker; }
    void SetMouseOver(bool mouseOver) { m_MouseOver = mouseOver; }
    bool IsRedrawPending() const { return m_RedrawPending; }

    Vela::GUI::ICursor* m_OwnCursor = nullptr;
    std::vector<std::string> m_Log;
    int m_TrackingEvents = 0;
    int m_Draws = 0;

protected:
    Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name) override
    {
        Platform::ObjC::Class* const built = CWidgetBase::BuildRuntimeClass(superclass, name);
        Vela::GUI::OSXGUIUtils::AddObjCMethod(built, Platform::ObjC::RegisterSelector("drawRect:"), CountDraw);
        Platform::ObjC::AddInstanceVariable(built, "m_GUIWidgetBaseMember", sizeof(void*), 3);
        return built;
    }

    void DispatchNativeEvent(Vela::GUI::IEvent const& event) override
    {
        m_Log.push_back("dispatch");
        CWidgetBase::DispatchNativeEvent(event);
    }

    void OnTrackingEvent(Vela::GUI::IEvent const&) override { ++m_TrackingEvents; }

private:
    static void CountDraw(Object* self, Platform::ObjC::Selector, Platform::ObjC::Rect)
    {
        if (auto* const widget = static_cast<CTestWidget*>(Vela::GUI::OSXGUIUtils::GetWidgetFromView(self)))
            ++widget->m_Draws;
    }
};
}

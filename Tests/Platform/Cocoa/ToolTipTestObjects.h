#pragma once

#include "AppKitTestViews.h"
#include "Platform/Cocoa/Foundation.h"

#include <cstdint>

// What the tooltip tests share: an owner object of tooltip rectangles that answers a text of its
// probe's and writes down what it was asked.
namespace Platform::Cocoa::Testing
{
// What a tooltip owner answers, and what it was asked.
struct OwnerProbe
{
    // Null answers nil.
    char const* m_Text = "Rate";
    int m_Asks = 0;
    Object* m_View = nullptr;
    std::int64_t m_Tag = 0;
    Point m_Point;
    void* m_UserData = nullptr;
};

inline Object* AnswerToolTip(Object* self, Selector, Object* view, std::int64_t tag, Point point, void* userData)
{
    void* found = nullptr;
    Platform::ObjC::GetInstanceVariable(self, "m_Owner", found);
    auto& probe = *static_cast<OwnerProbe*>(found);
    ++probe.m_Asks;
    probe.m_View = view;
    probe.m_Tag = tag;
    probe.m_Point = point;
    probe.m_UserData = userData;
    if (probe.m_Text == nullptr)
        return nullptr;
    return Platform::ObjC::Send<Object*>(Platform::Cocoa::CreateString(probe.m_Text), Sel("autorelease"));
}

// An owner that is no view, as the framework's are; the caller releases it.
inline Object* CreateOwner(OwnerProbe& probe)
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::Cocoa::EnsureAppKit();
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"),
                                                                           "Platform::Cocoa::Testing.ToolTipOwner");
        Platform::ObjC::AddInstanceVariable(built, "m_Owner", 8, 3);
        Platform::ObjC::AddTypedMethods(built, {{"view:stringForToolTip:point:userData:", AnswerToolTip}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    Object* const owner = Platform::ObjC::CreateInstance(s_Class);
    Platform::ObjC::SetInstanceVariable(owner, "m_Owner", &probe);
    return owner;
}
}

#pragma once

#include "AppKitTestViews.h"
#include "InputTestViews.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/RunLoop.h"

#include <vector>

// What the button and pop-up button tests share: a shown key window of 300 by 200 at the
// screen's top left, and an action target that records, for each action, its sender and the
// sender's state when the action came.
namespace Platform::Cocoa::Testing
{
struct HeardAction
{
    Object* m_Sender = nullptr;
    std::int64_t m_State = 0;
};

inline std::vector<HeardAction>& GetHeardActions()
{
    static std::vector<HeardAction> s_Heard;
    return s_Heard;
}

inline void HearAction(Object*, Selector, Object* sender)
{
    bool const hasState = Platform::ObjC::Send<Platform::ObjC::Bool>(sender, Sel("respondsToSelector:"),
                                                                     Sel("state")) == Platform::ObjC::kYes;
    GetHeardActions().push_back({sender, hasState ? Platform::ObjC::Send<std::int64_t>(sender, Sel("state")) : 0});
}

// An object answering onAction:; the caller releases it.
inline Object* CreateActionTarget()
{
    static Platform::ObjC::Class* const s_Class = []
    {
        Platform::Cocoa::EnsureAppKit();
        Platform::ObjC::Class* const built = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"),
                                                                           "Platform::Cocoa::Testing.ActionTarget");
        Platform::ObjC::AddTypedMethods(built, {{"onAction:", HearAction}});
        Platform::ObjC::RegisterClass(built);
        return built;
    }();
    return Platform::ObjC::CreateInstance(s_Class);
}

class ControlTest : public ShownWindowTest
{
public:
    void SetUp() override
    {
        GetTestWindowSystem();
        GetHeardActions().clear();
        OpenWindow(MakeRect(0, kScreenHeight - 200, 300, 200), true);
    }

    void TearDown() override
    {
        ShownWindowTest::TearDown();
        ReleaseObject(m_Target);
    }

    // A control of the AppKit class in the window's content, its top left at (x, y) of the
    // window's pixels.
    Object* AddControl(char const* className, int x, int y, int width, int height)
    {
        return AddSubview(GetContentView(), Platform::ObjC::Send<Object*>(
                                                Platform::ObjC::CreateInstance(GetAppKitClass(className)),
                                                Sel("initWithFrame:"), MakeRect(x, 200 - y - height, width, height)));
    }

    void Press(int x, int y) const
    {
        m_Surface->Deliver(MakeButtonRecord(InputKind::PointerPress, m_Time, x, y, kLeftButton));
    }

    void Release(int x, int y) const
    {
        m_Surface->Deliver(MakeButtonRecord(InputKind::PointerRelease, m_Time + 0.01, x, y, kLeftButton));
    }

    // A press and its release at the same point.
    void ClickAt(int x, int y) const
    {
        Press(x, y);
        Release(x, y);
    }

    void MoveTo(int x, int y) const { m_Surface->Deliver(MakeRecord(InputKind::PointerMotion, m_Time + 0.005, x, y)); }

    void PressKey(SpecialKey key) const
    {
        InputRecord record;
        record.m_Kind = InputKind::KeyPress;
        record.m_Key = key;
        m_Surface->Deliver(record);
    }

    // The pixel as 0xRRGGBB.
    std::uint32_t Colour(int x, int y) const { return m_Surface->GetPixel(x, y) & 0xFFFFFFU; }
    std::vector<std::uint32_t> Raster(int left, int top, int width, int height) const
    {
        std::vector<std::uint32_t> pixels;
        for (int y = top; y < top + height; ++y)
        {
            for (int x = left; x < left + width; ++x)
                pixels.push_back(Colour(x, y));
        }
        return pixels;
    }

    Object* m_Target = CreateActionTarget();
    double const m_Time = TakeInputTime();
};
}

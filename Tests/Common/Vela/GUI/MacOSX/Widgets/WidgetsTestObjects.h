#pragma once

#include "../CTestGraphicsWidget.h"
#include "../CocoaTestObjects.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/GUI/MacOSX/CWidget.h"

#include <string>

// What the native container tests share: plain widgets with the default targets, which leave
// every event to their Cocoa superclass as controls without handlers of their own do, and a
// shown key window holding a parent widget over all of its content.
namespace Vela::GUI::Testing
{
// A native widget with a plain view, drawing the test graphics when it has some; it notes the
// widget it was created in and its own destruction.
class CPlainWidget : public Vela::GUI::CWidget
{
public:
    explicit CPlainWidget(CTestGraphics* graphics = nullptr, bool* destroyed = nullptr)
        : m_Graphics(graphics)
        , m_Destroyed(destroyed)
    {
    }
    ~CPlainWidget() override
    {
        if (m_Destroyed != nullptr)
            *m_Destroyed = true;
    }
    CPlainWidget(CPlainWidget const&) = delete;
    CPlainWidget& operator=(CPlainWidget const&) = delete;

    Vela::Graphics::I2DGraphics* GetGraphics() const override { return m_Graphics; }
    using CWidget::CreatePlainViewInNativeParent;

    IWidget* m_CreatedIn = nullptr;

protected:
    bool DoCreateInWidget(IWidget& parent) override
    {
        m_CreatedIn = &parent;
        return CreatePlainViewInWidget(parent);
    }

private:
    CTestGraphics* m_Graphics;
    bool* m_Destroyed;
};

// A key window of 300 by 300 whose content holds a parent widget over all of it; pixels and
// input go by the content's pixels from its top left.
class CWidgetsTest : public CCocoaTest
{
protected:
    void SetUp() override
    {
        CCocoaTest::SetUp();
        SendTo<void>(m_Window.Get(), "makeKeyWindow");
        m_Surface = m_WindowSystem->GetTopLevelSurfaces().back();
        m_Parent.SetSize({300, 300});
        ASSERT_TRUE(m_Parent.CreatePlainViewInNativeParent(m_Window.GetContentView()));
    }

    void Deliver(Platform::Cocoa::InputKind kind, int x, int y,
                 Platform::Cocoa::WheelDirection wheel = Platform::Cocoa::WheelDirection::Down)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {x, y};
        record.m_Wheel = wheel;
        record.m_Time = (s_Time += 1.0);
        m_Surface->Deliver(record);
    }

    void Click(int x, int y)
    {
        Deliver(Platform::Cocoa::InputKind::PointerPress, x, y);
        Deliver(Platform::Cocoa::InputKind::PointerRelease, x, y);
    }

    void PressKey(Platform::Cocoa::SpecialKey key)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = Platform::Cocoa::InputKind::KeyPress;
        record.m_Key = key;
        record.m_Time = (s_Time += 1.0);
        m_Surface->Deliver(record);
    }

    static void Display() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }
    std::uint32_t Pixel(int x, int y) const { return m_Surface->GetPixel(x, y); }

    CTestWindow m_Window{MakeRect(100, 100, 300, 300)};
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    CPlainWidget m_Parent;
    // Never going back between tests, so that no press counts as a repeat of an earlier one.
    static inline double s_Time = 1000.0;
};
}

#pragma once

#include "CRecordingMessageLog.h"
#include "SkinFile.h"
#include "SkinUIFakes.h"
#include "SkinWindowTest.h"
#include "Support/PNG/PNGFiles.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/LightWidgetGeometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// What the widget builders' tests share: a skin window shown at the top left of a window of the
// in-memory window system, skins and pictures written into a temporary folder, the light
// widgets each skin built, and the user's clicks and the window's pixels.
namespace Vela::AppEngine::Testing
{
// Skin data that keeps a pointer to each light widget it is given, hosted in a light parent
// or in an adapter of its own, in the order of their elements, and to each native widget.
class CWidgetsSkinData : public CGUISkinData
{
public:
    using CGUISkinData::CGUISkinData;

    void AddWidget(std::unique_ptr<GUI::IChildCreate> widget) override
    {
        if (auto* const adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(widget.get()))
        {
            if (adapter->GetRootLightWidget() != nullptr)
                m_Widgets.push_back(adapter->GetRootLightWidget());
        }
        else
            m_NativeWidgets.push_back(widget.get());
        CGUISkinData::AddWidget(std::move(widget));
    }
    void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) override
    {
        m_Widgets.push_back(widget.get());
        CGUISkinData::AddLightWidget(std::move(widget));
    }

    // The kept widgets of that class, in order.
    template <class Widget>
    std::vector<Widget*> Find() const
    {
        return OfClass<Widget>(m_Widgets);
    }

    // The kept native widgets of that class, in order.
    template <class Widget>
    std::vector<Widget*> FindNative() const
    {
        return OfClass<Widget>(m_NativeWidgets);
    }

    std::vector<GUI::ILightWidget*> m_Widgets;
    std::vector<GUI::IChildCreate*> m_NativeWidgets;
};

class CWidgetsSkinWindow : public CRecordingSkinWindow
{
public:
    explicit CWidgetsSkinWindow(Core::IMessageLog* log)
        : CRecordingSkinWindow(log)
        , m_Data(nullptr, nullptr, log)
    {
    }
    // The model's wrappers of the widgets' properties go before the widgets.
    ~CWidgetsSkinWindow() override { m_Data.Release(); }

    ISkinUI& GetSkinData() override { return m_Data; }
    ISkinUI const& GetSkinData() const override { return m_Data; }

    CWidgetsSkinData m_Data;
};

// A skin window of kSkinWidth by kSkinHeight at the top left of a shown window's content; each
// test builds one skin into it, whose SKIN element has that size.
class CShownSkinTest : public testing::Test
{
protected:
    static int constexpr kSkinWidth = 200;
    static int constexpr kSkinHeight = 200;

    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        m_Surface = m_WindowSystem->GetTopLevelSurfaces().back();
        m_Parent.SetSize({300, 200});
        ASSERT_TRUE(m_Parent.CreateInNativeParent(m_Host.GetContentView()));
        m_Window.SetSize({kSkinWidth, kSkinHeight});
        ASSERT_TRUE(m_Window.CreateInWidget(m_Parent));
    }

    // Builds "<SKIN width=... height=...>" + content + "</SKIN>" and draws it.
    bool Parse(std::string const& content)
    {
        std::string const path = m_Folder / "skin.xml";
        Vela::Testing::WriteFileText(path, "<SKIN width='" + std::to_string(kSkinWidth) + "' height='" +
                                               std::to_string(kSkinHeight) + "'>" + content + "</SKIN>");
        bool const parsed = m_Factory.Parse(path.c_str());
        Display();
        return parsed;
    }
    // The pre-parse pass alone over "<SKIN>" + content + "</SKIN>".
    bool PreParse(std::string const& content) { return m_Factory.PreParse(WriteSkinFile(m_Folder, content).c_str()); }

    // A picture of frames of 20 by 20 one under the other, each of one colour (0xRRGGBB).
    void WriteFrames(char const* name, std::vector<std::uint32_t> const& colours)
    {
        Vela::Testing::CPNGPicture picture;
        picture.width = 20;
        picture.height = 20 * static_cast<int>(colours.size());
        for (std::uint32_t const colour : colours)
            for (int pixel = 0; pixel < 20 * 20; ++pixel)
                picture.samples.insert(picture.samples.end(),
                                       {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                        static_cast<std::uint8_t>(colour)});
        ASSERT_TRUE(Vela::Testing::WritePNG(m_Folder / name, picture));
    }

    template <class Widget>
    std::vector<Widget*> Widgets() const
    {
        return m_Window.m_Data.Find<Widget>();
    }
    template <class Widget>
    std::vector<Widget*> NativeWidgets() const
    {
        return m_Window.m_Data.FindNative<Widget>();
    }
    ISkinModel& Model() { return m_Window.m_Data.GetModel(); }
    template <class Object>
    Object* Find(char const* identifier)
    {
        return FindModelObject<Object>(Model().GetAllObjects(), identifier, false);
    }
    // The texts of the messages of that type, in order.
    std::vector<std::string> Messages(unsigned type) { return m_Log.TakeTexts(type); }

    // The widget's rectangle in the surface's pixels.
    Platform::Cocoa::PixelRect PlaceOf(GUI::ILightWidget const& widget) const
    {
        Core::C2DPoint const screen = GUI::GetLightWidgetScreenPosition(widget);
        Core::C2DSize const size = widget.GetSize();
        return {screen.GetX() - m_Surface->GetGeometry().m_X, screen.GetY() - m_Surface->GetGeometry().m_Y,
                size.GetWidth(), size.GetHeight()};
    }
    // A press and a release of the left button at the widget's middle.
    void Press(GUI::ILightWidget const& widget) { Deliver(Platform::Cocoa::InputKind::PointerPress, widget); }
    void Release(GUI::ILightWidget const& widget) { Deliver(Platform::Cocoa::InputKind::PointerRelease, widget); }
    void Click(GUI::ILightWidget const& widget)
    {
        Deliver(Platform::Cocoa::InputKind::PointerMotion, widget);
        Press(widget);
        Release(widget);
    }

    // An input record at the point of the surface, half a second after the last one.
    void DeliverAt(Platform::Cocoa::InputKind kind, Core::C2DPoint point,
                   Platform::Cocoa::CMemorySurface* surface = nullptr)
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {point.GetX(), point.GetY()};
        record.m_Time = (m_Time += 0.5);
        (surface != nullptr ? surface : m_Surface)->Deliver(record);
    }
    // A key pressed and released on the surface: a special key, or a character for each one of
    // the text.
    void PressKey(Platform::Cocoa::SpecialKey key, Platform::Cocoa::CMemorySurface* surface = nullptr)
    {
        DeliverKey(key, "", surface);
    }
    void Type(std::string const& text, Platform::Cocoa::CMemorySurface* surface = nullptr)
    {
        for (char const character : text)
            DeliverKey(Platform::Cocoa::SpecialKey::None, std::string(1, character), surface);
    }

    static void Display() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }
    std::uint32_t Pixel(int x, int y) const { return m_Surface->GetPixel(x, y) & 0xFFFFFFU; }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    CEmbeddingWindow m_Host;
    Platform::Cocoa::CMemorySurface* m_Surface = nullptr;
    GUI::CIsolationWidget m_Parent;
    Vela::Testing::CRecordingMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CWidgetsSkinWindow m_Window{&m_Log};
    CSkinUIFactory m_Factory{&m_Log, m_Parser, m_Window, GUI::CResourcesManager::GetInstance()};

private:
    void Deliver(Platform::Cocoa::InputKind kind, GUI::ILightWidget const& widget)
    {
        Platform::Cocoa::PixelRect const place = PlaceOf(widget);
        DeliverAt(kind, {place.m_X + place.m_Width / 2, place.m_Y + place.m_Height / 2});
    }
    void DeliverKey(Platform::Cocoa::SpecialKey key, std::string const& text, Platform::Cocoa::CMemorySurface* surface)
    {
        for (Platform::Cocoa::InputKind const kind :
             {Platform::Cocoa::InputKind::KeyPress, Platform::Cocoa::InputKind::KeyRelease})
        {
            Platform::Cocoa::InputRecord record;
            record.m_Kind = kind;
            record.m_Key = key;
            record.m_Text = text;
            record.m_Time = (m_Time += 0.01);
            (surface != nullptr ? surface : m_Surface)->Deliver(record);
        }
    }

    double m_Time = 1000.0;
};
}

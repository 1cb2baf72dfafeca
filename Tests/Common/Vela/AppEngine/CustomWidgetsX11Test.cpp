/*
 * Runs a skin window with one custom widget in a real X11 window and checks its pixels. Linking
 * gives the widget its notifier and the model string, drawing reads that string afresh, and the
 * factory notes each widget it makes so that the test can reach it. The test first compares pixels
 * at the widget's edges, then changes the string and asks for a redraw through the notifier.
 */
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"

#include "Platform/Graphics/Drawing.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/AppEngine/SkinUI/ICustomWidgetFactory.h"
#include "Vela/GUI/CIsolationWidget.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "SkinX11Test.h"

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Platform::Cocoa::Testing::RunUntilTrue;

// A widget of 60 by 30 that fills itself with the "#rrggbb" colour of the model string "colour"
// and keeps its notifier.
class CSwatch : public ICustomWidget, public ICustomWidgetGraphics
{
public:
    Vela::Core::IMessageLog* SetMessageLog(Vela::Core::IMessageLog* log) override { return log; }
    bool Link(IAppGuiConnect& connection) override
    {
        // Set before the string is looked up, so it is filled in even when Link answers false.
        notifier = connection.GetGuiNotifier();
        Vela::Runtime::IDynamicObject* const entry = connection.GetObject("colour");
        // The identifier and the cast name the same type, which is what makes the cast valid. An
        // entry without that interface gives null, and Link then answers false.
        m_Colour = entry != nullptr ? static_cast<ModelObjects::CString*>(
                                          entry->GetProperty(kModelObjectKind<ModelObjects::CString>.identifier))
                                    : nullptr;
        return m_Colour != nullptr;
    }
    void Unlink() override
    {
        // With the string gone, Draw returns before it touches the model.
        m_Colour = nullptr;
        notifier = nullptr;
    }
    ICustomWidgetGraphics* GetGraphics() override { return this; }
    ICustomWidgetKeyboardHandler* GetKeyboardHandler() override { return nullptr; }
    ICustomWidgetMouseHandler* GetMouseHandler() override { return nullptr; }

    int GetWidth() override { return 60; }
    int GetHeight() override { return 30; }
    // Draw fills the size stored here, while GetWidth stays at 60. Until both setters have run,
    // the filled rectangle is empty.
    void SetWidth(int width) override { m_Width = width; }
    void SetHeight(int height) override { m_Height = height; }
    void Draw(Platform::Graphics::CNativeContext* context) override
    {
        if (m_Colour == nullptr)
            return;
        // Skips the "#" and reads the rest as hex: "#20A040" becomes 0x20A040, split into 32, 160
        // and 64 and scaled to about 0.125, 0.627 and 0.251.
        unsigned long const rgb = std::strtoul(m_Colour->GetValue() + 1, nullptr, 16);
        Platform::Graphics::SetFillColor(context, double((rgb >> 16) & 0xFF) / 255.0, double((rgb >> 8) & 0xFF) / 255.0,
                                         double(rgb & 0xFF) / 255.0);
        Platform::Graphics::FillRect(context, {0.0, 0.0, double(m_Width), double(m_Height)});
    }
    bool IsTransparent() override { return false; }
    bool HitTest(int, int) override { return true; }

    IAppGuiNotifier* notifier = nullptr;

private:
    ModelObjects::CString* m_Colour = nullptr;
    int m_Width = 0;
    int m_Height = 0;
};

// Makes swatches and notes their addresses in the caller's list, which must outlive the factory.
class CSwatchFactory : public ICustomWidgetFactory
{
public:
    explicit CSwatchFactory(std::vector<CSwatch*>& made)
        : m_Made(&made)
    {
    }

    Vela::Core::IMessageLog* SetMessageLog(Vela::Core::IMessageLog* log) override { return log; }
    std::unique_ptr<ICustomWidget> CreateWidget(Vela::Containers::IConstNamedAttributes const&) const override
    {
        auto swatch = std::make_unique<CSwatch>();
        // The list holds plain pointers and owns nothing; the swatch itself goes to the caller, so
        // an entry is good only as long as that owner keeps it.
        m_Made->push_back(swatch.get());
        return swatch;
    }

private:
    std::vector<CSwatch*>* m_Made;
};

class CustomWidgetsX11Test : public Vela::AppEngine::Testing::CSkinX11Test
{
protected:
};

TEST_F(CustomWidgetsX11Test, ASwatchShowsItsModelStringsColourAtItsPlaceAndRedrawsWhenItAsks)
{
    if (!IsReady())
        return;
    // The swatch lies at (20, 10) to (80, 40) on a grey skin.
    std::string const path = WriteSkin("<SKIN background_color='#404040'>"
                                       "<MODEL><STRING id='colour' default='#20A040'/></MODEL>"
                                       "<COLUMN h_margin='20' v_margin='10'><SWATCH/></COLUMN></SKIN>");
    Vela::GUI::CIsolationWidget isolation;
    ASSERT_TRUE(PlaceIsolation(isolation));
    std::vector<CSwatch*> made;
    CGUISkinWindow window;
    // Registered before Create, which needs the factory for the skin's SWATCH element.
    ASSERT_TRUE(window.GetUIFactory().RegisterCustomWidget("SWATCH", new CSwatchFactory(made), true));
    ASSERT_TRUE(window.Create(isolation, path.c_str(), true));
    ASSERT_TRUE(RunUntilTrue([&] { return ParentPixel(50, 25) == 0x20A040U; }));
    struct Place
    {
        int x;
        int y;
        std::uint32_t colour;
    };
    // The four corner pixels inside the swatch, then one pixel beyond each side: 20 + 60 makes 79
    // the last column and 80 the first grey one.
    Place const places[] = {
        {20, 10, 0x20A040U}, {79, 10, 0x20A040U}, {20, 39, 0x20A040U}, {79, 39, 0x20A040U},
        {19, 10, 0x404040U}, {80, 39, 0x404040U}, {20, 9, 0x404040U},  {79, 40, 0x404040U},
    };
    for (Place const& place : places)
    {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
        EXPECT_EQ(place.colour, ParentPixel(place.x, place.y));
    }
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-custom-widget.png"));

    // The single SWATCH element has led to two widgets by now; the test goes on with the later
    // one.
    ASSERT_EQ(2u, made.size());
    CSwatch* const swatch = made.back();
    ASSERT_NE(nullptr, swatch->notifier);
    // The new value reaches the screen only through Draw, hence the request for the swatch's whole
    // area, in its own coordinates, that follows.
    FindModelObject<ModelObjects::CString>(window.GetSkinData().GetModel().GetAllObjects(), "colour", false)
        ->SetValue("#D02020");
    swatch->notifier->InvalidateRect(0, 0, 60, 30);
    EXPECT_TRUE(RunUntilTrue([&] { return ParentPixel(50, 25) == 0xD02020U; }));
    EXPECT_EQ(0x404040U, ParentPixel(19, 10));
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-custom-widget-redrawn.png"));
}
}
}

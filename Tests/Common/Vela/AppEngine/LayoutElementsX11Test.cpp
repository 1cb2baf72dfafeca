#include "Vela/AppEngine/SkinUI/CLayoutElements.h"

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CoreUtilities/CMemMessageLog.h"
#include "Vela/GUI/CLightWidget.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CLightWidgetLayoutCell.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Last: Xlib's macros would rename the framework's names.
#include "Support/X11TestHost.h"

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::Core;
using Vela::Containers::IConstNamedAttributes;
using Vela::Graphics::CRGBColor;

std::uint32_t constexpr kSlate = 0x306090U;

// A light widget filled with one colour.
class CSwatch : public Vela::GUI::CLightWidget
{
public:
    class CDrawer : public Vela::Graphics::C2DGraphicsBase
    {
    public:
        void Draw(Vela::Graphics::IDrawSurface& surface, Vela::Graphics::ISimple2DRegion const*) override
        {
            surface.SetFillColor(m_Colour);
            surface.FillRectangle({C2DPoint(), GetSize()});
        }
        bool HitTest(C2DPoint) override { return true; }
        bool IsTransparent() override { return false; }

        CRGBColor m_Colour;
    };

    CSwatch(C2DSize const& size, CRGBColor const& colour)
    {
        m_Drawer.m_Colour = colour;
        m_Drawer.SetSize(size);
        ConnectDrawer();
    }
    ~CSwatch() override { DisconnectDrawer(); }

    Vela::Graphics::I2DGraphics* GetDrawer() override { return &m_Drawer; }

private:
    CDrawer m_Drawer;
};

// A host whose view goes straight into the embedding window's content view.
class CTestHost : public Vela::GUI::CLightWidgetAdapter
{
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;
    using CWidget::CreatePlainViewInNativeParent;
};

// An editor whose light-widget host, at (20, 30) in the parent window, shows a slate root of
// 300 by 200 laid out by a skin: its SWATCH elements stand for the widget elements, a colour
// ("color", "#rrggbb") of the given "width" and "height" placed through its element's cell.
class LayoutElementsX11Test : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    void SetUp() override
    {
        X11EditorTest::SetUp();
        if (m_HostView == nullptr)
            return;
        m_LightHost.SetPosition({20, 30});
        ASSERT_TRUE(m_LightHost.CreatePlainViewInNativeParent(m_HostView));
        Vela::AppEngine::CSkinUIElementsHandler::CHandlerState state;
        state.rootCell = &m_RootCell;
        m_Handler.SetState(state);
    }

    bool OpenSwatch(IConstNamedAttributes const& attributes)
    {
        C2DSize const size(Vela::Containers::GetAttributeAsInt(attributes, "width", 10),
                           Vela::Containers::GetAttributeAsInt(attributes, "height", 10));
        m_Swatches.push_back(std::make_unique<CSwatch>(
            size, Vela::Containers::GetAttributeAsColor(attributes, "color", CRGBColor(0, 0, 0))));
        m_Root.AddChild(m_Swatches.back().get(), false);
        m_Handler.PushTextStyle(attributes);
        return m_Handler.GetLayoutElements().CreateLayoutCell<Vela::GUI::CLightWidgetLayoutCell>(
                   *m_Swatches.back(), attributes, size, false, false, true) != nullptr;
    }

    bool CloseSkin() { return m_Handler.BuildWidgets(); }

    bool Build(std::string const& skin)
    {
        std::string const path = m_Folder / "skin.xml";
        Vela::Testing::WriteFileText(path, skin);
        m_Parser.ResetElementHandlers();
        m_Parser.SetRootElementName("SKIN");
        m_Handler.RegisterBuildHandlers();
        Vela::AppEngine::AddElementHandler(m_Parser, "SWATCH", &LayoutElementsX11Test::OpenSwatch, *this);
        Vela::AppEngine::AddCloseElementHandler(m_Parser, "SWATCH",
                                                &Vela::AppEngine::CSkinUIElementsHandler::CloseWidget, m_Handler);
        Vela::AppEngine::AddCloseElementHandler(m_Parser, "SKIN", &LayoutElementsX11Test::CloseSkin, *this);
        return m_Parser.ParseFile(path.c_str());
    }

    // The pixel of the parent window at the root's point.
    std::uint32_t RootPixel(int x, int y) const { return m_Host->ReadPixel(m_Host->GetParent(), x + 20, y + 30); }

    struct CRegion
    {
        char const* name;
        int left, top, right, bottom; // the rectangle, its right and bottom edges excluded
        std::uint32_t colour;
    };

    // Checks the corners and the centre of each rectangle.
    template <std::size_t Count>
    void ExpectRegions(CRegion const (&regions)[Count]) const
    {
        for (CRegion const& c : regions)
        {
            SCOPED_TRACE(c.name);
            for (C2DPoint const& point :
                 {C2DPoint(c.left, c.top), C2DPoint(c.right - 1, c.top), C2DPoint(c.left, c.bottom - 1),
                  C2DPoint(c.right - 1, c.bottom - 1), C2DPoint((c.left + c.right) / 2, (c.top + c.bottom) / 2)})
                EXPECT_EQ(c.colour, RootPixel(point.GetX(), point.GetY())) << point.GetX() << "," << point.GetY();
        }
    }

    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    CSwatch m_Root{C2DSize(300, 200), CRGBColor(0x30, 0x60, 0x90)};
    std::vector<std::unique_ptr<CSwatch>> m_Swatches;
    CTestHost m_LightHost{m_Root, false};
    Vela::GUI::CLightWidgetLayoutCell m_RootCell{m_Root, 0, 0, 0, Vela::Layout::kLayoutVertical};
    Vela::CoreUtilities::CMemMessageLog m_Log;
    Vela::AppEngine::CSkinParser m_Parser{&m_Log};
    Vela::AppEngine::CGUISkinData m_Data{nullptr, nullptr, &m_Log};
    Vela::AppEngine::CSkinUIElementsHandler m_Handler{&m_Log, m_Parser, m_Data,
                                                      Vela::GUI::CResourcesManager::GetInstance(), nullptr};
};

TEST_F(LayoutElementsX11Test, ASkinsRowsColumnsAndStacksPlaceItsWidgetsOnTheScreen)
{
    if (!IsReady())
        return;
    ASSERT_TRUE(Build("<SKIN>"
                      "<ROW margin='10' spacing='10' h_align='left'>"
                      "  <SWATCH color='#ff0000' width='60' height='80'/>"
                      "  <COLUMN spacing='5'>"
                      "    <SWATCH color='#00ff00' width='80' height='30'/>"
                      "    <SWATCH color='#0000ff' width='40' height='35' h_align='right'/>"
                      "  </COLUMN>"
                      "  <LAYER_STACK>"
                      "    <SWATCH color='#ffff00' width='50' height='50'/>"
                      "    <SWATCH color='#ff00ff' width='20' height='20'/>"
                      "  </LAYER_STACK>"
                      "</ROW>"
                      "<SWATCH color='#ffffff' width='50%' height='20' h_align='right'/>"
                      "</SKIN>"));
    m_LightHost.Invalidate();

    // The row sits at the root's top left with its margins; the column is centred in the row's
    // height, the blue swatch right in the column; the stack centres its layers; the white bar
    // is half the root wide, at its right below the row.
    CRegion const cases[] = {
        {"red", 10, 10, 70, 90, 0xFF0000U},
        {"green", 80, 15, 160, 45, 0x00FF00U},
        {"blue", 120, 50, 160, 85, 0x0000FFU},
        {"blue's left, beside it", 80, 50, 120, 85, kSlate},
        {"yellow around magenta", 170, 25, 220, 35, 0xFFFF00U},
        {"magenta", 185, 40, 205, 60, 0xFF00FFU},
        {"white", 150, 100, 300, 120, 0xFFFFFFU},
        {"the row's margin", 0, 0, 230, 10, kSlate},
        {"below everything", 0, 120, 300, 200, kSlate},
    };
    ASSERT_TRUE(Platform::Cocoa::Testing::RunUntilTrue([&] { return RootPixel(11, 11) == 0xFF0000U; }));
    ExpectRegions(cases);
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-layout-elements.png"));
}

TEST_F(LayoutElementsX11Test, ASkinsTableLinesItsRowsControlsUpInColumns)
{
    if (!IsReady())
        return;
    // Each row a red label and a control; the last row a quarter of the table's inner height
    // with a yellow bar at its bottom.
    ASSERT_TRUE(Build("<SKIN>"
                      "<TABLE margin='10' spacing='10' width='300' height='160' v_align='top'"
                      "       internal_h_align='left' internal_v_align='top'>"
                      "  <TABLE_ROW>"
                      "    <SWATCH color='#ff0000' width='80' height='20' h_align='left'/>"
                      "    <SWATCH color='#00ff00' width='40' height='40'/>"
                      "  </TABLE_ROW>"
                      "  <TABLE_ROW>"
                      "    <SWATCH color='#ff0000' width='50' height='20' h_align='left'/>"
                      "    <SWATCH color='#0000ff' width='30' height='30'/>"
                      "  </TABLE_ROW>"
                      "  <TABLE_ROW height='25%'>"
                      "    <SWATCH color='#ffff00' width='60' height='10' h_align='left' v_align='bottom'/>"
                      "  </TABLE_ROW>"
                      "</TABLE>"
                      "</SKIN>"));
    m_LightHost.Invalidate();

    // Column 0 is as wide as the widest label (80), column 1 starts behind it and the
    // spacing; both controls are centred in column 1 and in their rows (40 and 30 high).
    CRegion const cases[] = {
        {"first label", 10, 20, 90, 40, 0xFF0000U},
        {"first control", 100, 10, 140, 50, 0x00FF00U},
        {"second label", 10, 65, 60, 85, 0xFF0000U},
        {"second control", 105, 60, 135, 90, 0x0000FFU},
        {"beside the second label", 60, 65, 100, 85, kSlate},
        {"the quarter row above its bar", 10, 100, 70, 125, kSlate},
        {"bar", 10, 125, 70, 135, 0xFFFF00U},
        {"right of the columns", 150, 0, 300, 200, kSlate},
        {"below the table", 0, 135, 150, 200, kSlate},
    };
    ASSERT_TRUE(Platform::Cocoa::Testing::RunUntilTrue([&] { return RootPixel(11, 21) == 0xFF0000U; }));
    ExpectRegions(cases);
    EXPECT_TRUE(m_Host->WritePicture(m_Host->GetTopLevel(), testing::TempDir() + "x11-layout-table.png"));
}
}
}

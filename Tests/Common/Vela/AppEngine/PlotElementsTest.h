#pragma once

#include "../DataModel/GUIWidgets/GraphTesting.h"
#include "CRecordingMessageLog.h"
#include "SkinFile.h"
#include "SkinModelFakes.h"
#include "SkinUIFakes.h"
#include "SkinWindowTest.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CGUISkinData.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CResourcesManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What the tests of the plot elements share (graphs, grids, scales, rulers, colour maps): a
// shown skin window whose model runs on timers the test ticks and whose skin data keeps each
// light widget placed, skins written into a temporary folder, and drawing a widget into a
// canvas through a surface that writes down the calls and the pen colours.
namespace Vela::AppEngine::Testing
{
// Keeps a pointer to each light widget it is given, hosted in a light parent or in an adapter
// of its own, in the order of their elements.
class CPlotSkinData : public CGUISkinData
{
public:
    CPlotSkinData(System::ITimerProvider* timers, Core::IMessageLog* log)
        : CGUISkinData(timers, nullptr, log)
    {
    }

    void AddWidget(std::unique_ptr<GUI::IChildCreate> widget) override
    {
        m_NativeWidgets.push_back(widget.get());
        if (auto* const adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(widget.get()))
            m_Widgets.push_back(adapter->GetRootLightWidget());
        CGUISkinData::AddWidget(std::move(widget));
    }
    void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) override
    {
        m_Widgets.push_back(widget.get());
        CGUISkinData::AddLightWidget(std::move(widget));
    }

    std::vector<GUI::ILightWidget*> m_Widgets;
    // Every native widget, adapters included.
    std::vector<GUI::IChildCreate*> m_NativeWidgets;
};

class CPlotSkinWindow : public CRecordingSkinWindow
{
public:
    // Without timers the model has no timer provider.
    explicit CPlotSkinWindow(Core::IMessageLog* log, bool timed = true)
        : CRecordingSkinWindow(log)
        , m_Data(timed ? &m_Timers : nullptr, log)
    {
    }
    ~CPlotSkinWindow() override { m_Data.Release(); }

    ISkinUI& GetSkinData() override { return m_Data; }
    ISkinUI const& GetSkinData() const override { return m_Data; }

    // Before the data: the maps take their timers out when they go.
    CTickingTimerProvider m_Timers;
    CPlotSkinData m_Data;
};

// A pen colour given to the surface, with the calls recorded before it.
class CPenRecordingSurface : public DataModel::GUIWidgets::Testing::CRecordingSurface
{
public:
    using CRecordingSurface::CRecordingSurface;

    void SetPenColor(Graphics::CRGBColor const& color) override
    {
        m_PenColors.push_back(color);
        CRecordingSurface::SetPenColor(color);
    }

    std::vector<Graphics::CRGBColor> m_PenColors;
};

class CPlotElementsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        m_Parent.SetSize({300, 200});
        ASSERT_TRUE(m_Parent.CreateInNativeParent(m_Host.GetContentView()));
        m_Window.SetSize({300, 200});
        ASSERT_TRUE(m_Window.CreateInWidget(m_Parent));
    }

    // The skin is the content inside a SKIN element.
    bool Parse(std::string const& content) { return m_Factory.Parse(WriteSkinFile(m_Folder, content).c_str()); }
    bool PreParse(std::string const& content) { return m_Factory.PreParse(WriteSkinFile(m_Folder, content).c_str()); }

    // Every message logged so far, one a line, for a failure's report.
    std::string Report()
    {
        std::string report;
        for (std::string const& message : m_Log.Take())
            report += message + "\n";
        return report;
    }

    // The placed widgets of that class, in element order.
    template <class Widget>
    std::vector<Widget*> Widgets() const
    {
        return OfClass<Widget>(m_Window.m_Data.m_Widgets);
    }

    // The placed native widgets of that class, in element order.
    template <class Widget>
    std::vector<Widget*> NativeWidgets() const
    {
        return OfClass<Widget>(m_Window.m_Data.m_NativeWidgets);
    }

    ISkinModel& Model() { return m_Window.m_Data.GetModel(); }
    template <class Object>
    Object* Find(char const* identifier)
    {
        return FindModelObject<Object>(Model().GetAllObjects(), identifier, false);
    }
    // The texts of the messages of that type, in order.
    std::vector<std::string> Messages(unsigned type) { return m_Log.TakeTexts(type); }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    CEmbeddingWindow m_Host;
    GUI::CIsolationWidget m_Parent;
    Vela::Testing::CRecordingMessageLog m_Log;
    CSkinParser m_Parser{&m_Log};
    CPlotSkinWindow m_Window{&m_Log};
    CSkinUIFactory m_Factory{&m_Log, m_Parser, m_Window, GUI::CResourcesManager::GetInstance()};
};

// What a drawer draws at its size: the calls, the pen colours and the pixels of a canvas as
// large as the drawer.
struct CDrawing
{
    explicit CDrawing(Graphics::I2DGraphics& drawer)
        : m_Canvas(drawer.GetSize().GetWidth(), drawer.GetSize().GetHeight())
        , m_Surface(m_Canvas.GetSurface())
    {
        drawer.Draw(m_Surface, nullptr);
    }

    DataModel::GUIWidgets::Testing::CCanvas m_Canvas;
    CPenRecordingSurface m_Surface;
};
}

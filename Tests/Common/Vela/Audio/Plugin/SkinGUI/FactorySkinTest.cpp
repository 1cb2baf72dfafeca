// The chorus products' factory skin, as the build writes it into their data folders, loaded
// by the plug-in GUI over the real engines in the in-memory window system.
#include "Plugins/Filters/CChorus.h"
#include "ProductEditorTesting.h"
#include "Support/CTemporaryFolder.h"
#include "Support/DrawnBounds.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::Testing::CProduct;
using Vela::Audio::Plugin::Testing::CProductEditor;
using Vela::Audio::Plugin::Testing::kProducts;
using Vela::DataModel::GUIWidgets::CGUIParamTextWidget;

// The param text widgets under the widget, in the order the skin made them.
void FindTexts(Vela::GUI::ILightWidget& widget, std::vector<CGUIParamTextWidget*>& found)
{
    if (auto* const text = dynamic_cast<CGUIParamTextWidget*>(&widget))
        found.push_back(text);
    auto children = widget.CreateChildIterator();
    for (children->First(); !children->IsEnd(); children->Next())
        FindTexts(children->Get(), found);
}

void FindTexts(Vela::GUI::IWidget& widget, std::vector<CGUIParamTextWidget*>& found)
{
    if (auto* const adapter = dynamic_cast<Vela::GUI::CLightWidgetAdapter*>(&widget))
        if (adapter->GetRootLightWidget() != nullptr)
            FindTexts(*adapter->GetRootLightWidget(), found);
    auto children = widget.CreateChildIterator();
    for (children->First(); !children->IsEnd(); children->Next())
        FindTexts(children->Get(), found);
}

// The skin's background and its header's height.
std::uint32_t constexpr kBackground = 0x202428U;
int constexpr kHeaderHeight = 40;

// The rectangle that holds every pixel of the area that is not the background.
Vela::Testing::CPixelRect DrawnBounds(Platform::Cocoa::CMemorySurface const& surface,
                                      Vela::Testing::CPixelRect const& area)
{
    return Vela::Testing::DrawnBounds(area, [&surface](int x, int y)
                                      { return (surface.GetPixel(x, y) & 0xFFFFFFU) != kBackground; });
}

class FactorySkinTest : public testing::Test
{
protected:
    // Only the boxes and menus of this test.
    void SetUp() override
    {
        m_WindowSystem->ResetAlerts();
        m_WindowSystem->GetMenus().Reset();
    }
    void TearDown() override
    {
        Vela::Audio::Plugin::Testing::Pump();
        m_WindowSystem->ResetAlerts();
        m_WindowSystem->GetMenus().Reset();
    }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    // Room for the whole editor.
    Vela::Audio::Plugin::Testing::CHostWindow m_Host{100.0, {1000.0, 400.0}};
};

TEST_F(FactorySkinTest, BothProductsLoadItWithoutAMessageAndShowTheirParametersTexts)
{
    for (CProduct const& product : kProducts)
    {
        SCOPED_TRACE(product.name);
        CProductEditor editor(product);
        ASSERT_TRUE(editor.GUI().Open(m_Host.GetView()));
        Vela::Audio::Plugin::Testing::Pump();
        EXPECT_EQ(std::string(product.dataFolder) + "/Skins/default.xml",
                  editor.GUI().GetSkinLoader().GetCurrentSkinFile().GetString());
        // No parse report, no fallback: not a single box.
        EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());

        std::vector<CGUIParamTextWidget*> texts;
        FindTexts(editor.GUI().GetSkinWindow(), texts);
        std::vector<std::string> shown;
        for (CGUIParamTextWidget* text : texts)
            shown.push_back(text->GetTextViewer().GetValue());
        // Bypass's name in the header, then a name and a value for each parameter of the chorus.
        EXPECT_EQ(std::size_t(1 + 2 * PluginsFilters::CChorus::kParamCount), shown.size());
        char const* const seventh = product.stereo ? "Spread" : "Phase";
        char const* const seventhValue = product.stereo ? "100 %" : "0 %";
        EXPECT_EQ(
            (std::vector<std::string>{"Bypass", "Gain", "+0.0 dB", "Dry", "100 %", "Wet", "50 %", "Delay", "20.00 ms",
                                      "Depth", "50 %", "Rate", "0.40 Hz", seventh, seventhValue, "Shape", "Sine "}),
            shown);
    }
}

TEST_F(FactorySkinTest, ItsMarginsAreEvenOnBothSidesAndItsLastRowsShowOnlyTheBackground)
{
    for (CProduct const& product : kProducts)
    {
        SCOPED_TRACE(product.name);
        CProductEditor editor(product);
        ASSERT_TRUE(editor.GUI().Open(m_Host.GetView()));
        editor.GUI().Show(true);
        Vela::Audio::Plugin::Testing::Pump();
        int const width = editor.GUI().GetSize().GetWidth();
        int const height = editor.GUI().GetSize().GetHeight();
        Platform::Cocoa::CMemorySurface const& surface = *m_WindowSystem->GetTopLevelSurfaces().back();
        ASSERT_LE(width, surface.GetGeometry().m_Width);
        ASSERT_LE(height, surface.GetGeometry().m_Height);

        // The title and the menu button; the knobs' arcs and the MIDI buttons.
        Vela::Testing::CPixelRect const header = DrawnBounds(surface, {0, 0, width, kHeaderHeight});
        Vela::Testing::CPixelRect const knobs = DrawnBounds(surface, {0, kHeaderHeight, width, height});
        ASSERT_LT(header.left, header.right);
        ASSERT_LT(knobs.left, knobs.right);
        int const margin = knobs.left;
        EXPECT_LE(12, margin);
        EXPECT_EQ(margin, width - knobs.right);
        EXPECT_EQ(margin, header.left);
        EXPECT_EQ(margin, width - header.right);
        // Under the values, only as much background as at the sides.
        EXPECT_EQ(margin, height - knobs.bottom);
    }
}

TEST_F(FactorySkinTest, ItsInformationReportHoldsOnlyTheLoadingSteps)
{
    // The skin and its pictures in a folder of their own, the skin asking for its report.
    Vela::Testing::CTemporaryFolder copy;
    std::filesystem::create_directories(copy / "Skins");
    for (auto const& entry : std::filesystem::directory_iterator(std::string(VELA_CHORUS_STEREO_DATA) + "/Skins"))
        std::filesystem::copy_file(entry.path(), copy / ("Skins/" + entry.path().filename().string()));
    std::string skin = Vela::Testing::ReadFileText(copy / "Skins/default.xml");
    std::size_t const open = skin.find("<SKIN ");
    ASSERT_NE(std::string::npos, open);
    skin.insert(open + 6, "show_info=\"true\" ");
    Vela::Testing::WriteFileText(copy / "Skins/default.xml", skin);

    CProductEditor editor({"Harrow's Chorus Test (Stereo)", copy.GetPath().c_str(), true});
    ASSERT_TRUE(editor.GUI().Open(m_Host.GetView()));
    Vela::Audio::Plugin::Testing::Pump();
    // Inside the host's effEditOpen the report waits for nobody.
    std::vector<Platform::Cocoa::AlertRecord> const& alerts = m_WindowSystem->GetAlerts();
    EXPECT_TRUE(alerts.empty());
    // A skin that the user picks reports as it asks: the build's report comes last (the
    // pre-parse, which knows the skin's wish from the first build now, reports before it).
    ASSERT_EQ(std::optional<bool>(true), Vela::Audio::Plugin::Testing::RunSkinLoad(editor.GUI()));
    // Its boxes open without waiting; the host's passes show them.
    for (int pass = 0; pass < 5; ++pass)
        Vela::Audio::Plugin::Testing::Pump();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ("Skin Parsing Info|Information logged during skin parsing:\n- Parsing the skin...\n"
              "- Pre-Linking objects (managing dynamic collections)...\n- Setting up collections count...\n"
              "- Linking objects...\n- Storing objects information...\n- Cleaning...\n- Building widgets...\n"
              "- Skin parsing successful",
              alerts.back().m_Content.m_MessageText + "|" + alerts.back().m_Content.m_InformativeText);
}

TEST_F(FactorySkinTest, ARightClickOnTheBackgroundOpensTheMainMenu)
{
    CProductEditor editor(kProducts[1]);
    ASSERT_TRUE(editor.GUI().Open(m_Host.GetView()));
    // As the host's editor shows it.
    editor.GUI().Show(true);
    Vela::Audio::Plugin::Testing::Pump();
    m_WindowSystem->GetMenus().Dismiss();

    // The gap in the header, between the title and the Bypass label.
    Platform::Cocoa::CMemorySurface* const surface = m_WindowSystem->GetTopLevelSurfaces().back();
    double time = 5000.0;
    for (Platform::Cocoa::InputKind const kind :
         {Platform::Cocoa::InputKind::PointerPress, Platform::Cocoa::InputKind::PointerRelease})
    {
        Platform::Cocoa::InputRecord record;
        record.m_Kind = kind;
        record.m_Position = {360, 20};
        record.m_Button = Platform::Cocoa::kRightButton;
        record.m_Time = (time += 1.0);
        surface->Deliver(record);
    }
    // The deferred action opens the menu, which the script answers at the next pass.
    Vela::Audio::Plugin::Testing::Pump();
    Vela::Audio::Plugin::Testing::Pump();

    std::vector<Platform::Cocoa::MenuRecord> const& menus = m_WindowSystem->GetMenus().GetRecords();
    ASSERT_EQ(1u, menus.size());
    std::vector<std::string> items;
    for (Platform::Cocoa::MenuItemRecord const& item : menus[0].m_Items)
        items.push_back(item.m_Separator ? "-" : item.m_HasSubmenu ? item.m_Title + " >" : item.m_Title);
    // The build names no web site: no web page items; the data folder holds the manual.
    EXPECT_EQ((std::vector<std::string>{"Presets >", "-", "Set Preset Skin...", "Use Global Skin", "-", "Undo", "Redo",
                                        "-", "Preset Settings...", "Global Settings...", "-", "User Manual", "-",
                                        "Legal Information", "About"}),
              items);
    EXPECT_EQ(Platform::Cocoa::MenuOutcome::Dismissed, menus[0].m_Outcome);
}
}
}

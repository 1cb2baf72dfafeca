// The chorus products' factory skin, as the build writes it into their data folders, loaded
// by the plug-in GUI over the real engines in the in-memory window system.
#include "Common/Vela/Audio/Plugin/Support/CHostParams.h"
#include "Plugins/Filters/CChorus.h"
#include "Plugins/Filters/CStereoChorus.h"
#include "SkinGUIHost.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/Audio/DSP/CFilterProductInfo.h"
#include "Vela/Audio/Plugin/CAudioPluginDescription.h"
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/SkinGUI/CAudioPluginSkinGUI.h"
#include "Vela/Audio/Plugin/TAudioPluginConfig.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::CAudioPluginSkinGUI;
using Vela::DataModel::GUIWidgets::CGUIParamTextWidget;

// The product's data folder of the build, for its skin and its Legal folder; every file the
// engine writes goes to a temporary folder.
class CBuildDataPaths : public Vela::Audio::Plugin::IAudioPluginDataPath
{
public:
    explicit CBuildDataPaths(Vela::Audio::Plugin::IPackageInfo const*)
        : m_Skin(s_DataFolder + "/Skins/default.xml")
        , m_Legal(s_DataFolder + "/Legal")
        , m_FactorySettings(s_DataFolder + "/global.pref")
        , m_Settings(s_WritableFolder + "/global.pref")
    {
    }
    char const* GetModelFilePath() const override { return ""; }
    char const* GetSharedModelFilePath() const override { return ""; }
    char const* GetGlobalModelFilePath() const override { return ""; }
    char const* GetManualFilePath() const override { return ""; }
    char const* GetAboutFilePath() const override { return ""; }
    char const* GetFactoryPresetsPath() const override { return ""; }
    char const* GetDefaultSkinFilePath() const override { return m_Skin.c_str(); }
    char const* GetLegalPath() const override { return m_Legal.c_str(); }
    char const* GetGlobalSettingsFilePath() const override { return m_Settings.c_str(); }
    char const* GetFactorySettingsFilePath() const override { return m_FactorySettings.c_str(); }
    char const* GetPreferencesPath() const override { return s_WritableFolder.c_str(); }
    char const* GetUserDataPath() const override { return s_WritableFolder.c_str(); }
    char const* GetUserPresetsPath() const override { return s_WritableFolder.c_str(); }

    // Set before the engine's settings are made.
    static inline std::string s_DataFolder;
    static inline std::string s_WritableFolder;

private:
    std::string m_Skin;
    std::string m_Legal;
    std::string m_FactorySettings;
    std::string m_Settings;
};

// Both products: their filters, names and data folders.
struct CProduct
{
    char const* name;
    char const* dataFolder;
    bool stereo;
};
CProduct const kProducts[] = {
    {"Harrow's Chorus Test (Stereo)", VELA_CHORUS_STEREO_DATA, true},
    {"Harrow's Chorus Test (Mono)", VELA_CHORUS_MONO_DATA, false},
};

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

// The plug-in GUI, its skin window and the skin build that a user starts in reach.
class CGUI : public CAudioPluginSkinGUI
{
public:
    using CAudioPluginSkinGUI::GetSkinWindow;
    using CAudioPluginSkinGUI::LoadSkinWithFallback;
};

// One product's engine with the plug-in GUI, its settings over the build's data folder.
class CProductEditor
{
public:
    explicit CProductEditor(CProduct const& product)
        : m_Product{"Harrow Audio", product.name, "4.1"}
    {
        CBuildDataPaths::s_DataFolder = product.dataFolder;
        CBuildDataPaths::s_WritableFolder = m_Folder.GetPath();
        m_Settings = std::make_unique<CSettings>(nullptr);
        m_GUI = new CGUI();
        Vela::Audio::Plugin::CAudioPluginDescription description;
        if (product.stereo)
            description.filter = new PluginsFilters::CStereoChorus();
        else
            description.filter = new PluginsFilters::CChorus();
        description.productInfo = &m_Product;
        description.gui = m_GUI;
        m_Engine = std::make_unique<Vela::Audio::Plugin::CAudioPluginInternalsBase>(description, *m_Settings);
        Vela::Testing::FillHostParams(m_Inputs, m_Engine->GetInputParamsInfo());
        Vela::Testing::FillHostParams(m_Extras, m_Engine->GetExtraParamsInfo());
        m_Engine->Connect(&m_Inputs, &m_Extras, nullptr, nullptr);
    }
    ~CProductEditor()
    {
        m_GUI->Close();
        Vela::Audio::Plugin::Testing::Pump();
    }

    CGUI& GUI() { return *m_GUI; }

private:
    using CSettings = Vela::Audio::Plugin::TAudioPluginConfig<CBuildDataPaths>;

    Vela::Testing::CTemporaryFolder m_Folder;
    Vela::Audio::DSP::CFilterProductInfo m_Product;
    std::unique_ptr<CSettings> m_Settings;
    Vela::Testing::CHostParams m_Inputs;
    Vela::Testing::CHostParams m_Extras;
    std::unique_ptr<Vela::Audio::Plugin::CAudioPluginInternalsBase> m_Engine;
    // Owned by the engine.
    CGUI* m_GUI = nullptr;
};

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
    Vela::Audio::Plugin::Testing::CHostWindow m_Host{100.0};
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
                  editor.GUI().GetCurrentSkinFile().GetString());
        // No parse report, no fallback: not a single box.
        EXPECT_TRUE(m_WindowSystem->GetAlerts().empty());
        EXPECT_EQ(720, editor.GUI().GetSize().GetWidth());
        EXPECT_EQ(200, editor.GUI().GetSize().GetHeight());

        std::vector<CGUIParamTextWidget*> texts;
        FindTexts(editor.GUI().GetSkinWindow(), texts);
        std::vector<std::string> shown;
        for (CGUIParamTextWidget* text : texts)
            shown.push_back(text->GetTextViewer().GetValue());
        char const* const seventh = product.stereo ? "Spread" : "Phase";
        char const* const seventhValue = product.stereo ? "100 %" : "0 %";
        EXPECT_EQ(
            (std::vector<std::string>{"Bypass", "Gain", "+0.0 dB", "Dry", "100 %", "Wet", "50 %", "Delay", "20.00 ms",
                                      "Depth", "50 %", "Rate", "0.40 Hz", seventh, seventhValue, "Shape", "Sine "}),
            shown);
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
    // The build names no web site: no web page items.
    EXPECT_EQ(
        (std::vector<std::string>{"Presets >", "-", "Set Preset Skin...", "Use Global Skin", "-", "Undo", "Redo", "-",
                                  "Preset Settings...", "Global Settings...", "-", "Legal Information", "About"}),
        items);
    EXPECT_EQ(Platform::Cocoa::MenuOutcome::Dismissed, menus[0].m_Outcome);
}
}
}

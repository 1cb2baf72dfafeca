/*
 * Checks what the SKIN element's attributes do to the window that hosts the skin: its background,
 * size, texts, switches, opacity and right click action. A test writes a one-element skin file,
 * parses it through a CSkinBuild of its own and then reads what the recording window and the list
 * of openings kept. The window keeps values as optionals, so a setter that was never called
 * differs from one called with false or 0. The build must register its openings list before
 * parsing, because the background of a light skin is reached through the adapter queued there.
 */
#include "CRecordingMessageLog.h"
#include "SkinUIFakes.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/CSkinParser.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CSkinUIFactory.h"
#include "Vela/DataModel/Objects/CAction.h"
#include "Vela/DataModel/Objects/EParamType.h"
#include "Vela/GUI/CLightWidgetAdapter.h"
#include "Vela/GUI/CResourcesManager.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Graphics/CColorDrawer.h"
#include "Vela/Graphics/CDIBBitmap.h"
#include "Vela/Graphics/CImageGraphics.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/IRGBPixelAccess.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::AppEngine;
using Vela::AppEngine::Testing::CRecordingSkinWindow;
using Vela::Core::C2DSize;
using Vela::DataModel::Objects::IConstAction;
using Vela::Graphics::CRGBColor;

// Keeps null apart from an empty text, and owns its copy so that the caller's pointer need not
// stay valid.
std::optional<std::string> Copy(char const* text)
{
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// The colour the drawer paints over white.
CRGBColor DrawnColor(Vela::Graphics::I2DGraphics& drawer)
{
    // The white fill comes first, so a drawer that paints nothing yields white, which differs from
    // the black and orange the cases expect.
    Vela::Graphics::CDIBBitmap bitmap(C2DSize(4, 4), 32);
    std::unique_ptr<Vela::Graphics::IDrawSurface> const surface(bitmap.GetDrawSurface());
    Vela::Graphics::CColorDrawer white(CRGBColor(255, 255, 255), false);
    white.SetSize({4, 4});
    white.Draw(*surface, nullptr);
    // The drawer keeps this 4 by 4 size afterwards, so anything that depends on its size has to be
    // checked before this call.
    drawer.SetSize({4, 4});
    drawer.Draw(*surface, nullptr);
    std::unique_ptr<Vela::Graphics::IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
    return access->GetPixel({1, 1});
}

// A skin window that keeps what SKIN tells it; it starts at 300 by 200.
class CSkinElementWindow : public CRecordingSkinWindow
{
public:
    explicit CSkinElementWindow(Vela::Core::IMessageLog* log)
        : CRecordingSkinWindow(log)
    {
        // The case that gives an image and a width alone needs this start: it expects 100 by 200,
        // with the 200 coming from here.
        SetSize({300, 200});
    }

    void SetAuthor(char const* author) override { m_Author = Copy(author); }
    void SetComment(char const* comment) override { m_Comment = Copy(comment); }
    void SetName(char const* name) override { m_Name = Copy(name); }
    void SetLanguageVersion(char const* version) override { m_LanguageVersion = Copy(version); }
    void SetEngineLanguageVersion(char const* version) override { m_EngineLanguageVersion = Copy(version); }
    void SetShowInfos(bool show) override { m_ShowInfos = show; }
    void SetShowWarnings(bool show) override { m_ShowWarnings = show; }
    void SetRefreshPriority(int priority) override { m_RefreshPriority = priority; }
    // Takes ownership. The pointer stays null in light mode, and GetBackground uses that to tell
    // the two modes apart.
    void SetBackground(std::unique_ptr<Vela::Graphics::I2DGraphics> background) override
    {
        m_Background = std::move(background);
    }
    void SetOpacity(double opacity) override { m_Opacity = opacity; }
    // Reports full opacity until the skin sets one, while m_Opacity itself still shows that
    // nothing was set.
    double GetOpacity() const override { return m_Opacity.value_or(1.0); }
    // Appends nulls too, so the list shows binding and unbinding in order, and an empty list means
    // the setter was not called.
    void SetRightClickAction(IConstAction* action) override { m_RightClickActions.push_back(action); }

    std::optional<std::string> m_Author;
    std::optional<std::string> m_Comment;
    std::optional<std::string> m_Name;
    std::optional<std::string> m_LanguageVersion;
    std::optional<std::string> m_EngineLanguageVersion;
    std::optional<bool> m_ShowInfos;
    std::optional<bool> m_ShowWarnings;
    std::optional<int> m_RefreshPriority;
    std::unique_ptr<Vela::Graphics::I2DGraphics> m_Background;
    std::optional<double> m_Opacity;
    std::vector<IConstAction*> m_RightClickActions;
};

// Keeps the queued openings unrun: the adapters that the skin placed.
class COpenings : public ISkinWidgetOpenList
{
public:
    // The command is stored without being run, so nothing is opened. The widget is only pointed
    // to, and its owner must keep it alive while a test looks at it.
    void AddOpenedWidget(Vela::GUI::IChildCreate& widget, std::unique_ptr<Vela::Core::ICommand> command) override
    {
        m_Widgets.push_back(&widget);
        m_Commands.push_back(std::move(command));
    }
    // Ignored, so the count in m_Widgets is the number of widgets ever queued.
    void RemoveOpenedWidget(Vela::GUI::IChildCreate&) override {}

    std::vector<Vela::GUI::IChildCreate*> m_Widgets;
    std::vector<std::unique_ptr<Vela::Core::ICommand>> m_Commands;
};

// One build of a skin on a window of its own.
struct CSkinBuild
{
    // Has to happen before Parse, which is when the adapters are queued.
    CSkinBuild() { factory.GetElementsHandler().SetWidgetOpenList(&openings); }

    // The background: the window's in system mode, else the light widget of the one adapter.
    Vela::Graphics::I2DGraphics* GetBackground() const
    {
        if (window.m_Background != nullptr)
            return window.m_Background.get();
        // Light mode places exactly one adapter for the background; with another number there is
        // no telling which one is meant, and null makes the test's assertion fail.
        if (openings.m_Widgets.size() != 1)
            return nullptr;
        auto* const adapter = dynamic_cast<Vela::GUI::CLightWidgetAdapter*>(openings.m_Widgets.front());
        return adapter != nullptr ? adapter->GetRootLightWidget()->GetDrawer() : nullptr;
    }
    // Searches for the read-only class, which finds "window.loaded" as well as the settable
    // "window.opacity".
    ModelObjects::CConstParam* Find(char const* name)
    {
        return FindModelObject<ModelObjects::CConstParam>(window.m_SkinData.GetModel().GetAllObjects(), name, false);
    }

    // Destruction runs from the bottom up: the factory goes before the openings it points to, and
    // the queued commands go before the window.
    Vela::Testing::CRecordingMessageLog log;
    CSkinParser parser{&log};
    CSkinElementWindow window{&log};
    COpenings openings;
    CSkinUIFactory factory{&log, parser, window, Vela::GUI::CResourcesManager::GetInstance()};
};

class SkinElementTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, Vela::Testing::InstallTestWindowSystem());
        Vela::Testing::CPNGPicture picture;
        picture.width = 30;
        picture.height = 20;
        // Three samples for each of the 30 by 20 pixels, 1800 bytes in all. This size returns as
        // {30, 20} where the image sets the window's size.
        picture.samples.assign(30 * 20 * 3, 0x80);
        ASSERT_TRUE(Vela::Testing::WritePNG(folder / "back.png", picture));
    }

    // Builds "<SKIN" + attributes + ">" + content + "</SKIN>".
    bool Build(CSkinBuild& build, std::string const& attributes, std::string const& content = "")
    {
        // The skin lies beside back.png, so the cases can name the picture without a path. A later
        // build in the same test replaces the file.
        std::string const path = folder / "skin.xml";
        Vela::Testing::WriteFileText(path, "<SKIN " + attributes + ">" + content + "</SKIN>");
        return build.factory.Parse(path.c_str());
    }

    // Lives as long as the fixture, so what the builds in a test body autorelease is let go only
    // after those builds are destroyed.
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    Vela::Testing::CTemporaryFolder folder;
};

TEST_F(SkinElementTest, TheBackgroundModeAndSizeFollowTheSkinsAttributes)
{
    // Marks a case that expects a plain colour. Other background values are the image's draw mode:
    // 0 for the default, 1 for repeated and 2 for stretched, which wins when both are asked for.
    int constexpr kColor = -1;
    struct Case
    {
        char const* name;
        char const* attributes;
        bool system;
        int background;
        C2DSize size;
        // Black is what a skin without a usable image or colour paints.
        CRGBColor color = CRGBColor(0, 0, 0);
    };
    // Flags count by exact word: repeat='True' does not repeat, and light_mode='no' stays light. A
    // repeated or stretched image gives the window no size, unlike a plain one. A missing image
    // falls back to the colour, where #FF8000 is 255, 128, 0, and the build still succeeds.
    Case const cases[] = {
        // No size anywhere: the window follows its content, here none.
        {"no attributes", "", false, kColor, {0, 0}},
        {"image", "background_image='back.png'", false, 0, {30, 20}},
        {"repeated image", "background_image='back.png' repeat='true'", false, 1, {0, 0}},
        {"Repeated image", "background_image='back.png' repeat='True'", false, 0, {30, 20}},
        // The window keeps its present height.
        {"image, width alone", "background_image='back.png' width='100'", false, 0, {100, 200}},
        {"stretched and repeated image", "background_image='back.png' stretch='true' repeat='true'", false, 2, {0, 0}},
        {"missing image",
         "background_image='none.png' background_color='#FF8000'",
         false,
         kColor,
         {0, 0},
         CRGBColor(255, 128, 0)},
        {"light_mode false", "light_mode='false' width='120' height='90'", true, kColor, {120, 90}},
        {"light_mode no", "light_mode='no' width='120' height='90'", false, kColor, {120, 90}},
        {"system_widget true, image", "system_widget='true' background_image='back.png'", true, 0, {30, 20}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSkinBuild build;
        EXPECT_TRUE(Build(build, c.attributes));
        // The two modes exclude each other: a system background is handed to the window and queues
        // no adapter, while a light one queues one adapter and leaves the window's background
        // null.
        EXPECT_EQ(c.system, build.window.m_Background != nullptr);
        EXPECT_EQ(c.system ? 0U : 1U, build.openings.m_Widgets.size());
        EXPECT_EQ(c.size, build.window.GetSize());
        Vela::Graphics::I2DGraphics* const background = build.GetBackground();
        ASSERT_NE(nullptr, background);
        if (c.background == kColor)
        {
            EXPECT_NE(nullptr, dynamic_cast<Vela::Graphics::CColorDrawer*>(background));
            // Checked ahead of DrawnColor, which changes the drawer's size.
            EXPECT_TRUE(background->HitTest({0, 0}));
            EXPECT_EQ(c.color, DrawnColor(*background));
        }
        else
        {
            auto* const image = dynamic_cast<Vela::Graphics::CImageGraphics*>(background);
            ASSERT_NE(nullptr, image);
            EXPECT_EQ(c.background, image->GetDrawMode());
        }
        // The root cell must exist and have its layout active in both modes, even when the skin
        // has no content.
        ASSERT_NE(nullptr, build.factory.GetElementsHandler().GetRootCell());
        EXPECT_TRUE(build.factory.GetElementsHandler().GetRootCell()->IsLayoutActive());
    }
}

TEST_F(SkinElementTest, TheWindowTakesTheSkinsTextsSwitchesAndPriorityByExactText)
{
    struct Case
    {
        char const* name;
        char const* attributes;
        bool showInfos;
        bool showWarnings;
        std::optional<int> priority;
    };
    // Infos are off unless the word is exactly "true", and warnings are on unless it is exactly
    // "false". For the priority, an absent attribute means no call at all, while an unknown word
    // such as "High" is passed on as 0.
    Case const cases[] = {
        {"none", "", false, true, std::nullopt},
        {"show_info true", "show_info='true'", true, true, std::nullopt},
        {"show_info TRUE", "show_info='TRUE'", false, true, std::nullopt},
        {"show_warnings no", "show_warnings='no'", false, true, std::nullopt},
        {"show_warnings false", "show_warnings='false'", false, false, std::nullopt},
        {"refresh_priority normal", "refresh_priority='normal'", false, true, 1},
        {"refresh_priority high", "refresh_priority='high'", false, true, 2},
        {"refresh_priority High", "refresh_priority='High'", false, true, 0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSkinBuild build;
        EXPECT_TRUE(Build(build, c.attributes));
        // An unset optional equals neither true nor false, so this also proves that the window is
        // told in each case, even without the attribute.
        EXPECT_EQ(c.showInfos, build.window.m_ShowInfos);
        EXPECT_EQ(c.showWarnings, build.window.m_ShowWarnings);
        EXPECT_EQ(c.priority, build.window.m_RefreshPriority);
        // The engine's own version reaches the window whatever the skin says, separately from the
        // language_version that the skin declares.
        EXPECT_EQ(std::string("1.9.2"), build.window.m_EngineLanguageVersion);
        // Neither the window's opacity nor its published properties without a word of them.
        EXPECT_EQ(std::nullopt, build.window.m_Opacity);
        EXPECT_EQ(nullptr, build.Find("window.opacity"));
        EXPECT_EQ(nullptr, build.Find("window.loaded"));
    }
    CSkinBuild build;
    EXPECT_TRUE(Build(build, "name='Chorus' author='Vela' comment='Wide' language_version='1.9'"));
    EXPECT_EQ(std::string("Chorus"), build.window.m_Name);
    EXPECT_EQ(std::string("Vela"), build.window.m_Author);
    EXPECT_EQ(std::string("Wide"), build.window.m_Comment);
    EXPECT_EQ(std::string("1.9"), build.window.m_LanguageVersion);
    CSkinBuild bare;
    EXPECT_TRUE(Build(bare, ""));
    // Copy turns null into nullopt, so this holds both for a setter called with null and for one
    // never called.
    EXPECT_EQ(std::nullopt, bare.window.m_Name);
    EXPECT_EQ(std::nullopt, bare.window.m_LanguageVersion);
}

TEST_F(SkinElementTest, TheWindowOpacityIsClampedAndPublishedWhenReferenced)
{
    struct Case
    {
        char const* text;
        std::optional<double> opacity;
    };
    // Percentages and plain fractions are both read, then clamped to 0 through 1: "150%" is 1.5
    // and becomes 1. An empty text leaves the window alone, whereas an unreadable word sets full
    // opacity.
    Case const cases[] = {
        {"50%", 0.5}, {"0.5", 0.5}, {"150%", 1.0}, {"-1", 0.0}, {"", std::nullopt}, {"dim", 1.0},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.text);
        CSkinBuild build;
        EXPECT_TRUE(Build(build, std::string("window.opacity='") + c.text + "'"));
        EXPECT_EQ(c.opacity, build.window.m_Opacity);
    }

    CSkinBuild build;
    // The links name the window's properties, and that reference is what publishes them. The
    // previous test, which has no such links, finds neither.
    EXPECT_TRUE(Build(build, "window.opacity='40%'",
                      "<PARAM id='o' max='1'/><PARAM_LINK from='window.opacity' to='o'/>"
                      "<PARAM id='l' max='1'/><PARAM_LINK from='window.loaded' to='l'/>"));
    ModelObjects::CConstParam* const opacity = build.Find("window.opacity");
    ModelObjects::CConstParam* const loaded = build.Find("window.loaded");
    ASSERT_NE(nullptr, opacity);
    ASSERT_NE(nullptr, loaded);
    EXPECT_STREQ("Window Opacity", opacity->GetInfo().GetName());
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeReal, opacity->GetInfo().GetType());
    // The default is the opacity the skin asked for, 0.4 from "40%", and not the window's initial
    // 1.
    EXPECT_DOUBLE_EQ(0.4, opacity->GetInfo().GetDefault());
    EXPECT_DOUBLE_EQ(0.4, opacity->GetValue());
    char* text = nullptr;
    // The converter allocates the text and the caller frees it with delete[]. The pointer is
    // reused for a second conversion below, so the first text must be freed before that.
    opacity->GetInfo().GetValueToText()->ValueToText(0.25, text);
    EXPECT_STREQ("0.25", text);
    delete[] text;
    // The settable class is needed for writing. The new value must pass through the parameter to
    // the window's SetOpacity.
    FindModelObject<ModelObjects::CParam>(build.window.m_SkinData.GetModel().GetAllObjects(), "window.opacity", false)
        ->SetValue(0.75);
    EXPECT_EQ(0.75, build.window.m_Opacity);

    EXPECT_STREQ("Window Loaded", loaded->GetInfo().GetName());
    EXPECT_EQ(Vela::DataModel::Objects::kParamTypeBoolean, loaded->GetInfo().GetType());
    // The same name was found above as a read-only parameter, so a skin can follow the loaded
    // state but cannot set it.
    EXPECT_EQ(nullptr, FindModelObject<ModelObjects::CParam>(build.window.m_SkinData.GetModel().GetAllObjects(),
                                                             "window.loaded", false));
    loaded->GetInfo().GetValueToText()->ValueToText(1.0, text);
    EXPECT_STREQ("Loaded", text);
    delete[] text;
}

TEST_F(SkinElementTest, TheRightClickActionIsBoundAtTheLinkPassAndUnboundWithTheSkin)
{
    CSkinBuild absent;
    EXPECT_TRUE(Build(absent, ""));
    // Without the attribute the window is still told once, with null. Clear then has nothing to
    // unbind and must not add a second call.
    EXPECT_EQ(std::vector<IConstAction*>{nullptr}, absent.window.m_RightClickActions);
    absent.window.m_SkinData.Clear();
    EXPECT_EQ(1U, absent.window.m_RightClickActions.size());

    CSkinBuild empty;
    EXPECT_TRUE(Build(empty, "right_click_action=''"));
    // An empty attribute is not the same as an absent one: it binds the model's placeholder
    // action, so Clear has to unbind it with a null.
    IConstAction* const placeholder = &empty.window.m_SkinData.GetModel().GetPlaceholderAction();
    EXPECT_EQ(std::vector<IConstAction*>{placeholder}, empty.window.m_RightClickActions);
    empty.window.m_SkinData.Clear();
    EXPECT_EQ((std::vector<IConstAction*>{placeholder, nullptr}), empty.window.m_RightClickActions);

    CSkinBuild named;
    auto* const action = new Vela::DataModel::Objects::CAction(nullptr, false);
    // The action must be in the model before the build, because the link pass looks its name up
    // there. After Clear the pointer serves only for comparing addresses.
    ASSERT_TRUE(named.window.m_SkinData.GetModel().AddAction("menu", action, true));
    EXPECT_TRUE(Build(named, "right_click_action='menu'"));
    EXPECT_EQ(std::vector<IConstAction*>{action}, named.window.m_RightClickActions);
    named.window.m_SkinData.Clear();
    EXPECT_EQ((std::vector<IConstAction*>{action, nullptr}), named.window.m_RightClickActions);

    // An unknown action is reported by the link pass and leaves the window as it was.
    CSkinBuild unknown;
    EXPECT_FALSE(Build(unknown, "right_click_action='nothing'"));
    // Empty, not a single null as in the absent case: the failed lookup ends without calling the
    // setter.
    EXPECT_TRUE(unknown.window.m_RightClickActions.empty());
}
}
}

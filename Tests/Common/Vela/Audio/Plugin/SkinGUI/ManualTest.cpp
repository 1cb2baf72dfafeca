// The user manual as the build typesets it into the data folders, read back as text the way a
// user copies it out of the PDF, against the menus and tabs of the real editor.
#include "ProductEditorTesting.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/DataModel/Objects/IAction.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Audio::Plugin::Testing::CProduct;
using Vela::Audio::Plugin::Testing::CProductEditor;
using Vela::Audio::Plugin::Testing::kProducts;
using Vela::Audio::Plugin::Testing::Pump;

// The PDF's text as poppler's pdftotext gives it, line by line in reading order; empty when it
// cannot run.
std::string ReadPDFText(std::string const& path)
{
    std::string text;
    FILE* const pipe = popen(("pdftotext -enc UTF-8 '" + path + "' - 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return text;
    char buffer[4096];
    for (std::size_t read; (read = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        text.append(buffer, read);
    pclose(pipe);
    return text;
}

// The names that the manual's source marks as the editor's menu items and tabs.
std::set<std::string> ReadMarkedItems(std::string const& source)
{
    std::set<std::string> marked;
    std::string const mark = "\\*[item ";
    for (std::size_t at = source.find(mark); at != std::string::npos; at = source.find(mark, at + 1))
    {
        std::size_t const start = at + mark.size();
        bool const quoted = source[start] == '"';
        std::size_t const end = source.find(quoted ? "\"]" : "]", start + 1);
        marked.insert(source.substr(quoted ? start + 1 : start, end - (quoted ? start + 1 : start)));
    }
    return marked;
}

// The titles of the items, of their sub-menus' too.
void CollectTitles(std::vector<Platform::Cocoa::MenuItemRecord> const& items, std::set<std::string>& titles)
{
    for (Platform::Cocoa::MenuItemRecord const& item : items)
    {
        if (item.m_Separator)
            continue;
        titles.insert(item.m_Title);
        CollectTitles(item.m_Submenu, titles);
    }
}

class ManualTest : public testing::Test
{
protected:
    void SetUp() override { m_WindowSystem->GetMenus().Reset(); }
    void TearDown() override
    {
        Pump();
        m_WindowSystem->GetMenus().Reset();
    }

    // Runs the skin's action with the menu it opens dismissed; that menu's items, or none.
    std::vector<Platform::Cocoa::MenuItemRecord> OpenMenu(CProductEditor& editor, char const* action)
    {
        auto* const found = Vela::AppEngine::FindModelObject<Vela::DataModel::Objects::IConstAction>(
            editor.GUI().GetSkinWindow().GetSkinData().GetModel().GetAllObjects(), action, false);
        EXPECT_NE(nullptr, found) << action;
        if (found == nullptr)
            return {};
        m_WindowSystem->GetMenus().Dismiss();
        found->Execute();
        // The deferred action opens the menu, which the script answers at the next pass.
        Pump();
        Pump();
        std::vector<Platform::Cocoa::MenuRecord> const& menus = m_WindowSystem->GetMenus().GetRecords();
        return menus.empty() ? std::vector<Platform::Cocoa::MenuItemRecord>() : menus.back().m_Items;
    }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Audio::Plugin::Testing::CHostWindow m_Host{100.0};
};

TEST_F(ManualTest, PathsCopiedFromThePDFArePlainASCIIOnOneLineEach)
{
    std::string const text = ReadPDFText(std::string(VELA_CHORUS_STEREO_DATA) + "/manual.pdf");
    ASSERT_FALSE(text.empty()) << "pdftotext could not read the manual (scripts/install-deps installs it)";
    for (char const* const path : {"~/.vst", "chorus-stereo.so", "chorus-mono.so", "chorus-stereo data",
                                   "chorus-mono data", "~/Documents/Harrow Audio/Harrow's Chorus 4/Stereo/Presets",
                                   "~/Documents/Harrow Audio/Harrow's Chorus 4/Stereo/Skins"})
    {
        SCOPED_TRACE(path);
        EXPECT_NE(std::string::npos, text.find(path));
    }
    // No raised small tilde (U+02DC) and no line that ends in a hyphen: nothing is hyphenated.
    EXPECT_EQ(std::string::npos, text.find("\xCB\x9C"));
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; start = end + 1, end = text.find('\n', start))
        EXPECT_FALSE(end > start && text[end - 1] == '-') << text.substr(start, end - start);
}

TEST_F(ManualTest, ItNamesEveryMenuItemAndTabThatTheEditorShowsAndNoOther)
{
    std::string const text = ReadPDFText(std::string(VELA_CHORUS_STEREO_DATA) + "/manual.pdf");
    ASSERT_FALSE(text.empty()) << "pdftotext could not read the manual (scripts/install-deps installs it)";
    std::set<std::string> shown;
    for (CProduct const& product : kProducts)
    {
        SCOPED_TRACE(product.name);
        CProductEditor editor(product);
        ASSERT_TRUE(editor.GUI().Open(m_Host.GetView()));
        editor.GUI().Show(true);
        Pump();
        // The main menu with its sub-menus, and a knob's MIDI menu.
        CollectTitles(OpenMenu(editor, "OpenMenu"), shown);
        CollectTitles(OpenMenu(editor, "Show_dsp.input1_ControlSetup"), shown);
        // The settings dialogs show "Control Output" only for a plug-in with output values.
        EXPECT_EQ(0, editor.Engine().GetExtraParamsInfo().GetCount());
    }
    for (char const* const tab : {"General", "Control Input"})
        shown.insert(tab);
    // Without a user preset and a history, the menus show no other names.
    EXPECT_EQ(std::set<std::string>({"About",
                                     "Classic Chorus",
                                     "Control Input",
                                     "Copy",
                                     "Deep Vibrato",
                                     "Enable Automation",
                                     "Factory Presets",
                                     "General",
                                     "Global Settings...",
                                     "Legal Information",
                                     "Load...",
                                     "Lush Ensemble",
                                     "MIDI Learn",
                                     "MIDI Unlearn",
                                     "Paste",
                                     "Preset Settings...",
                                     "Presets",
                                     "Redo",
                                     "Reset Default",
                                     "Save As Default",
                                     "Save As...",
                                     "Set Preset Skin...",
                                     "Settings...",
                                     "Slow Shimmer",
                                     "Subtle Doubling",
                                     "Undo",
                                     "Use Global Skin",
                                     "User Manual",
                                     "Wide Ensemble"}),
              shown);

    // The source marks exactly those names, and the PDF holds each of them.
    EXPECT_EQ(shown, ReadMarkedItems(Vela::Testing::ReadFileText(VELA_MANUAL_SOURCE)));
    for (std::string const& name : shown)
        EXPECT_NE(std::string::npos, text.find(name)) << name;
    EXPECT_EQ(std::string::npos, text.find("Control Output"));
}
}
}

#pragma once

#include "CHostedChorus.h"
#include "ChorusProducts.h"

#include "Platform/VST2/AudioMasterOpcodes.h"
#include "Support/FileText.h"
#include "Support/PNG/PNGFiles.h"
#include "Support/RequireX11Display.h"
#include "VSTTestHost/CEditorWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace VelaExt::VSTPlugin::Testing
{
using Platform::VST2::VstInt32;
using VSTTestHost::CEditorWindow;
using VSTTestHost::CHostedPlugin;

// The test skin: a fixed size, a background, and one knob of a grey film strip on "dsp.input3".
inline int constexpr kTestSkinWidth = 300;
inline int constexpr kTestSkinHeight = 150;
inline std::uint32_t constexpr kTestBackground = 0x103050U;
inline std::uint32_t constexpr kKnobGrey = 0xC0C0C0U;
inline int constexpr kKnobSize = 20;
inline int constexpr kKnobFrames = 61;
inline char const* const kTestSkin =
    "<SKIN language_version='1.9.2' width='300' height='150' background_color='#103050'>"
    "<IMAGE_PARAM_KNOB param_id='dsp.input3' image='knob.png' images_count='61'/>"
    "</SKIN>";
// How long a test waits for what an editor shows.
inline int constexpr kWaitMilliseconds = 3000;

// The built plug-ins as hosts load them, with a display for their editors.
class CChorusEditorX11Fixture : public CHostedChorus
{
protected:
    void SetUp() override { VELA_REQUIRE_X11_DISPLAY(); }

    // Copies of both libraries whose data folders hold the test skin, or the one given, as
    // the default skin, and the build's about skin when asked; each call's in a folder of its
    // own.
    std::vector<std::string> CopyWithTestSkin(char const* skin = kTestSkin, bool aboutSkin = false)
    {
        Vela::Testing::CPNGPicture strip;
        strip.width = kKnobSize;
        strip.height = kKnobSize * kKnobFrames;
        strip.samples.assign(static_cast<std::size_t>(strip.width * strip.height * 3), 0xC0);
        std::filesystem::path const folder = m_Libraries / std::to_string(m_Copies++);
        std::filesystem::create_directories(folder);
        std::vector<std::string> copies;
        for (CChorusProduct const& product : kChorusProducts)
        {
            std::filesystem::path const source(product.path);
            std::string const copy = folder / source.filename();
            std::filesystem::copy_file(source, copy);
            std::string const data = folder / (source.stem().string() + " data");
            for (char const* folder : {"Presets", "Model", "About", "Legal"})
                std::filesystem::create_directories(data + "/" + folder);
            if (aboutSkin)
                std::filesystem::copy(source.parent_path() / (source.stem().string() + " data") / "About",
                                      data + "/About");
            std::string const skins = data + "/Skins";
            std::filesystem::create_directories(skins);
            Vela::Testing::WriteFileText(skins + "/default.xml", skin);
            EXPECT_TRUE(Vela::Testing::WritePNG(skins + "/knob.png", strip));
            copies.push_back(copy);
        }
        return copies;
    }

    // Idles the editor until its window shows the colour at the point.
    static bool WaitForPixel(CEditorWindow& editor, int x, int y, std::uint32_t colour)
    {
        return editor.Idle(kWaitMilliseconds, [&] { return editor.GetWindow()->ReadPixel(x, y) == colour; });
    }

    static void WritePicture(CEditorWindow& editor, char const* name)
    {
        EXPECT_TRUE(editor.GetWindow()->WritePNG(testing::TempDir() + name));
    }

    // Idles the editor until a pixel of the colour shows, and answers where the first one is.
    static bool FindColour(CEditorWindow& editor, std::uint32_t colour, int& x, int& y)
    {
        return editor.Idle(kWaitMilliseconds,
                           [&]
                           {
                               std::vector<std::uint32_t> pixels;
                               if (!editor.GetWindow()->ReadPixels(pixels))
                                   return false;
                               for (std::size_t index = 0; index < pixels.size(); ++index)
                               {
                                   if (pixels[index] == colour)
                                   {
                                       x = static_cast<int>(index % kTestSkinWidth);
                                       y = static_cast<int>(index / kTestSkinWidth);
                                       return true;
                                   }
                               }
                               return false;
                           });
    }

    // The host's calls of edits of the parameter: begin, automate and end edit.
    static std::vector<VstInt32> EditCalls(CHostedPlugin& plugin, VstInt32 index)
    {
        std::vector<VstInt32> edits;
        for (VSTTestHost::CHostCall const& call : plugin.Host().GetCalls())
        {
            bool const isEdit = call.opcode == Platform::VST2::audioMasterBeginEdit ||
                                call.opcode == Platform::VST2::audioMasterEndEdit ||
                                call.opcode == Platform::VST2::audioMasterAutomate;
            if (isEdit && call.index == index)
                edits.push_back(call.opcode);
        }
        return edits;
    }

    // The key pressed and released, the editor idled a little after each.
    static void TypeKey(CEditorWindow& editor, char const* name)
    {
        editor.GetWindow()->SetKey(name, true);
        editor.Idle(20);
        editor.GetWindow()->SetKey(name, false);
        editor.Idle(20);
    }

    // Opens the editor and idles it until the test skin's background shows.
    testing::AssertionResult OpenShowingTheSkin(CEditorWindow& editor)
    {
        std::string error;
        if (!editor.Open(error))
            return testing::AssertionFailure() << error;
        if (!WaitForPixel(editor, 150, 140, kTestBackground))
            return testing::AssertionFailure() << "the test skin's background did not show";
        return testing::AssertionSuccess();
    }

    // Loads each product with the test skin and hands the check its plug-in and the editor's
    // rectangle, asked for before any opening.
    void ForEachProductsRectangle(std::function<void(CHostedPlugin& plugin, int width, int height)> const& check)
    {
        for (std::string const& copy : CopyWithTestSkin())
        {
            SCOPED_TRACE(copy);
            CHostedPlugin* const plugin = Load(copy.c_str());
            ASSERT_NE(nullptr, plugin);
            int width = 0;
            int height = 0;
            ASSERT_TRUE(plugin->EditGetRect(width, height));
            check(*plugin, width, height);
        }
    }

    Vela::Testing::CTemporaryFolder m_Libraries;
    int m_Copies = 0;
};

// What a person does in an editor: clicks, keys, and the menus and dialogs they open.
inline bool WaitForShown(CEditorWindow& editor, int shown)
{
    return editor.Idle(kWaitMilliseconds, [&] { return editor.GetWindow()->CountShownScreenWindows() == shown; });
}

inline bool Click(CEditorWindow& editor, int button, int x, int y)
{
    Platform::HostWindow::CHostWindow& window = *editor.GetWindow();
    if (!window.MovePointer(x, y))
        return false;
    editor.Idle(30);
    window.SetButton(button, true);
    editor.Idle(30);
    window.SetButton(button, false);
    return true;
}

inline void Press(CEditorWindow& editor, char const* key)
{
    editor.GetWindow()->SetKey(key, true);
    editor.Idle(20);
    editor.GetWindow()->SetKey(key, false);
    editor.Idle(20);
}

// A right click on the background, high enough that the menu shows over the editor.
inline bool OpenMainMenu(CEditorWindow& editor, int shownBefore)
{
    return Click(editor, 3, 150, 30) && WaitForShown(editor, shownBefore + 1);
}

// Return on the open menu's highlighted item; the item's window shows once the menu closed,
// maybe within the pass that closed the menu. The key goes at once, as a person's does: held,
// it would repeat into the window, whose default button Return presses.
inline bool ChooseMenuItem(CEditorWindow& editor, int shownBefore)
{
    Press(editor, "Return");
    return WaitForShown(editor, shownBefore + 1);
}

// The main menu's item that many items above its end.
inline bool OpenMainMenuItem(CEditorWindow& editor, int shownBefore, int fromEnd)
{
    if (!OpenMainMenu(editor, shownBefore))
        return false;
    for (int item = 0; item < fromEnd; ++item)
        Press(editor, "Up");
    return ChooseMenuItem(editor, shownBefore);
}

// The main menu's last item, "About": a box tells without an about skin, the skin's dialog
// shows with one.
inline bool OpenAbout(CEditorWindow& editor, int shownBefore)
{
    return OpenMainMenuItem(editor, shownBefore, 1);
}

// Above "Legal Information" (the data folder has no manual and the product no web site).
inline bool OpenGlobalSettings(CEditorWindow& editor, int shownBefore)
{
    return OpenMainMenuItem(editor, shownBefore, 3);
}

// The Presets menu's "Load...": the main menu's first item, then its sub-menu's first.
inline bool OpenLoadPresetPanel(CEditorWindow& editor, int shownBefore)
{
    if (!OpenMainMenu(editor, shownBefore))
        return false;
    Press(editor, "Down");
    Press(editor, "Right");
    if (!WaitForShown(editor, shownBefore + 2))
        return false;
    return ChooseMenuItem(editor, shownBefore);
}
}

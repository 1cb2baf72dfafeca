// A skin file through the skin window that the editor shows, on the in-memory window system:
// the parse with its definitions, templates, repetitions, includes and variables, the model
// and the widgets built from it, a pass of the GUI thread's loop and the unload. A skin either
// loads or fails with its errors logged; nothing crashes, runs away or opens a message box.
#include "FuzzTargets.h"

#include "CShownHostWindow.h"
#include "FuzzSupport.h"

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/Serialization/CMemDataObject.h"

#include <memory>
#include <string>

namespace Fuzz
{
namespace
{
// A picture of 2 by 2 pixels, under the names the seed skins give their pictures.
std::uint8_t const kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x11, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x68, 0x70, 0x50, 0xf8, 0x0f, 0xc2, 0x0c, 0x30, 0x06, 0x00, 0x40, 0xb4, 0x07,
    0x7d, 0xc1, 0xb9, 0xf7, 0x4c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
// A part that the seed skins include.
char const kPart[] = "<ROW><TEXT value='$part$'/><INCLUDE_ONCE file='part.xml'/></ROW>";

void WriteSkinFolder()
{
    static bool const s_Written = []
    {
        for (char const* name : {"knob.png", "button.png"})
            WriteScratchFile(name, kPicture, sizeof kPicture);
        WriteScratchFile("part.xml", reinterpret_cast<std::uint8_t const*>(kPart), sizeof kPart - 1);
        return true;
    }();
    static_cast<void>(s_Written);
}
}

void FuzzSkin(std::uint8_t const* data, std::size_t size)
{
    Platform::Cocoa::CMemoryWindowSystem& windowSystem = GetMemoryWindowSystem();
    WriteSkinFolder();
    std::string const path = WriteScratchFile("skin.xml", data, size);
    Vela::GUI::OSXGUIUtils::CAutoreleasePool const pool;
    windowSystem.ResetAlerts();
    {
        CShownHostWindow const host;
        Vela::GUI::CIsolationWidget parent;
        parent.SetSize({300, 200});
        Require(parent.CreateInNativeParent(host.GetContentView()), "the editor's parent view is made");
        Vela::AppEngine::CGUISkinWindow window;
        // The editor tells the user itself, in its notice line, what a failed skin logged.
        window.SetShowReport(false);
        if (window.Create(parent, path.c_str(), true))
        {
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
            Vela::Serialization::CMemDataObject state;
            Require(window.SerializeTo(state), "a loaded skin's state is written");
        }
    }
    Require(windowSystem.GetAlerts().empty(), "loading a skin opens no message box");
}
}

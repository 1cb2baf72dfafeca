#pragma once

#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>

// Last among the includes of a test file: it includes Xlib through the test host.
#include "Support/X11TestHost.h"

namespace Vela::AppEngine::Testing
{
// A skin window at the top left of the test host's parent window, in an isolation widget of
// 400 by 300 that each test keeps, over skin files written into a temporary folder.
class CSkinX11Test : public Platform::Cocoa::Testing::X11EditorTest
{
protected:
    // Writes skin.xml and answers its path.
    std::string WriteSkin(std::string const& text) const
    {
        std::string const path = m_Folder / "skin.xml";
        Vela::Testing::WriteFileText(path, text);
        return path;
    }

    // Puts the isolation widget into the editor's host view.
    bool PlaceIsolation(GUI::CIsolationWidget& isolation) const
    {
        isolation.SetSize({400, 300});
        return isolation.CreateInNativeParent(m_HostView);
    }

    // Opens the skin file in the window, inside the isolation widget placed first.
    bool OpenSkin(GUI::CIsolationWidget& isolation, CGUISkinWindow& window, std::string const& path) const
    {
        if (!PlaceIsolation(isolation))
        {
            ADD_FAILURE() << "the isolation widget is not in the host view";
            return false;
        }
        return window.Create(isolation, path.c_str(), true);
    }

    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
};
}

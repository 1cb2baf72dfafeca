#pragma once

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Support/CShownWindow.h"
#include "Support/CTemporaryFolder.h"
#include "Support/FileText.h"
#include "Support/TestWindowSystem.h"
#include "Vela/AppEngine/FindModelObject.h"
#include "Vela/AppEngine/SkinUI/CGUISkinWindow.h"
#include "Vela/GUI/CIsolationWidget.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// What the skin window's tests share: a shown window of the in-memory window system whose
// content holds an isolation widget, the parent of the window tested, and skins written into
// a temporary folder.
namespace Vela::AppEngine::Testing
{
template <typename Result, typename... Arguments>
Result SendTo(Platform::ObjC::Object* receiver, char const* name, Arguments... arguments)
{
    return Platform::ObjC::Send<Result>(receiver, Platform::ObjC::RegisterSelector(name), arguments...);
}

// The window whose content holds the parent of the window tested.
using CEmbeddingWindow = Vela::Testing::CShownWindow;

class CSkinWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, m_WindowSystem);
        m_Parent.SetSize({300, 200});
        ASSERT_TRUE(m_Parent.CreateInNativeParent(m_Host.GetContentView()));
        m_WindowSystem->ResetAlerts();
    }
    void TearDown() override { m_WindowSystem->ResetAlerts(); }

    // Writes the skin file and answers its path.
    std::string WriteSkin(std::string const& text, char const* name = "skin.xml") const
    {
        std::string const path = m_Folder / name;
        Vela::Testing::WriteFileText(path, text);
        return path;
    }

    bool Create(std::string const& path) { return m_Window->Create(m_Parent, path.c_str(), true); }

    // The model's writable parameter of that identifier, or null.
    ModelObjects::CParam* FindParam(char const* identifier)
    {
        return FindModelObject<ModelObjects::CParam>(m_Window->GetSkinData().GetModel().GetAllObjects(), identifier,
                                                     false);
    }

    static void RunGUIPass() { Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode); }

    Platform::Cocoa::CMemoryWindowSystem* const m_WindowSystem = Vela::Testing::InstallTestWindowSystem();
    GUI::OSXGUIUtils::CAutoreleasePool const m_Pool;
    Vela::Testing::CTemporaryFolder m_Folder;
    CEmbeddingWindow m_Host;
    GUI::CIsolationWidget m_Parent;
    std::unique_ptr<CGUISkinWindow> m_Window = std::make_unique<CGUISkinWindow>();
};
}

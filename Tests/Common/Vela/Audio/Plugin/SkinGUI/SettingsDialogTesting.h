#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Support/ThreadInvokerProbes.h"
#include "Vela/Audio/Plugin/SkinGUI/CPluginSettingsDialog.h"
#include "Vela/Core/ICommand.h"
#include "Vela/GUI/MacOSX/Widgets/CTabWidget.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// What the tests of the settings dialog and of its commands share: the user's answers inside
// the dialog's modal run, and what its tabs show.
namespace Vela::Audio::Plugin::Testing
{
using Vela::Testing::CFunctionCommand;

// Runs the action in the first pass of the run loop, which is the modal run's once it began.
inline void InModalRun(GUI::CWindow& window, std::function<void()> action)
{
    window.GetThreadInvoker().Post(new CFunctionCommand(std::move(action)), true);
}

// The dialog's session run to its end as the host's passes would run it: whether "Ok" ended it.
inline bool RunToAnswer(CPluginSettingsDialog& dialog)
{
    bool ended = false;
    bool accepted = false;
    auto const answered = [&ended, &accepted](bool ok)
    {
        ended = true;
        accepted = ok;
    };
    if (!dialog.Begin(answered))
        return false;
    Platform::Cocoa::RunUntil(Platform::Cocoa::NSModalPanelRunLoopMode, [&ended] { return ended; });
    return accepted;
}

// The window manager's close box on the window.
inline void CloseFromWindowManager(GUI::CWindow& window)
{
    for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
        if (record.m_Window == window.GetNativeWindow() && record.m_Surface != nullptr)
            record.m_Surface->RequestClose();
}

// The surface of the window's top-level window; null without one.
inline Platform::Cocoa::CMemorySurface* FindSurface(GUI::CWindow& window)
{
    for (Platform::Cocoa::MemoryWindowRecord const& record : Platform::Cocoa::GetTopLevelWindowRecords())
        if (record.m_Window == window.GetNativeWindow())
            return record.m_Surface;
    return nullptr;
}

// The labels of the tabs, in order.
inline std::vector<std::string> TabLabels(GUI::Widgets::CTabWidget& tabs)
{
    using Platform::ObjC::Object;
    using Platform::ObjC::RegisterSelector;
    using Platform::ObjC::Send;
    std::vector<std::string> labels;
    Object* const view = tabs.GetNativeView();
    if (view == nullptr)
        return labels;
    auto const count = Send<std::int64_t>(view, RegisterSelector("numberOfTabViewItems"));
    for (std::int64_t index = 0; index < count; ++index)
    {
        Object* const item = Send<Object*>(view, RegisterSelector("tabViewItemAtIndex:"), index);
        Object* const label = Send<Object*>(item, RegisterSelector("label"));
        labels.emplace_back(Send<char const*>(label, RegisterSelector("UTF8String")));
    }
    return labels;
}
}

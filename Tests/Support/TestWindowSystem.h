#pragma once

#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"

#include <memory>

namespace Vela::Testing
{
int constexpr kTestScreenWidth = 1440;
int constexpr kTestScreenHeight = 900;

// The in-memory window system of a test executable, with a first screen of 1440 by 900 pixels,
// installed on first use; null when the executable chose another window system first. Ask it
// before anything of the AppKit stand-in runs, on the thread that is then the GUI thread.
inline Platform::Cocoa::CMemoryWindowSystem* InstallTestWindowSystem()
{
    static Platform::Cocoa::CMemoryWindowSystem* const s_System = []
    {
        auto windowSystem = std::make_unique<Platform::Cocoa::CMemoryWindowSystem>(kTestScreenWidth, kTestScreenHeight);
        Platform::Cocoa::CMemoryWindowSystem* const installed = windowSystem.get();
        return Platform::Cocoa::InstallWindowSystem(std::move(windowSystem)) ? installed : nullptr;
    }();
    return s_System;
}
}

#pragma once

#include "Platform/ObjC/Types.h"

#include <cstdint>

namespace Vela::GUI
{
// A custom message box: filled by its caller (the skin's message-box action), shown by
// ShowMessageBox. Fields in the order of the box's record.
struct CMessageBoxDescription
{
    // The view or window (an editor's) whose window the box opens over and belongs to while it
    // runs, as the plain boxes' parent: its run holds that editor only. Null: none (the editor
    // opened last, or the screen's middle, and every window held).
    Platform::ObjC::Object* m_Parent = nullptr;
    // The body, UTF-8; null shows "".
    char const* m_Message = nullptr;
    // The headline, UTF-8; null shows "".
    char const* m_Title = nullptr;
    // The titles of buttons 0 to 3, UTF-8; a null title shows "".
    char const* m_ButtonTitles[4] = {nullptr, nullptr, nullptr, nullptr};
    // How many titles are used: above 4 counts as 4; 0 or less adds none (the box then shows
    // one "OK" button).
    std::int32_t m_ButtonCount = 0;
    // Seconds after which the box closes by itself; 0 or less: never.
    std::int32_t m_TimeOut = 0;
    // 0 none, 1 information, 2 error, 3 warning.
    std::int32_t m_Style = 0;
};
}

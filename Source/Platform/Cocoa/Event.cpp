#include "Platform/Cocoa/AppKit.h"

namespace Platform::Cocoa
{
std::uint64_t GetShortcutModifierFlags()
{
    return NSEventModifierFlagControl;
}
}

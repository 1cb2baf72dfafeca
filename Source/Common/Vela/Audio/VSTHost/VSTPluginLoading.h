#pragma once

#include "Platform/VST2/AEffect.h"
#include "Vela/Audio/VSTHost/CVSTPluginAdapter.h"
#include "Vela/Core/CCharString.h"

#include <memory>
#include <vector>

namespace Vela::Audio::VSTHost
{
// One plug-in of a library: a shell's sub-plug-in with its ID, or the library's only
// plug-in with ID 0 and the file name without extension.
struct ShellPluginInfo
{
    Platform::VST2::VstInt32 m_UniqueID = 0;
    Core::CCharString m_Name;
};

// The most entries a shell lists; a shell that goes on, or names an ID again, is cut there.
constexpr int kMaxShellPlugins = 4096;
// Room for a shell's sub-plug-in name; the last byte stays NUL.
constexpr int kShellNameRoom = 128;

// Loads the VST 2 plug-in library at path (entry "VSTPluginMain", else "main", looked up in
// that library only), creates the effect whose unique ID is shellPluginID (0 for a library
// that is no shell) and wraps it, opened, in an adapter named after the file when the
// effect gives no name. Null on any failure, with the library given back and, when failure
// is given, a sentence saying what went wrong; a record without the effect magic or without
// a dispatcher is refused.
// Thread: host or GUI. Takes the loading lock around the entry call; calls the plug-in.
std::unique_ptr<CVSTPluginAdapter> LoadVSTPlugin(char const* path, Platform::VST2::VstInt32 shellPluginID,
                                                 Core::CCharString* failure = nullptr);

// The plug-ins of the library at path, in the order the plug-in gives them: a shell's
// sub-plug-ins, else one entry for the library itself (its effect opened and closed once).
// Empty on any failure. The library is given back before returning.
// Thread: host or GUI. Holds the loading lock throughout, so the plug-in sees the current
// ID 0; calls the plug-in.
std::vector<ShellPluginInfo> ListShellPlugins(char const* path);
}

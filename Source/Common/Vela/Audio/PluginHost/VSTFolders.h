#pragma once

#include "Vela/Core/CCharString.h"

#include <vector>

namespace Vela::Audio::PluginHost
{
// Where Linux hosts look for VST 2 plug-ins, in order, each folder once: the entries of
// $VST_PATH, then of $LXVST_PATH (colon-separated, empty entries skipped), ~/.vst, ~/.lxvst
// (only with $HOME), /usr/local/lib/vst, /usr/local/lib/lxvst, /usr/lib/vst, /usr/lib/lxvst.
// Thread: any (reads the environment).
std::vector<Core::CCharString> GetVSTSearchFolders();
// The first folder of the search list: where the user's plug-ins go and relative plug-in
// paths start.
// Thread: any.
Core::CCharString GetDefaultVSTFolder();
// The extension of a plug-in library, without the dot.
// Thread: any.
char const* GetVSTFileExtension();
// The path of the plug-in library name (a path without extension, relative to a VST folder,
// or absolute) in the first folder of the search list that holds it; unset when none does.
// Each folder is asked for that one file, never listed.
// Thread: any (reads the environment and the file system).
Core::CCharString FindVSTPlugin(char const* name);
}

#pragma once

#include "Vela/Core/CCharString.h"

// Skin file paths as the plug-in's documents store them (the global settings, the GUI state
// in chunks and presets): relative to the plug-in's data folder when the skin lies inside it,
// else absolute. The stored text comes from files and hosts, and loading a skin may open web
// pages and load other plug-ins: a relative path must stay inside the data folder.
namespace Vela::Audio::Plugin
{
// Thread: any. The text to store for the path: the part after the data folder when the
// normalised path lies inside the normalised folder, else the path as it is.
Vela::Core::CCharString MakeStoredSkinFile(char const* path, char const* dataFolder);

// Thread: any. The stored text normalised, a relative one made absolute under the data
// folder ("." and ".." resolved); an absolute one is kept, since a user may keep skins
// anywhere. False, with a message on standard error and resolved unchanged, for an empty or
// null text and for a relative one that would leave the data folder: the caller takes the
// factory default skin instead.
bool ResolveStoredSkinFile(char const* stored, char const* dataFolder, Vela::Core::CCharString& resolved);
}

#pragma once

#include "Vela/Audio/Plugin/CXMLPresetFile.h"
#include "Vela/Core/Containers/Folder.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"

namespace Vela::Audio::Plugin
{
class IPresetOwner;

// A list of preset files, kept by value, and a preset menu's folder tree whose items are
// positions in that list.
using CPresetFiles =
    Vela::CoreUtilities::TDynamicCollection<CXMLPresetFile, IPreset, Vela::Containers::IVector<IPreset>>;
using CPresetsFolder = Vela::Containers::Folder<int, int>;

// Adds the presets under folder to presets and to node: first every sub-folder as a new
// sub-node, scanned depth first, then the folder's own "*.preset" files (extension compared
// exactly, case included). Each file gets owner, the global index indexBase + its position
// in presets, and its position appended to the node's items. Entry names are taken in byte
// order, since the order in which the file system lists them is arbitrary and preset
// indices and stepping must stay stable. A link back to a folder that is being scanned
// further up is skipped. A missing or unreadable folder adds nothing. A folder whose identity
// and change time are those of an earlier listing in this process, taken once it had been
// still for two seconds, is not listed again.
// Thread: host or GUI, as the engine's RefreshPresets, which keeps everyone else off the list
// and the tree.
void ScanPresetFolder(char const* folder, CPresetsFolder& node, CPresetFiles& presets, IPresetOwner* owner,
                      int indexBase);
}

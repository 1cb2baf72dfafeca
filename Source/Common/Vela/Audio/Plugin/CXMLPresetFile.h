#pragma once

#include "Vela/Audio/Plugin/IPreset.h"
#include "Vela/Core/CCharString.h"
#include "Vela/System/CFilePath.h"

namespace Vela::Audio::Plugin
{
class IPresetOwner;

// A preset stored as a "*.preset" file. The engine keeps these by value in its preset
// lists (they are copied by assignment) and sets itself as the owner of each.
class CXMLPresetFile : public virtual IPreset
{
public:
    // No path, no name, index -1, no owner.
    CXMLPresetFile();

    // Not owned; must outlive the preset.
    void SetOwner(IPresetOwner* owner);
    // The name becomes the file name without folder and extension: "Warm Pad" for
    // ".../Warm Pad.preset". A null path empties path and name.
    void SetFile(int index, char const* path);

    char const* GetName() const override;
    // Has the owner select this preset's index and load the file, the selection made only
    // once the file proved to hold a preset: a file that cannot be loaded leaves the current
    // preset as it was. False when loading failed, and without an owner.
    CPresetResult Apply() override;

    int GetIndex() const { return m_Index; }
    char const* GetPath() const { return m_Path.GetString(); }

private:
    Vela::System::CFilePath m_Path;
    Vela::Core::CCharString m_Name;
    int m_Index;
    IPresetOwner* m_Owner;
};
}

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
    // Selects this preset's index on the owner, then has it load the file. The
    // selection stays when loading fails. False without an owner.
    bool Apply() override;

    int GetIndex() const { return m_Index; }
    char const* GetPath() const { return m_Path.GetString(); }

private:
    Vela::System::CFilePath m_Path;
    Vela::Core::CCharString m_Name;
    int m_Index;
    IPresetOwner* m_Owner;
};
}

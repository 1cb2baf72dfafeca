// The engine's presets on disk: the factory and user preset folders, the default preset and the
// preset files that hold the plug-in state document.
#include "Vela/Audio/Plugin/CAudioPluginInternalsBase.h"

#include "Vela/Audio/DSP/ILegacyPresets.h"
#include "Vela/Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "Vela/Audio/Plugin/IAudioPluginDataPath.h"
#include "Vela/Audio/Plugin/PluginStateDocument.h"
#include "Vela/Audio/Plugin/PresetFolderScan.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Serialization/CXmlDataObject.h"
#include "Vela/System/CFilePath.h"

#include <cstdio>
#include <cstring>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr char kPresetRoot[] = "Preset";
constexpr char kDefaultPresetName[] = "Default";
constexpr char kDefaultPresetFile[] = "Default.preset";

// The first preset directly in the tree's root named exactly "Default", or null.
IPreset* FindDefaultPreset(Containers::IFolder<int> const& tree, Containers::IVector<IPreset>& presets)
{
    Containers::IConstValueVector<int> const& items = tree.GetItems();
    for (int i = 0; i < items.GetCount(); ++i)
    {
        int const position = items.GetValue(i);
        if (position < 0 || position >= presets.GetCount())
            continue;
        IPreset& preset = presets.GetAt(position);
        if (std::strcmp(preset.GetName(), kDefaultPresetName) == 0)
            return &preset;
    }
    return nullptr;
}

// The default preset file in the user presets folder; false when that folder is unknown, so
// that nothing is ever read, written or removed relative to the host's working folder.
bool GetDefaultPresetPath(IAudioPluginDataPath const& paths, System::CFilePath& path)
{
    char const* const folder = paths.GetUserPresetsPath();
    if (folder == nullptr || folder[0] == '\0')
        return false;
    path = System::CFilePath(folder);
    path.Append(kDefaultPresetFile);
    return true;
}
}

void CAudioPluginInternalsBase::SetUpFactoryPresets()
{
    if (m_Filter->GetFactoryPresets().GetCount() > 0)
    {
        auto legacy = std::make_unique<CAudioPluginLegacyPresets>(this);
        for (int i = 0; i < legacy->GetCount(); ++i)
            m_FactoryPresetsFolder.AddItem(i);
        m_FactoryPresets = std::move(legacy);
        return;
    }
    auto files = std::make_unique<CPresetFiles>();
    ScanPresetFolder(m_StaticSettings->GetDataPaths().GetFactoryPresetsPath(), m_FactoryPresetsFolder, *files, this, 0);
    m_FactoryPresets = std::move(files);
}

void CAudioPluginInternalsBase::RefreshPresets()
{
    Core::CAutoLock const lock(&m_PresetsLock);
    m_UserPresets.SetCount(0, true);
    m_UserPresetsFolder.Clear();
    m_DefaultPreset = nullptr;
    int const factoryCount = m_FactoryPresets != nullptr ? m_FactoryPresets->GetCount() : 0;
    ScanPresetFolder(m_StaticSettings->GetDataPaths().GetUserPresetsPath(), m_UserPresetsFolder, m_UserPresets, this,
                     factoryCount);
    m_DefaultPreset = FindDefaultPreset(m_UserPresetsFolder, m_UserPresets);
    if (m_DefaultPreset == nullptr && m_FactoryPresets != nullptr)
        m_DefaultPreset = FindDefaultPreset(m_FactoryPresetsFolder, *m_FactoryPresets);
}

bool CAudioPluginInternalsBase::SavePresetToFile(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    // The file's "progName" must carry the new name, so it is set before the state is written.
    Core::CCharString previousName;
    {
        Core::CAutoLock const lock(&m_PresetsLock);
        previousName = m_CurrentPresetName;
        m_CurrentPresetName.Attach(System::CFilePath(path).GetNameWithoutExtension());
    }

    Serialization::CXmlDataObject document(kPresetRoot);
    bool saved = !m_Options.IsStateSavingEnabled() || SerializeTo(document);
    saved = saved && document.SaveToFile(path);
    if (!saved)
    {
        Core::CAutoLock const lock(&m_PresetsLock);
        m_CurrentPresetName = previousName;
    }

    RefreshPresets();
    m_PresetChanged.Notify();
    return saved;
}

bool CAudioPluginInternalsBase::LoadPresetFromFile(char const* path)
{
    if (path == nullptr || path[0] == '\0')
        return false;
    Serialization::CXmlDataObject document(kPresetRoot);
    if (!document.LoadFromFile(path))
        return false;
    // Any root tag is taken, but a document that holds nothing of the plug-in state is some
    // other XML file: reading it would reset everything to its default.
    if (!HoldsPluginStateKeys(document))
        return false;
    DeSerializeFrom(document);
    return true;
}

bool CAudioPluginInternalsBase::SaveAsDefaultPreset()
{
    System::CFilePath path;
    if (!GetDefaultPresetPath(m_StaticSettings->GetDataPaths(), path))
        return false;
    return SavePresetToFile(path.GetString());
}

void CAudioPluginInternalsBase::ResetDefaultPreset()
{
    System::CFilePath path;
    if (!GetDefaultPresetPath(m_StaticSettings->GetDataPaths(), path))
        return;
    // A missing file is no error: there is simply no default preset afterwards either.
    std::remove(path.GetString());
    RefreshPresets();
}
}

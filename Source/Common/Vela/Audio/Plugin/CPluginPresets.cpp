/*
 * Keeps factory and user presets in one index range, factory first, and steps, names and applies
 * them by that index. Selection goes through Step, which settles the index under the presets lock
 * and applies the preset after releasing it. The factory list must be in place before Refresh,
 * because its count is the offset of the user presets: with 10 factory presets, index 12 is the
 * user preset at position 2.
 */
#include "Vela/Audio/Plugin/CPluginPresets.h"

#include "Vela/Audio/Plugin/IPresetOwner.h"
#include "Vela/Core/CAutoLock.h"

#include <cstring>
#include <utility>

namespace Vela::Audio::Plugin
{
namespace
{
constexpr char kDefaultPresetName[] = "Default";

// The position in presets of the first preset directly in the tree's root named exactly
// "Default", or -1.
int FindDefaultPreset(Containers::IFolder<int> const& tree, Containers::IVector<IPreset>& presets)
{
    Containers::IConstValueVector<int> const& items = tree.GetItems();
    for (int i = 0; i < items.GetCount(); ++i)
    {
        int const position = items.GetValue(i);
        if (position < 0 || position >= presets.GetCount())
            continue;
        if (std::strcmp(presets.GetAt(position).GetName(), kDefaultPresetName) == 0)
            return position;
    }
    return -1;
}
}

CPluginPresets::CPluginPresets(IPresetOwner& owner)
    : m_Owner(owner)
    , m_FactoryPresets(std::make_unique<CPresetFiles>())
    , m_FactoryPresetsFolder("Factory Presets")
    , m_UserPresets()
    , m_UserPresetsFolder("User Presets")
    , m_DefaultIndex(-1)
    , m_CurrentName("Default Settings")
    , m_CurrentIndex(-1)
{
}

CPluginPresets::~CPluginPresets() = default;

void CPluginPresets::UseBuiltInPresets(std::unique_ptr<Containers::IVector<IPreset>> presets)
{
    // The tree is numbered while presets still owns the list; after the move below the pointer is
    // null.
    for (int i = 0; i < presets->GetCount(); ++i)
        m_FactoryPresetsFolder.AddItem(i);
    m_FactoryPresets = std::move(presets);
}

void CPluginPresets::ScanFactoryPresets(char const* folder)
{
    auto files = std::make_unique<CPresetFiles>();
    ScanPresetFolder(folder, m_FactoryPresetsFolder, *files, &m_Owner, 0);
    m_FactoryPresets = std::move(files);
}

Containers::IVector<IPreset>& CPluginPresets::GetFactoryPresets()
{
    return *m_FactoryPresets;
}

Containers::IFolder<int> const& CPluginPresets::GetFactoryPresetsFolder() const
{
    return m_FactoryPresetsFolder;
}

Containers::IVector<IPreset>& CPluginPresets::GetUserPresets()
{
    return m_UserPresets;
}

Containers::IFolder<int> const& CPluginPresets::GetUserPresetsFolder() const
{
    return m_UserPresetsFolder;
}

void CPluginPresets::Refresh(char const* folder)
{
    // Held for the whole rebuild, so that TakePreset on another thread never copies from a
    // half-filled list. The current index is left alone even if the list shrinks; WrapCurrentIndex
    // brings it back into range at the next step.
    Core::CAutoLock const lock(&m_Lock);
    m_UserPresets.SetCount(0, true);
    m_UserPresetsFolder.Clear();
    int const factoryCount = m_FactoryPresets->GetCount();
    ScanPresetFolder(folder, m_UserPresetsFolder, m_UserPresets, &m_Owner, factoryCount);
    int const user = FindDefaultPreset(m_UserPresetsFolder, m_UserPresets);
    m_DefaultIndex = user >= 0 ? factoryCount + user : FindDefaultPreset(m_FactoryPresetsFolder, *m_FactoryPresets);
}

bool CPluginPresets::HasUserDefault() const
{
    Core::CAutoLock const lock(&m_Lock);
    // With no default the index is -1, which fails this test even when there are no factory
    // presets and the count is 0.
    return m_DefaultIndex >= m_FactoryPresets->GetCount();
}

CPluginPresets::EDefaultPreset CPluginPresets::ApplyDefaultPreset(Core::CCharString& failed)
{
    // Declared outside the locked block because preset may point to it, and Apply runs after that
    // block has ended.
    CXMLPresetFile userCopy;
    IPreset* preset = nullptr;
    {
        Core::CAutoLock const lock(&m_Lock);
        preset = TakePreset(m_DefaultIndex, userCopy);
    }
    if (preset == nullptr)
        return EDefaultPreset::None;
    if (preset->Apply())
        return EDefaultPreset::Loaded;
    // The address tells the two kinds apart: TakePreset answers &userCopy only for a user preset.
    failed = preset == &userCopy ? userCopy.GetPath() : preset->GetName();
    return EDefaultPreset::Failed;
}

char* CPluginPresets::GetCurrentName() const
{
    Core::CAutoLock const lock(&m_Lock);
    return m_CurrentName.Duplicate();
}

int CPluginPresets::GetCurrentIndex() const
{
    Core::CAutoLock const lock(&m_Lock);
    return m_CurrentIndex;
}

void CPluginPresets::SetCurrentName(Core::CCharString const& name)
{
    Core::CAutoLock const lock(&m_Lock);
    m_CurrentName = name;
}

void CPluginPresets::TakeCurrentName(char* name)
{
    Core::CAutoLock const lock(&m_Lock);
    m_CurrentName.Attach(name);
}

Core::CCharString CPluginPresets::ExchangeCurrentName(char* name)
{
    Core::CAutoLock const lock(&m_Lock);
    // Reading the old name and replacing it under one lock ensures that the name given back is the
    // one replaced, with no other thread's name lost in between.
    Core::CCharString previous = m_CurrentName;
    m_CurrentName.Attach(name);
    return previous;
}

CPresetResult CPluginPresets::SelectPrevious()
{
    return Step(-1);
}

CPresetResult CPluginPresets::SelectNext()
{
    return Step(1);
}

CPresetResult CPluginPresets::Step(int offset)
{
    CXMLPresetFile userCopy;
    IPreset* preset = nullptr;
    {
        Core::CAutoLock const lock(&m_Lock);
        // With five presets, stepping on from 4 gives 5, which wraps to 0, and stepping back from
        // 0 gives -1, which wraps to 4. An offset of 0 only wraps.
        m_CurrentIndex += offset;
        preset = WrapCurrentIndex(userCopy);
    }
    // Having no preset to apply counts as success.
    return preset != nullptr ? preset->Apply() : CPresetResult{true, {}};
}

void CPluginPresets::SetCurrentProgram(int index)
{
    {
        Core::CAutoLock const lock(&m_Lock);
        // Stored as given, even out of range, and nothing is applied here. With 12 presets, an
        // index of 100 stays 100 until ApplyIndex wraps it to 0.
        m_CurrentIndex = index;
        int const factoryCount = m_FactoryPresets->GetCount();
        if (index >= 0 && index < factoryCount)
            m_CurrentName = m_FactoryPresets->GetAt(index).GetName();
        else if (index >= factoryCount && index - factoryCount < m_UserPresets.GetCount())
            m_CurrentName = m_UserPresets.GetAt(index - factoryCount).GetName();
    }
    m_Changed.Notify();
}

CPresetResult CPluginPresets::ApplyIndex()
{
    return Step(0);
}

IPreset* CPluginPresets::WrapCurrentIndex(CXMLPresetFile& userCopy)
{
    int const total = m_FactoryPresets->GetCount() + m_UserPresets.GetCount();
    // With no presets total is 0, both branches give 0, and TakePreset then answers null.
    if (m_CurrentIndex >= total)
        m_CurrentIndex = 0;
    else if (m_CurrentIndex < 0)
        m_CurrentIndex = total > 0 ? total - 1 : 0;
    return TakePreset(m_CurrentIndex, userCopy);
}

IPreset* CPluginPresets::TakePreset(int index, CXMLPresetFile& userCopy)
{
    int const factoryCount = m_FactoryPresets->GetCount();
    if (index < 0)
        return nullptr;
    // With 10 factory and 3 user presets, 9 is the last factory preset, 10 to 12 are user
    // positions 0 to 2, and 13 gives null. A factory preset is handed out by its own address,
    // which the caller goes on using after the lock is released, so that list must not change once
    // built.
    if (index < factoryCount)
        return &m_FactoryPresets->GetAt(index);
    if (index - factoryCount >= m_UserPresets.GetCount())
        return nullptr;
    userCopy = m_UserPresets.GetItem(index - factoryCount);
    return &userCopy;
}

Core::IEventProvider& CPluginPresets::GetChangedEvents()
{
    return m_Changed;
}

bool CPluginPresets::RenameCurrent(char const* from, char const* to)
{
    Core::CAutoLock const lock(&m_Lock);
    // Comparing and replacing under one lock keeps a rename from overwriting a name that another
    // thread has just set. The comparison needs from to be a real string, not null. Listeners hear
    // of the new name only if the caller then uses NotifyChanged.
    if (std::strcmp(m_CurrentName.GetString(), from) != 0)
        return false;
    m_CurrentName = Core::CCharString(to);
    return true;
}

void CPluginPresets::NotifyChanged()
{
    m_Changed.Notify();
}
}

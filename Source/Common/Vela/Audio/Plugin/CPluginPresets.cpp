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
}

CPluginPresets::CPluginPresets(IPresetOwner& owner)
    : m_Owner(owner)
    , m_FactoryPresets(std::make_unique<CPresetFiles>())
    , m_FactoryPresetsFolder("Factory Presets")
    , m_UserPresets()
    , m_UserPresetsFolder("User Presets")
    , m_DefaultPreset(nullptr)
    , m_CurrentName("Default Settings")
    , m_CurrentIndex(-1)
{
}

CPluginPresets::~CPluginPresets() = default;

void CPluginPresets::UseBuiltInPresets(std::unique_ptr<Containers::IVector<IPreset>> presets)
{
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
    Core::CAutoLock const lock(&m_Lock);
    m_UserPresets.SetCount(0, true);
    m_UserPresetsFolder.Clear();
    m_DefaultPreset = nullptr;
    ScanPresetFolder(folder, m_UserPresetsFolder, m_UserPresets, &m_Owner, m_FactoryPresets->GetCount());
    m_DefaultPreset = FindDefaultPreset(m_UserPresetsFolder, m_UserPresets);
    if (m_DefaultPreset == nullptr)
        m_DefaultPreset = FindDefaultPreset(m_FactoryPresetsFolder, *m_FactoryPresets);
}

bool CPluginPresets::ApplyDefaultPreset()
{
    if (m_DefaultPreset == nullptr)
        return false;
    m_DefaultPreset->Apply();
    return true;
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
    Core::CCharString previous = m_CurrentName;
    m_CurrentName.Attach(name);
    return previous;
}

void CPluginPresets::SelectPrevious()
{
    Step(-1);
}

void CPluginPresets::SelectNext()
{
    Step(1);
}

void CPluginPresets::Step(int offset)
{
    IPreset* preset = nullptr;
    {
        Core::CAutoLock const lock(&m_Lock);
        m_CurrentIndex += offset;
        preset = WrapCurrentIndex();
    }
    if (preset != nullptr)
        preset->Apply();
}

void CPluginPresets::SetCurrentProgram(int index)
{
    {
        Core::CAutoLock const lock(&m_Lock);
        m_CurrentIndex = index;
        int const factoryCount = m_FactoryPresets->GetCount();
        if (index >= 0 && index < factoryCount)
            m_CurrentName = m_FactoryPresets->GetAt(index).GetName();
        else if (index >= factoryCount && index - factoryCount < m_UserPresets.GetCount())
            m_CurrentName = m_UserPresets.GetAt(index - factoryCount).GetName();
    }
    m_Changed.Notify();
}

void CPluginPresets::ApplyIndex()
{
    Step(0);
}

IPreset* CPluginPresets::WrapCurrentIndex()
{
    int const factoryCount = m_FactoryPresets->GetCount();
    int const total = factoryCount + m_UserPresets.GetCount();
    if (m_CurrentIndex >= total)
        m_CurrentIndex = 0;
    else if (m_CurrentIndex < 0)
        m_CurrentIndex = total > 0 ? total - 1 : 0;

    if (m_CurrentIndex < factoryCount)
        return &m_FactoryPresets->GetAt(m_CurrentIndex);
    if (m_CurrentIndex - factoryCount < m_UserPresets.GetCount())
        return &m_UserPresets.GetAt(m_CurrentIndex - factoryCount);
    return nullptr;
}

Core::IEventProvider& CPluginPresets::GetChangedEvents()
{
    return m_Changed;
}

void CPluginPresets::NotifyChanged()
{
    m_Changed.Notify();
}
}

#include "Vela/Audio/Plugin/CInputObjects.h"

#include "Vela/Core/CAutoLock.h"

#include <type_traits>

namespace Vela::Audio::Plugin
{
namespace
{
// Moves the current item of every pending factory into its slot of the end set; the slot
// adds its reference to the new item and releases the old one. Once Initialize has replaced
// the defaults, every old item is one that its factory keeps among its retired items, so
// nothing is freed here.
template <class Factories, class Slots>
bool CollectPendingItems(Factories& factories, Slots& slots, Containers::IVector<Core::IDirty>& flags)
{
    bool changed = false;
    for (int i = 0; i < factories.GetCount(); ++i)
    {
        auto& factory = factories.GetItem(i);
        if (!factory.IsPending())
            continue;
        slots.SetValue(i, factory.GetCurrentItem());
        flags.GetAt(i).SetDirty();
        factory.ClearPending();
        changed = true;
    }
    return changed;
}
}

CInputObjects::CInputObjects(DSP::IFilter const& filter)
    : m_Lock(Platform::Locks::ELock::InputObjects)
    , m_Strings(filter.GetInputStringsInfo(), &m_Lock)
    , m_Curves(filter.GetInputCurvesInfo(), &m_Lock)
    , m_Surfaces(filter.GetInputSurfacesInfo(), &m_Lock)
    , m_CustomProperties(filter.GetInputCustomPropertiesInfo(), &m_Lock)
    , m_Loop(nullptr)
    , m_ReleaseTimerCommand(nullptr)
{
}

CInputObjects::~CInputObjects()
{
    StopReleaseTimer();
}

bool CInputObjects::HasAny() const
{
    bool any = false;
    ForEachKind([&any](auto const& factories) { any = any || factories.GetCount() > 0; });
    return any;
}

void CInputObjects::AddListener(Core::INotify* listener)
{
    ForEachKind(
        [listener](auto& factories)
        {
            for (int i = 0; i < factories.GetCount(); ++i)
                factories.GetItem(i).GetValueChangedEventProvider().AddListener(listener);
        });
}

// Paired by hand with AddListener: the subscription objects carry commands, and this is one
// listener (the engine's connection) spread over every factory, added at Connect and removed at
// Shutdown.
void CInputObjects::RemoveListener(Core::INotify* listener)
{
    ForEachKind(
        [listener](auto& factories)
        {
            for (int i = 0; i < factories.GetCount(); ++i)
            {
                // The provider clears the pointer it is given; each factory gets its own copy.
                Core::INotify* record = listener;
                factories.GetItem(i).GetValueChangedEventProvider().RemoveListener(record, false);
            }
        });
}

void CInputObjects::ResetToDefaults()
{
    ForEachKind(
        [](auto& factories)
        {
            using CFactories = std::remove_reference_t<decltype(factories)>;
            for (int i = 0; i < factories.GetCount(); ++i)
                factories.GetItem(i).SetValue(CFactories::DefaultOf(factories.GetItem(i).GetInfo()));
        });
}

void CInputObjects::ReleaseUnusedValues()
{
    ForEachKind(
        [](auto& factories)
        {
            for (int i = 0; i < factories.GetCount(); ++i)
                factories.GetItem(i).ReleaseUnusedValues();
        });
}

bool CInputObjects::CollectPending(DSP::IFilterProperties& end)
{
    if (!HasAny())
        return false;
    Core::CAutoLock const lock(&m_Lock);
    bool changed = CollectPendingItems(m_Strings, end.GetStringsValues(), end.GetDirtyFlags(DSP::kStringsKind));
    changed |= CollectPendingItems(m_Curves, end.GetCurvesValues(), end.GetDirtyFlags(DSP::kCurvesKind));
    changed |= CollectPendingItems(m_Surfaces, end.GetSurfacesValues(), end.GetDirtyFlags(DSP::kSurfacesKind));
    changed |= CollectPendingItems(m_CustomProperties, end.GetCustomPropertiesValues(),
                                   end.GetDirtyFlags(DSP::kCustomPropertiesKind));
    return changed;
}

void CInputObjects::StartReleaseTimer(System::CMessageLoop& loop)
{
    m_Loop = &loop;
    m_ReleaseTimerCommand = new Core::TCommand<CInputObjects>(&CInputObjects::ReleaseUnusedValues, this);
    m_Loop->AddTimer(100, m_ReleaseTimerCommand);
}

void CInputObjects::StopReleaseTimer()
{
    if (m_ReleaseTimerCommand == nullptr)
        return;
    m_Loop->RemoveTimer(m_ReleaseTimerCommand, true);
    m_ReleaseTimerCommand = nullptr;
}
}

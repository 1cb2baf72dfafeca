#pragma once

#include "Vela/Audio/Plugin/TMTCaptureObjectFactoryBase.h"
#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/IRefCountItem.h"
#include "Vela/Core/MTRefCountItem.h"
#include "Vela/Core/OwnedPtr.h"
#include "Vela/Core/TOwnedValueTraits.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/System/CCriticalSection.h"

#include <type_traits>
#include <vector>

namespace Vela::Audio::Plugin
{
// Holds one of a filter's input values (a text, curve, surface or custom property) as a
// shared item that never changes: the audio side takes a reference to the current item under
// the object lock instead of a copy, and items that a newer value replaced wait in the retired
// list until only the factory references them, to be freed on the thread that cleans up.
// Value: char const* or Object const&; Info: the kind's description interface; CInfo: its
// class, default-constructible and assignable from an Info, with the kind's default getter.
// Thread: any, as each operation says. Never frees an item on the audio side while it exists.
template <class Value, class Info, class CInfo>
class TMTRefCountCaptureObjectFactory : public TMTCaptureObjectFactoryBase<Value, Info, CInfo>
{
    using CTraits = Core::TOwnedValueTraits<Value>;
    using CStorage = std::conditional_t<std::is_same_v<Value, char const*>, Core::CCharString,
                                        Core::OwnedPtr<std::remove_const_t<std::remove_reference_t<Value>>>>;

public:
    using CCopy = typename Core::TIConstValueFactory<Value>::CCopy;
    using CItem = Core::IRefCountItem<Value>;

    TMTRefCountCaptureObjectFactory() = default;

    // Items the audio side still holds outlive the factory: their last holder frees them.
    ~TMTRefCountCaptureObjectFactory() override
    {
        if (m_Current != nullptr)
            m_Current->Release();
        Core::CAutoLock const lock(&m_ListLock);
        for (CItem* item : m_Retired)
            item->Release();
        m_Retired.clear();
    }

    // Thread: any. Takes the object lock. A text copy is never null (an unset text copies to
    // ""); an object copy is null only before the first value.
    CCopy CreateValue() const override
    {
        Core::CAutoLock const lock(this->GetObjectLock());
        if (m_Current != nullptr)
            return CTraits::MakeCopy(m_Current->GetValue());
        if constexpr (std::is_same_v<Value, char const*>)
            return CTraits::MakeCopy("");
        else
            return nullptr;
    }

    // Thread: host, GUI or loop, never audio (allocates and frees). A value equal to the current one stores,
    // marks and notifies nothing; otherwise the copy is made before any lock, swapped in under
    // the object lock, the old item retired under the list lock, and the change notified with
    // no lock held. Either way the retired items nobody uses any more are released. Takes the
    // object lock, then the list lock, never both at once.
    void SetValue(Value value) override
    {
        if (IsCurrentValue(value))
        {
            ReleaseUnusedValues();
            return;
        }
        CItem* const item = MakeItem(value);
        if (item == nullptr)
        {
            ReleaseUnusedValues();
            return;
        }
        CItem* old = nullptr;
        {
            Core::CAutoLock const lock(this->GetObjectLock());
            old = m_Current;
            m_Current = item;
            this->MarkPending();
        }
        {
            Core::CAutoLock const lock(&m_ListLock);
            if (old != nullptr)
                m_Retired.push_back(old);
            ReleaseUnusedLocked();
        }
        this->NotifyValueChanged();
    }

    // Thread: audio or any, holding the object lock. No reference is added: the caller adds
    // its own before it releases the lock. Null only before the first value.
    // No allocation, no wait beyond the caller's lock.
    CItem* GetCurrentItem() const { return m_Current; }

    // Thread: loop or host, never audio. Takes the list lock; frees the retired items that only the list
    // references, keeping the others in their order.
    void ReleaseUnusedValues()
    {
        Core::CAutoLock const lock(&m_ListLock);
        ReleaseUnusedLocked();
    }

private:
    using CItemImpl = Core::MTRefCountItem<Value, CStorage>;

    // Another writer may replace and clean up the current item meanwhile, so the comparison
    // works on an item that this call holds a reference to, taken under the object lock and
    // dropped with no lock held.
    bool IsCurrentValue(Value value) const
    {
        CItem* current = nullptr;
        {
            Core::CAutoLock const lock(this->GetObjectLock());
            current = m_Current;
            if (current != nullptr)
                current->AddRef();
        }
        if (current == nullptr)
            return false;
        bool const same = AreEqual(value, current->GetValue());
        current->Release();
        return same;
    }

    // Texts by characters, null differing from every text (an item's text is never null);
    // custom properties by their own comparison; curves and surfaces only when the given
    // object is the held one, since functions cannot be compared by content.
    static bool AreEqual(Value value, Value current)
    {
        if constexpr (std::is_same_v<Value, char const*>)
            return CTraits::AreSameText(value, current);
        else if constexpr (std::is_same_v<Value, DataModel::Objects::IDynamicPropertyValue const&>)
            return value.IsEqual(current);
        else
            return &value == &current;
    }

    // Null when the object could not be copied.
    static CItem* MakeItem(Value value)
    {
        if constexpr (std::is_same_v<Value, char const*>)
            return new CItemImpl(value);
        else
        {
            CCopy const copy = CTraits::MakeCopy(value);
            if (copy == nullptr)
                return nullptr;
            return new CItemImpl(copy);
        }
    }

    // The caller holds the list lock, so no retired item can gain a reference: the audio side
    // only ever takes the current item.
    void ReleaseUnusedLocked()
    {
        std::size_t kept = 0;
        for (CItem* item : m_Retired)
        {
            if (item->GetRefCount() == 1)
                item->Release();
            else
                m_Retired[kept++] = item;
        }
        m_Retired.resize(kept);
    }

    CItem* m_Current = nullptr;
    std::vector<CItem*> m_Retired;
    System::CCriticalSection m_ListLock{Platform::Locks::ELock::InputFactoryList};
};
}

#pragma once

#include "Vela/Core/CAutoLock.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/ILock.h"
#include "Vela/Core/IRefCountItem.h"
#include "Vela/Core/MTRefCountItem.h"
#include "Vela/Core/OwnedPtr.h"
#include "Vela/Core/TOwnedValueTraits.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/DataModel/TICaptureObjectFactory.h"
#include "Vela/System/CCriticalSection.h"
#include "Vela/System/CMTEventProvider.h"

#include <atomic>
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
class TMTRefCountCaptureObjectFactory : public virtual DataModel::TICaptureObjectFactory<Value, Info>,
                                        public virtual Core::ILock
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

    Core::IEventProvider& GetValueChangedEventProvider() override
    {
        return m_ValueChanged;
    }

    // Thread: any. Takes the object lock. A text copy is never null (an unset text copies to
    // ""); an object copy is null only before the first value.
    CCopy CreateValue() const override
    {
        Core::CAutoLock const lock(m_Lock);
        if (m_Current != nullptr)
            return CTraits::MakeCopy(m_Current->GetValue());
        if constexpr (std::is_same_v<Value, char const*>)
            return CTraits::MakeCopy("");
        else
            return nullptr;
    }

    Info const& GetInfo() const override
    {
        return m_Info;
    }

    DataModel::IConstObjectInfo const& GetObjectInfo() const override
    {
        return m_Info;
    }

    // Thread: any. Without an object lock these do nothing.
    void Lock() override
    {
        if (m_Lock != nullptr)
            m_Lock->Lock();
    }

    void Unlock() override
    {
        if (m_Lock != nullptr)
            m_Lock->Unlock();
    }

    // Thread: any but audio (allocates and frees). A value equal to the current one stores,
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
            Core::CAutoLock const lock(m_Lock);
            old = m_Current;
            m_Current = item;
            m_Pending.store(true, std::memory_order_release);
        }
        {
            Core::CAutoLock const lock(&m_ListLock);
            if (old != nullptr)
                m_Retired.push_back(old);
            ReleaseUnusedLocked();
        }
        NotifyValueChanged();
    }

    // Thread: any. Notify only when the gesture state changes.
    void BeginCapture() override
    {
        bool expected = false;
        if (m_Captured.compare_exchange_strong(expected, true))
            m_BeginCapture.Notify();
    }

    void EndCapture() override
    {
        bool expected = true;
        if (m_Captured.compare_exchange_strong(expected, false))
            m_EndCapture.Notify();
    }

    bool IsCaptured() const override
    {
        return m_Captured.load(std::memory_order_acquire);
    }

    Core::IEventProvider& GetBeginCaptureEventProvider() override
    {
        return m_BeginCapture;
    }

    Core::IEventProvider& GetEndCaptureEventProvider() override
    {
        return m_EndCapture;
    }

    // Thread: the owner, before the factory is shared. Not owned; null takes no lock.
    void SetLock(Core::ILock* lock)
    {
        m_Lock = lock;
    }

    // Thread: audio or any, holding the object lock. No reference is added: the caller adds
    // its own before it releases the lock. Null only before the first value.
    // No allocation, no wait beyond the caller's lock.
    CItem* GetCurrentItem() const
    {
        return m_Current;
    }

    // Thread: any; no lock.
    bool IsPending() const
    {
        return m_Pending.load(std::memory_order_acquire);
    }

    // Thread: audio or any. Takes the object lock (the audio side already holds it).
    void ClearPending()
    {
        Core::CAutoLock const lock(m_Lock);
        m_Pending.store(false, std::memory_order_release);
    }

    // Thread: any, holding no lock of this factory.
    void NotifyValueChanged()
    {
        m_ValueChanged.Notify();
    }

    // Thread: any but audio. Takes the list lock; frees the retired items that only the list
    // references, keeping the others in their order.
    void ReleaseUnusedValues()
    {
        Core::CAutoLock const lock(&m_ListLock);
        ReleaseUnusedLocked();
    }

    // Thread: the owner. Takes the description (name, comment and the kind's content).
    void SetInfo(Info const& info)
    {
        m_Info = info;
    }

    // Events and their listeners belong to one factory: lists never copy their factories.
    TMTRefCountCaptureObjectFactory(TMTRefCountCaptureObjectFactory const&) = delete;
    TMTRefCountCaptureObjectFactory& operator=(TMTRefCountCaptureObjectFactory const&) = delete;

private:
    using CItemImpl = Core::MTRefCountItem<Value, CStorage>;

    // Another writer may replace and clean up the current item meanwhile, so the comparison
    // works on an item that this call holds a reference to, taken under the object lock and
    // dropped with no lock held.
    bool IsCurrentValue(Value value) const
    {
        CItem* current = nullptr;
        {
            Core::CAutoLock const lock(m_Lock);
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
    Core::ILock* m_Lock = nullptr;
    System::CCriticalSection m_ListLock;
    CInfo m_Info;
    System::CMTEventProvider m_ValueChanged;
    System::CMTEventProvider m_BeginCapture;
    System::CMTEventProvider m_EndCapture;
    std::atomic<bool> m_Captured{false};
    std::atomic<bool> m_Pending{true};
};
}

#pragma once

#include "Vela/Core/IEventProvider.h"
#include "Vela/Core/TIValueFactory.h"
#include "Vela/Core/TOwnedValueTraits.h"

#include <type_traits>

namespace Vela::Core
{
// A value holder that either owns its value (a copy taken by SetValue) or refers to one that
// somebody else owns (Attach). It holds nothing when made. Provider is the event provider it
// notifies, with a Notify() callable on it.
// Thread: one thread at a time; owners that share it between threads guard it with a lock.
template <class Value, class Provider>
class TValueFactory : public virtual TIValueFactory<Value>
{
    using CTraits = TOwnedValueTraits<Value>;

public:
    using CCopy = typename TIConstValueFactory<Value>::CCopy;
    using CHeld = typename CTraits::Held;

    TValueFactory() = default;

    ~TValueFactory() override
    {
        if (m_Owned)
            CTraits::Release(m_Held);
    }

    IEventProvider& GetValueChangedEventProvider() override { return m_Provider; }

    // Null while the holder holds nothing (or holds a null text).
    CCopy CreateValue() const override { return CTraits::MakeCopy(m_Held); }

    // Objects: always stores a clone and notifies. Texts: stores a copy and notifies only
    // when the text differs (by characters, null differing from every text).
    void SetValue(Value value) override
    {
        if constexpr (std::is_same_v<Value, char const*>)
        {
            if (CTraits::AreSameText(value, m_Held))
                return;
        }
        // The copy is made before the old value goes, so setting the held value itself works.
        Store(CTraits::MakeCopy(value), true);
        m_Provider.Notify();
    }

    // Refers to a value owned elsewhere, which must outlive its use here; nothing is notified.
    void Attach(Value value) { Store(CTraits::ToHeld(value), false); }

    // The held value, or null.
    CHeld GetHeld() const { return m_Held; }

    TValueFactory(TValueFactory const&) = delete;
    TValueFactory& operator=(TValueFactory const&) = delete;

private:
    void Store(CHeld held, bool owned)
    {
        if (m_Owned && m_Held != held)
            CTraits::Release(m_Held);
        m_Held = held;
        m_Owned = owned;
    }

    CHeld m_Held = nullptr;
    bool m_Owned = true;
    Provider m_Provider;
};
}

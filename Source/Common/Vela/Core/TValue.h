#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/COwnedText.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TOwnership.h"

#include <atomic>
#include <cstring>
#include <type_traits>

namespace Vela::Core
{
// An observable value that notifies its provider only on a real change. Provider is
// CEventProvider, or Vela::System::CMTEventProvider for values read and written from several
// threads; the value is then still stored without a lock and notified under the provider's.
// Scalars (numbers, bool, enumerations) are kept in an atomic, so another thread may read
// them while one writes; doubles change only when the new value is below or above the old,
// so a NaN is never a change.
// Thread: scalars any (notification as the provider allows); the other forms one at a time.
template <class Value, class Provider>
class TValue : public TIValue<Value>
{
    static_assert(std::is_arithmetic_v<Value> || std::is_enum_v<Value>,
                  "TValue holds scalars, char const* and object references");

public:
    explicit TValue(Value value)
        : m_Value(value)
    {
    }

    IEventProvider& GetValueChangedEventProvider() override { return m_Provider; }

    Value GetValue() const override { return m_Value.load(std::memory_order_acquire); }

    void SetValue(Value value) override
    {
        Value const stored = m_Value.load(std::memory_order_acquire);
        if constexpr (std::is_floating_point_v<Value>)
        {
            if (!(value < stored) && !(value > stored))
                return;
        }
        else
        {
            if (value == stored)
                return;
        }
        m_Value.store(value, std::memory_order_release);
        m_Provider.Notify();
    }

private:
    std::atomic<Value> m_Value;
    Provider m_Provider;
};

// A text value: owns its own copy, or null. Texts differ when exactly one is null or when
// both are texts that compare unequal, so null and "" are distinct values.
template <class Provider>
class TValue<char const*, Provider> : public TIValue<char const*>
{
public:
    TValue() = default;

    IEventProvider& GetValueChangedEventProvider() override { return m_Provider; }

    char const* GetValue() const override { return m_Text.Get(); }

    void SetValue(char const* value) override
    {
        char const* const text = m_Text.Get();
        bool const same = (value == nullptr || text == nullptr) ? value == text : std::strcmp(value, text) == 0;
        if (same)
            return;
        m_Text.Replace(value);
        m_Provider.Notify();
    }

    TValue(TValue const&) = delete;
    TValue& operator=(TValue const&) = delete;

private:
    COwnedText m_Text;
    Provider m_Provider;
};

// An object value (a function, a custom property): holds an owned clone and notifies on
// every set, since objects are not compared. Object provides Clone() returning a new copy.
template <class Object, class Provider>
class TValue<Object const&, Provider> : public TIValue<Object const&>
{
public:
    // Holds a clone of the initial value.
    explicit TValue(Object const& value)
        : m_Object(value.Clone(), true)
    {
    }

    IEventProvider& GetValueChangedEventProvider() override { return m_Provider; }

    Object const& GetValue() const override { return *m_Object.GetPointer(); }

    void SetValue(Object const& value) override
    {
        // The clone is taken before the old object goes, so setting the held object itself
        // clones it while it still exists.
        m_Object.Set(value.Clone(), true);
        m_Provider.Notify();
    }

private:
    TOwnership<Object const> m_Object;
    Provider m_Provider;
};

// The single-thread values every model object uses, compiled once in TValue.cpp.
extern template class TValue<bool, CEventProvider>;
extern template class TValue<int, CEventProvider>;
extern template class TValue<double, CEventProvider>;
extern template class TValue<char const*, CEventProvider>;
}

#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/SaturatedInt.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObjectWrapper.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Vela::DataModel
{
// What a wrapper publishes: a text for a string description, a number otherwise.
template <class InfoInterface>
using TWrapperPublished =
    std::conditional_t<std::is_same_v<InfoInterface, Objects::IConstStringInfo>, char const*, double>;

// Publishes one property of any object as a model value: read through a bound getter on
// every call, followed through up to three events of the object (value changed, capture
// begun, capture ended). The description is empty (a real parameter with range 0..0, or a
// string description) until the creator fills it through GetWritableInfo. The object is
// borrowed: its owner disconnects or deletes the wrapper before the object goes away.
// Object: the wrapped class; InfoInterface: IConstParamInfo or IConstStringInfo; InfoClass:
// CParamInfo or CStringInfo; Value: what the getter returns (bool, int, float, double, an
// enumeration, or char const* for texts); Events: CEventProvider or CMTEventProvider.
// Thread: no lock of its own; handlers and the wrapper's own notifications run on the thread
// that notifies the object's events, reads on the caller's thread.
template <class Object, class InfoInterface, class InfoClass, class Value, class Events>
class TConstCaptureValueWrapper
    : public virtual TIConstCaptureObjectWrapper<TWrapperPublished<InfoInterface>, InfoInterface>
{
public:
    using CPublished = TWrapperPublished<InfoInterface>;
    using CGetter = Value (Object::*)() const;

    static_assert(std::is_same_v<CPublished, char const*> == std::is_same_v<Value, char const*>,
                  "texts are published with a string description, numbers with a parameter description");

    // Subscribes to each event given (begin, end, then value); any may be null.
    // Thread: the thread that owns the object; takes the locks of CMTEventProvider events.
    TConstCaptureValueWrapper(Object* object, CGetter getter, Events* valueChangedSource = nullptr,
                              Events* beginCaptureSource = nullptr, Events* endCaptureSource = nullptr)
        : m_Object(object)
        , m_Getter(getter)
        , m_ValueChangedSource(valueChangedSource)
        , m_BeginCaptureSource(beginCaptureSource)
        , m_EndCaptureSource(endCaptureSource)
    {
        m_Subscriptions.emplace_back(m_BeginCaptureSource, &m_OnBeginCapture);
        m_Subscriptions.emplace_back(m_EndCaptureSource, &m_OnEndCapture);
        m_Subscriptions.emplace_back(m_ValueChangedSource, &m_OnValueChanged);
    }

    Core::IEventProvider& GetValueChangedEventProvider() override { return m_ValueChangedEvent; }

    // The getter's value now (bool as 1 or 0, an enumeration as unsigned 32-bit); the
    // description's default once disconnected.
    CPublished GetValue() const override
    {
        if (m_Object == nullptr)
            return m_Info.GetDefault();
        Value const value = (m_Object->*m_Getter)();
        if constexpr (std::is_same_v<Value, bool>)
            return value ? 1.0 : 0.0;
        else if constexpr (std::is_enum_v<Value>)
            return static_cast<double>(static_cast<std::uint32_t>(value));
        else
            return value;
    }

    IConstObjectInfo const& GetObjectInfo() const override { return m_Info; }

    InfoInterface const& GetInfo() const override { return m_Info; }

    Core::IEventProvider& GetBeginCaptureEventProvider() override { return m_BeginCaptureEvent; }

    Core::IEventProvider& GetEndCaptureEventProvider() override { return m_EndCaptureEvent; }

    bool IsCaptured() const override { return m_Captured.load(); }

    // Lets the object and its events go, ending a gesture silently.
    // Thread: the thread that owns the object, outside the notifications of its events.
    void Disconnect() override
    {
        m_Subscriptions.clear();
        m_Object = nullptr;
        m_ValueChangedSource = nullptr;
        m_BeginCaptureSource = nullptr;
        m_EndCaptureSource = nullptr;
        m_Captured.store(false);
    }

    // For the creator to fill the description.
    InfoClass& GetWritableInfo() { return m_Info; }

    TConstCaptureValueWrapper(TConstCaptureValueWrapper const&) = delete;
    TConstCaptureValueWrapper& operator=(TConstCaptureValueWrapper const&) = delete;

protected:
    Object* GetObject() const { return m_Object; }

    bool HasValueChangedSource() const { return m_ValueChangedSource != nullptr; }

    bool HasBeginCaptureSource() const { return m_BeginCaptureSource != nullptr; }

    bool HasEndCaptureSource() const { return m_EndCaptureSource != nullptr; }

    // Sets the own captured flag and notifies when it changes.
    void SetCaptured(bool captured)
    {
        if (m_Captured.exchange(captured) == captured)
            return;
        if (captured)
            m_BeginCaptureEvent.Notify();
        else
            m_EndCaptureEvent.Notify();
    }

    void NotifyValueChanged() { m_ValueChangedEvent.Notify(); }

private:
    void OnValueChanged() { m_ValueChangedEvent.Notify(); }

    // The object's own gesture events always go through, repeated or not.
    void OnBeginCapture()
    {
        m_Captured.store(true);
        m_BeginCaptureEvent.Notify();
    }

    void OnEndCapture()
    {
        m_Captured.store(false);
        m_EndCaptureEvent.Notify();
    }

    InfoClass m_Info;
    Object* m_Object;
    CGetter m_Getter;
    Events* m_ValueChangedSource;
    Events* m_BeginCaptureSource;
    Events* m_EndCaptureSource;
    Core::CEventProvider m_ValueChangedEvent;
    Core::CEventProvider m_BeginCaptureEvent;
    Core::CEventProvider m_EndCaptureEvent;
    Core::TCommand<TConstCaptureValueWrapper> m_OnValueChanged{&TConstCaptureValueWrapper::OnValueChanged, this};
    Core::TCommand<TConstCaptureValueWrapper> m_OnBeginCapture{&TConstCaptureValueWrapper::OnBeginCapture, this};
    Core::TCommand<TConstCaptureValueWrapper> m_OnEndCapture{&TConstCaptureValueWrapper::OnEndCapture, this};
    std::vector<Core::CSubscription> m_Subscriptions;
    std::atomic<bool> m_Captured{false};
};

// The writable wrapper: a parameter written through a bound setter, with optional bound
// begin-capture and end-capture functions. Accepted wherever a parameter is.
// Conversion: what the setter takes (bool, int, float or double; int for an enumeration).
// Thread: as the read-only wrapper; writes on the caller's thread.
template <class Object, class InfoInterface, class InfoClass, class Value, class Conversion, class Events>
class TCaptureValueWrapper : public TConstCaptureValueWrapper<Object, InfoInterface, InfoClass, Value, Events>,
                             public virtual TICaptureObjectWrapper<double, InfoInterface>
{
public:
    using CBase = TConstCaptureValueWrapper<Object, InfoInterface, InfoClass, Value, Events>;
    using CSetter = void (Object::*)(Conversion);
    using CCaptureFunction = void (Object::*)();

    static_assert(std::is_same_v<typename CBase::CPublished, double>, "only parameters are writable");

    // The capture functions and the events may be null.
    // Thread: as the read-only wrapper.
    TCaptureValueWrapper(Object* object, typename CBase::CGetter getter, CSetter setter,
                         CCaptureFunction beginCapture = nullptr, CCaptureFunction endCapture = nullptr,
                         Events* valueChangedSource = nullptr, Events* beginCaptureSource = nullptr,
                         Events* endCaptureSource = nullptr)
        : CBase(object, getter, valueChangedSource, beginCaptureSource, endCaptureSource)
        , m_Setter(setter)
        , m_BeginCaptureFunction(beginCapture)
        , m_EndCaptureFunction(endCapture)
    {
    }

    // Converts and writes, unclamped and uncompared (NaN is false for a bool and 0 for an
    // integer; integers saturate at the int range and truncate toward zero). Without a
    // value-changed event of the object the wrapper notifies by itself, on every call.
    void SetValue(double value) override
    {
        if (Object* const object = this->GetObject())
            (object->*m_Setter)(Convert(value));
        if (!this->HasValueChangedSource())
            this->NotifyValueChanged();
    }

    // With both a begin function and a begin event, the object's event publishes the gesture;
    // otherwise the wrapper does, once.
    void BeginCapture() override
    {
        Object* const object = this->GetObject();
        if (m_BeginCaptureFunction != nullptr && object != nullptr)
            (object->*m_BeginCaptureFunction)();
        if (m_BeginCaptureFunction != nullptr && this->HasBeginCaptureSource())
            return;
        this->SetCaptured(true);
    }

    void EndCapture() override
    {
        Object* const object = this->GetObject();
        if (m_EndCaptureFunction != nullptr && object != nullptr)
            (object->*m_EndCaptureFunction)();
        if (m_EndCaptureFunction != nullptr && this->HasEndCaptureSource())
            return;
        this->SetCaptured(false);
    }

    static Conversion Convert(double value)
    {
        if constexpr (std::is_same_v<Conversion, bool>)
            return !std::isnan(value) && value != 0.0;
        else if constexpr (std::is_integral_v<Conversion> || std::is_enum_v<Conversion>)
            return static_cast<Conversion>(Core::TruncateToInt(value));
        else
            return static_cast<Conversion>(value);
    }

private:
    CSetter m_Setter;
    CCaptureFunction m_BeginCaptureFunction;
    CCaptureFunction m_EndCaptureFunction;
};
}

#pragma once

#include "Vela/Core/TOwnedValueTraits.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/DataModel/TICaptureObjectFactory.h"

namespace Vela::DataModel
{
// How a proxy reaches the object it republishes, whether a capture object (its value is
// copied) or a capture-object factory (it hands out a copy): events, capture state,
// description and a copy of the value, the same way for both. Borrows the object.
// Value: char const* or Object const&; Info: the kind's description interface.
template <class Value, class Info>
class TConstCaptureObjectSource
{
public:
    using CTraits = Core::TOwnedValueTraits<Value>;
    using CCopy = typename CTraits::Copy;

    explicit TConstCaptureObjectSource(TIConstCaptureObject<Value, Info>& object)
        : m_Events(object)
        , m_Capture(object)
        , m_Info(object.GetInfo())
        , m_ObjectInfo(object.GetObjectInfo())
        , m_Object(&object)
    {
    }

    explicit TConstCaptureObjectSource(TIConstCaptureObjectFactory<Value, Info>& factory)
        : m_Events(factory)
        , m_Capture(factory)
        , m_Info(factory.GetInfo())
        , m_ObjectInfo(factory.GetObjectInfo())
        , m_Factory(&factory)
    {
    }

    Core::IValueChangedEventProvider& GetEvents() const { return m_Events; }

    Core::IConstCapture& GetCapture() const { return m_Capture; }

    Info const& GetInfo() const { return m_Info; }

    IConstObjectInfo const& GetObjectInfo() const { return m_ObjectInfo; }

    // A copy of the current value that the caller owns; may be null for a factory that holds
    // nothing, and for a null text.
    CCopy CreateCopy() const
    {
        if (m_Factory != nullptr)
            return m_Factory->CreateValue();
        return CTraits::MakeCopy(m_Object->GetValue());
    }

private:
    Core::IValueChangedEventProvider& m_Events;
    Core::IConstCapture& m_Capture;
    Info const& m_Info;
    IConstObjectInfo const& m_ObjectInfo;
    TIConstCaptureObject<Value, Info>* m_Object = nullptr;
    TIConstCaptureObjectFactory<Value, Info>* m_Factory = nullptr;
};

// The writable side of the same two forms: values and gestures passed on.
template <class Value, class Info>
class TCaptureObjectSource
{
public:
    explicit TCaptureObjectSource(TICaptureObject<Value, Info>& object)
        : m_Capture(object)
        , m_Object(&object)
    {
    }

    explicit TCaptureObjectSource(TICaptureObjectFactory<Value, Info>& factory)
        : m_Capture(factory)
        , m_Factory(&factory)
    {
    }

    void SetValue(Value value) const
    {
        if (m_Factory != nullptr)
            m_Factory->SetValue(value);
        else
            m_Object->SetValue(value);
    }

    void BeginCapture() const { m_Capture.BeginCapture(); }

    void EndCapture() const { m_Capture.EndCapture(); }

private:
    Core::ICapture& m_Capture;
    TICaptureObject<Value, Info>* m_Object = nullptr;
    TICaptureObjectFactory<Value, Info>* m_Factory = nullptr;
};
}

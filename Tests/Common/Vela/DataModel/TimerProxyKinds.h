/*
 * Reduces four unlike value types to plain integers, so that one typed test body can write a
 * number through a source or a proxy and compare what comes out. Each kind bundles a value type,
 * an info type and a source object with a static Write and Read. Write takes the TICaptureValue
 * interface, which lets it serve sources and proxies alike. The factory template wraps a kind's
 * object and forwards to it, so both share one value, one gesture state and one set of events.
 */
#pragma once

#include "Vela/Core/TOwnedValueTraits.h"
#include "Vela/DataModel/Objects/CCaptureCurve.h"
#include "Vela/DataModel/Objects/CCaptureCustomProperty.h"
#include "Vela/DataModel/Objects/CCaptureString.h"
#include "Vela/DataModel/Objects/CCaptureSurface.h"
#include "Vela/DataModel/TICaptureObjectFactory.h"
#include "Vela/Math/CConstantBinaryFunction.h"
#include "Vela/Math/CConstantFunction.h"

#include <cstdlib>
#include <string>
#include <typeinfo>

namespace Vela::Testing
{
// A custom-property value whose content is a number.
class CNumberPropertyValue : public Vela::DataModel::Objects::IDynamicPropertyValue
{
public:
    explicit CNumberPropertyValue(int number)
        : m_Number(number)
    {
    }

    // The number is not exposed as a named property: both lookups answer null whatever the name.
    void* GetProperty(char const*) override { return nullptr; }
    void const* GetConstProperty(char const*) const override { return nullptr; }
    // Nothing here keeps the new object, so deleting it falls to the caller.
    IDynamicPropertyValue* Clone() const override { return new CNumberPropertyValue(m_Number); }
    // Compares by content, not by address: two objects made from 4 are equal. A value of another
    // class counts as -1, so test numbers should stay non-negative.
    bool IsEqual(IDynamicPropertyValue const& other) const override { return NumberOf(other) == m_Number; }
    char const* GetClassGUID() const override { return nullptr; }
    bool SerializeTo(Vela::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Vela::Serialization::IReadDataStream const&) override { return true; }

    // -1 for a value of another class.
    static int NumberOf(IDynamicPropertyValue const& value)
    {
        // The pointer form of dynamic_cast gives null on a mismatch, where the reference form
        // would throw.
        auto const* number = dynamic_cast<CNumberPropertyValue const*>(&value);
        return number != nullptr ? number->m_Number : -1;
    }

private:
    int m_Number;
};

// The four value kinds of the timer proxies, each with a way to write and read a number.
struct CCurveKind
{
    using CValue = Vela::Math::IFunction const&;
    using CInfo = Vela::DataModel::Objects::IConstCurveInfo;
    using CObject = Vela::DataModel::Objects::CCaptureCurve;
    static void Write(Vela::DataModel::TICaptureValue<CValue>& target, int number)
    {
        // The function is a temporary that ends with this statement, so a later Read relies on the
        // target having made its own copy.
        target.SetValue(Vela::Math::CConstantFunction(number));
    }
    // A constant has the same value everywhere, so one evaluation at 0.0 is enough to get the
    // number back.
    static int Read(CValue value) { return static_cast<int>(value.Evaluate(0.0)); }
};

struct CStringKind
{
    using CValue = char const*;
    using CInfo = Vela::DataModel::Objects::IConstStringInfo;
    using CObject = Vela::DataModel::Objects::CCaptureString;
    static void Write(Vela::DataModel::TICaptureValue<CValue>& target, int number)
    {
        // The text lives until the end of this statement, long enough for the call but not for a
        // target that would keep the pointer.
        target.SetValue(std::to_string(number).c_str());
    }
    // Null reads as -1, which sets it apart from an empty text, for which atoi gives 0.
    static int Read(CValue value) { return value != nullptr ? std::atoi(value) : -1; }
};

struct CSurfaceKind
{
    using CValue = Vela::Math::IBinaryFunction const&;
    using CInfo = Vela::DataModel::Objects::IConstSurfaceInfo;
    using CObject = Vela::DataModel::Objects::CCaptureSurface;
    static void Write(Vela::DataModel::TICaptureValue<CValue>& target, int number)
    {
        target.SetValue(Vela::Math::CConstantBinaryFunction(number));
    }
    static int Read(CValue value) { return static_cast<int>(value.Evaluate(0.0, 0.0)); }
};

struct CCustomPropertyKind
{
    using CValue = Vela::DataModel::Objects::IDynamicPropertyValue const&;
    using CInfo = Vela::DataModel::Objects::IConstCustomPropertyInfo;
    using CObject = Vela::DataModel::Objects::CCaptureCustomProperty;
    static void Write(Vela::DataModel::TICaptureValue<CValue>& target, int number)
    {
        target.SetValue(CNumberPropertyValue(number));
    }
    // A result of -1 means that the object holds something other than what Write stored.
    static int Read(CValue value) { return CNumberPropertyValue::NumberOf(value); }
};

// A capture-object factory over a capture object: the other form of source a proxy takes,
// with the same value, events and gestures.
template <class Kind>
class TFactoryOver : public Vela::DataModel::TICaptureObjectFactory<typename Kind::CValue, typename Kind::CInfo>
{
public:
    using CValue = typename Kind::CValue;
    using CCopy = typename Vela::Core::TOwnedValueTraits<CValue>::Copy;

    // The object is borrowed and has to outlive the factory.
    explicit TFactoryOver(typename Kind::CObject& object)
        : m_Object(object)
    {
    }

    // The caller gets a copy made at the moment of the call, in the owning form that the traits
    // choose for the value type, rather than a reference into the object.
    CCopy CreateValue() const override { return Vela::Core::TOwnedValueTraits<CValue>::MakeCopy(m_Object.GetValue()); }
    void SetValue(CValue value) override { m_Object.SetValue(value); }
    Vela::Core::IEventProvider& GetValueChangedEventProvider() override
    {
        // This is the object's own provider: a listener added through the factory also hears
        // writes made directly on the object.
        return m_Object.GetValueChangedEventProvider();
    }
    Vela::Core::IEventProvider& GetBeginCaptureEventProvider() override
    {
        return m_Object.GetBeginCaptureEventProvider();
    }
    Vela::Core::IEventProvider& GetEndCaptureEventProvider() override { return m_Object.GetEndCaptureEventProvider(); }
    bool IsCaptured() const override { return m_Object.IsCaptured(); }
    void BeginCapture() override { m_Object.BeginCapture(); }
    void EndCapture() override { m_Object.EndCapture(); }
    typename Kind::CInfo const& GetInfo() const override { return m_Object.GetInfo(); }
    Vela::DataModel::IConstObjectInfo const& GetObjectInfo() const override { return m_Object.GetObjectInfo(); }

private:
    typename Kind::CObject& m_Object;
};
}

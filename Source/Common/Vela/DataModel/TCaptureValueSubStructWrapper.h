#pragma once

#include "Vela/Core/THolder.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

namespace Vela::DataModel
{
// One field of a small struct that a target hands out and takes back whole (a size, a
// position, an offset). Reading takes the whole struct and picks the field; writing reads the
// struct, replaces the field and hands the whole struct back, so the other fields go back as
// they were read.
// Target: the class with the struct getter (and setter); Struct: a copyable value with a field
// getter (and setter); Value and SetterArgument: the field's type as read and as written.
// Thread: the target's.
template <class Target, class Struct, class Value>
class TConstSubStructField
{
public:
    using CStructGetter = Struct (Target::*)() const;
    using CFieldGetter = Value (Struct::*)() const;

    // The wrapper below never reads through a field whose target is null.
    TConstSubStructField(Target* target, CStructGetter structGetter, CFieldGetter fieldGetter)
        : m_Target(target)
        , m_StructGetter(structGetter)
        , m_FieldGetter(fieldGetter)
    {
    }

    Value Get() const { return (ReadStruct().*m_FieldGetter)(); }

protected:
    Struct ReadStruct() const { return (m_Target->*m_StructGetter)(); }
    Target& GetTarget() const { return *m_Target; }

private:
    Target* m_Target;
    CStructGetter m_StructGetter;
    CFieldGetter m_FieldGetter;
};

template <class Target, class Struct, class Value, class SetterArgument>
class TSubStructField : public TConstSubStructField<Target, Struct, Value>
{
public:
    using CBase = TConstSubStructField<Target, Struct, Value>;
    using CStructSetter = void (Target::*)(Struct const&);
    using CFieldSetter = void (Struct::*)(SetterArgument);

    TSubStructField(Target* target, typename CBase::CStructGetter structGetter, CStructSetter structSetter,
                    typename CBase::CFieldGetter fieldGetter, CFieldSetter fieldSetter)
        : CBase(target, structGetter, fieldGetter)
        , m_StructSetter(structSetter)
        , m_FieldSetter(fieldSetter)
    {
    }

    // Hands the whole struct back even when the field does not change.
    void Set(SetterArgument value)
    {
        Struct whole = this->ReadStruct();
        (whole.*m_FieldSetter)(value);
        (this->GetTarget().*m_StructSetter)(whole);
    }

private:
    CStructSetter m_StructSetter;
    CFieldSetter m_FieldSetter;
};

// Publishes one field of a struct-valued property as a read-only model value; it behaves as
// the property wrapper it derives from (description, relayed value-changed event,
// disconnection), reading through the field it carries. A null target publishes the
// description's default.
// Thread: as TConstCaptureValueWrapper.
template <class Target, class InfoInterface, class InfoClass, class Struct, class Value, class Events>
class TConstCaptureValueSubStructWrapper : private Core::THolder<TConstSubStructField<Target, Struct, Value>, 0>,
                                           public TConstCaptureValueWrapper<TConstSubStructField<Target, Struct, Value>,
                                                                            InfoInterface, InfoClass, Value, Events>
{
public:
    using CField = TConstSubStructField<Target, Struct, Value>;
    using CHolder = Core::THolder<CField, 0>;
    using CWrapper = TConstCaptureValueWrapper<CField, InfoInterface, InfoClass, Value, Events>;

    // The event may be null.
    TConstCaptureValueSubStructWrapper(Target* target, typename CField::CStructGetter structGetter,
                                       typename CField::CFieldGetter fieldGetter, Events* valueChangedSource = nullptr)
        : CHolder(target, structGetter, fieldGetter)
        , CWrapper(target != nullptr ? CHolder::Get() : nullptr, &CField::Get, valueChangedSource)
    {
    }
};

// The writable form: a write converts the value as the property wrapper does (truncated
// toward zero for an int field, unclamped) and sets the field through the whole struct.
// Thread: as TCaptureValueWrapper.
template <class Target, class InfoInterface, class InfoClass, class Struct, class Value, class SetterArgument,
          class Events>
class TCaptureValueSubStructWrapper
    : private Core::THolder<TSubStructField<Target, Struct, Value, SetterArgument>, 0>,
      public TCaptureValueWrapper<TSubStructField<Target, Struct, Value, SetterArgument>, InfoInterface, InfoClass,
                                  Value, SetterArgument, Events>
{
public:
    using CField = TSubStructField<Target, Struct, Value, SetterArgument>;
    using CHolder = Core::THolder<CField, 0>;
    using CWrapper = TCaptureValueWrapper<CField, InfoInterface, InfoClass, Value, SetterArgument, Events>;

    // The event may be null: the wrapper then announces its own writes only.
    TCaptureValueSubStructWrapper(Target* target, typename CField::CStructGetter structGetter,
                                  typename CField::CStructSetter structSetter,
                                  typename CField::CFieldGetter fieldGetter, typename CField::CFieldSetter fieldSetter,
                                  Events* valueChangedSource = nullptr)
        : CHolder(target, structGetter, structSetter, fieldGetter, fieldSetter)
        , CWrapper(target != nullptr ? CHolder::Get() : nullptr, &CField::Get, &CField::Set, nullptr, nullptr,
                   valueChangedSource)
    {
    }
};
}

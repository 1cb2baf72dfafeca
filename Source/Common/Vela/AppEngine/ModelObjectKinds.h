/*
 * Ties each supported interface type to an identifier and a word at compile time, then uses that
 * table to fill a dynamic object entry. AddModelInterface takes the key from the interface type
 * alone, so callers never pass an identifier by hand. The two capture helpers build on it: the
 * writable one runs the read-only one first and then adds its own interface. Entries made here
 * hold borrowed pointers, so the object behind them has to stay alive for as long as the entry can
 * be looked up.
 */
#pragma once

#include "Vela/Core/IValueChangedEventProvider.h"
#include "Vela/Core/TOwnership.h"
#include "Vela/DataModel/ICollection.h"
#include "Vela/DataModel/Objects/IAction.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"
#include "Vela/DataModel/Objects/IDynamicPropertyValue.h"
#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/Math/IBinaryFunction.h"
#include "Vela/Math/IFunction.h"
#include "Vela/Runtime/CDynamicObject.h"
#include "Vela/Runtime/Guids.h"

namespace Vela::AppEngine
{
// The interfaces a model entry offers, each filed under its interface identifier, with the
// word a failed lookup names its kind by. A description is offered read-only, so its kind is
// declared on the const interface.
struct CModelObjectKind
{
    // The key the interface is filed under; null in the primary template, which stands for every
    // unsupported type.
    char const* identifier = nullptr;
    // Null marks an unsupported type, which is what the assertion in AddModelInterface tests, so a
    // new specialisation must set it.
    char const* word = nullptr;
};

// Interface: one of the fourteen specialised below.
template <class Interface>
inline constexpr CModelObjectKind kModelObjectKind{};

// The fourteen interfaces of the model's lookups.
namespace ModelObjects
{
using CParam = DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>;
using CCurve = DataModel::TICaptureObject<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
using CSurface = DataModel::TICaptureObject<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;
using CString = DataModel::TICaptureObject<char const*, DataModel::Objects::IConstStringInfo>;
using CCustomProperty = DataModel::TICaptureObject<DataModel::Objects::IDynamicPropertyValue const&,
                                                   DataModel::Objects::IConstCustomPropertyInfo>;
using CConstParam = DataModel::TIConstCaptureObject<double, DataModel::Objects::IConstParamInfo>;
using CConstCurve = DataModel::TIConstCaptureObject<Math::IFunction const&, DataModel::Objects::IConstCurveInfo>;
using CConstSurface =
    DataModel::TIConstCaptureObject<Math::IBinaryFunction const&, DataModel::Objects::IConstSurfaceInfo>;
using CConstString = DataModel::TIConstCaptureObject<char const*, DataModel::Objects::IConstStringInfo>;
using CConstCustomProperty = DataModel::TIConstCaptureObject<DataModel::Objects::IDynamicPropertyValue const&,
                                                             DataModel::Objects::IConstCustomPropertyInfo>;
using CParamInfo = DataModel::Objects::IConstParamInfo const;
}

// Specialisations match the exact type only. A class derived from CParam would pick the empty
// primary template, which is why the interface has to be named when filing:
// AddModelInterface<CParam> selects this identifier whatever the concrete class of the object.
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CParam>{Runtime::InterfaceGuid::TICaptureObjectParam,
                                                                         "parameter"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CCurve>{Runtime::InterfaceGuid::TICaptureObjectCurve,
                                                                         "curve"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CSurface>{
    Runtime::InterfaceGuid::TICaptureObjectSurface, "surface"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CString>{Runtime::InterfaceGuid::TICaptureObjectString,
                                                                          "string"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CCustomProperty>{
    Runtime::InterfaceGuid::TICaptureObjectCustomProperty, "custom property"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<DataModel::ICollection>{Runtime::InterfaceGuid::ICollection,
                                                                           "collection"};
// The read-only kinds have identifiers of their own, so filing an object as writable does not by
// itself file it as read-only. AddCaptureObjectInterfaces therefore adds both.
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CConstParam>{
    Runtime::InterfaceGuid::TIConstCaptureObjectParam, "read only parameter"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CConstCurve>{
    Runtime::InterfaceGuid::TIConstCaptureObjectCurve, "read only curve"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CConstSurface>{
    Runtime::InterfaceGuid::TIConstCaptureObjectSurface, "read only surface"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CConstString>{
    Runtime::InterfaceGuid::TIConstCaptureObjectString, "read only string"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CConstCustomProperty>{
    Runtime::InterfaceGuid::TIConstCaptureObjectCustomProperty, "read only custom property"};
template <>
inline constexpr CModelObjectKind kModelObjectKind<DataModel::IConstCollection>{
    Runtime::InterfaceGuid::IConstCollection, "read only collection"};
// The const inside the alias is part of the match: the same interface without const would select
// the empty primary template and fail to compile in AddModelInterface.
template <>
inline constexpr CModelObjectKind kModelObjectKind<ModelObjects::CParamInfo>{Runtime::InterfaceGuid::IConstParamInfo,
                                                                             "parameter info"};
// Matches IConstAction without a const qualifier, unlike the parameter description above, so the
// argument must be spelled the same way.
template <>
inline constexpr CModelObjectKind kModelObjectKind<DataModel::Objects::IConstAction>{
    Runtime::InterfaceGuid::IConstAction, "action"};

// Files the object in the entry as exactly that interface, borrowed; an object reachable
// through several interfaces (a writable parameter is also a read-only one) is filed once
// per interface. False when the entry already offers the interface.
template <class Interface>
bool AddModelInterface(Runtime::CDynamicObject& entry, Interface* object)
{
    // Stops an unsupported type at compile time; otherwise the primary template would supply a
    // null identifier to AddProperty.
    static_assert(kModelObjectKind<Interface>.word != nullptr, "not a model object interface");
    // The pointer has already been converted to Interface* by the call, so with several base
    // classes the stored address is that of the right base. The false leaves ownership with the
    // caller.
    return entry.AddProperty(new Core::TOwnership<Interface>(object, false), kModelObjectKind<Interface>.identifier);
}

// Files a value object as a model entry does: its value-changed provider and its read-only
// capture interface.
template <class Value, class Info>
void AddConstCaptureObjectInterfaces(Runtime::CDynamicObject& entry,
                                     DataModel::TIConstCaptureObject<Value, Info>* object)
{
    // The event provider has no entry in the kind table, so it is filed directly;
    // AddModelInterface would not compile for it.
    entry.AddProperty(new Core::TOwnership<Core::IValueChangedEventProvider>(object, false),
                      Runtime::InterfaceGuid::IValueChangedEventProvider);
    AddModelInterface<DataModel::TIConstCaptureObject<Value, Info>>(entry, object);
}

// The same with the writable capture interface as well.
template <class Value, class Info>
void AddCaptureObjectInterfaces(Runtime::CDynamicObject& entry, DataModel::TICaptureObject<Value, Info>* object)
{
    // Relies on the writable interface converting to the read-only one. For a double parameter the
    // entry ends up with three interfaces: the event provider, the read-only parameter and, from
    // the next call, the writable parameter.
    AddConstCaptureObjectInterfaces<Value, Info>(entry, object);
    AddModelInterface<DataModel::TICaptureObject<Value, Info>>(entry, object);
}
}

#pragma once

#include "Vela/Core/Containers/IValueVector.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/IDirty.h"
#include "Vela/Core/IRefCountItem.h"

namespace Vela::Math
{
class IFunction;
class IBinaryFunction;
}

namespace Vela::DataModel::Objects
{
class IDynamicPropertyValue;
}

namespace Vela::Audio::DSP
{
// A filter's inputs come in five kinds, numbered in this order wherever a list is kept per
// kind: 0 parameter values, 1 strings, 2 curves, 3 surfaces, 4 custom properties.
constexpr int kParamsKind = 0;
constexpr int kStringsKind = 1;
constexpr int kCurvesKind = 2;
constexpr int kSurfacesKind = 3;
constexpr int kCustomPropertiesKind = 4;
constexpr int kPropertyKindCount = 5;

// Values of kinds 1 to 4 are shared items that move between sets by reference count.
using IStringItem = Vela::Core::IRefCountItem<char const*>;
using ICurveItem = Vela::Core::IRefCountItem<Vela::Math::IFunction const&>;
using ISurfaceItem = Vela::Core::IRefCountItem<Vela::Math::IBinaryFunction const&>;
using ICustomPropertyItem = Vela::Core::IRefCountItem<Vela::DataModel::Objects::IDynamicPropertyValue const&>;

// One value per input of a filter, for every kind, with one change flag per value. A slot
// of kinds 1 to 4 may be empty (null). Kinds are not checked: pass 0 to 4.
class IConstFilterProperties
{
public:
    virtual Vela::Containers::IConstValueVector<double> const& GetParamsValues() const = 0;
    virtual Vela::Containers::IConstValueVector<IStringItem*> const& GetStringsValues() const = 0;
    virtual Vela::Containers::IConstValueVector<ICurveItem*> const& GetCurvesValues() const = 0;
    virtual Vela::Containers::IConstValueVector<ISurfaceItem*> const& GetSurfacesValues() const = 0;
    virtual Vela::Containers::IConstValueVector<ICustomPropertyItem*> const& GetCustomPropertiesValues() const = 0;
    virtual Vela::Containers::IConstVector<Vela::Core::IDirty> const& GetDirtyFlags(int kind) const = 0;
    virtual ~IConstFilterProperties() = default;
};

// The writable set: the engine writes a block's end values and sets their flags here.
class IFilterProperties : public virtual IConstFilterProperties
{
public:
    using IConstFilterProperties::GetCurvesValues;
    using IConstFilterProperties::GetCustomPropertiesValues;
    using IConstFilterProperties::GetDirtyFlags;
    using IConstFilterProperties::GetParamsValues;
    using IConstFilterProperties::GetStringsValues;
    using IConstFilterProperties::GetSurfacesValues;

    virtual Vela::Containers::IValueVector<double>& GetParamsValues() = 0;
    virtual Vela::Containers::IValueVector<IStringItem*>& GetStringsValues() = 0;
    virtual Vela::Containers::IValueVector<ICurveItem*>& GetCurvesValues() = 0;
    virtual Vela::Containers::IValueVector<ISurfaceItem*>& GetSurfacesValues() = 0;
    virtual Vela::Containers::IValueVector<ICustomPropertyItem*>& GetCustomPropertiesValues() = 0;
    virtual Vela::Containers::IVector<Vela::Core::IDirty>& GetDirtyFlags(int kind) = 0;
};

// True when any change flag of the kind is set.
// Thread: audio-safe. No allocation.
bool IsDirty(IConstFilterProperties const& properties, int kind);
}

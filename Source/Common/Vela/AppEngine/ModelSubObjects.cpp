/*
 * Files descriptions and derived parameters next to a model object by appending a suffix to its
 * identifier. Descriptions go through RegisterDescriptions, which wraps a borrowed pointer in an
 * entry and stops at the first refusal. Derived parameters go through RegisterEachDerived, which
 * builds one wrapper per requested flag and passes it to RegisterDerived, where the model takes
 * ownership once filing has succeeded. Both paths keep pointers into the source object's
 * description, so that object must outlive what is filed here.
 */
#include "Vela/AppEngine/ModelSubObjects.h"

#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/DataModel/Objects/CParamInfo.h"

#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

namespace Vela::AppEngine
{
namespace
{
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// The description's own event says when a default, minimum or maximum changes.
using CConstDerivedParam = TConstPublishedProperty<IConstParamInfo const, double>;
using CDerivedParam = TPublishedProperty<CParamInfo, double>;

// One derived sub-object: its place in the order, flag, suffix and the name's ending.
struct CDerivedKind
{
    // Selects the accessor in the getter and setter arrays of the two functions that register
    // derived parameters, so those arrays must keep the order default, min, max.
    int index = 0;
    int flag = 0;
    char const* suffix = nullptr;
    char const* nameEnding = nullptr;
};

// The flags are separate bits, so one mask can ask for several kinds: 4 + 16 = 20 asks for the
// default and the maximum and skips the minimum.
constexpr CDerivedKind kDerivedKinds[] = {
    {0, ISkinModel::kReferenceDefault, ".default", " Default"},
    {1, ISkinModel::kReferenceMin, ".min", " Min"},
    {2, ISkinModel::kReferenceMax, ".max", " Max"},
};

// A description and the suffix it is filed under.
struct CDescription
{
    // Borrowed from the object being described; the entry made from it does not keep it alive.
    IConstParamInfo const* info = nullptr;
    char const* suffix = nullptr;
};

// Files the descriptions in order, each only once the one before was filed.
bool RegisterDescriptions(char const* identifier, std::initializer_list<CDescription> descriptions,
                          Runtime::IDynamicObjectsDictionary& dictionary)
{
    // Building a std::string from a null pointer is undefined, so this test has to come before the
    // loop.
    if (identifier == nullptr)
        return false;
    // Entries filed before a refusal stay filed. If ".y_info" is taken, ".x_info" remains,
    // ".z_info" is not tried and the result is false.
    for (CDescription const& description : descriptions)
    {
        auto entry = std::make_unique<Runtime::CDynamicObject>();
        AddModelInterface<ModelObjects::CParamInfo>(*entry, description.info);
        if (!dictionary.Add((std::string(identifier) + description.suffix).c_str(), entry.release(), true))
            return false;
    }
    return true;
}

// The source's description under the derived name.
CParamInfo MakeDerivedInfo(IConstParamInfo const& source, CDerivedKind const& kind)
{
    // Works on a copy, so renaming it leaves the source's description untouched.
    CParamInfo info(source);
    // A missing name counts as empty, which leaves just the ending, such as " Min" with its
    // leading space.
    char const* const name = source.GetName();
    info.SetName((std::string(name != nullptr ? name : "") + kind.nameEnding).c_str());
    return info;
}

// Files the wrapper and hands it to the model, or destroys it when its identifier is taken.
// Holder: the TDestroyAdapter the model owns the wrapper through.
template <class Holder, class Wrapper>
bool RegisterDerived(ISkinModel& model, std::string const& identifier, std::unique_ptr<Wrapper> wrapper)
{
    // The entry only borrows the wrapper, so the unique_ptr keeps owning it until the dictionary
    // has accepted the identifier.
    auto entry = std::make_unique<Runtime::CDynamicObject>();
    // Decided at compile time, because the writable filing needs a wrapper that converts to the
    // writable capture interface.
    if constexpr (std::is_same_v<Wrapper, CDerivedParam>)
        AddCaptureObjectInterfaces<double, IConstParamInfo>(*entry, wrapper.get());
    else
        AddConstCaptureObjectInterfaces<double, IConstParamInfo>(*entry, wrapper.get());
    if (!model.GetAllObjects().Add(identifier.c_str(), entry.release(), true))
        return false;
    // Ownership moves to the model only after a successful Add; on the early return above, the
    // unique_ptr destroys the wrapper instead.
    model.AddOwnedObject(new Holder(wrapper.release()));
    return true;
}

// For each flag asked for, in the order default, min, max, makes the derived parameter
// (Make: CDerivedKind const& → std::unique_ptr of a wrapper) and files it. True when every
// one was filed.
template <class Holder, class Make>
bool RegisterEachDerived(ISkinModel& model, char const* identifier, int flags, Make make)
{
    // Stays true when no derived flag is set, even for a null identifier, since nothing was asked
    // for.
    bool result = true;
    for (CDerivedKind const& kind : kDerivedKinds)
    {
        if ((flags & kind.flag) == 0)
            continue;
        // The old result comes last so that an earlier refusal does not short-circuit the later
        // kinds. With flags 12, a refused ".default" still lets ".min" be filed, and the result is
        // false. The null test comes first, so no wrapper is made without an identifier.
        result = identifier != nullptr &&
                 RegisterDerived<Holder>(model, std::string(identifier) + kind.suffix, make(kind)) && result;
    }
    return result;
}
}

bool RegisterParamInfo(ModelObjects::CConstParam& object, char const* identifier,
                       Runtime::IDynamicObjectsDictionary& dictionary)
{
    return RegisterDescriptions(identifier, {{&object.GetInfo(), ".info"}}, dictionary);
}

bool RegisterCurveInfos(ModelObjects::CConstCurve& object, char const* identifier,
                        Runtime::IDynamicObjectsDictionary& dictionary)
{
    DataModel::Objects::IConstCurveInfo const& info = object.GetInfo();
    return RegisterDescriptions(identifier, {{&info.GetXAxisInfo(), ".x_info"}, {&info.GetYAxisInfo(), ".y_info"}},
                                dictionary);
}

bool RegisterSurfaceInfos(ModelObjects::CConstSurface& object, char const* identifier,
                          Runtime::IDynamicObjectsDictionary& dictionary)
{
    DataModel::Objects::IConstSurfaceInfo const& info = object.GetInfo();
    return RegisterDescriptions(
        identifier,
        {{&info.GetXAxisInfo(), ".x_info"}, {&info.GetYAxisInfo(), ".y_info"}, {&info.GetZAxisInfo(), ".z_info"}},
        dictionary);
}

// The wrappers keep the address of the object's description and read through it later, so the
// object must live as long as the wrappers the model owns.
bool RegisterDerivedParams(ISkinModel& model, char const* identifier, ModelObjects::CConstParam& object, int flags)
{
    using CHolder = CoreUtilities::TDestroyAdapter<ModelObjects::CConstParamWrapper>;
    IConstParamInfo const& source = object.GetInfo();
    return RegisterEachDerived<CHolder>(model, identifier, flags,
                                        [&source](CDerivedKind const& kind)
                                        {
                                            // Indexed by kind.index: 0 default, 1 min, 2 max.
                                            CConstDerivedParam::CGetter const getters[] = {&IConstParamInfo::GetDefault,
                                                                                           &IConstParamInfo::GetMin,
                                                                                           &IConstParamInfo::GetMax};
                                            // The wrapper is given the description's own event
                                            // provider, as a change to a default or bound is
                                            // announced there and not by the parameter's value.
                                            auto wrapper = std::make_unique<CConstDerivedParam>(
                                                &source, getters[kind.index], &source.GetInfoChangedEventProvider());
                                            // This is the wrapper's own description, separate from
                                            // the source, so the edits below do not reach the
                                            // original parameter.
                                            CParamInfo& info = wrapper->GetWritableInfo();
                                            info = MakeDerivedInfo(source, kind);
                                            // Each derived parameter's range is the one value it shows.
                                            if (kind.flag == ISkinModel::kReferenceMin)
                                            {
                                                // For a source of 0 to 10 with default 5, ".min"
                                                // gets minimum, maximum and default 0.
                                                info.SetMax(info.GetMin());
                                                info.SetDefault(info.GetMin());
                                            }
                                            else if (kind.flag == ISkinModel::kReferenceMax)
                                            {
                                                // The mirror case: with the same source, ".max" gets
                                                // 10 for all three. ".default" enters neither branch
                                                // and keeps 0 to 10 with default 5.
                                                info.SetMin(info.GetMax());
                                                info.SetDefault(info.GetMax());
                                            }
                                            return wrapper;
                                        });
}

bool RegisterWritableDerivedParams(ISkinModel& model, char const* identifier, DataModel::Objects::CCaptureParam& object,
                                   int flags)
{
    using CHolder = CoreUtilities::TDestroyAdapter<ModelObjects::CParamWrapper>;
    // The writable description is needed because the setters below are called on it; a write to a
    // derived parameter changes the original parameter's description.
    CParamInfo& source = object.GetWritableInfo();
    return RegisterEachDerived<CHolder>(
        model, identifier, flags,
        [&source](CDerivedKind const& kind)
        {
            CDerivedParam::CGetter const getters[] = {&CParamInfo::GetDefault, &CParamInfo::GetMin,
                                                      &CParamInfo::GetMax};
            // Must run parallel to the getters: with a different order, a derived parameter would
            // show one limit and write another.
            CDerivedParam::CSetter const setters[] = {&CParamInfo::SetDefault, &CParamInfo::SetMin,
                                                      &CParamInfo::SetMax};
            auto wrapper = std::make_unique<CDerivedParam>(&source, getters[kind.index], setters[kind.index], nullptr,
                                                           nullptr, &source.GetInfoChangedEventProvider());
            CParamInfo& info = wrapper->GetWritableInfo();
            info = MakeDerivedInfo(source, kind);
            // Any double is a valid minimum, maximum or default to write.
            double const largest = std::numeric_limits<double>::max();
            // Read from the source through the same getter the wrapper uses: for a source maximum
            // of 10, the default of ".max" is 10.
            info.SetDefault((source.*getters[kind.index])());
            // Replaces the range copied from the source, which describes the parameter's value and
            // not its limits. The negated largest value is used because
            // numeric_limits<double>::min() is the smallest positive normal number.
            info.SetMin(-largest);
            info.SetMax(largest);
            return wrapper;
        });
}
}

#include "Vela/AppEngine/ModelSubObjects.h"

#include "Vela/Core/CoreUtilities/TDestroyAdapter.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

#include <limits>
#include <memory>
#include <string>

namespace Vela::AppEngine
{
namespace
{
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// The description's own event says when a default, minimum or maximum changes.
using CConstDerivedParam = DataModel::TConstCaptureValueWrapper<IConstParamInfo const, IConstParamInfo, CParamInfo,
                                                                double, Core::IEventProvider>;
using CDerivedParam =
    DataModel::TCaptureValueWrapper<CParamInfo, IConstParamInfo, CParamInfo, double, double, Core::IEventProvider>;

// One derived sub-object: its flag, suffix and the name's ending.
struct CDerivedKind
{
    int flag = 0;
    char const* suffix = nullptr;
    char const* nameEnding = nullptr;
};

constexpr CDerivedKind kDerivedKinds[] = {
    {ISkinModel::kReferenceDefault, ".default", " Default"},
    {ISkinModel::kReferenceMin, ".min", " Min"},
    {ISkinModel::kReferenceMax, ".max", " Max"},
};

bool RegisterDescription(IConstParamInfo const& info, std::string const& identifier,
                         Runtime::IDynamicObjectsDictionary& dictionary)
{
    auto entry = std::make_unique<Runtime::CDynamicObject>();
    AddModelInterface<ModelObjects::CParamInfo>(*entry, &info);
    return dictionary.Add(identifier.c_str(), entry.release(), true);
}

// The source's description under the derived name.
CParamInfo MakeDerivedInfo(IConstParamInfo const& source, CDerivedKind const& kind)
{
    CParamInfo info(source);
    char const* const name = source.GetName();
    info.SetName((std::string(name != nullptr ? name : "") + kind.nameEnding).c_str());
    return info;
}

// Files the wrapper and hands it to the model, or destroys it when its identifier is taken.
// Holder: the TDestroyAdapter the model owns the wrapper through.
template <class Holder, class Wrapper>
bool RegisterDerived(ISkinModel& model, std::string const& identifier, std::unique_ptr<Wrapper> wrapper)
{
    auto entry = std::make_unique<Runtime::CDynamicObject>();
    if constexpr (std::is_same_v<Wrapper, CDerivedParam>)
        AddCaptureObjectInterfaces<double, IConstParamInfo>(*entry, wrapper.get());
    else
        AddConstCaptureObjectInterfaces<double, IConstParamInfo>(*entry, wrapper.get());
    if (!model.GetAllObjects().Add(identifier.c_str(), entry.release(), true))
        return false;
    model.AddOwnedObject(new Holder(wrapper.release()));
    return true;
}
}

bool RegisterParamInfo(ModelObjects::CConstParam& object, char const* identifier,
                       Runtime::IDynamicObjectsDictionary& dictionary)
{
    if (identifier == nullptr)
        return false;
    return RegisterDescription(object.GetInfo(), std::string(identifier) + ".info", dictionary);
}

bool RegisterCurveInfos(ModelObjects::CConstCurve& object, char const* identifier,
                        Runtime::IDynamicObjectsDictionary& dictionary)
{
    if (identifier == nullptr)
        return false;
    DataModel::Objects::IConstCurveInfo const& info = object.GetInfo();
    std::string const base = identifier;
    return RegisterDescription(info.GetXAxisInfo(), base + ".x_info", dictionary) &&
           RegisterDescription(info.GetYAxisInfo(), base + ".y_info", dictionary);
}

bool RegisterSurfaceInfos(ModelObjects::CConstSurface& object, char const* identifier,
                          Runtime::IDynamicObjectsDictionary& dictionary)
{
    if (identifier == nullptr)
        return false;
    DataModel::Objects::IConstSurfaceInfo const& info = object.GetInfo();
    std::string const base = identifier;
    return RegisterDescription(info.GetXAxisInfo(), base + ".x_info", dictionary) &&
           RegisterDescription(info.GetYAxisInfo(), base + ".y_info", dictionary) &&
           RegisterDescription(info.GetZAxisInfo(), base + ".z_info", dictionary);
}

bool RegisterDerivedParams(ISkinModel& model, char const* identifier, ModelObjects::CConstParam& object, int flags)
{
    using CGetter = CConstDerivedParam::CGetter;
    using CHolder = CoreUtilities::TDestroyAdapter<ModelObjects::CConstParamWrapper>;
    if (identifier == nullptr)
        return false;
    IConstParamInfo const& source = object.GetInfo();
    CGetter const getters[] = {&IConstParamInfo::GetDefault, &IConstParamInfo::GetMin, &IConstParamInfo::GetMax};
    bool result = true;
    for (int i = 0; i < 3; ++i)
    {
        CDerivedKind const& kind = kDerivedKinds[i];
        if ((flags & kind.flag) == 0)
            continue;
        CParamInfo info = MakeDerivedInfo(source, kind);
        // Each derived parameter's range is the one value it shows.
        if (kind.flag == ISkinModel::kReferenceMin)
        {
            info.SetMax(info.GetMin());
            info.SetDefault(info.GetMin());
        }
        else if (kind.flag == ISkinModel::kReferenceMax)
        {
            info.SetMin(info.GetMax());
            info.SetDefault(info.GetMax());
        }
        auto wrapper = std::make_unique<CConstDerivedParam>(&source, getters[i], &source.GetInfoChangedEventProvider());
        wrapper->GetWritableInfo() = info;
        result = RegisterDerived<CHolder>(model, std::string(identifier) + kind.suffix, std::move(wrapper)) && result;
    }
    return result;
}

bool RegisterWritableDerivedParams(ISkinModel& model, char const* identifier, DataModel::Objects::CCaptureParam& object,
                                   int flags)
{
    using CGetter = CDerivedParam::CGetter;
    using CSetter = CDerivedParam::CSetter;
    using CHolder = CoreUtilities::TDestroyAdapter<ModelObjects::CParamWrapper>;
    if (identifier == nullptr)
        return false;
    CParamInfo& source = object.GetWritableInfo();
    CGetter const getters[] = {&CParamInfo::GetDefault, &CParamInfo::GetMin, &CParamInfo::GetMax};
    CSetter const setters[] = {&CParamInfo::SetDefault, &CParamInfo::SetMin, &CParamInfo::SetMax};
    double const largest = std::numeric_limits<double>::max();
    bool result = true;
    for (int i = 0; i < 3; ++i)
    {
        CDerivedKind const& kind = kDerivedKinds[i];
        if ((flags & kind.flag) == 0)
            continue;
        CParamInfo info = MakeDerivedInfo(source, kind);
        // Any double is a valid minimum, maximum or default to write.
        info.SetDefault((source.*getters[i])());
        info.SetMin(-largest);
        info.SetMax(largest);
        auto wrapper = std::make_unique<CDerivedParam>(&source, getters[i], setters[i], nullptr, nullptr,
                                                       &source.GetInfoChangedEventProvider());
        wrapper->GetWritableInfo() = info;
        result = RegisterDerived<CHolder>(model, std::string(identifier) + kind.suffix, std::move(wrapper)) && result;
    }
    return result;
}
}

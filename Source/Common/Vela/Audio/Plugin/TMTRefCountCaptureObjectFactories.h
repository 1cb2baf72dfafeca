#pragma once

#include "Vela/Audio/Plugin/TMTRefCountCaptureObjectFactory.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/ILock.h"
#include "Vela/Core/TNCDynamicVector.h"
#include "Vela/DataModel/Objects/IConstCurveInfo.h"
#include "Vela/DataModel/Objects/IConstCustomPropertyInfo.h"
#include "Vela/DataModel/Objects/IConstStringInfo.h"
#include "Vela/DataModel/Objects/IConstSurfaceInfo.h"

namespace Vela::Audio::Plugin
{
// The factories of one kind of a filter's inputs, one per input in the filter's order, each
// starting on its description's default value and pending. The array is filled once and never
// resized, so its factories are never copied.
// Thread: host for construction and destruction, with the engine; any for the factories.
template <class Value, class Info, class CInfo>
class TMTRefCountCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<
          TMTRefCountCaptureObjectFactory<Value, Info, CInfo>, DataModel::TICaptureObjectFactory<Value, Info>,
          Containers::IVector<DataModel::TICaptureObjectFactory<Value, Info>>,
          Core::TNCDynamicVector<TMTRefCountCaptureObjectFactory<Value, Info, CInfo>, Core::CStepGrowthStrategy>>
{
public:
    // The first value is stored before the factory gets its lock (not owned, may be null).
    TMTRefCountCaptureObjectFactories(Containers::IConstVector<Info> const& infos, Core::ILock* lock)
        : TMTRefCountCaptureObjectFactories::TDynamicCollection(infos.GetCount())
    {
        for (int i = 0; i < this->GetCount(); ++i)
        {
            TMTRefCountCaptureObjectFactory<Value, Info, CInfo>& factory = this->GetItem(i);
            Info const& info = infos.GetAt(i);
            factory.SetInfo(info);
            factory.SetValue(DefaultOf(info));
            factory.SetLock(lock);
        }
    }

    TMTRefCountCaptureObjectFactories(TMTRefCountCaptureObjectFactories const&) = delete;
    TMTRefCountCaptureObjectFactories& operator=(TMTRefCountCaptureObjectFactories const&) = delete;

    // The default value of a description of this kind.
    static Math::IFunction const& DefaultOf(DataModel::Objects::IConstCurveInfo const& info)
    {
        return info.GetDefaultFunction();
    }

    static Math::IBinaryFunction const& DefaultOf(DataModel::Objects::IConstSurfaceInfo const& info)
    {
        return info.GetDefaultFunction();
    }

    static char const* DefaultOf(DataModel::Objects::IConstStringInfo const& info) { return info.GetDefault(); }

    static DataModel::Objects::IDynamicPropertyValue const& DefaultOf(
        DataModel::Objects::IConstCustomPropertyInfo const& info)
    {
        return info.GetDefaultValue();
    }
};
}

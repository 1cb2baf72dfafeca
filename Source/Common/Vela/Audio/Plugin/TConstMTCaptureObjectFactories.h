#pragma once

#include "Vela/Audio/Plugin/TMTCaptureObjectFactory.h"
#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/IValueVector.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/ILock.h"
#include "Vela/Core/TNCDynamicVector.h"

namespace Vela::Audio::Plugin
{
// The factories of one kind of a filter's outputs, one per output in the filter's order, shown
// through the read-only factory interface (readers copy values and follow their change events);
// only the engine attaches values. The array is filled once and never resized,
// so its factories are never copied.
// Thread: host for construction and destruction, with the engine; any for the factories.
template <class Value, class Info, class CInfo>
class TConstMTCaptureObjectFactories
    : public CoreUtilities::TDynamicCollection<
          TMTCaptureObjectFactory<Value, Info, CInfo>, DataModel::TIConstCaptureObjectFactory<Value, Info>,
          Containers::IVector<DataModel::TIConstCaptureObjectFactory<Value, Info>>,
          Core::TNCDynamicVector<TMTCaptureObjectFactory<Value, Info, CInfo>, Core::CStepGrowthStrategy>>
{
public:
    // One factory per description, referring to the value of the same index, which stays the
    // filter's; every factory is pending and guarded by lock (not owned, may be null). The
    // shorter vector sets the count, so differing counts never read past either.
    TConstMTCaptureObjectFactories(Containers::IConstVector<Info> const& infos,
                                   Containers::IConstValueVector<Value> const& values, Core::ILock* lock)
        : TConstMTCaptureObjectFactories::TDynamicCollection(infos.GetCount() < values.GetCount() ? infos.GetCount()
                                                                                                  : values.GetCount())
    {
        for (int i = 0; i < this->GetCount(); ++i)
        {
            TMTCaptureObjectFactory<Value, Info, CInfo>& factory = this->GetItem(i);
            factory.SetInfo(infos.GetAt(i));
            factory.AttachValue(values.GetValue(i));
            factory.SetLock(lock);
        }
    }

    TConstMTCaptureObjectFactories(TConstMTCaptureObjectFactories const&) = delete;
    TConstMTCaptureObjectFactories& operator=(TConstMTCaptureObjectFactories const&) = delete;
};
}

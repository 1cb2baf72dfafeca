#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/ICapture.h"
#include "Vela/Core/IValueChangedEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TICaptureObjectWrapper.h"

#include <memory>
#include <vector>

namespace Vela::DataModel::Objects
{
// What the curve and surface value parameters share: a read-only parameter whose value is
// computed from its sources, which announces every change of a source and is captured while
// any source is: one gesture from the first source's begin to the last source's end.
// Thread: the thread that owns the model; sources notify on it. No lock.
class CCaptureValueParamBase : public TIConstCaptureObjectWrapper<double, IConstParamInfo>
{
public:
    CCaptureValueParamBase(CCaptureValueParamBase const&) = delete;
    CCaptureValueParamBase& operator=(CCaptureValueParamBase const&) = delete;

    // A copy of the function's value axis; real, empty and 0 until a function is set.
    IConstObjectInfo const& GetObjectInfo() const override;
    IConstParamInfo const& GetInfo() const override;
    // Notified once per change of any source, whether or not the value moved.
    Core::IEventProvider& GetValueChangedEventProvider() override;
    Core::IEventProvider& GetBeginCaptureEventProvider() override;
    Core::IEventProvider& GetEndCaptureEventProvider() override;
    bool IsCaptured() const override;

protected:
    // sourceCount sources, none watched yet.
    explicit CCaptureValueParamBase(int sourceCount);

    // Moves the subscriptions of source index from its previous object to source (either may
    // be null). Its capture flag stays as it is.
    template <class Value>
    void WatchSource(int index, TIConstCaptureValue<Value>* source)
    {
        Watch(index, source, source);
    }

    CParamInfo& GetWritableInfo() { return m_Info; }

private:
    // One source: its subscriptions and its gesture flag.
    struct CSource
    {
        explicit CSource(CCaptureValueParamBase& sourceOwner);

        CCaptureValueParamBase& owner;
        bool captured = false;
        Core::TCommand<CSource> beginCapture;
        Core::TCommand<CSource> endCapture;
        std::vector<Core::CSubscription> subscriptions;

        void OnBeginCapture();
        void OnEndCapture();
    };

    void Watch(int index, Core::IValueChangedEventProvider* values, Core::IConstCapture* captures);
    void OnSourceChanged();

    Core::CEventProvider m_ValueChanged;
    Core::CEventProvider m_BeginCapture;
    Core::CEventProvider m_EndCapture;
    CParamInfo m_Info;
    Core::TCommand<CCaptureValueParamBase> m_ChangeListener{&CCaptureValueParamBase::OnSourceChanged, this};
    std::vector<std::unique_ptr<CSource>> m_Sources;
};
}

#pragma once

#include "Vela/Audio/Plugin/CMTCaptureObjectFactoryBase.h"
#include "Vela/DataModel/TICaptureObjectFactory.h"

namespace Vela::Audio::Plugin
{
// The description and the value-changed event of the factories that carry a filter's
// non-numeric values between threads; each factory adds how it holds the value.
// Value: char const* or Object const&; Info: the kind's description interface; CInfo: its
// class, default-constructible and assignable from an Info.
// Thread: any, as each operation says.
template <class Value, class Info, class CInfo>
class TMTCaptureObjectFactoryBase : public CMTCaptureObjectFactoryBase,
                                    public virtual DataModel::TICaptureObjectFactory<Value, Info>
{
public:
    Core::IEventProvider& GetValueChangedEventProvider() override { return GetValueChangedEvent(); }

    Info const& GetInfo() const override { return m_Info; }

    DataModel::IConstObjectInfo const& GetObjectInfo() const override { return m_Info; }

    // Thread: host, while the engine builds the factory. Takes the description of the
    // filter's value (name, comment and the kind's content).
    void SetInfo(Info const& info) { m_Info = info; }

private:
    CInfo m_Info;
};
}

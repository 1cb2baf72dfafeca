#pragma once

#include "Vela/DataModel/Objects/IParamInfo.h"
#include "Vela/DataModel/TCaptureObjectTimeLink.h"
#include "Vela/DataModel/TICaptureObject.h"
#include "Vela/System/CPreciseCPUWatch.h"
#include "Vela/System/ITimerProvider.h"

namespace Vela::DataModel
{
extern template class TCaptureObjectTimeLink<TIConstCaptureObject<double, Objects::IConstParamInfo>,
                                             TICaptureObject<double, Objects::IConstParamInfo>>;
}

namespace Vela::DataModel::Objects
{
// The time link between two parameters: the target travels linearly in time from its value
// to the source's, 250 ms unless set otherwise, in steps every 50 ms. The skin model makes one
// per PARAM_ANIMATED_LINK element; the parameter animation embeds one.
// Thread: the timer provider's, for every call; the source must notify on it. No lock.
class CCaptureParamTimeLink : public TCaptureObjectTimeLink<TIConstCaptureObject<double, IConstParamInfo>,
                                                            TICaptureObject<double, IConstParamInfo>>
{
public:
    using CSource = TIConstCaptureObject<double, IConstParamInfo>;
    using CTarget = TICaptureObject<double, IConstParamInfo>;

    // Either end may be null. Born disabled, as every link.
    CCaptureParamTimeLink(System::ITimerProvider& timerProvider, CSource* source, CTarget* target,
                          System::CPreciseCPUWatch const& watch = System::CPreciseCPUWatch());
    ~CCaptureParamTimeLink() override;

protected:
    bool PrepareTransition() override;
    bool ApplyTransition(double progress) override;

private:
    double m_StartValue = 0.0;
    double m_EndValue = 0.0;
};
}

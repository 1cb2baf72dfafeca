#pragma once

#include "Vela/DataModel/Objects/CConstCaptureParamTimerProxy.h"

namespace Vela::DataModel::Objects
{
// The timer proxy of a parameter the GUI edits: values and gestures set on the proxy pass
// straight through to the target and are published by the proxy at once, on the caller's
// thread, while changes the target makes on its own arrive at the ticks. The target's echo of
// an edit is not published again. Every value set on the proxy reaches the target inside a
// gesture: the one under way through the proxy, or one of its own around the value. When
// another party ended the proxy's gesture on the target (a state load, on any thread), the
// proxy's next tick, or a value set before it, begins the rest of the gesture anew on the
// target, which would otherwise pass the values on outside any gesture: the host hears the new
// edit begin before the hand moves again. The proxy's end ends that.
// Thread: edits on the thread that owns the proxy's listeners; the rest as the read-only proxy.
class CCaptureParamTimerProxy : public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<double, IConstParamInfo>,
                                                                         TICaptureObject<double, IConstParamInfo>>,
                                public CConstCaptureParamTimerProxy,
                                public virtual Core::IConstCaptureCut
{
public:
    // The target is the source too; borrowed, like the timer provider.
    // Thread: any. The timer is registered last, once the proxy is ready for a tick.
    CCaptureParamTimerProxy(TICaptureObject<double, IConstParamInfo>* target, System::ITimerProvider* timerProvider);
    // Ends a gesture still under way on the target: the control that began it went with its
    // skin (an editor closed while a knob is held), and the target would stay captured, so
    // that the host would hear of no later gesture.
    ~CCaptureParamTimerProxy() override;

    // Sets the target and publishes the value given, even when the target clamps it; notifies
    // when that value differs from the published one or a change of the source was pending.
    // Outside a gesture begun through the proxy, begins one before and ends it after; inside
    // one that the target ended meanwhile, begins it again on the target first.
    // Thread: the thread that owns the proxy's listeners; notifies without the proxy's lock.
    void SetValue(double value) override;
    // Publish the gesture at once and pass it to the target.
    // Thread: as SetValue.
    void BeginCapture() override;
    void EndCapture() override;
    // Whether another party ended the gesture under way through the proxy: the next value set
    // or begin begins the rest anew on the target.
    // Thread: as SetValue.
    bool IsCaptureCut() const override;

private:
    // Begins the rest of a gesture under way through the proxy that another party ended.
    // Thread: the timer thread, which owns the proxy's listeners.
    void ResumeCutGesture() override;
    // Whether the target's gesture ended since the proxy's own began.
    bool IsEndedUnderneath() const;
    // Begins the proxy's gesture on the target and notes where it stands.
    void BeginOnTarget();

    TICaptureObject<double, IConstParamInfo>* m_Target;
    // The target's order of gestures, when it keeps one: the proxy's gesture is the one under
    // way as long as the order stays where the proxy's begin left it. Without one, the proxy
    // counts the ends it hears, which must then come in the target's order.
    Core::IConstCaptureOrder const* m_TargetOrder;
    // Whether a gesture begun through this proxy is under way.
    bool m_InGesture = false;
    // The target's order right after the proxy's own gesture began, or the source's count of
    // ended gestures as it began.
    unsigned m_AtBegin = 0;
};
}

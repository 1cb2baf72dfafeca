/*
 * Lets a timer proxy be paused through the model like any other parameter. A caller hands
 * CreatePauseSwitch the proxy and a name and becomes the sole owner of the returned switch, which
 * reads the state through IsPaused and changes it through SetPaused. The function's body is not in
 * this header, which limits callers to the proxy types declared extern at the end. Adding a type
 * takes three extern declarations here and the three matching definitions in the source file.
 */
#pragma once

#include "Vela/DataModel/Objects/CCaptureParamTimerProxy.h"
#include "Vela/DataModel/Objects/CParamInfo.h"
#include "Vela/DataModel/TCaptureObjectTimerProxy.h"
#include "Vela/DataModel/TCaptureValueWrapper.h"

#include <memory>

namespace Vela::DataModel
{
// The model parameter that pauses a timer proxy: IsPaused and SetPaused published as a
// boolean. A writable template proxy is paused through its read-only base.
template <class Proxy>
using TTimerProxyPauseSwitch =
    TCaptureValueWrapper<Proxy, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool, Core::CEventProvider>;

// A pause switch over the proxy, described as a boolean 0..1 with default 0 and named
// proxyName + ".paused". The proxy is borrowed and must outlive the switch.
// Thread: the thread that owns the model.
template <class Proxy>
std::unique_ptr<TTimerProxyPauseSwitch<Proxy>> CreatePauseSwitch(Proxy& proxy, char const* proxyName);

using CCurveTimerProxy = TConstCaptureObjectTimerProxy<Math::IFunction const&, Objects::IConstCurveInfo>;
using CStringTimerProxy = TConstCaptureObjectTimerProxy<char const*, Objects::IConstStringInfo>;
using CSurfaceTimerProxy = TConstCaptureObjectTimerProxy<Math::IBinaryFunction const&, Objects::IConstSurfaceInfo>;
using CCustomPropertyTimerProxy =
    TConstCaptureObjectTimerProxy<Objects::IDynamicPropertyValue const&, Objects::IConstCustomPropertyInfo>;

// The extern form keeps including files from instantiating the wrapper's non-inline members
// themselves; they link to the one copy emitted in the source file. Without a matching definition
// there, using such a member fails at link time.
extern template class TConstCaptureValueWrapper<CCurveTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                                Core::CEventProvider>;
extern template class TCaptureValueWrapper<CCurveTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                           Core::CEventProvider>;
// Deduction takes the argument's exact type, so passing a writable curve proxy would choose a
// Proxy with no instantiation and fail to link. A caller holding one names the read-only type, as
// in CreatePauseSwitch<CCurveTimerProxy>(proxy, name), and the reference converts to the base.
extern template std::unique_ptr<TTimerProxyPauseSwitch<CCurveTimerProxy>> CreatePauseSwitch(CCurveTimerProxy&,
                                                                                            char const*);
// The string proxy's value is a char const* rather than an object reference, yet the arguments
// after Proxy are the same as for curves, because the switch publishes the paused flag and not the
// proxy's value.
extern template class TConstCaptureValueWrapper<CStringTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                                Core::CEventProvider>;
extern template class TCaptureValueWrapper<CStringTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                           Core::CEventProvider>;
extern template std::unique_ptr<TTimerProxyPauseSwitch<CStringTimerProxy>> CreatePauseSwitch(CStringTimerProxy&,
                                                                                             char const*);
extern template class TConstCaptureValueWrapper<CSurfaceTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                                Core::CEventProvider>;
extern template class TCaptureValueWrapper<CSurfaceTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                           bool, Core::CEventProvider>;
extern template std::unique_ptr<TTimerProxyPauseSwitch<CSurfaceTimerProxy>> CreatePauseSwitch(CSurfaceTimerProxy&,
                                                                                              char const*);
// Proxy is part of the switch's type, so a switch over a custom property proxy does not fit a
// unique_ptr declared for a surface proxy's switch; code that keeps several kinds together has to
// hold them through a common base.
extern template class TConstCaptureValueWrapper<CCustomPropertyTimerProxy, Objects::IConstParamInfo,
                                                Objects::CParamInfo, bool, Core::CEventProvider>;
extern template class TCaptureValueWrapper<CCustomPropertyTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo,
                                           bool, bool, Core::CEventProvider>;
extern template std::unique_ptr<TTimerProxyPauseSwitch<CCustomPropertyTimerProxy>> CreatePauseSwitch(
    CCustomPropertyTimerProxy&, char const*);
extern template class TConstCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, Objects::IConstParamInfo,
                                                Objects::CParamInfo, bool, Core::CEventProvider>;
extern template class TCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, Objects::IConstParamInfo,
                                           Objects::CParamInfo, bool, bool, Core::CEventProvider>;
extern template std::unique_ptr<TTimerProxyPauseSwitch<Objects::CConstCaptureParamTimerProxy>> CreatePauseSwitch(
    Objects::CConstCaptureParamTimerProxy&, char const*);
extern template class TConstCaptureValueWrapper<Objects::CCaptureParamTimerProxy, Objects::IConstParamInfo,
                                                Objects::CParamInfo, bool, Core::CEventProvider>;
extern template class TCaptureValueWrapper<Objects::CCaptureParamTimerProxy, Objects::IConstParamInfo,
                                           Objects::CParamInfo, bool, bool, Core::CEventProvider>;
// CCaptureParamTimerProxy has an instantiation under its own type beside the const one, so
// deduction from such a proxy finds it directly and the caller need not name a base, unlike with
// the writable template proxies.
extern template std::unique_ptr<TTimerProxyPauseSwitch<Objects::CCaptureParamTimerProxy>> CreatePauseSwitch(
    Objects::CCaptureParamTimerProxy&, char const*);
}

/*
 * Builds the switch that exposes a timer proxy's paused state as a named model parameter, and
 * emits its code for six proxy types. The function body is visible only here, so other files can
 * link only to the instantiations listed below. Those lines pair with the extern declarations in
 * the header, and a new proxy type needs both.
 */
#include "Vela/DataModel/TimerProxyPauseSwitches.h"

#include "Vela/DataModel/Objects/EParamType.h"

#include <string>

namespace Vela::DataModel
{
// Wraps the proxy first, then fills in the description while this function is still the sole
// owner, so the caller receives a switch already named and bounded.
template <class Proxy>
std::unique_ptr<TTimerProxyPauseSwitch<Proxy>> CreatePauseSwitch(Proxy& proxy, char const* proxyName)
{
    // Neither member may gain an overload: make_unique deduces the pointer types, and an
    // overloaded name would leave it nothing to deduce from.
    auto pauseSwitch = std::make_unique<TTimerProxyPauseSwitch<Proxy>>(&proxy, &Proxy::IsPaused, &Proxy::SetPaused);
    Objects::CParamInfo& info = pauseSwitch->GetWritableInfo();
    info.SetType(Objects::kParamTypeBoolean);
    // Only the upper bound is set; the lower bound 0 and the default 0 are left as the new
    // description has them.
    info.SetMax(1.0);
    // A proxyName of Gain gives Gain.paused. It must not be null, since a std::string is built
    // from it, and the joined text lives only until this statement ends.
    info.SetName((std::string(proxyName) + ".paused").c_str());
    return pauseSwitch;
}

// An explicit instantiation emits a class's own members but not those of its base classes, so the
// const wrapper is listed apart from the writable one.
template class TConstCaptureValueWrapper<CCurveTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                         Core::CEventProvider>;
template class TCaptureValueWrapper<CCurveTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                    Core::CEventProvider>;
template std::unique_ptr<TTimerProxyPauseSwitch<CCurveTimerProxy>> CreatePauseSwitch(CCurveTimerProxy&, char const*);
template class TConstCaptureValueWrapper<CStringTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                         Core::CEventProvider>;
template class TCaptureValueWrapper<CStringTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                    Core::CEventProvider>;
template std::unique_ptr<TTimerProxyPauseSwitch<CStringTimerProxy>> CreatePauseSwitch(CStringTimerProxy&, char const*);
template class TConstCaptureValueWrapper<CSurfaceTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                         Core::CEventProvider>;
template class TCaptureValueWrapper<CSurfaceTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool, bool,
                                    Core::CEventProvider>;
template std::unique_ptr<TTimerProxyPauseSwitch<CSurfaceTimerProxy>> CreatePauseSwitch(CSurfaceTimerProxy&,
                                                                                       char const*);
template class TConstCaptureValueWrapper<CCustomPropertyTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                         Core::CEventProvider>;
template class TCaptureValueWrapper<CCustomPropertyTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo, bool,
                                    bool, Core::CEventProvider>;
template std::unique_ptr<TTimerProxyPauseSwitch<CCustomPropertyTimerProxy>> CreatePauseSwitch(
    CCustomPropertyTimerProxy&, char const*);
template class TConstCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, Objects::IConstParamInfo,
                                         Objects::CParamInfo, bool, Core::CEventProvider>;
template class TCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, Objects::IConstParamInfo,
                                    Objects::CParamInfo, bool, bool, Core::CEventProvider>;
template std::unique_ptr<TTimerProxyPauseSwitch<Objects::CConstCaptureParamTimerProxy>> CreatePauseSwitch(
    Objects::CConstCaptureParamTimerProxy&, char const*);
// A different Proxy argument from the const parameter proxy above, so it needs a full set of three
// instantiations of its own.
template class TConstCaptureValueWrapper<Objects::CCaptureParamTimerProxy, Objects::IConstParamInfo,
                                         Objects::CParamInfo, bool, Core::CEventProvider>;
template class TCaptureValueWrapper<Objects::CCaptureParamTimerProxy, Objects::IConstParamInfo, Objects::CParamInfo,
                                    bool, bool, Core::CEventProvider>;
template std::unique_ptr<TTimerProxyPauseSwitch<Objects::CCaptureParamTimerProxy>> CreatePauseSwitch(
    Objects::CCaptureParamTimerProxy&, char const*);
}

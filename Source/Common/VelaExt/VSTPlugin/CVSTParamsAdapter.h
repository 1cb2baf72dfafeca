#pragma once

#include "VelaExt/VSTPlugin/CVSTParamAdapter.h"

#include "Vela/Core/CStepGrowthStrategy.h"
#include "Vela/Core/Containers/IVector.h"
#include "Vela/Core/CoreUtilities/TDynamicCollection.h"
#include "Vela/Core/TNCDynamicVector.h"

namespace VelaExt::VSTPlugin
{
// One adapter per host parameter of a list (the engine's input parameters, or the filter's
// extra parameters), seen as a vector of writable parameter capture objects; that is the form
// in which the engine connects both lists. The adapters are built once and never copied.
// Thread: host for construction and destruction; the adapters are as CVSTParamAdapter.
class CVSTParamsAdapter
    : public Vela::CoreUtilities::TDynamicCollection<
          CVSTParamAdapter, Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>,
          Vela::Containers::IVector<
              Vela::DataModel::TICaptureObject<double, Vela::DataModel::Objects::IConstParamInfo>>,
          Vela::Core::TNCDynamicVector<CVSTParamAdapter, Vela::Core::CStepGrowthStrategy>>
{
public:
    using CInfos = Vela::Containers::IConstVector<Vela::DataModel::Objects::IConstParamInfo>;
    using CSettings = Vela::Containers::IConstVector<Vela::Audio::Plugin::IMIDICCSetting>;

    // One adapter per description, bound to effect at host indices firstIndex, firstIndex + 1
    // and so on, each holding its description's default. Adapter i reads setting i; a list of
    // settings shorter than the descriptions leaves the adapters beyond it without one.
    // Thread: host.
    CVSTParamsAdapter(Platform::VST2::AudioEffectX* effect, CInfos const& infos, CSettings const& settings,
                      int firstIndex);
    CVSTParamsAdapter(CVSTParamsAdapter const&) = delete;
    CVSTParamsAdapter& operator=(CVSTParamsAdapter const&) = delete;

    // Host automation on every adapter of the set: false begins a pause, true ends one. Pauses
    // may nest and overlap on several threads; automation is on again once every one ended, so
    // each false is paired with one true, which CHostAutomationPause does.
    // Thread: host, any of its threads. No lock.
    void EnableHostAutomation(bool enabled);

    // Host automation off on every adapter of the lists for the scope's length: the values that
    // a state load sets reach the host as its own word, never as automation.
    // Thread: host, any of its threads. No lock.
    class CHostAutomationPause
    {
    public:
        CHostAutomationPause(CVSTParamsAdapter& first, CVSTParamsAdapter& second);
        ~CHostAutomationPause();
        CHostAutomationPause(CHostAutomationPause const&) = delete;
        CHostAutomationPause& operator=(CHostAutomationPause const&) = delete;

    private:
        CVSTParamsAdapter& m_First;
        CVSTParamsAdapter& m_Second;
    };
};
}

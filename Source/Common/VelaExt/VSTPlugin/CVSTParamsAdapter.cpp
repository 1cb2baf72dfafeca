#include "VelaExt/VSTPlugin/CVSTParamsAdapter.h"

namespace VelaExt::VSTPlugin
{
CVSTParamsAdapter::CVSTParamsAdapter(Platform::VST2::AudioEffectX* effect, CInfos const& infos,
                                     CSettings const& settings, int firstIndex)
{
    int const count = infos.GetCount();
    SetCount(count, false);
    for (int i = 0; i < count; ++i)
    {
        Vela::Audio::Plugin::IMIDICCSetting const* const setting =
            i < settings.GetCount() ? &settings.GetAt(i) : nullptr;
        GetItem(i).Bind(effect, infos.GetAt(i), setting, firstIndex + i);
    }
}

CVSTParamsAdapter::CHostAutomationPause::CHostAutomationPause(CVSTParamsAdapter& first, CVSTParamsAdapter& second)
    : m_First(first)
    , m_Second(second)
{
    m_First.PauseHostAutomation();
    m_Second.PauseHostAutomation();
}

CVSTParamsAdapter::CHostAutomationPause::~CHostAutomationPause()
{
    m_First.ResumeHostAutomation();
    m_Second.ResumeHostAutomation();
}

void CVSTParamsAdapter::PauseHostAutomation()
{
    for (int i = 0; i < GetCount(); ++i)
        GetItem(i).PauseHostAutomation();
}

void CVSTParamsAdapter::ResumeHostAutomation()
{
    for (int i = 0; i < GetCount(); ++i)
        GetItem(i).ResumeHostAutomation();
}
}

/*
 * Builds one bound adapter per parameter description and pauses or resumes host automation for
 * whole lists. The constructor binds everything in one pass; afterwards a pause only raises each
 * adapter's count and a resume lowers it, so pauses that overlap on several threads add up.
 */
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
        // With 10 descriptions and 8 settings, adapters 8 and 9 get null.
        Vela::Audio::Plugin::IMIDICCSetting const* const setting =
            i < settings.GetCount() ? &settings.GetAt(i) : nullptr;
        GetItem(i).Bind(effect, infos.GetAt(i), setting, firstIndex + i);
    }
}

CVSTParamsAdapter::CHostAutomationPause::CHostAutomationPause(CVSTParamsAdapter& first, CVSTParamsAdapter& second)
    : m_First(first)
    , m_Second(second)
{
    m_First.EnableHostAutomation(false);
    m_Second.EnableHostAutomation(false);
}

CVSTParamsAdapter::CHostAutomationPause::~CHostAutomationPause()
{
    m_First.EnableHostAutomation(true);
    m_Second.EnableHostAutomation(true);
}

void CVSTParamsAdapter::EnableHostAutomation(bool enabled)
{
    for (int i = 0; i < GetCount(); ++i)
    {
        if (enabled)
            GetItem(i).ResumeHostAutomation();
        else
            GetItem(i).PauseHostAutomation();
    }
}
}

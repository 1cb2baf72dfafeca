#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

namespace Vela::AppEngine
{
class CSkinModelFactory;

// The model factory's handlers of the objects that the model's timer provider drives:
// PARAM_ANIMATOR (a parameter that moves another over a duration), PARAM_ANIMATED_LINK (a link
// whose target follows its source over a duration), CURVE_FROM_PARAM_OVER_TIME and
// SURFACE_FROM_CURVE_OVER_TIME (the recent history of a parameter or a curve). The animator and
// the histories are made only when something refers to them; a model without a timer
// provider gets none of the four. The factory owns it.
// Thread: the one that runs the factory's passes; no lock.
class CTimeDrivenElements
{
public:
    // Borrows the factory.
    explicit CTimeDrivenElements(CSkinModelFactory& factory);

    void RegisterBuildHandlers();

    bool CreateParamAnimator(Containers::IConstNamedAttributes const& attributes);
    bool CreateParamAnimatedLink(Containers::IConstNamedAttributes const& attributes);
    bool CreateCurveFromParamOverTime(Containers::IConstNamedAttributes const& attributes);
    bool CreateSurfaceFromCurveOverTime(Containers::IConstNamedAttributes const& attributes);

    CTimeDrivenElements(CTimeDrivenElements const&) = delete;
    CTimeDrivenElements& operator=(CTimeDrivenElements const&) = delete;

private:
    // The shared road of the two histories (Object: CCurveFromParamOverTime or
    // CCaptureSurfaceFromCurveOverTime): made when "id" or "id.paused" is referenced, sized from
    // "duration_ms" (5000 unless it starts with a number) and the refresh period, reported
    // when that size was capped, filed under "id" as far as its references ask, connected to
    // its source in the link pass, and its paused state published.
    template <class Object>
    bool CreateOverTime(Containers::IConstNamedAttributes const& attributes);

    CSkinModelFactory* m_Factory;
};
}

#pragma once

#include "Vela/Audio/DSP/IOutputDataSync.h"

namespace Vela::Audio::DSP
{
class IFilter;

// The output pace of two filters (the stereo wrapper's voices) as one: it keeps no sync of
// its own but asks each filter for its sync at every call and passes over a filter that
// has none. The filters are not owned and must outlive the multiplexer.
// Thread: as IOutputDataSync.
class COutputDataSyncMux : public IOutputDataSync
{
public:
    COutputDataSyncMux(IFilter* first, IFilter* second);

    // Due when either filter's sync is due (both are asked); never without syncs.
    bool IsDue() const override;
    void Reset() override;
    void SetRefreshRate(double rate) override;
    // The larger of the two rates, and at least 0.0.
    double GetRefreshRate() const override;

    // This multiplexer when at least one filter has a sync, otherwise null.
    IOutputDataSync* GetOutputDataSync();

private:
    IFilter* m_First;
    IFilter* m_Second;
};
}

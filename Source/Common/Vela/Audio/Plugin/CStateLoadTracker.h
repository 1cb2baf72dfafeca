#pragma once

#include <atomic>

namespace Vela::Audio::Plugin
{
// Whether the input values a block collects come from a state load (a host's chunk, a preset,
// a program) rather than from an edit or automation. Loaded values apply from the block's first
// sample, as they do when the effect resumes after the load: a host that restores a project
// into a running effect must not hear the old state glide into the new one over a whole block.
// Edits and automation keep their ramp. The engine owns it; loads mark it on their own thread
// and the block road and the idle refresh read it without a lock. It is the one mark of a load.
class CStateLoadTracker
{
public:
    // One load for its length: loads may nest or run on several threads at once.
    // Thread: any that loads a state.
    class CScope
    {
    public:
        explicit CScope(CStateLoadTracker& tracker);
        ~CScope();
        CScope(CScope const&) = delete;
        CScope& operator=(CScope const&) = delete;

    private:
        CStateLoadTracker& m_Tracker;
    };

    // Before the values are collected: true when a load ended since the last call, which
    // this call then forgets.
    // Thread: audio, or host or loop when the values reach the filter without a block. No
    // allocation, no lock.
    bool TakeEnded();
    // After the values were collected: true while a load runs or when one ended after
    // TakeEnded. A load that began or ended meanwhile may have set some of the values.
    // Thread: audio. No allocation, no lock.
    bool IsRunningOrEndedUntaken() const;
    // True while a load runs: the idle refresh then hands the filter nothing.
    // Thread: any. No allocation, no lock.
    bool IsRunning() const;

private:
    std::atomic<int> m_Running{0};
    std::atomic<bool> m_Ended{false};
};
}

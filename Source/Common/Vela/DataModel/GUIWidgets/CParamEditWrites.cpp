#include "Vela/DataModel/GUIWidgets/CParamEditWrites.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/DataModel/Controls/IParamViewer.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// The controls' writes that wait, of every control of this image: those begun in the pass under
// way, those whose pass ended, and those being made. Changed only under the GUI lock: in the
// passes of the GUI thread and by a closing thread that releases views.
struct CWaitingWrites
{
    std::vector<CParamEditWrites*> m_ThisPass;
    std::vector<CParamEditWrites*> m_PassEnded;
    std::vector<CParamEditWrites*> m_Now;
};

CWaitingWrites& GetWaitingWrites()
{
    static CWaitingWrites waiting;
    return waiting;
}

// A timer of the calling thread's run loop, in every mode, due at once; false without a run
// loop. One that the events' part of a pass starts is due in the same pass's timers; one that
// a timer starts, at the next pass (the pass fires the timers due as it began them).
bool StartTimer(Platform::Cocoa::TimerCallout callout)
{
    Platform::Cocoa::RunLoop* const loop = Platform::Cocoa::GetCurrentRunLoop();
    if (loop == nullptr)
        return false;
    Platform::Cocoa::RunLoopTimer* const timer =
        Platform::Cocoa::CreateTimer(Platform::Cocoa::GetAbsoluteTime(), 0.0, callout, nullptr);
    bool const added = Platform::Cocoa::AddTimer(loop, timer, Platform::Cocoa::kCFRunLoopCommonModes);
    // The run loop keeps the timer until it fired.
    Platform::Cocoa::ReleaseTimer(timer);
    return added;
}

// At the next pass: makes the writes whose begin's pass ended.
void MakeWritesOfEndedPass(Platform::Cocoa::RunLoopTimer*, void*)
{
    CWaitingWrites& waiting = GetWaitingWrites();
    waiting.m_Now.insert(waiting.m_Now.end(), waiting.m_PassEnded.begin(), waiting.m_PassEnded.end());
    waiting.m_PassEnded.clear();
    // One at a time: a write may release other controls, which then leave the list.
    while (!waiting.m_Now.empty())
    {
        CParamEditWrites* const writes = waiting.m_Now.front();
        waiting.m_Now.erase(waiting.m_Now.begin());
        writes->MakeWaiting();
    }
}

// In the pass of the begins, or later: their pass ends before the next timer fires.
void EndPassOfWrites(Platform::Cocoa::RunLoopTimer*, void*)
{
    CWaitingWrites& waiting = GetWaitingWrites();
    waiting.m_PassEnded.insert(waiting.m_PassEnded.end(), waiting.m_ThisPass.begin(), waiting.m_ThisPass.end());
    waiting.m_ThisPass.clear();
    if (!StartTimer(&MakeWritesOfEndedPass))
        MakeWritesOfEndedPass(nullptr, nullptr);
}

// Takes the writes out of every list.
void Forget(CParamEditWrites* writes)
{
    CWaitingWrites& waiting = GetWaitingWrites();
    for (std::vector<CParamEditWrites*>* const list : {&waiting.m_ThisPass, &waiting.m_PassEnded, &waiting.m_Now})
        list->erase(std::remove(list->begin(), list->end(), writes), list->end());
}
}

CParamEditWrites::CParamEditWrites(Controls::IParamControl& control)
    : m_Control(control)
{
}

CParamEditWrites::~CParamEditWrites()
{
    Forget(this);
}

void CParamEditWrites::BeginCapture()
{
    // A gesture whose end waits goes on: two notches of one pass are one edit, which the host
    // hears begin before both values.
    if (m_Holding && !m_Waiting.empty() && m_Waiting.back().kind == EKind::End)
    {
        m_Waiting.pop_back();
        return;
    }
    // A gesture that another party cut (a state loaded during a drag) begins anew here too.
    bool const began = !m_Control.IsCaptured() || m_Control.IsCaptureCut();
    m_Control.BeginCapture();
    if (!began || m_Holding || !Platform::Cocoa::CGUILock::IsHeldByCurrentThread())
        return;
    std::vector<CParamEditWrites*>& thisPass = GetWaitingWrites().m_ThisPass;
    // A thread without a run loop has no next pass: then nothing waits.
    if (!thisPass.empty() || StartTimer(&EndPassOfWrites))
    {
        thisPass.push_back(this);
        m_Holding = true;
    }
}

void CParamEditWrites::SetPosition(double position)
{
    Add(EKind::Position, position);
}

void CParamEditWrites::Step(double increment)
{
    Add(EKind::Step, increment);
}

void CParamEditWrites::ResetToDefault()
{
    Add(EKind::Reset, 0.0);
}

void CParamEditWrites::Write(std::function<void(Controls::IParamControl&)> edit)
{
    Add(EKind::Edit, 0.0, std::move(edit));
}

void CParamEditWrites::EndCapture()
{
    Add(EKind::End, 0.0);
}

void CParamEditWrites::Add(EKind kind, double amount, std::function<void(Controls::IParamControl&)> edit)
{
    CWrite write{kind, amount, m_Control.IsFineMode(), std::move(edit)};
    // The rest of a gesture that another party cut begins before its first write, which then
    // waits like a begin's.
    if (!m_Holding && kind != EKind::End && m_Control.IsCaptureCut())
        BeginCapture();
    if (m_Holding)
        m_Waiting.push_back(std::move(write));
    else
        Make(write);
}

void CParamEditWrites::Make(CWrite const& write)
{
    bool const fine = m_Control.IsFineMode();
    if (write.fine != fine)
        m_Control.SetFineMode(write.fine);
    switch (write.kind)
    {
    case EKind::Position:
        m_Control.SetPosition(write.amount);
        break;
    case EKind::Step:
        m_Control.SetPosition(m_Control.GetPosition() + write.amount);
        break;
    case EKind::Reset:
        m_Control.ResetToDefault();
        break;
    case EKind::Edit:
        write.edit(m_Control);
        break;
    case EKind::End:
        m_Control.EndCapture();
        break;
    }
    if (write.fine != fine)
        m_Control.SetFineMode(fine);
}

void CParamEditWrites::MakeWaiting()
{
    if (!m_Holding)
        return;
    Forget(this);
    m_Holding = false;
    std::vector<CWrite> const waiting = std::move(m_Waiting);
    m_Waiting.clear();
    for (CWrite const& write : waiting)
        Make(write);
}
}

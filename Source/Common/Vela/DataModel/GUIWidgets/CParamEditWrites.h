#pragma once

#include <functional>
#include <vector>

namespace Vela::DataModel::Controls
{
class IParamControl;
}

namespace Vela::DataModel::GUIWidgets
{
// The begin, the writes and the end of a control's edit gesture, as the knobs' mouse and
// keyboard controls, the pads' resets, the scratch pad's wheel, the buttons and switches and the
// menu buttons' resets make them. A run-loop pass of the plug-in's GUI holds the GUI
// lock, under which the plug-in's calls to its host wait for the pass's end: a begin made in a
// pass reaches the host only then, and a value written in the same pass (a wheel notch, a
// step key or a reset begins and writes in one event) would be the parameter's already, so
// that a host that reads the value at the begin would take the new one as the gesture's start.
// So the writes and the end that follow a begin in such a pass wait for the next pass, in
// order; outside one (no GUI lock held) everything is made at once. A write in a gesture that
// another party cut (a state the host loaded during a drag) begins the rest of it first, and
// waits as after a begin. Each write takes the control's fine mode as it was when asked for.
// Writes still waiting when it goes are dropped, with the gesture: the control's parameter ends
// a gesture that its controls left.
// The control outlives it.
// Thread: GUI, and wherever the GUI lock is held (a closing thread releases the views).
class CParamEditWrites
{
public:
    explicit CParamEditWrites(Controls::IParamControl& control);
    ~CParamEditWrites();
    CParamEditWrites(CParamEditWrites const&) = delete;
    CParamEditWrites& operator=(CParamEditWrites const&) = delete;

    // Begins the control's gesture at once, unless it is under way and not cut; a gesture whose
    // end waits goes on instead.
    void BeginCapture();
    void SetPosition(double position);
    // Moves the position, from where it is when written, by the increment.
    void Step(double increment);
    void ResetToDefault();
    // Makes the edit with the control when written, from the value it has then (a button's next
    // step).
    void Write(std::function<void(Controls::IParamControl&)> edit);
    void EndCapture();
    // Makes the writes that wait, in order: a run-loop timer does it at the pass after the
    // begin's, and a control before a gesture that it does not make here begins (a value panel's).
    void MakeWaiting();

private:
    enum class EKind
    {
        Position,
        Step,
        Reset,
        Edit,
        End
    };
    struct CWrite
    {
        EKind kind = EKind::Position;
        double amount = 0.0;
        bool fine = false;
        std::function<void(Controls::IParamControl&)> edit;
    };

    void Add(EKind kind, double amount, std::function<void(Controls::IParamControl&)> edit = {});
    void Make(CWrite const& write);

    Controls::IParamControl& m_Control;
    std::vector<CWrite> m_Waiting;
    // A begin in the pass under way: what follows waits for the next pass.
    bool m_Holding = false;
};
}

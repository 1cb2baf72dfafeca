#include "Vela/DataModel/GUIWidgets/CParamEditWrites.h"

#include "Platform/Cocoa/GUILock.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Vela/Core/TCommand.h"
#include "Vela/DataModel/Controls/CParamControl.h"
#include "Vela/DataModel/Objects/CCaptureParam.h"
#include "Vela/DataModel/Objects/CCaptureParamTimerProxy.h"
#include "Vela/System/ITimerProvider.h"
#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
using Log = std::vector<std::string>;

// What the parameter hears, in order: "begin", each value, "end".
class CParamRecord
{
public:
    explicit CParamRecord(Objects::CCaptureParam& param)
        : m_Param(param)
    {
        m_Param.GetBeginCaptureEventProvider().AddCommand(&m_Begin);
        m_Param.GetValueChangedEventProvider().AddCommand(&m_Value);
        m_Param.GetEndCaptureEventProvider().AddCommand(&m_End);
    }
    ~CParamRecord()
    {
        m_Param.GetBeginCaptureEventProvider().RemoveCommand(&m_Begin);
        m_Param.GetValueChangedEventProvider().RemoveCommand(&m_Value);
        m_Param.GetEndCaptureEventProvider().RemoveCommand(&m_End);
    }
    CParamRecord(CParamRecord const&) = delete;
    CParamRecord& operator=(CParamRecord const&) = delete;

    Log Take() { return std::exchange(m_Log, {}); }
    std::size_t GetSize() const { return m_Log.size(); }

private:
    void OnBegin() { m_Log.push_back("begin"); }
    void OnValue()
    {
        std::ostringstream text;
        text << m_Param.GetValue();
        m_Log.push_back(text.str());
    }
    void OnEnd() { m_Log.push_back("end"); }

    Objects::CCaptureParam& m_Param;
    Log m_Log;
    Core::TCommand<CParamRecord> m_Begin{&CParamRecord::OnBegin, this};
    Core::TCommand<CParamRecord> m_Value{&CParamRecord::OnValue, this};
    Core::TCommand<CParamRecord> m_End{&CParamRecord::OnEnd, this};
};

// Timers that never tick: the proxy's writes and cuts need none.
class CNoTimers : public System::ITimerProvider
{
public:
    void AddTimer(int, Core::ICommand*) override {}
    void RemoveTimer(Core::ICommand*, bool) override {}
};

// A continuous parameter from 0 to 1, default 0.5, at 0.2 before each case, edited the ways the
// knobs edit: under the GUI lock, as a run-loop pass holds it, the parameter hears the begin at
// once and the writes and the end, in order, only at a later pass, when the host heard the begin
// that the pass held back; without the lock, everything at once. A step or an edit moves from
// where the value is when it is written; a write in fine mode is made in fine mode.
TEST(CParamEditWritesTest, UnderTheGUILockTheWritesAndTheEndAfterABeginWaitForALaterPassInOrder)
{
    Objects::CCaptureParam param;
    SetUpParam(param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
    Controls::CParamControl control(param);
    control.SetStepsCount(-1);
    CParamRecord record(param);
    CParamEditWrites writes(control);
    struct Case
    {
        char const* what;
        std::function<void()> edit;
        Log heard;
        // In a pass, when it differs: an edit whose end waits goes on as one edit.
        Log heardInPass = {};
    };
    Case const cases[] = {
        {"a wheel notch",
         [&]
         {
             writes.BeginCapture();
             writes.Step(0.25);
             writes.EndCapture();
         },
         {"begin", "0.45", "end"}},
        {"two notches in one pass",
         [&]
         {
             for (int notch = 0; notch < 2; ++notch)
             {
                 writes.BeginCapture();
                 writes.Step(0.25);
                 writes.EndCapture();
             }
         },
         {"begin", "0.45", "end", "begin", "0.7", "end"},
         {"begin", "0.45", "0.7", "end"}},
        {"a reset",
         [&] { (writes.BeginCapture(), writes.ResetToDefault(), writes.EndCapture()); },
         {"begin", "0.5", "end"}},
        // A button's step, which the edit takes from the value as the write finds it.
        {"two button steps in one pass",
         [&]
         {
             for (int step = 0; step < 2; ++step)
             {
                 writes.BeginCapture();
                 writes.Write([](Controls::IParamControl& c) { c.SetPosition(c.GetPosition() + 0.1); });
                 writes.EndCapture();
             }
         },
         {"begin", "0.3", "end", "begin", "0.4", "end"},
         {"begin", "0.3", "0.4", "end"}},
        {"a drag's first moves",
         [&]
         {
             writes.BeginCapture();
             writes.SetPosition(0.3);
             writes.SetPosition(0.4);
             writes.EndCapture();
         },
         {"begin", "0.3", "0.4", "end"}},
    };
    for (bool const inPass : {true, false})
    {
        for (Case const& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.what << (inPass ? ", in a pass" : ", outside a pass"));
            Log const& expected = inPass && !c.heardInPass.empty() ? c.heardInPass : c.heard;
            param.SetValue(0.2);
            record.Take();
            if (inPass)
            {
                Platform::Cocoa::CGUILock const pass;
                c.edit();
                EXPECT_EQ(Log{"begin"}, record.Take());
                EXPECT_EQ(0.2, param.GetValue());
            }
            else
            {
                c.edit();
            }
            // The passes that come, as many as it takes.
            for (int pass = 0; pass < 5 && record.GetSize() + (inPass ? 1 : 0) < expected.size(); ++pass)
                Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
            Log heard = record.Take();
            if (inPass)
                heard.insert(heard.begin(), "begin");
            EXPECT_EQ(expected, heard);
            EXPECT_FALSE(param.IsCaptured());
        }
    }
}

// A drag through the GUI's proxy whose gesture another party ended (the host loaded a state):
// under the GUI lock, the drag's next move begins the rest at once, and its value and the end,
// when the release comes in the same pass, wait for a later pass, so that the host that hears
// the begin at the pass's end reads the value the load left.
TEST(CParamEditWritesTest, UnderTheGUILockTheFirstWriteOfADragThatAnotherPartyCutWaitsForALaterPass)
{
    Objects::CCaptureParam param;
    SetUpParam(param, Objects::kParamTypeReal, 0.0, 1.0, 0.5, 0.2);
    CNoTimers timers;
    Objects::CCaptureParamTimerProxy proxy(&param, &timers);
    Controls::CParamControl control(proxy);
    control.SetStepsCount(-1);
    CParamRecord record(param);
    CParamEditWrites writes(control);
    struct Case
    {
        char const* what;
        // Whether the release comes in the pass of the move after the cut.
        bool releaseInPass;
    };
    Case const cases[] = {{"the mouse stops after the move", false}, {"the release right after the move", true}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        writes.BeginCapture();
        writes.SetPosition(0.3);
        param.EndCapture();
        param.SetValue(0.2);
        EXPECT_EQ((Log{"begin", "0.3", "end", "0.2"}), record.Take());
        {
            Platform::Cocoa::CGUILock const pass;
            writes.SetPosition(0.4);
            if (c.releaseInPass)
                writes.EndCapture();
            EXPECT_EQ(Log{"begin"}, record.Take());
            EXPECT_EQ(0.2, param.GetValue());
        }
        for (int pass = 0; pass < 5 && record.GetSize() == 0; ++pass)
            Platform::Cocoa::RunOnce(Platform::Cocoa::kCFRunLoopDefaultMode);
        if (!c.releaseInPass)
            writes.EndCapture();
        EXPECT_EQ((Log{"0.4", "end"}), record.Take());
        EXPECT_FALSE(param.IsCaptured());
    }
}
}
}
}

/*
 * Exercises the editor adapter against a scripted fake effect: opening, closing, idling, size
 * requests from the plug-in and destruction. Each test drives the adapter or the fake's host
 * callback, then checks the opcodes the fake recorded, the size the adapter reports or the size
 * events the listener counted. The fixture tests start from a 300 x 200 rectangle; the plain ones
 * build their own fake to vary the script or to end the adapter's life inside the test. Recorded
 * calls and events pile up, so tests empty them with ClearCalls and Take before the step they
 * measure.
 */
#include "Vela/Audio/VSTHost/CVSTEditorAdapter.h"

#include "EditorTestSupport.h"
#include "Platform/VST2/AEffectOpcodes.h"
#include "Platform/VST2/AudioMasterOpcodes.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::C2DSize;
using namespace Vela::Testing::EditorTest;
using Kind = CFakeVSTEffect::ECallKind;

class CVSTEditorAdapterTest : public CEditorFixture
{
protected:
    // Adds up every editor opcode of interest, so that one comparison with zero shows that none of
    // them was sent.
    int EditorCalls() const
    {
        return fake.CountCalls(Kind::Dispatcher, VST2::effEditOpen) +
               fake.CountCalls(Kind::Dispatcher, VST2::effEditClose) +
               fake.CountCalls(Kind::Dispatcher, VST2::effEditIdle) + fake.CountCalls(Kind::Dispatcher, VST2::effIdle) +
               fake.CountCalls(Kind::Dispatcher, VST2::effEditGetRect);
    }
};

TEST(CVSTEditorAdapter, OpenTakesTheRectangleBeforeAndAfterTheOpenCall)
{
    struct Case
    {
        char const* name;
        bool rectBefore;
        VST2::ERect before;
        VST2::ERect after;
    };
    Case const cases[] = {
        {"same rectangle", true, Rect(400, 300), Rect(400, 300)},
        {"empty before", true, Rect(0, 0), Rect(400, 300)},
        {"none before", false, Rect(0, 0), Rect(400, 300)},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.name);
        CFakeVSTEffect fake(EditorScript(c.rectBefore, c.before, c.after));
        CVSTEditorAdapter editor(fake.GetEffect());
        CSizeListener sized(editor);

        EXPECT_TRUE(editor.Open(kParentView));

        EXPECT_EQ(C2DSize(400, 300), editor.GetSize());
        // A repeated 400 x 300 raises no second event, and an empty or absent first rectangle
        // raises none, so each case ends at one.
        EXPECT_EQ(1, sized.Take());
        ASSERT_EQ(1, fake.CountCalls(Kind::Dispatcher, VST2::effEditOpen));
        for (CFakeVSTEffect::SCall const& call : fake.GetCalls())
        {
            if (call.m_Opcode == VST2::effEditOpen)
            {
                EXPECT_EQ(kParentView, call.m_Ptr);
            }
        }
    }
}

TEST_F(CVSTEditorAdapterTest, ASecondOpenAnswersFalseWithoutACall)
{
    ASSERT_TRUE(editor.Open(kParentView));
    fake.ClearCalls();

    EXPECT_FALSE(editor.Open(kParentView));
    EXPECT_EQ(0, EditorCalls());
}

TEST_F(CVSTEditorAdapterTest, CloseSendsOnceAndFallsToAnEmptySize)
{
    ASSERT_TRUE(editor.Open(kParentView));
    sized.Take();
    fake.ClearCalls();

    editor.Close();
    EXPECT_EQ(1, fake.CountCalls(Kind::Dispatcher, VST2::effEditClose));
    EXPECT_EQ(C2DSize(0, 0), editor.GetSize());
    EXPECT_EQ(1, sized.Take());

    // The editor is closed and its size is already 0 x 0, so a further Close or Idle has nothing
    // to send and no change to announce.
    fake.ClearCalls();
    editor.Close();
    editor.Idle();
    EXPECT_EQ(0, EditorCalls());
    EXPECT_EQ(0, sized.Take());
}

TEST_F(CVSTEditorAdapterTest, IdlePollsTheRectangleUntilThePluginAsksForSizeWindow)
{
    ASSERT_TRUE(editor.Open(kParentView));
    sized.Take();

    // The plug-in changes its rectangle without telling the host, so only the poll in Idle can
    // notice that 300 x 200 became 300 x 400.
    fake.GetScript().m_Rect = Rect(300, 400);
    editor.Idle();
    EXPECT_EQ(C2DSize(300, 400), editor.GetSize());
    EXPECT_EQ(1, sized.Take());
    EXPECT_EQ(1, fake.CountCalls(Kind::Dispatcher, VST2::effIdle));
    EXPECT_EQ(1, fake.CountCalls(Kind::Dispatcher, VST2::effEditIdle));

    char sizeWindow[] = "sizeWindow";
    // Asking about sizeWindow marks the plug-in as one that reports its own sizes. Idle then stops
    // polling, and the 500 x 500 set next goes unseen.
    EXPECT_EQ(1, fake.CallHost(VST2::audioMasterCanDo, 0, 0, sizeWindow, 0.0f));
    fake.GetScript().m_Rect = Rect(500, 500);
    fake.ClearCalls();
    editor.Idle();
    EXPECT_EQ(0, fake.CountCalls(Kind::Dispatcher, VST2::effEditGetRect));
    EXPECT_EQ(0, sized.Take());

    fake.CallHost(VST2::audioMasterSizeWindow, 640, 480, nullptr, 0.0f);
    EXPECT_EQ(C2DSize(640, 480), editor.GetSize());
    EXPECT_EQ(1, sized.Take());
}

TEST_F(CVSTEditorAdapterTest, ARequestBeforeOpenIsAppliedAtOpen)
{
    // With no editor open the request is kept without an event. Open then ends at 640 x 480
    // instead of the scripted 300 x 200.
    fake.CallHost(VST2::audioMasterSizeWindow, 640, 480, nullptr, 0.0f);
    EXPECT_EQ(0, sized.Take());

    ASSERT_TRUE(editor.Open(kParentView));
    EXPECT_EQ(C2DSize(640, 480), editor.GetSize());
}

TEST_F(CVSTEditorAdapterTest, ANegativeRequestCountsAsEmpty)
{
    ASSERT_TRUE(editor.Open(kParentView));

    // Each side is bounded on its own: -5 becomes 0 while 480 stays.
    fake.CallHost(VST2::audioMasterSizeWindow, -5, 480, nullptr, 0.0f);
    EXPECT_EQ(C2DSize(0, 480), editor.GetSize());
}

TEST_F(CVSTEditorAdapterTest, ANullParentViewIsRefused)
{
    EXPECT_FALSE(editor.Open(nullptr));
    EXPECT_EQ(0, EditorCalls());
}

TEST(CVSTEditorAdapter, DestructionClosesAnOpenEditor)
{
    // The fake lives outside the inner block, so it outlasts the adapter and can still be asked
    // about the close that the destructor sent.
    CFakeVSTEffect fake(EditorScript(true, Rect(300, 200), Rect(300, 200)));
    {
        CVSTEditorAdapter editor(fake.GetEffect());
        ASSERT_TRUE(editor.Open(kParentView));
    }

    EXPECT_EQ(1, fake.CountCalls(Kind::Dispatcher, VST2::effEditClose));
}
}
}

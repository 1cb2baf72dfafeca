/*
 * Pins down when a CAction runs its command and which of the commands and icons handed to it get
 * deleted. The counting classes report through int references that belong to the test, so a count
 * can still be read after the object that raised it is gone. The tests pass such an object
 * together with an ownership flag, then replace it, disconnect the action or let the holder go out
 * of scope, and read the counters. The counters therefore have to be declared before everything
 * that refers to them.
 */
#include "Vela/DataModel/Objects/CAction.h"

#include "../Controls/EventRecorder.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TArgEventProvider.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using namespace Vela::DataModel::Objects;
using namespace Vela::Testing;

// A command that counts its runs and its deletions.
class CCountingCommand : public Vela::Core::ICommand
{
public:
    CCountingCommand(int& runs, int& deletions)
        : m_Runs(runs)
        , m_Deletions(deletions)
    {
    }
    ~CCountingCommand() override { ++m_Deletions; }
    void Execute() override { ++m_Runs; }

private:
    // Both refer to locals of the test; the destructor still writes to one of them, so the locals
    // must outlive the command.
    int& m_Runs;
    int& m_Deletions;
};

// An icon that counts its deletions.
class CCountingIcon : public Vela::Graphics::I2DGraphics
{
public:
    explicit CCountingIcon(int& deletions)
        : m_Deletions(deletions)
    {
    }
    ~CCountingIcon() override { ++m_Deletions; }
    // The drawing members are stubs, since the tests use only the icon's address and its
    // destructor.
    void Draw(Vela::Graphics::IDrawSurface&, Vela::Graphics::ISimple2DRegion const*) override {}
    bool HitTest(Vela::Core::C2DPoint) override { return false; }
    Vela::Core::TIArgEventProvider<Vela::Core::C2DRectangle const&>& GetRedrawEvent() override { return m_Redraw; }
    bool IsTransparent() override { return false; }
    void SetSize(Vela::Core::C2DSize) override {}
    Vela::Core::C2DSize GetSize() const override { return {}; }
    Vela::Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChanged; }

private:
    int& m_Deletions;
    Vela::Core::TArgEventProvider<Vela::Core::C2DRectangle const&> m_Redraw;
    Vela::Core::CEventProvider m_SizeChanged;
};

TEST(CActionTest, ExecutesOnlyWhenEnabledAndHoldingACommand)
{
    int runs = 0;
    int deletions = 0;
    // Lives on the stack, so the action below has to borrow it; an owning action would call delete
    // on it.
    CCountingCommand command(runs, deletions);
    CAction empty(nullptr, false);
    empty.Execute();

    CAction action(&command, false);
    CEventRecorder recorder;
    recorder.Listen(action.GetEnableChangedEventProvider(), "enable");
    // A new action is already enabled, so the first SetEnabled(true) changes nothing and must not
    // notify. Only the switches to false and back to true do, which gives the two recorded events.
    EXPECT_TRUE(action.IsEnabled());
    action.SetEnabled(true);
    action.SetEnabled(false);
    // A run requested while disabled is dropped, not kept for later: the count after enabling is
    // 2, from the two calls made there.
    action.Execute();
    EXPECT_EQ(0, runs);
    action.SetEnabled(true);
    action.Execute();
    action.Execute();
    EXPECT_EQ(2, runs);
    EXPECT_EQ((CEvents{"enable", "enable"}), recorder.Take());

    action.Disconnect();
    action.Execute();
    EXPECT_EQ(2, runs);
    EXPECT_EQ(0, deletions);
}

TEST(CActionTest, DeletesOnlyAnOwnedCommandWhenReplacedDisconnectedOrDestroyed)
{
    struct Case
    {
        char const* what;
        bool owned;
        // 0 replaces the command by null, 1 disconnects, and 2 does neither, so that the end of
        // the inner scope destroys the action.
        int step;
    };
    Case const cases[] = {
        {"replaced, owned", true, 0},         {"replaced, borrowed", false, 0}, {"disconnected, owned", true, 1},
        {"disconnected, borrowed", false, 1}, {"destroyed, owned", true, 2},    {"destroyed, borrowed", false, 2},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.what);
        int runs = 0;
        int deletions = 0;
        auto* command = new CCountingCommand(runs, deletions);
        {
            CAction action(command, c.owned);
            // Setting the held command again keeps it.
            action.SetCommand(command, c.owned);
            EXPECT_EQ(0, deletions);
            if (c.step == 0)
                action.SetCommand(nullptr, false);
            else if (c.step == 1)
                action.Disconnect();
        }
        // The action is gone by now in all the cases, so this also covers a deletion in its
        // destructor after step 0 or 1.
        EXPECT_EQ(c.owned ? 1 : 0, deletions);
        if (!c.owned)
            delete command;
    }
}

TEST(CActionTest, TheDescriptionKeepsAnIconItAlreadyHoldsAndDeletesOnlyOwnedOnes)
{
    int deletions = 0;
    auto* icon = new CCountingIcon(deletions);
    // Declared outside the action's scope because the description keeps a plain pointer to it.
    CCountingIcon borrowed(deletions);
    {
        CAction action(nullptr, false);
        CActionInfo& info = action.GetWritableInfo();
        info.SetName("Reset");
        EXPECT_EQ(nullptr, action.GetInfo().GetGraphics());
        info.SetGraphics(icon, true);
        info.SetGraphics(icon, true);
        EXPECT_EQ(0, deletions);
        EXPECT_EQ(icon, action.GetInfo().GetGraphics());
        // Replacing the owned icon deletes it, even though the new one is borrowed.
        info.SetGraphics(&borrowed, false);
        EXPECT_EQ(1, deletions);
        EXPECT_STREQ("Reset", action.GetInfo().GetName());
    }
    // Still 1: the end of the action must not touch the borrowed icon.
    EXPECT_EQ(1, deletions);

    auto* owned = new CCountingIcon(deletions);
    {
        // Ownership can also be passed through the constructor; the end of this scope takes the
        // count from 1 to 2.
        CActionInfo const info("Open", "Opens a preset", owned, true);
        EXPECT_STREQ("Opens a preset", info.GetComment());
    }
    EXPECT_EQ(2, deletions);
}
}
}

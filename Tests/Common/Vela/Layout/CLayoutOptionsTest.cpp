/*
 * Checks the option record that tells a parent how to place a child: its defaults, when its
 * setters raise the changed event, and what a copy carries over. A counting listener is attached
 * to a record, a setter runs, and the number of runs shows whether the record saw a real change.
 * This matters because layouts run again on that event.
 */
#include "Vela/Layout/CLayoutOptions.h"

#include "LayoutTestCells.h"
#include "Support/CCountingCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Layout::CLayoutOptions;
using Vela::Testing::CCountingCommand;

TEST(CLayoutOptionsTest, ANewRecordIsCentredWithoutSizesOrFlex)
{
    // Alignment 1 is the centre, between 0 and 2 at the two ends. A relative size of -1 means none
    // was set.
    CLayoutOptions const options;
    EXPECT_EQ(1, options.GetHAlign());
    EXPECT_EQ(1, options.GetVAlign());
    EXPECT_EQ(0, options.GetHPosition());
    EXPECT_EQ(0, options.GetVPosition());
    EXPECT_EQ(-1.0f, options.GetRelativeWidth());
    EXPECT_EQ(-1.0f, options.GetRelativeHeight());
    EXPECT_EQ(0.0f, options.GetFlex());
}

TEST(CLayoutOptionsTest, SettersNotifyOnlyRealChanges)
{
    struct CCase
    {
        char const* name;
        std::function<void(CLayoutOptions&)> set;
        int expectedNotifications;
    };
    CCase const cases[] = {
        {"same alignment", [](CLayoutOptions& o) { o.SetHAlign(1); }, 0},
        {"new alignment", [](CLayoutOptions& o) { o.SetVAlign(2); }, 1},
        // A position counts once set, even to the value it already reads.
        {"first position 0", [](CLayoutOptions& o) { o.SetHPosition(0); }, 1},
        {"position 0 twice",
         [](CLayoutOptions& o)
         {
             // The first call counts because the position was unset, though it already read 0. The
             // second finds it set to the same value, so the total is 1.
             o.SetVPosition(0);
             o.SetVPosition(0);
         },
         1},
        {"same flex", [](CLayoutOptions& o) { o.SetFlex(0.0f); }, 0},
        {"new relative width", [](CLayoutOptions& o) { o.SetRelativeWidth(0.5f); }, 1},
        {"NaN flex", [](CLayoutOptions& o) { o.SetFlex(std::nanf("")); }, 0},
        {"NaN relative height", [](CLayoutOptions& o) { o.SetRelativeHeight(std::nanf("")); }, 0},
    };
    for (CCase const& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh record per case keeps the positions unset at the start, which the "first
        // position 0" case depends on.
        CLayoutOptions options;
        CCountingCommand command;
        options.GetChangedEvent().AddCommand(&command);
        c.set(options);
        EXPECT_EQ(c.expectedNotifications, command.GetRuns());
        // NaN differs from itself, so a plain comparison would take it for a change every time.
        // The setters must drop it and keep the old value.
        EXPECT_FALSE(std::isnan(options.GetFlex()));
        EXPECT_FALSE(std::isnan(options.GetRelativeHeight()));
    }
}

TEST(CLayoutOptionsTest, ACopyTakesTheValuesButNotTheListeners)
{
    CLayoutOptions original;
    original.SetHAlign(2);
    original.SetFlex(3.0f);
    CCountingCommand command;
    original.GetChangedEvent().AddCommand(&command);

    CLayoutOptions copy(original);
    // The default is 1, so this is a real change on the copy. It would reach the command if the
    // listener had been copied too.
    copy.SetVAlign(0);

    EXPECT_EQ(2, copy.GetHAlign());
    EXPECT_EQ(3.0f, copy.GetFlex());
    EXPECT_EQ(0, command.GetRuns());
}
}
}

/*
 * Checks that a scoped setter puts a value in place for the length of a block and brings the
 * previous one back however the block ends. The three ways out covered are an early return, an
 * exception and the end of nested blocks.
 */
#include "Vela/Core/TScopedValue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::Core::TScopedValue;

// Returns early when already updating, the way a re-entrant notification is cut short.
int Update(bool& updating, int& depth)
{
    // Returns before a setter exists, so the inner call leaves the flag to the outer one.
    if (updating)
        return depth;
    TScopedValue<bool> inUpdate(updating, true);
    ++depth;
    // The flag is now true, so this call returns the depth of 1 at once; without it the recursion
    // would not end.
    return Update(updating, depth);
}

TEST(TScopedValueTest, FlagIsSetInsideTheBlockAndRestoredOnAnEarlyReturn)
{
    bool updating = false;
    int depth = 0;
    EXPECT_EQ(1, Update(updating, depth));
    EXPECT_FALSE(updating);
}

TEST(TScopedValueTest, PreviousValueIsRestoredWhenAnExceptionLeavesTheBlock)
{
    std::string state = "idle";
    try
    {
        TScopedValue<std::string> busy(state, "busy");
        EXPECT_EQ("busy", state);
        // Unwinding destroys the setter before the handler runs, which restores "idle".
        throw std::runtime_error("leave");
    }
    catch (std::runtime_error const&)
    {
    }
    EXPECT_EQ("idle", state);
}

TEST(TScopedValueTest, NestedSettersRestoreInReverseOrder)
{
    int level = 0;
    {
        TScopedValue<int> outer(level, 1);
        {
            // Remembers 1, the value set by the outer block, not the original 0.
            TScopedValue<int> inner(level, 2);
            EXPECT_EQ(2, level);
        }
        EXPECT_EQ(1, level);
    }
    EXPECT_EQ(0, level);
}
}
}

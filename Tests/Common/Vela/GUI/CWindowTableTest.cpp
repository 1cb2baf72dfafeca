/*
 * Checks that the process-wide window table links a native window the framework did not make to a
 * framework window, so that a lookup by native window finds the dialog entered for it.
 */
#include "Vela/GUI/CWindowTable.h"

#include "MacOSX/WindowTestObjects.h"
#include "Vela/GUI/CLockedList.h"
#include "Vela/GUI/CWindowRoot.h"

#include <gtest/gtest.h>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
TEST(CWindowTableTest, AForeignWindowInTheImagesTableStandsForItsFrameworkWindow)
{
    CTestWindow foreign(MakeRect(100, 100, 200, 100));
    Log log;
    CTestDialog dialog(log);
    EXPECT_EQ(nullptr, CWindowRoot::GetWindowBehindNativeWindow(foreign.Get()));
    ASSERT_TRUE(CWindowTable::GetInstance().Add(foreign.Get(), &dialog));
    EXPECT_EQ(&dialog, CWindowRoot::GetWindowBehindNativeWindow(foreign.Get()));
    // The table outlives this test while the window and the dialog are locals, so the entry must
    // go before they do.
    CWindowTable::GetInstance().Remove(foreign.Get());
    EXPECT_EQ(nullptr, CWindowRoot::GetWindowBehindNativeWindow(nullptr));
}
}
}
}

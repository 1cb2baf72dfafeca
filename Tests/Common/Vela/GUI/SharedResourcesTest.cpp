/*
 * Checks by address that the GUI's shared font manager is the graphics singleton.
 */
#include "Vela/GUI/SharedResources.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
TEST(SharedResourcesTest, SharedFontsComeFromTheProcessFontManager)
{
    EXPECT_EQ(&Vela::Graphics::CFontManager::GetInstance(), &Vela::GUI::GetFontManager());
}
}
}

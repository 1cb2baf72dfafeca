/*
 * Makes no window: Open answers null, leaving Close nothing to release.
 */
#include "TestVSTPlugins/TestVSTPluginWindow.h"

namespace Vela::Testing::TestVSTWindow
{
void* Open(void*, int, int)
{
    return nullptr;
}

void Close(void*) {}
}

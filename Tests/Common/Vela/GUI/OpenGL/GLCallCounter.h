#pragma once

// A counting stand-in of the OpenGL and GLU entry points that the 3D view calls, linked into the
// tests that must make none: the executable's own definitions take those calls before the
// library's. They count and do nothing else.
namespace Vela::GUI::OpenGL::Testing
{
int GetGLCallCount();
void ResetGLCallCount();
}

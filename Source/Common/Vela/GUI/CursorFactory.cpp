/*
 * Both factories get a native cursor from the GUI services and pass it through one wrapper, so a
 * null handle becomes a null pointer, not an empty CCursor.
 */
#include "Vela/GUI/CursorFactory.h"

#include "Vela/GUI/GUIServices.h"

namespace Vela::GUI
{
namespace
{
// Takes over the native cursor's reference.
std::unique_ptr<CCursor> WrapNativeCursor(Platform::ObjC::Object* nativeCursor)
{
    return nativeCursor != nullptr ? std::make_unique<CCursor>(nativeCursor) : nullptr;
}
}

std::unique_ptr<CCursor> CreateSystemCursor(int kind)
{
    return WrapNativeCursor(CreateSystemNativeCursor(kind));
}

std::unique_ptr<CCursor> LoadCursorFromFile(char const* path)
{
    return WrapNativeCursor(LoadNativeCursorFromFile(path));
}
}

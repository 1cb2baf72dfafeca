#include "Vela/GUI/GUIServices.h"

#include "Vela/GUI/MacOSX/OSXCoordinates.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/GUI/MacOSX/OSXViewUtils.h"

namespace Vela::GUI
{
std::uint32_t GetSystemColor(int index)
{
    return OSXGUIUtils::GetSystemColor(index);
}

Platform::ObjC::Object* CreateSystemNativeCursor(int kind)
{
    return OSXGUIUtils::CreateSystemCursorObject(kind);
}

Platform::ObjC::Object* LoadNativeCursorFromFile(char const* path)
{
    return OSXGUIUtils::LoadCursorObjectFromFile(path);
}

Vela::Core::C2DPoint GetMouseScreenPosition()
{
    return OSXGUIUtils::GetMouseScreenPosition();
}

Platform::ObjC::Object* GetCurrentNativeCursor()
{
    return OSXGUIUtils::GetCurrentCursor();
}

void SetCurrentNativeCursor(Platform::ObjC::Object* cursor)
{
    OSXGUIUtils::SetCurrentCursor(cursor);
}

void ConvertScreenPointToView(Platform::ObjC::Object* view, Vela::Core::C2DPoint& point)
{
    OSXGUIUtils::ScreenPointToView(view, point);
}

Vela::Core::C2DPoint ConvertRectOrigin(Vela::Core::C2DRectangle const& rect)
{
    return OSXGUIUtils::GetRectanglePosition(rect);
}
}

#pragma once

#include "Platform/ObjC/Types.h"

// The Cocoa objects every helper of OSXGUIUtils starts from: the application, the first screen,
// and the typed class tests through which each helper checks the handle it is given.
namespace Vela::GUI::OSXGUIUtils
{
// NSApplicationLoad: makes Cocoa usable in a host that did not start it. The first call also
// checks the selector table (CheckCocoaSelectorTable), reporting to the standard error stream.
// Thread: any.
void LoadApplication();

// Element 0 of NSScreen's screens (not the screen of the key window), not retained; nil
// without a screen.
// Thread: GUI. Opens its own pool scope.
Platform::ObjC::Object* GetFirstScreen();
// The first screen's frame, whose height is the reference of every screen conversion; the
// empty rectangle without a screen.
// Thread: GUI.
Platform::ObjC::Rect GetFirstScreenFrame();

// The object when it is an NSEvent, NSCursor, NSWindow, NSView or NSFont (or of a subclass), else
// nil; nil gives nil without a message.
// Thread: any.
Platform::ObjC::Object* CastToEvent(Platform::ObjC::Object* object);
// Thread: any.
Platform::ObjC::Object* CastToCursor(Platform::ObjC::Object* object);
// Thread: any.
Platform::ObjC::Object* CastToWindow(Platform::ObjC::Object* object);
// Thread: any.
Platform::ObjC::Object* CastToView(Platform::ObjC::Object* object);
// Thread: any.
Platform::ObjC::Object* CastToFont(Platform::ObjC::Object* object);
}

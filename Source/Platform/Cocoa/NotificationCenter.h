#pragma once

#include "Platform/ObjC/Types.h"

// NSNotificationCenter and NSNotification as classes of this image's runtime, built on first
// use, and the names of the notifications that the framework's windows and views observe.
//   NSNotificationCenter:
//   "addObserver:selector:name:object:" registers the observer (not retained) for the name
//   and the object (either nil for any); the selector takes the notification ("v@:@").
//   "removeObserver:name:object:" removes the observer's registrations of that name and
//   object (nil for any), "removeObserver:" all of them.
//   "postNotificationName:object:" delivers an NSNotification at once, on the posting thread,
//   to each matching registration in the order they were made. A registration removed during
//   a delivery is not called after its removal; one made during it waits for the next post.
//   Names match by their text.
//   NSNotification: "name", "object"; it holds a reference to both.
namespace Platform::Cocoa
{
// NSNotificationCenter defaultCenter: the image's one center, not retained for the caller;
// nil only while the image unloads.
// Thread: any. Its messages take the center's lock, never while they call an observer.
Platform::ObjC::Object* GetDefaultCenter();

// The notification names, NSString objects that live until the image unloads (nil while it
// unloads); not retained for the caller.
// Thread: any.
Platform::ObjC::Object* NSWindowDidResizeNotification();
// Thread: any.
Platform::ObjC::Object* NSWindowDidMoveNotification();
// Thread: any.
Platform::ObjC::Object* NSWindowWillCloseNotification();
// Thread: any.
Platform::ObjC::Object* NSViewFrameDidChangeNotification();
}

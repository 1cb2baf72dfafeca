#pragma once

#include "Platform/ObjC/Types.h"

#include <cstdint>

// Foundation's classes as classes of this image's runtime, built on first use: NSString,
// NSArray, NSMutableArray, NSData, NSNumber, NSThread and NSRunLoop. Class-level calls (+currentThread, +currentRunLoop) are plain
// functions, as the runtime has no metaclasses.
//   NSString: "initWithUTF8String:" (null or invalid UTF-8 releases the receiver and answers
//   nil), "UTF8String" (valid while the string lives), "length" in UTF-16 units (a character
//   outside the basic plane counts 2), "characterAtIndex:" (0 past the end).
//   NSString: "isEqual:" (YES for an NSString of the same text, NO for anything else).
//   NSArray: "count", "objectAtIndex:" (the object, not retained for the caller; nil past the
//   end), "indexOfObject:" (the first index whose object answers YES to "isEqual:" with the
//   argument, or is the argument when it answers no "isEqual:"; NSNotFound otherwise). An array
//   retains its objects until it goes.
//   NSMutableArray (an NSArray): "initWithCapacity:" (std::int64_t, a hint; a negative one
//   releases the receiver and answers nil), "addObject:" (retains it; nil adds nothing).
//   NSData: "bytes" (void const*, valid while the data lives; null when empty), "length"
//   (std::int64_t).
//   NSNumber: "intValue" (int).
//   NSRunLoop: "getCFRunLoop" answers the thread's RunLoop* as a void*.
namespace Platform::Cocoa
{
// What indexOfObject: answers when no element matches.
inline constexpr std::int64_t NSNotFound = INT64_MAX;

// Builds the Foundation classes when they are not built yet; every call below does so too.
// Thread: any.
void EnsureFoundation();

// alloc + initWithUTF8String: a string the caller releases; nil for null or invalid text.
// Thread: any.
Platform::ObjC::Object* CreateString(char const* text);

// [[NSArray alloc] initWithObjects:count:]: an array the caller releases, holding a reference
// to each object; nil for a negative count, no objects with a count, and a nil object.
// Thread: any.
Platform::ObjC::Object* CreateArray(Platform::ObjC::Object* const* objects, std::int64_t count);

// [[NSData alloc] initWithBytes:length:]: data the caller releases, holding a copy of the
// bytes; nil for a negative length and for null bytes with a length.
// Thread: any.
Platform::ObjC::Object* CreateData(void const* bytes, std::int64_t length);

// [NSNumber numberWithInt:]: an autoreleased number; nil without a pool.
// Thread: any, inside an autorelease pool.
Platform::ObjC::Object* GetNumberWithInt(int value);

// NSThread currentThread: one identity per thread, kept in the image's thread table until the
// unload, also after its thread ended; a new thread gets a new identity even when the system
// reuses an ended thread's id. Not retained for the caller.
// Thread: any.
Platform::ObjC::Object* GetCurrentThread();

// NSRunLoop currentRunLoop: the calling thread's, not retained for the caller.
// Thread: any.
Platform::ObjC::Object* GetCurrentNSRunLoop();

// performSelector:onThread:withObject:waitUntilDone:. The receiver (and the argument) are
// retained while the call is queued. A nil argument sends the message without one ("v@:"),
// any other with it ("v@:@"). wait on the target thread runs at once; wait from another
// thread queues and blocks until the target has run it (true), or until the target's run
// loop ends and drops it (false); no wait queues, also on the target thread. Queued calls run
// first in first out in every pass of the common modes; a post wakes the target's waiting run
// loop. False, queueing nothing, for an object that is no NSThread and for a thread whose run
// loop has ended.
// Thread: any. Blocks with wait on another thread: the caller holds no lock that the call
// or the target's way to its next pass takes.
bool PerformSelectorOnThread(Platform::ObjC::Object* receiver, Platform::ObjC::Selector selector,
                             Platform::ObjC::Object* thread, Platform::ObjC::Object* argument, bool wait);

// cancelPreviousPerformRequestsWithTarget: for the calls that PerformSelectorOnThread queued on
// the thread: those to the receiver are dropped unrun and released, and callers waiting for
// them get false. Nothing for a thread whose run loop has ended or that has none.
// Thread: any.
void CancelPerformsOnThread(Platform::ObjC::Object* receiver, Platform::ObjC::Object* thread);
}

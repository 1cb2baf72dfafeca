#pragma once

#include "Platform/ObjC/Types.h"

#include <cstddef>
#include <functional>
#include <string>

// NSPasteboard over the window system's clipboard (ISystemClipboard): one general pasteboard
// per image. Declaring types makes this image the clipboard's owner; while it owns it, reads
// answer from the local copy, which the window system drops once another program takes the
// clipboard; otherwise reads ask the owner. Type names are NSStrings; NSStringPboardType is
// UTF-8 text (X11 offers it as UTF8_STRING and STRING too).
//   "types": an autoreleased NSArray of the type names, the owned ones in the order declared,
//   else the owner's; empty when no one owns the clipboard.
//   "declareTypes:owner:" (an NSArray of names; the owner is neither retained nor asked):
//   takes the clipboard with those types and no data; answers the change count (0, taking
//   nothing, when the window system refuses).
//   "addTypes:owner:": adds the names not declared yet; when another program owns the
//   clipboard, takes it with just those (its contents cannot be kept). The change count.
//   "setData:forType:" (NSData, name), "setString:forType:" (NSString, name): stores a copy
//   under a declared type; NO for a type not declared, nil data and while another program owns
//   the clipboard.
//   "dataForType:", "stringForType:": an autoreleased NSData or NSString of the type; nil when
//   it has none (also for text that is no UTF-8) and when the owner does not answer.
// GUI thread only: without a window system usable there (no display), the pasteboard is empty
// and takes nothing.
namespace Platform::Cocoa
{
// [NSPasteboard generalPasteboard]: the image's pasteboard, not retained for the caller; nil
// while the image unloads.
// Thread: any; its messages GUI, inside an autorelease pool.
Platform::ObjC::Object* GetGeneralPasteboard();

// NSStringPboardType: an NSString that lives until the image unloads; nil while it unloads.
// Thread: any.
Platform::ObjC::Object* NSStringPboardType();

// Asks for the start of the clipboard's text (NSStringPboardType), at most maxBytes, as a paste
// into a field takes it: receive gets it, or null when there is none, it holds a NUL or the
// pasteboard is gone; at once from this image's own copy, else once another program's answer
// came in the run loop's passes (ISystemClipboard::RequestForeignText), so that no call waits
// for it and the rest of a longer text is neither read nor waited for.
// Thread: GUI.
void RequestTextFromGeneralPasteboard(std::size_t maxBytes, std::function<void(std::string const* text)> receive);

// Takes the clipboard with the UTF-8 text as NSStringPboardType, as a "copy:" does; false when
// the window system refuses it or the pasteboard is gone.
// Thread: GUI.
bool CopyTextToGeneralPasteboard(char const* text);
}

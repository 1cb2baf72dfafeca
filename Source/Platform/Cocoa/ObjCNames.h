#pragma once

#include "Platform/ObjC/Messaging.h"
#include "Platform/ObjC/Runtime.h"
#include "Platform/ObjC/Types.h"

// The runtime's names that this module's files write unqualified, as Objective-C code names
// its types and sends its messages. Internal to this module.
namespace Platform::Cocoa
{
using Platform::ObjC::Bool;
using Platform::ObjC::Class;
using Platform::ObjC::kNo;
using Platform::ObjC::kYes;
using Platform::ObjC::Object;
using Platform::ObjC::Point;
using Platform::ObjC::Rect;
using Platform::ObjC::RegisterSelector;
using Platform::ObjC::Selector;
using Platform::ObjC::Send;
using Platform::ObjC::Size;
}

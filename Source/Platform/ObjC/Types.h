#pragma once

#include <memory>

namespace Platform::ObjC
{
// An instance of a run-time class: what Cocoa code calls an object. Its class, reference
// count, instance variables and (for the stand-in's own classes) C++ state live behind it.
struct Object;
// A class of this image's runtime: one made at run time by the framework, or one of the
// stand-in's own (NSObject, NSAutoreleasePool and the Foundation and AppKit classes).
struct Class;
// A registered message name. Each name is registered once, so two selectors are the same
// message exactly when they are the same pointer.
struct SelectorName;
using Selector = SelectorName const*;
// A method's code, kept untyped and called through the function type its encoding names.
using Implementation = void (*)();

// The one-byte truth value of message signatures (encoded "c"); bool is encoded "B".
using Bool = signed char;
constexpr Bool kYes = 1;
constexpr Bool kNo = 0;

// The geometry records that message signatures carry by value, laid out as the encodings
// "{CGPoint=dd}", "{CGSize=dd}" and "{CGRect={CGPoint=dd}{CGSize=dd}}" describe them.
struct Point
{
    double m_X = 0.0;
    double m_Y = 0.0;
};

struct Size
{
    double m_Width = 0.0;
    double m_Height = 0.0;
};

struct Rect
{
    Point m_Origin;
    Size m_Size;
};

// The C++ state that instances of a stand-in class carry (an NSString's text, a pool's
// objects). The object owns it: the root class's dealloc deletes it.
class IObjectState
{
public:
    virtual ~IObjectState() = default;
};

// Makes the state of a new instance; see SetInstanceStateMaker.
using ObjectStateMaker = std::unique_ptr<IObjectState> (*)();
}

/*
 * Implements NSColor as four components and a colour-space tag, together with the shared space
 * names and system colours. Colours pass through CreateColor, which limits the components, and no
 * message changes them afterwards, so one object can be shared. The names and system colours live
 * in a single static object made on first use; its getters give null once it is being destroyed.
 * Classes must be built before the first colour is made, as CreateColor takes the class from
 * GetAppKitClasses.
 */
#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Foundation.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace Platform::Cocoa
{
namespace
{
enum class ColorSpace
{
    CalibratedRGB,
    DeviceRGB,
};

// The defaults describe opaque black; CreateColor overwrites all five fields.
class CColorState : public Platform::ObjC::IObjectState
{
public:
    ColorSpace m_Space = ColorSpace::CalibratedRGB;
    double m_Red = 0.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
    double m_Alpha = 1.0;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeColorState()
{
    return std::make_unique<CColorState>();
}

CColorState& GetState(Object* self)
{
    return *static_cast<CColorState*>(Platform::ObjC::GetObjectState(self));
}

// A component in 0 to 1; not-a-number is 0.
double ToComponent(double value)
{
    // Not-a-number is tested first because comparisons with it are false, so clamping would not
    // bring it into range. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
}

// A new colour the caller releases.
Object* CreateColor(ColorSpace space, double red, double green, double blue, double alpha)
{
    // Gives null when no instance can be made, so callers must be ready for a null colour.
    Object* const color = Platform::ObjC::CreateInstance(GetAppKitClasses().m_Color);
    if (color == nullptr)
        return nullptr;
    CColorState& state = GetState(color);
    state.m_Space = space;
    state.m_Red = ToComponent(red);
    state.m_Green = ToComponent(green);
    state.m_Blue = ToComponent(blue);
    state.m_Alpha = ToComponent(alpha);
    return color;
}

// Set as the objects below are released; it has no destructor, so it outlives them.
std::atomic<bool> s_ColorObjectsGone{false};

// The colour-space names and the system colours, made after the runtime and the Foundation
// classes, so released before they go.
class CColorObjects
{
public:
    CColorObjects()
    {
        // Must come before the strings are made, as they need the Foundation classes.
        EnsureFoundation();
        m_CalibratedName = CreateString("NSCalibratedRGBColorSpace");
        m_DeviceName = CreateString("NSDeviceRGBColorSpace");
        m_TextColor = CreateColor(ColorSpace::CalibratedRGB, 0.0, 0.0, 0.0, 1.0);
        m_TextBackgroundColor = CreateColor(ColorSpace::CalibratedRGB, 1.0, 1.0, 1.0, 1.0);
    }
    ~CColorObjects()
    {
        // Set before the releases, so that a getter called while they run gets null instead of an
        // object that is going away.
        s_ColorObjectsGone = true;
        for (Object* const object : {m_CalibratedName, m_DeviceName, m_TextColor, m_TextBackgroundColor})
            Send<void>(object, GetSelectors().m_Release);
    }
    CColorObjects(CColorObjects const&) = delete;
    CColorObjects& operator=(CColorObjects const&) = delete;

    Object* m_CalibratedName = nullptr;
    Object* m_DeviceName = nullptr;
    Object* m_TextColor = nullptr;
    Object* m_TextBackgroundColor = nullptr;
};

CColorObjects const* GetColorObjects()
{
    // Tested before the static is reached: after its destructor has run, the object must not be
    // handed out again.
    if (s_ColorObjectsGone)
        return nullptr;
    // Built on the first call, and the language makes concurrent first calls wait for one
    // construction.
    static CColorObjects const s_Objects;
    return &s_Objects;
}

// Whether the string's text is the name's; false for nil.
bool IsNamed(Object* string, Object* name)
{
    Selector const utf8 = RegisterSelector("UTF8String");
    // Compares the characters and not the pointers, so a caller's own string with the same text is
    // accepted.
    char const* const text = Send<char const*>(string, utf8);
    char const* const nameText = Send<char const*>(name, utf8);
    return text != nullptr && nameText != nullptr && std::strcmp(text, nameText) == 0;
}

// Gives nil for any name but the two known ones. A colour already in the space comes back as
// itself, with no new reference; otherwise the result is a new autoreleased colour. A caller that
// keeps either must retain it.
Object* ColorUsingColorSpaceName(Object* self, Selector, Object* name)
{
    bool const calibrated = IsNamed(name, NSCalibratedRGBColorSpace());
    if (!calibrated && !IsNamed(name, NSDeviceRGBColorSpace()))
        return nullptr;
    ColorSpace const space = calibrated ? ColorSpace::CalibratedRGB : ColorSpace::DeviceRGB;
    CColorState const& state = GetState(self);
    if (state.m_Space == space)
        return self;
    // The components are carried over unchanged: converting 0.5 red from calibrated to device
    // gives 0.5 red with only the tag different.
    Object* const converted = CreateColor(space, state.m_Red, state.m_Green, state.m_Blue, state.m_Alpha);
    return Send<Object*>(converted, RegisterSelector("autorelease"));
}

// Returns the shared name object, which the caller does not own.
Object* GetColorSpaceName(Object* self, Selector)
{
    return GetState(self).m_Space == ColorSpace::DeviceRGB ? NSDeviceRGBColorSpace() : NSCalibratedRGBColorSpace();
}

double GetRedComponent(Object* self, Selector)
{
    return GetState(self).m_Red;
}

double GetGreenComponent(Object* self, Selector)
{
    return GetState(self).m_Green;
}

double GetBlueComponent(Object* self, Selector)
{
    return GetState(self).m_Blue;
}

double GetAlphaComponent(Object* self, Selector)
{
    return GetState(self).m_Alpha;
}
}

// Stores the class in the table it is given and makes no colours, since CreateColor needs that
// table complete.
void BuildColorClasses(AppKitClasses& classes)
{
    classes.m_Color = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSColor");
    Platform::ObjC::SetInstanceStateMaker(classes.m_Color, MakeColorState);
    Platform::ObjC::AddTypedMethods(classes.m_Color, {{"colorUsingColorSpaceName:", ColorUsingColorSpaceName},
                                                      {"colorSpaceName", GetColorSpaceName},
                                                      {"redComponent", GetRedComponent},
                                                      {"greenComponent", GetGreenComponent},
                                                      {"blueComponent", GetBlueComponent},
                                                      {"alphaComponent", GetAlphaComponent}});
    Platform::ObjC::RegisterClass(classes.m_Color);
}

// The new reference is handed to the autorelease pool, so the caller retains the colour to keep it
// longer. Out-of-range components are limited, not refused.
Object* GetColorWithCalibratedRGB(double red, double green, double blue, double alpha)
{
    Object* const color = CreateColor(ColorSpace::CalibratedRGB, red, green, blue, alpha);
    return Send<Object*>(color, RegisterSelector("autorelease"));
}

// The same shared object on each call, owned by the static holder; null once that holder is being
// destroyed.
Object* GetTextColor()
{
    CColorObjects const* const objects = GetColorObjects();
    return objects == nullptr ? nullptr : objects->m_TextColor;
}

Object* GetTextBackgroundColor()
{
    CColorObjects const* const objects = GetColorObjects();
    return objects == nullptr ? nullptr : objects->m_TextBackgroundColor;
}

// Making the name also makes the system colours on first use, since all four live in one holder.
Object* NSCalibratedRGBColorSpace()
{
    CColorObjects const* const objects = GetColorObjects();
    return objects == nullptr ? nullptr : objects->m_CalibratedName;
}

Object* NSDeviceRGBColorSpace()
{
    CColorObjects const* const objects = GetColorObjects();
    return objects == nullptr ? nullptr : objects->m_DeviceName;
}
}

/*
 * Defines NSFont as a runtime class whose instances wrap a native font face. CreateFontObject
 * retains the face into the new object's state, GetWrappedFont and "pointSize" read it from there,
 * and the state's destructor releases it. GetFontClass looks the class up once and keeps the
 * answer.
 */
#include "Platform/Cocoa/Font.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/ButtonDrawing.h"
#include "Platform/Graphics/Font.h"

namespace Platform::Cocoa
{
namespace
{
// An NSFont's state: one reference to the face it wraps.
class CFontObjectState : public Platform::ObjC::IObjectState
{
public:
    ~CFontObjectState() override { Platform::Graphics::Release(m_Face); }

    Platform::Graphics::CNativeFont* m_Face = nullptr;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeFontState()
{
    return std::make_unique<CFontObjectState>();
}

Class* GetFontClass()
{
    static Class* const s_Class = GetAppKitClass("NSFont");
    return s_Class;
}

double GetPointSize(Object* self, Selector)
{
    return Platform::Graphics::GetFontSize(
        static_cast<CFontObjectState*>(Platform::ObjC::GetObjectState(self))->m_Face);
}
}

Object* CreateFontObject(Platform::Graphics::CNativeFont* face)
{
    if (face == nullptr)
        return nullptr;
    Object* const font = Platform::ObjC::CreateInstance(GetFontClass());
    // The state owns this reference, apart from the caller's own, so the caller may release its
    // face afterwards.
    if (font != nullptr)
        static_cast<CFontObjectState*>(Platform::ObjC::GetObjectState(font))->m_Face = Platform::Graphics::Retain(face);
    return font;
}

Platform::Graphics::CNativeFont* GetWrappedFont(Object* font)
{
    // The class is checked before the cast, because another class's object carries a state of
    // another type.
    return IsInstanceOf(font, GetFontClass())
               ? static_cast<CFontObjectState*>(Platform::ObjC::GetObjectState(font))->m_Face
               : nullptr;
}

void BuildFontClass(AppKitClasses&)
{
    Class* const font = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSFont");
    Platform::ObjC::SetInstanceStateMaker(font, MakeFontState);
    Platform::ObjC::AddTypedMethods(font, {{"pointSize", GetPointSize}});
    Platform::ObjC::RegisterClass(font);
}
}

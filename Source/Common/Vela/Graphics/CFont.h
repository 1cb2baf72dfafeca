#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/CFontDescription.h"
#include "Vela/Graphics/IFont.h"

namespace Vela::Graphics
{
// A font that owns its native font, made again from the description after any change.
// Thread: GUI.
class CFont : public CFontDescription, public virtual IFont
{
public:
    // Takes over the native font (or null) and reads its description from it.
    explicit CFont(Platform::ObjC::Object* font);
    explicit CFont(IFontDescription const& description);
    // The description only; the copy makes its own native font.
    CFont(CFont const& other);
    CFont& operator=(CFont const&) = delete;
    ~CFont() override;

    IFont* Clone() const override;
    Platform::ObjC::Object* GetNativeFont() const override;
    Platform::ObjC::Object* GetNativeFont() override;
    // Takes over the native font (or null) and reads the description from it; null gives
    // the default description. The font is not stale afterwards.
    void SetNativeFont(Platform::ObjC::Object* font);
    // Hands the native font, with its reference, to the caller.
    Platform::ObjC::Object* DetachNativeFont();

private:
    void OnDescriptionChanged() { m_Stale = true; }
    void Subscribe();

    mutable Platform::ObjC::Object* m_NativeFont = nullptr;
    mutable bool m_Stale = true;
    Core::TCommand<CFont> m_DescriptionChanged{&CFont::OnDescriptionChanged, this};
    Core::CSubscription m_DescriptionSubscription;
};
}

#pragma once

#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/Graphics/CFontDescription.h"
#include "Vela/Graphics/IFont.h"

#include <memory>

namespace Vela::Graphics
{
class CFontManager;

// A font whose native font belongs to the font manager: equal descriptions share one. It
// holds one reference in the manager from its first GetNativeFont until its description
// changes or it goes, and gives it back to the entry it took it from.
// Thread: GUI.
class CSharedFont : public CFontDescription, public virtual IFont
{
public:
    explicit CSharedFont(CFontManager& manager);
    CSharedFont(CFontManager& manager, IFontDescription const& description);
    // The description and the manager; the copy takes its own reference when first used.
    CSharedFont(CSharedFont const& other);
    // Gives the held reference back first, then takes the other's manager and description.
    CSharedFont& operator=(CSharedFont const& other);
    ~CSharedFont() override;

    IFont* Clone() const override;
    Platform::ObjC::Object* GetNativeFont() const override;
    Platform::ObjC::Object* GetNativeFont() override;

private:
    void OnDescriptionChanged() { m_Stale = true; }
    void GiveBack() const;

    CFontManager* m_Manager;
    mutable Platform::ObjC::Object* m_NativeFont = nullptr;
    mutable bool m_Stale = true;
    // The description the held reference was acquired with: the key of its entry, whatever
    // the description became since.
    mutable std::unique_ptr<CFontDescription> m_AcquiredWith;
    Core::TCommand<CSharedFont> m_DescriptionChanged{&CSharedFont::OnDescriptionChanged, this};
    Core::CSubscription m_DescriptionSubscription{&GetChangedEvent(), &m_DescriptionChanged};
};
}

#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/GUI/IChildCreate.h"
#include "Vela/Graphics/CRGBColor.h"
#include "Vela/Graphics/IFont.h"

#include <cstdint>
#include <memory>

namespace Vela::GUI::Widgets
{
// A tooltip over a native widget, a window's content widget or a window-less light widget,
// shown by the native tooltip machinery: one rectangle registered on the view that carries it,
// whose owner object (of the run-time class "CTooltipBase_COSXTooltipOwner") answers the text
// value's current text whenever a tooltip is about to show. The rectangle follows the widget's
// size and place; a light widget's is its visible part on its host view, and only the part of
// it that answers the light widget's hit test shows the text. Appearance settings are accepted
// and change nothing: the native tooltip has its own look. The tooltip widget and the skin's
// parameter and string tooltips derive from it.
// Thread: GUI; the native side asks for texts on the GUI thread.
class CTooltipBase : public IChildCreate
{
public:
    // The text is borrowed and must outlive the tooltip.
    explicit CTooltipBase(Vela::Core::TIConstValue<char const*>& text);
    // Detaches, and releases the owner object.
    ~CTooltipBase() override;

    // Over the light widget's visible part on its host's view; false without a host, and the
    // rectangle comes with the first size change or move that finds one.
    bool CreateInLightWidget(ILightWidget& parent) override;
    // Over the widget's whole view; true.
    bool CreateInWidget(IWidget& parent) override;
    // Over the window's content widget; false, registering nothing, without one.
    bool CreateInWindow(IWindow& parent) override;

    // Keeps a clone of the font, which nothing draws with here.
    void SetFont(Vela::Graphics::IFont const& font);
    Vela::Graphics::IFont const& GetFont() const { return *m_Font; }
    // Black.
    Vela::Graphics::CRGBColor GetBackgroundColor() const { return {}; }
    Vela::Graphics::CRGBColor GetTextColor() const { return {}; }
    // Accepted; the native tooltip keeps its own colours, timing and trigger.
    void SetBackgroundColor(Vela::Graphics::CRGBColor const&) {}
    void SetTextColor(Vela::Graphics::CRGBColor const&) {}
    void SetDelay(int) {}
    void SetShowTime(int) {}
    void SetShowOnClick(bool) {}

    // The native tag of the registered rectangle; -1 while none is.
    std::int64_t GetTag() const { return m_Tag; }

    // The owner class, built on first use: an NSObject with "view:stringForToolTip:point:userData:"
    // and the variable "m_CallbackDataMember" pointing to the tooltip. Null when it cannot be built.
    static Platform::ObjC::Class* GetOwnerClass();
    // view:stringForToolTip:point:userData: of the owner: the text value's current text as an
    // autoreleased NSString, or nil outside a shown widget's hit area (the point is in the
    // view's Cocoa coordinates).
    static Platform::ObjC::Object* ObjC_stringForToolTip(Platform::ObjC::Object* self,
                                                         Platform::ObjC::Selector selector,
                                                         Platform::ObjC::Object* view, std::int64_t tag,
                                                         Platform::ObjC::Point point, void* userData);

    CTooltipBase(CTooltipBase const&) = delete;
    CTooltipBase& operator=(CTooltipBase const&) = delete;

private:
    // The native side asks for the text each time: nothing to refresh.
    void OnTextChanged() {}
    // Registers the rectangle again where the widget now is.
    void PlaceToolTip();
    // Removes the rectangle, stops following and forgets the widgets.
    void Detach();
    void SubscribePlacement();
    void RemoveRect();
    void AddRect();
    bool AnswersAt(Platform::ObjC::Object* view, Platform::ObjC::Point const& point) const;

    Vela::Core::TIConstValue<char const*>* m_Text;
    std::unique_ptr<Vela::Graphics::IFont> m_Font;
    IWidget* m_Widget = nullptr;
    ILightWidget* m_LightWidget = nullptr;
    Vela::Core::TCommand<CTooltipBase> m_TextChanged{&CTooltipBase::OnTextChanged, this};
    Vela::Core::TCommand<CTooltipBase> m_Placement{&CTooltipBase::PlaceToolTip, this};
    Vela::Core::CSubscription m_TextSubscription;
    // The placement follows the followed widget's size and moves.
    Vela::Core::CSubscription m_SizeSubscription;
    Vela::Core::CSubscription m_MovedSubscription;
    std::int64_t m_Tag = -1;
    // The view the rectangle is registered on, while it is.
    Platform::ObjC::Object* m_TagView = nullptr;
    Platform::ObjC::Object* m_Owner = nullptr;
};
}

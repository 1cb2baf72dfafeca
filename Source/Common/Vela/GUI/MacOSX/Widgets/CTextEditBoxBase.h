#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/TICaptureValue.h"
#include "Vela/GUI/MacOSX/CWidget.h"
#include "Vela/GUI/MacOSX/OSXSelectors.h"
#include "Vela/Graphics/CRGBColor.h"

#include <memory>
#include <string>

namespace Vela::Graphics
{
class IFont;
}

namespace Vela::GUI::Widgets
{
// The native single-line text editor over an NSTextField, bound to a text value of the data
// model (not owned: it must outlive the box). The field shows the value's text and follows its
// changes; typed text goes back into the value at every change when notify-on-change is set,
// and once more when editing ends; each edit session is one capture gesture of the value, unless
// the owner commits (SetOwnerCommits). The box answers the shortcut keys of cut, copy, paste and
// select all itself, and notifies its return-key event when Return is released in it. The skin's
// text edit boxes derive from it.
// Thread: GUI, where Cocoa's messages and the value's changes arrive.
class CTextEditBoxBase : public CWidget
{
public:
    // 75 by 23, taking the focus by Tab, with the I-beam cursor; text in the system text colour
    // on the system text background, bordered; subscribed to the value's changes.
    explicit CTextEditBoxBase(Vela::DataModel::TICaptureValue<char const*>& value);
    // Unsubscribes from the value; a session still open ends its gesture.
    ~CTextEditBoxBase() override;

    CTextEditBoxBase(CTextEditBoxBase const&) = delete;
    CTextEditBoxBase& operator=(CTextEditBoxBase const&) = delete;

    Vela::DataModel::TICaptureValue<char const*>& GetTextValue() { return m_Value; }
    // With it set, every change of the field's text is written to the value at once.
    void SetNotifyOnChange(bool notifyOnChange) { m_NotifyOnChange = notifyOnChange; }
    // With it set, the owner decides what becomes of the typed text: an edit session neither
    // begins nor ends the value's gesture and its end writes nothing; the owner writes with
    // WriteText inside a gesture of its own, or leaves the value as it is.
    void SetOwnerCommits(bool ownerCommits) { m_OwnerCommits = ownerCommits; }
    // The field's text as it is now (empty without a view), and that text written to the value.
    std::string GetFieldText() const;
    void WriteText();
    // The colour setters skip a colour equal to the stored one; before the view exists they
    // store what creation applies. The edit background shows while an edit session runs.
    void SetTextColor(Vela::Graphics::CRGBColor const& color);
    void SetBackgroundColor(Vela::Graphics::CRGBColor const& color);
    void SetEditBackgroundColor(Vela::Graphics::CRGBColor const& color);
    Vela::Graphics::CRGBColor GetBackgroundColor() const { return m_BackgroundColor; }
    Vela::Graphics::CRGBColor GetEditBackgroundColor() const { return m_EditBackgroundColor; }
    void SetBordered(bool bordered);
    // With it set, a text too long for the box shows with "…" in its middle while the box is
    // not being edited (a path keeps its start and its file name); editing shows it whole.
    void SetAbbreviatedInMiddle(bool abbreviated);
    // Keeps a clone of the font; the field takes its native font when it is an NSFont.
    void SetFont(Vela::Graphics::IFont const& font);
    // The field takes the keys and selects its whole text.
    void SelectAll();

    // The widget's invalidation, then the field follows the value's text: it is replaced only
    // when the texts differ, so that a user's caret and selection stay where they are. The
    // text refresh runs on the GUI thread only.
    // Thread: any (the text refresh: GUI).
    void Invalidate() override;

    // Control with X, C, V or A while the box has the focus (no other modifier flag, Caps Lock
    // included) sends cut:, copy:, paste: or selectAll: to the first responder; any other key
    // goes to NSTextField's own performKeyEquivalent:. Answers whether the key was taken.
    bool HandleKeyEquivalent(Platform::ObjC::Object* event);

    // The view class's methods; without a box behind the view the text notifications do
    // nothing and performKeyEquivalent: answers NO.
    static void ObjC_textDidBeginEditing(Platform::ObjC::Object* self, Platform::ObjC::Selector selector,
                                         Platform::ObjC::Object* notification);
    static void ObjC_textDidChange(Platform::ObjC::Object* self, Platform::ObjC::Selector selector,
                                   Platform::ObjC::Object* notification);
    static void ObjC_textDidEndEditing(Platform::ObjC::Object* self, Platform::ObjC::Selector selector,
                                       Platform::ObjC::Object* notification);
    static Platform::ObjC::Bool ObjC_performKeyEquivalent(Platform::ObjC::Object* self,
                                                          Platform::ObjC::Selector selector,
                                                          Platform::ObjC::Object* event);

protected:
    // An NSTextField showing the value's text, with the stored colours, font and border,
    // scrolling sideways.
    bool DoCreateInWidget(IWidget& parent) override;
    // Adds the three text notifications, performKeyEquivalent: and the back pointer.
    Platform::ObjC::Class* BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name) override;
    // The field follows the left button itself; after the widget's dispatch a released Return
    // notifies the return-key event.
    void DispatchNativeEvent(IEvent const& event) override;

    // Notified when Return is released in the box; derived boxes subscribe.
    Vela::Core::CEventProvider m_ReturnKeyEvent;

private:
    void OnBeginEditing();
    void OnEndEditing();
    // Sends the colour with the setter to the field; nothing without a view.
    void ApplyColor(CCocoaSelector const& setter, Vela::Graphics::CRGBColor const& color);
    // The cell's line break mode for the abbreviation setting; nothing before the view exists.
    void ApplyLineBreakMode();

    Vela::DataModel::TICaptureValue<char const*>& m_Value;
    Vela::Core::TCommand<CTextEditBoxBase> m_RefreshCommand{&CTextEditBoxBase::Invalidate, this};
    Vela::Core::CSubscription m_RefreshSubscription;
    bool m_Updating = false;
    bool m_NotifyOnChange = true;
    bool m_OwnerCommits = false;
    // An edit session runs: the value's gesture is open.
    bool m_Editing = false;
    Vela::Graphics::CRGBColor m_TextColor;
    Vela::Graphics::CRGBColor m_BackgroundColor;
    Vela::Graphics::CRGBColor m_EditBackgroundColor;
    std::unique_ptr<Vela::Graphics::IFont> m_Font;
    bool m_Bordered = true;
    bool m_AbbreviatedInMiddle = false;
};
}

/*
 * Binds an NSTextField to a capture value in both directions. Value changes reach Invalidate
 * through the refresh command and replace the field's text only when it differs. Typing arrives as
 * text notifications on a run-time view class, whose methods find the box through a back pointer
 * and lead to OnBeginEditing, WriteText and OnEndEditing. m_Editing and m_OwnerCommits decide when
 * a capture opens and closes, and m_Updating stops a refresh from entering itself. The back
 * pointer is set right after the view is made and cleared in the destructor.
 */
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/TextField.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/CursorFactory.h"
#include "Vela/GUI/GUIServices.h"
#include "Vela/GUI/MacOSX/CAutoreleasePool.h"
#include "Vela/GUI/MacOSX/OSXCocoaObjects.h"
#include "Vela/GUI/MacOSX/OSXMessages.h"
#include "Vela/GUI/MacOSX/OSXRuntimeClasses.h"
#include "Vela/GUI/MacOSX/OSXSystemUtils.h"
#include "Vela/Graphics/IFont.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace Vela::GUI::Widgets
{
namespace
{
using OSXGUIUtils::SendNamed;
using Platform::ObjC::Object;
using Platform::ObjC::Selector;

// Names the view's instance variable that leads back to the box; declaring, setting and reading it
// must use the same name.
char const* const kBoxMember = "m_GUISysTextEditBoxBaseMember";

int constexpr kSystemTextColor = 0;
int constexpr kSystemTextBackgroundColor = 1;

// The modifier flags of the keys (bits 16 to 31); the device-dependent low bits are left out.
std::uint64_t constexpr kModifierFlagsMask = 0xFFFF0000U;

Vela::Graphics::CRGBColor GetSystemRGBColor(int index)
{
    // Red sits in the lowest byte: 0x00336699 unpacks to red 0x99, green 0x66 and blue 0x33.
    // ApplyColor packs in the same order.
    std::uint32_t const packed = GetSystemColor(index);
    return {static_cast<unsigned char>(packed & 0xFFU), static_cast<unsigned char>((packed >> 8U) & 0xFFU),
            static_cast<unsigned char>((packed >> 16U) & 0xFFU)};
}

// Gives null once the destructor has cleared the variable, which is why each caller tests the
// result.
CTextEditBoxBase* FindBox(Object* view)
{
    void* box = nullptr;
    Platform::ObjC::GetInstanceVariable(view, kBoxMember, box);
    return static_cast<CTextEditBoxBase*>(box);
}

// The field's text as UTF-8, copied, since writing it to the value may replace the field's
// string; null when the field has no string.
std::optional<std::string> ReadFieldText(Object* field)
{
    char const* const shown =
        SendNamed<char const*>(SendNamed<Object*>(field, Selectors::kStringValue), Selectors::kUTF8String);
    // A std::string cannot be built from a null pointer, so a missing string becomes nullopt and
    // stays distinct from an empty text.
    return shown != nullptr ? std::optional<std::string>(shown) : std::nullopt;
}

// The pointer leads into the optional's own string, so the optional must outlive its use.
char const* GetText(std::optional<std::string> const& text)
{
    return text.has_value() ? text->c_str() : nullptr;
}
}

CTextEditBoxBase::CTextEditBoxBase(Vela::DataModel::TICaptureValue<char const*>& value)
    : m_Value(value)
    , m_TextColor(GetSystemRGBColor(kSystemTextColor))
    , m_BackgroundColor(GetSystemRGBColor(kSystemTextBackgroundColor))
    , m_EditBackgroundColor(m_BackgroundColor)
{
    // From here each change of the value runs Invalidate, which does nothing to the text until a
    // view exists.
    m_RefreshSubscription.Subscribe(&m_Value.GetValueChangedEventProvider(), &m_RefreshCommand);
    std::unique_ptr<CCursor> const cursor = CreateSystemCursor(OSXGUIUtils::kCursorIBeam);
    SetCursor(cursor.get());
    SetSize({75, 23});
    SetAcceptsFocus(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
    // Ended first: committing a pending edit below changes the value, which must not redraw a box
    // that is going.
    m_RefreshSubscription.Reset();
    // The view may outlive the box in somebody's hands; its messages must no longer reach it.
    Platform::ObjC::SetInstanceVariable(m_NativeView, kBoxMember, nullptr);
    // With the back pointer cleared, the end-of-editing notification can no longer reach the box,
    // so an open session is finished here: the field's text is written, then the capture closed.
    // When the owner commits, no capture was opened and nothing is written.
    if (m_Editing && !m_OwnerCommits)
    {
        m_Editing = false;
        WriteText();
        m_Value.EndCapture();
    }
}

void CTextEditBoxBase::ApplyColor(CCocoaSelector const& setter, Vela::Graphics::CRGBColor const& color)
{
    if (m_NativeView == nullptr)
        return;
    // Red 255, green 128, blue 0 packs to 0x000080FF. The colour object is owned here and released
    // once the field has taken it.
    Object* const nsColor =
        OSXGUIUtils::ToNSColor(std::uint32_t{color.GetRed()} | (std::uint32_t{color.GetGreen()} << 8U) |
                               (std::uint32_t{color.GetBlue()} << 16U));
    SendNamed<void>(m_NativeView, setter, nsColor);
    SendNamed<void>(nsColor, Selectors::kRelease);
}

void CTextEditBoxBase::SetTextColor(Vela::Graphics::CRGBColor const& color)
{
    if (color == m_TextColor)
        return;
    m_TextColor = color;
    ApplyColor(Selectors::kSetTextColor, color);
}

void CTextEditBoxBase::SetBackgroundColor(Vela::Graphics::CRGBColor const& color)
{
    if (color == m_BackgroundColor)
        return;
    m_BackgroundColor = color;
    // The field shows m_EditBackgroundColor during a session and m_BackgroundColor otherwise. A
    // change made while editing is only stored; OnEndEditing applies it, or skips it when both
    // colours are equal and the field already shows it.
    if (!m_Editing)
        ApplyColor(Selectors::kSetBackgroundColor, color);
}

void CTextEditBoxBase::SetEditBackgroundColor(Vela::Graphics::CRGBColor const& color)
{
    if (color == m_EditBackgroundColor)
        return;
    m_EditBackgroundColor = color;
    // Outside a session the new colour is only stored, and OnBeginEditing shows it at the next
    // start.
    if (m_Editing)
        ApplyColor(Selectors::kSetBackgroundColor, color);
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
    m_Bordered = bordered;
    SendNamed<void>(m_NativeView, Selectors::kSetBordered, bordered ? Platform::ObjC::kYes : Platform::ObjC::kNo);
}

void CTextEditBoxBase::SetAbbreviatedInMiddle(bool abbreviated)
{
    m_AbbreviatedInMiddle = abbreviated;
    ApplyLineBreakMode();
}

void CTextEditBoxBase::ApplyLineBreakMode()
{
    // The line break mode belongs to the field's cell, so the field itself is then told to redraw.
    SendNamed<void>(SendNamed<Object*>(m_NativeView, Selectors::kCell), Selectors::kSetLineBreakMode,
                    m_AbbreviatedInMiddle ? Platform::Cocoa::NSLineBreakByTruncatingMiddle
                                          : Platform::Cocoa::NSLineBreakByClipping);
    SendNamed<void>(m_NativeView, Selectors::kSetNeedsDisplay, Platform::ObjC::kYes);
}

void CTextEditBoxBase::SetFont(Vela::Graphics::IFont const& font)
{
    // The native font is taken from the box's own clone, so it does not depend on how long the
    // caller keeps its font. A native font of another kind leaves the field's font unchanged,
    // though the clone is still kept.
    m_Font.reset(font.Clone());
    if (Object* const native = OSXGUIUtils::CastToFont(m_Font->GetNativeFont()))
        SendNamed<void>(m_NativeView, Selectors::kSetFont, native);
}

void CTextEditBoxBase::SelectAll()
{
    SendNamed<void>(m_NativeView, Selectors::kSelectText, static_cast<Object*>(nullptr));
}

void CTextEditBoxBase::Invalidate()
{
    CWidgetBase::Invalidate();
    // m_Updating turns away a refresh that starts while another is still running. On other threads
    // only the base invalidation above takes place, since the field may be touched on the GUI
    // thread alone.
    if (m_Updating || m_NativeView == nullptr || !IsGUIThread())
        return;
    m_Updating = true;
    std::optional<std::string> const shown = ReadFieldText(m_NativeView);
    char const* const text = m_Value.GetValue();
    // After typing writes "ab" to the value, its change event comes back here; the texts match and
    // the caret stays put. If the value holds something else, the field is replaced with it.
    if (!Vela::Core::CCharString::AreEqual(GetText(shown), text))
    {
        Object* const string = OSXGUIUtils::ToNSString(text != nullptr ? text : "");
        SendNamed<void>(m_NativeView, Selectors::kSetStringValue, string);
        SendNamed<void>(string, Selectors::kRelease);
    }
    m_Updating = false;
}

// AppKit offers key equivalents to views throughout the window, not just the focused one, so the
// focus test keeps this box from taking another's shortcut.
bool CTextEditBoxBase::HandleKeyEquivalent(Object* event)
{
    // Flags of 0x100108 compare as 0x100000 after masking. Caps Lock adds 0x10000, so the exact
    // comparison then fails and the key goes on to NSTextField.
    if (HasFocus() && (SendNamed<std::uint64_t>(event, Selectors::kModifierFlags) & kModifierFlagsMask) ==
                          Platform::Cocoa::GetShortcutModifierFlags())
    {
        char const* const key = SendNamed<char const*>(
            SendNamed<Object*>(event, Selectors::kCharactersIgnoringModifiers), Selectors::kUTF8String);
        struct Shortcut
        {
            char const* m_Key;
            CCocoaSelector m_Action;
        };
        for (Shortcut const& shortcut : {Shortcut{"x", Selectors::kCut}, Shortcut{"c", Selectors::kCopy},
                                         Shortcut{"v", Selectors::kPaste}, Shortcut{"a", Selectors::kSelectAll}})
        {
            // A nil target makes the application look for a receiver from the first responder on,
            // which is the field editor during editing. The application's answer is returned as it
            // is; when nobody takes the action, NSTextField is not asked afterwards.
            if (key != nullptr && std::strcmp(key, shortcut.m_Key) == 0)
                return SendNamed<Platform::ObjC::Bool>(Platform::Cocoa::GetApplication(), Selectors::kSendActionToFrom,
                                                       OSXGUIUtils::GetSelector(shortcut.m_Action),
                                                       static_cast<Object*>(nullptr),
                                                       static_cast<Object*>(nullptr)) != 0;
        }
    }
    Platform::ObjC::Class* const field = Platform::Cocoa::GetAppKitClass("NSTextField");
    Selector const selector = OSXGUIUtils::GetSelector(Selectors::kPerformKeyEquivalent);
    if (m_NativeView == nullptr || !Platform::ObjC::ClassRespondsToSelector(field, selector))
        return false;
    // The lookup starts at NSTextField itself: a plain message to the view would find
    // ObjC_performKeyEquivalent again and recurse without end.
    return Platform::ObjC::SendSuper<Platform::ObjC::Bool>(m_NativeView, field, selector, event) != 0;
}

void CTextEditBoxBase::OnBeginEditing()
{
    m_Editing = true;
    // The capture opens before any typed text is written, so the writes of one session fall into
    // one gesture. m_OwnerCommits must keep its value until the session ends, because OnEndEditing
    // reads it again to decide whether to close the capture.
    if (!m_OwnerCommits)
        m_Value.BeginCapture();
    if (m_EditBackgroundColor != m_BackgroundColor)
        ApplyColor(Selectors::kSetBackgroundColor, m_EditBackgroundColor);
}

std::string CTextEditBoxBase::GetFieldText() const
{
    return m_NativeView != nullptr ? ReadFieldText(m_NativeView).value_or(std::string()) : std::string();
}

void CTextEditBoxBase::WriteText()
{
    std::optional<std::string> const text = ReadFieldText(m_NativeView);
    // The change event may run Invalidate before SetValue returns; the local copy keeps the passed
    // pointer valid throughout. A field without a string passes null.
    m_Value.SetValue(GetText(text));
}

void CTextEditBoxBase::OnEndEditing()
{
    // The final text is written while the capture is still open, so it belongs to the gesture that
    // EndCapture closes below.
    if (!m_OwnerCommits)
        WriteText();
    m_Editing = false;
    if (!m_OwnerCommits)
        m_Value.EndCapture();
    // Equal colours mean the field already shows the right one, so nothing is sent.
    if (m_EditBackgroundColor != m_BackgroundColor)
        ApplyColor(Selectors::kSetBackgroundColor, m_BackgroundColor);
}

void CTextEditBoxBase::ObjC_textDidBeginEditing(Object* self, Selector selector, Object* notification)
{
    CTextEditBoxBase* const box = FindBox(self);
    if (box == nullptr)
        return;
    Private::COSXNativeNotificationEvent native(self, selector, notification);
    // NSTextField's own handling runs before the box's, so the override adds to the native
    // behaviour instead of replacing it.
    box->CallSuperImplementation(&native);
    box->OnBeginEditing();
}

void CTextEditBoxBase::ObjC_textDidChange(Object* self, Selector selector, Object* notification)
{
    CTextEditBoxBase* const box = FindBox(self);
    if (box == nullptr)
        return;
    Private::COSXNativeNotificationEvent native(self, selector, notification);
    box->CallSuperImplementation(&native);
    // This switch is independent of m_OwnerCommits: an owner that wants no writes while the user
    // types must also turn notify-on-change off, as it is on by default.
    if (box->m_NotifyOnChange)
        box->WriteText();
}

void CTextEditBoxBase::ObjC_textDidEndEditing(Object* self, Selector selector, Object* notification)
{
    CTextEditBoxBase* const box = FindBox(self);
    if (box == nullptr)
        return;
    Private::COSXNativeNotificationEvent native(self, selector, notification);
    // NSTextField ends the field editor's session and takes over its text here, so OnEndEditing,
    // which reads the field, has to come after.
    box->CallSuperImplementation(&native);
    box->OnEndEditing();
}

Platform::ObjC::Bool CTextEditBoxBase::ObjC_performKeyEquivalent(Object* self, Selector, Object* event)
{
    CTextEditBoxBase* const box = FindBox(self);
    return box != nullptr && box->HandleKeyEquivalent(event) ? Platform::ObjC::kYes : Platform::ObjC::kNo;
}

Platform::ObjC::Class* CTextEditBoxBase::BuildRuntimeClass(Platform::ObjC::Class* superclass, char const* name)
{
    // The base builds the class with the widget's own methods, and the text methods go on top. The
    // back pointer must be added before the class is registered, as its instance layout is fixed
    // from then on.
    Platform::ObjC::Class* const built = CWidget::BuildRuntimeClass(superclass, name);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kTextDidBeginEditing),
                               &CTextEditBoxBase::ObjC_textDidBeginEditing);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kTextDidChange),
                               &CTextEditBoxBase::ObjC_textDidChange);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kTextDidEndEditing),
                               &CTextEditBoxBase::ObjC_textDidEndEditing);
    OSXGUIUtils::AddObjCMethod(built, OSXGUIUtils::GetSelector(Selectors::kPerformKeyEquivalent),
                               &CTextEditBoxBase::ObjC_performKeyEquivalent);
    Platform::ObjC::AddInstanceVariable(built, kBoxMember, sizeof(void*), 3);
    return built;
}

void CTextEditBoxBase::DispatchNativeEvent(IEvent const& event)
{
    INativeEvent* const native = event.GetNativeEvent();
    Object* const nsEvent = native != nullptr ? native->GetNSEvent() : nullptr;
    // Without a native event the message goes to nil and answers 0, which is no mouse or key type,
    // so the event takes the ordinary widget path.
    std::int64_t const type = SendNamed<std::int64_t>(nsEvent, Selectors::kType);
    // AppKit's field editor takes a press and what follows it in a tracking loop of its own, out
    // of the widget's sight; the field here follows the button itself, double clicks included.
    if (type == Platform::Cocoa::NSEventTypeLeftMouseDown || type == Platform::Cocoa::NSEventTypeLeftMouseUp ||
        type == Platform::Cocoa::NSEventTypeLeftMouseDragged)
    {
        CallSuperImplementation(native);
        return;
    }
    CWidget::DispatchNativeEvent(event);
    // The notification waits for the key's release and for the widget's dispatch, so subscribers
    // run after the ordinary key handling.
    if (type == Platform::Cocoa::NSEventTypeKeyUp && OSXGUIUtils::GetKeyCode(nsEvent) == OSXGUIUtils::kKeyReturn)
        m_ReturnKeyEvent.Notify();
}

bool CTextEditBoxBase::DoCreateInWidget(IWidget& parent)
{
    OSXGUIUtils::CAutoreleasePool const pool;
    if (!CreateView(parent.GetNativeView(), Platform::Cocoa::GetAppKitClass("NSTextField"), "CTextEditBoxBase"))
        return false;
    // Set before any text or colour is sent, so that messages the field causes from here on can
    // find the box.
    Platform::ObjC::SetInstanceVariable(m_NativeView, kBoxMember, this);
    if (m_Font != nullptr)
    {
        if (Object* const native = OSXGUIUtils::CastToFont(m_Font->GetNativeFont()))
            SendNamed<void>(m_NativeView, Selectors::kSetFont, native);
    }
    // The colours go straight through ApplyColor, because the public setters would skip them as
    // equal to the stored ones.
    ApplyColor(Selectors::kSetTextColor, m_TextColor);
    ApplyColor(Selectors::kSetBackgroundColor, m_BackgroundColor);
    SendNamed<void>(m_NativeView, Selectors::kSetBordered, m_Bordered ? Platform::ObjC::kYes : Platform::ObjC::kNo);
    SendNamed<void>(SendNamed<Object*>(m_NativeView, Selectors::kCell), Selectors::kSetScrollable,
                    Platform::ObjC::kYes);
    // Follows setScrollable:, which also turns the cell's wrapping off; the line break mode set
    // last is the one that stays.
    ApplyLineBreakMode();
    // The new field has no caret or selection to preserve, so the text is set without the
    // comparison Invalidate makes; a null text shows as empty.
    char const* const text = m_Value.GetValue();
    Object* const string = OSXGUIUtils::ToNSString(text != nullptr ? text : "");
    SendNamed<void>(m_NativeView, Selectors::kSetStringValue, string);
    SendNamed<void>(string, Selectors::kRelease);
    return true;
}
}

#include "Platform/Cocoa/TextField.h"

#include "Platform/Cocoa/AppKit.h"
#include "Platform/Cocoa/AppKitState.h"
#include "Platform/Cocoa/Button.h"
#include "Platform/Cocoa/ButtonDrawing.h"
#include "Platform/Cocoa/Font.h"
#include "Platform/Cocoa/Foundation.h"
#include "Platform/Cocoa/Pasteboard.h"
#include "Platform/Cocoa/RunLoop.h"
#include "Platform/Cocoa/TextFieldEditor.h"
#include "Platform/Cocoa/TextFieldLayout.h"
#include "Platform/Cocoa/TextWrap.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Platform::Cocoa
{
using Platform::ObjC::SendSuper;

namespace
{
// An NSTextFieldCell's state: the field it belongs to is not retained.
class CTextFieldCellState : public Platform::ObjC::IObjectState
{
public:
    bool m_Scrollable = false;
    std::int64_t m_LineBreakMode = NSLineBreakByClipping;
};

// A line of text in a field's font (the UI font without one), for measures and drawings.
class CFieldLine
{
public:
    CFieldLine(Object* font, char const* text, std::uint32_t colour)
    {
        Platform::Graphics::CNativeFont* const face = GetWrappedFont(font);
        Platform::Graphics::CNativeFont* const uiFont =
            face == nullptr ? Platform::Graphics::CreateSystemUIFont() : nullptr;
        Platform::Graphics::CTextAttributes attributes;
        attributes.font = face != nullptr ? face : uiFont;
        attributes.red = static_cast<double>((colour >> 16U) & 0xFFU) / 255.0;
        attributes.green = static_cast<double>((colour >> 8U) & 0xFFU) / 255.0;
        attributes.blue = static_cast<double>(colour & 0xFFU) / 255.0;
        m_Line = Platform::Graphics::CreateTextLine(text, attributes);
        Platform::Graphics::Release(uiFont);
    }
    ~CFieldLine() { Platform::Graphics::Release(m_Line); }
    CFieldLine(CFieldLine const&) = delete;
    CFieldLine& operator=(CFieldLine const&) = delete;

    Platform::Graphics::CTextLine const* Get() const { return m_Line; }
    Platform::Graphics::CTypographicBounds GetBounds() const
    {
        return Platform::Graphics::GetLineTypographicBounds(m_Line);
    }

private:
    Platform::Graphics::CTextLine* m_Line = nullptr;
};

// An NSTextField's state: its cell and colours retained, the NSString of its text made on
// demand and kept until the text changes.
class CTextFieldState : public CControlState
{
public:
    Object* m_Cell = nullptr;
    Object* m_TextColour = nullptr;
    Object* m_BackgroundColour = nullptr;
    Object* m_StringValue = nullptr;
    CTextFieldEditor m_Editor;
    bool m_Bordered = false;
    // First responder: the field edits.
    bool m_Editing = false;
    // The editing session changed the text: textDidBeginEditing: went out.
    bool m_SessionBegan = false;
    // A left press selects as the pointer drags until the release.
    bool m_Tracking = false;
    bool m_CaretShown = true;
    RunLoop* m_BlinkLoop = nullptr;
    RunLoopTimer* m_BlinkTimer = nullptr;
    // How far the text is moved left to keep the caret in sight.
    double m_ScrollX = 0.0;
    // Where the text's characters lie; laid out when first asked after a change of the text or
    // the font, and read for every caret, selection and click.
    CTextFieldLayout m_Layout;
    // What the field draws, each laid out in the text colour when first drawn after a change of
    // the text, the font or the colour, so that a blink of the caret lays nothing out: the part
    // of the text in sight (bytes from m_SightBegin to m_SightEnd), made again when another part
    // comes into sight; and the abbreviation for the text area's width, made again for another.
    std::unique_ptr<CFieldLine> m_SightLine;
    std::size_t m_SightBegin = 0;
    std::size_t m_SightEnd = 0;
    std::unique_ptr<CFieldLine> m_AbbreviationLine;
    std::string m_Abbreviation;
    double m_AbbreviationWidth = 0.0;
};

std::unique_ptr<Platform::ObjC::IObjectState> MakeCellState()
{
    return std::make_unique<CTextFieldCellState>();
}

std::unique_ptr<Platform::ObjC::IObjectState> MakeFieldState()
{
    return std::make_unique<CTextFieldState>();
}

Class* GetFieldClass()
{
    static Class* const s_Class = GetAppKitClass("NSTextField");
    return s_Class;
}

CTextFieldState& GetState(Object* self)
{
    return *static_cast<CTextFieldState*>(Platform::ObjC::GetObjectState(self));
}

void Redraw(Object* self)
{
    Send<void>(self, RegisterSelector("setNeedsDisplay:"), kYes);
}

std::uint32_t ToColour(Object* colour, std::uint32_t fallback)
{
    Object* const rgb =
        Send<Object*>(colour, RegisterSelector("colorUsingColorSpaceName:"), NSCalibratedRGBColorSpace());
    if (rgb == nullptr)
        return fallback;
    auto const channel = [rgb](char const* name)
    {
        return static_cast<std::uint32_t>(
            std::lround(std::clamp(Send<double>(rgb, RegisterSelector(name)), 0.0, 1.0) * 255.0));
    };
    return (channel("redComponent") << 16U) | (channel("greenComponent") << 8U) | channel("blueComponent");
}

// The drawn lines go with the colour; the layout stays.
void ForgetDrawnLines(CTextFieldState& state)
{
    state.m_SightLine.reset();
    state.m_AbbreviationLine.reset();
    state.m_Abbreviation.clear();
}

void ForgetLayout(CTextFieldState& state)
{
    state.m_Layout.Forget();
    ForgetDrawnLines(state);
}

// One layout of the whole text gives every caret: a pasted paragraph costs one layout, not one
// per character, and a blink of the caret none.
CTextFieldLayout const& GetLayout(CTextFieldState& state)
{
    state.m_Layout.LayOut(state.m_Editor.GetText());
    return state.m_Layout;
}

double GetOffsetOf(CTextFieldState& state, std::size_t byte)
{
    return GetLayout(state).GetOffset(byte);
}

double GetTextAreaWidth(Object* self)
{
    return std::max(1.0, GetTopDownBounds(self).m_Width - 2.0 * kTextFieldInset);
}

CTextFieldCellState const& GetCellState(CTextFieldState const& state)
{
    return *static_cast<CTextFieldCellState*>(Platform::ObjC::GetObjectState(state.m_Cell));
}

bool IsScrollable(CTextFieldState const& state)
{
    return GetCellState(state).m_Scrollable;
}

// Moves the text so that the caret stays inside the text area, without room left empty at
// the right of a text that is moved.
void FollowCaret(Object* self)
{
    CTextFieldState& state = GetState(self);
    if (!IsScrollable(state))
    {
        state.m_ScrollX = 0.0;
        return;
    }
    double const last = GetTextAreaWidth(self) - 1.0;
    double const caret = GetOffsetOf(state, state.m_Editor.GetCaret());
    double const width = GetLayout(state).GetWidth();
    if (caret - state.m_ScrollX > last)
        state.m_ScrollX = caret - last;
    if (caret < state.m_ScrollX)
        state.m_ScrollX = caret;
    if (width - state.m_ScrollX < last)
        state.m_ScrollX = std::max(0.0, width - last);
}

bool IsAbbreviated(CTextFieldState const& state)
{
    bool const editing = state.m_Editing && state.m_Enabled;
    return !editing && GetCellState(state).m_LineBreakMode == NSLineBreakByTruncatingMiddle;
}

// The text abbreviated to the text area's width, made once for the text, font and width.
void Abbreviate(Object* self)
{
    CTextFieldState& state = GetState(self);
    double const width = GetTextAreaWidth(self);
    if (state.m_AbbreviationLine != nullptr && width == state.m_AbbreviationWidth)
        return;
    state.m_Abbreviation = AbbreviateInMiddle(
        state.m_Editor.GetText(),
        [&state](std::string const& line) { return CFieldLine(state.m_Font, line.c_str(), 0).GetBounds().width; },
        width);
    state.m_AbbreviationWidth = width;
    state.m_AbbreviationLine = std::make_unique<CFieldLine>(state.m_Font, state.m_Abbreviation.c_str(),
                                                            ToColour(state.m_TextColour, 0x000000));
}

// What the field draws: its text, or the abbreviation of it while it does not edit.
std::string GetShownText(Object* self)
{
    CTextFieldState& state = GetState(self);
    if (!IsAbbreviated(state))
        return state.m_Editor.GetText();
    Abbreviate(self);
    return state.m_Abbreviation;
}

// The line of the characters that the text area shows, from its first one's start: a field
// lays out the few characters in sight, never the whole of a long text, to draw.
CFieldLine const& GetLineInSight(Object* self, double& x)
{
    CTextFieldState& state = GetState(self);
    CTextFieldLayout const& layout = GetLayout(state);
    std::string const& text = state.m_Editor.GetText();
    std::size_t const begin = layout.FindCharacter(state.m_ScrollX);
    std::size_t end = layout.FindCharacter(state.m_ScrollX + GetTextAreaWidth(self));
    if (end < text.size())
        end = GetNextCharacter(text, end);
    if (state.m_SightLine == nullptr || begin != state.m_SightBegin || end != state.m_SightEnd)
    {
        state.m_SightLine = std::make_unique<CFieldLine>(state.m_Font, text.substr(begin, end - begin).c_str(),
                                                         ToColour(state.m_TextColour, 0x000000));
        state.m_SightBegin = begin;
        state.m_SightEnd = end;
    }
    x = layout.GetOffset(begin);
    return *state.m_SightLine;
}

// The blink: the caret shows for an interval, then hides for one.
void Blink(RunLoopTimer*, void* info)
{
    auto* const self = static_cast<Object*>(info);
    GetState(self).m_CaretShown = !GetState(self).m_CaretShown;
    Redraw(self);
}

void StopBlinking(CTextFieldState& state)
{
    if (state.m_BlinkTimer == nullptr)
        return;
    RemoveTimer(state.m_BlinkLoop, state.m_BlinkTimer, kCFRunLoopCommonModes);
    ReleaseTimer(state.m_BlinkTimer);
    state.m_BlinkTimer = nullptr;
    state.m_BlinkLoop = nullptr;
}

// Shows the caret from now on and starts the blink again.
void RestartBlinking(Object* self)
{
    CTextFieldState& state = GetState(self);
    StopBlinking(state);
    state.m_CaretShown = true;
    state.m_BlinkLoop = GetCurrentRunLoop();
    state.m_BlinkTimer = CreateTimer(GetAbsoluteTime() + kCaretBlinkInterval, kCaretBlinkInterval, Blink, self);
    if (!AddTimer(state.m_BlinkLoop, state.m_BlinkTimer, kCFRunLoopCommonModes))
    {
        ReleaseTimer(state.m_BlinkTimer);
        state.m_BlinkTimer = nullptr;
    }
}

// What follows a move of the caret or the selection.
void ShowSelection(Object* self)
{
    FollowCaret(self);
    if (GetState(self).m_Editing)
        RestartBlinking(self);
    Redraw(self);
}

void SendTextNotification(Object* self, char const* name)
{
    Send<void>(self, RegisterSelector(name), static_cast<Object*>(nullptr));
}

// What follows a change of the text: the first one of a session begins it.
void NoteChange(Object* self)
{
    CTextFieldState& state = GetState(self);
    ForgetLayout(state);
    Send<void>(state.m_StringValue, GetSelectors().m_Release);
    state.m_StringValue = nullptr;
    ShowSelection(self);
    CRetainScope const keep(self);
    if (!state.m_SessionBegan)
    {
        state.m_SessionBegan = true;
        SendTextNotification(self, "textDidBeginEditing:");
    }
    SendTextNotification(self, "textDidChange:");
}

void EndSession(Object* self)
{
    CTextFieldState& state = GetState(self);
    if (!state.m_SessionBegan)
        return;
    state.m_SessionBegan = false;
    SendTextNotification(self, "textDidEndEditing:");
}

// The field stops editing: its session ends and the caret goes.
void StopEditing(Object* self)
{
    CTextFieldState& state = GetState(self);
    if (!state.m_Editing)
        return;
    state.m_Editing = false;
    state.m_Tracking = false;
    StopBlinking(state);
    Redraw(self);
    CRetainScope const keep(self);
    EndSession(self);
}

// NSTextFieldCell

Bool IsScrollableMessage(Object* self, Selector)
{
    return static_cast<CTextFieldCellState*>(Platform::ObjC::GetObjectState(self))->m_Scrollable ? kYes : kNo;
}

void SetScrollable(Object* self, Selector, Bool scrollable)
{
    static_cast<CTextFieldCellState*>(Platform::ObjC::GetObjectState(self))->m_Scrollable = scrollable != kNo;
}

std::int64_t GetLineBreakMode(Object* self, Selector)
{
    return static_cast<CTextFieldCellState*>(Platform::ObjC::GetObjectState(self))->m_LineBreakMode;
}

void SetLineBreakMode(Object* self, Selector, std::int64_t mode)
{
    static_cast<CTextFieldCellState*>(Platform::ObjC::GetObjectState(self))->m_LineBreakMode = mode;
}

// NSTextField

Object* InitField(Object* self, Selector selector, Rect frame)
{
    SendSuper<Object*>(self, GetAppKitClasses().m_View, selector, frame);
    GetState(self).m_Cell = Platform::ObjC::CreateInstance(Platform::ObjC::FindClass("NSTextFieldCell"));
    return self;
}

void DeallocField(Object* self, Selector selector)
{
    CTextFieldState& state = GetState(self);
    StopBlinking(state);
    for (Object* held : {state.m_Cell, state.m_TextColour, state.m_BackgroundColour, state.m_StringValue, state.m_Font})
        Send<void>(held, GetSelectors().m_Release);
    SendSuper<void>(self, GetAppKitClasses().m_View, selector);
}

Object* GetCell(Object* self, Selector)
{
    return GetState(self).m_Cell;
}

Object* GetStringValue(Object* self, Selector)
{
    CTextFieldState& state = GetState(self);
    if (state.m_StringValue == nullptr)
        state.m_StringValue = CreateString(state.m_Editor.GetText().c_str());
    return state.m_StringValue;
}

void SetStringValue(Object* self, Selector, Object* text)
{
    CTextFieldState& state = GetState(self);
    char const* const characters = Send<char const*>(text, RegisterSelector("UTF8String"));
    state.m_Editor.SetText(characters != nullptr ? characters : "");
    ForgetLayout(state);
    Send<void>(state.m_StringValue, GetSelectors().m_Release);
    state.m_StringValue = nullptr;
    ShowSelection(self);
}

Bool IsBordered(Object* self, Selector)
{
    return GetState(self).m_Bordered ? kYes : kNo;
}

void SetBordered(Object* self, Selector, Bool bordered)
{
    GetState(self).m_Bordered = bordered != kNo;
    Redraw(self);
}

void ReplaceColour(Object* self, Object*& held, Object* colour)
{
    Send<Object*>(colour, GetSelectors().m_Retain);
    Send<void>(held, GetSelectors().m_Release);
    held = colour;
    Redraw(self);
}

Object* GetTextColour(Object* self, Selector)
{
    return GetState(self).m_TextColour;
}

void SetTextColour(Object* self, Selector, Object* colour)
{
    ReplaceColour(self, GetState(self).m_TextColour, colour);
    ForgetDrawnLines(GetState(self));
}

Object* GetBackgroundColour(Object* self, Selector)
{
    return GetState(self).m_BackgroundColour;
}

void SetBackgroundColour(Object* self, Selector, Object* colour)
{
    ReplaceColour(self, GetState(self).m_BackgroundColour, colour);
}

// As the controls' setFont:, the measures of the old font dropped.
void SetFieldFont(Object* self, Selector, Object* font)
{
    CTextFieldState& state = GetState(self);
    Object* const kept = GetWrappedFont(font) != nullptr ? font : nullptr;
    Send<Object*>(kept, GetSelectors().m_Retain);
    Send<void>(state.m_Font, GetSelectors().m_Release);
    state.m_Font = kept;
    state.m_Layout.SetFont(GetWrappedFont(kept));
    ForgetDrawnLines(state);
    Redraw(self);
}

Bool AcceptsFirstResponder(Object* self, Selector)
{
    return GetState(self).m_Enabled ? kYes : kNo;
}

// Taking the keys selects the whole text, as a Tab into the field does; a click then places
// the caret.
Bool BecomeFirstResponder(Object* self, Selector)
{
    CTextFieldState& state = GetState(self);
    if (!state.m_Enabled)
        return kNo;
    state.m_Editing = true;
    state.m_Editor.SelectAll();
    ShowSelection(self);
    return kYes;
}

Bool ResignFirstResponder(Object* self, Selector)
{
    StopEditing(self);
    return kYes;
}

// A field taken out of its window loses the keys without a word from the window.
void FieldDidMoveToWindow(Object* self, Selector)
{
    StopEditing(self);
}

void SelectText(Object* self, Selector, Object*)
{
    Object* const window = Send<Object*>(self, RegisterSelector("window"));
    if (Send<Object*>(window, GetSelectors().m_FirstResponder) != self)
        Send<Bool>(window, GetSelectors().m_MakeFirstResponder, self);
    GetState(self).m_Editor.SelectAll();
    ShowSelection(self);
}

// The boundary nearest to the point's x.
std::size_t FindBoundary(Object* self, Object* event)
{
    CTextFieldState& state = GetState(self);
    double const x = GetTopDownEventPoint(self, event).m_X - kTextFieldInset + state.m_ScrollX;
    return GetLayout(state).FindBoundary(x);
}

// The start of the character under the point's x.
std::size_t FindCharacter(Object* self, Object* event)
{
    CTextFieldState& state = GetState(self);
    double const x = GetTopDownEventPoint(self, event).m_X - kTextFieldInset + state.m_ScrollX;
    return GetLayout(state).FindCharacter(x);
}

void MouseDown(Object* self, Selector, Object* event)
{
    CTextFieldState& state = GetState(self);
    if (!state.m_Enabled || !state.m_Editing)
        return;
    std::int64_t const clicks = Send<std::int64_t>(event, RegisterSelector("clickCount"));
    bool const shift = (Send<std::uint64_t>(event, RegisterSelector("modifierFlags")) & NSEventModifierFlagShift) != 0;
    state.m_Tracking = clicks <= 1;
    if (clicks >= 3)
        state.m_Editor.SelectAll();
    else if (clicks == 2)
        state.m_Editor.SelectWord(FindCharacter(self, event));
    else
        state.m_Editor.PlaceCaret(FindBoundary(self, event), shift);
    ShowSelection(self);
}

void MouseDragged(Object* self, Selector, Object* event)
{
    CTextFieldState& state = GetState(self);
    if (!state.m_Tracking)
        return;
    state.m_Editor.PlaceCaret(FindBoundary(self, event), true);
    ShowSelection(self);
}

void MouseUp(Object* self, Selector, Object*)
{
    GetState(self).m_Tracking = false;
}

std::string GetCharacters(Object* event)
{
    char const* const text =
        Send<char const*>(Send<Object*>(event, RegisterSelector("characters")), RegisterSelector("UTF8String"));
    return text != nullptr ? text : "";
}

// The key of the characters of the private-use block (with the Function bit), as a code.
std::uint32_t GetFunctionKey(std::string const& characters)
{
    // The block's characters take three bytes in UTF-8: EF, then 9C to A3, then the rest.
    if (characters.size() != 3 || static_cast<unsigned char>(characters[0]) != 0xEF)
        return 0;
    return 0xF000U | ((static_cast<unsigned char>(characters[1]) & 0x3FU) << 6U) |
           (static_cast<unsigned char>(characters[2]) & 0x3FU);
}

// Moves or deletes by the key; false for a key that is none of the field's.
bool HandleFunctionKey(Object* self, std::uint32_t key, bool shift)
{
    CTextFieldEditor& editor = GetState(self).m_Editor;
    bool changed = false;
    switch (key)
    {
    case GetSpecialKeyCharacter(SpecialKey::Left):
        editor.MoveLeft(shift);
        break;
    case GetSpecialKeyCharacter(SpecialKey::Right):
        editor.MoveRight(shift);
        break;
    case GetSpecialKeyCharacter(SpecialKey::Up):
    case GetSpecialKeyCharacter(SpecialKey::Home):
        editor.MoveToStart(shift);
        break;
    case GetSpecialKeyCharacter(SpecialKey::Down):
    case GetSpecialKeyCharacter(SpecialKey::End):
        editor.MoveToEnd(shift);
        break;
    case GetSpecialKeyCharacter(SpecialKey::ForwardDelete):
        changed = editor.DeleteForward();
        break;
    default:
        return false;
    }
    if (changed)
        NoteChange(self);
    else
        ShowSelection(self);
    return true;
}

void KeyDown(Object* self, Selector selector, Object* event)
{
    CTextFieldState& state = GetState(self);
    CRetainScope const keep(self);
    std::uint64_t const flags = Send<std::uint64_t>(event, RegisterSelector("modifierFlags"));
    std::string const characters = GetCharacters(event);
    bool const shortcut = (flags & (NSEventModifierFlagControl | NSEventModifierFlagCommand)) != 0;
    bool const shift = (flags & NSEventModifierFlagShift) != 0;
    if (!state.m_Enabled || shortcut || characters.empty() || characters == "\x1B")
    {
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
        return;
    }
    // Return and keypad Enter, Tab and back-tab end the session, then go on to the window.
    if (characters == "\r" || characters == "\x03" || characters == "\t" || characters == "\x19")
    {
        EndSession(self);
        SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
        return;
    }
    if (characters == "\x7F")
    {
        if (state.m_Editor.DeleteBackward())
            NoteChange(self);
        return;
    }
    if (std::uint32_t const key = GetFunctionKey(characters); key >= 0xF700 && key <= 0xF8FF)
    {
        if (!HandleFunctionKey(self, key, shift))
            SendSuper<void>(self, GetAppKitClasses().m_View, selector, event);
        return;
    }
    if (state.m_Editor.Insert(characters))
        NoteChange(self);
}

bool CopySelection(CTextFieldState const& state)
{
    return state.m_Editor.HasSelection() && CopyTextToGeneralPasteboard(state.m_Editor.GetSelectedText().c_str());
}

void Copy(Object* self, Selector, Object*)
{
    CopySelection(GetState(self));
}

void Cut(Object* self, Selector, Object*)
{
    CTextFieldState& state = GetState(self);
    if (state.m_Enabled && CopySelection(state) && state.m_Editor.DeleteBackward())
        NoteChange(self);
}

// Reads no more of the clipboard's text than the field takes, and waits for none of another
// program's: its text goes in once it came, in a later pass, at the selection then. The field
// stays until then.
void Paste(Object* self, Selector, Object*)
{
    CTextFieldState const& state = GetState(self);
    std::size_t const room = state.m_Editor.GetRoom();
    if (!state.m_Enabled || room == 0)
        return;
    Send<Object*>(self, GetSelectors().m_Retain);
    RequestTextFromGeneralPasteboard(room,
                                     [self](std::string const* text)
                                     {
                                         CTextFieldState& now = GetState(self);
                                         if (text != nullptr && now.m_Enabled && now.m_Editor.Insert(*text))
                                             NoteChange(self);
                                         Send<void>(self, GetSelectors().m_Release);
                                     });
}

void SelectAll(Object* self, Selector, Object*)
{
    GetState(self).m_Editor.SelectAll();
    ShowSelection(self);
}

// The shortcut modifier with "x", "c", "v" or "a" cuts, copies, pastes or selects all in the
// field that takes the keys: no menu bar gives a field an Edit menu to do it, and every field
// (the panels' own ones too) must take the clipboard's keys. The action goes through the
// runtime, so that a run-time subclass hears it. Caps Lock on makes it another key, which the
// field leaves alone.
Bool PerformKeyEquivalent(Object* self, Selector, Object* event)
{
    Object* const window = Send<Object*>(self, RegisterSelector("window"));
    if (!HasShortcutModifierOnly(event) ||
        (Send<std::uint64_t>(event, RegisterSelector("modifierFlags")) & NSEventModifierFlagCapsLock) != 0 ||
        Send<Object*>(window, GetSelectors().m_FirstResponder) != self)
        return kNo;
    struct Shortcut
    {
        char const* m_Key;
        char const* m_Action;
    };
    std::string const key = GetCharacters(event);
    for (Shortcut const& shortcut :
         {Shortcut{"x", "cut:"}, Shortcut{"c", "copy:"}, Shortcut{"v", "paste:"}, Shortcut{"a", "selectAll:"}})
    {
        if (key == shortcut.m_Key)
        {
            CRetainScope const keep(self);
            Send<void>(self, RegisterSelector(shortcut.m_Action), static_cast<Object*>(nullptr));
            return kYes;
        }
    }
    return kNo;
}

// The editing notifications: what the field does itself is nothing; run-time subclasses and
// the framework hear them.
void IgnoreNotification(Object*, Selector, Object*) {}

void DrawField(Object* self, Selector, Rect)
{
    CTextFieldState& state = GetState(self);
    CControlPainter const painter(self, state.m_Enabled);
    if (painter.GetContext() == nullptr)
        return;
    TopDownRect const bounds = GetTopDownBounds(self);
    std::uint32_t const background = ToColour(state.m_BackgroundColour, kButtonFaceColour);
    std::uint32_t const foreground = ToColour(state.m_TextColour, 0x000000);
    if (state.m_Bordered)
        painter.DrawBezel(bounds, background, kTextFieldEdgeColour);
    else
        painter.FillColour(bounds, background);
    bool const editing = state.m_Editing && state.m_Enabled;
    if (editing)
        painter.DrawFocusRing(InsetRect(bounds, kButtonBezelInset));

    FollowCaret(self);
    bool const abbreviated = IsAbbreviated(state);
    if (abbreviated)
        Abbreviate(self);
    double lineX = 0.0;
    CFieldLine const& line = abbreviated ? *state.m_AbbreviationLine : GetLineInSight(self, lineX);
    Platform::Graphics::CTypographicBounds const metrics = line.GetBounds();
    TopDownRect const area = {kTextFieldInset, 0.0, GetTextAreaWidth(self), bounds.m_Height};
    double const baseline = std::round((bounds.m_Height + metrics.ascent - metrics.descent) / 2.0);
    double const top = baseline - std::ceil(metrics.ascent);
    double const height = std::ceil(metrics.ascent) + std::ceil(metrics.descent);
    double const left = kTextFieldInset - (abbreviated ? 0.0 : state.m_ScrollX);
    Platform::Graphics::CNativeContext* const context = painter.GetContext();
    Platform::Graphics::SaveContextState(context);
    Platform::Graphics::ClipToRect(context, {area.m_X, area.m_Y, area.m_Width, area.m_Height});
    if (editing && state.m_Editor.HasSelection())
    {
        double const start = std::round(left + GetOffsetOf(state, state.m_Editor.GetSelectionStart()));
        double const end = std::round(left + GetOffsetOf(state, state.m_Editor.GetSelectionEnd()));
        painter.FillColour({start, top, end - start, height}, kTextSelectionColour);
    }
    Platform::Graphics::SetTextPosition(context, left + lineX, baseline);
    Platform::Graphics::DrawTextLine(context, line.Get());
    if (editing && !state.m_Editor.HasSelection() && state.m_CaretShown)
    {
        double const x = std::floor(left + GetOffsetOf(state, state.m_Editor.GetCaret()));
        painter.FillColour({x, top, 1.0, height}, foreground);
    }
    Platform::Graphics::RestoreContextState(context);
}
}

bool GetTextFieldSelection(Object* field, std::size_t& start, std::size_t& end)
{
    if (!IsInstanceOf(field, GetFieldClass()))
        return false;
    CTextFieldEditor const& editor = GetState(field).m_Editor;
    start = editor.GetSelectionStart();
    end = editor.GetSelectionEnd();
    return true;
}

bool GetTextFieldShownText(Object* field, std::string& shown)
{
    if (!IsInstanceOf(field, GetFieldClass()))
        return false;
    shown = GetShownText(field);
    return true;
}

void BuildTextFieldClasses(AppKitClasses& classes)
{
    Class* const cell = Platform::ObjC::AllocateClass(Platform::ObjC::FindClass("NSObject"), "NSTextFieldCell");
    Platform::ObjC::SetInstanceStateMaker(cell, MakeCellState);
    Platform::ObjC::AddTypedMethods(cell, {{"isScrollable", IsScrollableMessage},
                                           {"setScrollable:", SetScrollable},
                                           {"lineBreakMode", GetLineBreakMode},
                                           {"setLineBreakMode:", SetLineBreakMode}});
    Platform::ObjC::RegisterClass(cell);

    Class* const field = Platform::ObjC::AllocateClass(classes.m_View, "NSTextField");
    Platform::ObjC::SetInstanceStateMaker(field, MakeFieldState);
    // The field's own font and responder methods come before the control's ones, which are then
    // left out.
    Platform::ObjC::AddTypedMethods(field, {{"initWithFrame:", InitField},
                                            {"dealloc", DeallocField},
                                            {"cell", GetCell},
                                            {"stringValue", GetStringValue},
                                            {"setStringValue:", SetStringValue},
                                            {"isBordered", IsBordered},
                                            {"setBordered:", SetBordered},
                                            {"textColor", GetTextColour},
                                            {"setTextColor:", SetTextColour},
                                            {"backgroundColor", GetBackgroundColour},
                                            {"setBackgroundColor:", SetBackgroundColour},
                                            {"selectText:", SelectText},
                                            {"setFont:", SetFieldFont},
                                            {"acceptsFirstResponder", AcceptsFirstResponder},
                                            {"becomeFirstResponder", BecomeFirstResponder},
                                            {"resignFirstResponder", ResignFirstResponder}});
    AddControlMethods(field);
    Platform::ObjC::AddTypedMethods(field, {{"viewDidMoveToWindow", FieldDidMoveToWindow},
                                            {"mouseDown:", MouseDown},
                                            {"mouseDragged:", MouseDragged},
                                            {"mouseUp:", MouseUp},
                                            {"keyDown:", KeyDown},
                                            {"cut:", Cut},
                                            {"copy:", Copy},
                                            {"paste:", Paste},
                                            {"selectAll:", SelectAll},
                                            {"performKeyEquivalent:", PerformKeyEquivalent},
                                            {"textDidBeginEditing:", IgnoreNotification},
                                            {"textDidChange:", IgnoreNotification},
                                            {"textDidEndEditing:", IgnoreNotification},
                                            {"drawRect:", DrawField}});
    Platform::ObjC::RegisterClass(field);
}
}

#pragma once

#include "Platform/Cocoa/X11/X11Connection.h"

#include <X11/Xutil.h>

#include <optional>
#include <set>

// The translation of X input events into the window system's neutral input records.
// Internal to the X11 backend.
namespace Platform::Cocoa
{
// One per connection: the server's modifier mapping (which ModN bits Alt and Super are), the
// keys held (so that the keyboard's own repeats are told from presses) and whether the server
// sends repeats without releases between them.
class CX11InputTranslator
{
public:
    // Asks the server for presses without releases while a key repeats.
    // Thread: GUI, inside an error guard.
    explicit CX11InputTranslator(Display* display);
    ~CX11InputTranslator();
    CX11InputTranslator(CX11InputTranslator const&) = delete;
    CX11InputTranslator& operator=(CX11InputTranslator const&) = delete;

    // An input context of the input method for one of our windows; null without an input method.
    // The first call opens the input method that the host's locale and XMODIFIERS name, when
    // there is one.
    // Thread: GUI, inside an error guard.
    XIC CreateInputContext(Window window);

    // The record of a pointer, key or focus event of one of our windows; none for what is no
    // input (a release of a wheel button, a crossing of a grab) and for the release of a repeat
    // that the server could not leave out. Reads the queue ahead for that one only.
    // Key text comes through the window's input context when it has one.
    // Thread: GUI.
    std::optional<InputRecord> Translate(XEvent const& event, XIC context);
    // Thread: GUI.
    void ReadModifierMapping();

private:
    ModifierSet ToModifierSet(unsigned state) const;
    std::optional<InputRecord> TranslateKey(XKeyEvent const& event, XIC context);
    bool IsReleaseOfRepeat(XKeyEvent const& event) const;

    Display* m_Display;
    XIM m_InputMethod = nullptr;
    bool m_InputMethodOpened = false;
    bool m_DetectableRepeat = false;
    unsigned m_AltMask = 0;
    unsigned m_SuperMask = 0;
    std::set<unsigned> m_HeldKeys;
};
}

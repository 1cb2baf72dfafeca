#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/GUI/CMessageBoxDescription.h"

#include <cstdint>
#include <functional>

namespace Vela::GUI
{
// One message box of the Begin forms (GUIServices.h) that an owner keeps open: the box lives on
// the run loop's passes, and what follows it runs once the user dismissed it. When the owner
// lets go of it first (Close, or this object's end: the editor, the skin or the action went),
// the box closes as cancelled and what would have followed is dropped, so that it never runs
// against freed objects. A member of the owner, declared after what its continuations use.
// Thread: GUI.
class COwnedMessageBox
{
public:
    COwnedMessageBox() = default;
    ~COwnedMessageBox() { Close(); }
    COwnedMessageBox(COwnedMessageBox const&) = delete;
    COwnedMessageBox& operator=(COwnedMessageBox const&) = delete;

    // Each opens its box and returns at once; then runs once the box was dismissed, also inside
    // the call when no box could open (no display), as if it had closed at once. False, nothing
    // opened or run, while a box of this object is open. The owner may go inside then.
    bool BeginError(Platform::ObjC::Object* parent, char const* message, char const* title,
                    std::function<void()> then = {});
    bool BeginWarning(Platform::ObjC::Object* parent, char const* message, char const* title,
                      std::function<void()> then = {});
    bool BeginInformation(Platform::ObjC::Object* parent, char const* message, char const* title,
                          std::function<void()> then = {});
    // The custom box: then gets the pressed button's index, or -1 (BeginMessageBox).
    bool BeginCustom(CMessageBoxDescription const& description, std::function<void(std::int32_t result)> then);

    // Closes the open box as cancelled; its continuation does not run. Nothing without one.
    void Close();
    bool IsOpen() const { return m_Box != nullptr; }

private:
    using CBegin = Platform::ObjC::Object* (*)(Platform::ObjC::Object*, char const*, char const*, char const*,
                                               std::function<void()>);
    bool BeginPlain(CBegin begin, Platform::ObjC::Object* parent, char const* message, char const* title,
                    std::function<void()> then);
    Platform::ObjC::Object* m_Box = nullptr;
    // Set while Close ends the box: its continuation is dropped.
    bool m_Closing = false;
};
}

/*
 * Opens at most one message box at a time and runs the caller's continuation when it ends. The
 * plain kinds differ just in the service function handed to BeginPlain; a custom box has its own
 * path because its continuation takes a result. m_Box holds the box while it is open and is
 * cleared by the box's callback, while m_Closing tells that callback that Close ended the box, so
 * the continuation is skipped.
 */
#include "Vela/GUI/COwnedMessageBox.h"

#include "Vela/Core/TScopedValue.h"
#include "Vela/GUI/GUIServices.h"

#include <utility>

namespace Vela::GUI
{
bool COwnedMessageBox::BeginError(Platform::ObjC::Object* parent, char const* message, char const* title,
                                  std::function<void()> then)
{
    return BeginPlain(&BeginErrorMessageBox, parent, message, title, std::move(then));
}

bool COwnedMessageBox::BeginWarning(Platform::ObjC::Object* parent, char const* message, char const* title,
                                    std::function<void()> then)
{
    return BeginPlain(&BeginWarningMessageBox, parent, message, title, std::move(then));
}

bool COwnedMessageBox::BeginInformation(Platform::ObjC::Object* parent, char const* message, char const* title,
                                        std::function<void()> then)
{
    return BeginPlain(&BeginInformationMessageBox, parent, message, title, std::move(then));
}

bool COwnedMessageBox::BeginPlain(CBegin begin, Platform::ObjC::Object* parent, char const* message, char const* title,
                                  std::function<void()> then)
{
    // With a box already open the request is refused, and its continuation is dropped without
    // being called.
    if (IsOpen())
        return false;
    // This object outlives its box (its end closes it), so the callback always finds it. The
    // window takes the boxes' window title (SetMessageBoxWindowTitle's).
    Platform::ObjC::Object* const box = begin(parent, message, title, nullptr,
                                              [this, then = std::move(then)]
                                              {
                                                  // Cleared before the continuation runs, since that
                                                  // may open the next box or delete this object; no
                                                  // member is touched after it.
                                                  m_Box = nullptr;
                                                  if (!m_Closing && then)
                                                      then();
                                              });
    // Null when the box closed inside the call: its continuation ran, and may have deleted this
    // object.
    if (box != nullptr)
        m_Box = box;
    // Also true when the box has already closed inside the call, so it does not promise that one
    // is open now.
    return true;
}

bool COwnedMessageBox::BeginCustom(CMessageBoxDescription const& description,
                                   std::function<void(std::int32_t result)> then)
{
    if (IsOpen())
        return false;
    Platform::ObjC::Object* const box = BeginMessageBox(description,
                                                        [this, then = std::move(then)](std::int32_t result)
                                                        {
                                                            m_Box = nullptr;
                                                            if (!m_Closing && then)
                                                                then(result);
                                                        });
    // Null leaves m_Box alone: a continuation that already ran may have stored a new box there, or
    // deleted this object.
    if (box != nullptr)
        m_Box = box;
    return true;
}

void COwnedMessageBox::Close()
{
    if (!IsOpen())
        return;
    // Holds during the call below, so a callback run inside it clears m_Box but does not continue.
    Core::TScopedValue<bool> const closing(m_Closing, true);
    CloseMessageBox(m_Box);
}
}

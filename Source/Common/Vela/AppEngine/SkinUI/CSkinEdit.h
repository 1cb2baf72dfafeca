#pragma once

#include "Vela/Core/ICapture.h"

namespace Vela::AppEngine
{
// One edit gesture of a skin for its length: what a built-in box or dialog writes into the
// skin's model inside it counts as one edit, as a control's gesture does, and its owner's undo
// history takes it as one step. A null capture makes it nothing.
// Thread: the skin's (GUI).
class CSkinEdit
{
public:
    explicit CSkinEdit(Core::ICapture* edits)
        : m_Edits(edits)
    {
        if (m_Edits != nullptr)
            m_Edits->BeginCapture();
    }
    ~CSkinEdit()
    {
        if (m_Edits != nullptr)
            m_Edits->EndCapture();
    }
    CSkinEdit(CSkinEdit const&) = delete;
    CSkinEdit& operator=(CSkinEdit const&) = delete;

private:
    Core::ICapture* const m_Edits;
};
}

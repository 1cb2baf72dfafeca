#pragma once

#include "Vela/AppEngine/CBaseCustomAction.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"
#include "Vela/AppEngine/SkinUI/CSkinEdit.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/IObject.h"

#include <memory>

namespace Vela::AppEngine
{
// What the skin actions that ask for a path share: the writable string named by
// "file_path_string_id" that starts the dialog and takes the confirmed path, and the one
// dialog open at a time, which the action's end closes as cancelled. The dialog opens over the
// owner's window, and the path is one of the skin's edits, as RegisterBuiltInSkinActions says.
// TDialog offers SetParentWindow(window) and Begin(onEnded) as the framework's file and folder
// dialogs do.
// Thread: as ICustomAction.
template <class TDialog>
class TPathDialogAction : public CBaseCustomAction
{
public:
    // True without a string identifier; otherwise whether it names a writable string (the
    // failure reported).
    bool Link(IAppModelConnect& connection) override
    {
        if (m_TargetId.GetLength() == 0)
            return true;
        m_Target =
            ResolveActionObject<ModelObjects::CString>(connection, m_TargetId, "writable string", GetMessageLog());
        return m_Target != nullptr;
    }
    // Also closes an open dialog as cancelled.
    void Unlink() override
    {
        m_Dialog.reset();
        m_Target = nullptr;
    }
    // Opens the dialog that Prepare sets up and returns at once; nothing while one is open.
    // When it closes, a confirmed path is set on the string, without a gesture of the string
    // but as one of the skin's edits; without a string the choice is dropped.
    // Thread: GUI.
    void Execute() override
    {
        if (m_Dialog != nullptr)
            return;
        m_Dialog = std::make_unique<TDialog>();
        Prepare(*m_Dialog, m_Target != nullptr ? m_Target->GetValue() : nullptr);
        // Over the skin's editor, holding it alone: the editor opened last may be another effect's.
        m_Dialog->SetParentWindow(m_Owner != nullptr ? m_Owner->GetOwningWindow() : nullptr);
        // The dialog ends with this action, dropping the callback.
        bool const begun = m_Dialog->Begin(
            [this](Core::CCharString const& path)
            {
                m_Dialog.reset();
                if (path.GetLength() > 0 && m_Target != nullptr)
                {
                    CSkinEdit const edit(m_Edits);
                    m_Target->SetValue(path.GetString());
                }
            });
        if (!begun)
            m_Dialog.reset();
    }

protected:
    TPathDialogAction(Containers::IConstNamedAttributes const& attributes, GUI::IObject const* owner,
                      Core::ICapture* edits)
        : m_TargetId(ReadAttributeText(attributes, "file_path_string_id", ""))
        , m_Owner(owner)
        , m_Edits(edits)
    {
    }

private:
    // Sets up a new dialog; start is the string's path, null without a string.
    virtual void Prepare(TDialog& dialog, char const* start) const = 0;

    ModelObjects::CString* m_Target = nullptr;
    Core::CCharString m_TargetId;
    GUI::IObject const* m_Owner;
    Core::ICapture* m_Edits;
    // While it is open.
    std::unique_ptr<TDialog> m_Dialog;
};
}

#pragma once

#include "Vela/AppEngine/CBaseCustomAction.h"
#include "Vela/AppEngine/ModelObjectKinds.h"
#include "Vela/AppEngine/SkinUI/TOwnedActionFactory.h"
#include "Vela/Core/CCharString.h"
#include "Vela/GUI/COwnedMessageBox.h"

namespace Vela::Core
{
class ICapture;
}

namespace Vela::GUI
{
class IObject;
}

namespace Vela::AppEngine
{
// The skin action "DisplayMessageBox": a modal message box of up to four buttons whose answer
// goes to a writable parameter, after which the pressed button's action runs. Its model action
// owns it; the objects it resolves belong to the skin model, the owner to the skin.
// Thread: as ICustomAction.
class CShowMessageBoxAction : public CBaseCustomAction
{
public:
    static int constexpr kMaxButtons = 4;

    // Reads "title", "message", "style" ("info" 1, "error" 2, "warning" 3, anything else 0),
    // "timeout" (-1 when absent or not a number), the button texts "button0" onwards as long
    // as they follow each other, the four "button<n>_action_id", "close_button" ("button0" to
    // "button3", else none) and "result_param_id". The box opens over the owner's window (null:
    // none), and its answer is one gesture of edits (null: none), as RegisterBuiltInSkinActions
    // says.
    CShowMessageBoxAction(Containers::IConstNamedAttributes const& attributes, GUI::IObject const* owner,
                          Core::ICapture* edits);

    // Unlinks, then resolves the action of each button below the count that names one, and
    // the result parameter. True when every named button action was found: a missing result
    // parameter is reported but does not count.
    bool Link(IAppModelConnect& connection) override;
    // Also closes an open box as cancelled: nothing is answered.
    void Unlink() override;
    // Opens the box and returns at once; nothing while it is open. When it closes, a box
    // closed without a button answers the close button's index (-1 without one). The answer is
    // written to the result parameter as one edit gesture, of the parameter and of the skin's
    // edits, then the action of a pressed button below the count runs. The action's end closes
    // the box with no answer.
    // Thread: GUI.
    void Execute() override;

private:
    void Answer(int result);

    Core::CCharString m_ButtonTexts[kMaxButtons];
    Core::CCharString m_ButtonActionIds[kMaxButtons];
    int m_ButtonCount = 0;
    // -1: none.
    int m_CloseButton = -1;
    // 0 none, 1 information, 2 error, 3 warning.
    int m_Style = 0;
    // Seconds; 0 or less: never.
    int m_Timeout = -1;
    Core::CCharString m_ResultParamId;
    DataModel::Objects::IConstAction* m_ButtonActions[kMaxButtons] = {nullptr, nullptr, nullptr, nullptr};
    ModelObjects::CParam* m_ResultParam = nullptr;
    Core::CCharString m_Title;
    Core::CCharString m_Message;
    GUI::IObject const* m_Owner;
    Core::ICapture* m_Edits;
    GUI::COwnedMessageBox m_Box;
};

// Makes a CShowMessageBoxAction of the owner from the attributes of every element.
using CShowMessageBoxActionFactory = TOwnedActionFactory<CShowMessageBoxAction>;
}

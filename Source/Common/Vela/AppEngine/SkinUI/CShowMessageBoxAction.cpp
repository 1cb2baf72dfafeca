/*
 * Reads a message box's texts, buttons and answer targets from attributes once, resolves the named
 * actions and the result parameter in Link, and shows the box in Execute. Execute does not wait:
 * the result arrives later in Answer, which writes the parameter and then runs the button's
 * action. Answer uses the pointers set by Link, so Unlink closes the box before it clears them.
 */
#include "Vela/AppEngine/SkinUI/CShowMessageBoxAction.h"

#include "Vela/AppEngine/SkinUI/BuiltInSkinActions.h"
#include "Vela/AppEngine/SkinUI/CSkinEdit.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/GUI/CMessageBoxDescription.h"
#include "Vela/GUI/IObject.h"

#include <string>

namespace Vela::AppEngine
{
namespace
{
char const* TextOrEmpty(char const* text)
{
    return text != nullptr ? text : "";
}

int ReadStyle(Containers::IConstNamedAttributes const& attributes)
{
    struct CStyle
    {
        char const* name;
        int code;
    };
    // Compared with case: "ERROR" is no style.
    static CStyle const kStyles[] = {{"info", 1}, {"warning", 3}, {"error", 2}, {"none", 0}};
    for (CStyle const& style : kStyles)
    {
        if (Containers::AttributeEquals(attributes, "style", style.name))
            return style.code;
    }
    // A missing or unknown style ends up the same as "none".
    return 0;
}
}

CShowMessageBoxAction::CShowMessageBoxAction(Containers::IConstNamedAttributes const& attributes,
                                             GUI::IObject const* owner, Core::ICapture* edits)
    : m_Style(ReadStyle(attributes))
    , m_Timeout(Containers::GetAttributeAsInt(attributes, "timeout", -1))
    , m_ResultParamId(TextOrEmpty(attributes.GetValue("result_param_id")))
    , m_Title(TextOrEmpty(attributes.GetValue("title")))
    , m_Message(TextOrEmpty(attributes.GetValue("message")))
    , m_Owner(owner)
    , m_Edits(edits)
{
    // Only buttons that follow each other from "button0" count.
    for (; m_ButtonCount < kMaxButtons; ++m_ButtonCount)
    {
        // The first gap ends the list: with "button0", "button1" and "button3" the count is 2 and
        // the text of "button3" is never read.
        char const* const text = attributes.GetValue(("button" + std::to_string(m_ButtonCount)).c_str());
        if (text == nullptr)
            break;
        m_ButtonTexts[m_ButtonCount] = text;
    }
    // Runs over all four names whatever the count, so "close_button" may name a button that is not
    // shown. With two buttons, "button2" gives 2 as the answer and no action, since Link resolves
    // only those below the count.
    for (int button = 0; button < kMaxButtons; ++button)
    {
        std::string const name = "button" + std::to_string(button);
        m_ButtonActionIds[button] = TextOrEmpty(attributes.GetValue((name + "_action_id").c_str()));
        if (Containers::AttributeEquals(attributes, "close_button", name.c_str()))
            m_CloseButton = button;
    }
}

bool CShowMessageBoxAction::Link(IAppModelConnect& connection)
{
    // Linking again starts from null pointers, so a name that is now empty or not found cannot
    // keep an object from an earlier link.
    Unlink();
    bool linked = true;
    for (int button = 0; button < m_ButtonCount; ++button)
    {
        if (m_ButtonActionIds[button].GetLength() == 0)
            continue;
        m_ButtonActions[button] = ResolveActionObject<DataModel::Objects::IConstAction>(
            connection, m_ButtonActionIds[button], "action", GetMessageLog());
        // The loop goes on after a miss, so the remaining buttons are still resolved and work.
        linked = linked && m_ButtonActions[button] != nullptr;
    }
    if (m_ResultParamId.GetLength() > 0)
        m_ResultParam = ResolveActionObject<ModelObjects::CParam>(connection, m_ResultParamId, "writable parameter",
                                                                  GetMessageLog());
    return linked;
}

void CShowMessageBoxAction::Unlink()
{
    m_Box.Close();
    for (DataModel::Objects::IConstAction*& action : m_ButtonActions)
        action = nullptr;
    m_ResultParam = nullptr;
}

void CShowMessageBoxAction::Execute()
{
    GUI::CMessageBoxDescription box;
    // Over the skin's editor, holding it alone: the editor opened last may be another effect's.
    box.m_Parent = m_Owner != nullptr ? m_Owner->GetOwningWindow() : nullptr;
    box.m_Message = m_Message;
    box.m_Title = m_Title;
    for (int button = 0; button < m_ButtonCount; ++button)
        box.m_ButtonTitles[button] = m_ButtonTexts[button];
    box.m_ButtonCount = m_ButtonCount;
    box.m_TimeOut = m_Timeout;
    box.m_Style = m_Style;
    // The box ends with this action, dropping the callback.
    m_Box.BeginCustom(box, [this](std::int32_t result) { Answer(result); });
}

void CShowMessageBoxAction::Answer(int result)
{
    // A negative result means that no button was pressed. With "close_button" set to "button1" it
    // becomes 1 and runs that button's action; with none it stays -1, which is written to the
    // parameter but runs nothing.
    if (result < 0)
        result = m_CloseButton;
    if (m_ResultParam != nullptr)
    {
        // Opened before the parameter's own capture and ended after it by the scope, so the write
        // lies inside both. The button's action runs outside this gesture.
        CSkinEdit const edit(m_Edits);
        m_ResultParam->BeginCapture();
        m_ResultParam->SetValue(static_cast<double>(result));
        m_ResultParam->EndCapture();
    }
    // Only buttons below the count have actions: a close button beyond it only answers.
    if (result >= 0 && result < kMaxButtons && m_ButtonActions[result] != nullptr)
        m_ButtonActions[result]->Execute();
}
}

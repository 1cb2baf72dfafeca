#pragma once

#include "Vela/Core/ICommand.h"
#include "Vela/GUI/IChildCreate.h"

namespace Vela::AppEngine
{
// The deferred opening of an object that a skin element built inside a widget (a tooltip, a
// popup menu): creates it in its parent. Parent: GUI::IWidget or GUI::ILightWidget. Holds
// plain pointers and owns nothing; they must outlive the command's run.
// Thread: GUI.
template <class Parent>
class TOpenWindowCommand : public Core::ICommand
{
public:
    TOpenWindowCommand(GUI::IChildCreate& object, Parent& parent)
        : m_Object(&object)
        , m_Parent(&parent)
    {
    }

    void Execute() override { CreateIn(*m_Object, *m_Parent); }

private:
    static void CreateIn(GUI::IChildCreate& object, GUI::IWidget& parent) { object.CreateInWidget(parent); }
    static void CreateIn(GUI::IChildCreate& object, GUI::ILightWidget& parent) { object.CreateInLightWidget(parent); }

    GUI::IChildCreate* m_Object;
    Parent* m_Parent;
};
}

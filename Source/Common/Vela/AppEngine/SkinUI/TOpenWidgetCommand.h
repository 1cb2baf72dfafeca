#pragma once

#include "Vela/AppEngine/SkinUI/TOpenWindowCommand.h"
#include "Vela/GUI/ICreatableWidget.h"

namespace Vela::AppEngine
{
// The deferred opening of a native widget built by a skin element: creates it in its parent,
// then stacks it right above the anchor, the sibling element closed before it. Parent:
// GUI::IWidget or GUI::ILightWidget. Holds plain pointers and owns nothing; they must
// outlive the command's run.
// Thread: GUI.
template <class Parent>
class TOpenWidgetCommand : public TOpenWindowCommand<Parent>
{
public:
    // The anchor may be null.
    TOpenWidgetCommand(GUI::ICreatableWidget& widget, Parent& parent, GUI::IWidget* anchor)
        : TOpenWindowCommand<Parent>(widget, parent)
        , m_Widget(&widget)
        , m_Anchor(anchor)
    {
    }

    void Execute() override
    {
        TOpenWindowCommand<Parent>::Execute();
        if (m_Anchor != nullptr)
            m_Widget->PlaceAbove(*m_Anchor);
    }

private:
    GUI::ICreatableWidget* m_Widget;
    GUI::IWidget* m_Anchor;
};
}

#pragma once

#include "Platform/ObjC/Types.h"
#include "Vela/Core/TArgCommand.h"
#include "Vela/GUI/IDropDownListEventsHandler.h"
#include "Vela/GUI/MacOSX/CWidget.h"

#include <memory>

namespace Vela::Graphics
{
class IFont;
}

namespace Vela::GUI::Widgets
{
// The native single-choice list over an NSPopUpButton in pop-up mode: plain titles addressed
// by their index in the order they were added. A derived class supplies the handler that
// hears each user choice (the drop-down list, the parameter drop-down list). Items belong to
// the view's menu, so they are added after creation, and again after each new creation.
// Thread: GUI, where the menu items send their actions; the handler runs inside them.
class CDropDownListWidgetBase : public CWidget
{
public:
    // Takes the item target off the items of a view that somebody else may keep, then lets
    // it go.
    ~CDropDownListWidgetBase() override;

    // The index of the new item, the number of items before it; 0 and nothing added without
    // a view. Each item sends its choice to the list.
    int AddItem(char const* title);
    // 0 without a view.
    int GetItemsCount() const;
    // -1 when nothing is selected and without a view.
    int GetSelectedIndex() const;
    // Shows the item, without a handler call; an index out of range changes nothing.
    void SelectItem(int index);
    // Keeps a clone of the font (null: none, Cocoa's default again) and gives it to an
    // existing view at once; a view made later takes it at its creation.
    void SetFont(Vela::Graphics::IFont const* font);
    // The open list's height in rows and a width hint: the pop-up sizes its menu itself, so
    // nothing changes. Answers the rows.
    int SetListHeight(int rows, int width);
    // What hears the user's choices; null hears nothing.
    virtual IDropDownListEventsHandler* GetEventsHandler() = 0;
    // The item target's command: shows the chosen item, then the handler hears Begin,
    // Selection (index), End.
    void OnItemSelected(int index);

protected:
    // 80 by 25, taking the focus by Tab; no view yet.
    CDropDownListWidgetBase();

    // A pop-up button whose items stay enabled, in the kept font; the item target takes its
    // menu.
    bool DoCreateInWidget(IWidget& parent) override;

private:
    Vela::Core::TArgCommand<CDropDownListWidgetBase, int> m_IndexCommand{&CDropDownListWidgetBase::OnItemSelected,
                                                                         this};
    // Owned (one reference): the target of every item, leading to the index command.
    Platform::ObjC::Object* m_ItemTarget = nullptr;
    std::unique_ptr<Vela::Graphics::IFont> m_Font;
};
}

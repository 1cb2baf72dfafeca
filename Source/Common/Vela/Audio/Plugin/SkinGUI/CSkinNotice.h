#pragma once

#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/CCustomWidget.h"
#include "Vela/GUI/CMouseTarget.h"
#include "Vela/Graphics/CTextDrawer.h"

#include <memory>

namespace Vela::Audio::Plugin
{
// A line of text across the bottom of the editor that tells why the skin that a state asked
// for is not the one shown. Nothing waits for it: the skin under it goes on working, and a click
// on the line hides it. The plug-in GUI owns it and makes it in its isolation view, above the
// skin window, after a skin fell back inside a host call.
// Thread: GUI.
class CSkinNotice : public GUI::CCustomWidget, public GUI::CMouseTarget
{
public:
    // Light text on a dark amber band, in the default font, cut at the band's end (the message
    // log has the whole text). Its drawer comes with the first ShowIn: every instance of a
    // plug-in has a notice, and the default font is looked up among the system's fonts.
    CSkinNotice();
    ~CSkinNotice() override;

    // Made anew in the parent with the text, along the bottom edge of an area of the size at
    // the parent's top left (the skin's); false when no view was made.
    bool ShowIn(GUI::IWidget& parent, char const* text, Core::C2DSize const& area);
    // Never null: the empty text before the first ShowIn.
    char const* GetText() const { return m_Text.GetValue(); }

    // Null before the first ShowIn.
    Graphics::I2DGraphics* GetGraphics() const override { return m_Drawer.get(); }
    GUI::IMouseTarget& GetMouseTarget() override { return *this; }
    void OnLeftClick(GUI::IMouseEvent const& event) override;

    CSkinNotice(CSkinNotice const&) = delete;
    CSkinNotice& operator=(CSkinNotice const&) = delete;

private:
    DataModel::CCaptureText m_Text{""};
    // The drawer follows the text: declared after it, destroyed before it.
    std::unique_ptr<Graphics::CTextDrawer> m_Drawer;
};
}

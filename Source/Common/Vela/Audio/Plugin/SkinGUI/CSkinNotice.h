#pragma once

#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/CCaptureText.h"
#include "Vela/GUI/CCustomWidget.h"
#include "Vela/GUI/CMouseTarget.h"
#include "Vela/GUI/MacOSX/Widgets/CTooltipBase.h"
#include "Vela/Graphics/C2DGraphicsBase.h"

#include <memory>
#include <string>
#include <vector>

namespace Vela::Audio::Plugin
{
// A band across the bottom of the editor that tells why the skin that a state asked for is
// not the one shown. It lies under the skin, which the editor grows by while it shows, so that
// it covers none of the skin's controls or values. Nothing waits for it: the skin goes on
// working, and a click on the band hides it. The plug-in GUI owns it and makes it in its
// isolation view, beside the skin window, after a skin fell back inside a host call.
// Thread: GUI.
class CSkinNotice : public GUI::CCustomWidget, public GUI::CMouseTarget
{
public:
    // Light text on a dark amber band, in the default font.
    CSkinNotice();
    ~CSkinNotice() override;

    // Made anew in the parent with the text, under an area of the size at the parent's top left
    // (the skin's) and as wide. The text takes at most two lines, each centred with even
    // margins; a longer one ends in "…" and shows whole in the band's tooltip. False when no
    // view was made.
    bool ShowIn(GUI::IWidget& parent, char const* text, Core::C2DSize const& area);
    // The band's height while it shows, else 0: what it adds to the editor's height.
    int GetShownHeight() const { return m_Showing ? GetSize().GetHeight() : 0; }
    // Notified when the band shows and when it goes (a click, Destroy): the editor's size
    // changes with it.
    Core::IEventProvider& GetShownChangedEvent() { return m_ShownChanged; }
    void Destroy() override;
    // The whole text; never null: the empty text before the first ShowIn.
    char const* GetText() const { return m_Text.GetValue(); }
    // The lines the band shows.
    std::vector<std::string> const& GetLines() const;
    // The tooltip's text: the whole text when the band abbreviates it, else empty.
    char const* GetToolTipText() const { return m_ToolTipText.GetValue(); }

    Graphics::I2DGraphics* GetGraphics() const override;
    GUI::IMouseTarget& GetMouseTarget() override { return *this; }
    void OnLeftClick(GUI::IMouseEvent const& event) override;

    CSkinNotice(CSkinNotice const&) = delete;
    CSkinNotice& operator=(CSkinNotice const&) = delete;

private:
    class CBand;

    // Sets whether the band shows, and tells when that changed.
    void SetShowing(bool showing);

    DataModel::CCaptureText m_Text{""};
    DataModel::CCaptureText m_ToolTipText{""};
    std::unique_ptr<CBand> m_Band;
    bool m_Showing = false;
    Core::CEventProvider m_ShownChanged;
    // Made with the first ShowIn: every instance of a plug-in has a notice, and a tooltip
    // makes a native object. Reads the tooltip text: declared after it, destroyed before it.
    std::unique_ptr<GUI::Widgets::CTooltipBase> m_ToolTip;
};
}

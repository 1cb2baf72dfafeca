#pragma once

#include "Vela/Layout/CGroupLayoutCell.h"

namespace Vela::GUI
{
class ILightWidget;

// The layout cell of a light widget: it shows or hides the widget, moves it and sizes its
// drawer to the cell's place, and lays the children out in the widget's coordinates, inside
// the cell's margins. It never owns its widget.
// Thread: GUI.
class CLightWidgetLayoutCell : public Vela::Layout::CGroupLayoutCell
{
public:
    // Fixed to the drawer's present size until a group size is given.
    CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing, Vela::Layout::ELayoutType type);

    void UpdateSize() override;
    void ArrangeChildren(Vela::Core::C2DPoint const& absolute, Vela::Core::C2DPoint const& position) override;
    void SetFixedGroupSize(Vela::Core::C2DSize const& size) override;
    // The widget shows only while the wish is on and the cell and its parents are displayed.
    virtual void SetWidgetVisible(bool visible);
    virtual bool IsWidgetVisible() const { return m_WidgetVisible; }

private:
    ILightWidget& m_Widget;
    bool m_SizeGiven = false;
    bool m_WidgetVisible;
};
}

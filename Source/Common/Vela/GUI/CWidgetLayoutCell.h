#pragma once

#include "Vela/Layout/CGroupLayoutCell.h"

namespace Vela::GUI
{
class ILightWidget;
class IWidget;

// The layout cell of a native widget: it shows or hides the widget, moves and sizes it to the
// cell's place and lays the children out inside the widget's client area. The cell itself is a
// column without margins holding one inner group at the client area's origin; the children and
// their margins, spacing, type and alignment are the inner group's, the other group settings
// the cell's. It never owns its widget.
// Thread: GUI.
class CWidgetLayoutCell : public Vela::Layout::CGroupLayoutCell
{
public:
    // Fixed to the widget's present size until a group size is given; the inner group takes
    // the margins, the spacing and the type.
    CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, Vela::Layout::ELayoutType type);
    ~CWidgetLayoutCell() override;

    // The inner group's children.
    void RemoveAllChildren() override;
    // An automatic dimension adds the widget's frame beyond its client area.
    void UpdateSize() override;
    void ArrangeChildren(Vela::Core::C2DPoint const& absolute, Vela::Core::C2DPoint const& position) override;
    void SetInternalAlignment(int hAlign, int vAlign) override;
    // The cell's own, unlike SetInternalAlignment.
    void SetHAlign(int hAlign) override;
    void SetVAlign(int vAlign) override;
    void SetFixedGroupSize(Vela::Core::C2DSize const& size) override;
    // Into the inner group.
    Vela::Layout::ILayoutOptions* AddChild(Vela::Layout::ILayoutCell* child,
                                           Vela::Layout::CLayoutOptions const& options, int ownership) override;
    // Out of the inner group, deleted when the inner group owns it.
    virtual void DestroyChild(Vela::Layout::ILayoutCell* cell);
    // The widget shows only while the wish is on and the cell and its parents are displayed.
    virtual void SetWidgetVisible(bool visible);
    virtual bool IsWidgetVisible() const { return m_WidgetVisible; }

    // The widget whose place in its window corrects the position of a widget with a view.
    void SetReferenceWidget(IWidget* reference) { m_Reference = reference; }
    // The light widget whose place in its host corrects it instead, for a widget whose view
    // lies in that host's view; null falls back to the reference widget.
    void SetReferenceLightWidget(ILightWidget* reference) { m_ReferenceLightWidget = reference; }

private:
    IWidget& m_Widget;
    IWidget* m_Reference = nullptr;
    ILightWidget* m_ReferenceLightWidget = nullptr;
    Vela::Layout::CGroupLayoutCell m_Inner;
    bool m_SizeGiven = false;
    bool m_WidgetVisible;
};
}

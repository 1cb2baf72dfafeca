#pragma once

#include "Vela/Core/C2DSize.h"
#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::Layout
{
enum ELayoutType : int;
class CBaseGroupLayoutCell;
class CGroupLayoutCell;
class IGroupLayoutCell;
class ILayoutOptions;
}

namespace Vela::GUI
{
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
class ILightWidget;
class IWidget;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// What each kind of widget cell places.
template <class Cell>
struct TCellWidget;
template <>
struct TCellWidget<GUI::CWidgetLayoutCell>
{
    using Type = GUI::IWidget;
};
template <>
struct TCellWidget<GUI::CLightWidgetLayoutCell>
{
    using Type = GUI::ILightWidget;
};

// The skin UI builder's layout elements and the layout cells of its widget elements: COLUMN,
// ROW, LAYER_STACK and CELL make group cells, TABLE a table whose TABLE_ROW elements hold
// rows of cells; every cell goes into the current parent cell
// with the options its element's attributes give, becomes the parent of what its element
// holds, and publishes its layout settings under the element's "id" when the skin refers to
// them. A cell placed in the root cell, or in none, belongs to the skin data; any other to
// its parent. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CLayoutElements
{
public:
    // Borrows the handler.
    explicit CLayoutElements(CSkinUIElementsHandler& handler);

    // The layout tags, each closed by the handler's CloseLayout, and the table tags, closed
    // by its CloseTable and CloseTableRow.
    void RegisterBuildHandlers();

    bool OpenColumn(Containers::IConstNamedAttributes const& attributes);
    bool OpenRow(Containers::IConstNamedAttributes const& attributes);
    bool OpenLayerStack(Containers::IConstNamedAttributes const& attributes);
    // "layout_type" "row" or "layer_stack"; anything else is a column.
    bool OpenCell(Containers::IConstNamedAttributes const& attributes);
    // Pushes the text style and opens a group cell of the type: margins ("h_margin" and
    // "v_margin", each defaulting to "margin"), "spacing", its group options, and a fixed
    // "width" or "height" in place of the size of its content. False when its options or
    // its place failed; the cell is opened either way.
    bool OpenGroupLayout(Containers::IConstNamedAttributes const& attributes, Layout::ELayoutType type);
    // Pushes the text style and opens a table: margins as a group's, "h_spacing" and
    // "v_spacing" (each defaulting to "spacing"), its group options, the fixed size as a
    // group's. The table stays on the table stack until its close. False only when its place
    // failed.
    bool OpenTable(Containers::IConstNamedAttributes const& attributes);
    // Pushes the text style and appends a row to the current table, or else to the root
    // table: "height" in pixels or, ending in "%", as a fraction of the table; "flex". A row
    // of the root table goes with the skin. False, with an error, without a table.
    bool OpenTableRow(Containers::IConstNamedAttributes const& attributes);

    // Adds the cell to the current parent with the element's options and pushes it as the
    // next parent, also when there is no parent. False only when a publication was refused.
    bool OpenLayoutCell(std::unique_ptr<Layout::IGroupLayoutCell> cell,
                        Containers::IConstNamedAttributes const& attributes);
    // Where the cell goes in its parent: "h_align", "v_align", "h_position", "v_position",
    // "width" and "height" ending in "%" (fractions of the parent), "flex"; then publishes
    // "h_align", "v_align" and "flex". True without options.
    bool ParseLayoutOptions(Layout::ILayoutOptions* options, Containers::IConstNamedAttributes const& attributes);
    // What every group cell takes: the internal alignments, "display" (off only for
    // "false"), the offset; then publishes the margins, the internal alignments, the display
    // flag, the size, the position and the offset. The first refusal ends it with false.
    bool ParseGroupCellOptions(Layout::CBaseGroupLayoutCell& cell, Containers::IConstNamedAttributes const& attributes);
    // The group cell options, "reflow"; then, when they succeeded, publishes "layout_type",
    // "spacing" and "reflow".
    bool ParseGroupLayoutOptions(Layout::CGroupLayoutCell& cell, Containers::IConstNamedAttributes const& attributes);

    // The cell of a widget element (Cell: one of the kinds of TCellWidget): the element's type, margins and
    // spacing, the automatic dimensions, the given size for those that are not automatic,
    // its group options and its place, and the widget's "visible" wish published under the
    // element's "id". Null when a step or the publication failed; the cell is opened anyway
    // and belongs to its parent.
    template <class Cell>
    Cell* CreateLayoutCell(typename TCellWidget<Cell>::Type& widget,
                           Containers::IConstNamedAttributes const& attributes, Core::C2DSize const& size,
                           bool autoWidth, bool autoHeight, bool sizeGiven);

    CLayoutElements(CLayoutElements const&) = delete;
    CLayoutElements& operator=(CLayoutElements const&) = delete;

private:
    CSkinUIElementsHandler* m_Handler;
};
}

/*
 * Turns the skin's grouping elements into layout cells: groups, tables and the cells that wrap a
 * widget. A group or table tag pushes its text style, builds a cell, applies and publishes its
 * options, hands the cell to the current parent or to the skin data, and then makes it the parent
 * for what follows. A table row instead adds itself to the handler's current table. The closing
 * tags run in the elements handler, which holds the stacks pushed here.
 */
#include "Vela/AppEngine/SkinUI/CLayoutElements.h"

#include "Vela/AppEngine/CPropertyPublisher.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CCharString.h"
#include "Vela/DataModel/TCaptureValueSubStructWrapper.h"
#include "Vela/GUI/CLightWidgetLayoutCell.h"
#include "Vela/GUI/CWidgetLayoutCell.h"
#include "Vela/Layout/CGroupLayoutCell.h"
#include "Vela/Layout/CTableLayoutCell.h"

#include <climits>
#include <cstring>

namespace Vela::AppEngine
{
namespace
{
using Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using DataModel::Objects::kParamTypeBoolean;
using DataModel::Objects::kParamTypeInteger;
using DataModel::Objects::kParamTypeReal;

// The size comes from a virtual base of ILayoutCell, which a member pointer of ILayoutCell
// cannot reach: the size fields are bound through CLayoutCell, where every cell has them.
using CSizeField = DataModel::TCaptureValueSubStructWrapper<Layout::CLayoutCell, IConstParamInfo, CParamInfo,
                                                            Core::C2DSize, int, int, Core::IEventProvider>;
using CPositionField = DataModel::TConstCaptureValueSubStructWrapper<Layout::ILayoutCell, IConstParamInfo, CParamInfo,
                                                                     Core::C2DPoint, int, Core::IEventProvider>;
using COffsetField = DataModel::TCaptureValueSubStructWrapper<Layout::ILayoutCell, IConstParamInfo, CParamInfo,
                                                              Core::C2DVector, int, int, Core::IEventProvider>;

// The place of a text in the list is its alignment value: left 0, center 1, right 2. ReadAlignment
// returns the same numbers, so the order must not change.
char const* const kHorizontalTexts = "left;center;right";
char const* const kVerticalTexts = "top;center;bottom";
char const* const kIntegerFormat = "%.0f";

// The range 0 to 2 needs exactly three texts, one for each value.
CPropertyDescription Enumeration(char const* label, char const* texts)
{
    return {label, kParamTypeInteger, 0.0, 2.0, texts, nullptr, std::nullopt};
}

// A number written without decimals.
CPropertyDescription Number(char const* label, int type, double min, double max)
{
    return {label, type, min, max, nullptr, kIntegerFormat, std::nullopt};
}

CPropertyDescription Integer(char const* label, double min, double max)
{
    return Number(label, kParamTypeInteger, min, max);
}

// The first text stands for false and the second for true. The label may be null, as for the
// widget cell's "visible".
CPropertyDescription Switch(char const* label, char const* texts)
{
    return {label, kParamTypeBoolean, 0.0, 1.0, texts, nullptr, std::nullopt};
}

// The extent of a cell's size, position and offset fields; offsets may be negative all the
// same, and no written value is clamped.
CPropertyDescription Extent(char const* label)
{
    return Integer(label, 0.0, INT_MAX);
}

// A range published from the element's "min_" and "max_" attributes, -100 to 100 by default.
CPropertyDescription Ranged(char const* label, IConstNamedAttributes const& attributes, char const* minName,
                            char const* maxName)
{
    return Integer(label, Containers::GetAttributeAsInt(attributes, minName, -100),
                   Containers::GetAttributeAsInt(attributes, maxName, 100));
}

// The first of the two words the attribute equals gives its value, else the default.
int ReadAlignment(IConstNamedAttributes const& attributes, char const* name, char const* first, char const* last,
                  int otherwise)
{
    // Any other text, "center" included, gives the caller's default. With "left" and "right" as
    // the two words, "right" gives 2, the third entry of the published texts.
    if (Containers::AttributeEquals(attributes, name, first))
        return 0;
    if (Containers::AttributeEquals(attributes, name, last))
        return 2;
    return otherwise;
}

Layout::ELayoutType ReadLayoutType(IConstNamedAttributes const& attributes)
{
    if (Containers::AttributeEquals(attributes, "layout_type", "row"))
        return Layout::kLayoutHorizontal;
    if (Containers::AttributeEquals(attributes, "layout_type", "layer_stack"))
        return Layout::kLayoutStack;
    return Layout::kLayoutVertical;
}

// The margins and spacing of a group: "h_margin" and "v_margin" default to "margin".
struct CGroupSpacing
{
    // With "margin" 4 and "h_margin" 10 the result is 10 across and 4 down. Spacing does not
    // follow the margin and is 0 when absent.
    explicit CGroupSpacing(IConstNamedAttributes const& attributes)
        : horizontal(Containers::GetAttributeAsInt(attributes, "h_margin",
                                                   Containers::GetAttributeAsInt(attributes, "margin", 0)))
        , vertical(Containers::GetAttributeAsInt(attributes, "v_margin",
                                                 Containers::GetAttributeAsInt(attributes, "margin", 0)))
        , spacing(Containers::GetAttributeAsInt(attributes, "spacing", 0))
    {
    }

    int horizontal;
    int vertical;
    int spacing;
};

// A fraction of the parent from a text that ends with the percent sign; nothing otherwise.
bool ReadPercentage(IConstNamedAttributes const& attributes, char const* name, float& fraction)
{
    char const* const text = attributes.GetValue(name);
    std::size_t const length = text != nullptr ? std::strlen(text) : 0;
    double percent = 0.0;
    // The length test comes first, so the last character of an empty text is not read. "50%" gives
    // 0.5 and "150%" gives 1.5, as no range is imposed. On failure the fraction keeps the caller's
    // value, which ReadRowOptions relies on.
    if (length == 0 || text[length - 1] != '%' || Core::CCharString::ParseDouble(text, percent) <= 0)
        return false;
    fraction = static_cast<float>(percent / 100.0);
    return true;
}

// Calls the setter only for a readable percentage, so a pixel size or an absent attribute leaves
// the placement options as they were.
template <class Setter>
void ReadRelativeSize(IConstNamedAttributes const& attributes, char const* name, Setter set)
{
    float fraction = 0.0f;
    if (ReadPercentage(attributes, name, fraction))
        set(fraction);
}

// A fixed "width" or "height" switches that dimension's following of the content off.
void ReadGroupSize(Layout::CBaseGroupLayoutCell& cell, IConstNamedAttributes const& attributes)
{
    // -1 marks an absent dimension, so a written -1 also means follow the content. Width 200 with
    // no height fixes the width at 200 and passes -1 for the height, already set to automatic.
    int const width = Containers::GetAttributeAsInt(attributes, "width", -1);
    int const height = Containers::GetAttributeAsInt(attributes, "height", -1);
    cell.SetAutoWidth(width == -1);
    cell.SetAutoHeight(height == -1);
    cell.SetFixedGroupSize(Core::C2DSize(width, height));
}

// "height" in pixels, or ending in "%" a fraction of the table; an unreadable one leaves the
// row automatic.
Layout::CTableLayoutCell::CRowOptions ReadRowOptions(IConstNamedAttributes const& attributes)
{
    Layout::CTableLayoutCell::CRowOptions options;
    if (!ReadPercentage(attributes, "height", options.relativeHeight))
    {
        // Reached for an absent text, an empty one, pixels, or a bad percentage such as "x%". The
        // last character is checked again so that a bad percentage is not read as pixels.
        char const* const text = attributes.GetValue("height");
        if (text != nullptr && text[0] != '\0' && text[std::strlen(text) - 1] != '%')
            options.height = Containers::GetAttributeAsInt(attributes, "height", -1);
    }
    options.flex = Containers::GetAttributeAsFloat(attributes, "flex", 0.0f);
    return options;
}

CPropertyPublisher MakePublisher(CSkinUIElementsHandler& handler, IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = handler.GetModelFactory();
    return CPropertyPublisher(factory.GetModel(), factory.GetReferences(), attributes);
}
}

// Keeps a pointer that the open methods use, so the handler must outlive this object.
CLayoutElements::CLayoutElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

// Open steps run on this object, close steps on the elements handler. The four group tags share
// one close step; TABLE and TABLE_ROW have their own, since a table is also pushed as the current
// table and a row does not go through OpenLayoutCell.
void CLayoutElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    struct CTag
    {
        char const* tag;
        bool (CLayoutElements::*open)(IConstNamedAttributes const&);
    };
    CTag const tags[] = {{"COLUMN", &CLayoutElements::OpenColumn},
                         {"ROW", &CLayoutElements::OpenRow},
                         {"CELL", &CLayoutElements::OpenCell},
                         {"LAYER_STACK", &CLayoutElements::OpenLayerStack}};
    for (CTag const& tag : tags)
    {
        AddElementHandler(parser, tag.tag, tag.open, *this);
        AddCloseElementHandler(parser, tag.tag, &CSkinUIElementsHandler::CloseLayout, *m_Handler);
    }
    AddElementHandler(parser, "TABLE", &CLayoutElements::OpenTable, *this);
    AddCloseElementHandler(parser, "TABLE", &CSkinUIElementsHandler::CloseTable, *m_Handler);
    AddElementHandler(parser, "TABLE_ROW", &CLayoutElements::OpenTableRow, *this);
    AddCloseElementHandler(parser, "TABLE_ROW", &CSkinUIElementsHandler::CloseTableRow, *m_Handler);
}

// COLUMN, ROW and LAYER_STACK fix the direction by their tag and do not consult "layout_type";
// CELL does, and is vertical without it.
bool CLayoutElements::OpenColumn(IConstNamedAttributes const& attributes)
{
    return OpenGroupLayout(attributes, Layout::kLayoutVertical);
}

bool CLayoutElements::OpenRow(IConstNamedAttributes const& attributes)
{
    return OpenGroupLayout(attributes, Layout::kLayoutHorizontal);
}

bool CLayoutElements::OpenLayerStack(IConstNamedAttributes const& attributes)
{
    return OpenGroupLayout(attributes, Layout::kLayoutStack);
}

bool CLayoutElements::OpenCell(IConstNamedAttributes const& attributes)
{
    return OpenGroupLayout(attributes, ReadLayoutType(attributes));
}

// The options are published with raw pointers to the cell while it is still owned here. Moving the
// owning pointer later does not move the cell, so those pointers stay valid.
bool CLayoutElements::OpenGroupLayout(IConstNamedAttributes const& attributes, Layout::ELayoutType type)
{
    m_Handler->PushTextStyle(attributes);
    CGroupSpacing const spacing(attributes);
    auto cell = std::make_unique<Layout::CGroupLayoutCell>(Containers::GetAttributeAsInt(attributes, "width", 0),
                                                           Containers::GetAttributeAsInt(attributes, "height", 0),
                                                           spacing.horizontal, spacing.vertical, spacing.spacing, type);
    bool const options = ParseGroupLayoutOptions(*cell, attributes);
    ReadGroupSize(*cell, attributes);
    // Runs even after a refused publication, so the cell is on the parent stack when the element's
    // children and closing tag arrive.
    bool const placed = OpenLayoutCell(std::move(cell), attributes);
    return options && placed;
}

bool CLayoutElements::OpenTable(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    CGroupSpacing const spacing(attributes);
    // The table takes separate gaps across and down: with "spacing" 5 and "h_spacing" 8 it gets 8
    // and 5. Its size starts at 0 by 0 and is settled by ReadGroupSize.
    auto table = std::make_unique<Layout::CTableLayoutCell>(
        0, 0, spacing.horizontal, spacing.vertical,
        Containers::GetAttributeAsInt(attributes, "h_spacing", spacing.spacing),
        Containers::GetAttributeAsInt(attributes, "v_spacing", spacing.spacing));
    // TABLE_ROW finds its table through this push, not through the parent cell. Ownership is
    // settled later, in OpenLayoutCell.
    m_Handler->PushTable(*table);
    // A table has no layout type, spacing or reflow to publish; a refused publication of its
    // group options does not fail the element.
    ParseGroupCellOptions(*table, attributes);
    ReadGroupSize(*table, attributes);
    return OpenLayoutCell(std::move(table), attributes);
}

bool CLayoutElements::OpenTableRow(IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    Layout::CTableLayoutCell* const table = m_Handler->GetTable();
    if (table == nullptr)
    {
        m_Handler->GetModelFactory().LogMessage(Core::IMessageLog::kError,
                                                "Cannot TABLE_ROW element outside a TABLE element.");
        return false;
    }
    Layout::ITableLayoutRow* const row = table->AddRow(ReadRowOptions(attributes));
    // Rows of the handler's root table are registered with the skin data as disconnectables; rows
    // of another table are not.
    if (table == m_Handler->GetRootTable())
        m_Handler->GetSkinData().AddDisconnectable(*row);
    return true;
}

// Settles who owns the cell. An ordinary parent that accepts it becomes the owner; under the root,
// without a parent, or when AddChild returns null, the skin data does. In each case the cell
// becomes the parent for the elements that follow.
bool CLayoutElements::OpenLayoutCell(std::unique_ptr<Layout::IGroupLayoutCell> cell,
                                     IConstNamedAttributes const& attributes)
{
    Layout::IGroupLayoutCell& opened = *cell;
    Layout::IGroupLayoutCell* const parent = m_Handler->GetParentCell();
    Layout::ILayoutOptions* options = nullptr;
    if (parent != nullptr)
    {
        // The skin data detaches and deletes what the root holds, so the root never owns it.
        bool const inRoot = parent == m_Handler->GetRootCell();
        // The last argument is 0 under the root and 1 elsewhere, and it goes with the release
        // below. The two must change together, or the cell ends up with two owners or none.
        options = parent->AddChild(&opened, Layout::CLayoutOptions(), inRoot ? 0 : 1);
        if (options != nullptr && !inRoot)
            cell.release();
    }
    // A cell that no parent took is only on the stack: the skin data keeps it for the skin.
    if (cell != nullptr)
        m_Handler->GetSkinData().AddLayoutCell(std::move(cell));
    bool const parsed = ParseLayoutOptions(options, attributes);
    m_Handler->PushParentCell(opened);
    return parsed;
}

// Handles the cell's place within its parent, not its content. A cell that no parent took has no
// such place, so there is nothing to set and that is no failure.
bool CLayoutElements::ParseLayoutOptions(Layout::ILayoutOptions* options, IConstNamedAttributes const& attributes)
{
    if (options == nullptr)
        return true;
    // The alignment already in the options is the fallback, so an element without "h_align" keeps
    // the one its placement started with.
    options->SetHAlign(ReadAlignment(attributes, "h_align", "left", "right", options->GetHAlign()));
    options->SetVAlign(ReadAlignment(attributes, "v_align", "top", "bottom", options->GetVAlign()));
    // Presence decides here, not value: an "h_position" of 0 is set, whereas an absent one leaves
    // the setter uncalled.
    if (attributes.GetValue("h_position") != nullptr)
        options->SetHPosition(Containers::GetAttributeAsInt(attributes, "h_position", 0));
    if (attributes.GetValue("v_position") != nullptr)
        options->SetVPosition(Containers::GetAttributeAsInt(attributes, "v_position", 0));
    // Only percentages count here, "50%" becoming 0.5; a pixel size is set on the cell itself, not
    // on its placement options.
    ReadRelativeSize(attributes, "width", [options](float width) { options->SetRelativeWidth(width); });
    ReadRelativeSize(attributes, "height", [options](float height) { options->SetRelativeHeight(height); });
    options->SetFlex(Containers::GetAttributeAsFloat(attributes, "flex", 0.0f));

    using COptions = Layout::ILayoutOptions;
    CPropertyPublisher const publisher = MakePublisher(*m_Handler, attributes);
    // The attributes are all applied by now. The chain stops at the first refused publication, so
    // "flex" is not published when "h_align" is refused.
    return publisher.Publish<TPublishedProperty<COptions, int>>("h_align", Enumeration("H Align", kHorizontalTexts),
                                                                options, &COptions::GetHAlign, &COptions::SetHAlign) &&
           publisher.Publish<TPublishedProperty<COptions, int>>("v_align", Enumeration("V Align", kVerticalTexts),
                                                                options, &COptions::GetVAlign, &COptions::SetVAlign) &&
           publisher.Publish<TPublishedProperty<COptions, float>>("flex", Number("Flex", kParamTypeReal, 0.0, 100.0),
                                                                  options, &COptions::GetFlex, &COptions::SetFlex);
}

// Serves tables, groups and widget cells alike, so it touches only what the common base offers.
// Attributes are applied first, then published in the order written; the first refusal ends the
// publishing and gives false.
bool CLayoutElements::ParseGroupCellOptions(Layout::CBaseGroupLayoutCell& cell, IConstNamedAttributes const& attributes)
{
    cell.SetInternalAlignment(ReadAlignment(attributes, "internal_h_align", "left", "right", 1),
                              ReadAlignment(attributes, "internal_v_align", "top", "bottom", 1));
    // Only "false" hides the cell; an absent attribute or another word shows it.
    cell.SetDisplayed(!Containers::AttributeEquals(attributes, "display", "false"));
    cell.SetOffset(Core::C2DVector(Containers::GetAttributeAsInt(attributes, "h_offset", 0),
                                   Containers::GetAttributeAsInt(attributes, "v_offset", 0)));

    using CGroup = Layout::IGroupLayoutCell;
    using CCell = Layout::ILayoutCell;
    using CSized = Layout::CLayoutCell;
    using Core::C2DPoint;
    using Core::C2DSize;
    using Core::C2DVector;
    // One object seen through three bases: each published property is typed on the class its
    // member pointers are written for, and the object pointer is passed as that class.
    CGroup* const group = &cell;
    CCell* const target = &cell;
    CSized* const sized = &cell;
    // The offsets are published from 0 whatever the element set.
    CPropertyDescription hOffset = Extent("Horizontal Offset");
    CPropertyDescription vOffset = Extent("Vertical Offset");
    hOffset.fixedDefault = 0.0;
    vOffset.fixedDefault = 0.0;
    CPropertyPublisher const publisher = MakePublisher(*m_Handler, attributes);
    // Width and height are components of one size, each written by its own setter, and carry the
    // size's change event. The positions are given no setter, so they are read-only. The offsets
    // share the getter and setter of the whole vector and differ in the component.
    return publisher.Publish<TPublishedProperty<CGroup, int>>(
               "h_margin", Ranged("H Margin", attributes, "min_h_margin", "max_h_margin"), group, &CGroup::GetHMargin,
               &CGroup::SetHMargin) &&
           publisher.Publish<TPublishedProperty<CGroup, int>>(
               "v_margin", Ranged("V Margin", attributes, "min_v_margin", "max_v_margin"), group, &CGroup::GetVMargin,
               &CGroup::SetVMargin) &&
           publisher.Publish<TPublishedProperty<CGroup, int>>("internal_h_align",
                                                              Enumeration("Internal H-Align", kHorizontalTexts), group,
                                                              &CGroup::GetHAlign, &CGroup::SetHAlign) &&
           publisher.Publish<TPublishedProperty<CGroup, int>>("internal_v_align",
                                                              Enumeration("Internal V-Align", kVerticalTexts), group,
                                                              &CGroup::GetVAlign, &CGroup::SetVAlign) &&
           publisher.Publish<TPublishedProperty<CCell, bool>>("display", Switch("Display", "false;true"), target,
                                                              &CCell::IsDisplayed, &CCell::SetDisplayed) &&
           publisher.Publish<CSizeField>("width", Extent("Width"), sized, &CSized::GetSize, &CSized::SetFixedWidth,
                                         &C2DSize::GetWidth, &C2DSize::SetWidth, &sized->GetSizeChangedEvent()) &&
           publisher.Publish<CSizeField>("height", Extent("Height"), sized, &CSized::GetSize, &CSized::SetFixedHeight,
                                         &C2DSize::GetHeight, &C2DSize::SetHeight, &sized->GetSizeChangedEvent()) &&
           publisher.Publish<CPositionField>("h_position", Extent("H Position"), target, &CCell::GetPosition,
                                             &C2DPoint::GetX, &target->GetPositionChangedEvent()) &&
           publisher.Publish<CPositionField>("v_position", Extent("V Position"), target, &CCell::GetPosition,
                                             &C2DPoint::GetY, &target->GetPositionChangedEvent()) &&
           publisher.Publish<COffsetField>("h_offset", hOffset, target, &CCell::GetOffset, &CCell::SetOffset,
                                           &C2DVector::GetDX, &C2DVector::SetDX) &&
           publisher.Publish<COffsetField>("v_offset", vOffset, target, &CCell::GetOffset, &CCell::SetOffset,
                                           &C2DVector::GetDY, &C2DVector::SetDY);
}

bool CLayoutElements::ParseGroupLayoutOptions(Layout::CGroupLayoutCell& cell, IConstNamedAttributes const& attributes)
{
    bool const parsed = ParseGroupCellOptions(cell, attributes);
    cell.SetReflow(Containers::AttributeEquals(attributes, "reflow", "true"));
    CPropertyPublisher const publisher = MakePublisher(*m_Handler, attributes);
    // Without an identifier the layout type, spacing and reflow are not published, and the result
    // is that of the base options. The reflow flag has been applied by then in either case.
    if (!parsed || !publisher.HasIdentifier())
        return parsed;
    using CGroup = Layout::CGroupLayoutCell;
    return publisher.Publish<TPublishedProperty<CGroup, Layout::ELayoutType>>(
               "layout_type", Enumeration("Layout", "horizontal;vertical;stack"), &cell, &CGroup::GetLayoutType,
               &CGroup::SetLayoutType) &&
           publisher.Publish<TPublishedProperty<CGroup, int>>(
               "spacing", Ranged("Spacing", attributes, "min_spacing", "max_spacing"), &cell, &CGroup::GetSpacing,
               &CGroup::SetSpacing) &&
           publisher.Publish<TPublishedProperty<CGroup, bool>>("reflow", Switch("Reflow", "Off;On"), &cell,
                                                               &CGroup::IsReflow, &CGroup::SetReflow);
}

// Builds the cell that wraps a widget and opens it like a group, without pushing a text style.
// Null reports a refused publication, but by then the cell is already placed and on the parent
// stack, so a caller must not take null to mean that no cell exists.
template <class Cell>
Cell* CLayoutElements::CreateLayoutCell(typename TCellWidget<Cell>::Type& widget,
                                        IConstNamedAttributes const& attributes, Core::C2DSize const& size,
                                        bool autoWidth, bool autoHeight, bool sizeGiven)
{
    CGroupSpacing const spacing(attributes);
    auto owned = std::make_unique<Cell>(widget, spacing.horizontal, spacing.vertical, spacing.spacing,
                                        ReadLayoutType(attributes));
    Cell& cell = *owned;
    cell.SetAutoWidth(autoWidth);
    cell.SetAutoHeight(autoHeight);
    // Skipped when both dimensions are automatic or the caller has no size. With automatic width,
    // fixed height and a size of 120 by 30, the whole size is passed, not the height alone.
    if ((!autoWidth || !autoHeight) && sizeGiven)
        cell.SetFixedGroupSize(size);
    bool const options = ParseGroupLayoutOptions(cell, attributes);
    bool const placed = OpenLayoutCell(std::move(owned), attributes);
    if (!options || !placed)
        return nullptr;
    CPropertyPublisher const publisher = MakePublisher(*m_Handler, attributes);
    // The reference is still good after the move, since the new owner holds the same object.
    // "visible" is the widget's visibility and is separate from "display", which is the cell's.
    bool const published = publisher.Publish<TPublishedProperty<Cell, bool>>(
        "visible", Switch(nullptr, "Hide;Show"), &cell, &Cell::IsWidgetVisible, &Cell::SetWidgetVisible);
    return published ? &cell : nullptr;
}

// The template body is in a source file, so other source files can link only to the cell types
// instantiated here. A new cell type needs its own line and a matching TCellWidget.
template GUI::CWidgetLayoutCell* CLayoutElements::CreateLayoutCell<GUI::CWidgetLayoutCell>(GUI::IWidget&,
                                                                                           IConstNamedAttributes const&,
                                                                                           Core::C2DSize const&, bool,
                                                                                           bool, bool);
template GUI::CLightWidgetLayoutCell* CLayoutElements::CreateLayoutCell<GUI::CLightWidgetLayoutCell>(
    GUI::ILightWidget&, IConstNamedAttributes const&, Core::C2DSize const&, bool, bool, bool);
}

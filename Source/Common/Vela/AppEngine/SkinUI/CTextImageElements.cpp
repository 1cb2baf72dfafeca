/*
 * Builds the text, edit box and picture elements of a skin. In the pre-parse pass the tags that
 * can refer to a string or parameter only declare its identifier; in the build pass each open
 * method pushes the text style, creates a widget on a placeholder model object, connects it to the
 * real one, applies the attributes and hands it to the handler for placement. Light widgets go
 * through AttachLightWidget, native edit boxes through AttachWidget. The class keeps no state
 * between elements beyond the borrowed handler, and CExtent gives the methods one common reading
 * of "width" and "height".
 */
#include "Vela/AppEngine/SkinUI/CTextImageElements.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/SkinUI/PlotElementSteps.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Vela/DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUIStringViewer.h"
#include "Vela/DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "Vela/DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "Vela/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/GUI/MacOSX/Widgets/CTextEditBoxBase.h"
#include "Vela/Graphics/CImageGraphics.h"
#include "Vela/Graphics/CTextDrawer.h"
#include "Vela/Graphics/CTextFormat.h"
#include "Vela/Graphics/ISharedBitmap.h"
#include "Vela/Graphics/ISharedImage.h"

#include <algorithm>
#include <memory>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using Containers::GetAttributeAsColor;
using DataModel::GUIWidgets::CGUIParamTextControl;
namespace PushableWidget = DataModel::GUIWidgets::PushableWidget;

// Each tag bound to a string or parameter is registered in both passes, so a new one of that kind
// needs an entry in RegisterBuildHandlers and in RegisterPreParseHandlers.
char const* const kTextTag = "TEXT";
char const* const kTextFieldTag = "TEXT_FIELD";
char const* const kParamTextTag = "PARAM_TEXT";
char const* const kParamTextControlTag = "PARAM_TEXT_CONTROL";
char const* const kParamTextEditBoxTag = "PARAM_TEXT_EDIT_BOX";
char const* const kTextEditBoxTag = "TEXT_EDIT_BOX";
char const* const kImageTag = "IMAGE";
char const* const kGroupBoxTag = "IMAGE_GROUP_BOX";
// An edit box's size where the skin gives none.
int const kEditBoxWidth = 100;
int const kEditBoxHeight = 20;
// The group box's pieces in their order.
char const* const kPieceSuffixes[] = {"_top_left", "_top",         "_top_right", "_left",        "_center",
                                      "_right",    "_bottom_left", "_bottom",    "_bottom_right"};

// The picture setters the image loader calls, onto the pieces of a group box.
class CGroupBoxPieces
{
public:
    // Gives the loader the setter names it expects and forwards the state index as the piece
    // index, so one image loader serves both stateful pictures and group box pieces.
    explicit CGroupBoxPieces(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics)
        : m_Graphics(graphics)
    {
    }
    void SetImage(int index, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask)
    {
        m_Graphics.SetPieceImage(index, image, mask);
    }
    void SetAlphaImage(int index, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                       unsigned char opacity)
    {
        m_Graphics.SetPieceAlphaImage(index, image, mask, opacity);
    }

private:
    // Belongs to the group box, so this adapter may be used only while the box lives.
    DataModel::GUIWidgets::CImageGroupBoxGraphics& m_Graphics;
};

// A "width" or "height": -1 when absent (or written as -1); any other negative one counts as 0.
struct CExtent
{
    // The default of -1 doubles as the mark for absence, which is why IsGiven needs no separate
    // flag.
    CExtent(Containers::IConstNamedAttributes const& attributes, char const* name)
        : value(Containers::GetAttributeAsInt(attributes, name, -1))
    {
    }

    bool IsGiven() const { return value != -1; }
    // With a measured value of 80, a width of 120 gives 120, a width of -5 gives 0, and a missing
    // width gives 80.
    int Or(int measured) const { return IsGiven() ? std::max(value, 0) : measured; }

    int value;
};
}

// Keeps a plain pointer, so the handler has to outlive this object and the parser callbacks
// registered on it.
CTextImageElements::CTextImageElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CTextImageElements::RegisterBuildHandlers()
{
    // Pairs a tag with its open method, so that the loop below can register both ends of every
    // element in the same way.
    struct CBuilder
    {
        char const* tag;
        bool (CTextImageElements::*open)(Containers::IConstNamedAttributes const&);
    };
    CBuilder const builders[] = {
        {kTextTag, &CTextImageElements::OpenText},
        {kTextFieldTag, &CTextImageElements::OpenTextField},
        {kParamTextTag, &CTextImageElements::OpenParamText},
        {kParamTextControlTag, &CTextImageElements::OpenParamTextControl},
        {kParamTextEditBoxTag, &CTextImageElements::OpenParamTextEditBox},
        {kTextEditBoxTag, &CTextImageElements::OpenTextEditBox},
        {kImageTag, &CTextImageElements::OpenImage},
        {kGroupBoxTag, &CTextImageElements::OpenImageGroupBox},
    };
    CSkinParser& parser = m_Handler->GetParser();
    for (CBuilder const& builder : builders)
    {
        AddElementHandler(parser, builder.tag, builder.open, *this);
        // All tags share one close handler, and it is called on m_Handler instead of this object.
        // Every open method must therefore leave the handler in the same shape: one PushTextStyle
        // and one attach call, on whichever path it takes.
        AddCloseElementHandler(parser, builder.tag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
    }
}

// IMAGE and IMAGE_GROUP_BOX are absent because their open methods bind no string or parameter and
// so have no identifier to declare.
void CTextImageElements::RegisterPreParseHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    for (char const* const tag : {kTextTag, kTextFieldTag, kTextEditBoxTag})
        AddElementHandler(parser, tag, &CTextImageElements::DeclareStringReference, *this);
    for (char const* const tag : {kParamTextTag, kParamTextControlTag, kParamTextEditBoxTag})
        AddElementHandler(parser, tag, &CTextImageElements::DeclareParamReference, *this);
}

// Chooses between two widgets. A non-empty "string_id" gives a viewer connected to a model string,
// and "value" is then not read; a missing or empty one gives a fixed label showing "value".
bool CTextImageElements::OpenText(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    char const* const stringId = attributes.GetValue("string_id");
    if (stringId != nullptr && *stringId != '\0')
    {
        // The viewer needs a string from the moment it is constructed, so it starts on the model's
        // placeholder until the connection supplies the named one.
        ModelObjects::CConstString& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderString();
        auto viewer = std::make_unique<DataModel::GUIWidgets::CGUIStringViewer>(placeholder, true);
        // Taken before the move because the pointer is empty afterwards and the order in which
        // call arguments are evaluated is not fixed. The object itself does not move, so the
        // reference still names the widget. The other open methods rely on this too.
        DataModel::GUIWidgets::CGUIStringViewer& built = *viewer;
        m_Handler->ConnectConstString(built.GetStringViewer(), attributes, nullptr);
        bool const layout = m_Handler->ApplyTextLayout(built.GetTextDrawer(), attributes);
        bool const placed = AttachText(std::move(viewer), built.GetTextDrawer(), attributes, false, false);
        return layout && placed;
    }
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    GUI::LightWidgets::CTextLightWidget& built = *label;
    char const* const value = attributes.GetValue("value");
    // A label without "value" gets an empty text, so no null pointer reaches SetValue.
    built.GetText().SetValue(value != nullptr ? value : "");
    bool const layout = m_Handler->ApplyTextLayout(built.GetTextDrawer(), attributes);
    // The label's text is already set when AttachText measures it, so the measured size is applied
    // even without a "width". The connected viewer above passes false, and its size is applied
    // only if the skin gives a width.
    bool const placed = AttachText(std::move(label), built.GetTextDrawer(), attributes, false, true);
    return layout && placed;
}

// Always connects to a string, with no fallback to a fixed text as in OpenText. The field is
// attached as mouse sensitive, and its control is registered as a capture source.
bool CTextImageElements::OpenTextField(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto field = std::make_unique<DataModel::GUIWidgets::CGUIStringEditableViewer>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderString(), true);
    DataModel::GUIWidgets::CGUIStringEditableViewer& built = *field;
    m_Handler->ConnectString(built.GetStringControl(), attributes, nullptr);
    bool const layout = m_Handler->ApplyTextLayout(built.GetTextDrawer(), attributes);
    bool const placed = AttachText(std::move(field), built.GetTextDrawer(), attributes, true, false);
    // Reached through the reference after the widget has been handed over, so it depends on the
    // widget still being alive once AttachText returns.
    m_Handler->GetSkinData().AddCaptureSource(built.GetStringControl());
    return layout && placed;
}

bool CTextImageElements::OpenParamText(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto text = std::make_unique<DataModel::GUIWidgets::CGUIParamTextWidget>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    DataModel::GUIWidgets::CGUIParamTextWidget& built = *text;
    m_Handler->ConnectConstParam(built.GetTextViewer(), attributes);
    bool const layout = m_Handler->ApplyTextLayout(built.GetTextDrawer(), attributes);
    // Set up before AttachText, so that the text is measured with its formatter already
    // configured.
    bool const format = m_Handler->GetModelFactory().ParseValueToText(built.GetTextViewer().GetFormatter(), attributes);
    bool const placed = AttachText(std::move(text), built.GetTextDrawer(), attributes, false, false);
    return layout && format && placed;
}

// Combines a control that edits a parameter with a viewer that shows it, and both are connected
// from the same attributes. It calls SizeText itself instead of AttachText, since colors, range
// and control settings are still to be applied between measuring and attaching.
bool CTextImageElements::OpenParamTextControl(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto control =
        std::make_unique<CGUIParamTextControl>(m_Handler->GetSkinData().GetModel().GetPlaceholderParam(), true);
    CGUIParamTextControl& built = *control;
    // The control and the viewer are separate connections. Without the second one the text would
    // stay on the placeholder while dragging changed the real parameter.
    m_Handler->ConnectParam(built.GetControl(), attributes, nullptr);
    m_Handler->ConnectConstParam(built.GetTextViewer(), attributes);
    DataModel::GUIWidgets::CTextControlGraphics& graphics = built.GetGraphics();
    bool const layout = m_Handler->ApplyTextLayout(graphics.GetTextDrawer(), attributes);
    bool const format = m_Handler->GetModelFactory().ParseValueToText(built.GetTextViewer().GetFormatter(), attributes);
    built.GetMouseControl().SetResetModifierKey(CWidgetAttributes::ReadResetModifierKey(attributes));
    Core::C2DSize const size = SizeText(graphics.GetTextDrawer(), attributes);
    // Hover defaults to the normal text, focus to hover and pushed to focus.
    Graphics::CRGBColor const normal = GetElementTextColor(*m_Handler);
    // Disabled falls back to the normal color and takes no part in the hover, focus and pushed
    // chain. If only "text_color_hover" is given, hover, focus and pushed all use it, while normal
    // and disabled keep the element's text color.
    Graphics::CRGBColor const disabled = GetAttributeAsColor(attributes, "text_color_disabled", normal);
    Graphics::CRGBColor const hover = GetAttributeAsColor(attributes, "text_color_hover", normal);
    Graphics::CRGBColor const focus = GetAttributeAsColor(attributes, "text_color_focus", hover);
    Graphics::CRGBColor const pushed = GetAttributeAsColor(attributes, "text_color_pushed", focus);
    graphics.SetStateTextColor(PushableWidget::kNormal, normal);
    graphics.SetStateTextColor(PushableWidget::kDisabled, disabled);
    graphics.SetStateTextColor(PushableWidget::kMouseOver, hover);
    graphics.SetStateTextColor(PushableWidget::kFocused, focus);
    graphics.SetStateTextColor(PushableWidget::kPushed, pushed);
    int const pixelRange = Containers::GetAttributeAsInt(attributes, "pixel_range", -1);
    // -1 means the skin gave no range, and the control then keeps its own.
    if (pixelRange != -1)
        built.SetPixelRange(pixelRange);
    // Only the exact word "horizontal" passes true; a missing attribute or any other word passes
    // false.
    built.SetOrientation(AttributeEquals(attributes, "orientation", "horizontal"));
    bool const settings =
        m_Handler->GetWidgetAttributes().ParseParamControlSettings(built.GetControl(), attributes, nullptr);
    bool const placed = m_Handler->AttachLightWidget(std::move(control), attributes, true, size, false, false,
                                                     CExtent(attributes, "width").IsGiven());
    return layout && format && settings && placed;
}

bool CTextImageElements::OpenParamTextEditBox(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto box = std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    DataModel::GUIWidgets::CGUISysParamTextEditBox& built = *box;
    m_Handler->ConnectParam(built.GetTextControl(), attributes, nullptr);
    // Done through the reference while the box is still owned here; SetUpTextEditBox takes the box
    // over on the next line.
    bool const format = m_Handler->GetModelFactory().ParseValueToText(built.GetFormatter(), attributes);
    bool const setUp = SetUpTextEditBox(std::move(box), attributes);
    m_Handler->GetSkinData().AddCaptureSource(built.GetCapture());
    return format && setUp;
}

bool CTextImageElements::OpenTextEditBox(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto box = std::make_unique<DataModel::GUIWidgets::CGUISysStringEditBox>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderString());
    DataModel::GUIWidgets::CGUISysStringEditBox& built = *box;
    m_Handler->ConnectString(built.GetStringControl(), attributes, nullptr);
    bool const setUp = SetUpTextEditBox(std::move(box), attributes);
    m_Handler->GetSkinData().AddCaptureSource(built.GetStringControl());
    return setUp;
}

// Shared by both native edit boxes. It takes ownership of the box, applies colors, border, font
// and notification, and attaches it last, since the box cannot be reached through this pointer
// after the move.
bool CTextImageElements::SetUpTextEditBox(std::unique_ptr<GUI::Widgets::CTextEditBoxBase> box,
                                          Containers::IConstNamedAttributes const& attributes)
{
    box->SetTextColor(GetElementTextColor(*m_Handler));
    // "background_color" is the field's background whether it is edited or not, unless
    // "background_edit_color" gives the one while editing.
    box->SetBackgroundColor(GetAttributeAsColor(attributes, "background_color", box->GetBackgroundColor()));
    // The current color is the default at each step, so a missing attribute changes nothing. With
    // only "background_color" both states get it; with only "background_edit_color" the resting
    // background keeps the box's own color; with both, the next call overrides this one.
    box->SetEditBackgroundColor(GetAttributeAsColor(attributes, "background_color", box->GetEditBackgroundColor()));
    box->SetEditBackgroundColor(
        GetAttributeAsColor(attributes, "background_edit_color", box->GetEditBackgroundColor()));
    // The border stays unless the skin says "false", whereas notifying on each change needs an
    // explicit "true".
    box->SetBordered(!AttributeEquals(attributes, "show_edges", "false"));
    box->SetFont(m_Handler->GetFont());
    box->SetNotifyOnChange(AttributeEquals(attributes, "change_on_type", "true"));
    bool const common = m_Handler->GetWidgetAttributes().ParseWidgetAttributes(*box, attributes);
    // A native field cannot take a negative size: such a side counts as empty.
    Core::C2DSize const size(CExtent(attributes, "width").Or(kEditBoxWidth),
                             CExtent(attributes, "height").Or(kEditBoxHeight));
    // Neither side is automatic, so the size computed above stands. With no attributes the box is
    // 100 by 20; a width of -5 alone makes it 0 by 20.
    bool const placed = m_Handler->AttachWidget(std::move(box), attributes, size, false, false, true);
    return common && placed;
}

bool CTextImageElements::OpenImage(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto picture = std::make_unique<GUI::LightWidgets::CBitmapLightWidget>();
    // Refers into the picture, which stays in place when its unique_ptr is moved into the attach
    // call.
    Graphics::CImageGraphics& graphics = picture->GetImageDrawer();
    {
        std::unique_ptr<Graphics::ISharedImage> image;
        std::unique_ptr<Graphics::ISharedBitmap> mask;
        bool const transparent = m_Handler->LoadNamedImage(attributes, "image", image, mask);
        // A missing image is no failure here: the widget is still attached, with no picture set,
        // and the result depends only on the placement.
        if (image != nullptr)
        {
            if (transparent)
                graphics.SetAlphaImage(*image, mask.get(), 255);
            else
                graphics.SetImage(*image, mask.get());
        }
    }
    bool const repeat = AttributeEquals(attributes, "repeat", "true");
    if (repeat)
        graphics.SetDrawMode(Graphics::CImageGraphics::kDrawRepeat);
    // Checked after "repeat" so that stretch wins the draw mode if both are set. The repeat flag
    // still decides below whether sides without a size are automatic.
    if (AttributeEquals(attributes, "stretch", "true"))
        graphics.SetDrawMode(Graphics::CImageGraphics::kDrawStretch);
    // Has to run after the image is set and before GetSize, which supplies the default for each
    // missing side. A picture of 64 by 32 with only a width of 128 is placed at 128 by 32.
    graphics.FitSizeToImage();
    CExtent const width(attributes, "width");
    CExtent const height(attributes, "height");
    Core::C2DSize const fitted = graphics.GetSize();
    Core::C2DSize const size(width.Or(fitted.GetWidth()), height.Or(fitted.GetHeight()));
    // A tiled picture fills what its layout gives it where the skin sets no size.
    return m_Handler->AttachLightWidget(std::move(picture), attributes, false, size, repeat && !width.IsGiven(),
                                        repeat && !height.IsGiven(), true);
}

bool CTextImageElements::OpenImageGroupBox(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto box = std::make_unique<DataModel::GUIWidgets::CGUIImageGroupBox>();
    DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics = box->GetGraphics();
    CGroupBoxPieces pieces(graphics);
    // Looks up one image per piece, the suffix table being read by piece index. The table must
    // therefore have an entry for every index below kPieceCount, in the order the graphics number
    // their pieces.
    for (int piece = 0; piece < DataModel::GUIWidgets::CImageGroupBoxGraphics::kPieceCount; ++piece)
        m_Handler->SetStateImage(pieces, attributes, {"image", kPieceSuffixes[piece]}, piece);
    if (AttributeEquals(attributes, "stretch", "true"))
        graphics.SetFillMode(Graphics::CImageGraphics::kDrawStretch);
    CExtent const width(attributes, "width");
    CExtent const height(attributes, "height");
    // A missing side starts at 0 and is flagged automatic in the call below, so the layout
    // determines it. A width of 300 alone gives 300 by 0 with automatic height.
    Core::C2DSize const size(width.Or(0), height.Or(0));
    bool const placed = m_Handler->AttachLightWidget(std::move(box), attributes, false, size, !width.IsGiven(),
                                                     !height.IsGiven(), true);
    if (width.IsGiven() && height.IsGiven())
        graphics.SetSize(size);
    return placed;
}

// Prepares the drawer and returns the size to place it with; each given side wins over the
// measured one. With a width of 200, no height and a text that measures 190 by 28 at that width,
// the result is 200 by 28. It changes the drawer's format and auto-size flags, so it has to follow
// ApplyTextLayout.
Core::C2DSize CTextImageElements::SizeText(Graphics::CTextDrawer& drawer,
                                           Containers::IConstNamedAttributes const& attributes)
{
    CExtent const width(attributes, "width");
    CExtent const height(attributes, "height");
    if (!width.IsGiven())
    {
        // A text sized to itself would otherwise break at every word.
        Graphics::CTextFormat format = drawer.GetTextFormat();
        // Clears only the word-break bit and keeps the other flags. The cast is needed because the
        // bitwise operators promote the value to int.
        format.m_Flags = static_cast<unsigned char>(format.m_Flags & ~Graphics::CTextFormat::kWordBreak);
        drawer.SetTextFormat(format);
    }
    drawer.SetAutoSize(!width.IsGiven(), !height.IsGiven());
    // A given width is passed as the width to measure against, so the height can allow for wrapped
    // lines. Without one, 0 is passed, which is why word breaking was switched off and auto-size
    // set first.
    Core::C2DSize const measured = drawer.MeasureText(width.Or(0), nullptr);
    return {width.Or(measured.GetWidth()), height.Or(measured.GetHeight())};
}

// Last step of the plain text elements: measures, then attaches with both sides non-automatic. A
// given "width" turns applySize on even where the caller passed false; a given "height" alone does
// not.
bool CTextImageElements::AttachText(std::unique_ptr<GUI::ILightWidget> widget, Graphics::CTextDrawer& drawer,
                                    Containers::IConstNamedAttributes const& attributes, bool mouseSensitive,
                                    bool applySize)
{
    Core::C2DSize const size = SizeText(drawer, attributes);
    return m_Handler->AttachLightWidget(std::move(widget), attributes, mouseSensitive, size, false, false,
                                        applySize || CExtent(attributes, "width").IsGiven());
}

// Records the identifier so that the build pass knows the model element is referred to. It answers
// true whatever the attributes hold, so an element without "string_id" does not fail the pre-parse
// pass.
bool CTextImageElements::DeclareStringReference(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "string_id");
    return true;
}

// Does the same for "param_id", which the three PARAM_TEXT tags use, and likewise never fails the
// pass.
bool CTextImageElements::DeclareParamReference(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_id");
    return true;
}
}

/*
 * Builds the widgets for two kinds of text, a picture and a nine-piece box. Each open callback
 * pushes a text style, creates a widget, sets it up from the attributes and gives it to the
 * elements handler, whose CloseWidget is registered as the matching close step. Because that close
 * pops handler entries, an open that places nothing must still leave entries for it. Both texts
 * pass through AttachText, which measures them before placing. A separate registration for the
 * pre-parse builds nothing and only notes the ids that texts refer to.
 */
#include "Vela/AppEngine/CTextImageElements.h"

#include "Vela/AppEngine/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/ISkinUI.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/DataModel/GUIWidgets/CGUIImageGroupBox.h"
#include "Vela/DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "Vela/GUI/LightWidgets/CBitmapLightWidget.h"
#include "Vela/GUI/LightWidgets/CTextLightWidget.h"
#include "Vela/Graphics/CImageGraphics.h"
#include "Vela/Graphics/CTextDrawer.h"
#include "Vela/Graphics/CTextFormat.h"
#include "Vela/Graphics/ISharedBitmap.h"
#include "Vela/Graphics/ISharedImage.h"
#include "Vela/Layout/IGroupLayoutCell.h"

#include <algorithm>
#include <memory>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;

char const* const kTextTag = "TEXT";
char const* const kParamTextTag = "PARAM_TEXT";
char const* const kImageTag = "IMAGE";
char const* const kGroupBoxTag = "IMAGE_GROUP_BOX";
// The group box's pieces in their order.
char const* const kPieceSuffixes[] = {"_top_left", "_top",         "_top_right", "_left",        "_center",
                                      "_right",    "_bottom_left", "_bottom",    "_bottom_right"};

// The picture setters the image loader calls, onto the pieces of a group box.
class CGroupBoxPieces
{
public:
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
    // Borrowed from the group box, so this adapter may be used only while the box exists.
    DataModel::GUIWidgets::CImageGroupBoxGraphics& m_Graphics;
};

// A "width" or "height": -1 when absent (or written as -1); any other negative one counts as 0.
struct CExtent
{
    CExtent(Containers::IConstNamedAttributes const& attributes, char const* name)
        : value(Containers::GetAttributeAsInt(attributes, name, -1))
    {
    }

    bool IsGiven() const { return value != -1; }
    // With a measured 80, an absent extent gives 80, a written 120 gives 120 and a written -5
    // gives 0.
    int Or(int measured) const { return IsGiven() ? std::max(value, 0) : measured; }

    int value;
};
}

CTextImageElements::CTextImageElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CTextImageElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kTextTag, &CTextImageElements::OpenText, *this);
    // Opens are bound to this object but closes to the handler, because closing concerns the
    // handler's stacks and needs nothing from here.
    AddCloseElementHandler(parser, kTextTag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
    AddElementHandler(parser, kParamTextTag, &CTextImageElements::OpenParamText, *this);
    AddCloseElementHandler(parser, kParamTextTag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
    AddElementHandler(parser, kImageTag, &CTextImageElements::OpenImage, *this);
    AddCloseElementHandler(parser, kImageTag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
    AddElementHandler(parser, kGroupBoxTag, &CTextImageElements::OpenImageGroupBox, *this);
    AddCloseElementHandler(parser, kGroupBoxTag, &CSkinUIElementsHandler::CloseWidget, *m_Handler);
}

void CTextImageElements::RegisterPreParseHandlers()
{
    // Only the two text elements refer to ids, so the picture elements have nothing to declare
    // here.
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kTextTag, &CTextImageElements::DeclareStringReference, *this);
    AddElementHandler(parser, kParamTextTag, &CTextImageElements::DeclareParamReference, *this);
}

bool CTextImageElements::OpenText(Containers::IConstNamedAttributes const& attributes)
{
    // Done before the string id is looked at, so a refused label has pushed its style just like an
    // accepted one.
    m_Handler->PushTextStyle(attributes);
    char const* const stringId = attributes.GetValue("string_id");
    if (stringId != nullptr && *stringId != '\0')
    {
        // A label of "value" would show a wrong text where the skin wants the string's: the
        // skin fails instead.
        LogElementError(m_Handler->GetModelFactory(), "Cannot create text, \"string_id\" is not supported.");
        PushStandInEntries();
        return false;
    }
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    // Ownership moves to AttachText below, in the same call that passes the drawer inside the
    // widget. This reference reaches the drawer whichever argument is evaluated first.
    GUI::LightWidgets::CTextLightWidget& built = *label;
    char const* const value = attributes.GetValue("value");
    built.GetText().SetValue(value != nullptr ? value : "");
    // The result is kept rather than returned at once: a label whose layout failed is still handed
    // over for placement, and the failure is reported afterwards.
    bool const layout = m_Handler->ApplyTextLayout(built.GetTextDrawer(), attributes);
    bool const placed = AttachText(std::move(label), built.GetTextDrawer(), attributes, true);
    return layout && placed;
}

bool CTextImageElements::OpenParamText(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto text = std::make_unique<DataModel::GUIWidgets::CGUIParamTextWidget>(
        m_Handler->GetSkinData().GetModel().GetPlaceholderParam());
    DataModel::GUIWidgets::CGUIParamTextWidget& built = *text;
    // Binding, layout and format all come before AttachText, because it measures the text that
    // they determine.
    m_Handler->ConnectConstParam(built.GetTextViewer(), attributes);
    bool const layout = m_Handler->ApplyTextLayout(built.GetTextDrawer(), attributes);
    bool const format = m_Handler->GetModelFactory().ParseValueToText(built.GetTextViewer().GetFormatter(), attributes);
    // Passing false leaves the cell without the measured size unless "width" is given, whereas
    // OpenText passes true and has it applied in both cases.
    bool const placed = AttachText(std::move(text), built.GetTextDrawer(), attributes, false);
    return layout && format && placed;
}

bool CTextImageElements::OpenImage(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->PushTextStyle(attributes);
    auto picture = std::make_unique<GUI::LightWidgets::CBitmapLightWidget>();
    Graphics::CImageGraphics& graphics = picture->GetImageDrawer();
    {
        std::unique_ptr<Graphics::ISharedImage> image;
        std::unique_ptr<Graphics::ISharedBitmap> mask;
        bool const transparent = m_Handler->LoadNamedImage(attributes, "image", image, mask);
        // Without an image the picture stays empty but is still attached below, so a missing image
        // alone does not make this method return false.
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
    // Tested after "repeat", so stretching wins when both are "true". The repeat flag still counts
    // further down, where it lets the picture fill a direction without a size.
    if (AttributeEquals(attributes, "stretch", "true"))
        graphics.SetDrawMode(Graphics::CImageGraphics::kDrawStretch);
    // Needs the image set above, and must run before GetSize, whose result stands in for an absent
    // extent.
    graphics.FitSizeToImage();
    CExtent const width(attributes, "width");
    CExtent const height(attributes, "height");
    Core::C2DSize const fitted = graphics.GetSize();
    // For a picture fitted to 64 by 32, a "width" of 100 and no "height" give 100 by 32.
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
    // The piece number selects both the suffix and the slot: 4 pairs "image" with "_center" and
    // targets piece 4. The suffix table needs an entry for each number below kPieceCount, in the
    // same order as the pieces.
    for (int piece = 0; piece < DataModel::GUIWidgets::CImageGroupBoxGraphics::kPieceCount; ++piece)
        m_Handler->SetStateImage(pieces, attributes, {"image", kPieceSuffixes[piece]}, piece);
    if (AttributeEquals(attributes, "stretch", "true"))
        graphics.SetFillMode(Graphics::CImageGraphics::kDrawStretch);
    CExtent const width(attributes, "width");
    CExtent const height(attributes, "height");
    // An absent extent is 0 here, and the flags passed below mark it as left to the layout. A
    // "width" of 200 alone gives 200 by 0, with only the height flagged.
    Core::C2DSize const size(width.Or(0), height.Or(0));
    bool const placed = m_Handler->AttachLightWidget(std::move(box), attributes, false, size, !width.IsGiven(),
                                                     !height.IsGiven(), true);
    // If either extent is absent, size holds a 0 that merely fills the gap, so it is not passed on
    // to the graphics.
    if (width.IsGiven() && height.IsGiven())
        graphics.SetSize(size);
    return placed;
}

bool CTextImageElements::AttachText(std::unique_ptr<GUI::ILightWidget> widget, Graphics::CTextDrawer& drawer,
                                    Containers::IConstNamedAttributes const& attributes, bool applySize)
{
    CExtent const width(attributes, "width");
    CExtent const height(attributes, "height");
    if (!width.IsGiven())
    {
        // A text sized to itself would otherwise break at every word.
        Graphics::CTextFormat format = drawer.GetTextFormat();
        // Clears the word-break bit and keeps the other flags. The operators work in int, hence
        // the cast back. The format is a local copy, so it takes effect only through
        // SetTextFormat.
        format.m_Flags = static_cast<unsigned char>(format.m_Flags & ~Graphics::CTextFormat::kWordBreak);
        drawer.SetTextFormat(format);
    }
    drawer.SetAutoSize(!width.IsGiven(), !height.IsGiven());
    // Comes after the format and automatic sizing are set, so the drawer is measured as it will be
    // used. If the result is 80 by 14 and only a "height" of 20 is given, the size becomes 80 by
    // 20.
    Core::C2DSize const measured = drawer.MeasureText(width.Or(0), nullptr);
    Core::C2DSize const size(width.Or(measured.GetWidth()), height.Or(measured.GetHeight()));
    return m_Handler->AttachLightWidget(std::move(widget), attributes, false, size, false, false,
                                        applySize || width.IsGiven());
}

void CTextImageElements::PushStandInEntries()
{
    // CloseWidget pops a host entry and a parent cell: these keep the enclosing element's.
    m_Handler->PushHost({});
    // The current cell is pushed a second time, so the close removes the duplicate and the
    // enclosing element keeps its own. Without a parent cell there is nothing to duplicate.
    if (Layout::IGroupLayoutCell* const cell = m_Handler->GetParentCell())
        m_Handler->PushParentCell(*cell);
}

bool CTextImageElements::DeclareStringReference(Containers::IConstNamedAttributes const& attributes)
{
    // Noting the id is separate from building: OpenText decides later whether the label can be
    // made, so this step does not judge the attribute.
    m_Handler->GetModelFactory().AddReferencedId(attributes, "string_id");
    return true;
}

bool CTextImageElements::DeclareParamReference(Containers::IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "param_id");
    return true;
}
}

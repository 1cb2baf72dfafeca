/*
 * Carries a plot element from its attributes to its place in the skin: the size read first travels
 * in a CPlotSize to the placement, which hands it to both the drawer and the attachment of the
 * widget.
 */
#include "Vela/AppEngine/SkinUI/PlotElementSteps.h"

#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/GUI/ILightWidget.h"
#include "Vela/Graphics/I2DGraphics.h"

namespace Vela::AppEngine
{
CPlotSize ReadPlotSize(Containers::IConstNamedAttributes const& attributes)
{
    int const width = Containers::GetAttributeAsInt(attributes, "width", -1);
    int const height = Containers::GetAttributeAsInt(attributes, "height", -1);
    CPlotSize size;
    // Only -1 makes a side automatic: a width of 300 with no height gives 300 x 0 with autoHeight
    // set. A written 0 also gives 0, so the flags alone tell the two apart.
    size.autoWidth = width == -1;
    size.autoHeight = height == -1;
    size.size = Core::C2DSize(size.autoWidth ? 0 : width, size.autoHeight ? 0 : height);
    return size;
}

Graphics::CRGBColor GetElementTextColor(CSkinUIElementsHandler const& handler)
{
    // The handler keeps red in the low byte, then green, then blue.
    std::uint32_t const color = handler.GetTextColor();
    // For example 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF; the top byte is ignored.
    return Graphics::CRGBColor(static_cast<unsigned char>(color & 0xFF),
                               static_cast<unsigned char>((color >> 8) & 0xFF),
                               static_cast<unsigned char>((color >> 16) & 0xFF));
}

CPropertyPublisher MakePlotPublisher(CSkinUIElementsHandler& handler,
                                     Containers::IConstNamedAttributes const& attributes)
{
    CSkinModelFactory& factory = handler.GetModelFactory();
    return CPropertyPublisher(factory.GetModel(), factory.GetReferences(), attributes);
}

CPropertyDescription MakeSwitchDescription(char const* texts)
{
    return {nullptr, DataModel::Objects::kParamTypeBoolean, 0.0, 1.0, texts, nullptr, std::nullopt};
}

bool PlacePlot(CSkinUIElementsHandler& handler, std::unique_ptr<GUI::ILightWidget> widget,
               Containers::IConstNamedAttributes const& attributes, CPlotSize const& size)
{
    // The drawer must get its size while this pointer still holds the widget, since the next
    // statement gives it away.
    widget->GetDrawer()->SetSize(size.size);
    return handler.AttachLightWidget(std::move(widget), attributes, false, size.size, size.autoWidth, size.autoHeight,
                                     true);
}
}

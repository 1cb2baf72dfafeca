#pragma once

#include "Vela/AppEngine/CPropertyPublisher.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/Containers/INamedAttributes.h"
#include "Vela/Graphics/CRGBColor.h"

#include <climits>
#include <memory>

namespace Vela::GUI
{
class ILightWidget;
}

// The steps that the plot elements of a skin share (curve graphs, grids, scales, rulers and
// colour maps): the element's colour defaults, the initial size, the published extra pixels
// of a zoomed drawer and the placement of the plot.
// Thread: the one that builds the skin; no lock.
namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// What "width" and "height" ask for: -1 (absent or unreadable) gives 0 and an automatic side.
struct CPlotSize
{
    Core::C2DSize size;
    bool autoWidth = true;
    bool autoHeight = true;
};

CPlotSize ReadPlotSize(Containers::IConstNamedAttributes const& attributes);

// The element's text colour, the default of its colour attributes.
Graphics::CRGBColor GetElementTextColor(CSkinUIElementsHandler const& handler);

// The element's publisher of properties under its "id".
CPropertyPublisher MakePlotPublisher(CSkinUIElementsHandler& handler,
                                     Containers::IConstNamedAttributes const& attributes);

// The description of a published on/off property whose value texts are the two words.
CPropertyDescription MakeSwitchDescription(char const* texts);

// ".x_extra_pixels" and ".y_extra_pixels": read-only, following the drawer's
// extra-pixels-changed event. Both are tried; false when the model refused one. Drawer: a
// plot drawer with GetXExtraPixels, GetYExtraPixels and GetExtraPixelsChangedEvent.
template <class Drawer>
bool PublishExtraPixels(CPropertyPublisher const& publisher, Drawer& drawer)
{
    using CExtraPixels = TConstPublishedProperty<Drawer, double>;
    CPropertyDescription const pixels{
        nullptr, DataModel::Objects::kParamTypeInteger, 0.0, INT_MAX, nullptr, nullptr, std::nullopt};
    bool const x = publisher.Publish<CExtraPixels>("x_extra_pixels", pixels, &drawer, &Drawer::GetXExtraPixels,
                                                   &drawer.GetExtraPixelsChangedEvent());
    bool const y = publisher.Publish<CExtraPixels>("y_extra_pixels", pixels, &drawer, &Drawer::GetYExtraPixels,
                                                   &drawer.GetExtraPixelsChangedEvent());
    return x && y;
}

// The last steps of a plot element: the size goes to the widget's drawer, then the widget is
// placed, ignoring the mouse unless "mouse_sensitive" is "true", with the size applied.
// The placement's answer.
bool PlacePlot(CSkinUIElementsHandler& handler, std::unique_ptr<GUI::ILightWidget> widget,
               Containers::IConstNamedAttributes const& attributes, CPlotSize const& size);
}

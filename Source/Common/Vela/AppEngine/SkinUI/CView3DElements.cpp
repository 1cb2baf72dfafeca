/*
 * Builds the skin's 3D views and the grids, curves and colour surfaces drawn in them. A view makes
 * an empty composite as the root of its tree and pushes it as the handler's current 3D parent; an
 * object element looks that parent up, adds its object there and pushes the object in turn, so
 * nesting in the skin becomes nesting in the tree. Objects are constructed on the model's
 * placeholders and bound once they are in the tree. Settings that can change later are also
 * published as properties, and the pre-parse handlers declare references before anything is built.
 */
#include "Vela/AppEngine/SkinUI/CView3DElements.h"

#include "Vela/AppEngine/ElementHandlerSupport.h"
#include "Vela/AppEngine/ISkinModel.h"
#include "Vela/AppEngine/SkinUI/CGraphElements.h"
#include "Vela/AppEngine/SkinUI/CSkinUIElementsHandler.h"
#include "Vela/AppEngine/SkinUI/CWidgetAttributes.h"
#include "Vela/AppEngine/SkinUI/ISkinUI.h"
#include "Vela/AppEngine/SkinUI/PlotElementSteps.h"
#include "Vela/AppEngine/TPublishedProperty.h"
#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/IDisconnect.h"
#include "Vela/Core/IMessageLog.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/GUIWidgets/C3DColorSurface.h"
#include "Vela/DataModel/GUIWidgets/C3DGrid.h"
#include "Vela/DataModel/GUIWidgets/C3DXYZCurves.h"
#include "Vela/DataModel/Objects/CStringInfo.h"
#include "Vela/GUI/OpenGL/C3DCompositeObject.h"
#include "Vela/GUI/OpenGL/C3DObjectBase.h"
#include "Vela/GUI/OpenGL/CGUI3DObjectViewer.h"

#include <climits>
#include <string>
#include <utility>

namespace Vela::AppEngine
{
namespace
{
using Containers::AttributeEquals;
using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::GUIWidgets::C3DXYZCurves;
using DataModel::GUIWidgets::E3DDrawStyle;
using GUI::OpenGL::CGUI3DObjectViewer;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;

using CViewText =
    DataModel::TConstCaptureValueWrapper<GUI::OpenGL::COpenGLWidgetBase, DataModel::Objects::IConstStringInfo,
                                         DataModel::Objects::CStringInfo, char const*, Core::IEventProvider>;

// Each tag is used for the build, close and pre-parse registrations, which must agree on the
// spelling.
char const* const kView3DTag = "VIEW_3D";
char const* const kGrid3DTag = "GRID_3D";
char const* const kXYCurves3DTag = "XY_CURVES_3D";
char const* const kColorSurface3DTag = "COLOR_SURFACE_3D";

// A component of the viewpoint: its attribute, its published name, its default, its range and
// the view's operations.
struct CViewpointComponent
{
    char const* name;
    // Used when the attribute is absent. It should lie between min and max, the range published
    // for the same component: -2 for "transform.tz" lies within -20 to 0.
    float home;
    double min;
    double max;
    // Pointers to members let one loop set up, and another publish, all the components. A new
    // component needs only a new row in the table, and the pre-parse step picks it up too.
    void (COpenGLWidget::*setDefault)(float);
    float (COpenGLWidget::*get)() const;
    void (COpenGLWidget::*set)(float);
    Core::IEventProvider& (COpenGLWidget::*changed)();
};

// In the order of publication: the rotations, then the translations.
CViewpointComponent const kViewpoint[] = {
    {"transform.rx", 0.0f, -180.0, 180.0, &COpenGLWidget::SetDefaultRx, &COpenGLWidget::GetRx, &COpenGLWidget::SetRx,
     &COpenGLWidget::GetRxChangedEvent},
    {"transform.ry", 0.0f, -180.0, 180.0, &COpenGLWidget::SetDefaultRy, &COpenGLWidget::GetRy, &COpenGLWidget::SetRy,
     &COpenGLWidget::GetRyChangedEvent},
    {"transform.rz", 0.0f, -180.0, 180.0, &COpenGLWidget::SetDefaultRz, &COpenGLWidget::GetRz, &COpenGLWidget::SetRz,
     &COpenGLWidget::GetRzChangedEvent},
    {"transform.tx", 0.0f, -10.0, 10.0, &COpenGLWidget::SetDefaultTx, &COpenGLWidget::GetTx, &COpenGLWidget::SetTx,
     &COpenGLWidget::GetTxChangedEvent},
    {"transform.ty", 0.0f, -10.0, 10.0, &COpenGLWidget::SetDefaultTy, &COpenGLWidget::GetTy, &COpenGLWidget::SetTy,
     &COpenGLWidget::GetTyChangedEvent},
    {"transform.tz", -2.0f, -20.0, 0.0, &COpenGLWidget::SetDefaultTz, &COpenGLWidget::GetTz, &COpenGLWidget::SetTz,
     &COpenGLWidget::GetTzChangedEvent},
};

// The ratios are simpler than the viewpoint: they have no default to return to and no change
// event, so they are set directly and published without one.
struct CRatio
{
    char const* name;
    float (COpenGLWidget::*get)() const;
    void (COpenGLWidget::*set)(float);
};

CRatio const kRatios[] = {
    {"x_ratio", &COpenGLWidget::GetXRatio, &COpenGLWidget::SetXRatio},
    {"y_ratio", &COpenGLWidget::GetYRatio, &COpenGLWidget::SetYRatio},
    {"z_ratio", &COpenGLWidget::GetZRatio, &COpenGLWidget::SetZRatio},
};

struct CViewTextProperty
{
    char const* name;
    // A getter of the base widget class, as CViewText wraps a COpenGLWidgetBase and not the
    // derived viewer.
    char const* (GUI::OpenGL::COpenGLWidgetBase::*get)() const;
};

CViewTextProperty const kViewTexts[] = {
    {"vendor", &GUI::OpenGL::COpenGLWidgetBase::GetGLVendor},
    {"renderer", &GUI::OpenGL::COpenGLWidgetBase::GetGLRenderer},
    {"version", &GUI::OpenGL::COpenGLWidgetBase::GetGLVersion},
};

CPropertyDescription MakeRealDescription(double min, double max)
{
    // Only the range varies between the real properties here; the remaining fields stay null or
    // empty.
    return {nullptr, DataModel::Objects::kParamTypeReal, min, max, nullptr, nullptr, std::nullopt};
}

// The attribute's colour as the three bytes the 3D objects take.
template <class Object, class Setter>
void SetColor(Object& object, Setter setter, IConstNamedAttributes const& attributes, char const* name,
              Graphics::CRGBColor const& fallback)
{
    Graphics::CRGBColor const color = Containers::GetAttributeAsColor(attributes, name, fallback);
    (object.*setter)(color.GetRed(), color.GetGreen(), color.GetBlue());
}

E3DDrawStyle ReadDrawStyle(IConstNamedAttributes const& attributes)
{
    if (AttributeEquals(attributes, "draw_style", "points"))
        return DataModel::GUIWidgets::k3DDrawPoints;
    if (AttributeEquals(attributes, "draw_style", "wireframe"))
        return DataModel::GUIWidgets::k3DDrawWireframe;
    // Reached for "solid", for a missing attribute and for an unknown word, so a misspelt style
    // draws solid instead of failing the element.
    return DataModel::GUIWidgets::k3DDrawSolid;
}

// Holds a 3D object that an element of a collection item made in a 3D tree the item does not
// own: that of the view where the collection stands, which outlives the item. The tree owns the
// holder; the item's skin data lets the object go when the item goes (after its bindings were
// reset to the item's placeholders, before the item's model dies), and the holder then draws
// nothing. The skin's model, and with it every item, goes before the skin's widgets.
// Thread: GUI, except where I3DObject says otherwise.
class C3DItemObjectHolder final : public GUI::OpenGL::C3DObjectBase, public Core::IDisconnect
{
public:
    // Takes the object and passes its changes on.
    explicit C3DItemObjectHolder(std::unique_ptr<I3DObject> object)
        : m_Object(std::move(object))
        , m_ObjectChange(&m_Object->GetChangedEvent(), &GetChangeCommand())
    {
    }

    // Deletes the object and redraws what is left.
    void Disconnect() override
    {
        // A second call finds no object and does nothing, so no further redraw is asked for.
        if (m_Object == nullptr)
            return;
        // The subscription listens to an event that belongs to the object, so it has to end before
        // the object is deleted.
        m_ObjectChange.Reset();
        m_Object.reset();
        // Comes last, so that a redraw it causes already finds the object gone.
        OnChildChanged();
    }

protected:
    // The object, while there is one and it is visible.
    void DrawContent(GUI::OpenGL::I3DDrawing& drawing) override
    {
        // Visibility is asked of the object on each draw, because the "visible" attribute and
        // property act on the object and not on this holder.
        if (m_Object != nullptr && m_Object->IsVisible())
            m_Object->Draw(drawing);
    }

private:
    // Must stay declared before the subscription. The constructor reads the change event from this
    // member, and members are destroyed in reverse order, so the subscription ends while the
    // object still exists.
    std::unique_ptr<I3DObject> m_Object;
    Core::CSubscription m_ObjectChange;
};
}

CView3DElements::CView3DElements(CSkinUIElementsHandler& handler)
    : m_Handler(&handler)
{
}

void CView3DElements::RegisterBuildHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    AddElementHandler(parser, kView3DTag, &CView3DElements::OpenView3D, *this);
    AddElementHandler(parser, kGrid3DTag, &CView3DElements::OpenGrid3D, *this);
    AddElementHandler(parser, kXYCurves3DTag, &CView3DElements::OpenXYCurves3D, *this);
    AddElementHandler(parser, kColorSurface3DTag, &CView3DElements::OpenColorSurface3D, *this);
    // The close steps belong to the elements handler, which keeps the stacks that the open steps
    // push on. That is why they are registered on it and not on this class.
    AddCloseElementHandler(parser, kView3DTag, &CSkinUIElementsHandler::CloseView3D, *m_Handler);
    for (char const* const tag : {kGrid3DTag, kXYCurves3DTag, kColorSurface3DTag})
        AddCloseElementHandler(parser, tag, &CSkinUIElementsHandler::Close3DObject, *m_Handler);
}

void CView3DElements::RegisterPreParseHandlers()
{
    CSkinParser& parser = m_Handler->GetParser();
    CGraphElements& graphs = m_Handler->GetGraphElements();
    AddElementHandler(parser, kView3DTag, &CView3DElements::DeclareView3DReferences, *this);
    // Grids and curves declare their references through the graph elements' own handlers, so a
    // change to those handlers affects the 3D tags as well. Only the view and the surface have
    // their own step here.
    AddElementHandler(parser, kGrid3DTag, &CGraphElements::DeclareGridReferences, graphs);
    AddElementHandler(parser, kXYCurves3DTag, &CGraphElements::DeclareXYCurvesReferences, graphs);
    AddElementHandler(parser, kColorSurface3DTag, &CView3DElements::DeclareSurfaceReference, *this);
}

bool CView3DElements::OpenView3D(IConstNamedAttributes const& attributes)
{
    // Pushed before the test for an outer view, so the refused and the accepted element both leave
    // exactly one text style on the stack.
    m_Handler->PushTextStyle(attributes);
    if (I3DObject* const outer = m_Handler->Get3DParent())
    {
        m_Handler->GetModelFactory().LogMessage(Core::IMessageLog::kError,
                                                "Cannot instantiate a 3D viewer within another");
        // CloseView3D pops a 3D parent, a host entry and a parent cell: these keep the
        // enclosing ones, so that what the element holds and what follows it stay where they
        // were.
        m_Handler->Push3DParent(*outer);
        // Pushes the current host a second time, so popping it on close brings back the same host.
        m_Handler->PushHost(m_Handler->GetHost());
        if (Layout::IGroupLayoutCell* const cell = m_Handler->GetParentCell())
            m_Handler->PushParentCell(*cell);
        return false;
    }
    auto root = std::make_unique<GUI::OpenGL::C3DCompositeObject>();
    // The root is pushed while it is still at hand. Moving the unique_ptr into the viewer on the
    // next line does not move the composite itself, so the pushed reference stays good while the
    // viewer keeps it.
    m_Handler->Push3DParent(*root);
    auto view = std::make_unique<CGUI3DObjectViewer>(std::move(root));
    // A missing ratio counts as 1, so a view without these attributes gets the same ratio on all
    // three axes.
    for (CRatio const& ratio : kRatios)
        ((*view).*ratio.set)(Containers::GetAttributeAsFloat(attributes, ratio.name, 1.0f));
    for (CViewpointComponent const& component : kViewpoint)
        ((*view).*component.setDefault)(Containers::GetAttributeAsFloat(attributes, component.name, component.home));
    // Has to follow the loop, so that the reset works with the defaults just read. With only
    // "transform.rx" set to 30, for example, the defaults are 30 for that rotation, 0 for the
    // other rotations and for x and y, and -2 for "transform.tz".
    view->ResetView();
    CPlotSize const size = ReadPlotSize(attributes);
    view->SetSize(size.size);
    bool const persistent = AttributeEquals(attributes, "persistent_viewpoint", "true");

    // Results are gathered with &=, which evaluates its right side even when the flag is already
    // false. One failed property therefore does not keep the later ones from being published, but
    // the element still answers false.
    bool published = true;
    // Without an identifier there is no name to publish under, so the view is built and placed but
    // has no properties, and its capture is not registered.
    if (HasElementIdentifier(attributes))
    {
        CSkinModelFactory& factory = m_Handler->GetModelFactory();
        CPropertyPublisher const publisher = MakePlotPublisher(*m_Handler, attributes);
        for (CRatio const& ratio : kRatios)
            published &= publisher.Publish<TPublishedProperty<COpenGLWidget, float>>(
                ratio.name, MakeRealDescription(0.0, 1.0), view.get(), ratio.get, ratio.set);
        // One capture serves the whole view: all six viewpoint properties are given the same begin
        // and end events.
        Core::ICapture& capture = view->GetCapture();
        m_Handler->GetSkinData().AddCaptureSource(capture);
        std::string const identifier = attributes.GetValue("id");
        for (CViewpointComponent const& component : kViewpoint)
        {
            // The properties keep the plain address of the view. It stays valid when the
            // unique_ptr is moved into AttachWidget below.
            published &= publisher.Publish<TPublishedProperty<COpenGLWidget, float>>(
                component.name, MakeRealDescription(component.min, component.max), view.get(), component.get,
                component.set, nullptr, nullptr, &((*view).*component.changed)(),
                &capture.GetBeginCaptureEventProvider(), &capture.GetEndCaptureEventProvider());
            // The full name is the identifier, a dot and the component: for "id" "scope" the first
            // is "scope.transform.rx". DeclareView3DReferences builds the same names, and the two
            // must stay in step.
            if (persistent)
                factory.AddPersistentId((identifier + "." + component.name).c_str());
        }
        for (CViewTextProperty const& text : kViewTexts)
        {
            // Texts take the plain reference test: the name itself, no sub-objects.
            std::string const name = identifier + "." + text.name;
            int const flags = factory.GetReferences().GetReferenceFlags(name.c_str());
            // No one refers to this text, so no wrapper is made for it.
            if (flags == 0)
                continue;
            auto wrapper = std::make_unique<CViewText>(view.get(), text.get);
            wrapper->GetWritableInfo().SetName(name.c_str());
            // The name is set before this call because release() gives the wrapper up; it must not
            // be touched through the unique_ptr afterwards.
            published &= factory.GetModel().AddConstStringWrapper(name.c_str(), wrapper.release(), flags, true);
        }
    }
    // Must run before the view is moved away on the next statement. Its result is only stored, so
    // a view with bad attributes is still attached and the failure is reported at the end.
    bool const common = m_Handler->GetWidgetAttributes().ParseWidgetAttributes(*view, attributes);
    bool const placed =
        m_Handler->AttachWidget(std::move(view), attributes, size.size, size.autoWidth, size.autoHeight, true);
    return published && common && placed;
}

bool CView3DElements::OpenGrid3D(IConstNamedAttributes const& attributes)
{
    I3DObject* const parent = Require3DParent();
    if (parent == nullptr)
        return false;
    // One placeholder stands in for all three axes until ConnectParamInfo binds each of them.
    DataModel::Objects::IConstParamInfo const& placeholder =
        m_Handler->GetSkinData().GetModel().GetPlaceholderParam().GetInfo();
    auto created = std::make_unique<C3DGrid>(placeholder, placeholder, placeholder);
    C3DGrid& grid = *created;
    // Hands the grid to the tree and makes it the current 3D parent. The reference taken just
    // before is the way to reach it from here on.
    AddObject(*parent, std::move(created));
    bool const shared = Apply3DObjectAttributes(grid, attributes);
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    bool settings = true;
    std::pair<char const*, DataModel::Controls::CParamViewerConfig*> const axes[] = {
        {"x_", &grid.GetXAxisConfig()}, {"y_", &grid.GetYAxisConfig()}, {"z_", &grid.GetZAxisConfig()}};
    // The prefix keeps the three axes apart within one element: the same settings are read under
    // "x_", then "y_", then "z_". A failed axis does not stop the others from being set up and
    // connected.
    for (auto const& [prefix, axis] : axes)
    {
        settings &= common.ParseParamViewerSettings(*axis, attributes, prefix);
        m_Handler->ConnectParamInfo(*axis, attributes, prefix);
    }
    return shared && settings;
}

bool CView3DElements::OpenXYCurves3D(IConstNamedAttributes const& attributes)
{
    I3DObject* const parent = Require3DParent();
    if (parent == nullptr)
        return false;
    // Both curves start on the same placeholder, and each is connected to its own curve below.
    ModelObjects::CCurve& placeholder = m_Handler->GetSkinData().GetModel().GetPlaceholderCurve();
    auto created = std::make_unique<C3DXYZCurves>(placeholder, placeholder);
    C3DXYZCurves& curves = *created;
    AddObject(*parent, std::move(created));
    bool const shared = Apply3DObjectAttributes(curves, attributes);
    m_Handler->ConnectConstCurve(curves.GetXCurveViewer(), attributes, "x_");
    m_Handler->ConnectConstCurve(curves.GetYCurveViewer(), attributes, "y_");
    CWidgetAttributes& common = m_Handler->GetWidgetAttributes();
    // The viewer settings use the longer prefixes "x_curve." and "y_curve.", while the connections
    // above use "x_" and "y_". Both sets are read from the same element.
    bool const xSettings = common.ParseCurveViewerSettings(curves.GetXCurveViewer(), attributes, "x_curve.");
    bool const ySettings = common.ParseCurveViewerSettings(curves.GetYCurveViewer(), attributes, "y_curve.");
    // Without "color" the curves take the element's text colour, so they follow the text style in
    // force where they stand.
    SetColor(curves, &C3DXYZCurves::SetColor, attributes, "color", GetElementTextColor(*m_Handler));
    // Set before publishing, so the property starts from the count of the skin, or from 1024 when
    // none is given.
    curves.SetPositionsCount(Containers::GetAttributeAsInt(attributes, "positions_count", 1024));
    bool const positions =
        MakePlotPublisher(*m_Handler, attributes)
            .Publish<TPublishedProperty<C3DXYZCurves, int>>(
                "positions_count",
                {nullptr, DataModel::Objects::kParamTypeInteger, 0.0, INT_MAX, nullptr, nullptr, std::nullopt}, &curves,
                &C3DXYZCurves::GetPositionsCount, &C3DXYZCurves::SetPositionsCount);
    return shared && xSettings && ySettings && positions;
}

bool CView3DElements::OpenColorSurface3D(IConstNamedAttributes const& attributes)
{
    I3DObject* const parent = Require3DParent();
    if (parent == nullptr)
        return false;
    auto created = std::make_unique<C3DColorSurface>(m_Handler->GetSkinData().GetModel().GetPlaceholderSurface());
    C3DColorSurface& surface = *created;
    AddObject(*parent, std::move(created));
    bool const shared = Apply3DObjectAttributes(surface, attributes);
    // Replaces the placeholder surface the object was constructed on, before the viewer settings
    // are parsed.
    m_Handler->ConnectConstSurface(surface.GetSurfaceViewer(), attributes);
    bool const settings =
        m_Handler->GetWidgetAttributes().ParseXYZParamViewerSettings(surface.GetSurfaceViewer(), attributes, nullptr);
    // Without the two colours the surface runs from black to white.
    SetColor(surface, &C3DColorSurface::SetLowColor, attributes, "low_color", Graphics::CRGBColor(0, 0, 0));
    SetColor(surface, &C3DColorSurface::SetHighColor, attributes, "high_color", Graphics::CRGBColor(255, 255, 255));
    surface.SetDrawStyle(ReadDrawStyle(attributes));
    // The texts cover the values 1 and 2, wireframe and solid. The points style can be chosen by
    // the attribute but has no text in this list.
    CPropertyDescription drawStyle{
        nullptr, DataModel::Objects::kParamTypeInteger, 1.0, 2.0, "wireframe;solid", nullptr, std::nullopt};
    // Ties the first text, "wireframe", to the enumerator of that style.
    drawStyle.firstValue = DataModel::GUIWidgets::k3DDrawWireframe;
    bool const style =
        MakePlotPublisher(*m_Handler, attributes)
            .Publish<TPublishedProperty<C3DColorSurface, E3DDrawStyle, int>>(
                "draw_style", drawStyle, &surface, &C3DColorSurface::GetDrawStyle, &C3DColorSurface::SetDrawStyle);
    return shared && settings && style;
}

// Shared by the three object elements, which call it once the object is in the tree. The
// attributes are applied first and the properties published after, so a published value starts as
// the skin set it. A failed publication leaves the attributes in effect.
bool CView3DElements::Apply3DObjectAttributes(I3DObject& object, IConstNamedAttributes const& attributes)
{
    object.SetOpacity(Containers::GetAttributeAsFloat(attributes, "opacity", 1.0f));
    // Only "false" hides the object; a missing attribute or another word leaves it visible.
    object.SetVisible(!AttributeEquals(attributes, "visible", "false"));
    object.SetPosition(Containers::GetAttributeAsFloat(attributes, "x_position", 0.0f),
                       Containers::GetAttributeAsFloat(attributes, "y_position", 0.0f),
                       Containers::GetAttributeAsFloat(attributes, "z_position", 0.0f));
    CPropertyPublisher const publisher = MakePlotPublisher(*m_Handler, attributes);
    bool const opacity = publisher.Publish<TPublishedProperty<I3DObject, float>>(
        "opacity", MakeRealDescription(0.0, 1.0), &object, &I3DObject::GetOpacity, &I3DObject::SetOpacity);
    bool const visible = publisher.Publish<TPublishedProperty<I3DObject, bool>>(
        "visible", MakeSwitchDescription("false;true"), &object, &I3DObject::IsVisible, &I3DObject::SetVisible);
    return opacity && visible;
}

bool CView3DElements::DeclareView3DReferences(IConstNamedAttributes const& attributes)
{
    // Only a persistent viewpoint needs names declared in advance. The identifier is tested first,
    // as it is turned into a std::string below, which must not be made from a null pointer.
    if (!HasElementIdentifier(attributes) || !AttributeEquals(attributes, "persistent_viewpoint", "true"))
        return true;
    std::string const identifier = attributes.GetValue("id");
    ISkinModelExposure& references = m_Handler->GetModelFactory().GetReferences();
    // Declares the same names that OpenView3D later marks as persistent, so each component counts
    // as referenced by the time the view is built, even if nothing else in the skin mentions it.
    for (CViewpointComponent const& component : kViewpoint)
        references.AddReference((identifier + "." + component.name).c_str());
    return true;
}

bool CView3DElements::DeclareSurfaceReference(IConstNamedAttributes const& attributes)
{
    m_Handler->GetModelFactory().AddReferencedId(attributes, "surface_id");
    return true;
}

// Answers null after logging the error, and each caller then returns false before it has created
// or pushed anything.
I3DObject* CView3DElements::Require3DParent() const
{
    I3DObject* const parent = m_Handler->Get3DParent();
    if (parent == nullptr)
        m_Handler->GetModelFactory().LogMessage(Core::IMessageLog::kError,
                                                "Cannot create 3D Object outside of a 3D Viewer");
    return parent;
}

void CView3DElements::AddObject(I3DObject& parent, std::unique_ptr<I3DObject> object)
{
    // Taken before the move, since the unique_ptr is empty afterwards; it is still needed for the
    // push at the end.
    I3DObject& added = *object;
    // A collection item's handler starts at the 3D parent where the collection stands, in a
    // tree the item does not own: the item lets its object go from there when it goes.
    if (&parent == m_Handler->GetState().default3DParent)
    {
        auto holder = std::make_unique<C3DItemObjectHolder>(std::move(object));
        // Registered while the holder is still at hand. The skin data refers to the holder but the
        // tree owns it, so letting go deletes the object and leaves the empty holder in place.
        m_Handler->GetSkinData().AddDisconnectable(*holder);
        parent.AddChild(std::move(holder));
    }
    else
    {
        parent.AddChild(std::move(object));
    }
    // Pushes the object itself even when a holder stands between it and the parent, so elements
    // nested in it become its children and disappear with it.
    m_Handler->Push3DParent(added);
}
}

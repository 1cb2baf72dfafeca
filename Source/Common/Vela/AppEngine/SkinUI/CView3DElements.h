#pragma once

#include "Vela/Core/Containers/INamedAttributes.h"

#include <memory>

namespace Vela::GUI::OpenGL
{
class I3DObject;
}

namespace Vela::AppEngine
{
class CSkinUIElementsHandler;

// The skin UI builder's 3D elements: VIEW_3D (an OpenGL view that the user turns and zooms with
// the mouse, showing a tree of 3D objects) and the objects nested in it, GRID_3D (the grid of
// three parameter axes), XY_CURVES_3D (a curve against another) and COLOR_SURFACE_3D (a surface
// in colours). The view pushes its root on the handler's 3D parent stack and each object itself,
// so that the objects of nested elements become its children. The view publishes its axis
// ratios, its viewpoint (persistent on request) and the OpenGL driver's texts under its "id", the
// objects their opacity, visibility and own settings, each only when the skin refers to the
// name. The elements handler owns it.
// Thread: the one that builds the skin; no lock.
class CView3DElements
{
public:
    // Borrows the handler.
    explicit CView3DElements(CSkinUIElementsHandler& handler);

    // VIEW_3D, closed by the handler's CloseView3D; the objects, closed by its Close3DObject.
    void RegisterBuildHandlers();
    // VIEW_3D declares its persistent viewpoint, GRID_3D and XY_CURVES_3D the grid's and the
    // XY curves' references, COLOR_SURFACE_3D its "surface_id".
    void RegisterPreParseHandlers();

    // Refused, with "Cannot instantiate a 3D viewer within another" logged, inside another view
    // or a 3D object. Otherwise: "x_ratio", "y_ratio", "z_ratio" (1), the home viewpoint
    // "transform.tx", "transform.ty" (0), "transform.tz" (-2) and "transform.rx", "transform.ry",
    // "transform.rz" (degrees, 0), which the view starts at; "width" and "height" (-1: 0 and an
    // automatic side). With an "id": publishes ".x_ratio", ".y_ratio", ".z_ratio", counts the
    // view's mouse gestures as the skin's edit gestures, publishes the six ".transform."
    // components (each made persistent right after when "persistent_viewpoint" is exactly
    // "true"), then ".vendor", ".renderer" and ".version". Then the common widget attributes and
    // the placement.
    bool OpenView3D(Containers::IConstNamedAttributes const& attributes);
    // The objects: refused, with "Cannot create 3D Object outside of a 3D Viewer" logged, without
    // a current 3D parent. Otherwise the object is made on the model's placeholders, added to the
    // current 3D parent, pushed as the next parent, and given the shared attributes.
    // The three axes: each axis's viewer settings with "x_", "y_" or "z_", then its
    // "param_info_id" with the same prefix.
    bool OpenGrid3D(Containers::IConstNamedAttributes const& attributes);
    // "x_curve_id" and "y_curve_id", the viewers' settings with "x_curve." and "y_curve.",
    // "color" (the text colour), "positions_count" (1024); publishes ".positions_count".
    bool OpenXYCurves3D(Containers::IConstNamedAttributes const& attributes);
    // "surface_id", the x, y and z axes' settings, "low_color" (black), "high_color" (white),
    // "draw_style" ("points" 0, "wireframe" 1, anything else solid, 2); publishes ".draw_style".
    bool OpenColorSurface3D(Containers::IConstNamedAttributes const& attributes);

    // The attributes every 3D object shares: "opacity" (1), "visible" (hidden only for
    // "false"), "x_position", "y_position", "z_position" (0); then, with an "id", publishes
    // ".opacity" and ".visible". False when the model refused one.
    bool Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object, Containers::IConstNamedAttributes const& attributes);

    // Pre-parse: with a non-empty "id" and "persistent_viewpoint" exactly "true", refers to the
    // id followed by ".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx",
    // ".transform.ry" and ".transform.rz"; always true.
    bool DeclareView3DReferences(Containers::IConstNamedAttributes const& attributes);
    // Pre-parse: refers to the element's "surface_id"; always true.
    bool DeclareSurfaceReference(Containers::IConstNamedAttributes const& attributes);

    CView3DElements(CView3DElements const&) = delete;
    CView3DElements& operator=(CView3DElements const&) = delete;

private:
    // The current 3D parent, or null after logging the error.
    GUI::OpenGL::I3DObject* Require3DParent() const;
    // Adds the object to the parent and pushes it as the next parent.
    void AddObject(GUI::OpenGL::I3DObject& parent, std::unique_ptr<GUI::OpenGL::I3DObject> object);

    CSkinUIElementsHandler* m_Handler;
};
}

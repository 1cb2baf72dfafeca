#pragma once

namespace Platform::OpenGL
{
// Drawing a 3D scene into the OpenGL context that is current on the calling thread: the
// framework calls these only while it has made one of the Cocoa stand-in's NSOpenGLContext
// objects current. Matrices are 16 values, a 4 × 4 matrix column by column.

enum class EDriverText
{
    kVendor,
    kRenderer,
    kVersion
};

// The driver's text, or "" when it gives none.
// Thread: the one whose context is current (GUI).
char const* GetDriverText(EDriverText text);

// The viewport over the drawable's width × height and a perspective projection (vertical
// field of view in degrees, aspect width / height, the near and far planes), with the model
// transformation reset to the identity.
// Thread: the one whose context is current (GUI).
void SetPerspectiveView(int width, int height, double fieldOfView, double aspect, double nearPlane, double farPlane);
// What a smooth scene needs: depth test (nearer or equal wins, cleared to the far plane),
// blending by the source's alpha, smooth shading, smoothed points, lines and polygons with the
// nicest hints, multisampling, and transparent black to clear to.
// Thread: the one whose context is current (GUI).
void SetSmoothSceneState();
// Clears the colour and the depth buffers.
// Thread: the one whose context is current (GUI).
void ClearScene();

// Saves the model transformation and starts a new one from the identity; EndModelTransform
// gives the saved one back.
// Thread: the one whose context is current (GUI).
void BeginModelTransform();
// Thread: the one whose context is current (GUI).
void EndModelTransform();
// Steps of the model transformation: each one applies to model coordinates before the steps
// already taken.
// Thread: the one whose context is current (GUI).
void Translate(float x, float y, float z);
// A turn by the angle in degrees about the axis (x, y, z), counter-clockwise seen from its tip.
// Thread: the one whose context is current (GUI).
void Rotate(float degrees, float x, float y, float z);
// Thread: the one whose context is current (GUI).
void Scale(float x, float y, float z);
// Thread: the one whose context is current (GUI).
void MultiplyModelTransform(float const* matrix);
// The model transformation as it stands.
// Thread: the one whose context is current (GUI).
void GetModelTransform(float* matrix);

// Saves the model transformation as it stands; PopModelTransform gives it back. Steps taken
// between the two apply inside it.
// Thread: the one whose context is current (GUI).
void PushModelTransform();
// Thread: the one whose context is current (GUI).
void PopModelTransform();

// How the faces of later polygons show, front and back alike: their corners, their edges or
// filled.
enum class EPolygonFill
{
    kCorners,
    kEdges,
    kFilled
};
// The setting stays until it is set again.
// Thread: the one whose context is current (GUI).
void SetPolygonFill(EPolygonFill fill);

// What the points given between BeginPrimitives and EndPrimitives make: a line per two
// points, a four-cornered face per four points.
enum class EPrimitive
{
    kLines,
    kQuads
};
// Thread: the one whose context is current (GUI).
void BeginPrimitives(EPrimitive primitive);
// The colour (red, green, blue, alpha from 0 to 1) of the points given after it.
// Thread: the one whose context is current (GUI).
void SetPointColour(double red, double green, double blue, double alpha);
// A point in model coordinates, in the colour set last.
// Thread: the one whose context is current (GUI).
void AddPoint(double x, double y, double z);
// Thread: the one whose context is current (GUI).
void EndPrimitives();

// A corner of a triangle with its own colour (red, green, blue from 0 to 1); the colours blend
// across the triangle.
struct CColouredPoint
{
    float m_Colour[3] = {};
    float m_Position[3] = {};
};
// A four-cornered face in one colour.
struct CFlatQuad
{
    float m_Colour[3] = {};
    float m_Corners[4][3] = {};
};

// Every three points one triangle, in model coordinates.
// Thread: the one whose context is current (GUI).
void DrawTriangles(CColouredPoint const* points, int count);
// Thread: the one whose context is current (GUI).
void DrawQuads(CFlatQuad const* quads, int count);

// The viewport (left, bottom, width, height) and projection of a context, read once to convert
// points while no context is current.
struct CProjection
{
    int m_Viewport[4] = {};
    double m_Matrix[16] = {};
};
struct CPoint3
{
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_Z = 0.0;
};

// Thread: the one whose context is current (GUI).
CProjection GetProjection();
// Where a point of eye space shows in the window: x and y from the viewport's bottom left,
// z the depth from 0 (near plane) to 1 (far plane); the origin when the point cannot show.
// Thread: any.
CPoint3 EyeToWindow(CProjection const& projection, CPoint3 const& eye);
// The point of eye space that shows at the window point of that depth; the origin when the
// projection cannot be inverted.
// Thread: any.
CPoint3 WindowToEye(CProjection const& projection, CPoint3 const& window);
}

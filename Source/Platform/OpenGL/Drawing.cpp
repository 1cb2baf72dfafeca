/*
 * Wraps the fixed-function OpenGL and GLU calls that set up and draw a scene in the current
 * context. The context holds the state, so a matrix, colour or polygon mode set by one call lasts
 * into later ones. SetPerspectiveView leaves the model matrix selected, and the transformation
 * steps then act on it. EyeToWindow and WindowToEye need no context: they work on the copy that
 * GetProjection took.
 */
#include "Platform/OpenGL/Drawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace Platform::OpenGL
{
namespace
{
// Stands in for the model matrix in the GLU conversions, as their points are already in eye space.
double const kIdentity[16] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};

GLenum ToName(EDriverText text)
{
    switch (text)
    {
    case EDriverText::kVendor:
        return GL_VENDOR;
    case EDriverText::kRenderer:
        return GL_RENDERER;
    case EDriverText::kVersion:
        break;
    }
    return GL_VERSION;
}
}

char const* GetDriverText(EDriverText text)
{
    // glGetString gives null on an error, so callers get an empty text they can read without a
    // check.
    GLubyte const* const value = glGetString(ToName(text));
    return value != nullptr ? reinterpret_cast<char const*>(value) : "";
}

void SetPerspectiveView(int width, int height, double fieldOfView, double aspect, double nearPlane, double farPlane)
{
    glViewport(0, 0, width, height);
    // gluPerspective multiplies the selected matrix, so the projection is selected and reset
    // first; otherwise each call would pile onto the last.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void SetSmoothSceneState()
{
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_BLEND);
    // A source of alpha 0.25 gives a quarter of its own colour plus three quarters of what is
    // already there, so drawing order matters.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_POLYGON_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_MULTISAMPLE);
}

void ClearScene()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void BeginModelTransform()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void EndModelTransform()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void Translate(float x, float y, float z)
{
    // Steps multiply on the right: Translate(5, 0, 0) and then Scale(2, 2, 2) takes x = 1 to 2 and
    // then to 7.
    glTranslatef(x, y, z);
}

void Rotate(float degrees, float x, float y, float z)
{
    glRotatef(degrees, x, y, z);
}

void Scale(float x, float y, float z)
{
    glScalef(x, y, z);
}

void MultiplyModelTransform(float const* matrix)
{
    glMultMatrixf(matrix);
}

void GetModelTransform(float* matrix)
{
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
}

void PushModelTransform()
{
    // Selects no matrix mode, unlike BeginModelTransform, so the model matrix must already be
    // selected.
    glPushMatrix();
}

void PopModelTransform()
{
    glPopMatrix();
}

void SetPolygonFill(EPolygonFill fill)
{
    GLenum mode = GL_FILL;
    if (fill == EPolygonFill::kCorners)
        mode = GL_POINT;
    else if (fill == EPolygonFill::kEdges)
        mode = GL_LINE;
    glPolygonMode(GL_FRONT_AND_BACK, mode);
}

void BeginPrimitives(EPrimitive primitive)
{
    glBegin(primitive == EPrimitive::kLines ? GL_LINES : GL_QUADS);
}

void SetPointColour(double red, double green, double blue, double alpha)
{
    glColor4d(red, green, blue, alpha);
}

void AddPoint(double x, double y, double z)
{
    glVertex3d(x, y, z);
}

void EndPrimitives()
{
    glEnd();
}

void DrawTriangles(CColouredPoint const* points, int count)
{
    glBegin(GL_TRIANGLES);
    for (int index = 0; index < count; ++index)
    {
        // The colour goes first, because glVertex takes the colour current at that moment.
        glColor3fv(points[index].m_Colour);
        glVertex3fv(points[index].m_Position);
    }
    glEnd();
}

void DrawQuads(CFlatQuad const* quads, int count)
{
    glBegin(GL_QUADS);
    for (int index = 0; index < count; ++index)
    {
        glColor3fv(quads[index].m_Colour);
        for (GLfloat const* corner : quads[index].m_Corners)
            glVertex3fv(corner);
    }
    glEnd();
}

CProjection GetProjection()
{
    CProjection projection;
    glGetIntegerv(GL_VIEWPORT, projection.m_Viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, projection.m_Matrix);
    return projection;
}

CPoint3 EyeToWindow(CProjection const& projection, CPoint3 const& eye)
{
    CPoint3 window;
    // Fails when the projected w is 0, as for a point in the eye's own plane under a perspective.
    if (gluProject(eye.m_X, eye.m_Y, eye.m_Z, kIdentity, projection.m_Matrix, projection.m_Viewport, &window.m_X,
                   &window.m_Y, &window.m_Z) != GL_TRUE)
        return {};
    return window;
}

CPoint3 WindowToEye(CProjection const& projection, CPoint3 const& window)
{
    CPoint3 eye;
    if (gluUnProject(window.m_X, window.m_Y, window.m_Z, kIdentity, projection.m_Matrix, projection.m_Viewport,
                     &eye.m_X, &eye.m_Y, &eye.m_Z) != GL_TRUE)
        return {};
    return eye;
}
}

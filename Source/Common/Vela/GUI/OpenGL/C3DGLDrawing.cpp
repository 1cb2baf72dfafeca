/*
 * Passes the 3D objects' drawing calls straight to the platform's OpenGL functions, converting the
 * interface's enums on the way. It keeps no state of its own, so callers must pair each push with
 * a pop and each Begin with an End.
 */
#include "Vela/GUI/OpenGL/C3DGLDrawing.h"

#include "Platform/OpenGL/Drawing.h"

namespace Vela::GUI::OpenGL
{
namespace GL = Platform::OpenGL;

void C3DGLDrawing::PushMatrix()
{
    GL::PushModelTransform();
}

void C3DGLDrawing::PopMatrix()
{
    GL::PopModelTransform();
}

void C3DGLDrawing::Translate(float x, float y, float z)
{
    GL::Translate(x, y, z);
}

void C3DGLDrawing::SetPolygonMode(EPolygonMode mode)
{
    // Any mode other than point or line stays filled.
    GL::EPolygonFill fill = GL::EPolygonFill::kFilled;
    if (mode == kPointMode)
        fill = GL::EPolygonFill::kCorners;
    else if (mode == kLineMode)
        fill = GL::EPolygonFill::kEdges;
    GL::SetPolygonFill(fill);
}

void C3DGLDrawing::Begin(EPrimitive primitive)
{
    // Everything but lines is drawn as quads.
    GL::BeginPrimitives(primitive == kLines ? GL::EPrimitive::kLines : GL::EPrimitive::kQuads);
}

void C3DGLDrawing::Color(double red, double green, double blue, double alpha)
{
    GL::SetPointColour(red, green, blue, alpha);
}

void C3DGLDrawing::Vertex(double x, double y, double z)
{
    GL::AddPoint(x, y, z);
}

void C3DGLDrawing::End()
{
    GL::EndPrimitives();
}
}

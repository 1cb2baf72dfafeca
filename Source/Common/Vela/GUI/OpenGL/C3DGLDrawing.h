#pragma once

#include "Vela/GUI/OpenGL/I3DDrawing.h"

namespace Vela::GUI::OpenGL
{
// The 3D objects' drawing into the OpenGL context that is current: the 3D object viewer makes
// one for each pass of its scene.
// Thread: GUI, with the view's context current.
class C3DGLDrawing final : public I3DDrawing
{
public:
    void PushMatrix() override;
    void PopMatrix() override;
    void Translate(float x, float y, float z) override;
    void SetPolygonMode(EPolygonMode mode) override;
    void Begin(EPrimitive primitive) override;
    void Color(double red, double green, double blue, double alpha) override;
    void Vertex(double x, double y, double z) override;
    void End() override;
};
}

#pragma once

#include "Vela/GUI/OpenGL/C3DObjectBase.h"

namespace Vela::GUI::OpenGL
{
// A 3D object that only groups its children: the root of every 3D object viewer's scene.
// Thread: GUI, except where I3DObject says otherwise.
class C3DCompositeObject final : public C3DObjectBase
{
protected:
    void DrawContent(I3DDrawing&) override {}
};
}

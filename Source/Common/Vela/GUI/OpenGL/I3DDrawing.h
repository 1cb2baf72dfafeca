#pragma once

namespace Vela::GUI::OpenGL
{
// What a 3D object draws with: primitives made of coloured points in model coordinates, the
// polygon mode and the model transformation. The 3D view hands its objects one that draws with
// OpenGL; tests hand them one that writes the calls down.
// Thread: GUI (the view's drawing pass).
class I3DDrawing
{
public:
    // What the points between Begin and End make: a line per two points, a four-cornered face
    // per four points.
    enum EPrimitive : int
    {
        kLines = 0,
        kQuads = 1
    };
    // How the faces of later quads show: their corners, their edges or filled. It stays in force
    // until set again, for every object drawn after.
    enum EPolygonMode : int
    {
        kPointMode = 0,
        kLineMode = 1,
        kFillMode = 2
    };

    // Saves the model transformation; PopMatrix gives it back.
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    // Moves the origin of the points that follow.
    virtual void Translate(float x, float y, float z) = 0;
    virtual void SetPolygonMode(EPolygonMode mode) = 0;
    virtual void Begin(EPrimitive primitive) = 0;
    // The colour (red, green, blue and alpha from 0 to 1) of the points given after it.
    virtual void Color(double red, double green, double blue, double alpha) = 0;
    virtual void Vertex(double x, double y, double z) = 0;
    virtual void End() = 0;

protected:
    ~I3DDrawing() = default;
};
}

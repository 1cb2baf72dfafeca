#pragma once

namespace Platform::Graphics
{
// A point in a context's user space or in a region's pixel space.
struct CPoint
{
    double x = 0.0;
    double y = 0.0;
};

// A rectangle by its corner of smallest coordinates and its size. Which corner that is on
// screen depends on the space: bottom left in a context's own space, top left once the
// framework has flipped it, top left in an image's and a region's pixel space.
struct CRect
{
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// An affine transformation: a point (x, y) becomes (a·x + c·y + tx, b·x + d·y + ty).
// Default: the identity.
struct CTransform
{
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;
};
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Platform::PictureDrawing
{
// A picture of its own pixels (8-bit RGBA, transparent when made), drawn with antialiased
// paths in top-down pixel coordinates, and written whole as a PNG file with alpha. The same
// drawing calls give the same file bytes. Colours are 0xRRGGBB, always opaque.
// Thread: any, one thread per picture.
class CPicture
{
public:
    // A picture of that size; IsValid answers false when the size is not positive or too large.
    CPicture(int width, int height);
    ~CPicture();
    CPicture(CPicture const&) = delete;
    CPicture& operator=(CPicture const&) = delete;

    bool IsValid() const;
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    // A disc around the centre.
    void FillCircle(double centreX, double centreY, double radius, std::uint32_t colour);
    // A circle's outline, the line centred on the radius.
    void StrokeCircle(double centreX, double centreY, double radius, double lineWidth, std::uint32_t colour);
    // An arc with round ends from one angle to a larger one, in degrees clockwise from straight up.
    void StrokeArc(double centreX, double centreY, double radius, double fromDegrees, double toDegrees,
                   double lineWidth, std::uint32_t colour);
    // A straight line with round ends.
    void StrokeLine(double fromX, double fromY, double toX, double toY, double lineWidth, std::uint32_t colour);
    // A rectangle with rounded corners.
    void FillRoundedRect(double x, double y, double width, double height, double cornerRadius, std::uint32_t colour);

    // The picture as a PNG file (8-bit RGBA, not interlaced); false when it cannot be written.
    bool WritePNG(std::string const& path) const;

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_Impl;
    int m_Width;
    int m_Height;
};
}

#pragma once

namespace Vela::Graphics
{
// What a font is asked to be: face, pixel height, weight, style, quality and angle. Setters
// announce a change only when the value changes.
// Thread: GUI.
class IFontDescription
{
public:
    // UTF-8; compared exactly, case included.
    virtual void SetName(char const* name) = 0;
    virtual char const* GetName() const = 0;
    // Average character width; 0 is the face's natural width.
    virtual void SetWidth(int width) = 0;
    virtual int GetWidth() const = 0;
    // In pixels: points × 4/3.
    virtual void SetHeight(int height) = 0;
    virtual int GetHeight() const = 0;
    // 0 default, 1 anti-aliased, 2 "cleartype", 3 not anti-aliased.
    virtual void SetQuality(int quality) = 0;
    virtual int GetQuality() const = 0;
    // 400 normal, 700 bold.
    virtual void SetWeight(int weight) = 0;
    virtual int GetWeight() const = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual bool IsItalic() const = 0;
    virtual void SetUnderline(bool underline) = 0;
    virtual bool IsUnderline() const = 0;
    virtual void SetStrikeOut(bool strikeOut) = 0;
    virtual bool IsStrikeOut() const = 0;
    // Degrees, counter-clockwise on screen.
    virtual void SetAngle(float angle) = 0;
    virtual float GetAngle() const = 0;
    virtual ~IFontDescription() = default;
};
}

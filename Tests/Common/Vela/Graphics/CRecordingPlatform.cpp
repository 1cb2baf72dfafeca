/*
 * Defines the drawing platform's functions for tests, so that code calling them leaves a readable
 * list of calls in place of pixels. Drawing functions format their arguments with Number, Point
 * and Rect, and Record appends the line to the one list behind CRecordingPlatform::GetCalls. A
 * test creates a context, which empties the list, draws with it and reads the lines. The objects
 * carry a reference count, and contexts and images also hold values that the query functions give
 * back. Another definition of the same functions cannot be linked beside these.
 */
#include "CRecordingPlatform.h"

#include "Platform/Cocoa/Font.h"
#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/Drawing.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageFile.h"
#include "Platform/Graphics/Layer.h"
#include "Platform/Graphics/PixelFormats.h"
#include "Platform/Graphics/Region.h"
#include "Platform/Graphics/TextLine.h"

#include <cstdio>
#include <string>

namespace Platform::Graphics
{
// The objects of this stand-in: reference counted, nothing behind them.
class CRecorded
{
public:
    // ReleaseRecorded deletes derived objects through a CRecorded pointer, which is undefined
    // without a virtual destructor.
    virtual ~CRecorded() = default;
    // A new object belongs to its creator: one Release without a Retain deletes it. The count is a
    // plain int, so objects must stay on one thread.
    int m_References = 1;
};

class CNativeContext : public CRecorded
{
public:
    // Both members start with what CreateContext is given. TranslateContext moves m_Transform; the
    // other functions here leave the two as they are.
    CTransform m_Transform;
    CRect m_ClipBox;
};

class CNativeImage : public CRecorded
{
public:
    int m_Width = 0;
    int m_Height = 0;
};

class CColorSpace : public CRecorded
{
};
class CDataProvider : public CRecorded
{
};
class CNativeLayer : public CRecorded
{
};
class CNativeFont : public CRecorded
{
};
class CRegion : public CRecorded
{
};
class CTextLine : public CRecorded
{
};
}

namespace Vela::Testing
{
namespace
{
// Inline: the definitions after it, outside it, use its helpers.
inline namespace VELA_TEST_FILE
{
using namespace Platform::Graphics;

std::string Number(double value)
{
    // The format keeps six significant digits and drops trailing zeros: 40.0 becomes 40, 2.25
    // stays and 1/3 becomes 0.333333. Expected lines have to be written that way, and numbers that
    // differ beyond the sixth digit look alike. The longest result fits well within 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Point(CPoint const& point)
{
    return "(" + Number(point.x) + ", " + Number(point.y) + ")";
}

std::string Rect(CRect const& rect)
{
    return "(" + Number(rect.x) + ", " + Number(rect.y) + ", " + Number(rect.width) + ", " + Number(rect.height) + ")";
}

void Record(std::string const& call)
{
    CRecordingPlatform::GetCalls().push_back(call);
}

// A template, so that the Retain overloads get their own type back without a cast. Null passes
// through uncounted.
template <class Object>
Object* RetainRecorded(Object* object)
{
    if (object != nullptr)
        ++object->m_References;
    return object;
}

// Serves the Release overloads below, whose pointers convert to the base class. The release that
// brings the count to 0 deletes the object, so no pointer to it may be used afterwards.
void ReleaseRecorded(CRecorded* object)
{
    if (object != nullptr && --object->m_References == 0)
        delete object;
}
}
}

CNativeContext* CRecordingPlatform::CreateContext(CTransform const& transform, CRect const& clipBox)
{
    // A new context starts a new record. The list is shared, so a second context created during a
    // test discards what was recorded with the first.
    GetCalls().clear();
    auto* const context = new CNativeContext;
    context->m_Transform = transform;
    context->m_ClipBox = clipBox;
    return context;
}

// Writes no line, so a test can prepare images without disturbing the list. The caller owns the
// one reference.
CNativeImage* CRecordingPlatform::CreateImage(int width, int height)
{
    auto* const image = new CNativeImage;
    image->m_Width = width;
    image->m_Height = height;
    return image;
}

std::vector<std::string>& CRecordingPlatform::GetCalls()
{
    // Made at the first call, so it is ready even for static initialisers in other files. The
    // lines do not say which context they belong to.
    static std::vector<std::string> s_Calls;
    return s_Calls;
}
}

namespace Platform::Graphics
{
using namespace Vela::Testing;

// What the surface draws with: written down.
void SetStrokeColor(CNativeContext*, double red, double green, double blue)
{
    Record("SetStrokeColor " + Number(red) + " " + Number(green) + " " + Number(blue));
}
void SetFillColor(CNativeContext*, double red, double green, double blue)
{
    Record("SetFillColor " + Number(red) + " " + Number(green) + " " + Number(blue));
}
void SetGlobalAlpha(CNativeContext*, double alpha)
{
    Record("SetGlobalAlpha " + Number(alpha));
}
void SetAntialiasing(CNativeContext*, bool on)
{
    Record(std::string("SetAntialiasing ") + (on ? "on" : "off"));
}
void StrokeLineSegments(CNativeContext*, CPoint const* points, int count)
{
    // The count is that of points, not of segments: a line from (0, 0) to (5, 0) has count 2 and
    // reads "StrokeLineSegments (0, 0) (5, 0)".
    std::string call = "StrokeLineSegments";
    for (int i = 0; i < count; ++i)
        call += " " + Point(points[i]);
    Record(call);
}
void FillRect(CNativeContext*, CRect const& rect)
{
    Record("FillRect " + Rect(rect));
}
void ClipToRect(CNativeContext*, CRect const& rect)
{
    Record("ClipToRect " + Rect(rect));
}
CRect GetClipBoundingBox(CNativeContext const* context)
{
    // Still the box given to CreateContext after a ClipToRect, which is just written down.
    return context != nullptr ? context->m_ClipBox : CRect();
}
void DrawImage(CNativeContext*, CRect const& rect, CNativeImage const* image)
{
    // The image is told by its size, as in "DrawImage (0, 0, 4, 5) 4x5", so two images of one size
    // read the same. It must not be null.
    Record("DrawImage " + Rect(rect) + " " + std::to_string(image->m_Width) + "x" + std::to_string(image->m_Height));
}
void SaveContextState(CNativeContext*)
{
    Record("SaveContextState");
}
void RestoreContextState(CNativeContext*)
{
    Record("RestoreContextState");
}
void TranslateContext(CNativeContext* context, double x, double y)
{
    // Written down before the null check, so a call without a context shows in the list too.
    Record("TranslateContext " + Number(x) + " " + Number(y));
    if (context == nullptr)
        return;
    // GetContextTransform has to reflect the move, and the offset passes through the matrix first.
    // With a = 2, d = -1, b = c = 0 and an offset of (10, 100), translating by (3, 4) gives 10 + 6
    // = 16 and 100 - 4 = 96.
    CTransform& t = context->m_Transform;
    t.tx += t.a * x + t.c * y;
    t.ty += t.b * x + t.d * y;
}
void ScaleContext(CNativeContext*, double x, double y)
{
    // Like RotateContext, this leaves m_Transform alone: GetContextTransform gives the same matrix
    // before and after.
    Record("ScaleContext " + Number(x) + " " + Number(y));
}
void RotateContext(CNativeContext*, double angle)
{
    Record("RotateContext " + Number(angle));
}
CTransform GetContextTransform(CNativeContext const* context)
{
    return context != nullptr ? context->m_Transform : CTransform();
}
void SetTextMatrix(CNativeContext*, CTransform const&)
{
    // The matrix itself is not in the line, so two different matrices read the same.
    Record("SetTextMatrix");
}
void SetTextPosition(CNativeContext*, double x, double y)
{
    Record("SetTextPosition " + Number(x) + " " + Number(y));
}
CNativeImage* CreateSubImage(CNativeImage* image, CRect const& rect)
{
    Record("CreateSubImage " + Rect(rect));
    // The part gets the rectangle's size, cut to whole pixels by the conversion to int, and one
    // reference for the caller to release. A null image gives null, though the call is recorded.
    return image != nullptr ? Vela::Testing::CRecordingPlatform::CreateImage(int(rect.width), int(rect.height))
                            : nullptr;
}
void DrawLayerAtPoint(CNativeContext*, CPoint const& point, CNativeLayer const*)
{
    Record("DrawLayerAtPoint " + Point(point));
}
void DrawLayerInRect(CNativeContext*, CRect const& rect, CNativeLayer const*)
{
    Record("DrawLayerInRect " + Rect(rect));
}
CTextLine* CreateTextLine(char const* text, CTextAttributes const& attributes)
{
    // Of the attributes, the line shows the colour alone. The text must not be null.
    Record(std::string("CreateTextLine ") + text + " " + Number(attributes.red) + " " + Number(attributes.green) + " " +
           Number(attributes.blue));
    return new CTextLine;
}
CTypographicBounds GetLineTypographicBounds(CTextLine const*)
{
    // The same measures whatever the text, so positions worked out from them are known beforehand.
    // The fractions in 9.5 and 2.25 let rounding show in the recorded calls.
    return {40.0, 9.5, 2.25, 1.0};
}
CRect GetLineImageBounds(CTextLine const*, CNativeContext const*)
{
    // These numbers differ from the typographic ones above, so a recorded position can show which
    // of the two was used.
    return {0.0, -2.0, 38.0, 11.0};
}
void DrawTextLine(CNativeContext*, CTextLine const*)
{
    Record("DrawTextLine");
}

// The rest: the objects without behaviour.
CNativeContext* Retain(CNativeContext* context)
{
    return RetainRecorded(context);
}
void Release(CNativeContext* context)
{
    ReleaseRecorded(context);
}
CNativeImage* Retain(CNativeImage* image)
{
    return RetainRecorded(image);
}
void Release(CNativeImage* image)
{
    ReleaseRecorded(image);
}
void Release(CColorSpace* colorSpace)
{
    ReleaseRecorded(colorSpace);
}
void Release(CDataProvider* provider)
{
    ReleaseRecorded(provider);
}
void Release(CNativeFont* font)
{
    ReleaseRecorded(font);
}
void Release(CNativeLayer* layer)
{
    ReleaseRecorded(layer);
}
void Release(CRegion* region)
{
    ReleaseRecorded(region);
}
void Release(CTextLine* line)
{
    ReleaseRecorded(line);
}
EContextKind GetContextKind(CNativeContext const*)
{
    // A window context without pixels: the queries below answer null and 0, so code that wants to
    // write pixels directly finds none.
    return EContextKind::Window;
}
void* GetContextPixels(CNativeContext const*)
{
    return nullptr;
}
int GetContextWidth(CNativeContext const*)
{
    return 0;
}
int GetContextHeight(CNativeContext const*)
{
    return 0;
}
int GetContextBitsPerPixel(CNativeContext const*)
{
    return 0;
}
// Neither this nor EndPixelAccess leaves a line in the list.
void BeginPixelAccess(CNativeContext*) {}
void EndPixelAccess(CNativeContext*) {}
CNativeImage* CopyContextImage(CNativeContext const*)
{
    return nullptr;
}
CNativeContext* CreateContextForPixels(void*, int, int, int, int, CColorSpace const*, std::uint32_t)
{
    return nullptr;
}
CColorSpace* CreateGreyColorSpace()
{
    // An object with one reference rather than null, which the caller gives back through Release.
    return new CColorSpace;
}
CColorSpace* CreateRGBColorSpace()
{
    return new CColorSpace;
}
CDataProvider* CreateDataProvider(void*, void const*, std::size_t, DataReleaseCallback)
{
    return nullptr;
}
CNativeImage* CreateImage(int, int, int, int, int, CColorSpace const*, std::uint32_t, CDataProvider*)
{
    // Images come from CRecordingPlatform::CreateImage and CreateSubImage; this function and
    // LoadImageFile give none.
    return nullptr;
}
int GetImageWidth(CNativeImage const* image)
{
    return image != nullptr ? image->m_Width : 0;
}
int GetImageHeight(CNativeImage const* image)
{
    return image != nullptr ? image->m_Height : 0;
}
int GetImageBitsPerPixel(CNativeImage const* image)
{
    return image != nullptr ? 32 : 0;
}
CNativeImage* LoadImageFile(char const*, ImageSizeCheck const&, DecodeStopCheck const&)
{
    return nullptr;
}
CRegion* CreateRegion(CRect const&)
{
    // The rectangle is not kept, so the bounds are empty whatever the region was made from.
    return new CRegion;
}
CRegion* CopyRegion(CRegion const*)
{
    return new CRegion;
}
CRect GetRegionBounds(CRegion const*)
{
    return {};
}
bool IsRegionEmpty(CRegion const*)
{
    return true;
}
bool IntersectRegions(CRegion const*, CRegion const*, CRegion*)
{
    // Answers true but leaves the third region as it was, as UniteRegions does, and IsRegionEmpty
    // still says true of it.
    return true;
}
bool UniteRegions(CRegion const*, CRegion const*, CRegion*)
{
    return true;
}
void OffsetRegion(CRegion*, double, double) {}
}

// The surface reads the face of its font's native font: the recorded fonts have none.
namespace Platform::Cocoa
{
Platform::Graphics::CNativeFont* GetWrappedFont(Platform::ObjC::Object*)
{
    return nullptr;
}
}

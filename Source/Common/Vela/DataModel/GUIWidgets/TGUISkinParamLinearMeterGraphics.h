#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Core/SaturatedInt.h"
#include "Vela/Core/TCommand.h"
#include "Vela/Core/TIValue.h"
#include "Vela/Core/TSubscription.h"
#include "Vela/DataModel/Controls/IParamViewer.h"
#include "Vela/DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CMultiImageDrawer.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/ISimple2DRegion.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vela::DataModel::GUIWidgets
{
// The drawing and geometry of a linear slider or meter: a course drawn by a linear drawer and
// a thumb image riding on it, the thumb's centre travelling from the margin before (left or
// bottom) at position 0 to one pixel short of the margin after at 1. Each of the three
// catalogs (course, selected course, thumb) holds N images, one per value of S, which MapState
// picks from the widget state value of type W. The course may be pushed inside the graphics
// so that the thumb fits at both ends and across. Only explicit rectangles are redrawn: the
// thumb's old and new places and the course. The viewer and the state value belong to the
// widget, which outlives the graphics and runs OnStateChanged and OnPositionChanged once
// after it is built.
// Thread: GUI.
template <class S, int N, class W>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase
{
public:
    // The centres in the middle, N images per catalog; follows the viewer's position and
    // reverse flag and the state value.
    TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, Core::TIConstValue<W>& state)
        : m_Viewer(viewer)
        , m_State(state)
    {
        m_Course.GetBackgroundImages().SetCount(N);
        m_Course.GetSelectedImages().SetCount(N);
        m_Thumb.GetCatalog().SetCount(N);
        m_Subscriptions.emplace_back(&m_Viewer.GetPositionChangedEventProvider(), &m_PositionCommand);
        m_Subscriptions.emplace_back(&m_Viewer.GetReverseChangedEventProvider(), &m_PositionCommand);
        m_Subscriptions.emplace_back(&m_State.GetValueChangedEventProvider(), &m_StateCommand);
    }

    // The course's size is its length along the orientation and its thickness; its catalogs
    // take the course images by state.
    CMultiBitmapLinearDrawer& GetCourseDrawer() { return m_Course; }
    CMultiBitmapLinearDrawer const& GetCourseDrawer() const { return m_Course; }
    Graphics::CMultiImageDrawer& GetThumbDrawer() { return m_Thumb; }
    Graphics::CMultiImageDrawer const& GetThumbDrawer() const { return m_Thumb; }

    // The point of the course image on which the thumb's centre travels (its y for a
    // horizontal course, its x for a vertical one), and the point of the thumb image put on
    // it; -1 for either coordinate is the middle, (size - 1) / 2. Set before the first size.
    void SetCenter(Core::C2DPoint center) { m_Center = center; }
    Core::C2DPoint GetCenter() const { return m_Center; }
    void SetThumbCenter(Core::C2DPoint center) { m_ThumbCenter = center; }
    Core::C2DPoint GetThumbCenter() const { return m_ThumbCenter; }

    // Where the course image's top-left corner lies in the graphics.
    Core::C2DPoint GetCourseOrigin() const
    {
        CGeometry const g = Measure(m_Thumb.GetMaxImageSize());
        if (m_Course.IsHorizontal())
            return Point(std::max<std::int64_t>(0, g.tcx - g.mb), std::max(g.cy, g.tcy) - g.cy);
        return Point(std::max(g.cx, g.tcx) - g.cx, std::max<std::int64_t>(0, g.tcy - g.ma));
    }
    // The thumb image's top-left corner at the course drawer's value.
    Core::C2DPoint GetThumbPosition() const
    {
        CGeometry const g = Measure(m_Thumb.GetMaxImageSize());
        Core::C2DPoint const origin = GetCourseOrigin();
        float const value = m_Course.GetValue();
        if (m_Course.IsHorizontal())
            return Point(origin.GetX() + g.mb - g.tcx + Travel(g.w - g.mb - g.ma - 1, value),
                         std::max(g.cy, g.tcy) - g.tcy);
        return Point(std::max(g.cx, g.tcx) - g.tcx,
                     origin.GetY() + g.ma - g.tcy + Travel(g.h - g.mb - g.ma - 1, 1.0f - value));
    }
    Core::C2DRectangle GetThumbRectangle() const { return {GetThumbPosition(), m_Thumb.GetMaxImageSize()}; }
    Core::C2DRectangle GetCourseRectangle() const { return {GetCourseOrigin(), m_Course.GetSize()}; }

    // The course with the thumb's overhang beyond its ends and across it.
    Core::C2DSize ComputeSize() const
    {
        CGeometry const g = Measure(m_Thumb.GetMaxImageSize());
        if (m_Course.IsHorizontal())
            return Size(g.w + Overhang(g), std::max(g.cy, g.tcy) + std::max(g.h - g.cy, g.th - g.tcy));
        return Size(std::max(g.cx, g.tcx) + std::max(g.w - g.cx, g.tw - g.tcx), g.h + Overhang(g));
    }
    // The own size, then the course's length along the orientation: the size less the
    // thumb's overhang, so that the size ComputeSize gave keeps the course, and a larger one
    // lengthens it. The course's thickness stays.
    void SetSize(Core::C2DSize size) override
    {
        C2DGraphicsBase::SetSize(size);
        CGeometry const g = Measure(m_Thumb.GetSize());
        Core::C2DSize course;
        if (m_Course.IsHorizontal())
            course = Size(std::max<std::int64_t>(0, std::int64_t{size.GetWidth()} - Overhang(g)), g.h);
        else
            course = Size(g.w, std::max<std::int64_t>(0, std::int64_t{size.GetHeight()} - Overhang(g)));
        m_Course.SetSize(course);
    }

    // The course from its origin, then the thumb over it, never cut by the region.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override
    {
        Core::C2DPoint const origin = GetCourseOrigin();
        std::unique_ptr<Graphics::ISimple2DRegion> const courseRegion(region != nullptr ? region->Clone() : nullptr);
        if (courseRegion != nullptr)
            courseRegion->Offset(Core::C2DVector(-origin.GetX(), -origin.GetY()));
        surface.Translate(Core::C2DVector(origin.GetX(), origin.GetY()));
        m_Course.Draw(surface, courseRegion.get());
        surface.Translate(Core::C2DVector(-origin.GetX(), -origin.GetY()));
        Core::C2DPoint const thumb = GetThumbPosition();
        surface.Translate(Core::C2DVector(thumb.GetX(), thumb.GetY()));
        m_Thumb.Draw(surface, nullptr);
        surface.Translate(Core::C2DVector(-thumb.GetX(), -thumb.GetY()));
    }
    bool HitTest(Core::C2DPoint point) override
    {
        if (m_Course.HitTest(Relative(point, GetCourseOrigin())))
            return true;
        return m_Thumb.HitTest(Relative(point, GetThumbPosition()));
    }
    // The course's own transparency, or pixels beside it that only the thumb may paint.
    bool IsTransparent() override
    {
        Core::C2DSize const preferred = ComputeSize();
        Core::C2DSize const course = m_Course.GetSize();
        return m_Course.IsTransparent() || preferred.GetWidth() > course.GetWidth() ||
               preferred.GetHeight() > course.GetHeight();
    }

    // The catalog index that shows a widget state.
    virtual S MapState(W state) const = 0;

    // The viewer's position and reverse flag into the course; the thumb's old and new places
    // and the course are redrawn.
    void OnPositionChanged()
    {
        InvalidateRect(GetThumbRectangle());
        m_Course.SetValue(static_cast<float>(m_Viewer.GetPosition()));
        m_Course.SetReversed(m_Viewer.IsReversed());
        InvalidateRect(GetThumbRectangle());
        InvalidateRect(GetCourseRectangle());
    }
    // The images of the state value; the thumb and the course are redrawn.
    void OnStateChanged()
    {
        int const index = MapState(m_State.GetValue());
        m_Course.SetCurrentImage(index);
        m_Thumb.SetCurrentImage(index);
        InvalidateRect(GetThumbRectangle());
        InvalidateRect(GetCourseRectangle());
    }

    TGUISkinParamLinearMeterGraphics(TGUISkinParamLinearMeterGraphics const&) = delete;
    TGUISkinParamLinearMeterGraphics& operator=(TGUISkinParamLinearMeterGraphics const&) = delete;

private:
    // The course and thumb sizes, margins and resolved centres, widened so that whatever a
    // skin gives cannot overflow the sums.
    struct CGeometry
    {
        std::int64_t w, h, tw, th, mb, ma, cx, cy, tcx, tcy;
    };

    static std::int64_t Middle(int given, std::int64_t extent) { return given == -1 ? (extent - 1) / 2 : given; }
    static Core::C2DPoint Point(std::int64_t x, std::int64_t y)
    {
        return {Core::SaturateToInt(x), Core::SaturateToInt(y)};
    }
    static Core::C2DSize Size(std::int64_t width, std::int64_t height)
    {
        return {Core::SaturateToInt(width), Core::SaturateToInt(height)};
    }
    static Core::C2DPoint Relative(Core::C2DPoint point, Core::C2DPoint origin)
    {
        return Point(std::int64_t{point.GetX()} - origin.GetX(), std::int64_t{point.GetY()} - origin.GetY());
    }
    // How far the thumb's centre is from where it is at position 0: the travel times the
    // value in single precision, the half added in double.
    static std::int64_t Travel(std::int64_t travel, float value)
    {
        return static_cast<std::int64_t>(static_cast<double>(static_cast<float>(travel) * value) + 0.5);
    }
    // The thumb's overhang beyond both ends of the course; none without a thumb.
    std::int64_t Overhang(CGeometry const& g) const
    {
        if (m_Course.IsHorizontal())
            return g.tw == 0
                       ? 0
                       : std::max<std::int64_t>(0, g.tcx - g.mb) + std::max<std::int64_t>(0, g.tw - 1 - g.tcx - g.ma);
        return g.th == 0 ? 0
                         : std::max<std::int64_t>(0, g.tcy - g.ma) + std::max<std::int64_t>(0, g.th - 1 - g.tcy - g.mb);
    }
    CGeometry Measure(Core::C2DSize thumb) const
    {
        Core::C2DSize const course = m_Course.GetSize();
        CGeometry g{};
        g.w = course.GetWidth();
        g.h = course.GetHeight();
        g.tw = thumb.GetWidth();
        g.th = thumb.GetHeight();
        g.mb = m_Course.GetMarginBefore();
        g.ma = m_Course.GetMarginAfter();
        g.cx = Middle(m_Center.GetX(), g.w);
        g.cy = Middle(m_Center.GetY(), g.h);
        g.tcx = Middle(m_ThumbCenter.GetX(), g.tw);
        g.tcy = Middle(m_ThumbCenter.GetY(), g.th);
        return g;
    }

    Core::C2DPoint m_Center{-1, -1};
    Core::C2DPoint m_ThumbCenter{-1, -1};
    CMultiBitmapLinearDrawer m_Course;
    Graphics::CMultiImageDrawer m_Thumb;
    Controls::IParamViewer& m_Viewer;
    Core::TIConstValue<W>& m_State;
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_PositionCommand{
        &TGUISkinParamLinearMeterGraphics::OnPositionChanged, this};
    Core::TCommand<TGUISkinParamLinearMeterGraphics> m_StateCommand{&TGUISkinParamLinearMeterGraphics::OnStateChanged,
                                                                    this};
    std::vector<Core::CSubscription> m_Subscriptions;
};
}

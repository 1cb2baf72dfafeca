#include "Vela/DataModel/GUIWidgets/C3DGrid.h"

#include "Vela/DataModel/GUIWidgets/GraphSteps.h"
#include "Vela/GUI/OpenGL/I3DDrawing.h"

namespace Vela::DataModel::GUIWidgets
{
namespace
{
using GUI::OpenGL::I3DDrawing;

int constexpr kContinuousPositions = 11;
// Light grey, in OpenGL's single-precision scale.
float constexpr kGrey = 225.0f * 0.003921569f;

// An axis as the grid walks it: its ends, the default position the walk starts from, and the
// step.
struct CGridAxis
{
    double m_Start = 0.0;
    double m_End = 0.0;
    double m_Origin = 0.0;
    double m_Step = 0.0;
};

CGridAxis MakeGridAxis(Controls::IParamViewerConfig const& config, C3DAxisSteps const& steps)
{
    return {config.GetStartPosition(false), config.GetEndPosition(false), config.GetDefaultPosition(false),
            steps.m_Step};
}

void AddLine(I3DDrawing& drawing, double const (&from)[3], double const (&to)[3])
{
    drawing.Vertex(double(float(from[0])), double(float(from[1])), double(float(from[2])));
    drawing.Vertex(double(float(to[0])), double(float(to[1])), double(float(to[2])));
}

// The lines at the steps of one axis: from its origin up to its end, then down to its start.
// A quarter step of tolerance keeps the end lines that the additions miss by a rounding; the
// count keeps an origin far outside the axis from walking for ever.
template <class Lines>
void WalkAxis(CGridAxis const& axis, Lines const& lines)
{
    double const tolerance = 0.25 * axis.m_Step;
    double v = axis.m_Origin;
    for (int drawn = 0; v < axis.m_End + tolerance && drawn < kMaxGraphSteps; ++drawn, v += axis.m_Step)
        lines(v);
    v = axis.m_Origin - axis.m_Step;
    for (int drawn = 0; v > axis.m_Start - tolerance && drawn < kMaxGraphSteps; ++drawn, v -= axis.m_Step)
        lines(v);
}
}

C3DGrid::C3DGrid(Objects::IConstParamInfo const& xInfo, Objects::IConstParamInfo const& yInfo,
                 Objects::IConstParamInfo const& zInfo)
    : m_XAxis(xInfo)
    , m_YAxis(yInfo)
    , m_ZAxis(zInfo)
{
    for (Controls::CParamViewerConfig* axis : {&m_XAxis, &m_YAxis, &m_ZAxis})
        m_Subscriptions.emplace_back(&axis->GetConfigChangedEventProvider(), &GetChangeCommand());
}

void C3DGrid::DrawContent(I3DDrawing& drawing)
{
    C3DAxisSteps const xSteps = Get3DAxisSteps(m_XAxis, kContinuousPositions, kMaxGraphSteps);
    C3DAxisSteps const ySteps = Get3DAxisSteps(m_YAxis, kContinuousPositions, kMaxGraphSteps);
    C3DAxisSteps const zSteps = Get3DAxisSteps(m_ZAxis, kContinuousPositions, kMaxGraphSteps);
    if (xSteps.m_Count <= 1 || ySteps.m_Count <= 1 || zSteps.m_Count <= 1)
        return;
    CGridAxis const x = MakeGridAxis(m_XAxis, xSteps);
    CGridAxis const y = MakeGridAxis(m_YAxis, ySteps);
    CGridAxis const z = MakeGridAxis(m_ZAxis, zSteps);
    drawing.Color(kGrey, kGrey, kGrey, GetOpacity());
    drawing.Begin(I3DDrawing::kLines);
    WalkAxis(x,
             [&](double v)
             {
                 AddLine(drawing, {v, y.m_Start, z.m_Origin}, {v, y.m_End, z.m_Origin});
                 AddLine(drawing, {v, y.m_Origin, z.m_Start}, {v, y.m_Origin, z.m_End});
             });
    WalkAxis(y,
             [&](double v)
             {
                 AddLine(drawing, {x.m_Start, v, z.m_Origin}, {x.m_End, v, z.m_Origin});
                 AddLine(drawing, {x.m_Origin, v, z.m_Start}, {x.m_Origin, v, z.m_End});
             });
    WalkAxis(z,
             [&](double v)
             {
                 AddLine(drawing, {x.m_Origin, y.m_Start, v}, {x.m_Origin, y.m_End, v});
                 AddLine(drawing, {x.m_Start, y.m_Origin, v}, {x.m_End, y.m_Origin, v});
             });
    drawing.End();
}
}

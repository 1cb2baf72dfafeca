#pragma once

#include "Vela/GUI/OpenGL/I3DDrawing.h"

#include <sstream>
#include <string>
#include <vector>

// A drawing interface for 3D objects that writes down what they draw, without OpenGL.
namespace Vela::Testing
{
// A point with the colour that was current when it was given.
struct C3DRecordedVertex
{
    double m_X = 0.0;
    double m_Y = 0.0;
    double m_Z = 0.0;
    double m_Red = 0.0;
    double m_Green = 0.0;
    double m_Blue = 0.0;
    double m_Alpha = 0.0;
};

// The points between one Begin and its End.
struct C3DRecordedPrimitive
{
    GUI::OpenGL::I3DDrawing::EPrimitive m_Kind = GUI::OpenGL::I3DDrawing::kLines;
    std::vector<C3DRecordedVertex> m_Vertices;
};

class C3DRecordingDrawing final : public GUI::OpenGL::I3DDrawing
{
public:
    void PushMatrix() override { Note("push"); }
    void PopMatrix() override { Note("pop"); }
    void Translate(float x, float y, float z) override
    {
        std::ostringstream text;
        text << "translate " << x << ' ' << y << ' ' << z;
        Note(text.str());
    }
    void SetPolygonMode(EPolygonMode mode) override { Note("mode " + std::to_string(int(mode))); }
    void Begin(EPrimitive primitive) override
    {
        Note("begin " + std::to_string(int(primitive)));
        m_Primitives.push_back({primitive, {}});
    }
    void Color(double red, double green, double blue, double alpha) override
    {
        ++m_CallCount;
        m_Color = {0.0, 0.0, 0.0, red, green, blue, alpha};
    }
    void Vertex(double x, double y, double z) override
    {
        ++m_CallCount;
        C3DRecordedVertex vertex = m_Color;
        vertex.m_X = x;
        vertex.m_Y = y;
        vertex.m_Z = z;
        if (!m_Primitives.empty())
            m_Primitives.back().m_Vertices.push_back(vertex);
    }
    void End() override { Note("end"); }

    // Every call but the colours and the points, in order; 3D objects of the tests add their
    // own entries.
    std::vector<std::string> m_Calls;
    std::vector<C3DRecordedPrimitive> m_Primitives;
    // Every call, colours and points included.
    int m_CallCount = 0;

private:
    void Note(std::string call)
    {
        ++m_CallCount;
        m_Calls.push_back(std::move(call));
    }

    C3DRecordedVertex m_Color;
};
}

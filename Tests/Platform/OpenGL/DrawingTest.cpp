/*
 * Tests the conversion of points between eye and window coordinates in both directions, using a
 * projection simple enough to work out by hand, and then one that cannot be used at all.
 */
#include "Platform/OpenGL/Drawing.h"

#include <gtest/gtest.h>

namespace
{
namespace VELA_TEST_FILE
{
using Platform::OpenGL::CPoint3;
using Platform::OpenGL::CProjection;

// A viewport of 200 × 100 at (10, 20) under the identity projection: eye x and y from -1 to 1
// span the viewport, z from -1 to 1 the depth from 0 to 1.
CProjection IdentityProjection()
{
    CProjection projection;
    projection.m_Viewport[0] = 10;
    projection.m_Viewport[1] = 20;
    projection.m_Viewport[2] = 200;
    projection.m_Viewport[3] = 100;
    // Steps of 5 visit entries 0, 5, 10 and 15, the diagonal of a 4 × 4 matrix, so the result is
    // the same whether it is read by rows or by columns.
    for (int index = 0; index < 16; index += 5)
        projection.m_Matrix[index] = 1.0;
    return projection;
}

TEST(DrawingTest, EyePointsShowInTheViewportAndComeBackFromIt)
{
    struct Case
    {
        CPoint3 eye;
        CPoint3 window;
    };
    // In the last case x is 10 + (1 + 1) / 2 × 200 = 210, y is 20 + (0.5 + 1) / 2 × 100 = 95, and
    // depth is (1 + 1) / 2 = 1.
    Case const cases[] = {
        {{0.0, 0.0, 0.0}, {110.0, 70.0, 0.5}},
        {{-1.0, -1.0, -1.0}, {10.0, 20.0, 0.0}},
        {{1.0, 0.5, 1.0}, {210.0, 95.0, 1.0}},
    };
    CProjection const projection = IdentityProjection();
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.eye.m_X);
        CPoint3 const window = Platform::OpenGL::EyeToWindow(projection, c.eye);
        EXPECT_DOUBLE_EQ(c.window.m_X, window.m_X);
        EXPECT_DOUBLE_EQ(c.window.m_Y, window.m_Y);
        EXPECT_DOUBLE_EQ(c.window.m_Z, window.m_Z);
        // Starts from the expected window point, not the computed one, so an error in the first
        // direction cannot cancel out here.
        CPoint3 const eye = Platform::OpenGL::WindowToEye(projection, c.window);
        EXPECT_DOUBLE_EQ(c.eye.m_X, eye.m_X);
        EXPECT_DOUBLE_EQ(c.eye.m_Y, eye.m_Y);
        EXPECT_DOUBLE_EQ(c.eye.m_Z, eye.m_Z);
    }
}

TEST(DrawingTest, AProjectionThatCannotShowOrBeInvertedGivesTheOrigin)
{
    CProjection const flat; // all zero: no point has a window position, none can be inverted
    for (CPoint3 const& point : {CPoint3{1.0, 2.0, 3.0}, CPoint3{0.5, 0.5, 0.5}})
    {
        CPoint3 const window = Platform::OpenGL::EyeToWindow(flat, point);
        CPoint3 const eye = Platform::OpenGL::WindowToEye(flat, point);
        for (CPoint3 const& answer : {window, eye})
        {
            EXPECT_EQ(0.0, answer.m_X);
            EXPECT_EQ(0.0, answer.m_Y);
            EXPECT_EQ(0.0, answer.m_Z);
        }
    }
}
}
}

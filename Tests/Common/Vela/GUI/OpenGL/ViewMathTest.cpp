/*
 * Checks the 3D view's arithmetic without a window or OpenGL: rotation matrices and the angles
 * read back from them, trackball points and turns, and the wheel's depth steps. The rotation tests
 * start from whole degrees and compare either with a matrix written out independently or with the
 * matrix rebuilt from the returned angles. The remaining tests compare with numbers worked out by
 * hand.
 */
#include "Vela/GUI/OpenGL/ViewMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vela::GUI::OpenGL
{
namespace
{
namespace VELA_TEST_FILE
{
// Works in double and narrows last. Reference and MakeRotationMatrix get the same rounded float,
// so this rounding does not show up as a difference between them.
float ToRadians(int degrees)
{
    return float(degrees * M_PI / 180.0);
}

// The rotation matrix of the angles written out element by element, for comparison.
CMatrix4 Reference(double x, double y, double z)
{
    // A positive angle here turns the opposite way from glRotatef: with z at 90 degrees the first
    // column is (0, -1, 0), so the x axis goes to minus y, not to plus y.
    double const cx = std::cos(x);
    double const sx = std::sin(x);
    double const cy = std::cos(y);
    double const sy = std::sin(y);
    double const cz = std::cos(z);
    double const sz = std::sin(z);
    double const rows[3][3] = {{cy * cz, cy * sz, -sy},
                               {-cx * sz + sx * sy * cz, cx * cz + sx * sy * sz, sx * cy},
                               {sx * sz + cx * sy * cz, -sx * cz + cx * sy * sz, cx * cy}};
    CMatrix4 matrix{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            matrix[4 * column + row] = float(rows[row][column]);
    matrix[15] = 1.0f;
    return matrix;
}

void ExpectNear(CMatrix4 const& expected, CMatrix4 const& actual, float tolerance)
{
    for (std::size_t index = 0; index < expected.size(); ++index)
    {
        SCOPED_TRACE(index);
        EXPECT_NEAR(expected[index], actual[index], tolerance);
    }
}

TEST(ViewMathTest, RotationMatrixIsColumnMajorAboutXThenYThenZ)
{
    struct Case
    {
        int x;
        int y;
        int z;
    };
    Case const cases[] = {{0, 0, 0}, {90, 0, 0}, {0, 90, 0}, {0, 0, 90}, {30, -60, 120}, {-170, 45, 10}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        ExpectNear(Reference(ToRadians(c.x), ToRadians(c.y), ToRadians(c.z)),
                   MakeRotationMatrix(ToRadians(c.x), ToRadians(c.y), ToRadians(c.z)), 1e-6f);
    }
}

// Compares matrices, not angles, because different triples can mean the same rotation: (180, 180,
// 180) gives the same matrix as (0, 0, 0).
TEST(ViewMathTest, AnglesFromAMatrixRebuildTheSameMatrixOverTheWholeGrid)
{
    // Every step of 30 degrees, y at ±90 included, where x and z turn about one axis.
    for (int x = -180; x <= 180; x += 30)
        for (int y = -180; y <= 180; y += 30)
            for (int z = -180; z <= 180; z += 30)
            {
                SCOPED_TRACE(testing::Message() << x << ", " << y << ", " << z);
                CMatrix4 const matrix = MakeRotationMatrix(ToRadians(x), ToRadians(y), ToRadians(z));
                CVector3 const angles = MatrixToAngles(matrix);
                ExpectNear(matrix, MakeRotationMatrix(angles.m_X, angles.m_Y, angles.m_Z), 1e-5f);
                // Stops at the first bad triple; otherwise one mistake could be reported for up to
                // 13 * 13 * 13 = 2197 of them.
                if (HasFailure())
                    return;
            }
}

// With sin y = 1 and cos y = 0 the matrix's second row shrinks to sin(x - z), cos(x - z), 0. Only
// the difference can be recovered, so 40 and 10 come back as x = 30 with z fixed at 0.
TEST(ViewMathTest, AtYOfNinetyDegreesZIsZeroAndXTakesTheWholeTurn)
{
    struct Case
    {
        int x;
        int y;
        int z;
        int expectedX;
    };
    // Sin y = 1: x and z turn in opposite senses, so x - z; sin y = -1: x + z.
    Case const cases[] = {{40, 90, 10, 30}, {40, -90, 10, 50}, {0, 90, -30, 30}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        CVector3 const angles = MatrixToAngles(MakeRotationMatrix(ToRadians(c.x), ToRadians(c.y), ToRadians(c.z)));
        EXPECT_NEAR(ToRadians(c.expectedX), angles.m_X, 1e-5f);
        EXPECT_NEAR(ToRadians(c.y), angles.m_Y, 1e-5f);
        EXPECT_EQ(0.0f, angles.m_Z);
    }
}

// Offsets from the centre are divided by half of width - 1 and height - 1, here 50 and 25, with y
// pointing up. At (75, 25) x is 0.5 and z is sqrt(1 - 0.25) = 0.866. At (100, 50) the offset (1,
// -1) is longer than 1, so it is scaled back to the rim with z = 0.
TEST(ViewMathTest, TrackballPointsLieOnTheBallInsideAndOnItsRimOutside)
{
    CViewPoint const centre{50.0, 25.0};
    struct Case
    {
        CViewPoint point;
        CVector3 expected;
    };
    // A view 101 by 51: half its width and height reach the rim.
    Case const cases[] = {
        {{50.0, 25.0}, {0.0f, 0.0f, 1.0f}},  {{100.0, 25.0}, {1.0f, 0.0f, 0.0f}},
        {{50.0, 0.0}, {0.0f, 1.0f, 0.0f}},   {{75.0, 25.0}, {0.5f, 0.0f, 0.8660254f}},
        {{150.0, 25.0}, {1.0f, 0.0f, 0.0f}}, {{100.0, 50.0}, {0.7071068f, -0.7071068f, 0.0f}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.point.m_X << ", " << c.point.m_Y);
        CVector3 const onBall = ToSphere(c.point, centre, 101, 51);
        EXPECT_NEAR(c.expected.m_X, onBall.m_X, 1e-6f);
        EXPECT_NEAR(c.expected.m_Y, onBall.m_Y, 1e-6f);
        EXPECT_NEAR(c.expected.m_Z, onBall.m_Z, 1e-6f);
    }
}

TEST(ViewMathTest, TrackballTurnsBetweenTwoPointsAboutTheirNormalOnlyWhenTheyDiffer)
{
    float angle = 0.0f;
    CVector3 axis;
    // The axis is the cross product of the two points: (0, 0, 1) x (1, 0, 0) = (0, 1, 0). The
    // angle comes in degrees, unlike the radians of the matrix functions.
    ASSERT_TRUE(GetTrackballTurn({0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, angle, axis));
    EXPECT_NEAR(90.0f, angle, 1e-4f);
    EXPECT_NEAR(0.0f, axis.m_X, 1e-6f);
    EXPECT_NEAR(1.0f, axis.m_Y, 1e-6f);
    EXPECT_NEAR(0.0f, axis.m_Z, 1e-6f);

    struct Case
    {
        char const* name;
        CVector3 from;
        CVector3 to;
    };
    // In all three rows the cross product is the zero vector, which gives no axis to turn about.
    // Opposite points do differ, but infinitely many axes would join them.
    Case const unturned[] = {
        {"the same point", {0.6f, 0.0f, 0.8f}, {0.6f, 0.0f, 0.8f}},
        {"opposite points", {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, -1.0f}},
        {"the centre of a flat view", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    };
    for (Case const& c : unturned)
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(GetTrackballTurn(c.from, c.to, angle, axis));
    }
}

// The new depth is tz - delta * 0.3, or * 0.03 when fine, and is limited afterwards: -2 with a
// delta of -2 gives -1.4, while -12 with a delta of -1 gives -11.7 and so ends at -10.
TEST(ViewMathTest, WheelMovesByItsStepAndStaysBetweenMinusTenAndZero)
{
    struct Case
    {
        float tz;
        int delta;
        bool fine;
        float expected;
    };
    Case const cases[] = {
        {-2.0f, 1, false, -2.3f},
        {-2.0f, -2, false, -1.4f},
        {-2.0f, 1, true, -2.03f},
        {-9.8f, 1, false, -10.0f},
        {-0.1f, -1, false, 0.0f},
        {-2.0f, 0, false, -2.0f},
        // Beyond the range already: back inside at once.
        {-12.0f, -1, false, -10.0f},
        {3.0f, 1, false, 0.0f},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tz << ", " << c.delta << ", " << c.fine);
        EXPECT_FLOAT_EQ(c.expected, GetWheelTranslation(c.tz, c.delta, c.fine));
    }
}
}
}
}

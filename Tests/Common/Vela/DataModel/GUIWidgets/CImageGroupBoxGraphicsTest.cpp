/*
 * Checks how a box put together from separately set pieces lays them out, paints them and reports
 * changes. The fixture gives a piece a 10 by 10 picture in a colour of its own, so one pixel read
 * back from a drawn bitmap tells which piece ended up on top there. The layout tests set pieces
 * and a size, then compare the reported origins and sizes with those pixels. The last test draws
 * nothing and counts events through listeners instead.
 */
#include "Vela/DataModel/GUIWidgets/CImageGroupBoxGraphics.h"

#include "WidgetTestObjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Vela::DataModel::GUIWidgets::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// Box pictures of 10 by 10, piece i in CodeColour(i, 0).
class CImageGroupBoxGraphicsTest : public ::testing::Test
{
protected:
    void SetPiece(int piece)
    {
        // Strips are only appended, so setting a piece twice keeps its earlier strip in the
        // fixture as well.
        m_Pictures.push_back(
            std::make_unique<CStrip>(C2DSize(10, 10), 1, [piece](int, int, int) { return CodeColour(piece, 0); }));
        m_Graphics.SetPieceImage(piece, m_Pictures.back()->GetImage(), nullptr);
    }
    void SetAllPieces()
    {
        for (int piece = 0; piece < CImageGroupBoxGraphics::kPieceCount; ++piece)
            SetPiece(piece);
    }

    // The box drawn over black, a pixel of it.
    CRGBColor Drawn(C2DPoint point)
    {
        // The bitmap is new on each call and as large as the box, so earlier drawings leave no
        // trace and the point must lie inside the box.
        Graphics::CDIBBitmap bitmap(m_Graphics.GetSize(), 32);
        std::unique_ptr<Graphics::IRGBPixelAccess> const access(bitmap.CreatePixelAccess());
        std::unique_ptr<Graphics::IDrawSurface> const surface(bitmap.GetDrawSurface());
        m_Graphics.Draw(*surface, nullptr);
        return access->GetPixel(point);
    }

    CImageGroupBoxGraphics m_Graphics;
    std::vector<std::unique_ptr<CStrip>> m_Pictures;
};

TEST_F(CImageGroupBoxGraphicsTest, CornersKeepTheirSizeAndEdgesAndCentreFillTheSpaceBetweenThem)
{
    SetAllPieces();
    m_Graphics.SetSize({100, 60});
    struct Case
    {
        int piece;
        C2DPoint origin;
        C2DSize size;
    };
    // Pieces count row by row from the top left, with 0, 2, 6 and 8 as the corners. Between
    // corners of 10 the box leaves 100 - 10 - 10 = 80 across and 60 - 10 - 10 = 40 down.
    Case const cases[] = {
        {0, {0, 0}, {10, 10}},  {1, {10, 0}, {80, 10}},  {2, {90, 0}, {10, 10}},
        {3, {0, 10}, {10, 40}}, {4, {10, 10}, {80, 40}}, {5, {90, 10}, {10, 40}},
        {6, {0, 50}, {10, 10}}, {7, {10, 50}, {80, 10}}, {8, {90, 50}, {10, 10}},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.piece);
        EXPECT_EQ(c.origin, m_Graphics.GetPieceOrigin(c.piece));
        EXPECT_EQ(c.size, m_Graphics.GetPieceSize(c.piece));
        // The last pixel inside the piece: for piece 4, 10 + 80 - 1 = 89 and 10 + 40 - 1 = 49.
        C2DPoint const last(c.origin.GetX() + c.size.GetWidth() - 1, c.origin.GetY() + c.size.GetHeight() - 1);
        EXPECT_EQ(CodeColour(c.piece, 0), Drawn(c.origin));
        EXPECT_EQ(CodeColour(c.piece, 0), Drawn(last));
    }
    EXPECT_FALSE(m_Graphics.IsTransparent());
    EXPECT_TRUE(m_Graphics.HitTest({50, 30}));
}

TEST_F(CImageGroupBoxGraphicsTest, ABoxSmallerThanItsCornersClampsTheFillingPiecesAndDrawsTheRightCornersOverTheLeft)
{
    SetAllPieces();
    m_Graphics.SetSize({15, 15});
    // Between the corners 15 - 10 - 10 = -5 pixels remain, which has to become 0 rather than a
    // negative size. Pieces 1 and 7 lose their width, 3 and 5 their height, and 4 both.
    for (int const piece : {1, 3, 4, 5, 7})
    {
        SCOPED_TRACE(piece);
        C2DSize const size = m_Graphics.GetPieceSize(piece);
        EXPECT_TRUE(size.GetWidth() == 0 || size.GetHeight() == 0);
    }
    EXPECT_EQ(C2DSize(0, 0), m_Graphics.GetPieceSize(4));
    // The right and bottom corners stay flush with the far edges, at 15 - 10 = 5, so corners
    // overlap from 5 to 9.
    EXPECT_EQ(C2DPoint(5, 5), m_Graphics.GetPieceOrigin(8));
    EXPECT_EQ(CodeColour(0, 0), Drawn({2, 2}));
    // Where all four overlap, the last one drawn shows.
    EXPECT_EQ(CodeColour(8, 0), Drawn({7, 7}));
    EXPECT_EQ(CodeColour(2, 0), Drawn({12, 2}));
    EXPECT_EQ(CodeColour(6, 0), Drawn({2, 12}));
}

TEST_F(CImageGroupBoxGraphicsTest, ACentreAloneCoversTheBoxYetTheBoxIsTransparent)
{
    for (int const mode : {Graphics::CImageGraphics::kDrawRepeat, Graphics::CImageGraphics::kDrawStretch})
    {
        SCOPED_TRACE(mode);
        m_Graphics.SetFillMode(mode);
        SetPiece(4);
        // With no neighbours set the centre starts at (0, 0). Neither 35 nor 25 is a multiple of
        // 10, so in repeat mode the pixel at (34, 24) falls in a tile that is cut off.
        m_Graphics.SetSize({35, 25});
        EXPECT_EQ(C2DPoint(0, 0), m_Graphics.GetPieceOrigin(4));
        EXPECT_EQ(C2DSize(35, 25), m_Graphics.GetPieceSize(4));
        EXPECT_EQ(CodeColour(4, 0), Drawn({0, 0}));
        EXPECT_EQ(CodeColour(4, 0), Drawn({34, 24}));
        EXPECT_TRUE(m_Graphics.IsTransparent());
    }
}

TEST_F(CImageGroupBoxGraphicsTest, AChangedFillModeRedrawsOnceAndTheSameModeNothing)
{
    CEventCounter sizes(m_Graphics.GetSizeChangedEvent());
    int redraws = 0;
    class CCount : public Core::TIArgNotify<C2DRectangle const&>
    {
    public:
        explicit CCount(int& count)
            : m_Count(count)
        {
        }
        void OnNotify(C2DRectangle const&) override { ++m_Count; }

    private:
        int& m_Count;
    };
    CCount count(redraws);
    m_Graphics.GetRedrawEvent().AddListener(&count);
    EXPECT_EQ(Graphics::CImageGraphics::kDrawRepeat, m_Graphics.GetFillMode());
    m_Graphics.SetFillMode(Graphics::CImageGraphics::kDrawStretch);
    EXPECT_EQ(1, redraws);
    m_Graphics.SetFillMode(Graphics::CImageGraphics::kDrawStretch);
    EXPECT_EQ(1, redraws);
    // The listener is a local and is destroyed before the fixture's graphics, so it has to be
    // removed before the test ends.
    Core::TIArgNotify<C2DRectangle const&>* listener = &count;
    m_Graphics.GetRedrawEvent().RemoveListener(listener, false);
    m_Graphics.SetSize({20, 20});
    // The one size event comes from SetSize; the fill mode changes before it added none.
    EXPECT_EQ(1, sizes.Take());
}
}
}
}

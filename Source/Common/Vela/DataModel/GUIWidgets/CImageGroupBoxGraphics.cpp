/*
 * Draws a box from nine images: four corners at their own size, and four edges and a centre that
 * fill what lies between them. SetSize works out an origin and a size for each piece from the
 * images' sizes; drawing and hit testing then go through those arrays, moving the region or the
 * point into the piece's own coordinates. Setting an image only stores it and asks for a redraw,
 * so origins and sizes follow a new image at the next SetSize.
 */
#include "Vela/DataModel/GUIWidgets/CImageGroupBoxGraphics.h"

#include "Vela/Core/C2DRectangle.h"
#include "Vela/Core/C2DVector.h"
#include "Vela/Graphics/CSimple2DRegion.h"
#include "Vela/Graphics/IDrawSurface.h"

#include <algorithm>
#include <memory>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
// Row by row from the top left. The tables in LayOut and the index arithmetic in IsTransparent
// depend on this order, and callers pass the same numbers as piece indices.
enum EPiece : std::size_t
{
    kTopLeft,
    kTop,
    kTopRight,
    kLeft,
    kCentre,
    kRight,
    kBottomLeft,
    kBottom,
    kBottomRight,
};

// The pieces that fill the space between the corners.
EPiece const kFillingPieces[] = {kTop, kLeft, kCentre, kRight, kBottom};

int NotBelowZero(int value)
{
    return std::max(value, 0);
}
}

CImageGroupBoxGraphics::CImageGroupBoxGraphics()
{
    // The corners are not in this list and keep the draw mode they were made with.
    for (EPiece const piece : kFillingPieces)
        m_Pieces[piece].SetDrawMode(m_FillMode);
}

void CImageGroupBoxGraphics::SetPieceImage(int index, Graphics::ISharedImage const& image,
                                           Graphics::ISharedBitmap const* mask)
{
    // An index outside the nine pieces is ignored, without a redraw.
    if (index < 0 || index >= kPieceCount)
        return;
    m_Pieces[static_cast<std::size_t>(index)].SetImage(image, mask);
    Invalidate();
}

void CImageGroupBoxGraphics::SetPieceAlphaImage(int index, Graphics::ISharedImage const& image,
                                                Graphics::ISharedBitmap const* mask, unsigned char opacity)
{
    if (index < 0 || index >= kPieceCount)
        return;
    m_Pieces[static_cast<std::size_t>(index)].SetAlphaImage(image, mask, opacity);
    Invalidate();
}

void CImageGroupBoxGraphics::SetFillMode(int mode)
{
    if (mode == m_FillMode)
        return;
    m_FillMode = mode;
    for (EPiece const piece : kFillingPieces)
        m_Pieces[piece].SetDrawMode(mode);
    Invalidate();
}

void CImageGroupBoxGraphics::SetSize(Core::C2DSize size)
{
    // The base takes the size first, because LayOut reads it back through GetSize.
    C2DGraphicsBase::SetSize(size);
    LayOut();
}

void CImageGroupBoxGraphics::LayOut()
{
    int const width = GetSize().GetWidth();
    int const height = GetSize().GetHeight();
    std::array<int, kPieceCount> w{};
    std::array<int, kPieceCount> h{};
    for (std::size_t piece = 0; piece < m_Pieces.size(); ++piece)
    {
        Core::C2DSize const image = m_Pieces[piece].GetImageSize();
        w[piece] = image.GetWidth();
        h[piece] = image.GetHeight();
    }
    // Right and bottom pieces are placed back from the far edges. In a box of 100 by 60 with
    // images of 10 by 10, the top edge starts at (10, 0), the centre at (10, 10) and the bottom
    // right corner at (90, 50).
    m_Origins = {
        Core::C2DPoint(0, 0),
        Core::C2DPoint(w[kTopLeft], 0),
        Core::C2DPoint(width - w[kTopRight], 0),
        Core::C2DPoint(0, h[kTopLeft]),
        Core::C2DPoint(w[kLeft], h[kTop]),
        Core::C2DPoint(width - w[kRight], h[kTopRight]),
        Core::C2DPoint(0, height - h[kBottomLeft]),
        Core::C2DPoint(w[kBottomLeft], height - h[kBottom]),
        Core::C2DPoint(width - w[kBottomRight], height - h[kBottomRight]),
    };
    // In that box the top edge is 80 by 10 and the centre 80 by 40. In a box only 15 wide the edge
    // would get -5, which becomes 0, and the two corners overlap.
    m_Sizes = {
        Core::C2DSize(w[kTopLeft], h[kTopLeft]),
        Core::C2DSize(NotBelowZero(width - w[kTopLeft] - w[kTopRight]), h[kTop]),
        Core::C2DSize(w[kTopRight], h[kTopRight]),
        Core::C2DSize(w[kLeft], NotBelowZero(height - h[kTopLeft] - h[kBottomLeft])),
        Core::C2DSize(NotBelowZero(width - w[kLeft] - w[kRight]), NotBelowZero(height - h[kTop] - h[kBottom])),
        Core::C2DSize(w[kRight], NotBelowZero(height - h[kTopRight] - h[kBottomRight])),
        Core::C2DSize(w[kBottomLeft], h[kBottomLeft]),
        Core::C2DSize(NotBelowZero(width - w[kBottomLeft] - w[kBottomRight]), h[kBottom]),
        Core::C2DSize(w[kBottomRight], h[kBottomRight]),
    };
    // Each piece has to know its size as well, since it draws itself from its own (0, 0).
    for (std::size_t piece = 0; piece < m_Pieces.size(); ++piece)
        m_Pieces[piece].SetSize(m_Sizes[piece]);
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
    std::unique_ptr<Graphics::ISimple2DRegion> whole;
    // No region means the whole box; the local pointer keeps the substitute alive until the last
    // piece is drawn.
    if (region == nullptr)
    {
        whole = std::make_unique<Graphics::CSimple2DRegion>(Core::C2DRectangle(Core::C2DPoint(), GetSize()));
        region = whole.get();
    }
    for (std::size_t piece = 0; piece < m_Pieces.size(); ++piece)
    {
        Core::C2DPoint const origin = m_Origins[piece];
        // A copy for each piece, as cutting and moving the caller's region would spoil it for the
        // next one.
        std::unique_ptr<Graphics::ISimple2DRegion> const part(region->Clone());
        part->IntersectWith(Core::C2DRectangle(origin, m_Sizes[piece]));
        if (part->IsEmpty())
            continue;
        Core::C2DVector const offset(origin.GetX(), origin.GetY());
        Core::C2DVector back = offset;
        back.Negate();
        // For a piece at (10, 0), a region covering columns 30 to 50 of the box becomes columns 20
        // to 40 of the piece.
        part->Offset(back);
        surface.Translate(offset);
        m_Pieces[piece].Draw(surface, part.get());
        // Undoes the shift, so that the next piece starts again from the box's origin.
        surface.Translate(back);
    }
}

bool CImageGroupBoxGraphics::HitTest(Core::C2DPoint point)
{
    // One piece that accepts the point is enough; where pieces overlap, a refusal by one still
    // leaves the others to be asked.
    for (std::size_t piece = 0; piece < m_Pieces.size(); ++piece)
    {
        Core::C2DPoint const origin = m_Origins[piece];
        Core::C2DPoint const inPiece(point.GetX() - origin.GetX(), point.GetY() - origin.GetY());
        // A stretched piece takes every point it is asked about: only its own area counts.
        if (!Core::IsInside(inPiece, Core::C2DRectangle(Core::C2DPoint(), m_Sizes[piece])))
            continue;
        if (m_Pieces[piece].HitTest(inPiece))
            return true;
    }
    return false;
}

bool CImageGroupBoxGraphics::IsTransparent()
{
    std::array<bool, kPieceCount> empty{};
    int emptyCount = 0;
    for (std::size_t piece = 0; piece < m_Pieces.size(); ++piece)
    {
        // A single piece that lets the background through decides for the whole box.
        if (m_Pieces[piece].IsTransparent())
            return true;
        Core::C2DSize const image = m_Pieces[piece].GetImageSize();
        // A piece whose image has no area counts as missing.
        empty[piece] = image.GetWidth() == 0 || image.GetHeight() == 0;
        emptyCount += empty[piece] ? 1 : 0;
    }
    if (emptyCount == kPieceCount)
        return true;
    // The centre alone covers the whole box.
    if (emptyCount == kPieceCount - 1 && !empty[kCentre])
        return false;
    // Compares every row and every column. If all agree, the nine pieces are alike, and since all
    // empty was ruled out above, getting through the loop means that none is missing.
    for (std::size_t line = 0; line < 3; ++line)
    {
        std::size_t const row = 3 * line;
        if (empty[row] != empty[row + 1] || empty[row] != empty[row + 2])
            return true;
        if (empty[line] != empty[line + 3] || empty[line] != empty[line + 6])
            return true;
    }
    return false;
}
}

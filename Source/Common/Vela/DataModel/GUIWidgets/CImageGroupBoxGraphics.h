#pragma once

#include "Vela/Core/C2DPoint.h"
#include "Vela/Core/C2DSize.h"
#include "Vela/Graphics/C2DGraphicsBase.h"
#include "Vela/Graphics/CImageGraphics.h"

#include <array>

namespace Vela::Graphics
{
class ISharedBitmap;
class ISharedImage;
}

namespace Vela::DataModel::GUIWidgets
{
// A box of any size drawn from nine pictures: the four corners at their own size, the four
// edges and the centre tiled (or stretched) over the space between them. Pieces are numbered
// row by row: 0 top left, 1 top, 2 top right, 3 left, 4 centre, 5 right, 6 bottom left,
// 7 bottom, 8 bottom right. A piece without a picture measures 0 by 0.
// Thread: GUI.
class CImageGroupBoxGraphics : public Graphics::C2DGraphicsBase
{
public:
    static int constexpr kPieceCount = 9;

    // Nine empty pieces, 0 by 0, the filling pieces tiled.
    CImageGroupBoxGraphics();

    // The picture of a piece (other indexes are ignored), opaque or blended at the opacity;
    // the box redraws. Its size counts from the next SetSize.
    void SetPieceImage(int index, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask);
    void SetPieceAlphaImage(int index, Graphics::ISharedImage const& image, Graphics::ISharedBitmap const* mask,
                            unsigned char opacity);
    // A draw mode of Graphics::CImageGraphics for the edges and the centre; the box redraws
    // when it changes.
    void SetFillMode(int mode);
    int GetFillMode() const { return m_FillMode; }

    // Lays the pieces out: corners at their picture's size, edges and centre stretched over
    // what lies between them, never below 0.
    void SetSize(Core::C2DSize size) override;
    // Where and how large the piece is in the box.
    Core::C2DPoint GetPieceOrigin(int index) const { return m_Origins[static_cast<std::size_t>(index)]; }
    Core::C2DSize GetPieceSize(int index) const { return m_Sizes[static_cast<std::size_t>(index)]; }

    // The pieces in their order, later ones over earlier ones where a small box makes them
    // overlap.
    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
    // Whether a piece's picture takes the point.
    bool HitTest(Core::C2DPoint point) override;
    // Whether something shows through: a piece without a picture or with an alpha one, or a
    // row or a column of the grid that mixes empty and filled pieces.
    bool IsTransparent() override;

private:
    void LayOut();

    std::array<Graphics::CImageGraphics, kPieceCount> m_Pieces;
    std::array<Core::C2DPoint, kPieceCount> m_Origins;
    std::array<Core::C2DSize, kPieceCount> m_Sizes;
    int m_FillMode = Graphics::CImageGraphics::kDrawRepeat;
};
}

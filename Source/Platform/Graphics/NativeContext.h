#pragma once

#include "Platform/Graphics/Context.h"
#include "Platform/Graphics/PixelRows.h"
#include "Platform/Graphics/RefCounted.h"

#include <cstdint>
#include <vector>

struct _cairo;
struct _cairo_surface;

namespace Platform::Graphics
{
// The context behind the handle of Context.h (internal to this module): a Cairo drawing
// over the caller's pixels, directly for 32 bits, through a 32-bit scratch copy otherwise.
// Cairo's own state holds the clip and, while it is invertible, the transformation (with
// the flip from the bottom-up device space to Cairo's top-down one); the rest of the state
// is kept here and applied at each drawing. Cairo never sees a value it would refuse, so its
// error state, which no call can leave, is never reached.
class CNativeContext : public CRefCounted
{
public:
    // The graphics state that SaveContextState pushes beside Cairo's.
    struct CState
    {
        CTransform transform;
        // False while the transformation cannot be inverted: Cairo keeps the last one that
        // could, and nothing is drawn.
        bool drawable = true;
        double stroke[3] = {0.0, 0.0, 0.0};
        double fill[3] = {0.0, 0.0, 0.0};
        double alpha = 1.0;
        bool antialias = true;
    };

    // Thread: GUI. Null when Cairo cannot make the surfaces (no memory, a side beyond its limit).
    static CNativeContext* Create(EContextKind kind, std::uint8_t* pixels, int width, int height, int rowBytes,
                                  EPixelFormat format);

    EContextKind GetKind() const { return m_Kind; }
    std::uint8_t* GetPixels() const { return m_Pixels; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    EPixelFormat GetFormat() const { return m_Format; }
    // The first byte after the pixels: drawing sources that overlap [pixels, end) are copied.
    std::uint8_t const* GetPixelsEnd() const;

    CState& GetState() { return m_State; }
    CState const& GetState() const { return m_State; }
    // Thread: GUI. Cairo's drawing, for queries and clipping; null while nothing may be drawn.
    // Drawing goes through CDrawingScope.
    _cairo* GetCairo() const { return m_State.drawable ? m_Cairo : nullptr; }

    // Thread: GUI.
    void Save();
    // Thread: GUI. Ignored without a matching Save.
    void Restore();
    // Thread: GUI. Makes the transformation current, or ignores it when a value is not finite.
    void SetTransform(CTransform const& transform);

    // Thread: GUI. Around the caller's direct access to the pixels: Cairo's pending drawing
    // written out before it, Cairo told of the changed pixels after it.
    void BeginPixelAccess();
    void EndPixelAccess();

    // The text matrix and position, outside the saved state.
    CTransform const& GetTextMatrix() const { return m_TextMatrix; }
    void SetTextMatrix(CTransform const& matrix) { m_TextMatrix = matrix; }
    CPoint const& GetTextPosition() const { return m_TextPosition; }
    void SetTextPosition(CPoint const& position) { m_TextPosition = position; }

private:
    friend class CDrawingScope;

    // Thread: GUI. Readies Cairo for one drawing (the pixels, as the caller may have written
    // them, and the anti-alias switch) and returns it; null while nothing may be drawn. A
    // non-null answer is followed by EndDrawing.
    _cairo* BeginDrawing();
    // Thread: GUI. Hands what Cairo drew back to the pixels.
    void EndDrawing();

    CNativeContext(EContextKind kind, std::uint8_t* pixels, int width, int height, int rowBytes, EPixelFormat format);
    ~CNativeContext() override;

    EContextKind const m_Kind;
    std::uint8_t* const m_Pixels;
    int const m_Width;
    int const m_Height;
    int const m_RowBytes;
    EPixelFormat const m_Format;
    // Cairo's surface over the pixels (32 bits) or over the scratch copy (grey and 16 bits).
    _cairo_surface* m_Surface = nullptr;
    _cairo* m_Cairo = nullptr;
    CState m_State;
    std::vector<CState> m_SavedStates;
    CTransform m_TextMatrix;
    CPoint m_TextPosition;
};

// One drawing call on a context, by scope: Cairo readied when it starts, what Cairo drew
// handed back to the pixels when it ends, on every way out.
class CDrawingScope
{
public:
    // Thread: GUI.
    explicit CDrawingScope(CNativeContext& context)
        : m_Context(context)
        , m_Cairo(context.BeginDrawing())
    {
    }
    ~CDrawingScope()
    {
        if (m_Cairo != nullptr)
            m_Context.EndDrawing();
    }
    CDrawingScope(CDrawingScope const&) = delete;
    CDrawingScope& operator=(CDrawingScope const&) = delete;

    // Null while nothing may be drawn.
    _cairo* GetCairo() const { return m_Cairo; }

private:
    CNativeContext& m_Context;
    _cairo* const m_Cairo;
};
}

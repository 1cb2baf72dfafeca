/*
 * Plays the window system in memory: surfaces keep their pixels and state in members, and calls
 * that stand for the user or another program change that state and then run the listener set by
 * the other side. Surfaces enter themselves in lists owned by the window system or by a host
 * window and leave them when destroyed, so those owners must outlive them. The clipboard holds
 * either this program's contents or foreign ones.
 */
#include "Platform/Cocoa/Memory/MemoryWindowSystem.h"

#include <algorithm>
#include <cstring>

namespace Platform::Cocoa
{
namespace
{
// Far from 0 and from small numbers, so that a test cannot mistake another value for an id.
std::uintptr_t constexpr kFirstSurfaceId = 0x5e0001;

// Thread: GUI.
std::uintptr_t NextSurfaceId()
{
    // The counter runs on for the whole process, so the id of a destroyed surface is not handed
    // out again: 0x5e0001 comes first, then 0x5e0002.
    static std::uintptr_t s_Next = kFirstSurfaceId;
    return s_Next++;
}
}

CMemorySurface::CMemorySurface(std::vector<CMemorySurface*>& list, PixelRect const& geometry,
                               std::vector<CMemorySurface*>* stack)
    : m_List(list)
    , m_Stack(stack)
    , m_Id(NextSurfaceId())
    , m_Geometry(geometry)
{
    // Only the list is joined here; a surface enters the stacking order when it is first shown.
    m_List.push_back(this);
}

CMemorySurface::~CMemorySurface()
{
    m_List.erase(std::remove(m_List.begin(), m_List.end(), this), m_List.end());
    if (m_Stack != nullptr)
        m_Stack->erase(std::remove(m_Stack->begin(), m_Stack->end(), this), m_Stack->end());
}

void CMemorySurface::SetGeometry(PixelRect const& geometry)
{
    // Does not call the geometry listener, unlike MoveOrResize, which stands for a change from
    // outside.
    m_Geometry = geometry;
}

void CMemorySurface::Expose(PixelRect const& area)
{
    if (m_ExposeListener)
        m_ExposeListener(area);
}

void CMemorySurface::RequestClose()
{
    if (!m_CloseListener)
        return;
    // The listener may destroy this surface and the member with it, so a local copy is called and
    // no member is touched afterwards.
    CloseListener const listener = m_CloseListener;
    listener();
}

void CMemorySurface::MoveOrResize(PixelRect const& geometry)
{
    // Stored before the listener runs, so that a listener asking for the geometry gets the new
    // one.
    m_Geometry = geometry;
    if (!m_GeometryListener)
        return;
    GeometryListener const listener = m_GeometryListener;
    listener(geometry);
}

bool CMemorySurface::GrabInput()
{
    // A hidden surface cannot grab, and a failed attempt also clears a grab held before.
    m_Grabbed = !m_GrabRefused && m_Visible;
    return m_Grabbed;
}

void CMemorySurface::SetVisible(bool visible)
{
    m_Visible = visible;
    if (m_Stack != nullptr)
    {
        // Removing first keeps a surface in the stack at most once and makes showing it again
        // raise it: with A, B, C from the bottom, showing A gives B, C, A.
        m_Stack->erase(std::remove(m_Stack->begin(), m_Stack->end(), this), m_Stack->end());
        if (visible)
            m_Stack->push_back(this);
    }
    // A hidden window's grab ends, as the X server ends it.
    m_Grabbed = m_Grabbed && visible;
}

void CMemorySurface::Blit(std::uint32_t const* pixels, int width, int height, int rowBytes, PixelRect const* rects,
                          int count)
{
    // Counted before the checks, so a call that copies nothing still counts.
    ++m_Blits;
    if (pixels == nullptr || width <= 0 || height <= 0 || rowBytes < width * 4)
        return;
    // A new size drops the old picture and starts from zeros; at the same size, pixels outside the
    // rectangles keep their earlier values.
    if (width != m_RasterWidth || height != m_RasterHeight)
    {
        m_RasterWidth = width;
        m_RasterHeight = height;
        m_Raster.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0U);
    }
    // Rows are addressed in bytes because rowBytes may exceed width * 4, while the raster itself
    // is stored without padding.
    auto const* const bytes = reinterpret_cast<unsigned char const*>(pixels);
    for (int index = 0; index < count; ++index)
    {
        // Clips the rectangle to the picture. With a width of 100, x = -10 and a width of 30 give
        // columns 0 to 20, and x = 90 gives 90 to 100. Using left as the lower bound of right
        // turns a negative width into an empty span.
        int const left = std::clamp(rects[index].m_X, 0, width);
        int const right = std::clamp(rects[index].m_X + rects[index].m_Width, left, width);
        int const top = std::clamp(rects[index].m_Y, 0, height);
        int const bottom = std::clamp(rects[index].m_Y + rects[index].m_Height, top, height);
        for (int y = top; y < bottom; ++y)
            std::memcpy(&m_Raster[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(left)],
                        bytes + static_cast<std::size_t>(y) * static_cast<std::size_t>(rowBytes) +
                            static_cast<std::size_t>(left) * 4U,
                        static_cast<std::size_t>(right - left) * 4U);
    }
}

void CMemorySurface::SetInputListener(InputListener listener)
{
    m_InputListener = std::move(listener);
}

void CMemorySurface::RequestKeyboardFocus()
{
    ++m_FocusRequests;
}

void CMemorySurface::Deliver(InputRecord const& record)
{
    // The listener may destroy this surface, and itself with it.
    InputListener const listener = m_InputListener;
    if (listener)
        listener(record);
}

std::uint32_t CMemorySurface::GetPixel(int x, int y) const
{
    // The bounds are those of the last accepted blit, which may differ from the surface's
    // geometry.
    if (x < 0 || y < 0 || x >= m_RasterWidth || y >= m_RasterHeight)
        return 0;
    return m_Raster[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_RasterWidth) +
                    static_cast<std::size_t>(x)];
}

CMemoryHostWindow::CMemoryHostWindow(PixelRect const& geometry)
    : m_Geometry(geometry)
{
}

std::uintptr_t CMemoryHostWindow::GetHandle() const
{
    // The address serves as the handle, so it is unique among live windows and stays fixed because
    // the class cannot be copied.
    return reinterpret_cast<std::uintptr_t>(this);
}

void CMemoryHostWindow::SetGeometry(PixelRect const& geometry)
{
    m_Geometry = geometry;
    if (m_Listener)
        m_Listener();
}

// What an embedding window holds of a host window: geometry, notices, child surfaces.
class CMemoryHostLink : public IHostSurface
{
public:
    explicit CMemoryHostLink(CMemoryHostWindow& window)
        : m_Window(window)
    {
    }
    // The host window can outlive the link, so its listener is cleared lest a later SetGeometry
    // call into an embedding that is gone.
    ~CMemoryHostLink() override { m_Window.m_Listener = nullptr; }
    CMemoryHostLink(CMemoryHostLink const&) = delete;
    CMemoryHostLink& operator=(CMemoryHostLink const&) = delete;

    PixelRect GetGeometry() const override { return m_Window.m_Geometry; }
    void SetResizeListener(ResizeListener listener) override { m_Window.m_Listener = std::move(listener); }
    std::unique_ptr<IRootSurface> CreateChildSurface(PixelRect const& geometry) override
    {
        // The child registers in the host window's list and gets no stack, so showing it leaves
        // the top-level stacking order alone.
        return std::make_unique<CMemorySurface>(m_Window.m_Children, geometry);
    }

private:
    CMemoryHostWindow& m_Window;
};

CMemoryWindowSystem::CMemoryWindowSystem(int screenWidth, int screenHeight)
    : m_Thread(std::this_thread::get_id())
    , m_ScreenWidth(screenWidth)
    , m_ScreenHeight(screenHeight)
{
}

void CMemoryWindowSystem::SetScreenSize(int width, int height)
{
    m_ScreenWidth = width;
    m_ScreenHeight = height;
}

CMemoryHostWindow& CMemoryWindowSystem::CreateHostWindow(PixelRect const& geometry)
{
    // Each window has its own heap allocation, so the returned reference stays valid when the
    // vector grows.
    return *m_HostWindows.emplace_back(std::make_unique<CMemoryHostWindow>(geometry));
}

bool CMemoryWindowSystem::IsUsableFromCurrentThread() const
{
    return std::this_thread::get_id() == m_Thread;
}

void CMemoryWindowSystem::ShowCursor()
{
    ++m_CursorShows;
}

void CMemoryWindowSystem::SetCursor(CursorShape shape)
{
    m_Cursor = shape;
}

std::unique_ptr<IRootSurface> CMemoryWindowSystem::CreateTopLevelSurface(PixelRect const& geometry)
{
    auto surface = std::make_unique<CMemorySurface>(m_TopLevelSurfaces, geometry, &m_Stack);
    // The setting is copied at creation; changing it later does not reach surfaces that already
    // exist.
    surface->SetGrabRefused(m_GrabsRefused);
    return surface;
}

std::unique_ptr<IHostSurface> CMemoryWindowSystem::OpenHostSurface(std::uintptr_t handle)
{
    // The handle is only compared with those of known windows and not turned back into a pointer,
    // so an unknown value yields null.
    for (std::unique_ptr<CMemoryHostWindow> const& window : m_HostWindows)
    {
        if (window->GetHandle() == handle)
            return std::make_unique<CMemoryHostLink>(*window);
    }
    return nullptr;
}

bool CMemoryClipboard::Own(ClipboardContents contents)
{
    m_Owned = std::move(contents);
    // Taking ownership discards the foreign contents, so they do not come back later.
    m_Foreign = {};
    return true;
}

std::vector<std::string> CMemoryClipboard::ReadForeignTypes()
{
    return m_Owned ? std::vector<std::string>() : m_Foreign.m_Types;
}

bool CMemoryClipboard::ReadForeignData(std::string const& type, std::vector<unsigned char>& data)
{
    auto const found = m_Foreign.m_Data.find(type);
    if (m_Owned || found == m_Foreign.m_Data.end())
        return false;
    data = found->second;
    return true;
}

// Calls the receiver exactly once, before returning: with null when this program owns the
// clipboard or there is no text, otherwise with at most maxBytes bytes, so a limit of 5 on 12
// bytes passes the first 5. The vector is a local copy, valid only during the call, and stays
// intact even if the receiver changes the clipboard.
void CMemoryClipboard::RequestForeignText(std::size_t maxBytes, TextReceiver receive)
{
    auto const found = m_Foreign.m_Data.find(kClipboardStringType);
    if (m_Owned || found == m_Foreign.m_Data.end())
    {
        receive(nullptr);
        return;
    }
    std::vector<unsigned char> const& whole = found->second;
    std::vector<unsigned char> const text(whole.begin(),
                                          whole.begin() + std::ptrdiff_t(std::min(maxBytes, whole.size())));
    receive(&text);
}

void CMemoryClipboard::TakeForOtherProgram(ClipboardContents contents)
{
    // The read methods answer with nothing while owned contents exist, so these must go for the
    // foreign ones to become visible.
    m_Owned.reset();
    m_Foreign = std::move(contents);
}
}

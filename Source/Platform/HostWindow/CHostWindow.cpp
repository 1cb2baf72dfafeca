/*
 * Drives a real X11 window from the host's side: the constructor opens a connection and maps a
 * window, and the methods then move it, inject input and read pixels back through that one
 * connection. A nonzero window id or a true XTEST flag implies an open display, so methods test
 * whichever of the three they need. Queries on windows that may vanish swap in an error handler
 * that ignores failures, sync, then put the old one back. Pixel reads all end in one routine that
 * yields packed RGB bytes, which are either joined into 0xRRGGBB values or written as PNG.
 */
#include "Platform/HostWindow/CHostWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <png.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

namespace Platform::HostWindow
{
namespace
{
// How long a new window may take to become viewable.
constexpr auto kMapTimeout = std::chrono::seconds(2);

// Errors of the host's own requests (a window the test destroyed, a read of an unmapped
// window) are answered by the calls' results, never by ending the process.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

// Expects rgb to hold width * height * 3 bytes, rows from the top without padding. A write that
// fails midway returns false but leaves the started file at the path.
bool WriteRGBFile(std::string const& path, int width, int height, std::vector<std::uint8_t> const& rgb)
{
    std::FILE* const file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // libpng reports an error by jumping back to this setjmp, which then returns nonzero: the
    // block is skipped and written stays false.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_bytep> rows;
        // libpng takes one pointer per row, into rgb itself. With a width of 4, row 2 starts at
        // byte 2 * 4 * 3 = 24.
        for (int y = 0; y < height; ++y)
            rows.push_back(const_cast<png_bytep>(rgb.data()) + std::size_t(y) * std::size_t(width) * 3U);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        written = true;
    }
    // Reached after success and after an error jump alike, so the structs are freed on both ways.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // The close comes first in the test so that it runs even after a failed write; its result
    // counts because buffered bytes may reach the disk only here.
    return std::fclose(file) == 0 && written;
}
}

struct CHostWindow::CImpl
{
    // Null when no display could be opened. It stays open after DestroyWindow, so the screen-wide
    // methods go on working.
    Display* m_Display = nullptr;
    // 0 before the window is made and again after DestroyWindow; methods that need the window test
    // this, not m_Handle.
    Window m_Window = 0;
    // A copy of the id that DestroyWindow leaves alone, so that the host can still name the window
    // that went.
    std::uintptr_t m_Handle = 0;
    // Set only once the constructor has a display and a valid size, so true also means that
    // m_Display is usable.
    bool m_HasXTest = false;

    // The window's pixels as rows of 8-bit RGB; false when they cannot be read.
    bool Read(int x, int y, int width, int height, std::vector<std::uint8_t>& rgb) const
    {
        return ReadWindow(m_Window, x, y, width, height, rgb);
    }

    // The pixels of that window (the screen's root window too) as rows of 8-bit RGB.
    bool ReadWindow(Window window, int x, int y, int width, int height, std::vector<std::uint8_t>& rgb) const
    {
        // Without a display m_Window is 0 too, so this test also keeps Read from using a null
        // connection.
        if (window == 0 || width <= 0 || height <= 0)
            return false;
        // Xlib has one error handler for the whole process, not one per display, so the previous
        // one is kept and put back.
        int (*const previous)(Display*, XErrorEvent*) = XSetErrorHandler(&IgnoreError);
        // The server refuses a window that is not viewable or a rectangle that reaches off the
        // screen; the image is then null.
        XImage* const image = XGetImage(m_Display, window, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        // Brings in the errors of requests still under way while IgnoreError is in place; after
        // the restore they would reach the previous handler.
        XSync(m_Display, False);
        XSetErrorHandler(previous);
        if (image == nullptr)
            return false;
        // Cleared only after the image came, so a failed read leaves the caller's bytes as they
        // were.
        rgb.clear();
        rgb.reserve(std::size_t(width) * std::size_t(height) * 3U);
        for (int row = 0; row < height; ++row)
        {
            for (int column = 0; column < width; ++column)
            {
                // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7: 0x336699
                // gives 0x33, 0x66, 0x99. A visual with another channel layout would come out
                // wrong.
                unsigned long const pixel = XGetPixel(image, column, row);
                rgb.push_back(static_cast<std::uint8_t>((pixel >> 16U) & 0xFFU));
                rgb.push_back(static_cast<std::uint8_t>((pixel >> 8U) & 0xFFU));
                rgb.push_back(static_cast<std::uint8_t>(pixel & 0xFFU));
            }
        }
        XDestroyImage(image);
        return true;
    }
};

CHostWindow::CHostWindow(int width, int height, std::string const& title)
    : m_Impl(std::make_unique<CImpl>())
    , m_Width(width)
    , m_Height(height)
{
    m_Impl->m_Display = XOpenDisplay(nullptr);
    // A bad size leaves the display open without a window or XTEST: IsOpen is false, yet the
    // screen's size can still be asked.
    if (m_Impl->m_Display == nullptr || width <= 0 || height <= 0)
        return;
    Display* const display = m_Impl->m_Display;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    m_Impl->m_HasXTest = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) != 0;
    Window const window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(width),
                                              unsigned(height), 0, 0, BlackPixel(display, DefaultScreen(display)));
    m_Impl->m_Window = window;
    m_Impl->m_Handle = window;
    XStoreName(display, window, title.c_str());
    // Selected before the map request, since the MapNotify that the loop below waits for is sent
    // only to clients that asked for it.
    XSelectInput(display, window, StructureNotifyMask);
    XMapRaised(display, window);
    XFlush(display);
    // Viewable before anyone reads it or puts a window into it.
    auto const end = std::chrono::steady_clock::now() + kMapTimeout;
    // Polls instead of blocking in XNextEvent, so that a map that never comes ends the wait at
    // kMapTimeout. The constructor reports no timeout: the window id stays set.
    for (bool mapped = false; !mapped && std::chrono::steady_clock::now() < end;)
    {
        while (!mapped && XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            mapped = event.type == MapNotify && event.xmap.window == window;
        }
        if (!mapped)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

CHostWindow::~CHostWindow()
{
    if (m_Impl->m_Display == nullptr)
        return;
    // Must precede the close, as it still sends requests; it does nothing when the window was
    // destroyed earlier.
    DestroyWindow();
    XCloseDisplay(m_Impl->m_Display);
}

bool CHostWindow::IsOpen() const
{
    return m_Impl->m_Window != 0;
}

std::uintptr_t CHostWindow::GetHandle() const
{
    return m_Impl->m_Handle;
}

void CHostWindow::Resize(int width, int height)
{
    if (m_Impl->m_Window == 0 || width <= 0 || height <= 0)
        return;
    // Kept here and not asked of the server: GetScreenRect, ReadPixels and WritePNG use these
    // values, so they must follow each resize.
    m_Width = width;
    m_Height = height;
    XResizeWindow(m_Impl->m_Display, m_Impl->m_Window, unsigned(width), unsigned(height));
    Flush();
}

void CHostWindow::Move(int x, int y)
{
    if (m_Impl->m_Window == 0)
        return;
    XMoveWindow(m_Impl->m_Display, m_Impl->m_Window, x, y);
    Flush();
}

CScreenRect CHostWindow::GetScreenRect() const
{
    if (m_Impl->m_Window == 0)
        return {};
    Display* const display = m_Impl->m_Display;
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translates the window's own origin to the root, which stays right when a window manager has
    // put the window inside a frame.
    XTranslateCoordinates(display, m_Impl->m_Window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, m_Width, m_Height};
}

void CHostWindow::Flush()
{
    if (m_Impl->m_Display == nullptr)
        return;
    // Waits until the server has handled the requests; False keeps the events that arrive
    // meanwhile in the queue, for the next call to drop.
    XSync(m_Impl->m_Display, False);
    DropPendingEvents();
}

void CHostWindow::DropPendingEvents()
{
    if (m_Impl->m_Display == nullptr)
        return;
    // XNextEvent blocks on an empty queue, so it is called only while events are pending.
    while (XPending(m_Impl->m_Display) > 0)
    {
        XEvent event;
        XNextEvent(m_Impl->m_Display, &event);
    }
}

int CHostWindow::CountChildren() const
{
    if (m_Impl->m_Window == 0)
        return 0;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int (*const previous)(Display*, XErrorEvent*) = XSetErrorHandler(&IgnoreError);
    // Lists direct children only, mapped or not; windows nested deeper are not counted.
    Status const status = XQueryTree(m_Impl->m_Display, m_Impl->m_Window, &root, &parent, &children, &count);
    XSync(m_Impl->m_Display, False);
    XSetErrorHandler(previous);
    if (children != nullptr)
        XFree(children);
    return status != 0 ? static_cast<int>(count) : 0;
}

int CHostWindow::CountShownScreenWindows() const
{
    return static_cast<int>(GetShownScreenWindows().size());
}

std::vector<CScreenWindow> CHostWindow::GetShownScreenWindows() const
{
    std::vector<CScreenWindow> shown;
    if (m_Impl->m_Display == nullptr)
        return shown;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int (*const previous)(Display*, XErrorEvent*) = XSetErrorHandler(&IgnoreError);
    // The server lists children from the bottom of the stack to the top, and the loop keeps that
    // order.
    if (XQueryTree(m_Impl->m_Display, DefaultRootWindow(m_Impl->m_Display), &root, &parent, &children, &count) != 0)
    {
        for (unsigned index = 0; index < count; ++index)
        {
            // A window that went meanwhile fails the query and counts as not shown.
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(m_Impl->m_Display, children[index], &attributes) != 0 &&
                attributes.map_state == IsViewable)
            {
                Window transientFor = 0;
                // Leaves 0 for a window without the hint.
                if (XGetTransientForHint(m_Impl->m_Display, children[index], &transientFor) == 0)
                    transientFor = 0;
                std::string name;
                char* fetched = nullptr;
                // Xlib allocates the title, so it is copied and then freed with XFree.
                if (XFetchName(m_Impl->m_Display, children[index], &fetched) != 0 && fetched != nullptr)
                {
                    name = fetched;
                    XFree(fetched);
                }
                // These windows are children of the root, so their positions are already screen
                // coordinates.
                shown.push_back({{attributes.x, attributes.y, attributes.width, attributes.height},
                                 transientFor,
                                 std::move(name),
                                 children[index]});
            }
        }
    }
    XSync(m_Impl->m_Display, False);
    XSetErrorHandler(previous);
    if (children != nullptr)
        XFree(children);
    return shown;
}

void CHostWindow::PaintDesktop()
{
    if (m_Impl->m_Display == nullptr)
        return;
    unsigned long constexpr kDesktopGrey = 0x808080;
    Window const root = DefaultRootWindow(m_Impl->m_Display);
    XSetWindowBackground(m_Impl->m_Display, root, kDesktopGrey);
    // Setting the background changes no pixels by itself; the clear paints it.
    XClearWindow(m_Impl->m_Display, root);
    Flush();
}

void CHostWindow::DestroyWindow()
{
    if (m_Impl->m_Window == 0)
        return;
    XDestroyWindow(m_Impl->m_Display, m_Impl->m_Window);
    // Zeroed before Flush, which needs only the display; from here IsOpen is false and a second
    // call returns early.
    m_Impl->m_Window = 0;
    Flush();
}

bool CHostWindow::MovePointer(int x, int y)
{
    if (!m_Impl->m_HasXTest || m_Impl->m_Window == 0)
        return false;
    Display* const display = m_Impl->m_Display;
    int screenX = 0;
    int screenY = 0;
    Window child = 0;
    // XTEST wants screen coordinates: with the window's origin at (100, 50), the point (10, 20)
    // becomes (110, 70).
    XTranslateCoordinates(display, m_Impl->m_Window, DefaultRootWindow(display), x, y, &screenX, &screenY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), screenX, screenY, CurrentTime);
    // The server has handled the motion when this returns, so a following SetButton acts at the
    // new place.
    XSync(display, False);
    return true;
}

bool CHostWindow::MovePointerOnScreen(int x, int y)
{
    if (!m_Impl->m_HasXTest)
        return false;
    XTestFakeMotionEvent(m_Impl->m_Display, DefaultScreen(m_Impl->m_Display), x, y, CurrentTime);
    XSync(m_Impl->m_Display, False);
    return true;
}

int CHostWindow::GetScreenWidth() const
{
    return m_Impl->m_Display != nullptr ? DisplayWidth(m_Impl->m_Display, DefaultScreen(m_Impl->m_Display)) : 0;
}

int CHostWindow::GetScreenHeight() const
{
    return m_Impl->m_Display != nullptr ? DisplayHeight(m_Impl->m_Display, DefaultScreen(m_Impl->m_Display)) : 0;
}

bool CHostWindow::SetButton(int button, bool pressed)
{
    // The button acts wherever the pointer is, so move it first. A wheel notch takes two calls, a
    // press and a release.
    if (!m_Impl->m_HasXTest || button < 1 || button > 7)
        return false;
    XTestFakeButtonEvent(m_Impl->m_Display, static_cast<unsigned>(button), pressed ? True : False, CurrentTime);
    XSync(m_Impl->m_Display, False);
    return true;
}

bool CHostWindow::SetKey(char const* name, bool pressed)
{
    if (!m_Impl->m_HasXTest || name == nullptr)
        return false;
    KeySym const symbol = XStringToKeysym(name);
    // A key code carries no shift state: "A" and "a" name the same key, so the caller must hold
    // "Shift_L" itself for the capital.
    KeyCode const code = symbol != NoSymbol ? XKeysymToKeycode(m_Impl->m_Display, symbol) : 0;
    if (code == 0)
        return false;
    XTestFakeKeyEvent(m_Impl->m_Display, code, pressed ? True : False, CurrentTime);
    XSync(m_Impl->m_Display, False);
    return true;
}

bool CHostWindow::FocusAsWindowManager(std::uintptr_t window)
{
    if (m_Impl->m_Display == nullptr || window == 0)
        return false;
    Display* const display = m_Impl->m_Display;
    int (*const previous)(Display*, XErrorEvent*) = XSetErrorHandler(&IgnoreError);
    XWindowAttributes attributes{};
    // A window that went fails here and nothing is changed. The result reports only this test, not
    // whether the focus request below was accepted.
    bool const there = XGetWindowAttributes(display, Window(window), &attributes) != 0;
    if (there)
    {
        Atom const state = XInternAtom(display, "WM_STATE", False);
        // The state and the icon window (none). Xlib reads format 32 data as an array of long,
        // even where long has 64 bits.
        long const normal[] = {NormalState, None};
        XChangeProperty(display, Window(window), state, state, 32, PropModeReplace,
                        reinterpret_cast<unsigned char const*>(normal), 2);
        XSetInputFocus(display, Window(window), RevertToParent, CurrentTime);
    }
    XSync(display, False);
    XSetErrorHandler(previous);
    return there;
}

std::uint32_t CHostWindow::ReadPixel(int x, int y) const
{
    std::vector<std::uint8_t> rgb;
    // The failure value cannot be mistaken for a pixel, whose top byte is 0.
    if (!m_Impl->Read(x, y, 1, 1, rgb))
        return 0xFF000000U;
    return (std::uint32_t(rgb[0]) << 16U) | (std::uint32_t(rgb[1]) << 8U) | std::uint32_t(rgb[2]);
}

bool CHostWindow::ReadPixels(std::vector<std::uint32_t>& pixels) const
{
    std::vector<std::uint8_t> rgb;
    // On failure the caller's pixels stay untouched, as they are cleared only afterwards.
    if (!m_Impl->Read(0, 0, m_Width, m_Height, rgb))
        return false;
    pixels.clear();
    for (std::size_t index = 0; index + 2 < rgb.size(); index += 3)
        pixels.push_back((std::uint32_t(rgb[index]) << 16U) | (std::uint32_t(rgb[index + 1]) << 8U) |
                         std::uint32_t(rgb[index + 2]));
    return true;
}

bool CHostWindow::WritePNG(std::string const& path) const
{
    std::vector<std::uint8_t> rgb;
    // The read comes first, so a window that cannot be read creates no file and leaves an existing
    // one alone.
    return m_Impl->Read(0, 0, m_Width, m_Height, rgb) && WriteRGBFile(path, m_Width, m_Height, rgb);
}

bool CHostWindow::WriteScreenPNG(std::string const& path) const
{
    // Tested here because the size macros below read through the display pointer.
    if (m_Impl->m_Display == nullptr)
        return false;
    int const width = DisplayWidth(m_Impl->m_Display, DefaultScreen(m_Impl->m_Display));
    int const height = DisplayHeight(m_Impl->m_Display, DefaultScreen(m_Impl->m_Display));
    std::vector<std::uint8_t> rgb;
    return m_Impl->ReadWindow(DefaultRootWindow(m_Impl->m_Display), 0, 0, width, height, rgb) &&
           WriteRGBFile(path, width, height, rgb);
}
}

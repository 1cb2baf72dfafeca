/*
 * Looks at an X display from outside: it counts visible pop-ups, types keys and copies the
 * screen's pixels. The constructor opens two separate connections to the default display, an Xlib
 * one for the keys and an XCB one for the questions with replies. If either fails, the object
 * still exists and IsOpen returns false. Each method tests the handles it needs and reports 0 or
 * false without them.
 */
#include "Platform/HostWindow/CDisplayProbe.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace Platform::HostWindow
{
// The pop-ups are counted over XCB, whose replies carry their errors: a window that closes
// between the listing and the question about it costs an error reply, never a call of Xlib's
// error handler, which is one for the whole process and swapped by the host's own thread (the
// default handler ends the process). The keys go through Xlib's XTEST, which raises no error.
struct CDisplayProbe::CImpl
{
    Display* m_Display = nullptr;
    xcb_connection_t* m_Connection = nullptr;
    xcb_window_t m_Root = 0;
    bool m_HasXTest = false;
};

CDisplayProbe::CDisplayProbe()
    : m_Impl(std::make_unique<CImpl>())
{
    m_Impl->m_Display = XOpenDisplay(nullptr);
    if (m_Impl->m_Display == nullptr)
        return;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    m_Impl->m_HasXTest = XTestQueryExtension(m_Impl->m_Display, &eventBase, &errorBase, &major, &minor) != 0;
    int screenIndex = 0;
    xcb_connection_t* const connection = xcb_connect(nullptr, &screenIndex);
    // xcb_connect returns a connection object even on failure, and that object still has to be
    // disconnected. m_Connection then stays null, which is what the other methods test.
    if (xcb_connection_has_error(connection) != 0)
    {
        xcb_disconnect(connection);
        return;
    }
    m_Impl->m_Connection = connection;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // XCB offers the screens only through an iterator, so the default screen is reached by
    // stepping. If the list ends early, m_Root stays 0 and the methods that read the root window
    // give up.
    for (int index = 0; index < screenIndex && screens.rem > 0; ++index)
        xcb_screen_next(&screens);
    if (screens.rem > 0)
        m_Impl->m_Root = screens.data->root;
}

CDisplayProbe::~CDisplayProbe()
{
    // Each handle is tested on its own, because the constructor may have stopped after opening
    // only the first.
    if (m_Impl->m_Connection != nullptr)
        xcb_disconnect(m_Impl->m_Connection);
    if (m_Impl->m_Display != nullptr)
        XCloseDisplay(m_Impl->m_Display);
}

bool CDisplayProbe::IsOpen() const
{
    return m_Impl->m_Display != nullptr && m_Impl->m_Connection != nullptr;
}

// Counts the direct children of the root window that are viewable and bypass the window manager
// through override-redirect, the usual mark of menus and tooltips. A result of 0 can also mean
// that the display could not be asked.
int CDisplayProbe::CountPopUpWindows() const
{
    xcb_connection_t* const connection = m_Impl->m_Connection;
    if (connection == nullptr || m_Impl->m_Root == 0)
        return 0;
    xcb_query_tree_reply_t* const tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, m_Impl->m_Root), nullptr);
    if (tree == nullptr)
        return 0;
    xcb_window_t const* const children = xcb_query_tree_children(tree);
    int const count = xcb_query_tree_children_length(tree);
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    cookies.reserve(static_cast<std::size_t>(count));
    // All requests go out before the first reply is awaited, so many windows cost about one round
    // trip instead of one each.
    for (int index = 0; index < count; ++index)
        cookies.push_back(xcb_get_window_attributes(connection, children[index]));
    int popUps = 0;
    for (xcb_get_window_attributes_cookie_t const cookie : cookies)
    {
        xcb_generic_error_t* error = nullptr;
        // A window that has closed since the listing yields null attributes and an error, and is
        // not counted. Both results are ours to free, and free accepts null.
        xcb_get_window_attributes_reply_t* const attributes =
            xcb_get_window_attributes_reply(connection, cookie, &error);
        if (attributes != nullptr && attributes->override_redirect != 0 &&
            attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            ++popUps;
        std::free(attributes);
        std::free(error);
    }
    std::free(tree);
    return popUps;
}

// Sends a press and a release of the key that carries the keysym, without any modifier. The name
// is the one Xlib knows, without the XK_ prefix, such as "Return"; an unknown name, or a keysym on
// no key of the current layout, gives false.
bool CDisplayProbe::TypeKey(char const* keysymName)
{
    Display* const display = m_Impl->m_Display;
    if (display == nullptr || !m_Impl->m_HasXTest || keysymName == nullptr)
        return false;
    KeySym const keysym = XStringToKeysym(keysymName);
    KeyCode const keycode = keysym != NoSymbol ? XKeysymToKeycode(display, keysym) : 0;
    if (keycode == 0)
        return false;
    XTestFakeKeyEvent(display, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    // Xlib buffers requests, so this sends them and waits until the server has processed both.
    // False keeps events already queued.
    XSync(display, False);
    return true;
}

bool CDisplayProbe::ReadScreen(std::vector<std::uint32_t>& pixels, int& width, int& height) const
{
    xcb_connection_t* const connection = m_Impl->m_Connection;
    if (connection == nullptr || m_Impl->m_Root == 0)
        return false;
    xcb_get_geometry_reply_t* const geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, m_Impl->m_Root), nullptr);
    if (geometry == nullptr)
        return false;
    // Written before the image is requested, so they may have changed even when the result is
    // false; pixels changes only on success.
    width = geometry->width;
    height = geometry->height;
    std::free(geometry);
    xcb_get_image_reply_t* const image =
        xcb_get_image_reply(connection,
                            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_Impl->m_Root, 0, 0,
                                          std::uint16_t(width), std::uint16_t(height), ~0U),
                            nullptr);
    if (image == nullptr)
        return false;
    std::size_t const count = std::size_t(width) * std::size_t(height);
    // Accepts only 24-bit depth stored as four bytes per pixel without row padding: 1920 by 1080
    // must give 8294400 bytes. The loop's indexing relies on this.
    bool const read = image->depth == 24 && std::size_t(xcb_get_image_data_length(image)) == count * 4U;
    if (read)
    {
        // Little-endian 32-bit pixels: blue, green, red and an unused byte.
        std::uint8_t const* const data = xcb_get_image_data(image);
        pixels.resize(count);
        for (std::size_t index = 0; index < count; ++index)
            pixels[index] = (std::uint32_t(data[index * 4U + 2U]) << 16U) |
                            (std::uint32_t(data[index * 4U + 1U]) << 8U) | std::uint32_t(data[index * 4U]);
    }
    // The pixel data lies inside the reply, so it can be freed only after the copy.
    std::free(image);
    return read;
}
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform::HostWindow
{
// A rectangle on the screen, in pixels from its top left.
struct CScreenRect
{
    int m_X = 0;
    int m_Y = 0;
    int m_Width = 0;
    int m_Height = 0;
};

// A window shown on the screen: where it is, the window it is transient for (WM_TRANSIENT_FOR,
// which the window manager keeps it with; 0 for none) and its title (WM_NAME; empty for none).
struct CScreenWindow
{
    CScreenRect m_Rect;
    std::uintptr_t m_TransientFor = 0;
    std::string m_Name;
    std::uintptr_t m_Handle = 0;
};

// A host program's editor window: a top-level X11 window on a display connection of the
// host's own, apart from any plug-in's, whose id the host hands the editor (EditOpen's ptr).
// It moves and clicks the pointer and presses keys through XTEST and reads its pixels back,
// the plug-in's child windows included.
// Thread: one thread for the whole life (the host's editor thread).
class CHostWindow
{
public:
    // Opens the display of DISPLAY and shows a window of that size; IsOpen answers false
    // without a display or when the server refuses.
    CHostWindow(int width, int height, std::string const& title);
    // Destroys the window and closes the connection.
    ~CHostWindow();
    CHostWindow(CHostWindow const&) = delete;
    CHostWindow& operator=(CHostWindow const&) = delete;

    bool IsOpen() const;
    // The X11 Window id; 0 when there is no window.
    std::uintptr_t GetHandle() const;
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // Resizes the window, as a host does when the editor asks for another size.
    void Resize(int width, int height);
    // Moves the window's top left to that point of the screen, as a person moves a host's
    // window: nobody tells the editor.
    void Move(int x, int y);
    // Where the window is on the screen; empty without a window.
    CScreenRect GetScreenRect() const;
    // Sends the requests made so far and drops the events that came for the host.
    void Flush();
    // Drops the events that came for the host, without waiting for the server to answer the
    // requests sent: one round of a host's event loop.
    void DropPendingEvents();
    // The windows inside it (the editor's), from the server.
    int CountChildren() const;
    // The shown windows on the screen's root window, of every program: this one, and the menus
    // and dialogs that an editor opens on the screen.
    int CountShownScreenWindows() const;
    // The same windows, where they are, from the bottom of the stack to its top.
    std::vector<CScreenWindow> GetShownScreenWindows() const;
    // The screen's size in pixels; 0 by 0 without a display.
    int GetScreenWidth() const;
    int GetScreenHeight() const;
    // Paints the screen's background grey where no window covers it, as a desktop does before
    // any plug-in shows: a fresh server's screen memory is then written everywhere, as a running
    // desktop's is, and a window that opens later is not charged the server's first writes to
    // it. The server forgets this when its last client goes.
    void PaintDesktop();
    // Destroys the window and keeps the connection, as a host that closes its window before
    // it closes the editor; the handle stays what it was.
    void DestroyWindow();

    // The pointer to a point of the window; a button (1 left, 2 middle, 3 right; 4 to 7 the
    // wheel's notches up, down, left and right) pressed or released there. False without XTEST
    // or a window.
    bool MovePointer(int x, int y);
    // The pointer to a point of the screen, over the menus and dialogs that an editor opens
    // there. False without XTEST.
    bool MovePointerOnScreen(int x, int y);
    bool SetButton(int button, bool pressed);
    // A key, named by its X keysym ("7", "Return", "Control_L"), pressed or released where the
    // keyboard focus is. False without XTEST or for a name the keyboard has no key for.
    bool SetKey(char const* name, bool pressed);
    // Gives a window of the screen (a shown one's m_Handle) the keyboard focus as a
    // click-to-focus window manager does when the user clicks into it: marks it managed
    // (WM_STATE, normal) and sets the focus there. False when the window is not there.
    bool FocusAsWindowManager(std::uintptr_t window);

    // The pixel as 0xRRGGBB; 0xFF000000 when it cannot be read.
    std::uint32_t ReadPixel(int x, int y) const;
    // Every pixel as 0xRRGGBB, row by row; false when the window cannot be read.
    bool ReadPixels(std::vector<std::uint32_t>& pixels) const;
    // What the window shows, as an 8-bit RGB PNG file. False when it cannot be read or written.
    bool WritePNG(std::string const& path) const;
    // The whole screen as a person sees it, the menus and dialogs over the window included.
    bool WriteScreenPNG(std::string const& path) const;

private:
    struct CImpl;
    std::unique_ptr<CImpl> m_Impl;
    int m_Width;
    int m_Height;
};
}

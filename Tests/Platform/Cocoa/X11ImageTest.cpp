#include "AppKitTestViews.h"
#include "Support/CScopedEnvironment.h"
#include "Support/CTemporaryFolder.h"
#include "Support/X11TestHost.h"

#include <dlfcn.h>
#include <filesystem>

namespace Platform::Cocoa::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
// One copy of the test image, loaded from its own file.
class CX11Image
{
public:
    explicit CX11Image(std::string const& path)
        : m_Handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
    {
        if (m_Handle == nullptr)
            return;
        m_Open = reinterpret_cast<bool (*)(unsigned long, std::uint32_t, int)>(dlsym(m_Handle, "X11ImageOpen"));
        m_Idle = reinterpret_cast<void (*)()>(dlsym(m_Handle, "X11ImageIdle"));
        m_Close = reinterpret_cast<void (*)()>(dlsym(m_Handle, "X11ImageClose"));
        m_RunAlert = reinterpret_cast<std::int64_t (*)(char const*, char const*)>(dlsym(m_Handle, "X11ImageRunAlert"));
        m_OpenDialog = reinterpret_cast<bool (*)(int, int)>(dlsym(m_Handle, "X11ImageOpenDialog"));
        m_TakeKeys = reinterpret_cast<TextCall>(dlsym(m_Handle, "X11ImageTakeKeys"));
        m_Copy = reinterpret_cast<bool (*)(char const*)>(dlsym(m_Handle, "X11ImageCopy"));
        m_ReadTypes = reinterpret_cast<TextCall>(dlsym(m_Handle, "X11ImageReadTypes"));
        m_Paste = reinterpret_cast<TextCall>(dlsym(m_Handle, "X11ImagePaste"));
        m_OpenMenu = reinterpret_cast<bool (*)()>(dlsym(m_Handle, "X11ImageOpenMenu"));
    }
    ~CX11Image() { Unload(); }
    CX11Image(CX11Image const&) = delete;
    CX11Image& operator=(CX11Image const&) = delete;

    bool IsLoaded() const
    {
        return m_Handle != nullptr && m_Open != nullptr && m_Idle != nullptr && m_Close != nullptr &&
               m_RunAlert != nullptr && m_OpenDialog != nullptr && m_TakeKeys != nullptr && m_Copy != nullptr &&
               m_ReadTypes != nullptr && m_Paste != nullptr && m_OpenMenu != nullptr;
    }
    bool Open(Window parent, std::uint32_t colour, int x) const { return m_Open(parent, colour, x); }
    void Idle() const { m_Idle(); }
    void Close() const { m_Close(); }
    std::int64_t RunAlert(char const* headline, char const* body) const { return m_RunAlert(headline, body); }
    bool OpenDialog(int x, int y) const { return m_OpenDialog(x, y); }
    // Who heard each key press and wheel notch since the last call, a line each: "editor" or
    // "dialog" for a key, "editor wheel" for a notch, ", lost" after the editor's when it acted
    // on nothing, no move having told it where the pointer is.
    std::string TakeKeys() const { return ReadText(m_TakeKeys); }
    bool Copy(char const* text) const { return m_Copy(text); }
    // The pasteboard's types, a line each, as a menu asks them.
    std::string ReadTypes() const { return ReadText(m_ReadTypes); }
    std::string Paste() const { return ReadText(m_Paste); }
    // Pops the editor's menu up at its top right corner; it returns at once.
    bool OpenMenu() const { return m_OpenMenu(); }
    void Unload()
    {
        if (m_Handle != nullptr)
            dlclose(m_Handle);
        m_Handle = nullptr;
    }

private:
    using TextCall = void (*)(char*, std::size_t);

    static std::string ReadText(TextCall call)
    {
        std::vector<char> buffer(4096, '\0');
        call(buffer.data(), buffer.size());
        return buffer.data();
    }

    void* m_Handle;
    bool (*m_Open)(unsigned long, std::uint32_t, int) = nullptr;
    void (*m_Idle)() = nullptr;
    void (*m_Close)() = nullptr;
    std::int64_t (*m_RunAlert)(char const*, char const*) = nullptr;
    bool (*m_OpenDialog)(int, int) = nullptr;
    TextCall m_TakeKeys = nullptr;
    bool (*m_Copy)(char const*) = nullptr;
    TextCall m_ReadTypes = nullptr;
    TextCall m_Paste = nullptr;
    bool (*m_OpenMenu)() = nullptr;
};

// Two copies of the test image loaded from files of their own, as both plug-ins are in one
// host, each with an editor in the test host's parent window: the first's red at (0, 0), the
// second's blue at (100, 0), both 40 by 30.
class CTwoImages
{
public:
    explicit CTwoImages(CX11TestHost& host)
        : m_Host(host)
    {
        std::filesystem::copy_file(VELA_X11_IMAGE, m_Folder.GetPath() + "/first.so");
        std::filesystem::copy_file(VELA_X11_IMAGE, m_Folder.GetPath() + "/second.so");
        m_First = std::make_unique<CX11Image>(m_Folder.GetPath() + "/first.so");
        m_Second = std::make_unique<CX11Image>(m_Folder.GetPath() + "/second.so");
    }
    ~CTwoImages()
    {
        if (m_Opened)
        {
            m_First->Close();
            m_Second->Close();
        }
    }
    CTwoImages(CTwoImages const&) = delete;
    CTwoImages& operator=(CTwoImages const&) = delete;

    // Opens both editors and waits for them to show; false when one does not.
    bool Open()
    {
        if (!m_First->IsLoaded() || !m_Second->IsLoaded() || !m_First->Open(m_Host.GetParent(), 0xFF0000U, 0) ||
            !m_Second->Open(m_Host.GetParent(), 0x0000FFU, 100))
            return false;
        m_Opened = true;
        return IdleUntil(
            [&]
            {
                std::vector<Window> const children = m_Host.GetChildren(m_Host.GetParent());
                return children.size() == 2 && m_Host.ReadPixel(children[0], 0, 0) == 0xFF0000U &&
                       m_Host.ReadPixel(children[1], 0, 0) == 0x0000FFU;
            });
    }

    // The host's idle calls, one to each editor in turn, until the condition holds; false
    // after two seconds.
    bool IdleUntil(std::function<bool()> const& condition) const
    {
        auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        for (;;)
        {
            m_First->Idle();
            m_Second->Idle();
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    CX11Image const& GetFirst() const { return *m_First; }
    CX11Image const& GetSecond() const { return *m_Second; }

private:
    CX11TestHost& m_Host;
    Vela::Testing::CTemporaryFolder m_Folder;
    std::unique_ptr<CX11Image> m_First;
    std::unique_ptr<CX11Image> m_Second;
    bool m_Opened = false;
};

// The milliseconds that the call takes.
template <typename Call>
long long MeasureMilliseconds(Call const& call)
{
    auto const start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

int CountTestError(Display*, XErrorEvent*)
{
    return 0;
}

// Both plug-ins (or two copies of the framework) in one host: each image has its own runtime,
// run loop and display connection, draws into its own child of the one parent, and leaves
// nothing behind when it is unloaded.
TEST(X11ImageTest, TwoImagesEmbeddedInOneParentDrawApartAndLeaveNothingWhenUnloaded)
{
    VELA_REQUIRE_X11_DISPLAY();
    CX11TestHost host;
    ASSERT_NE(nullptr, host.GetDisplay());
    XErrorHandler const previous = XSetErrorHandler(&CountTestError);
    std::ptrdiff_t const descriptors = CountOpenDescriptors();
    {
        Vela::Testing::CTemporaryFolder folder;
        std::filesystem::copy_file(VELA_X11_IMAGE, folder.GetPath() + "/first.so");
        std::filesystem::copy_file(VELA_X11_IMAGE, folder.GetPath() + "/second.so");
        CX11Image first(folder.GetPath() + "/first.so");
        CX11Image second(folder.GetPath() + "/second.so");
        ASSERT_TRUE(first.IsLoaded());
        ASSERT_TRUE(second.IsLoaded());
        ASSERT_TRUE(first.Open(host.GetParent(), 0xFF0000U, 0));
        ASSERT_TRUE(second.Open(host.GetParent(), 0x0000FFU, 100));

        std::vector<Window> children;
        auto const shown = [&]
        {
            children = host.GetChildren(host.GetParent());
            return children.size() == 2 && host.ReadPixel(children[0], 0, 0) == 0xFF0000U &&
                   host.ReadPixel(children[1], 0, 0) == 0x0000FFU;
        };
        for (int pass = 0; pass < 200 && !shown(); ++pass)
        {
            first.Idle();
            second.Idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(shown());
        EXPECT_EQ(100, host.GetAttributes(children[1]).x);
        EXPECT_TRUE(host.WritePicture(host.GetTopLevel(), testing::TempDir() + "x11-two-images.png"));

        first.Close();
        XSync(host.GetDisplay(), False);
        EXPECT_EQ(1U, host.GetChildren(host.GetParent()).size());
        second.Close();
        first.Unload();
        second.Unload();
        EXPECT_EQ(nullptr, dlopen((folder / "first.so").c_str(), RTLD_NOW | RTLD_NOLOAD));
        EXPECT_EQ(nullptr, dlopen((folder / "second.so").c_str(), RTLD_NOW | RTLD_NOLOAD));
    }
    XSync(host.GetDisplay(), False);
    EXPECT_TRUE(host.GetChildren(host.GetParent()).empty());
    EXPECT_EQ(0L, host.GetAttributes(host.GetParent()).all_event_masks);
    EXPECT_EQ(descriptors, CountOpenDescriptors());
    EXPECT_EQ(&CountTestError, XSetErrorHandler(previous));
}

// Both plug-ins in one host share one clipboard as far as the user can tell: a copy in one
// editor offers Paste in the other's menus and pastes there, without the host's GUI thread
// held: the owner's answer to a conversion would only come from its own pass on that thread.
// Another program still reads the text through the standard conversion.
TEST(X11ImageTest, TextCopiedInOneImagePastesInTheOtherAtOnce)
{
    VELA_REQUIRE_X11_DISPLAY();
    CX11TestHost host;
    ASSERT_NE(nullptr, host.GetDisplay());
    CTwoImages images(host);
    ASSERT_TRUE(images.Open());
    struct Case
    {
        char const* m_Name;
        CX11Image const& m_Copier;
        CX11Image const& m_Paster;
        char const* m_Text;
    };
    Case const cases[] = {
        {"from the first to the second", images.GetFirst(), images.GetSecond(), "3"},
        {"from the second to the first", images.GetSecond(), images.GetFirst(), "-12.5 dB"},
    };
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        ASSERT_TRUE(c.m_Copier.Copy(c.m_Text));
        std::string types;
        std::string pasted;
        // Well above what a read from a window takes, far below the second a conversion waits.
        long long const typesTime = MeasureMilliseconds([&] { types = c.m_Paster.ReadTypes(); });
        long long const pasteTime = MeasureMilliseconds([&] { pasted = c.m_Paster.Paste(); });
        EXPECT_EQ("NSStringPboardType\n", types);
        EXPECT_EQ(c.m_Text, pasted);
        EXPECT_LT(typesTime, 100);
        EXPECT_LT(pasteTime, 100);

        // The test host as another program: a conversion that the copier's passes answer.
        Display* const display = host.GetDisplay();
        Atom const property = host.GetAtom("TEST_PASTE");
        XConvertSelection(display, host.GetAtom("CLIPBOARD"), host.GetAtom("UTF8_STRING"), property, host.GetTopLevel(),
                          CurrentTime);
        XSync(display, False);
        XEvent answer{};
        ASSERT_TRUE(images.IdleUntil(
            [&] { return XCheckTypedWindowEvent(display, host.GetTopLevel(), SelectionNotify, &answer) != 0; }));
        ASSERT_EQ(property, answer.xselection.property);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* text = nullptr;
        ASSERT_EQ(Success, XGetWindowProperty(display, host.GetTopLevel(), property, 0, 64, True, AnyPropertyType,
                                              &type, &format, &count, &left, &text));
        EXPECT_EQ(c.m_Text, std::string(reinterpret_cast<char const*>(text), count));
        XFree(text);
    }
}

// Without a window manager a dialog of one plug-in keeps the focus while the pointer goes to the
// other plug-in's editor: the keys act in the editor under the pointer, as they do between two
// editors of one plug-in; in the dialog while the pointer is in it, in its own editor or in none.
TEST(X11ImageTest, KeysActInTheOtherImagesEditorUnderThePointerWhileOneImagesDialogHasTheFocus)
{
    VELA_REQUIRE_X11_DISPLAY();
    CX11TestHost host;
    ASSERT_NE(nullptr, host.GetDisplay());
    CTwoImages images(host);
    ASSERT_TRUE(images.Open());
    ASSERT_TRUE(images.GetFirst().OpenDialog(700, 100));
    ASSERT_TRUE(images.IdleUntil(
        [&]
        {
            std::vector<Window> const shown = host.GetShownTopLevels();
            return shown.size() == 1 && host.GetFocus() == shown[0];
        }));

    struct Case
    {
        char const* m_Name;
        // The pointer's place on the screen.
        int m_X;
        int m_Y;
        char const* m_FirstHears;
        char const* m_SecondHears;
    };
    // The parent window is at (50, 50) on the screen.
    Case const cases[] = {
        {"in the second image's editor", 160, 60, "", "editor\n"},
        {"in the dialog", 760, 140, "dialog\n", ""},
        {"in the dialog's own editor", 60, 60, "dialog\n", ""},
        {"in the host's window, no editor", 400, 300, "dialog\n", ""},
    };
    KeySym const keys[] = {XK_Right, XK_Escape, XK_Return};
    Display* const display = host.GetDisplay();
    for (Case const& c : cases)
    {
        for (KeySym const key : keys)
        {
            SCOPED_TRACE(testing::Message() << c.m_Name << ", " << XKeysymToString(key));
            XTestFakeMotionEvent(display, DefaultScreen(display), c.m_X, c.m_Y, CurrentTime);
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
            XSync(display, False);
            std::string first;
            std::string second;
            EXPECT_TRUE(images.IdleUntil(
                [&]
                {
                    first += images.GetFirst().TakeKeys();
                    second += images.GetSecond().TakeKeys();
                    return !first.empty() || !second.empty();
                }));
            EXPECT_EQ(c.m_FirstHears, first);
            EXPECT_EQ(c.m_SecondHears, second);
        }
    }
    std::vector<Window> const shown = host.GetShownTopLevels();
    ASSERT_EQ(1U, shown.size());
    EXPECT_EQ(shown[0], host.GetFocus());
}

// One plug-in's menu, opened at its editor's right edge, stands over the other plug-in's editor;
// once it closed, by Escape with the pointer over the other editor or by a press outside it in
// the other editor, a wheel notch and a key there reach that editor's control under the pointer
// at once, without a move first. The other plug-in never saw the menu: the pointer came into its
// editor as the menu's window went away or its grab ended.
TEST(X11ImageTest, TheWheelAndAKeyReachTheOtherImagesEditorUnderThePointerRightAfterOneImagesMenuClosed)
{
    VELA_REQUIRE_X11_DISPLAY();
    CX11TestHost host;
    ASSERT_NE(nullptr, host.GetDisplay());
    Display* const display = host.GetDisplay();
    struct Case
    {
        char const* m_Name;
        bool m_Escape;
        // The pictures of the screen with the menu open and after it.
        char const* m_Picture;
    };
    Case const cases[] = {{"Escape", true, "x11-image-menu-escape"},
                          {"a press outside the menu", false, "x11-image-menu-press"}};
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        CTwoImages images(host);
        ASSERT_TRUE(images.Open());
        // The parent window is at (50, 50) on the screen: the first editor at (50, 50), the
        // second at (150, 50), both 40 by 30.
        XTestFakeMotionEvent(display, DefaultScreen(display), 85, 60, CurrentTime);
        XSync(display, False);
        ASSERT_TRUE(images.IdleUntil([] { return true; }));
        ASSERT_TRUE(images.GetFirst().OpenMenu());
        XWindowAttributes menu{};
        ASSERT_TRUE(images.IdleUntil(
            [&]
            {
                std::vector<Window> const shown = host.GetShownTopLevels();
                if (shown.size() != 1)
                    return false;
                menu = host.GetAttributes(shown[0]);
                return true;
            }));
        // In the second editor (150 to 190 across): under the menu's left part for Escape, right
        // of the menu for the press.
        int const x = c.m_Escape ? 152 : menu.x + menu.width + 4;
        int const y = 65;
        ASSERT_LT(menu.x, 150);
        ASSERT_LT(x, 188) << "the menu leaves room right of it in the second editor";
        ASSERT_LT(menu.y, y);
        ASSERT_GT(menu.y + menu.height, y);
        XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
        XSync(display, False);
        ASSERT_TRUE(images.IdleUntil([] { return true; }));
        std::string const picture = testing::TempDir() + c.m_Picture;
        EXPECT_TRUE(host.WritePicture(DefaultRootWindow(display), picture + "-open.png"));
        if (c.m_Escape)
        {
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Escape), True, CurrentTime);
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Escape), False, CurrentTime);
        }
        else
        {
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
        }
        XSync(display, False);
        // Closed, and the first editor drawn again where the menu stood.
        ASSERT_TRUE(images.IdleUntil(
            [&]
            {
                std::vector<Window> const editors = host.GetChildren(host.GetParent());
                return host.GetShownTopLevels().empty() && editors.size() == 2 &&
                       host.ReadPixel(editors[0], 35, 5) == 0xFF0000U;
            }));
        EXPECT_TRUE(host.WritePicture(DefaultRootWindow(display), picture + "-closed.png"));
        images.GetFirst().TakeKeys();
        images.GetSecond().TakeKeys();

        XTestFakeButtonEvent(display, 4, True, CurrentTime);
        XTestFakeButtonEvent(display, 4, False, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Up), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Up), False, CurrentTime);
        XSync(display, False);
        std::string first;
        std::string second;
        EXPECT_TRUE(images.IdleUntil(
            [&]
            {
                first += images.GetFirst().TakeKeys();
                second += images.GetSecond().TakeKeys();
                return second.find("editor\n") != std::string::npos || second.find("lost\n") != std::string::npos;
            }));
        EXPECT_EQ("", first);
        EXPECT_EQ("editor wheel\neditor\n", second);
    }
}

// An image whose DISPLAY names no server has no window system to show an alert on: the alert
// writes its texts to the standard error stream and answers as a time-out does, at once.
TEST(X11ImageTest, AlertWithoutAServerWritesItsTextsAndAnswersMinusOne)
{
    Vela::Testing::CScopedEnvironment environment;
    environment.Set("DISPLAY", ":4093");
    CX11Image image(VELA_X11_IMAGE);
    ASSERT_TRUE(image.IsLoaded());
    testing::internal::CaptureStderr();
    std::int64_t const answer = image.RunAlert("Load Preset Error", "Could not load preset file.");
    std::string const written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(-1, answer);
    EXPECT_NE(std::string::npos, written.find("Load Preset Error\nCould not load preset file.\n")) << written;
}
}
}
}

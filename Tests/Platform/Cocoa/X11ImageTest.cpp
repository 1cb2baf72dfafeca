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
    }
    ~CX11Image() { Unload(); }
    CX11Image(CX11Image const&) = delete;
    CX11Image& operator=(CX11Image const&) = delete;

    bool IsLoaded() const
    {
        return m_Handle != nullptr && m_Open != nullptr && m_Idle != nullptr && m_Close != nullptr &&
               m_RunAlert != nullptr;
    }
    bool Open(Window parent, std::uint32_t colour, int x) const { return m_Open(parent, colour, x); }
    void Idle() const { m_Idle(); }
    void Close() const { m_Close(); }
    std::int64_t RunAlert(char const* headline, char const* body) const { return m_RunAlert(headline, body); }
    void Unload()
    {
        if (m_Handle != nullptr)
            dlclose(m_Handle);
        m_Handle = nullptr;
    }

private:
    void* m_Handle;
    bool (*m_Open)(unsigned long, std::uint32_t, int) = nullptr;
    void (*m_Idle)() = nullptr;
    void (*m_Close)() = nullptr;
    std::int64_t (*m_RunAlert)(char const*, char const*) = nullptr;
};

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

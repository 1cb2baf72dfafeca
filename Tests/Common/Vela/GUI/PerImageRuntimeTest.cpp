#include "Support/DynamicSymbols.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace Vela::GUI::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
constexpr int kTextSize = 256;

// One loaded copy of the stand-in image, unloaded with the object or by Unload.
class CImage
{
public:
    CImage(char const* path, int scope)
        : m_Path(path)
        , m_Handle(dlopen(path, RTLD_NOW | scope))
    {
    }
    ~CImage() { Unload(); }
    CImage(CImage const&) = delete;
    CImage& operator=(CImage const&) = delete;

    bool IsLoaded() const { return m_Handle != nullptr; }

    template <typename Function>
    Function Get(char const* name) const
    {
        return m_Handle != nullptr ? reinterpret_cast<Function>(dlsym(m_Handle, name)) : nullptr;
    }

    std::string Prefix() const
    {
        char prefix[kTextSize] = {};
        Get<void (*)(char*, int)>("ObjCImagePrefix")(prefix, kTextSize);
        return prefix;
    }

    std::string BuildClass(char const* baseName) const
    {
        char name[kTextSize] = {};
        EXPECT_TRUE(Get<bool (*)(char const*, char*, int)>("ObjCImageBuildClass")(baseName, name, kTextSize));
        return name;
    }

    bool HasClass(std::string const& name) const
    {
        return Get<bool (*)(char const*)>("ObjCImageHasClass")(name.c_str());
    }

    void Unload()
    {
        if (m_Handle != nullptr)
            dlclose(m_Handle);
        m_Handle = nullptr;
    }

    // Whether the loader still holds the image (dlopen without loading it).
    bool IsStillMapped() const
    {
        void* const handle = dlopen(m_Path, RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr)
            dlclose(handle);
        return handle != nullptr;
    }

private:
    char const* m_Path;
    void* m_Handle;
};

// Both plug-ins can live in one host, even when the host makes the first one's symbols
// global: each names its classes with its own prefix and finds only its own.
TEST(PerImageRuntimeTest, TwoImagesHaveTheirOwnPrefixesAndNeitherFindsTheOthersClasses)
{
    CImage const imageA(VELA_OBJC_IMAGE_A, RTLD_GLOBAL);
    CImage const imageB(VELA_OBJC_IMAGE_B, RTLD_LOCAL);
    ASSERT_TRUE(imageA.IsLoaded()) << dlerror();
    ASSERT_TRUE(imageB.IsLoaded()) << dlerror();

    Dl_info info{};
    ASSERT_NE(0, dladdr(imageA.Get<void*>("ObjCImagePrefix"), &info));
    char expectedA[kTextSize];
    std::snprintf(expectedA, sizeof expectedA, "%p_", info.dli_fbase);
    EXPECT_EQ(expectedA, imageA.Prefix());
    EXPECT_NE(imageA.Prefix(), imageB.Prefix());

    std::string const classA = imageA.BuildClass("CWidget");
    std::string const classB = imageB.BuildClass("CWidget");
    EXPECT_EQ(imageA.Prefix() + "CWidget", classA);
    EXPECT_EQ(imageB.Prefix() + "CWidget", classB);
    EXPECT_TRUE(imageA.HasClass(classA));
    EXPECT_TRUE(imageB.HasClass(classB));
    EXPECT_FALSE(imageA.HasClass(classB));
    EXPECT_FALSE(imageB.HasClass(classA));
    // Each image has a root class of its own.
    EXPECT_TRUE(imageA.HasClass("NSObject"));
    EXPECT_TRUE(imageB.HasClass("NSObject"));
}

// Linked as the plug-ins are, an image exports its entry points and nothing of the runtime
// or the framework, so that two images share no symbol.
TEST(PerImageRuntimeTest, AnImageExportsItsEntryPointsOnly)
{
    std::set<std::string> const entries = {"ObjCImageAdoptForeignObject", "ObjCImageBuildClass", "ObjCImageHasClass",
                                           "ObjCImagePrefix", "ObjCImageUseRuntimeOnThisThread"};
    for (char const* image : {VELA_OBJC_IMAGE_A, VELA_OBJC_IMAGE_B})
    {
        SCOPED_TRACE(image);
        EXPECT_EQ(entries, Vela::Testing::DefinedDynamicSymbols(VELA_NM, image));
    }
}

// At unload, a live adapter gives its object back its own class before the classes go; the
// image is really unloaded, and a new load has a runtime of its own.
TEST(PerImageRuntimeTest, AnUnloadedImageGivesBackWhatItAdaptedAndAReloadBuildsItsClassesAgain)
{
    char adoptedClass[kTextSize] = {};
    char restoredClass[kTextSize] = {};
    std::string builtClass;
    std::string prefix;
    {
        CImage image(VELA_OBJC_IMAGE_A, RTLD_LOCAL);
        ASSERT_TRUE(image.IsLoaded()) << dlerror();
        prefix = image.Prefix();
        builtClass = image.BuildClass("CWidget");
        ASSERT_TRUE(image.Get<bool (*)(char*, char*, int)>("ObjCImageAdoptForeignObject")(adoptedClass, restoredClass,
                                                                                          kTextSize));
        EXPECT_EQ(prefix + "GUIWidgetAdapter_" + prefix + "HostView", adoptedClass);
        EXPECT_STREQ("", restoredClass);
        image.Unload();
        EXPECT_FALSE(image.IsStillMapped());
    }
    EXPECT_EQ(prefix + "HostView", restoredClass);

    CImage const reloaded(VELA_OBJC_IMAGE_A, RTLD_LOCAL);
    ASSERT_TRUE(reloaded.IsLoaded()) << dlerror();
    std::string const classAgain = reloaded.Prefix() + "CWidget";
    EXPECT_FALSE(reloaded.HasClass(classAgain));
    EXPECT_EQ(classAgain, reloaded.BuildClass("CWidget"));
    EXPECT_TRUE(reloaded.HasClass(classAgain));
}

// The host's threads outlive the plug-in: one that used the image's runtime neither keeps
// the image loaded nor calls into it when it ends.
TEST(PerImageRuntimeTest, AThreadThatUsedTheRuntimeOutlivesTheUnloadedImage)
{
    CImage image(VELA_OBJC_IMAGE_B, RTLD_LOCAL);
    ASSERT_TRUE(image.IsLoaded()) << dlerror();
    auto const useRuntime = image.Get<bool (*)(int*)>("ObjCImageUseRuntimeOnThisThread");
    ASSERT_NE(nullptr, useRuntime);

    int counters[2] = {0, 0}; // values destroyed, threads ended
    std::mutex lock;
    std::condition_variable changed;
    bool used = false;
    bool mayEnd = false;
    std::thread worker(
        [&]
        {
            bool const usedRuntime = useRuntime(counters);
            std::unique_lock<std::mutex> guard(lock);
            used = true;
            changed.notify_all();
            changed.wait(guard, [&] { return mayEnd; });
            EXPECT_TRUE(usedRuntime);
        });
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return used; });
    }
    image.Unload();
    EXPECT_FALSE(image.IsStillMapped());
    EXPECT_EQ(1, counters[0]);
    {
        std::lock_guard<std::mutex> const guard(lock);
        mayEnd = true;
        changed.notify_all();
    }
    // A call into the unmapped image as the thread ends would crash the test here.
    worker.join();
    EXPECT_EQ(0, counters[1]);
}
}
}
}

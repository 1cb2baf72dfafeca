#include "Vela/Runtime/CObjectsFactory.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace
{
namespace VELA_TEST_FILE
{
using ImageHasClass = bool (*)(char const*);

// One loaded stand-in image, unloaded with the object.
class CImage
{
public:
    CImage(char const* path, int scope)
        : m_Handle(dlopen(path, RTLD_NOW | scope))
    {
    }
    ~CImage()
    {
        if (m_Handle != nullptr)
            dlclose(m_Handle);
    }
    CImage(CImage const&) = delete;
    CImage& operator=(CImage const&) = delete;

    ImageHasClass Query() const
    {
        return m_Handle != nullptr ? reinterpret_cast<ImageHasClass>(dlsym(m_Handle, "ImageHasClass")) : nullptr;
    }

private:
    void* m_Handle;
};

// Both plug-ins can live in one host: each must see only the classes of its own
// image, even when the host makes the first one's symbols global.
TEST(PerImageRegistryTest, EachLoadedImageHasARegistryOfItsOwn)
{
    CImage const imageA(VELA_REGISTRY_IMAGE_A, RTLD_GLOBAL);
    CImage const imageB(VELA_REGISTRY_IMAGE_B, RTLD_LOCAL);
    ImageHasClass const hasA = imageA.Query();
    ImageHasClass const hasB = imageB.Query();
    ASSERT_NE(nullptr, hasA) << dlerror();
    ASSERT_NE(nullptr, hasB) << dlerror();

    EXPECT_TRUE(hasA("{IMAGE-A}"));
    EXPECT_FALSE(hasA("{IMAGE-B}"));
    EXPECT_TRUE(hasB("{IMAGE-B}"));
    EXPECT_FALSE(hasB("{IMAGE-A}"));
    EXPECT_FALSE(Vela::Runtime::IsObjectRegistered("{IMAGE-A}", "{IMAGE-A}"));
    EXPECT_FALSE(Vela::Runtime::IsObjectRegistered("{IMAGE-B}", "{IMAGE-B}"));
}
}
}

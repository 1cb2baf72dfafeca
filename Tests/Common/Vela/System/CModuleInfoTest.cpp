/*
 * Checks how an address is turned into the path, file name and base address of the binary image
 * that holds it. The expected paths come from resolving links, and the test library is loaded
 * through a link whose name differs from the real file's, so a result that merely repeats the load
 * path fails. The cases cover no address, an address inside a loaded library, an address in no
 * image, and copies that outlive their source.
 */
#include "Vela/System/CModuleInfo.h"

#include "Support/CTemporaryFolder.h"
#include "Vela/System/DynamicLibrary.h"

#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
namespace VELA_TEST_FILE
{
using Vela::System::CModuleInfo;
using Vela::Testing::CTemporaryFolder;
using AddressFunction = void const* (*)();

std::string RealPath(char const* path)
{
    // With a null second argument realpath allocates its result with malloc, so free has to
    // release it. A path that can't be resolved gives an empty string.
    std::unique_ptr<char, decltype(&std::free)> const resolved(realpath(path, nullptr), &std::free);
    return resolved != nullptr ? resolved.get() : std::string();
}

// The tiny library loaded through a link in a temporary folder, as a plug-in linked
// into a VST folder is.
class CLinkedLibrary
{
public:
    CLinkedLibrary()
    {
        std::string const link = m_Folder / "linked-plugin.so";
        EXPECT_EQ(0, symlink(VELA_TINY_LIBRARY_PATH, link.c_str()));
        m_Library = Vela::System::LoadDynamicLibrary(link.c_str());
    }
    // A destructor body runs before the members go, so the library is released while m_Folder
    // still exists.
    ~CLinkedLibrary() { Vela::System::ReleaseDynamicLibrary(m_Library); }

    void const* AddressInside() const
    {
        void* const function = Vela::System::GetDynamicLibraryFunction(m_Library, "VelaTinyLibraryAddress");
        return function != nullptr ? reinterpret_cast<AddressFunction>(function)() : nullptr;
    }

private:
    CTemporaryFolder m_Folder;
    Vela::System::DynamicLibraryRef m_Library = nullptr;
};

TEST(CModuleInfoTest, WithoutAnAddressItDescribesTheImageHoldingTheFramework)
{
    // The framework is linked into this test executable.
    CModuleInfo const info = CModuleInfo::FromAddress();

    EXPECT_EQ(RealPath("/proc/self/exe"), info.GetPath());
    EXPECT_STREQ("VelaSystemTests", info.GetFileName());
    EXPECT_NE(nullptr, info.GetBaseAddress());
}

TEST(CModuleInfoTest, ALinkedLibraryIsFoundAtItsRealFileBesideItsDataFolder)
{
    CLinkedLibrary const library;
    void const* const inside = library.AddressInside();
    ASSERT_NE(nullptr, inside);

    CModuleInfo const fromAddress = CModuleInfo::FromAddress(inside);
    CModuleInfo const constructed(inside);
    std::string const realFile = RealPath(VELA_TINY_LIBRARY_PATH);

    EXPECT_EQ(realFile, fromAddress.GetPath());
    EXPECT_EQ(realFile, constructed.GetPath());
    EXPECT_EQ(fromAddress.GetBaseAddress(), constructed.GetBaseAddress());
    // Guards against a lookup that ignores its argument and describes the executable.
    EXPECT_NE(CModuleInfo::FromAddress().GetBaseAddress(), fromAddress.GetBaseAddress());
    EXPECT_STREQ(realFile.substr(realFile.rfind('/') + 1).c_str(), fromAddress.GetFileName());
}

TEST(CModuleInfoTest, AnAddressInNoImageFallsBackToTheExecutable)
{
    auto const heap = std::make_unique<int>(0);
    CModuleInfo const fromAddress = CModuleInfo::FromAddress(heap.get());
    CModuleInfo const constructed(heap.get());

    EXPECT_EQ(nullptr, fromAddress.GetBaseAddress());
    EXPECT_EQ(RealPath("/proc/self/exe"), fromAddress.GetPath());
    // The constructor keeps the address it was given as the base, where FromAddress reports null;
    // both take the executable's path.
    EXPECT_EQ(heap.get(), constructed.GetBaseAddress());
    EXPECT_EQ(RealPath("/proc/self/exe"), constructed.GetPath());
}

TEST(CModuleInfoTest, CopiesOwnTheirPath)
{
    CModuleInfo copy(nullptr);
    {
        CModuleInfo const original = CModuleInfo::FromAddress();
        copy = original;
        CModuleInfo const constructedCopy(original);
        EXPECT_STREQ(original.GetPath(), constructedCopy.GetPath());
    }
    // The original is gone here, so a copy that shared its path would read freed memory.
    EXPECT_EQ(RealPath("/proc/self/exe"), copy.GetPath());
}
}
}

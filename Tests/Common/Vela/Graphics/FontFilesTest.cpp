/*
 * Loads font files by path and checks which are accepted and what a loaded file changes for fonts
 * made by name. Every file lives in a temporary folder, real fonts as copies and the rest written
 * as bad input.
 */
#include "CPinnedFonts.h"

#include "Platform/Graphics/Font.h"
#include "Support/CTemporaryFolder.h"
#include "Vela/Graphics/CFont.h"
#include "Vela/Graphics/FontFiles.h"
#include "Vela/Graphics/NativeFonts.h"

#include <fstream>
#include <sys/stat.h>

namespace Vela::Graphics::Testing
{
namespace
{
namespace VELA_TEST_FILE
{
class FontFilesTest : public CPinnedFontsTest
{
protected:
    std::string Copy(char const* name)
    {
        std::string const target = m_Folder / name;
        std::ifstream source(kDejaVuFolder + name, std::ios::binary);
        // The unnamed stream closes at the end of the statement, so the copy is complete on disk
        // before its path is handed out.
        std::ofstream(target, std::ios::binary) << source.rdbuf();
        return target;
    }

    static std::string ResolvedFamily(char const* name)
    {
        CFontDescription description;
        description.SetName(name);
        description.SetHeight(16);
        CFont const font(description);
        // The family is read from the face the name resolved to. The description would only repeat
        // the name that was asked for.
        return Platform::Graphics::GetFontFamilyName(GetTextFont(font.GetNativeFont()));
    }

    Vela::Testing::CTemporaryFolder m_Folder;
};

TEST_F(FontFilesTest, ALoadedFileGivesItsFamilyToFontsMadeAfterwards)
{
    // An unknown family falls back to DejaVu Sans, which is how the test can tell that Serif is
    // not available yet.
    EXPECT_EQ("DejaVu Sans", ResolvedFamily("DejaVu Serif")) << "unknown before the load";
    std::string const path = Copy("DejaVuSerif.ttf");

    EXPECT_TRUE(LoadFontFile(path.c_str()));
    EXPECT_TRUE(LoadFontFile(path.c_str())) << "a path already loaded";

    EXPECT_EQ("DejaVu Serif", ResolvedFamily("DejaVu Serif"));
    UnloadFontFile(path.c_str());
}

TEST_F(FontFilesTest, FilesWithoutFontsAreRefused)
{
    std::string const text = m_Folder / "notes.ttf";
    // The name ends like a font's, so the refusal has to come from the content.
    std::ofstream(text) << "not a font\n";

    EXPECT_FALSE(LoadFontFile(text.c_str()));
    EXPECT_FALSE(LoadFontFile((m_Folder / "missing.ttf").c_str()));
    EXPECT_FALSE(LoadFontFile(""));
    EXPECT_FALSE(LoadFontFile(nullptr));
}

// A skin names its font files: one that is a pipe must not hang the editor's open on a read
// that no writer ever answers, and a folder is no font.
TEST_F(FontFilesTest, OnlyRegularFilesAreRead)
{
    std::string const pipe = m_Folder / "pipe.ttf";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));

    EXPECT_FALSE(LoadFontFile(pipe.c_str()));
    EXPECT_FALSE(LoadFontFile(m_Folder.GetPath().c_str()));
}
}
}
}

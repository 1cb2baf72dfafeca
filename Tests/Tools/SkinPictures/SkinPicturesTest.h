#pragma once

#include "Support/CTemporaryFolder.h"
#include "Support/PNG/PNGFiles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace SkinPictures::Testing
{
// The pictures one of the generator's writers puts into a temporary folder, read back as RGBA.
class CSkinPicturesTest : public testing::Test
{
protected:
    using Writer = bool (*)(std::string const& folder, std::string& error);

    explicit CSkinPicturesTest(Writer writer)
        : m_Writer(writer)
    {
    }

    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_Writer(m_Folder.GetPath(), error)) << error;
    }

    Vela::Testing::CPNGPicture Read(char const* name) const
    {
        Vela::Testing::CPNGPicture picture;
        EXPECT_TRUE(Vela::Testing::ReadPNG(m_Folder / name, picture)) << name;
        return picture;
    }

    // The pixel as 0xRRGGBB when it is opaque, else 0xAA000000 with its alpha.
    static std::uint32_t Pixel(Vela::Testing::CPNGPicture const& picture, int x, int y)
    {
        std::uint8_t const* const sample =
            picture.samples.data() + (std::size_t(y) * std::size_t(picture.width) + std::size_t(x)) * 4U;
        if (sample[3] != 0xFF)
            return std::uint32_t(sample[3]) << 24U;
        return (std::uint32_t(sample[0]) << 16U) | (std::uint32_t(sample[1]) << 8U) | sample[2];
    }

    Writer const m_Writer;
    Vela::Testing::CTemporaryFolder m_Folder;
};
}

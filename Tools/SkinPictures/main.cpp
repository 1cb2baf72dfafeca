#include "SkinPictures/AboutSkinPictures.h"
#include "SkinPictures/ChorusSkinPictures.h"

#include <cstdio>
#include <string>

// Draws the pictures of the chorus's factory skin and of its about skin into a folder, at
// build time.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: skinpictures FOLDER\n", stderr);
        return 2;
    }
    std::string error;
    if (!SkinPictures::WriteChorusSkinPictures(argv[1], error) || !SkinPictures::WriteAboutSkinPictures(argv[1], error))
    {
        std::fprintf(stderr, "skinpictures: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// A shared object that the tests load, search and unload like a hosted plug-in.

extern "C" __attribute__((visibility("default"))) int VelaTinyLibraryAnswer()
{
    return 42;
}

// An address inside this image, for finding the image it belongs to.
extern "C" __attribute__((visibility("default"))) void const* VelaTinyLibraryAddress()
{
    return reinterpret_cast<void const*>(&VelaTinyLibraryAnswer);
}

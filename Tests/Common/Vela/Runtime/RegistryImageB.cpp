// A stand-in plug-in image: it registers one class while it loads and answers, from
// inside the image, what its own registry holds.
#include "Vela/Runtime/CObjectsFactory.h"

namespace
{
class CImageObject
{
};

bool const g_registered = Vela::Runtime::RegisterClass<CImageObject, CImageObject>("{IMAGE-B}", "{IMAGE-B}");
}

extern "C" __attribute__((visibility("default"))) bool ImageHasClass(char const* classId)
{
    return g_registered && Vela::Runtime::IsObjectRegistered(classId, classId);
}

#pragma once

namespace Platform::Graphics
{
class CNativeImage;

// The picture in the file, recognised by its content whatever its name: a PNG file gives a
// 32-bit premultiplied image, a JPEG file a 24-bit one (bytes blue, green, red), both in the
// formats of PixelFormats.h, over pixels of their own that go with the last reference. Null,
// with everything released, for a null path, a missing file, any other content, a decoding
// error or a picture beyond the limits of ImageLimits.h; errors print nothing.
// Thread: GUI.
CNativeImage* LoadImageFile(char const* path);
}

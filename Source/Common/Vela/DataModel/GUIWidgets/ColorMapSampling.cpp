/*
 * Turns lengths, rates and step counts into bounded sample counts, and samples into bitmap pixels.
 */
#include "Vela/DataModel/GUIWidgets/ColorMapSampling.h"

#include "Vela/DataModel/Controls/IParamViewerConfig.h"
#include "Vela/Graphics/CHSVColorRange.h"
#include "Vela/Graphics/DIBIterators.h"
#include "Vela/Graphics/IBitmap.h"

#include <cstddef>

namespace Vela::DataModel::GUIWidgets
{
namespace
{
int ToSampleCount(double count)
{
    // Compared before converting: a count beyond the int range, or NaN, would be undefined.
    if (!(count >= 1.0))
        return 0;
    if (count >= kMaxColorMapSamples)
        return kMaxColorMapSamples;
    return static_cast<int>(count);
}
}

int GetSampleCount(int length, float rate)
{
    // A length of 101 at a rate of 0.5 gives 50.5, hence 50 samples.
    return ToSampleCount(static_cast<float>(length) * rate);
}

int GetAxisSampleCount(Controls::IParamViewerConfig const& config, int length, float rate)
{
    // A count of -1 marks an axis without steps, which falls back to length and rate. Otherwise
    // the half added makes the truncation round: 12.6 becomes 13.1, then 13.
    double const steps = config.GetZoomedStepsCountReal();
    if (steps != -1.0)
        return ToSampleCount(steps + 0.5);
    return GetSampleCount(length, rate);
}

std::uint32_t* GetPixelAddress(Graphics::IBitmap& bitmap, int x, int y)
{
    std::size_t const width = static_cast<std::size_t>(bitmap.GetSize().GetWidth());
    // The offset counts pixels, not bytes: (3, 2) in a bitmap 100 wide is pixel 203. It is widened
    // first, so the product is not computed in int.
    return static_cast<std::uint32_t*>(bitmap.GetBits()) + static_cast<std::size_t>(y) * width +
           static_cast<std::size_t>(x);
}

void WriteRangeColor(std::uint32_t* pixel, Graphics::CHSVColorRange const& range, double position)
{
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    range.GetColorAt(position, red, green, blue);
    Graphics::CDIB32BGRIterator::Write(pixel, Graphics::CRGBColor(red, green, blue));
}
}

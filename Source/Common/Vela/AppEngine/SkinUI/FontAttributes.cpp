/*
 * Edits a font description in place from an element's attributes, leaving alone what the element
 * does not mention. Sizes pass through a small parsed form that records the number and whether it
 * scales or adds, and the arithmetic saturates instead of overflowing. The order matters: the
 * general size is applied first, so the separate height and width start from its result.
 */
#include "Vela/AppEngine/SkinUI/FontAttributes.h"

#include "Vela/Containers/AttributeReaders.h"
#include "Vela/Core/CCharString.h"
#include "Vela/Core/SaturatedInt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace Vela::AppEngine
{
namespace
{
// A size attribute: its leading integer, and whether the text scales ("%") or adds (a sign).
struct CSizeText
{
    // Both flags can be set at once, as in "+50%".
    int value = 0;
    bool percent = false;
    bool relative = false;
};

// Fails when the text is absent or has no leading integer; the caller must then ignore the size. A
// success rewrites all three fields, so one variable can serve several attributes in turn.
bool ReadSize(Containers::IConstNamedAttributes const& attributes, char const* name, CSizeText& size)
{
    char const* const text = attributes.GetValue(name);
    if (text == nullptr || Core::CCharString::ParseInt(text, size.value, 10) == 0)
        return false;
    size.percent = std::strchr(text, '%') != nullptr;
    size.relative = std::strpbrk(text, "+-") != nullptr;
    return true;
}

// Computed in 64 bits: a hostile percentage must not overflow.
int Scale(int current, int percent)
{
    // The product is formed before the division, which drops the fraction: 15 at 110 percent is
    // 1650 / 100, so 16.
    return Core::SaturateToInt(static_cast<std::int64_t>(current) * percent / 100);
}

int Add(int current, int value)
{
    return Core::SaturateToInt(static_cast<std::int64_t>(current) + value);
}

// A dimension given alone: scaled with "%", then added to the current one with a sign.
int ReadDimension(CSizeText const& size, int current)
{
    // With a current value of 20, "50%" gives 10, "+50%" gives 10 + 20 = 30, and "-50%" gives -10
    // + 20 = 10.
    int const value = size.percent ? Scale(current, size.value) : size.value;
    return size.relative ? Add(value, current) : value;
}

// Sets the value of the first word that the attribute equals; nothing for another text.
template <class Value, class Setter>
void ApplyWord(Containers::IConstNamedAttributes const& attributes, char const* name,
               std::initializer_list<std::pair<char const*, Value>> words, Setter set)
{
    for (auto const& [word, value] : words)
    {
        if (Containers::AttributeEquals(attributes, name, word))
        {
            set(value);
            return;
        }
    }
}
}

void ApplyFontAttributes(Graphics::IFontDescription& font, Containers::IConstNamedAttributes const& attributes)
{
    if (char const* const face = attributes.GetValue("font_face"))
        font.SetName(face);

    CSizeText size;
    if (ReadSize(attributes, "font_size", size))
    {
        // Read before anything is set, so both branches below work from the old height.
        int const currentHeight = font.GetHeight();
        int height = size.value;
        // A plain size resets the width to 0, the natural width, so that an earlier width does not
        // distort the new height.
        int width = 0;
        if (size.percent)
        {
            // From height 20 and width 10, "150%" gives 30 and 15, which keeps the proportions.
            width = Scale(font.GetWidth(), size.value);
            height = Scale(currentHeight, size.value);
        }
        if (size.relative)
        {
            // A height of 10 with "-15" would be -5 and becomes 0.
            height = std::max(Add(currentHeight, size.value), 0);
            width = 0;
        }
        font.SetHeight(height);
        font.SetWidth(width);
    }
    // Relative values build on the size just set: "font_size" "20" with "font_height" "+5" gives
    // 25.
    if (ReadSize(attributes, "font_height", size))
        font.SetHeight(ReadDimension(size, font.GetHeight()));
    if (ReadSize(attributes, "font_width", size))
        font.SetWidth(ReadDimension(size, font.GetWidth()));

    // Words are matched against the pairs listed, so a numeric weight such as "600" leaves the
    // font's weight unchanged.
    ApplyWord<int>(attributes, "font_weight", {{"bold", 700}, {"normal", 400}},
                   [&font](int weight) { font.SetWeight(weight); });
    ApplyWord<bool>(attributes, "text_decoration", {{"underline", true}, {"none", false}},
                    [&font](bool underline) { font.SetUnderline(underline); });
    ApplyWord<bool>(attributes, "font_style", {{"italic", true}, {"normal", false}},
                    [&font](bool italic) { font.SetItalic(italic); });
    ApplyWord<int>(attributes, "font_quality",
                   {{"cleartype", 2}, {"anti_alias", 1}, {"no_anti_alias", 3}, {"default", 0}},
                   [&font](int quality) { font.SetQuality(quality); });
    if (attributes.GetValue("font_escapement") != nullptr)
        font.SetAngle(Containers::GetAttributeAsFloat(attributes, "font_escapement", 0.0f));
}
}

#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/Graphics/IFontDescription.h"

#include <cstdint>

namespace Vela::Graphics
{
// A font description that announces its changes. Starts as an unnamed face of height 0,
// anti-aliased, normal weight, upright, at angle 0.
// Thread: GUI.
class CFontDescription : public virtual IFontDescription
{
public:
    CFontDescription() = default;
    // Every field; a new change event without listeners.
    CFontDescription(CFontDescription const& other);
    // The defaults, then CopyFrom.
    explicit CFontDescription(IFontDescription const& other);
    CFontDescription& operator=(CFontDescription const&) = delete;

    void SetName(char const* name) override;
    char const* GetName() const override { return m_Name.GetString(); }
    void SetWidth(int width) override;
    int GetWidth() const override { return m_Width; }
    void SetHeight(int height) override;
    int GetHeight() const override { return m_Height; }
    void SetQuality(int quality) override;
    int GetQuality() const override { return m_Quality; }
    void SetWeight(int weight) override;
    int GetWeight() const override { return m_Weight; }
    void SetItalic(bool italic) override;
    bool IsItalic() const override { return m_Italic; }
    void SetUnderline(bool underline) override;
    bool IsUnderline() const override { return m_Underline; }
    void SetStrikeOut(bool strikeOut) override;
    bool IsStrikeOut() const override { return m_StrikeOut; }
    // A NaN is never stored: it is neither less nor greater than the angle held.
    void SetAngle(float angle) override;
    float GetAngle() const override { return m_Angle; }

    // Copies every field and notifies once, when any differs.
    void CopyFrom(IFontDescription const& other);
    Core::CEventProvider& GetChangedEvent() { return m_ChangedEvent; }

private:
    template <typename Value>
    void Set(Value& stored, Value value);

    Core::CCharString m_Name{""};
    int m_Width = 0;
    int m_Height = 0;
    int m_Quality = 1;
    int m_Weight = 400;
    bool m_Italic = false;
    bool m_Underline = false;
    bool m_StrikeOut = false;
    float m_Angle = 0.0f;
    Core::CEventProvider m_ChangedEvent;
};

// The font manager's key: name (bytes), angle, height, weight and italic. Width, quality,
// underline and strike-out make no other native font.
bool IsSameFont(IFontDescription const& first, IFontDescription const& second);
// h = 5 × h + byte over the name's bytes taken as signed, in unsigned 64-bit arithmetic.
std::uint64_t HashFontName(char const* name);
}

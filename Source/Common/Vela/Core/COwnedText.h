#pragma once

#include <memory>

namespace Vela::Core
{
// One text owned by the object that holds it, such as a description's name or comment:
// null (never given) stays distinct from "". Copies copy the characters; a moved-from
// text is null. Not synchronised: one thread at a time.
class COwnedText
{
public:
    COwnedText() = default;
    // A copy of text; null for null.
    explicit COwnedText(char const* text);
    // The first count characters (raw bytes, a NUL among them included) and a NUL: always
    // a text, "" for a count below 1.
    COwnedText(char const* characters, int count);
    // Adopts a NUL-terminated array (as the platform layer hands out), or null.
    explicit COwnedText(std::unique_ptr<char[]> text) noexcept;
    COwnedText(COwnedText const& other);
    COwnedText(COwnedText&& other) noexcept = default;
    COwnedText& operator=(COwnedText const& other);
    COwnedText& operator=(COwnedText&& other) noexcept = default;
    ~COwnedText() = default;

    // Null when never given.
    char const* Get() const { return m_Text.get(); }
    // Copies before freeing, so that a text taken from this very object survives.
    void Replace(char const* text);
    // Hands the text (possibly null) to the caller, who frees it with delete[]; the
    // object is null afterwards. What the interfaces that answer a new text return.
    char* Release() { return m_Text.release(); }

private:
    std::unique_ptr<char[]> m_Text;
};
}

#pragma once

// Texts handed to a VST 2 host: the host gives a buffer without its size, so every text is
// cut to the length that hosts in use give room for, never refused, and always NUL-terminated.
// Thread: any. No allocation, no lock.
namespace VelaExt::VSTPlugin
{
// Parameter names, labels and display texts.
constexpr int kMaxParameterTextLength = 23;

// Writes at most maxLength characters of text and a NUL into destination; a null text
// writes the empty text, a null destination nothing.
void CopyHostText(char* destination, char const* text, int maxLength);
}

#pragma once

#include "Vela/Core/CCharString.h"
#include "Vela/Core/CEventProvider.h"
#include "Vela/DataModel/Objects/IParamValueToText.h"

namespace Vela::DataModel::Objects
{
// The default converter of every parameter: a printf number format inside a text template
// ("{value} Hz"), with optional rounding to significant digits, metric prefixes (k, M, m…),
// removal of trailing zeros and a space between the number and the prefix.
// Formats come from skin and model files, so only a validated one is ever printed (see
// IsValidNumberFormat); any other prints as "%.2f".
// Thread: one thread at a time; setters notify the changed event on the calling thread.
class CParamValueToText : public virtual IParamValueToText
{
public:
    // Significant digits start off (-1), trailing zeros are kept, no space before the prefix.
    CParamValueToText(char const* numberFormat, bool useMetricPrefix, char const* textTemplate);
    // Copies every setting; listeners stay with the original.
    CParamValueToText(CParamValueToText const& other);
    CParamValueToText& operator=(CParamValueToText const&) = delete;

    // Notified after any setting changed.
    Core::IEventProvider& GetChangedEventProvider() const;

    // Each setter stores and notifies only when the setting changes.
    void SetUseMetricPrefix(bool use);
    void SetRemoveTrailingZeros(bool remove);
    void SetSpaceBeforePrefix(bool space);
    // Below 1: no rounding.
    void SetSignificantDigits(int digits);
    void SetNumberFormat(char const* format);
    void SetTemplate(char const* textTemplate);

    bool GetUseMetricPrefix() const;
    bool GetRemoveTrailingZeros() const;
    bool GetSpaceBeforePrefix() const;
    int GetSignificantDigits() const;
    // As set, even when it is not valid.
    char const* GetNumberFormat() const;
    char const* GetTemplate() const;

    // The template with "{value}" replaced by the formatted number; "{{" gives one "{",
    // unknown placeholders and a "{" without "}" are copied as they stand.
    void ValueToText(double value, char*& text) const override;
    // Reads the text as a real number.
    bool TextToValue(char const* text, double& value) const override;
    IParamValueToText* Clone() const override;

    // Appends the value as the settings format it: rounded, scaled to its metric prefix,
    // printed, trimmed, then the optional space and the prefix. NaN, the infinities, 0 and
    // negative values never take a prefix.
    void FormatNumber(double value, Core::CCharString& output) const;

    // True for literal text (with "%%") around exactly one conversion: "%", flags from
    // "-+ #0", a width and a precision of at most three digits each (no "*"), no length
    // modifier, and one of f F e E g G. "%.2f", "%+.1f dB" and "% 5.1f" pass; "%s", "%n",
    // "%f%f", "%*f" and "%lf" do not.
    static bool IsValidNumberFormat(char const* format);

protected:
    // Appends the replacement of a known placeholder, given from its "{" to its "}"
    // inclusive, and answers true; false has the placeholder copied as it stands.
    virtual bool AppendPlaceholder(char const* placeholder, int length, double value, Core::CCharString& output) const;
    // Whether the placeholder of the given length is exactly name.
    static bool IsPlaceholder(char const* placeholder, int length, char const* name);
    void NotifyChanged() const;

private:
    void ExpandTemplate(double value, Core::CCharString& output) const;

    Core::CCharString m_Template;
    Core::CCharString m_NumberFormat;
    bool m_UseMetricPrefix;
    mutable Core::CEventProvider m_Changed;
    int m_SignificantDigits;
    bool m_RemoveTrailingZeros;
    bool m_SpaceBeforePrefix;
};
}

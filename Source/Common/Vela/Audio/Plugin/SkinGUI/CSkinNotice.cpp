#include "Vela/Audio/Plugin/SkinGUI/CSkinNotice.h"

#include "Vela/Graphics/CTextFormat.h"
#include "Vela/Graphics/DefaultFont.h"
#include "Vela/Graphics/IDrawSurface.h"
#include "Vela/Graphics/SurfaceFunctions.h"
#include "Vela/Graphics/TextAbbreviation.h"

#include <algorithm>

namespace Vela::Audio::Plugin
{
namespace
{
// The same space at both ends of a line, and above and below the lines: the editor grows by the
// band, which should take no more of the host's screen than its text needs.
int constexpr kSideMargin = 8;
int constexpr kEndMargin = 3;
int constexpr kMostLines = 2;
Graphics::CRGBColor const kBandColor(96, 60, 0);
Graphics::CRGBColor const kTextColor(255, 248, 232);
Graphics::CTextFormat const kLineFormat{Graphics::CTextFormat::kSingleLine, Core::Align::EVAlign::Center,
                                        Core::Align::EHAlign::Center};
char const* const kEllipsis = "\xE2\x80\xA6";

int WidthOf(std::string const& text)
{
    return Graphics::CalcTextSize(text.c_str(), kLineFormat, 0, &Graphics::GetDefaultFont(), nullptr).GetWidth();
}

// The first bytes of the text, whole characters, that give the longest start no wider than
// the width once the ending is added: a binary search, since a start never gets narrower as
// it grows.
std::size_t FittingLength(std::string const& text, std::string const& ending, int width)
{
    std::size_t fits = 0;
    std::size_t tooLong = text.size() + 1;
    while (tooLong - fits > 1)
    {
        std::size_t const middle = fits + (tooLong - fits) / 2;
        Core::CCharString start(text.c_str());
        Graphics::TruncateWholeCharacters(start, static_cast<int>(middle));
        if (WidthOf(start.GetString() + ending) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    Core::CCharString start(text.c_str());
    Graphics::TruncateWholeCharacters(start, static_cast<int>(fits));
    return static_cast<std::size_t>(start.GetLength());
}

// Where a line that may hold length bytes of the text ends: after its last whole word, or
// within a word only when the line holds no space.
std::size_t LineBreak(std::string const& text, std::size_t length)
{
    if (length >= text.size() || text[length] == ' ')
        return length;
    std::size_t const space = text.rfind(' ', length);
    return space != std::string::npos && space > 0 ? space : length;
}

std::string TrimmedStart(std::string const& text)
{
    std::size_t const first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The text in at most kMostLines lines no wider than the width; true when the last line had
// to end in "…".
bool BreakIntoLines(std::string text, int width, std::vector<std::string>& lines)
{
    lines.clear();
    while (!text.empty())
    {
        if (WidthOf(text) <= width)
        {
            lines.push_back(text);
            return false;
        }
        if (static_cast<int>(lines.size()) + 1 == kMostLines)
        {
            std::string start = text.substr(0, LineBreak(text, FittingLength(text, kEllipsis, width)));
            start.erase(start.find_last_not_of(" .,;:") + 1);
            lines.push_back(start + kEllipsis);
            return true;
        }
        std::size_t const end = std::max<std::size_t>(1, LineBreak(text, FittingLength(text, "", width)));
        lines.push_back(text.substr(0, end));
        text = TrimmedStart(text.substr(end));
    }
    return false;
}
}

// The lines, each centred in the band less its margins, one under the other and centred as a
// block.
class CSkinNotice::CBand final : public Graphics::C2DGraphicsBase
{
public:
    void SetLines(std::vector<std::string> lines, int lineHeight)
    {
        m_Lines = std::move(lines);
        m_LineHeight = lineHeight;
        Invalidate();
    }
    std::vector<std::string> const& GetLines() const { return m_Lines; }

    void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*) override
    {
        Core::C2DSize const size = GetSize();
        surface.SaveState();
        surface.SetFillColor(kBandColor);
        surface.FillRectangle(Core::C2DRectangle(Core::C2DPoint(), size));
        surface.SetFont(Graphics::GetDefaultFont());
        surface.SetPenColor(kTextColor);
        surface.SetTransparentTextBackground(true);
        int const lineCount = static_cast<int>(m_Lines.size());
        int top = (size.GetHeight() - lineCount * m_LineHeight) / 2;
        for (std::string const& line : m_Lines)
        {
            surface.DrawText(line.c_str(),
                             Core::C2DRectangle(Core::C2DPoint(kSideMargin, top),
                                                Core::C2DSize(size.GetWidth() - 2 * kSideMargin, m_LineHeight)),
                             kLineFormat);
            top += m_LineHeight;
        }
        surface.RestoreState();
    }
    bool HitTest(Core::C2DPoint) override { return true; }
    bool IsTransparent() override { return false; }

private:
    std::vector<std::string> m_Lines;
    int m_LineHeight = 0;
};

CSkinNotice::CSkinNotice()
    : CCustomWidget(0)
    , CMouseTarget(&m_DefaultMouseTarget)
    , m_Band(std::make_unique<CBand>())
{
}

CSkinNotice::~CSkinNotice()
{
    // Nobody to tell: whoever follows the band goes with the editor.
    GUI::CCustomWidget::Destroy();
}

void CSkinNotice::Destroy()
{
    GUI::CCustomWidget::Destroy();
    SetShowing(false);
}

void CSkinNotice::SetShowing(bool showing)
{
    if (showing == m_Showing)
        return;
    m_Showing = showing;
    m_ShownChanged.Notify();
}

bool CSkinNotice::ShowIn(GUI::IWidget& parent, char const* text, Core::C2DSize const& area)
{
    Destroy();
    m_Text.SetValue(text);
    std::vector<std::string> lines;
    bool const abbreviated =
        BreakIntoLines(TrimmedStart(m_Text.GetValue()), std::max(1, area.GetWidth() - 2 * kSideMargin), lines);
    m_ToolTipText.SetValue(abbreviated ? m_Text.GetValue() : "");
    int const lineHeight =
        Graphics::CalcTextSize("Ag", kLineFormat, 0, &Graphics::GetDefaultFont(), nullptr).GetHeight();
    int const height = std::max<int>(1, static_cast<int>(lines.size())) * lineHeight + 2 * kEndMargin;
    m_Band->SetLines(std::move(lines), lineHeight);
    SetPosition({0, area.GetHeight()});
    SetSize({area.GetWidth(), height});
    m_Band->SetSize(GetSize());
    Show(true);
    if (!CreateInWidget(parent))
        return false;
    if (m_ToolTip == nullptr)
        m_ToolTip = std::make_unique<GUI::Widgets::CTooltipBase>(m_ToolTipText);
    m_ToolTip->CreateInWidget(*this);
    SetShowing(true);
    return true;
}

std::vector<std::string> const& CSkinNotice::GetLines() const
{
    return m_Band->GetLines();
}

Graphics::I2DGraphics* CSkinNotice::GetGraphics() const
{
    return m_Band.get();
}

void CSkinNotice::OnLeftClick(GUI::IMouseEvent const&)
{
    Show(false);
    SetShowing(false);
}
}

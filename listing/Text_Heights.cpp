// The text heights of a replay, kept per surface and font: a text of one line is as high
// as its font's line, and a printed line measures every word in turn.
#include "listing/Replay.h"
#include "platform/Surface.h"
#include <vector>

namespace Printing {

namespace {

struct Kept_Height {
    const Surface* surface;
    std::string name;
    double size;
    int style;
    double height;
};

std::vector<Kept_Height>& Kept()
{
    static std::vector<Kept_Height> kept;
    return kept;
}

int Style_Of(const Surface& s)
{
    return (s.FontBold ? 1 : 0) | (s.FontItalic ? 2 : 0) | (s.FontUnderline ? 4 : 0) | (s.FontStrikethru ? 8 : 0);
}

} // namespace

double Kept_Text_Height(Surface& s, const std::string& text)
{
    // A text of several lines is measured as it stands.
    if (text.find_first_of("\r\n") != std::string::npos)
        return s.TextHeight(text);
    const int style = Style_Of(s);
    for (const Kept_Height& k : Kept())
        if (k.surface == &s && k.size == s.FontSize && k.style == style && k.name == s.FontName)
            return k.height;
    const double height = s.TextHeight(text);
    if (Kept().size() >= 16)
        Kept().clear();
    Kept().push_back(Kept_Height{&s, s.FontName, s.FontSize, style, height});
    return height;
}

void Forget_Text_Heights()
{
    Kept().clear();
}

} // namespace Printing

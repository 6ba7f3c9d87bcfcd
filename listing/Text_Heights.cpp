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

std::vector<Kept_Height> Kept;
size_t Last_Found = 0;

int Style_Of(const Surface& s)
{
    return (s.FontBold ? 1 : 0) | (s.FontItalic ? 2 : 0) | (s.FontUnderline ? 4 : 0) | (s.FontStrikethru ? 8 : 0);
}

bool Has_Line_Break(const std::string& text)
{
    for (char c : text)
        if (c == '\n' || c == '\r')
            return true;
    return false;
}

bool Kept_For(const Kept_Height& k, const Surface& s, int style)
{
    return k.surface == &s && k.size == s.FontSize && k.style == style && k.name == s.FontName;
}

// The height kept for the surface's font, measured and kept when there is none.
double Find_Or_Measure(Surface& s, const std::string& text, int style)
{
    for (size_t i = 0; i < Kept.size(); ++i) {
        if (Kept_For(Kept[i], s, style)) {
            Last_Found = i;
            return Kept[i].height;
        }
    }
    const double height = s.TextHeight(text);
    if (Kept.size() >= 16)
        Kept.clear();
    Last_Found = Kept.size();
    Kept.push_back(Kept_Height{&s, s.FontName, s.FontSize, style, height});
    return height;
}

} // namespace

double Kept_Text_Height(Surface& s, const std::string& text)
{
    // A text of several lines is measured as it stands.
    if (Has_Line_Break(text))
        return s.TextHeight(text);
    const int style = Style_Of(s);
    // Most words are measured in the font of the word before.
    if (Last_Found < Kept.size() && Kept_For(Kept[Last_Found], s, style))
        return Kept[Last_Found].height;
    return Find_Or_Measure(s, text, style);
}

void Forget_Text_Heights()
{
    Kept.clear();
}

} // namespace Printing

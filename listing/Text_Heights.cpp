// The text heights of a replay, kept per surface and font: a text of one line is as high
// as its font's line, and a printed line measures every word in turn.
#include "listing/Replay.h"
#include "platform/Surface.h"
#include <cstring>
#include <utility>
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

// The heights kept, the one found last first.
std::vector<Kept_Height> Kept;

int Style_Of(const Surface& s)
{
    return (s.FontBold ? 1 : 0) | (s.FontItalic ? 2 : 0) | (s.FontUnderline ? 4 : 0) | (s.FontStrikethru ? 8 : 0);
}

bool Has_Line_Break(const std::string& text)
{
    return std::memchr(text.data(), '\n', text.size()) || std::memchr(text.data(), '\r', text.size());
}

} // namespace

double Kept_Text_Height(Surface& s, const std::string& text)
{
    // A text of several lines is measured as it stands.
    if (Has_Line_Break(text))
        return s.TextHeight(text);
    const int style = Style_Of(s);
    for (size_t i = 0; i < Kept.size(); ++i) {
        const Kept_Height& k = Kept[i];
        if (k.surface == &s && k.size == s.FontSize && k.style == style && k.name == s.FontName) {
            if (i != 0)
                std::swap(Kept[0], Kept[i]);
            return Kept[0].height;
        }
    }
    const double height = s.TextHeight(text);
    if (Kept.size() >= 16)
        Kept.pop_back();
    Kept.insert(Kept.begin(), Kept_Height{&s, s.FontName, s.FontSize, style, height});
    return height;
}

void Forget_Text_Heights()
{
    Kept.clear();
}

} // namespace Printing

// The text heights a replay keeps: one for each surface and font, as TextHeight gives it,
// until the next page forgets them.
#include <gtest/gtest.h>
#include "listing/Replay.h"
#include "platform/Surface.h"

#include <functional>

namespace {

TEST(Kept_Text_Heights, EverySurfaceAndFontKeepsTheHeightTextHeightGives)
{
    Printing::Forget_Text_Heights();
    Picture_Surface plain, scaled;
    // The same font on a surface of another scale is of another height.
    scaled.Scale(0, 0, 6120, 7920);
    for (Surface* s : {&plain, &scaled}) {
        s->FontName = "Arial";
        s->FontSize = 10;
    }
    const double small = Printing::Kept_Text_Height(plain, "Word");
    EXPECT_EQ(small, plain.TextHeight("Word"));
    EXPECT_EQ(Printing::Kept_Text_Height(scaled, "Word"), scaled.TextHeight("Word"));
    EXPECT_NE(Printing::Kept_Text_Height(scaled, "Word"), small);

    struct Change {
        const char* what;
        std::function<void(Surface&)> apply;
    };
    const Change changes[] = {
        {"size", [](Surface& s) { s.FontSize = 20; }},
        {"face", [](Surface& s) { s.FontName = "Courier New"; }},
        {"bold", [](Surface& s) { s.FontBold = true; }},
        {"italic", [](Surface& s) { s.FontItalic = true; }},
        {"underline", [](Surface& s) { s.FontUnderline = true; }},
        {"strike-through", [](Surface& s) { s.FontStrikethru = true; }},
        {"size back", [](Surface& s) { s.FontSize = 10; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply(plain);
        for (const char* text : {"x", "A longer text", ""})
            EXPECT_EQ(Printing::Kept_Text_Height(plain, text), plain.TextHeight(text));
        // The other surface keeps its own.
        EXPECT_EQ(Printing::Kept_Text_Height(scaled, "Word"), scaled.TextHeight("Word"));
    }
    plain.FontSize = 20;
    EXPECT_GT(Printing::Kept_Text_Height(plain, "Word"), small);

    // A text of several lines is as high as its lines.
    EXPECT_EQ(Printing::Kept_Text_Height(plain, "one\ntwo"), plain.TextHeight("one\ntwo"));
    EXPECT_EQ(Printing::Kept_Text_Height(plain, "one\r\ntwo\r\nthree"), plain.TextHeight("one\r\ntwo\r\nthree"));
    EXPECT_GT(Printing::Kept_Text_Height(plain, "one\ntwo"), Printing::Kept_Text_Height(plain, "one"));

    // Another scale of the same surface is seen once the heights are forgotten, as at the
    // start of every replayed page.
    plain.Scale(0, 0, 6120, 7920);
    Printing::Forget_Text_Heights();
    EXPECT_EQ(Printing::Kept_Text_Height(plain, "Word"), plain.TextHeight("Word"));
}

} // namespace

// A name cut to fit a header or an index column keeps whole characters in a double-byte
// code page: whatever the room, the part kept is the name's start, none of its characters
// halved, and the longest that fits.
#include <gtest/gtest.h>
#include "pages/Page_Drawing.h"
#include "platform/Code_Page.h"
#include "platform/Surface.h"

namespace {

TEST(Double_Byte_Cut, ANameIsCutBetweenCharacters)
{
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    Picture_Surface measure;
    measure.FontName = "Arial";
    measure.FontSize = 10;
    for (const auto& [cp, text] : {std::pair{932, "予定表ソフトxの能力確認処理ab予定表ソ"},
                                   std::pair{950, "檢查客戶資料許功蓋x會議才外年亡"}}) {
        SCOPED_TRACE(cp);
        Code_Page::Set_Active(cp);
        const QString name = QString::fromUtf8(text);
        const std::string bytes = Code_Page::Encode(name);
        const double whole = measure.TextWidth(bytes + "...");
        int cuts = 0;
        for (double room = measure.TextWidth("..."); room < whole; room += 20) {
            std::string item = bytes;
            const auto fits = [&](const std::string& cut) { return measure.TextWidth(cut) <= room; };
            ASSERT_TRUE(Printing::Cut_To_Fit(item, fits)) << room;
            ASSERT_TRUE(item.ends_with("..."));
            const std::string kept = item.substr(0, item.size() - 3);
            const QString shown = Code_Page::Decode(kept);
            ASSERT_TRUE(name.startsWith(shown)) << room << ": " << shown.toStdString();
            // one character more would not fit
            if (shown.size() < name.size()) {
                EXPECT_FALSE(fits(Code_Page::Encode(name.left(shown.size() + 1)) + "...")) << room;
            }
            ++cuts;
        }
        EXPECT_GT(cuts, 10);
    }
}

} // namespace

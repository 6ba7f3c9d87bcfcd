// Laying out text in the double-byte code pages (932 Japanese, 936 Simplified Chinese, 949
// Korean, 950 Traditional Chinese): a comment or a string without blanks wider than the
// line wraps between characters, each piece holding whole characters and nothing drawn past
// the right limit; a comment made of one repeated double-byte character is a ruler of that
// character; characters whose second byte is "\", "|", "~" or "`" come back from the stored
// pages as written.
#include "Layout_Fixture.h"
#include "platform/Code_Page.h"
#include "platform/Surface.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

class Double_Byte_Layout_Test : public Layout_Fixture {
protected:
    void TearDown() override
    {
        Code_Page::Set_Active(1252);
        Layout_Fixture::TearDown();
    }

    // Lays out `lines` (written in Unicode) in code page `cp`; the source lines as bytes.
    std::vector<std::string> Lay_Out_In(int cp, const std::vector<QString>& lines)
    {
        Code_Page::Set_Active(cp);
        std::vector<std::string> bytes;
        for (const QString& l : lines)
            bytes.push_back(Code_Page::Encode(l));
        Lay_Out(bytes);
        return bytes;
    }

    // Every stored text line of the listing, in order, with its mark; the file banner's
    // name left out.
    static std::vector<std::string> All_Lines()
    {
        std::vector<std::string> out;
        for (size_t p = 1; p < Listing().PageArray.size(); ++p)
            for (const std::string& l : Lines_Of(Listing().PageArray[p]))
                if (l.find("Module1.bas") == std::string::npos)
                    out.push_back(l);
        return out;
    }

    // The right end of every placed text, but the continuation marks, beyond the limit.
    std::vector<std::string> Placed_Past_Limit() const
    {
        std::vector<std::string> past;
        const double limit = Listing().Right_Limit;
        Picture_Surface measure;
        for (const std::string& p : Placed()) {
            const size_t bar = p.find('|');
            const std::string text = p.substr(bar + 1);
            if (text == " _" || text.ends_with(" _"))
                continue;
            std::istringstream in(p.substr(0, bar));
            double x = 0;
            char comma = 0;
            std::string font;
            double size = 0;
            in >> x >> comma;
            std::string rest;
            std::getline(in, rest);
            std::istringstream fields(rest);
            double y = 0;
            fields >> y >> font >> size;
            measure.FontName = font;
            measure.FontSize = size;
            measure.FontItalic = rest.find("italic") != std::string::npos;
            measure.FontBold = rest.find("bold") != std::string::npos;
            if (x + measure.TextWidth(text) > limit + 1)
                past.push_back(p);
        }
        return past;
    }
};

// A text that the layout breaks: the pieces' texts decoded one by one are the whole
// text decoded (a character cut in two decodes to something else on both sides), and the
// bytes joined are the source's.
struct Break_Case {
    int cp;
    const char* what;
    const char* head;   // the line before the long run (UTF-8)
    const char* unit;   // repeated to make the long run (UTF-8), no blank in it
    int repeat;
    const char* tail;
};

TEST_F(Double_Byte_Layout_Test, TextWithoutBlanksWrapsBetweenCharacters)
{
    const Break_Case cases[] = {
        {932, "a comment line", "'", "予定表ｿﾌﾄの能力を確認する。", 12, ""},
        {932, "a comment after code", "x = 1 '", "表ソ能十申ｱ予", 20, ""},
        {932, "a string literal", "s = \"", "表ソ能十申予", 20, "\""},
        {932, "katakana with the long vowel mark", "' ", "コンピューター", 20, ""},
        {950, "a comment line", "'", "檢查客戶資料許功蓋會議才外年亡", 10, ""},
        {950, "a string literal", "s = \"", "許功蓋會議才外年亡", 18, "\" & x"},
        {936, "a comment line", "'", "检查客户资料是否完整并且更新付款状态x", 8, ""},
        {949, "a comment line", "'", "고객자료가완전한지확인하고지불상태를갱신합니다x", 6, ""},
    };
    for (const Break_Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cp) + " " + c.what);
        Listing().reset();
        Listing().Layout_Picture = &Picture;
        Settings().Layout_Changed = -1;
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        QString run;
        for (int i = 0; i < c.repeat; ++i)
            run += U(c.unit);
        const QString source = U(c.head) + run + U(c.tail);
        const std::vector<std::string> bytes =
            Lay_Out_In(c.cp, {"Sub Show()", source, "End Sub"});
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        const std::string line = bytes[1];

        // The stored lines of the source line: after "Sub Show()", up to "End Sub".
        const std::vector<std::string> lines = All_Lines();
        size_t first = 0;
        while (first < lines.size() && lines[first].find("Show") == std::string::npos)
            ++first;
        ASSERT_LT(first + 1, lines.size());
        std::string joined;
        QString decoded;
        size_t pieces = 0;
        for (size_t i = first + 1; i < lines.size() && lines[i].find("End Sub") == std::string::npos; ++i) {
            std::string piece = lines[i];
            if (piece.starts_with("^^"))
                piece.erase(0, 2);
            if (piece.ends_with(" _ "))
                piece.erase(piece.size() - 3);
            else if (piece.ends_with(" _"))
                piece.erase(piece.size() - 2);
            while (!piece.empty() && piece.back() == ' ')
                piece.pop_back();
            const size_t lead = piece.find_first_not_of(' ');
            piece.erase(0, lead == std::string::npos ? piece.size() : lead);
            ++pieces;
            EXPECT_FALSE(Code_Page::Decode(piece).contains(QChar(0xFFFD))) << "piece " << pieces;
            decoded += Code_Page::Decode(piece);
            joined += piece;
        }
        EXPECT_GE(pieces, 3u);
        // Blanks between pieces are the layout's: the text itself has none in its long run.
        std::string expected = line;
        std::erase(expected, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, expected);
        QString wanted = source;
        wanted.remove(' ');
        decoded.remove(' ');
        EXPECT_EQ(decoded, wanted);
        // No ruler: the run's characters are all there, and nothing passes the limit.
        EXPECT_EQ(Placed_Past_Limit(), std::vector<std::string>());
    }
}

// A comment made of one double-byte character repeated wider than the line is a ruler of
// that character as wide as the line: "中" in Big5 is A4 A4, a byte that repeats too.
TEST_F(Double_Byte_Layout_Test, ARulerOfADoubleByteCharacterRepeatsItWhole)
{
    const struct {
        int cp;
        const char* character;
    } cases[] = {{950, "中"}, {932, "＝"}, {932, "ソ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.character);
        Listing().reset();
        Listing().Layout_Picture = &Picture;
        Settings().Layout_Changed = -1;
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        QString ruler = "'";
        for (int i = 0; i < 150; ++i)
            ruler += U(c.character);
        Lay_Out_In(c.cp, {ruler});
        const std::string one = Code_Page::Encode(U(c.character));
        ASSERT_EQ(one.size(), 2u);
        const std::vector<std::string> lines = All_Lines();
        ASSERT_EQ(lines.size(), 1u);
        std::string drawn = lines[0];
        while (!drawn.empty() && drawn.back() == ' ')
            drawn.pop_back();
        ASSERT_TRUE(drawn.starts_with("'"));
        const std::string rest = drawn.substr(1);
        ASSERT_EQ(rest.size() % 2, 0u) << rest.size();
        for (size_t i = 0; i < rest.size(); i += 2)
            ASSERT_EQ(rest.substr(i, 2), one) << i;
        // as many as fill the line from the apostrophe to the right margin
        Picture_Surface measure;
        measure.FontName = "Arial";
        measure.FontSize = 10;
        measure.FontItalic = true;
        const double room = 12240 - Listing().Left_Margin_Twips - measure.TextWidth("'") - Listing().Right_Margin_Twips;
        const double each = measure.TextWidth(one);
        ASSERT_GT(each, 0);
        EXPECT_NEAR(double(rest.size() / 2), room / each, 1.0);
    }
}

// Characters whose second byte is "\", "|", "~" or "`" (the stored pages' own characters)
// are stored and read back as written, and drawn as written.
TEST_F(Double_Byte_Layout_Test, SecondBytesThatAreMarksOfTheStoredPagesComeBackAsWritten)
{
    const struct {
        int cp;
        const char* text;
    } cases[] = {{932, "s = \"表ソ能\" & \"~~\" ' 表ソ能|予"}, {950, "s = \"才外年亡\" ' 許功蓋會議才"},
                 {950, "t = \"才\""}, {950, "u = \"亡\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Listing().reset();
        Listing().Layout_Picture = &Picture;
        Settings().Layout_Changed = -1;
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        const std::vector<std::string> bytes = Lay_Out_In(c.cp, {U(c.text)});
        const std::vector<std::string> lines = All_Lines();
        ASSERT_EQ(lines.size(), 1u);
        std::string stored = lines[0];
        while (!stored.empty() && stored.back() == ' ')
            stored.pop_back();
        // the comment's blank runs are the layout's own (one blank stays one)
        EXPECT_EQ(stored, bytes[0]);
        // drawn on replay, word by word, as written
        Picture.Calls.clear();
        auto& L = Listing();
        L.Current_Page = 1;
        std::string page = L.PageArray.at(1);
        Printing::Feed_PageArray(page);
        QString drawn;
        for (const std::string& call : Picture.Calls)
            if (call.rfind("print ", 0) == 0)
                drawn += Code_Page::Decode(call.substr(call.find('|') + 1));
        EXPECT_TRUE(drawn.remove(' ').contains(U(c.text).remove(' '))) << drawn.toStdString();
    }
    Code_Page::Set_Active(932);
    EXPECT_EQ(Code_Page::Encode(U("表ソ能")), "\x95\x5C\x83\x5C\x94\x5C");
}

} // namespace

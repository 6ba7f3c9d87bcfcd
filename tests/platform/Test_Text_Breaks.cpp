// Where a line may end inside a word of the active code page: between clusters (a letter
// with its marks, a Thai syllable's vowels and tone marks with it), and in a run of Thai
// between its words. Text whose every character stands alone gives no list at all, so the
// word placement keeps its own byte by byte search for it.
#include "platform/Code_Page.h"
#include "platform/Text_Breaks.h"
#include <gtest/gtest.h>

namespace {

struct Code_Page_Guard {
    explicit Code_Page_Guard(int cp) { Code_Page::Set_Active(cp); }
    ~Code_Page_Guard() { Code_Page::Set_Active(1252); }
};

// The places of a list as characters of the text (UTF-8) before each: "แม่|น้ำ" lists the
// cluster ends inside "แม่น้ำ".
std::string Marked(const std::string& bytes, const std::vector<bool>& ends)
{
    std::string out;
    const bool twoBytes = Code_Page::Is_Double_Byte();
    for (size_t i = 0; i < bytes.size();) {
        const size_t size = twoBytes ? Code_Page::Char_Size(bytes, i) : 1;
        if (i > 0 && ends.at(i))
            out += "|";
        out += Code_Page::Decode(bytes.substr(i, size)).toStdString();
        i += size;
    }
    return out;
}

struct Break_Case {
    int code_page;
    const char* text;     // UTF-8
    const char* clusters; // the text with "|" at each cluster end inside it; "" for no list
    const char* words;    // the text with "|" at each word end inside it; "" for no list
};

TEST(Text_Breaks, ClustersAndThaiWordsEndWhereTheirScriptsSay)
{
    const Break_Case cases[] = {
        // Western text: no list, the fast path; punctuation is no word end.
        {1252, "Nachricht.Übermitteln(x,y)", "", ""},
        {1251, "Сообщение(Привет)", "", ""},
        // Thai: a leading vowel begins its cluster, SARA AM and the tone marks stay with
        // their consonant, SARA A and SARA AA with the syllable before them.
        {874, "แม่น้ำ", "แม่|น้ำ", ""},
        {874, "และการ", "และ|กา|ร", "และ|การ"},
        {874, "เด็กๆ", "เด็|กๆ", ""},
        // a sentence of known words, broken between them only
        {874, "'ภาษาไทยเป็นภาษาที่ใช้สำหรับการเขียน",
         "'|ภา|ษา|ไท|ย|เป็|น|ภา|ษา|ที่|ใช้|สำ|ห|รั|บ|กา|ร|เขี|ย|น",
         "'ภาษา|ไทย|เป็น|ภาษา|ที่|ใช้|สำหรับ|การ|เขียน"},
        // Thai letters that join none of their neighbours give no cluster list; in a string
        // literal the quote keeps its word; Latin letters beside Thai are no run of Thai
        {874, "\"ทดสอบ\"", "", ""},
        {874, "\"ทดสอบภาษาไทย\"", "\"|ท|ด|ส|อ|บ|ภา|ษา|ไท|ย|\"", "\"ทดสอบ|ภาษา|ไทย\""},
        {874, "ABCภาษาไทย", "A|B|C|ภา|ษา|ไท|ย", "ABCภาษา|ไทย"},
        // Vietnamese in 1258: a tone mark written after its letter stays with it
        {1258, "Vi\xC3\xAA\xCC\xA3t", "V|i|\xC3\xAA\xCC\xA3|t", ""},
        // Hebrew points and Arabic vowel marks stay on their letters
        {1255, "שָׁלוֹם", "שָׁ|ל|וֹ|ם", ""},
        {1256, "كَتَبَ", "كَ|تَ|بَ", ""},
        // Double-byte text: whole characters, a half-width kana with its voiced sound mark
        {932, "表ｶﾞ能", "表|ｶﾞ|能", ""},
        {950, "許功蓋", "許|功|蓋", ""},
    };
    for (const Break_Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code_page) + " " + c.text);
        Code_Page_Guard guard(c.code_page);
        const std::string bytes = Code_Page::Encode(QString::fromUtf8(c.text));
        const std::vector<bool> clusters = Text_Breaks::Cluster_Ends(bytes);
        if (*c.clusters == 0) {
            EXPECT_TRUE(clusters.empty()) << Marked(bytes, clusters);
        } else {
            ASSERT_EQ(clusters.size(), bytes.size() + 1);
            EXPECT_TRUE(clusters.front() && clusters.back());
            EXPECT_EQ(Marked(bytes, clusters), c.clusters);
        }
        const std::vector<bool> words = Text_Breaks::Word_Ends(bytes);
        if (*c.words == 0) {
            EXPECT_TRUE(words.empty()) << Marked(bytes, words);
        } else {
            ASSERT_EQ(words.size(), bytes.size() + 1);
            EXPECT_FALSE(words.front() || words.back());
            EXPECT_EQ(Marked(bytes, words), c.words);
        }
    }
}

} // namespace

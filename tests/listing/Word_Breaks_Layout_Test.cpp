// Long comments and strings without blanks in the scripts whose letters carry marks, laid out
// at many widths of the line: no output line opens with a mark cut from its letter (a
// Vietnamese tone mark in 1258, a Hebrew point, an Arabic vowel mark, a Thai vowel or tone
// mark) or ends with a Thai vowel written before its consonant, wherever the right margin
// falls; a run of Thai ends its lines between its words only, the comment mark keeping the
// words that fit after it; and the pieces, joined, are the source line. Western words break
// where they broke before: after a comma, parenthesis or full stop, else at the limit.
#include "Layout_Fixture.h"
#include "platform/Code_Page.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool Opens_Badly(QChar c)
{
    const char16_t u = c.unicode();
    return c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining || u == 0x0E30 ||
           u == 0x0E32 || u == 0x0E33 || u == 0x0E45 || u == 0x0E2F;
}
bool Ends_Badly(QChar c) { return c.unicode() >= 0x0E40 && c.unicode() <= 0x0E44; }

struct Layout_Case {
    const char* name;
    int code_page;
    const char* head; // UTF-8, before the run
    const char* unit; // UTF-8, repeated to make the run, no blank in it
    int repeat;
    const char* tail;
    bool words; // the unit is a sequence of words split by "/" in `unit`: breaks fall only there
};

class Word_Breaks_Layout_Test : public Layout_Fixture {
protected:
    void TearDown() override
    {
        Code_Page::Set_Active(1252);
        Layout_Fixture::TearDown();
    }

    // The stored lines of the listing's procedure body, marks and continuation marks taken
    // off, decoded.
    static std::vector<QString> Body_Lines()
    {
        std::vector<QString> out;
        bool in = false;
        for (size_t p = 1; p < Listing().PageArray.size(); ++p)
            for (const std::string& l : Lines_Of(Listing().PageArray[p])) {
                if (l.find("End Sub") != std::string::npos)
                    return out;
                if (in) {
                    std::string text = l.starts_with("^^") ? l.substr(2) : l;
                    while (!text.empty() && text.back() == ' ')
                        text.pop_back();
                    if (text.ends_with(" _"))
                        text.erase(text.size() - 2);
                    out.push_back(Code_Page::Decode(text));
                }
                in = in || l.find("Sub Show()") != std::string::npos;
            }
        return out;
    }
};

TEST_F(Word_Breaks_Layout_Test, NoLineEndsInsideAClusterAndThaiEndsBetweenWordsAtAnyWidth)
{
    const Layout_Case cases[] = {
        {"Vietnamese comment", 1258, "' ", "Vi\u00EA\u0323tNg\u01B0\u01A1\u0300iTi\u00EA\u0301ngH\u00F4\u0300", 14, "",
         false},
        {"Vietnamese string", 1258, "s = \"", "ng\u01B0\u01A1\u0300iVi\u00EA\u0323tTh\u01B0\u0301", 14, "\"", false},
        {"pointed Hebrew", 1255, "' ", "שָׁלוֹםבְּרֵאשִׁיתמֶלֶךְ", 20, "", false},
        {"vowelled Arabic", 1256, "' ", "السَّلَامُعَلَيْكُمْ", 24, "", false},
        {"a Thai comment", 874, "' ", "ภาษา/ไทย/เป็น/ภาษา/ที่/ใช้/สำหรับ/การ/เขียน/และ/แม่น้ำ/ใหม่/", 8, "", true},
        {"a Thai string", 874, "s = \"", "โรงเรียน/ทำ/งาน/ทุก/วัน/ใน/เมือง/ใหญ่/ตลาด/น้ำ/", 8, "\"", true},
        {"Thai after code", 874, "x = 1 ' ", "เขียน/และ/พูด/ภาษา/ไทย/ของ/คน/ไทย/", 10, "", true},
        // a run of Thai in which the dictionary finds no word: it breaks between clusters,
        // a leading vowel with its consonant, SARA A, SARA AA and SARA AM after theirs
        {"Thai of no known word", 874, "' ", "ฆฌฆาฌะฆเฌาฆะฌำ", 24, "", false},
        // PAIYANNOI and LAKKHANGYAO go with the letter before them
        {"Thai with PAIYANNOI", 874, "' ", "ฆฯฌฯ", 60, "", false},
        {"Thai with LAKKHANGYAO", 874, "' ", "ฆๅฌๅ", 60, "", false},
        // a hyphen after each word: the comment mark keeps the words that fit after it
        {"Thai words each with a hyphen", 874, "' ", "ไทย-/", 60, "", true},
    };
    for (const Layout_Case& c : cases) {
        const QString unit = QString::fromUtf8(c.unit);
        QString run;
        std::vector<qsizetype> wordEnds;
        for (int r = 0; r < c.repeat; ++r)
            for (const QString& w : unit.split('/', Qt::SkipEmptyParts)) {
                run += w;
                wordEnds.push_back(run.size());
            }
        const QString source = QString::fromUtf8(c.head) + run + QString::fromUtf8(c.tail);
        // In a proportional and a monospaced face, the right margin from half an inch to two
        // inches: the limit falls on every kind of character somewhere.
        for (int step = 0; step < 48; ++step) {
            const char* face = step % 2 == 0 ? "Arial" : "DejaVu Sans Mono";
            SCOPED_TRACE(std::string(c.name) + ", " + face + ", right margin step " + std::to_string(step / 2));
            Listing().reset();
            Listing().Layout_Picture = &Picture;
            Settings().Layout_Changed = -1;
            Host.Nodes.clear();
            Project().Source_Paths.clear();
            Print_Settings().Margin_Right = 0.5f + 0.0625f * static_cast<float>(step / 2);
            Print_Settings().Code_Font.Name = Print_Settings().Comment_Font.Name = face;
            Code_Page::Set_Active(c.code_page);
            Lay_Out({"Sub Show()", Code_Page::Encode(source), "End Sub"});
            ASSERT_TRUE(Messages().empty()) << Messages().front();
            const std::vector<QString> lines = Body_Lines();
            ASSERT_GE(lines.size(), 3u);
            QString joined, shown; // the lines' text without blanks, the lines
            for (const QString& l : lines)
                shown += l + "\n";
            const qsizetype head = QString::fromUtf8(c.head).remove(' ').size();
            for (size_t i = 0; i < lines.size(); ++i) {
                const QString text = QString(lines[i]).remove(' ');
                joined += text;
                if (i > 0 && !text.isEmpty()) {
                    EXPECT_FALSE(Opens_Badly(text.front())) << "line " << i << "\n" << shown.toStdString();
                }
                if (!text.isEmpty() && i + 1 < lines.size()) {
                    EXPECT_FALSE(Ends_Badly(text.back())) << "line " << i << "\n" << shown.toStdString();
                }
                if (c.words && i + 1 < lines.size()) {
                    const qsizetype at = joined.size() - head;
                    EXPECT_TRUE(std::find(wordEnds.begin(), wordEnds.end(), at) != wordEnds.end())
                        << "line " << i << " ends inside a word\n" << shown.toStdString();
                }
            }
            // The comment mark, or the code before the run, keeps the run's first words.
            if (c.words) {
                EXPECT_TRUE(lines[0].trimmed().size() > QString::fromUtf8(c.head).trimmed().size())
                    << shown.toStdString();
            }
            QString whole = source;
            EXPECT_EQ(joined.toStdString(), whole.remove(' ').toStdString());
        }
    }
}

// An indented comment of Thai words goes on, after the words that fit, at the comment's own
// indent, as a comment of words between blanks does.
TEST_F(Word_Breaks_Layout_Test, AThaiCommentGoesOnAtItsIndentAsAWesternCommentDoes)
{
    const struct {
        int code_page;
        QString comment;
    } cases[] = {
        {1252, QString("lorem ipsum dolor sit amet ").repeated(12)},
        {874, QString::fromUtf8("ภาษาไทยเป็นภาษาที่ใช้สำหรับการเขียนและการพูด").repeated(4)},
        // Thai words between blanks: a blank before a word stays at the end of its line
        {874, QString::fromUtf8("ภาษาไทย เป็นภาษา ที่ใช้ สำหรับ การเขียน และการพูด ").repeated(6)},
    };
    std::vector<qsizetype> indents; // of each case's later lines
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code_page);
        Code_Page::Set_Active(c.code_page);
        Lay_Out({"Sub Show()", Code_Page::Encode("    ' " + c.comment), "End Sub"});
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        const std::vector<QString> lines = Body_Lines();
        ASSERT_GE(lines.size(), 2u);
        const auto indent = [](const QString& l) { return l.size() - QString(l).remove(QRegularExpression("^ +")).size(); };
        EXPECT_GE(indent(lines[1]), 4);
        for (size_t i = 1; i < lines.size(); ++i)
            indents.push_back(indent(lines[i]));
    }
    // A blank apart at most: the Thai words go on where the run was cut, the Western ones after
    // the blank between two words.
    const auto [low, high] = std::minmax_element(indents.begin(), indents.end());
    EXPECT_LE(*high - *low, 1) << *low << " to " << *high;
}

} // namespace

// Hebrew (Windows-1255) and Arabic (Windows-1256) comments and strings long enough to wrap,
// made of words and numbers, the numbers alone, in brackets, after a percent sign or after
// a right-to-left mark: laid out, drawn again at 100 and at 50 percent and printed through
// the CUPS test queue. Read right to left, every line goes on where the line before it
// stopped, whatever its first character: the source line's text is resolved as one
// paragraph and each of its lines ordered by those levels. The lines that open with a
// number, a bracket, a percent sign and a mark are all among them.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Code_Page.h"
#include "platform/Pdf_Tools.h"
#include <QRegularExpression>
#include <map>
#include <set>

namespace {

struct Wrap_Case {
    int page;
    std::vector<const char*> words;
};

const Wrap_Case Cases[] = {
    {1255, {"אחד", "שניים", "שלושה", "ארבעה", "חמישה", "שישה", "שבעה"}},
    {1256, {"واحد", "اثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة"}},
};

// The four ways a number stands in the text: alone, in brackets, after a percent sign,
// after a right-to-left mark.
const char* const Kinds[] = {"", "(", "%", "\u200F"};

// A text of `count` numbers from `first`, each in the way `kind` (-1: each in the next of
// the four ways), a word after every `every`th.
std::string Numbers(const Wrap_Case& c, int first, int count, int kind = -1, int every = 5)
{
    std::string text;
    for (int i = first; i < first + count; ++i) {
        const int way = kind >= 0 ? kind : i % 4;
        text += std::string(i == first ? "" : " ") + Kinds[way] + std::to_string(i) + (way == 1 ? ")" : "");
        if (i % every == 0)
            text += std::string(" ") + c.words[size_t(i / every) % c.words.size()];
    }
    return text;
}

// The words and numbers of a text, in reading order: the code, the brackets, signs and
// marks left out.
std::vector<std::string> Tokens(const QString& text)
{
    static const QRegularExpression token("[0-9]+|[\\x{0590}-\\x{05FF}\\x{0600}-\\x{06FF}]+");
    return Tokens_Of(text, token);
}

// A line's words as drawn: its pieces' tokens, the pieces from right to left.
std::vector<std::string> Read_Right_To_Left(std::vector<std::pair<double, QString>> pieces)
{
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> out;
    for (const auto& [x, text] : pieces)
        for (const std::string& t : Tokens(text))
            out.push_back(t);
    return out;
}

// The words of a sheet (place, text) in rows: the words whose tops lie within a few points
// of each other (a letter that a fallback font draws stands a little higher or lower).
std::vector<std::vector<std::pair<double, QString>>> Rows(std::vector<Pdf_Tools::Pdf_Word> words)
{
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
    std::vector<std::vector<std::pair<double, QString>>> rows;
    double top = -100;
    for (const Pdf_Tools::Pdf_Word& w : words) {
        if (w.y - top > 3) {
            rows.emplace_back();
            top = w.y;
        }
        rows.back().emplace_back(w.x, w.text);
    }
    return rows;
}

class Wrapped_Right_To_Left : public Printed_Layout_Fixture, public ::testing::WithParamInterface<Wrap_Case> {
protected:
    void TearDown() override
    {
        Printed_Layout_Fixture::TearDown();
        Code_Page::Set_Active(1252);
    }

    std::vector<std::vector<std::pair<double, QString>>> Drawn_Lines(int page)
    {
        return Drawn_Lines_Of_Page(Picture, page);
    }
};

} // namespace

TEST_P(Wrapped_Right_To_Left, EveryWrappedLineReadsOnFromTheLineBefore)
{
    const Wrap_Case& c = GetParam();
    Code_Page::Set_Active(c.page);
    // Comments of numbers in each of the four ways, so that lines break before each of
    // them, and a string of numbers in all four.
    std::vector<std::string> module = {"Sub T()"};
    std::string all;
    for (int k = 0; k < 8; ++k) {
        const std::string comment =
            std::string(c.words[size_t(k) % c.words.size()]) + " " + Numbers(c, 1 + 40 * k, 40, k % 4, 5 + k / 4);
        module.push_back("    ' " + comment);
        all += comment + " ";
    }
    const std::string literal = std::string(c.words[4]) + " " + Numbers(c, 321, 48);
    module.push_back("    s = \"" + literal + "\" & t");
    module.push_back("End Sub");
    all += literal;
    for (std::string& line : module)
        line = Code_Page::Encode(QString::fromStdString(line));
    Lay_Out(module);
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    ASSERT_EQ(Listing().PageArray.size(), 2u) << All_Pages();
    const std::vector<std::string> written = Tokens(QString::fromStdString(all));

    // (the kinds of character that open a wrapped line)
    std::set<QChar> opening;
    for (double zoom : {1.0, 0.5}) {
        SCOPED_TRACE(zoom);
        Zoom_To(zoom, 12240, 15840);
        const auto lines = Drawn_Lines(1);
        ASSERT_GE(lines.size(), 12u) << All_Pages();
        std::vector<std::string> read;
        for (const auto& line : lines) {
            const std::vector<std::string> words = Read_Right_To_Left(line);
            read.insert(read.end(), words.begin(), words.end());
        }
        EXPECT_EQ(Joined(read), Joined(written)) << All_Pages();
    }
    for (const auto& r : Page_Store::Read_Stored_Page(Listing().PageArray[1]).Records) {
        const QString text = Code_Page::Decode(r.Text).trimmed();
        if (!Vb::Trim(r.Before).empty() && !text.isEmpty())
            opening.insert(text[0].isDigit() ? QChar('1') : text[0]);
    }
    EXPECT_EQ(opening.count(QChar('1')), 1u);
    EXPECT_EQ(opening.count(QChar('(')), 1u);
    EXPECT_EQ(opening.count(QChar('%')), 1u);
    EXPECT_EQ(opening.count(QChar(0x200F)), 1u);

    // On paper, through the queue: the numbers of every line, read right to left, go on
    // from those of the line before.
    Zoom_To(1, 12240, 15840);
    pdf = Print_Listing_To_Queue(1, false);
    ASSERT_FALSE(pdf.empty());
    const auto sheets = Pdf_Tools::Words(pdf);
    ASSERT_EQ(sheets.size(), 1u);
    const auto rows = Rows(sheets.begin()->second);
    ASSERT_GE(rows.size(), 12u);
    std::vector<std::string> numbers, expected;
    for (const auto& words : rows)
        for (const std::string& t : Read_Right_To_Left(words))
            if (std::isdigit(static_cast<unsigned char>(t[0])))
                numbers.push_back(t);
    for (const std::string& t : written)
        if (std::isdigit(static_cast<unsigned char>(t[0])))
            expected.push_back(t);
    EXPECT_EQ(Joined(numbers), Joined(expected));
}

namespace {

// A comment line that does not wrap and what the paper shows of it from left to right,
// blanks left out and each run of right-to-left letters written "א".
struct Paper_Line {
    int page;
    const char* line;
    const char* shown;
};

const Paper_Line Paper_Lines[] = {
    {1256, "' عدد 1+2", "'2+1א"},              // a number after Arabic letters is an Arabic one
    {1255, "' שלום 1+2", "'1+2א"},             // one plus sign joins two numbers
    {1255, "' שלום 1,5", "'1,5א"},             // so does one comma
    {1255, "' שלום $5 עולם", "'א$5א"},          // a currency sign goes with the number after it
    {1255, "' (שלום) 12", "'(א)12"},           // the line starts left to right
    {1255, "' abc (שלום) 12", "'abc(א)12"},    // the brackets take the direction before them
    {1255, "' שלום ((עולם) 12 abc)", "'א((א)12abc)"}, // the outer pair first
    {1255, "' שלום (עולם abc) דבר", "'א(אabc)א"}, // left-to-right text inside a pair
};

// A line of words on paper from left to right, as Paper_Line writes it.
std::string Shown(std::vector<std::pair<double, QString>> words)
{
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QString all;
    for (const auto& [x, text] : words)
        all += text;
    all.remove(QRegularExpression("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
    all.replace(QRegularExpression("[\\x{0590}-\\x{05FF}\\x{0600}-\\x{06FF}\\x{FB1D}-\\x{FDFF}\\x{FE70}-\\x{FEFF}]+"),
                QString::fromUtf8("א"));
    return all.toStdString();
}

} // namespace

// Lines that do not wrap, printed through the queue: each stands on paper as the
// bidirectional algorithm orders it.
TEST_P(Wrapped_Right_To_Left, LinesThatDoNotWrapPrintInTheAlgorithmsOrder)
{
    const int page = GetParam().page;
    Code_Page::Set_Active(page);
    std::vector<std::string> module = {"Sub T()"}, shown;
    for (const Paper_Line& l : Paper_Lines)
        if (l.page == page) {
            module.push_back(Code_Page::Encode(QString::fromUtf8("    ") + QString::fromUtf8(l.line)));
            shown.push_back(l.shown);
        }
    module.push_back("End Sub");
    Lay_Out(module);
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    pdf = Print_Listing_To_Queue(1, false);
    ASSERT_FALSE(pdf.empty());
    const auto sheets = Pdf_Tools::Words(pdf);
    ASSERT_EQ(sheets.size(), 1u);
    std::vector<std::string> printed;
    for (const auto& words : Rows(sheets.begin()->second)) {
        const std::string line = Shown(words);
        if (line.rfind("'", 0) == 0)
            printed.push_back(line);
    }
    EXPECT_EQ(printed, shown);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Wrapped_Right_To_Left, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.page == 1255 ? "Hebrew" : "Arabic"); });

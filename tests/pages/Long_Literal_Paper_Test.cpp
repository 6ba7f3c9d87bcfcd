// Long string literals on paper: a generated project whose procedures build strings of
// literals longer than a line, joined with "&" and continued with " _", inside open
// structures, is printed to PDF in portrait and landscape and read back with poppler. No
// word ends past its page's right margin: not a literal moved to the next line or broken
// there, not the words after it, not the " _" that ends its line. A comment ruler of one
// repeated character may end up to one character past the margin.
#include "Busy_Listing_Fixture.h"
#include "Replay_Fixture.h"
#include "generator/Project_Generator.h"
#include "platform/Pdf_Tools.h"
#include <QRegularExpression>
#include <map>

namespace {

struct Pdf_Word {
    QString text;
    double x = 0, x2 = 0, y = 0; // points
};

struct Long_Literal_Case {
    const char* name;
    int code;
    bool landscape;
};

class Long_Literal_Paper_Test : public Busy_Listing_Fixture, public ::testing::WithParamInterface<Long_Literal_Case> {
protected:
    void TearDown() override
    {
        Listing().To_Printer = 0;
        Reset_Printer();
        Busy_Listing_Fixture::TearDown();
    }

    // The stored pages printed as the print job sends them, two to a sheet in landscape.
    void Print_To(const std::string& pdf)
    {
        auto& L = Listing();
        Printer().Use_Pdf(pdf);
        Printer().Set_PaperSize(GetParam().code);
        Printer().Set_Orientation(GetParam().landscape ? 2 : 1);
        L.To_Printer = -1;
        Printing::Margins_To_Twips();
        const int pages = static_cast<int>(L.PageArray.size()) - 1;
        for (int p = 1; p <= pages; ++p) {
            L.Current_Page = p;
            std::string text = L.PageArray[static_cast<size_t>(p)];
            Printing::Feed_PageArray(text);
            if (!GetParam().landscape || p % 2 == 0 || p == pages)
                Printer().NewPage();
        }
        Printer().EndDoc();
        L.To_Printer = 0;
    }

    // The words of each sheet as poppler reads them.
    static std::map<int, std::vector<Pdf_Word>> Words_Of(const std::string& pdf)
    {
        const QString html = Pdf_Tools::Run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
        std::map<int, std::vector<Pdf_Word>> sheets;
        int sheet = 0;
        static const QRegularExpression item(
            "<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"[-0-9.]+\">([^<]*)</word>");
        for (auto it = item.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(0).startsWith("<page")) {
                sheets[++sheet];
                continue;
            }
            QString text = m.captured(4);
            text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
            sheets[sheet].push_back(Pdf_Word{text, m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble()});
        }
        return sheets;
    }

    // The words of the line that `word` ends, for a failure's message.
    static std::string Line_Of(const std::vector<Pdf_Word>& words, const Pdf_Word& word)
    {
        std::string line;
        for (const Pdf_Word& w : words)
            if (std::fabs(w.y - word.y) < 2 && w.x <= word.x && word.x - w.x < 380)
                line += w.text.toStdString() + " ";
        return line;
    }

    // A comment ruler: an apostrophe and one character repeated.
    static bool Is_Ruler(const QString& word)
    {
        if (word.size() < 3 || word[0] != '\'')
            return false;
        for (qsizetype i = 2; i < word.size(); ++i)
            if (word[i] != word[1])
                return false;
        return true;
    }
};

TEST_P(Long_Literal_Paper_Test, NoWordEndsPastTheRightMarginRulersAside)
{
    const Long_Literal_Case& c = GetParam();
    Paper(c.code, c.landscape);
    Print_Settings().Title_Page = 0;
    Generator::Random r(2412);
    for (int i = 0; i < 6; ++i) {
        const bool form = i % 3 == 0;
        const std::string name = (form ? "frmText" : "modText") + std::to_string(i);
        Add_File(name + (form ? ".frm" : ".bas"), Generator::Module_With_Long_Strings(r, name, 40, form, 30));
    }
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 20);

    const std::string pdf = (Folder / "long-literals.pdf").string();
    Print_To(pdf);
    const std::map<int, std::vector<Pdf_Word>> sheets = Words_Of(pdf);
    ASSERT_EQ(static_cast<int>(sheets.size()), c.landscape ? (pages + 1) / 2 : pages);

    // The right margin of each page, in points: of the paper, or of each half sheet.
    const double half = L.Right_Half_X / 20;
    Picture_Surface measure;
    measure.FontName = Print_Settings().Comment_Font.Name;
    measure.FontSize = Print_Settings().Comment_Font.Size;
    int words = 0, marks = 0, nearMargin = 0, rulers = 0, past = 0;
    std::string report;
    for (const auto& [sheet, list] : sheets) {
        for (const Pdf_Word& w : list) {
            const bool rightPage = c.landscape && w.x >= half;
            const double margin =
                (c.landscape ? (rightPage ? L.Right_Half_Limit : L.Left_Half_Limit) : L.Right_Limit) / 20;
            double allowed = margin;
            if (Is_Ruler(w.text)) {
                ++rulers;
                allowed += measure.TextWidth(std::string(1, static_cast<char>(w.text.back().toLatin1()))) / 20;
            }
            ++words;
            marks += w.text == "_";
            nearMargin += w.x2 > margin - 12 && w.x2 <= margin;
            // What the paper's text measures differs from the preview's by less than this.
            if (w.x2 > allowed + 0.3 && ++past <= 12)
                report += "sheet " + std::to_string(sheet) + " \"" + w.text.left(40).toStdString() + "\" ends at " +
                          std::to_string(w.x2) + ", " + std::to_string(w.x2 - margin) +
                          " pt past the margin: " + Line_Of(list, w) + "\n";
        }
    }
    EXPECT_EQ(past, 0) << report;
    // The listing is what the test is about: thousands of words, lines ended by " _" and
    // filled up to the margin, and rulers.
    EXPECT_GT(words, 10000);
    EXPECT_GT(marks, 2000);
    EXPECT_GT(nearMargin, 1000);
    EXPECT_GT(rulers, 20);
}

INSTANTIATE_TEST_SUITE_P(Papers, Long_Literal_Paper_Test,
                         ::testing::Values(Long_Literal_Case{"letter_portrait", 1, false},
                                           Long_Literal_Case{"a4_landscape", 9, true},
                                           Long_Literal_Case{"a4_portrait", 9, false},
                                           Long_Literal_Case{"letter_landscape", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

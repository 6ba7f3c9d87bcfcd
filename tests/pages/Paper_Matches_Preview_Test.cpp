// The printed page is the previewed page: whole listings (the sample project and a
// generated project of 55 files, five of them shared with 64-bit VBA, with title page and
// function index) are printed to PDF in portrait and landscape on letter and A4, read back
// with poppler, and every word must stand within half a point of where the preview draws it
// at 100 percent, inside its page's margins and half sheet, and above the footer rule.
#include "Busy_Listing_Fixture.h"
#include "Replay_Fixture.h"
#include "generator/Project_Generator.h"
#include "platform/Files.h"
#include "platform/Pdf_Tools.h"
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace {

struct Word_Box {
    QString text;
    double x = 0, y = 0, x2 = 0, y2 = 0; // points
};

struct Paper_Case {
    int code;
    bool landscape;
    bool generated; // the generated project, else the sample project
};

class Paper_Matches_Preview_Test : public Busy_Listing_Fixture, public ::testing::WithParamInterface<Paper_Case> {
protected:
    void TearDown() override
    {
        auto& L = Listing();
        L.To_Printer = 0;
        Reset_Printer();
        Busy_Listing_Fixture::TearDown();
    }

    void Add_Sample_Project()
    {
        for (const char* name : {"frmJournal.frm", "modLedger.bas", "clsEntry.cls", "ctlInkGauge.ctl"}) {
            const std::string bytes =
                Read_File(fs::path(TAMBERLOX_SOURCE_DIR) / "resources" / "program" / name);
            Add_File(name, Files::Split_Lines(bytes));
        }
    }

    void Add_Generated_Project()
    {
        Generator::Random r(77);
        for (int i = 0; i < 50; ++i) {
            const bool form = i % 5 == 0;
            const std::string name = (form ? "frmGen" : "modGen") + std::to_string(i);
            Add_File(name + (form ? ".frm" : ".bas"), Generator::Module(r, name, 40 + r.Below(160), form));
            // code shared with 64-bit VBA: wrapping Declare PtrSafe lines, alternative headers
            if (i % 10 == 3) {
                const std::string vba = "modVba" + std::to_string(i);
                Add_File(vba + ".bas", Generator::Vba_Module(r, vba, 2 + r.Below(40), 2 + r.Below(4)));
            }
        }
    }

    // The pages printed as the print job sends them, two to a sheet in landscape.
    void Print_To(const std::string& pdf)
    {
        auto& L = Listing();
        Printer().Use_Pdf(pdf);
        Printer().Set_PaperSize(GetParam().code);
        Printer().Set_Orientation(GetParam().landscape ? 2 : 1);
        L.To_Printer = -1;
        L.Zoom = 1;
        L.Indent_Unit = 150;
        Printing::Margins_To_Twips();
        const int pages = static_cast<int>(L.PageArray.size()) - 1;
        const bool landscape = GetParam().landscape;
        for (int p = 1; p <= pages; ++p) {
            L.Current_Page = p;
            std::string text = L.PageArray[static_cast<size_t>(p)];
            Printing::Feed_PageArray(text);
            if (!landscape || p % 2 == 0 || p == pages)
                Printer().NewPage();
        }
        Printer().EndDoc();
        L.To_Printer = 0;
    }

    // The words of each sheet as the preview draws them at 100 percent: texts drawn one
    // after the other on one line are read as one, split at blanks (as poppler reads them).
    std::map<int, std::vector<Word_Box>> Preview_Words(std::map<int, double>& footerRule)
    {
        auto& L = Listing();
        L.Zoom = 1;
        L.Indent_Unit = 150;
        L.To_Printer = 0;
        Printing::Margins_To_Twips();
        Picture_Surface measure;
        std::map<int, std::vector<Word_Box>> sheets;
        const int pages = static_cast<int>(L.PageArray.size()) - 1;
        for (int p = 1; p <= pages; ++p) {
            Draw_Stored_Page(Picture, p);
            const int sheet = GetParam().landscape ? (p + 1) / 2 : p;
            // One line of text: each character with its x, and the line's top.
            struct Run {
                std::vector<std::pair<QChar, double>> chars;
                double y = 0, end = 0;
            } run;
            auto finish = [&] {
                Word_Box w;
                bool in = false;
                for (const auto& [c, x] : run.chars) {
                    if (c == ' ') {
                        if (in) sheets[sheet].push_back(w);
                        in = false;
                        continue;
                    }
                    if (!in) {
                        w = Word_Box{QString(), x / 20, run.y / 20, 0, 0};
                        in = true;
                    }
                    w.text += c;
                }
                if (in) sheets[sheet].push_back(w);
                run.chars.clear();
            };
            double lastY = 0;
            for (const std::string& call : Picture.Calls) {
                if (call.rfind("print ", 0) != 0)
                    continue;
                const Drawn d = Parse_Call(call);
                std::string t = d.text;
                t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
                if (t.empty())
                    continue;
                if (!run.chars.empty() && (std::fabs(d.y - run.y) > 1 || std::fabs(d.x - run.end) > 1))
                    finish();
                if (run.chars.empty())
                    run.y = d.y;
                measure.FontName = d.font;
                measure.FontSize = d.size;
                measure.FontBold = d.style.find("bold") != std::string::npos;
                measure.FontItalic = d.style.find("italic") != std::string::npos;
                const QString decoded = Files::Decode(t);
                for (qsizetype i = 0; i < decoded.size(); ++i)
                    run.chars.emplace_back(decoded[i], d.x + measure.TextWidth(t.substr(0, static_cast<size_t>(i))));
                run.end = d.x + measure.TextWidth(t);
                lastY = d.y;
            }
            finish();
            // The footer's line is the page's last text; its rule stands 10 twips above it.
            footerRule[p] = (lastY - 10) / 20;
        }
        return sheets;
    }

    static QString Unescape(QString s)
    {
        return s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
    }

    static std::map<int, std::vector<Word_Box>> Pdf_Words(const std::string& pdf)
    {
        const QString html = Pdf_Tools::Run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
        std::map<int, std::vector<Word_Box>> sheets;
        int sheet = 0;
        static const QRegularExpression item(
            "<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>");
        auto it = item.globalMatch(html);
        while (it.hasNext()) {
            const auto m = it.next();
            if (m.captured(0).startsWith("<page")) {
                ++sheet;
                sheets[sheet];
                continue;
            }
            sheets[sheet].push_back(Word_Box{Unescape(m.captured(5)), m.captured(1).toDouble(), m.captured(2).toDouble(),
                                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
        return sheets;
    }
};

TEST_P(Paper_Matches_Preview_Test, EveryPrintedWordStandsWhereThePreviewDrawsIt)
{
    const Paper_Case& c = GetParam();
    Paper(c.code, c.landscape);
    if (c.generated)
        Add_Generated_Project();
    else
        Add_Sample_Project();
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, c.generated ? 20 : 4);

    const std::string pdf = (Folder / "listing.pdf").string();
    Print_To(pdf);
    std::map<int, double> footerRule;
    const std::map<int, std::vector<Word_Box>> expected = Preview_Words(footerRule);
    const std::map<int, std::vector<Word_Box>> printed = Pdf_Words(pdf);
    const int sheets = c.landscape ? (pages + 1) / 2 : pages;
    ASSERT_EQ(static_cast<int>(printed.size()), sheets);

    // The page geometry at 100 percent, in points.
    const double paperW = Picture.ScaleWidth() / 20, paperH = Picture.ScaleHeight() / 20;
    const double left = L.Left_Margin_Twips / 20, right = L.Right_Margin_Twips / 20;
    const double top = L.Top_Margin_Twips / 20, bottom = L.Bottom_Margin_Twips / 20;
    const double half = L.Right_Half_X / 20;

    int checked = 0, misplaced = 0, outside = 0;
    std::string report;
    for (const auto& [sheet, words] : printed) {
        const auto found = expected.find(sheet);
        ASSERT_NE(found, expected.end()) << "sheet " << sheet;
        std::vector<Word_Box> open = found->second;
        EXPECT_EQ(words.size(), open.size()) << "sheet " << sheet;
        const bool titleSheet = sheet == 1;
        for (const Word_Box& w : words) {
            ++checked;
            // Its place in the preview: the nearest drawn word of the same text.
            auto best = open.end();
            double distance = 1e9;
            for (auto it = open.begin(); it != open.end(); ++it) {
                if (it->text != w.text)
                    continue;
                const double d = std::max(std::fabs(it->x - w.x), std::fabs(it->y - w.y));
                if (d < distance) {
                    distance = d;
                    best = it;
                }
            }
            if (best == open.end() || distance > 0.5) {
                if (++misplaced <= 10)
                    report += "sheet " + std::to_string(sheet) + " \"" + w.text.toStdString() + "\" at " +
                              std::to_string(w.x) + "," + std::to_string(w.y) + " off by " +
                              std::to_string(distance) + "\n";
            } else {
                open.erase(best);
            }
            if (titleSheet && L.Has_Title_Page)
                continue;
            // Inside its page's margins and half sheet, above the footer rule (the footer's own
            // line below it) and above the bottom margin.
            const bool rightPage = c.landscape && w.x >= half;
            const double from = rightPage ? half + left : left;
            const double to = c.landscape && !rightPage ? paperW / 2 - right : paperW - right;
            const int page = c.landscape ? 2 * sheet - (rightPage ? 0 : 1) : sheet;
            const double rule = footerRule.count(page) ? footerRule[page] : paperH;
            const bool inFooter = w.y > rule;
            const bool inside = w.x >= from - 0.5 && w.x2 <= to + 0.5 && w.y >= top - 0.5 &&
                                w.y2 <= paperH - bottom + 0.5 && (inFooter || w.y2 <= rule + 0.5);
            if (!inside && ++outside <= 10)
                report += "sheet " + std::to_string(sheet) + " \"" + w.text.toStdString() + "\" outside: " +
                          std::to_string(w.x) + "," + std::to_string(w.y) + "-" + std::to_string(w.x2) + "," +
                          std::to_string(w.y2) + " page " + std::to_string(from) + "-" + std::to_string(to) +
                          " rule " + std::to_string(rule) + "\n";
        }
    }
    EXPECT_GT(checked, c.generated ? 5000 : 500);
    EXPECT_EQ(misplaced, 0) << report;
    EXPECT_EQ(outside, 0) << report;
}

INSTANTIATE_TEST_SUITE_P(Papers, Paper_Matches_Preview_Test,
                         ::testing::Values(Paper_Case{1, false, false}, Paper_Case{9, true, false},
                                           Paper_Case{9, false, false}, Paper_Case{1, true, false},
                                           Paper_Case{9, false, true}, Paper_Case{1, true, true},
                                           Paper_Case{1, false, true}, Paper_Case{9, true, true}));

} // namespace

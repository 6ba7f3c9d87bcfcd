// Nothing but the footer stands on or below a page's footer line. A project of modules
// whose first procedure ends near the bottom of a page, each followed by a module-level
// line (a constant after a blank line, or an #If block), is opened in the main window,
// printed through the CUPS test queue with each procedure separation and several margins,
// and read back with poppler: on every sheet no word but the footer's reaches below the
// footer rule. The stored pages replayed on the recording surface agree.
#include "Print_Test_Support.h"
#include "pages/Page_Services.h"
#include "pages/Replay_Fixture.h"
#include <QThread>
#include <chrono>

using namespace Print_Test;

namespace {

struct Footer_Case {
    const char* separation; // "line", "page" or "none"
    const char* margin;     // top and bottom margin in inches
};

// The statement counts of the first procedure: from a page with room to spare to one
// whose procedure ends on the next page, on letter and A4 with each margin.
constexpr int Fewest = 50, Most = 72;

class Footer_Line_Print : public Print_Job, public ::testing::WithParamInterface<Footer_Case> {
protected:
    void TearDown() override
    {
        Listing().To_Printer = 0;
        Print_Job::TearDown();
    }

    // One module per case: Sub A with n one-line statements, then a constant after a blank
    // line or an #If block of constants, then Sub B.
    static std::string Module(int n, bool directive)
    {
        std::string text = "Sub A()\r\n";
        for (int i = 0; i < n; ++i) text += "    x = " + std::to_string(i) + "\r\n";
        text += "End Sub\r\n";
        if (directive)
            text += "#If Win32 Then\r\nPrivate Const C = 1\r\n#Else\r\nPrivate Const C = 2\r\n#End If\r\n";
        else
            text += "\r\nPrivate Const C = 1\r\n";
        text += "\r\nSub B()\r\n    y = 1\r\nEnd Sub\r\n";
        return text;
    }

    std::string Write_Project()
    {
        const std::string folder = In_Temp("footer");
        std::string vbp = "Type=Exe\r\n";
        for (int n = Fewest; n <= Most; ++n)
            for (bool directive : {false, true}) {
                const std::string name = std::string(directive ? "d" : "c") + std::to_string(n);
                Write(folder + "/" + name + ".bas", Module(n, directive));
                vbp += "Module=" + name + "; " + name + ".bas\r\n";
            }
        Write(folder + "/Footer.vbp", vbp);
        return folder + "/Footer.vbp";
    }

    // The job's PDF file, once the queue has written it.
    std::string Print_To_Queue(FrmMain& form) { return Print_To_Test_Queue(form); }
};

// The first word of a stored line.
std::string First_Word(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    const size_t from = text.find_first_not_of(' ');
    if (from == std::string::npos) return std::string();
    const size_t to = text.find(' ', from);
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

TEST_P(Footer_Line_Print, NothingButTheFooterStandsOnOrBelowTheFooterLine)
{
    const Footer_Case& c = GetParam();
    FrmMain& form = Open_Marked_On_Queue(Write_Project());
    ASSERT_FALSE(HasFailure());
    form.optFile_Sep_Page->click(); // each module from the top of a page of its own
    const std::string sep = c.separation;
    (sep == "line" ? form.optProced_Sep_Line : sep == "page" ? form.optProced_Sep_Page : form.optProced_Sep_No_Sep)
        ->click();
    form.optMargin_Units_Inch->click();
    form.txtMargin_Top->setText(c.margin);
    form.txtMargin_Bottom->setText(c.margin);
    form.txtMargin_Left->setText("0.5");
    form.txtMargin_Right->setText("0.5");
    form.chkFooter_File_Name->setChecked(true);
    form.chkFooter_Page->setChecked(true);

    const std::string pdf = Print_To_Queue(form);
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    const std::map<int, std::vector<Pdf_Tools::Pdf_Word>> sheets = Pdf_Tools::Words(pdf);
    ASSERT_EQ(static_cast<int>(sheets.size()), pages);

    // On paper: the footer is the sheet's lowest line; its rule stands half a point above it.
    int below = 0;
    std::string report;
    for (const auto& [sheet, words] : sheets) {
        double footer = -1;
        for (const auto& w : words)
            if (w.text == "Page") footer = std::max(footer, w.y);
        ASSERT_GT(footer, 0) << "sheet " << sheet << " has no footer";
        const double rule = footer - 0.5;
        for (const auto& w : words) {
            if (std::fabs(w.y - footer) < 0.5) continue; // the footer's own line
            if (w.y2 > rule + 0.2 && ++below <= 10)
                report += "sheet " + std::to_string(sheet) + ": \"" + w.text.toStdString() + "\" " +
                          std::to_string(w.y) + "-" + std::to_string(w.y2) + ", rule " + std::to_string(rule) + "\n";
        }
    }
    EXPECT_EQ(below, 0) << report;

    // On the recording surface: every page replayed at 100 percent, each text above the
    // footer's rule, the footer's line 10 twips below it. The page ends at the module-level
    // line at least once: the cases reach the bottom of a page.
    Recording_Surface picture(Printer().ScaleWidth() + 2 * L.Gap_Left_Right,
                              Printer().ScaleHeight() + 2 * L.Gap_Top_Bottom);
    L.Layout_Picture = &picture;
    L.To_Printer = 0;
    L.Zoom = 1;
    L.Indent_Unit = 150;
    Printing::Margins_To_Twips();
    Picture_Surface measure;
    int drawnBelow = 0, endingAtTheLine = 0;
    report.clear();
    for (int p = 1; p <= pages; ++p) {
        Draw_Stored_Page(picture, p);
        std::vector<Drawn> texts;
        for (const std::string& call : picture.Calls)
            if (call.rfind("print ", 0) == 0) texts.push_back(Parse_Call(call));
        ASSERT_GE(texts.size(), 2u);
        const Drawn& footer = texts.back();
        ASSERT_NE(footer.text.find("Page"), std::string::npos) << footer.text;
        const double rule = footer.y - 10;
        for (size_t i = 1; i + 1 < texts.size(); ++i) {
            measure.FontName = texts[i].font;
            measure.FontSize = texts[i].size;
            measure.FontBold = texts[i].style.find("bold") != std::string::npos;
            measure.FontItalic = texts[i].style.find("italic") != std::string::npos;
            if (texts[i].y + measure.TextHeight("W") > rule + 1 && ++drawnBelow <= 10)
                report += "page " + std::to_string(p) + ": \"" + texts[i].text + "\" at " +
                          std::to_string(texts[i].y) + ", rule " + std::to_string(rule) + "\n";
        }
        // a page that ends with the end of Sub A is followed by one that begins with the
        // module-level line; one that ends with that line stood at the bottom as well
        std::string last;
        for (const auto& r : Page_Store::Read_Stored_Page(L.PageArray[static_cast<size_t>(p)]).Records)
            if (r.Kind_Of == Page_Store::Page_Record::Text_Line) last = r.Text;
        const std::string word = First_Word(last);
        if (word == "Private" || word == "#If") ++endingAtTheLine;
    }
    EXPECT_EQ(drawnBelow, 0) << report;
    if (sep != "page") {
        EXPECT_GE(endingAtTheLine, 1) << "no page ends at the module-level line";
    }
}

INSTANTIATE_TEST_SUITE_P(Separations, Footer_Line_Print,
                         ::testing::Values(Footer_Case{"none", "0.5"}, Footer_Case{"line", "0.5"},
                                           Footer_Case{"page", "0.5"}, Footer_Case{"none", "0.3"},
                                           Footer_Case{"none", "1.0"}, Footer_Case{"line", "0.8"}),
                         [](const ::testing::TestParamInfo<Footer_Case>& info) {
                             std::string margin = info.param.margin;
                             margin.erase(std::remove(margin.begin(), margin.end(), '.'), margin.end());
                             return std::string(info.param.separation) + "_margin_" + margin;
                         });

} // namespace

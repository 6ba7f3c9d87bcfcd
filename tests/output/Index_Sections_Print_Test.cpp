// The function index lists every printed section once, on the page of its first line. A
// project of a file with a Declarations part and two procedures, a file with procedures and
// attribute lines only before them, and a file of attribute lines only is opened in the
// main window, printed with its function index through the CUPS test queue with each
// procedure separation, attributes printed or not, and read back with poppler: the index
// rows are exactly the sections listed, each with the page on which its first line stands,
// and only the file without procedures has a "File Attributes" section.
#include "Print_Test_Support.h"
#include <map>
#include <set>

using namespace Print_Test;

namespace {

const char* const Queue = Pdf_Tools::Test_Queue;

struct Index_Case {
    const char* separation; // "line", "page" or "none"
    bool attributes;        // "Print Attributes"
    bool filePage;          // files separated by a new page, else by a banner
};

struct Section {
    std::string name, file, firstLine;
};

std::string Without_Blanks(QString text)
{
    text.remove(' ');
    return text.toStdString();
}

// Prints what is marked through the queue and reads the listing and its index back.
class Index_Print : public Print_Job {
protected:
    std::vector<std::string> job_files;

    struct Printed {
        std::multiset<std::string> rows;          // "name,file,page" of every index row
        std::map<std::string, int> firstLinePage; // text of a line without blanks -> page of its first sheet
    };

    void Print_Rows(FrmMain& form, Printed& out, size_t leastSheets)
    {
        Print_Request answer;
        answer.DeviceName = Queue;
        answer.Orientation = Printer().Orientation();
        dialogs->Print_Answers.push_back(answer);
        form.Toolbar1_ButtonClick("print");
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        const std::string pdf = Job_File(Printer().Last_Job_Id());
        ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
        job_files.push_back(pdf);
        const std::vector<QString> sheets = Sheets_Of(pdf);
        ASSERT_GE(sheets.size(), leastSheets);

        // The listing's sheets, then the index's: rows "name  file  page" under the column titles.
        bool inIndex = false;
        for (const QString& sheet : sheets) {
            const std::vector<int> numbers = Page_Numbers_On(sheet);
            ASSERT_EQ(numbers.size(), 1u) << sheet.toStdString();
            const QStringList lines = sheet.split('\n');
            bool header = true;
            for (const QString& line : lines) {
                const QString t = line.trimmed();
                if (t.isEmpty()) continue;
                if (header) {
                    header = false;
                    if (t.contains("Function Index")) inIndex = true;
                    // Only a file without procedures has pages headed "File Attributes".
                    if (t.contains("File Attributes")) {
                        EXPECT_TRUE(t.contains("f.bas")) << "a page headed " << t.toStdString();
                    }
                    continue;
                }
                if (t.contains(QRegularExpression("Page \\d+$"))) continue; // the footer
                if (!inIndex) {
                    out.firstLinePage.emplace(Without_Blanks(t), numbers[0]);
                    continue;
                }
                const QStringList parts = t.split(QRegularExpression("\\s{2,}"));
                if (parts.size() != 3 || parts[0] == "Name of Function") continue;
                out.rows.insert(parts[0].toStdString() + "," + parts[1].toStdString() + "," + parts[2].toStdString());
            }
        }
        ASSERT_TRUE(inIndex) << "no index page";
    }

    // The index rows the sections make: each on the page its first line is printed on.
    void Expect_Rows(const Printed& printed, const std::vector<Section>& sections)
    {
        std::multiset<std::string> expected;
        for (const Section& s : sections) {
            const auto found = printed.firstLinePage.find(Without_Blanks(QString::fromStdString(s.firstLine)));
            ASSERT_NE(found, printed.firstLinePage.end()) << s.firstLine << " is not printed";
            expected.insert(s.name + "," + s.file + "," + std::to_string(found->second));
        }
        EXPECT_EQ(printed.rows, expected);
    }

    void TearDown() override
    {
        for (const std::string& f : job_files) Files::Remove(f);
        Print_Job::TearDown();
    }

    static std::string Lines(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        return text;
    }
};

class Index_Sections_Print : public Index_Print, public ::testing::WithParamInterface<Index_Case> {
protected:
    std::string Write_Project()
    {
        const std::string folder = In_Temp("index");
        std::vector<std::string> alpha = {"Sub Alpha()"};
        for (int i = 0; i < 80; ++i) alpha.push_back("    xa = " + std::to_string(i));
        alpha.push_back("End Sub");
        std::vector<std::string> a = {"Attribute VB_Name = \"a\"", "Dim qa As Long", ""};
        a.insert(a.end(), alpha.begin(), alpha.end());
        a.insert(a.end(), {"", "Sub Beta()", "    ya = 2", "End Sub"});
        Write(folder + "/a.bas", Lines(a));
        Write(folder + "/b.bas", Lines({"Attribute VB_Name = \"b\"", "Sub Gamma()", "    xb = 1", "End Sub", "",
                                        "Sub Delta()", "    yb = 2", "End Sub"}));
        Write(folder + "/f.bas", Lines({"Attribute VB_Name = \"f\"", "Attribute VB_Exposed = False"}));
        Write(folder + "/Index.vbp", "Type=Exe\r\nModule=a; a.bas\r\nModule=b; b.bas\r\nModule=f; f.bas\r\n");
        return folder + "/Index.vbp";
    }

    // The sections the listing prints, each with the text of its first line.
    static std::vector<Section> Expected_Sections(bool attributes)
    {
        std::vector<Section> out = {
            {"Declarations", "a.bas", attributes ? "Attribute VB_Name = \"a\"" : "Dim qa As Long"},
            {"Alpha", "a.bas", "Sub Alpha()"},
            {"Beta", "a.bas", "Sub Beta()"},
            {"Gamma", "b.bas", "Sub Gamma()"},
            {"Delta", "b.bas", "Sub Delta()"},
            {"File Attributes", "f.bas", "Attribute VB_Name = \"f\""},
        };
        // the attribute lines before b.bas's first procedure are its declarations
        if (attributes) out.push_back({"Declarations", "b.bas", "Attribute VB_Name = \"b\""});
        return out;
    }
};

TEST_P(Index_Sections_Print, TheIndexListsEveryPrintedSectionOnceOnThePageOfItsFirstLine)
{
    const Index_Case& c = GetParam();
    FrmMain& form = Open_Marked_On_Queue(Write_Project());
    ASSERT_FALSE(HasFailure());
    const std::string sep = c.separation;
    (sep == "line" ? form.optProced_Sep_Line : sep == "page" ? form.optProced_Sep_Page : form.optProced_Sep_No_Sep)
        ->click();
    (c.filePage ? form.optFile_Sep_Page : form.optFile_Sep_Line)->click();
    form.chkPrint_Attributes->setChecked(c.attributes);
    form.chkFunction_Index->setChecked(true);
    form.chkTitle_Page->setChecked(false);
    form.optPage_Num_Cont->click();
    for (QCheckBox* item : {form.chkHeader_File_Name, form.chkHeader_Current_Sub, form.chkHeader_Page,
                            form.chkFooter_Page})
        item->setChecked(true);

    Printed printed;
    Print_Rows(form, printed, 3);
    if (HasFatalFailure()) return;
    Expect_Rows(printed, Expected_Sections(c.attributes));
}

INSTANTIATE_TEST_SUITE_P(Separations, Index_Sections_Print,
                         ::testing::Values(Index_Case{"page", false, false}, Index_Case{"page", true, true},
                                           Index_Case{"line", false, true}, Index_Case{"line", true, false},
                                           Index_Case{"none", false, false}, Index_Case{"none", true, true}),
                         [](const ::testing::TestParamInfo<Index_Case>& info) {
                             return std::string(info.param.separation) +
                                    (info.param.attributes ? "_attributes" : "") +
                                    (info.param.filePage ? "_files_by_page" : "_files_by_banner");
                         });

// A VB3 module has no attribute lines: one whose first line is a Sub has nothing before its
// first procedure, and with "Print Attributes" on it makes no Declarations row; a module
// with lines before its first Sub makes one, on the page of its first line.
TEST_F(Index_Print, AVb3ModuleStartingWithASubMakesNoDeclarationsRow)
{
    const std::string folder = In_Temp("vb3");
    std::vector<std::string> tools = {"Sub Alpha ()"};
    for (int i = 0; i < 70; ++i) tools.push_back("    xa = " + std::to_string(i));
    tools.insert(tools.end(), {"End Sub", "", "Sub Beta ()", "    y = 2", "End Sub"});
    Write(folder + "/TOOLS.BAS", Lines(tools));
    Write(folder + "/GLOBAL.BAS", Lines({"Global g_count As Integer", "", "Sub Gamma ()", "    g_count = 3", "End Sub"}));
    Write(folder + "/TOOLS.MAK", "TOOLS.BAS\r\nGLOBAL.BAS\r\nProjWinSize=152,402,248,215\r\n");
    FrmMain& form = Open_Marked_On_Queue(folder + "/TOOLS.MAK");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Project().VB3_Project, -1);
    form.optProced_Sep_Line->click();
    form.optFile_Sep_Line->click();
    form.chkPrint_Attributes->setChecked(true);
    form.chkFunction_Index->setChecked(true);
    form.chkTitle_Page->setChecked(false);
    form.optPage_Num_Cont->click();
    for (QCheckBox* item : {form.chkHeader_File_Name, form.chkHeader_Current_Sub, form.chkHeader_Page,
                            form.chkFooter_Page})
        item->setChecked(true);

    Printed printed;
    Print_Rows(form, printed, 3);
    if (HasFatalFailure()) return;
    Expect_Rows(printed, {{"Alpha", "TOOLS.BAS", "Sub Alpha ()"},
                          {"Beta", "TOOLS.BAS", "Sub Beta ()"},
                          {"Declarations", "GLOBAL.BAS", "Global g_count As Integer"},
                          {"Gamma", "GLOBAL.BAS", "Sub Gamma ()"}});
}

} // namespace

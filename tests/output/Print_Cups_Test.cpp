// Print jobs through the real CUPS queue, a cups-pdf printer: the listing reaches the queue
// with its copies and two-sided setting, and comes back as a PDF file named by the job's
// number; an aborted job leaves nothing in the queue. Other programs print to the same
// queue at the same time: each test finds its own job by its number and its name, the name
// of the project printed.
#include "Print_Test_Support.h"
#include <QDir>
#include <QThread>
#include <QUuid>
#include <algorithm>
#include <chrono>
#include <map>

using namespace Print_Test;

namespace {

const char* const Queue = Pdf_Tools::Test_Queue;
using Pdf_Tools::Cups_Pdf_Folder;

// Files of the cups-pdf folder whose name begins with a job title.
int Files_Titled(const std::string& title)
{
    return int(QDir(QString::fromStdString(Cups_Pdf_Folder()))
                   .entryList({QString::fromStdString(title) + "*"}, QDir::Files)
                   .size());
}

class Cups_Print : public Print_Job {
protected:
    std::string title;
    std::vector<std::string> files;   // the job files this test made

    void SetUp() override
    {
        Print_Job::SetUp();
        const QString device = Pdf_Tools::Run("lpstat", {"-v", Queue});
        ASSERT_TRUE(device.contains("cups-pdf:")) << "the CUPS queue " << Queue << " (cups-pdf) is missing";
        ASSERT_TRUE(QDir(QString::fromStdString(Cups_Pdf_Folder())).exists()) << "no cups-pdf Out folder";
        title = "Tamberlox" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString();
    }

    void TearDown() override
    {
        for (const std::string& f : files) Files::Remove(f);
        Print_Job::TearDown();
    }

    // Starts on the sample project under a name of this test's own ("title.vbp"): a job is
    // named after what is printed, so each test knows its jobs by their name.
    FrmMain& Start_On_Queue_Choice()
    {
        const std::string folder = In_Temp("project");
        const std::string project = Copy_Sample_To(folder, true);
        fs::rename(project, folder + "/" + title + ".vbp");
        fs::rename(folder + "/Quillet.kov", folder + "/" + title + ".kov");
        Write(In_Program("LastOpen.fil"), Last_Open_Record(folder + "/" + title + ".vbp", folder));
        return Start_Marked();
    }

    static Print_Request Queue_Answer(const std::string& name)
    {
        Print_Request a;
        a.DeviceName = name;
        a.Orientation = Printer().Orientation();
        return a;
    }

    // Prints and returns the job's PDF file, after checking the job's copies and sides.
    std::string Print_To_Queue(FrmMain& form, Print_Request answer, const char* sides)
    {
        dialogs->Print_Answers.push_back(answer);
        const std::string before = Printer().Last_Job_Id();
        form.Toolbar1_ButtonClick("print");
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        Expect_Job_Over();
        const std::string job = Printer().Last_Job_Id();
        EXPECT_NE(job, before);
        EXPECT_EQ(job.rfind(std::string(Queue) + "-", 0), 0u) << job;
        const std::string file = Job_File(job);
        EXPECT_FALSE(file.empty()) << "no PDF file for " << job;
        if (!file.empty()) files.push_back(file);
        const QString attributes = Job_Attributes(job);
        EXPECT_EQ(Attribute(attributes, "copies"), QString::number(answer.Copies)) << job;
        EXPECT_EQ(Attribute(attributes, "sides"), sides) << job;
        // The queue knows the job by the name of the project printed, and by no file name of
        // the program's own.
        const QString all = Pdf_Tools::All_Job_Attributes(Job_Number(job));
        EXPECT_EQ(Attribute(all, "job-name").toStdString(), title + ".vbp") << job;
        EXPECT_FALSE(all.contains("document-name")) << all.toStdString();
        return file;
    }
};

// A small project of one module, its parts marked by clicks in the tree and printed through
// the queue: declarations in a 14-point bold font, the code in 8 points, headers naming
// file, section and page, and a function index.
class Cups_Module_Print : public Cups_Print {
protected:
    std::string module;

    // Starts the program on the project "title.vbp", whose one module holds `lines`, with
    // nothing marked.
    FrmMain& Start_On_Module(const std::string& name, const std::vector<std::string>& lines)
    {
        module = name;
        const std::string folder = In_Temp("project");
        std::string source;
        for (const std::string& line : lines) source += line + "\r\n";
        Write(folder + "/" + name, source);
        const std::string project = folder + "/" + title + ".vbp";
        Write(project, "Type=Exe\r\nModule=M; " + name + "\r\n");
        // The sample's settings, with small code, a large declaration font, no dates and an index.
        QStringList records = QString::fromStdString(Read(Shipped_Folder() + "/Quillet.kov")).split("\r\n");
        records[8] = "\"Arial\",8,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1";
        records[10] = "\"Arial\",14,#TRUE#,#FALSE#,#FALSE#,#FALSE#,16711680";
        records[17] = "1,\"\",\"\",\"\",\"\",\"\",\"\",\"\",0";
        records[19] = "1,1,0,1";
        records[20] = "1,1,0,1";
        Write(folder + "/" + title + ".kov", records.join("\r\n").toStdString());
        Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));
        FrmMain& form = Start_Afresh();
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        EXPECT_EQ(Print_Settings().Procedure_Font.Size, 14);
        EXPECT_EQ(Print_Settings().Function_Index, 1);
        dialogs->Shown.clear();
        return form;
    }

    // The tree's nodes below the project, as "text|start line".
    std::vector<std::string> Tree_Nodes(FrmMain& form)
    {
        std::vector<std::string> out;
        for (int i = 2; i <= form.TreeView1->Count(); ++i)
            out.push_back(form.TreeView1->Nodes(i).Text + "|" + form.TreeView1->Nodes(i).Tag);
        return out;
    }

    // Clicks the node of that text in the tree, as the user does; false when there is none.
    static bool Click(FrmMain& form, const std::string& text)
    {
        for (int i = 1; i <= form.TreeView1->Count(); ++i)
            if (form.TreeView1->Nodes(i).Text == text) {
                form.TreeView1->Click(i);
                return true;
            }
        return false;
    }

    // Prints the marked parts through the queue; the listing as printed.
    struct Printed {
        std::vector<std::vector<std::string>> listing; // the lines of each listing page, words one blank apart
        std::vector<std::string> index;                // the index rows, "name file page"
        std::string file;
    };
    Printed Print(FrmMain& form)
    {
        Printed out;
        out.file = Print_To_Queue(form, Queue_Answer(Queue), "one-sided");
        for (const QString& sheet : Sheets_Of(out.file)) {
            std::vector<std::string> lines;
            for (const QString& line : sheet.split('\n', Qt::SkipEmptyParts)) {
                const QString words = line.simplified();
                if (!words.isEmpty()) lines.push_back(words.toStdString());
            }
            const auto title_line = std::find(lines.begin(), lines.end(), "FUNCTION INDEX");
            if (title_line == lines.end()) {
                out.listing.push_back(lines);
                continue;
            }
            for (const std::string& line : lines)
                if (line.ends_with(" 1") && line.find(" " + module + " ") != std::string::npos &&
                    !line.ends_with("Page 1"))
                    out.index.push_back(line);
        }
        return out;
    }

    static int Count(const std::vector<std::string>& lines, const std::string& line)
    {
        return int(std::count(lines.begin(), lines.end(), line));
    }

    // The height of the first word `text` on a sheet whose line holds `also`, in points.
    static double Word_Height(const std::string& pdf, const QString& text, const QString& also)
    {
        for (const auto& [sheet, words] : Pdf_Tools::Words(pdf))
            for (const Pdf_Tools::Pdf_Word& w : words) {
                if (w.text != text) continue;
                for (const Pdf_Tools::Pdf_Word& other : words)
                    if (other.text == also && std::abs(other.y - w.y) < 2 && std::abs(other.x - w.x) < 400)
                        return w.y2 - w.y;
            }
        return 0;
    }
};

} // namespace

TEST_F(Cups_Print, PortraitLandscapeAndARangeOfSheetsReachTheQueueWithCopiesAndDuplex)
{
    FrmMain& form = Start_On_Queue_Choice();
    // The program's printer is a PDF file; the queue is chosen by name, in other letters.
    Print_Request answer = Queue_Answer(QString(Queue).toLower().toStdString());
    answer.Copies = 2;
    answer.Duplex = 2;
    std::string pdf = Print_To_Queue(form, answer, "two-sided-long-edge");
    EXPECT_EQ(Printer().DeviceName(), Queue);
    std::vector<QString> sheets = Sheets_Of(pdf);
    const int pages = Laid_Out_Pages();
    ASSERT_EQ(int(sheets.size()), pages);
    for (int p = 1; p <= pages; ++p) EXPECT_EQ(Page_Numbers_On(sheets[size_t(p - 1)]), std::vector<int>{p});
    EXPECT_TRUE(sheets[1].contains("frmJournal.frm"));
    EXPECT_TRUE(All_Text(sheets).contains("Private Sub Form_Load()"));
    EXPECT_TRUE(All_Text(sheets).contains("Ledger_Add"));

    // Landscape, sheets 2 to 3, one copy, two-sided on the short edge.
    form.optLandscape->click();
    answer = Queue_Answer(Queue);
    answer.Duplex = 3;
    answer.Range = Print_Request::Pages;
    answer.FromPage = 2;
    answer.ToPage = 3;
    pdf = Print_To_Queue(form, answer, "two-sided-short-edge");
    sheets = Sheets_Of(pdf);
    ASSERT_GE(Laid_Out_Pages(), 6);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Page_Numbers_On(sheets[0]), (std::vector<int>{3, 4}));
    EXPECT_EQ(Page_Numbers_On(sheets[1]), (std::vector<int>{5, 6}));
    // The queue turns the landscape sheets onto its paper; the text reads across the sheet.
}

TEST_F(Cups_Print, ChosenPagesReachTheQueueInTheOrderChosen)
{
    FrmMain& form = Start_On_Queue_Choice();
    Printer().Use_Queue(Queue);
    Lay_Out();
    ASSERT_GE(Laid_Out_Pages(), 4);
    Listing().Selected_Pages = {PageSelect{"4"}, PageSelect{"1"}};
    Print_Request answer = Queue_Answer(Queue);
    answer.Range = Print_Request::Selection;
    const std::string pdf = Print_To_Queue(form, answer, "one-sided");
    const std::vector<QString> sheets = Sheets_Of(pdf);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Page_Numbers_On(sheets[0]), std::vector<int>{4});
    EXPECT_EQ(Page_Numbers_On(sheets[1]), std::vector<int>{1});
}

TEST_F(Cups_Print, AnAbortedJobLeavesNothingInTheQueue)
{
    FrmMain& form = Start_On_Queue_Choice();
    Printer().Use_Queue(Queue);
    dialogs->Print_Answers.push_back(Queue_Answer(Queue));
    std::vector<std::string> labels;
    Abort_At_Page(2, false, &labels);
    form.Toolbar1_ButtonClick("print");
    EXPECT_EQ(labels, (std::vector<std::string>{"1", "2"}));
    Expect_Job_Over();
    EXPECT_TRUE(Printer().Last_Job_Id().empty());   // nothing was handed to the queue
    // Whatever reached the queue would be written within seconds.
    QThread::sleep(3);
    EXPECT_EQ(Files_Titled(title), 0);

    // The next job prints whole, under the same title.
    dialogs->Print_Answers.push_back(Queue_Answer(Queue));
    form.Toolbar1_ButtonClick("print");
    const std::string file = Job_File(Printer().Last_Job_Id());
    ASSERT_FALSE(file.empty());
    files.push_back(file);
    EXPECT_EQ(int(Sheets_Of(file).size()), Laid_Out_Pages());
    EXPECT_EQ(Files_Titled(title), 1);
}

// A project file whose name the disk spells in Windows-1252 (written so on Windows): the
// queue knows the job by that name in UTF-8, its accented letter whole.
TEST_F(Cups_Print, AJobIsTitledInUtf8ForAProjectNamedInWindows1252)
{
    const std::string folder = In_Temp("project");
    const std::string project = Copy_Sample_To(folder, false);
    const std::string named = folder + "/" + title + "\xE7.vbp";   // "ç" in Windows-1252
    fs::rename(project, named);
    FrmMain& form = Open_Marked_On_Queue(named);
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(form.TreeView1->Count(), 4);
    dialogs->Print_Answers.push_back(Queue_Answer(Queue));
    const std::string before = Printer().Last_Job_Id();
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    const std::string job = Printer().Last_Job_Id();
    ASSERT_NE(job, before);
    const std::string file = Job_File(job);
    if (!file.empty()) files.push_back(file);
    const QString name = Attribute(Pdf_Tools::All_Job_Attributes(Job_Number(job)), "job-name");
    EXPECT_EQ(name.toStdString(), title + "\xC3\xA7.vbp") << job;
    EXPECT_FALSE(name.contains(QChar(0xFFFD))) << job;
}

// Alternative headers after other code in one #If: the second procedure, listed alone,
// prints its own lines and no others, under its own name; with the Declarations part, each
// line prints once.
TEST_F(Cups_Module_Print, AProcedureAfterOtherCodeInOneIfPrintsItsOwnLines)
{
    FrmMain& form = Start_On_Module("Pair.bas", {"Attribute VB_Name = \"Pair\"", "#If VBA7 Then", "Dim q As LongPtr",
                                                 "Sub Alpha()", "a1 = 1", "End Sub", "Sub Beta(ByVal h As LongPtr)",
                                                 "#Else", "Sub Beta(ByVal h As Long)", "#End If", "b1 = 1", "End Sub"});
    EXPECT_EQ(Tree_Nodes(form), (std::vector<std::string>{"Pair.bas|", "Declarations|2", "Alpha|4", "Beta|7"}));
    ASSERT_TRUE(Click(form, "Beta"));
    Printed printed = Print(form);
    ASSERT_EQ(printed.listing.size(), 1u);
    const std::vector<std::string> beta = {"Sub Beta(ByVal h As LongPtr)", "#Else", "Sub Beta(ByVal h As Long)",
                                           "#End If", "b1 = 1", "End Sub"};
    EXPECT_EQ(printed.listing[0], (std::vector<std::string>{"Pair.bas Beta Page 1", beta[0], beta[1], beta[2], beta[3],
                                                            beta[4], beta[5], "Pair.bas Beta Page 1"}));
    EXPECT_EQ(printed.index, std::vector<std::string>{"Beta Pair.bas 1"});

    ASSERT_TRUE(Click(form, "Declarations"));
    printed = Print(form);
    ASSERT_EQ(printed.listing.size(), 1u);
    const std::vector<std::string>& page = printed.listing[0];
    EXPECT_EQ(Count(page, "Dim q As LongPtr"), 1);
    EXPECT_EQ(Count(page, "#If VBA7 Then"), 1);
    EXPECT_EQ(Count(page, "Sub Alpha()"), 0);
    EXPECT_EQ(Count(page, "a1 = 1"), 0);
    const auto first = std::find(page.begin(), page.end(), beta[0]);
    ASSERT_NE(first, page.end());
    EXPECT_EQ(std::vector<std::string>(first, first + std::min<long>(6, page.end() - first)), beta);
    EXPECT_EQ(printed.index, (std::vector<std::string>{"Beta Pair.bas 1", "Declarations Pair.bas 1"}));
}

// A Declare statement split before its Sub is a declaration of the Declarations part, in
// the code font; no procedure of the name "kernel32" is listed or indexed.
TEST_F(Cups_Module_Print, ADeclareSplitBeforeItsSubIsADeclaration)
{
    FrmMain& form = Start_On_Module("Sleeper.bas", {"Attribute VB_Name = \"Sleeper\"", "Option Explicit",
                                                    "Private Declare PtrSafe _",
                                                    "    Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", "Sub Main()",
                                                    "Sleep 10", "End Sub"});
    EXPECT_EQ(Tree_Nodes(form), (std::vector<std::string>{"Sleeper.bas|", "Declarations|2", "Main|5"}));
    ASSERT_TRUE(Click(form, "Sleeper.bas"));
    const Printed printed = Print(form);
    ASSERT_EQ(printed.listing.size(), 1u);
    const std::vector<std::string>& page = printed.listing[0];
    ASSERT_GE(page.size(), 4u);
    EXPECT_EQ(page[0], "Sleeper.bas Declarations Page 1");
    EXPECT_EQ(std::vector<std::string>(page.begin() + 1, page.begin() + 4),
              (std::vector<std::string>{"Option Explicit", "Private Declare PtrSafe _",
                                        "Sub Sleep Lib \"kernel32\" (ByVal ms As Long)"}));
    EXPECT_EQ(printed.index, (std::vector<std::string>{"Declarations Sleeper.bas 1", "Main Sleeper.bas 1"}));
    // 8-point code, not the 14-point declarations
    const double code = Word_Height(printed.file, "Option", "Explicit");
    const double declaration = Word_Height(printed.file, "Main()", "Sub");
    ASSERT_GT(code, 0);
    EXPECT_GT(declaration, 1.3 * code);
    EXPECT_NEAR(Word_Height(printed.file, "Sleep", "Lib"), code, 0.5);
    EXPECT_NEAR(Word_Height(printed.file, "Sub", "Sleep"), code, 0.5);
}

// A header split after its name gives a procedure of that name: listed alone, its pages'
// headers and its index row name it.
TEST_F(Cups_Module_Print, AHeaderSplitAfterItsNameIsNamedByIt)
{
    FrmMain& form = Start_On_Module("Widener.bas", {"Attribute VB_Name = \"Widener\"", "Option Explicit",
                                                    "Public Function Widen _", "    (ByVal x As Long) As Long",
                                                    "Widen = x * 2", "End Function"});
    EXPECT_EQ(Tree_Nodes(form), (std::vector<std::string>{"Widener.bas|", "Declarations|2", "Widen|3"}));
    ASSERT_TRUE(Click(form, "Widen"));
    const Printed printed = Print(form);
    ASSERT_EQ(printed.listing.size(), 1u);
    EXPECT_EQ(printed.listing[0],
              (std::vector<std::string>{"Widener.bas Widen Page 1", "Public Function Widen _", "(ByVal x As Long) As Long",
                                        "Widen = x * 2", "End Function", "Widener.bas Widen Page 1"}));
    EXPECT_EQ(printed.index, std::vector<std::string>{"Widen Widener.bas 1"});
}

// The second header form of a procedure is a declaration of that procedure: set in the
// declaration font, right under its #Else, with no separator, section or index row of its own.
TEST_F(Cups_Module_Print, TheSecondHeaderFormStartsNothing)
{
    FrmMain& form = Start_On_Module(
        "Shared.bas", {"Attribute VB_Name = \"Shared\"", "Option Explicit", "Dim n As Long", "#If VBA7 Then",
                       "Public Function Size(ByVal h As LongPtr) As Long", "#Else",
                       "Public Function Size(ByVal h As Long) As Long", "#End If", "Size = 4", "End Function",
                       "Public Sub After()", "n = 1", "End Sub"});
    EXPECT_EQ(Tree_Nodes(form), (std::vector<std::string>{"Shared.bas|", "Declarations|2", "Size|4", "After|11"}));
    ASSERT_TRUE(Click(form, "Shared.bas"));
    const Printed printed = Print(form);
    ASSERT_EQ(printed.listing.size(), 1u);
    const std::vector<std::string>& page = printed.listing[0];
    const auto second = std::find(page.begin(), page.end(), "Public Function Size(ByVal h As Long) As Long");
    ASSERT_NE(second, page.end());
    EXPECT_EQ(*(second - 1), "#Else");
    EXPECT_EQ(printed.index,
              (std::vector<std::string>{"After Shared.bas 1", "Declarations Shared.bas 1", "Size Shared.bas 1"}));
    // Both forms in the 14-point declaration font; the second right under the #Else, one
    // code line further down, with no separator's blank lines between.
    const double code = Word_Height(printed.file, "Option", "Explicit");
    ASSERT_GT(code, 0);
    const double first = Word_Height(printed.file, "LongPtr)", "Size(ByVal");
    const double other = Word_Height(printed.file, "Long)", "Size(ByVal");
    EXPECT_GT(first, 1.3 * code);
    EXPECT_NEAR(other, first, 0.5);
    const std::map<int, std::vector<Pdf_Tools::Pdf_Word>> words = Pdf_Tools::Words(printed.file);
    double elseTop = 0, formTop = 0;
    for (const Pdf_Tools::Pdf_Word& w : words.at(1)) {
        if (w.text == "#Else") elseTop = w.y;
        if (w.text == "Long)") formTop = w.y;
    }
    ASSERT_GT(elseTop, 0);
    EXPECT_GT(formTop, elseTop);
    EXPECT_LT(formTop - elseTop, 2.5 * code) << "a separator stands between #Else and the second header";
}

// Print jobs through the real CUPS queue, a cups-pdf printer: the listing reaches the queue
// with its copies and two-sided setting, and comes back as a PDF file named by the job's
// number; an aborted job leaves nothing in the queue. Other programs print to the same
// queue at the same time: each test finds its own job by its number and its name, the name
// of the project printed.
#include "Print_Test_Support.h"
#include <QDir>
#include <QThread>
#include <QUuid>
#include <chrono>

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

#pragma once
// The print job tests' fixture: the sample project marked whole, the printer on a PDF file,
// the print dialog answered by the scripted service, and helpers that read the printed
// PDF back sheet by sheet.
#include "app/Shell_Fixture.h"
#include "app/Shell_Windows.h"
#include "output/Print_Dialog.h"
#include "output/Print_Job.h"
#include "output/frmPrint_Preview.h"
#include "platform/Pdf_Tools.h"
#include "platform/TreeView.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <set>
#include <memory>

namespace Print_Test {

using namespace Shell_Test;
using Printing::Print_Range;

class Print_Job : public Shell_Fixture {
protected:
    std::string pdf_folder;   // where the tests' PDF files go
    std::string start_pdf;    // the printer each test starts on
    std::unique_ptr<QTimer> watcher;

    void SetUp() override
    {
        Shell_Fixture::SetUp();
        Printing::Print_Range().reset();
        pdf_folder = In_Temp("pdf");
        fs::create_directories(pdf_folder);
        fs::create_directories(In_Temp("start"));
        start_pdf = In_Temp("start/start.pdf");
    }

    std::vector<std::string> queue_files; // PDF files the test queue wrote, removed at the end

    void TearDown() override
    {
        for (const std::string& f : queue_files) Files::Remove(f);
        watcher.reset();
        Forms::Unload_frmWhile_Printing();
        Shell_Windows::Unload_Preview();
        Shell_Fixture::TearDown();
        Reset_Printer();
    }

    std::string Pdf(const std::string& name) const { return (fs::path(pdf_folder) / name).string(); }

    // Starts the program afresh on the file LastOpen.fil names, the printer on a PDF file.
    FrmMain& Start_Afresh()
    {
        if (Forms::FrmMain_Exists()) Forms::Unload_FrmMain();
        Settings().reset();
        Project().reset();
        Listing().reset();
        Shell().reset();
        Reset_Printer();
        FrmMain& form = Start();
        Printer().Use_Pdf(start_pdf);
        return form;
    }

    // Starts on the sample project, every node marked, the printer on a PDF file.
    FrmMain& Start_Marked()
    {
        if (!fs::exists(In_Program("Quillet.vbp"))) Ship(true);
        FrmMain& form = Start_Afresh();
        form.cmdMark_All_Click();
        dialogs->Shown.clear();
        dialogs->Print_Requests.clear();
        Settings().Settings_Changed = 0;
        return form;
    }

    // Opens a project through the open command, with no message, marks it whole and puts
    // the printer on the CUPS test queue.
    FrmMain& Open_Marked_On_Queue(const std::string& project)
    {
        FrmMain& form = Start_Marked();
        Printer().Use_Queue(Pdf_Tools::Test_Queue);
        dialogs->Open_Answers.push_back(project);
        form.Toolbar1_ButtonClick("open");
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        form.cmdMark_All_Click();
        return form;
    }

    // Starts afresh on the shipped sample and opens a project through the open command, the
    // printer on a PDF file, nothing marked; the messages of the open are left to read.
    FrmMain& Open_Project(const std::string& path)
    {
        Ship(true);
        FrmMain& form = Start();
        Printer().Use_Pdf(start_pdf);
        dialogs->Shown.clear();
        dialogs->Open_Answers.push_back(path);
        form.Toolbar1_ButtonClick("open");
        return form;
    }

    // Prints what is marked through the test queue, as the print dialog answered with it
    // does, with no message; the PDF file the queue wrote for the new job ("" when none).
    std::string Print_To_Test_Queue(FrmMain& form)
    {
        Print_Request answer;
        answer.DeviceName = Pdf_Tools::Test_Queue;
        answer.Orientation = Printer().Orientation();
        dialogs->Print_Answers.push_back(answer);
        const std::string before = Printer().Last_Job_Id();
        form.Toolbar1_ButtonClick("print");
        EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
        const std::string job = Printer().Last_Job_Id();
        EXPECT_NE(job, before);
        const std::string file = Pdf_Tools::Job_File(job);
        if (!file.empty()) queue_files.push_back(file);
        return file;
    }

    // Lays the pages out as the Print command's hidden preview does.
    void Lay_Out()
    {
        Forms::FrmMain().Check_Paper();
        Forms::FrmMain().Move_Margin();
        Shell_Windows::Load_Preview_Hidden();
        Shell_Windows::Unload_Preview();
    }

    // Tries the separations between files and procedures until the listing has an odd
    // number of pages (a lone last page on a landscape sheet).
    void Make_Page_Count_Odd(FrmMain& form)
    {
        for (QRadioButton* choice : {form.optFile_Sep_Page, form.optProced_Sep_No_Sep, form.optFile_Sep_No_Sep,
                                     form.optProced_Sep_Page}) {
            if (Laid_Out_Pages() % 2 == 1)
                return;
            choice->click();
            Lay_Out();
        }
    }

    // The dialog as the job shows it on the starting printer: pages 1 to `last` offered and
    // preset, without Selection.
    void Expect_Offered_On_Start(const Print_Request& shown, int last) const
    {
        EXPECT_EQ(shown.MinPage, 1);
        EXPECT_EQ(shown.MaxPage, last);
        EXPECT_EQ(shown.FromPage, 1);
        EXPECT_EQ(shown.ToPage, last);
        EXPECT_FALSE(shown.Allow_Selection);
        EXPECT_EQ(shown.DeviceName, start_pdf);
        EXPECT_EQ(shown.Pdf_File, start_pdf);
    }

    static int Laid_Out_Pages()
    {
        const auto& pages = Listing().PageArray;
        return pages.empty() ? 0 : int(pages.size()) - 1;
    }

    // The dialog's answer: the PDF file path, all pages, one copy, one-sided.
    static Print_Request Pdf_Answer(const std::string& path)
    {
        Print_Request a;
        a.Pdf_File = path;
        a.DeviceName = path;
        a.Orientation = Printer().Orientation();
        return a;
    }

    void Answer_Pdf(const std::string& path, int from = 0, int to = 0)
    {
        Print_Request a = Pdf_Answer(path);
        if (from > 0) {
            a.Range = Print_Request::Pages;
            a.FromPage = from;
            a.ToPage = to;
        }
        dialogs->Print_Answers.push_back(a);
    }

    // The job is over: nothing is drawn on the printer any more, both windows are closed.
    void Expect_Job_Over()
    {
        EXPECT_EQ(Listing().To_Printer, 0);
        EXPECT_FALSE(Forms::frmWhile_Printing_Exists());
        EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
        EXPECT_FALSE(Printer().Document_Open());
        EXPECT_EQ(Printing::Print_Range().Print_Selection, 0);
    }

    // Runs fn once, while the job runs, as soon as the progress window shows page n.
    // Every page number shown before is added to labels.
    void On_Page(int n, std::function<void()> fn, std::vector<std::string>* labels = nullptr)
    {
        watcher = std::make_unique<QTimer>();
        watcher->setInterval(0);
        QObject::connect(watcher.get(), &QTimer::timeout, [this, n, fn, labels] {
            if (!Forms::frmWhile_Printing_Exists()) return;
            const std::string shown = Forms::frmWhile_Printing().lblPageNo->text().toStdString();
            if (labels && (labels->empty() || labels->back() != shown)) labels->push_back(shown);
            if (shown != std::to_string(n)) return;
            watcher->stop();
            fn();
        });
        watcher->start();
    }

    // Aborts the job at page n as a user does: a click on "Abort Printing", or a key.
    void Abort_At_Page(int n, bool by_key, std::vector<std::string>* labels)
    {
        On_Page(n, [by_key] {
            QPushButton* button = Forms::frmWhile_Printing().cCancel;
            if (by_key) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
                QApplication::sendEvent(button, &press);
                return;
            }
            const QPointF at(button->width() / 2.0, button->height() / 2.0);
            const QPointF global = button->mapToGlobal(at);
            QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(button, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &up);
        }, labels);
    }
};

// The text of each sheet of a PDF file, in order ("" sheets included; none when the file
// does not exist).
inline std::vector<QString> Sheets_Of(const std::string& pdf)
{
    std::vector<QString> sheets;
    if (!Files::Exists(pdf)) return sheets;
    QStringList parts = Pdf_Tools::Text(pdf).split('\f');
    // pdftotext ends every sheet with a form feed.
    if (!parts.isEmpty() && parts.back().trimmed().isEmpty()) parts.removeLast();
    for (const QString& p : parts) sheets.push_back(p);
    return sheets;
}

inline QString All_Text(const std::vector<QString>& sheets)
{
    QString all;
    for (const QString& s : sheets) all += s;
    return all;
}

// The page numbers the headers and footers of a sheet show ("Page N"), each once, left
// to right and top to bottom.
inline std::vector<int> Page_Numbers_On(const QString& sheet)
{
    std::vector<int> numbers;
    std::vector<std::pair<int, int>> found;   // column, number: a landscape sheet's two pages
    for (const QString& line : sheet.split('\n')) {
        auto it = QRegularExpression("Page (\\d+)").globalMatch(line);
        while (it.hasNext()) {
            auto m = it.next();
            found.emplace_back(int(m.capturedStart()), m.captured(1).toInt());
        }
    }
    // Order by the side of the sheet first: the left page's numbers stand left of the middle.
    int middle = 0;
    for (const QString& line : sheet.split('\n')) middle = std::max(middle, int(line.size()) / 2);
    std::stable_sort(found.begin(), found.end(), [middle](const auto& a, const auto& b) {
        return (a.first >= middle && middle > 0 ? 1 : 0) < (b.first >= middle && middle > 0 ? 1 : 0);
    });
    for (const auto& f : found)
        if (std::find(numbers.begin(), numbers.end(), f.second) == numbers.end()) numbers.push_back(f.second);
    return numbers;
}

// The folder holds exactly the file named (nothing at all when name is "").
inline bool Only_File_In(const std::string& folder, const std::string& name)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    return name.empty() ? names.empty() : names == std::vector<std::string>{name};
}

// The left edge, in points, of the first word `word` on sheet n of a PDF file; -1 if none.
inline double Word_X(const std::string& pdf, int sheet, const QString& word)
{
    const QString n = QString::number(sheet);
    const QString html = Pdf_Tools::Run("pdftotext", {"-bbox", "-f", n, "-l", n, QString::fromStdString(pdf), "-"});
    auto m = QRegularExpression("<word xMin=\"([0-9.]+)\"[^>]*>" + QRegularExpression::escape(word) + "</word>")
                 .match(html);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// The CUPS test queue's jobs.
using Pdf_Tools::Attribute;
using Pdf_Tools::Job_Attributes;
using Pdf_Tools::Job_File;
using Pdf_Tools::Job_Number;

// Lines joined as a source file keeps them, each ended by CRLF.
inline std::string Crlf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The names in a folder, folders included.
inline std::set<std::string> Names_In(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// A text with every blank and line end taken out: what formatting must keep.
inline std::string Without_Blanks(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

} // namespace Print_Test

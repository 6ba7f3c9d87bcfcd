// The print job and the progress window.
#include "output/Print_Job.h"
#include "settings/Print_Settings.h"
#include "output/Print_Dialog.h"
#include "output/frmPrint_Preview.h"
#include "pages/Page_Services.h"
#include "app/Mod_Main.h"
#include "app/Shell_Windows.h"
#include "app/settings/Settings_Store.h"
#include "listing/Listing_State.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/VbError.h"
#include "project/Project_Model.h"
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

frmWhile_Printing::frmWhile_Printing(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmWhile_Printing");
    setWindowTitle("Printing");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFixedSize(Px(6690), Px(2865));
    setStyleSheet("frmWhile_Printing { background-color: #C0C0C0; }");

    cCancel = new QPushButton("Abort Printing", this);
    cCancel->setObjectName("cCancel");
    Place(cCancel, 2040, 240, 1935, 495);
    QFont bold("Arial");
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label1 = new QLabel("Printing Page:", this);
    Label1->setObjectName("Label1");
    Label1->setFont(bold);
    Place(Label1, 2280, 1200, 1410, 255);
    lblPageNo = new QLabel("1", this);
    lblPageNo->setObjectName("lblPageNo");
    lblPageNo->setFont(bold);
    Place(lblPageNo, 3720, 1200, 735, 255);
    // Of a fixed size, so that a new page number asks the window for no new layout.
    lblPageNo->setFixedSize(lblPageNo->size());

    paintPage = new QTimer(this);
    paintPage->setSingleShot(true);
    paintPage->setInterval(20);
    connect(paintPage, &QTimer::timeout, this, [this] { lblPageNo->setUpdatesEnabled(true); });

    connect(cCancel, &QPushButton::clicked, this, [this] { cCancel_Click(); });
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    Form_Load();
}

void frmWhile_Printing::Form_Load()
{
    try {
        Mod_Main::CntrForm(this);
        Listing().Print_Canceled = 0;
    } catch (const VbError& e) {
        Report_Error(e, "frmWhile_Printing.Form_Load");
    } catch (const std::exception& e) {
        Report_Error(e, "frmWhile_Printing.Form_Load");
    }
}

void frmWhile_Printing::cCancel_Click()
{
    Listing().Print_Canceled = -1;
}

void frmWhile_Printing::Form_KeyDown(int, int)
{
    Listing().Print_Canceled = -1;
}

void frmWhile_Printing::Show_Page(int page)
{
    // Once the label has painted a page, it asks for its next paint only when the timer
    // runs out: a paint for every page would slow the job. Until that paint it takes every
    // page, and the window system's paints show the page it holds.
    if (pagePainted) {
        pagePainted = false;
        lblPageNo->setUpdatesEnabled(false);
        paintPage->start();
    }
    lblPageNo->setText(QString::number(page));
}

bool frmWhile_Printing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblPageNo && event->type() == QEvent::Paint) pagePainted = true;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        Form_KeyDown(Keys::Key_Code(key), Keys::Shift_State(key));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmWhile_Printing::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(Keys::Key_Code(event), Keys::Shift_State(event));
}

namespace Forms {
namespace {
QPointer<::frmWhile_Printing>& Progress_Window()
{
    static QPointer<::frmWhile_Printing> window;
    return window;
}
}

::frmWhile_Printing& frmWhile_Printing()
{
    if (!Progress_Window()) Progress_Window() = new ::frmWhile_Printing(nullptr);
    return *Progress_Window();
}

bool frmWhile_Printing_Exists()
{
    return !Progress_Window().isNull();
}

void Unload_frmWhile_Printing()
{
    if (Progress_Window()) {
        Progress_Window()->hide();
        delete Progress_Window().data();
    }
    Progress_Window() = nullptr;
    Listing().Print_Canceled = 0;
}
}

namespace Printing {

namespace {

// Stops the job when the user aborted it.
struct Job_Aborted {};

bool Canceled()
{
    return Listing().Print_Canceled != 0;
}

void Show_Page_Number(long long page)
{
    if (Forms::frmWhile_Printing_Exists())
        Forms::frmWhile_Printing().Show_Page(int(page)); // within the listing's pages
}

// Kills the document and stops the job when the user aborted it.
void Stop_If_Aborted()
{
    if (Canceled()) {
        Printer().KillDoc();
        throw Job_Aborted{};
    }
}

// The abort check: lets the progress window's button and keys act, then stops the job
// when the user aborted.
void Check()
{
    Run_Print_Events();
    Stop_If_Aborted();
}

int Sheets_For(int pages, bool landscape)
{
    return landscape ? (pages + 1) / 2 : pages;
}

// Hands stored page p to the replay, with p as the current page.
void Replay(long long p)
{
    auto& L = Listing();
    if (p < 1 || p > frmPrint_Preview::Page_Count()) Raise(Err::Subscript_Out_Of_Range);
    L.Current_Page = int(p);
    // A printer that cannot take the document fails here, before any page is drawn.
    Printer().Begin_Document();
    Feed_PageArray(L.PageArray[size_t(p)]);
    // A replay that found the abort has killed the document.
    Stop_If_Aborted();
    // A file that could not be written (a full disk) ends the job with one plain word.
    Printer().Check_Document();
}

// Whether a file written at `pdf` would take the place of the file at `file`: they are one
// file, or, while either does not exist yet, one name in one folder.
bool Takes_Place_Of(const std::string& pdf, const std::string& file)
{
    if (pdf.empty() || file.empty()) return false;
    if (Files::Same_File(pdf, file)) return true;
    if (Files::File_Name(pdf) != Files::File_Name(file)) return false;
    const std::string a = Files::Folder_Of(pdf), b = Files::Folder_Of(file);
    return a == b || Files::Same_File(a.empty() ? "." : a, b.empty() ? "." : b);
}

// Whether a PDF file at `pdf` would replace a file of the open project: the project or
// source file opened, its source files, or their settings files, also a settings file that
// the program writes only at exit.
bool Replaces_Project_File(const std::string& pdf)
{
    if (pdf.empty()) return false;
    std::vector<std::string> files = Project().Source_Paths;
    files.push_back(Shell().Last_File_Path);
    const size_t sources = files.size();
    for (size_t i = 0; i < sources; ++i)
        if (!files[i].empty()) files.push_back(Settings_File_Name(files[i]));
    for (const std::string& file : files)
        if (Takes_Place_Of(pdf, file)) return true;
    return false;
}

// The files the program keeps or ships in its folder: the user default, the last-file
// record, the help file and the sample project with its settings and source files.
const char* const Program_Files[] = {"Default",      "LastOpen.fil",   "TAMBER~1.HLP",   "Quillet.vbp",
                                     "Quillet.kov",  "modLedger.bas",  "clsEntry.cls",   "frmJournal.frm",
                                     "ctlInkGauge.ctl"};

// Whether a PDF file at `pdf` would take the place of one of the program's own files, or of
// the program itself; also when that file does not exist yet.
bool Replaces_Program_File(const std::string& pdf)
{
    if (pdf.empty()) return false;
    const std::string program = Files::Program_Folder();
    for (const char* name : Program_Files)
        if (Takes_Place_Of(pdf, Files::Join(program, name))) return true;
    return Files::Same_File(pdf, QCoreApplication::applicationFilePath().toStdString());
}

// Clears To_Printer and closes the preview and progress windows.
void Close_Job()
{
    Listing().To_Printer = 0;
    Listing().Replay_Mode = 0;
    Shell_Windows::Unload_Preview();
    Forms::Unload_frmWhile_Printing();
}

// Keeps the chosen range to the pages or sheets the listing has, and tells the user when it
// does not: a range that starts below 1 or beyond the last sheet prints nothing, one that
// reaches past the last sheet is cut to it. When the pages were laid out again for the
// printer's page (`laidOutAgain`), the choice of pages made in the preview is empty. Returns
// false when nothing is left to print.
bool Fit_Range(bool landscape, bool laidOutAgain)
{
    auto& R = Print_Range();
    const std::string printer = Printer().DeviceName();
    const int sheets = Sheets_For(frmPrint_Preview::Page_Count(), landscape);
    const char* unit = landscape ? "sheets" : "pages";
    const std::string has = (laidOutAgain ? "For the printer " + printer + " the listing has only "
                                          : std::string("The listing has only ")) +
                            std::to_string(sheets) + " " + unit;
    if (sheets == 0) {
        // A project without files, or marked items without a line to list.
        MsgBox("The listing of the marked items has no pages. Nothing was printed.");
        return false;
    }
    if (R.Print_Selection) {
        if (!Listing().Selected_Pages.empty()) return true;
        MsgBox("The pages were laid out again for the printer " + printer +
               ", which empties the choice of pages made in the preview. Nothing was printed.");
        return false;
    }
    if (R.From_Sheet < 1 || R.To_Sheet < 1) {
        MsgBox(std::string("The ") + unit + " of the listing are numbered from 1 to " + std::to_string(sheets) +
               ": there is no " + (landscape ? "sheet " : "page ") + std::to_string(std::min(R.From_Sheet, R.To_Sheet)) +
               ". Nothing was printed.");
        return false;
    }
    if (R.To_Sheet <= sheets) return true;
    if (R.From_Sheet > sheets) {
        MsgBox(has + ". Nothing was printed.");
        return false;
    }
    MsgBox(has + ": " + unit + " " + std::to_string(R.From_Sheet) + " to " + std::to_string(sheets) + " are printed.");
    R.To_Sheet = sheets;
    return true;
}

void Send_Pages(bool landscape)
{
    auto& L = Listing();
    auto& R = Print_Range();
    Printer_Object& printer = Printer();
    if (R.Print_Selection) {
        // The chosen pages in the order chosen; in landscape a sheet is recorded by its
        // right-hand page, and a lone last page stands for its own sheet.
        const std::vector<PageSelect> chosen = L.Selected_Pages;
        for (const PageSelect& entry : chosen) {
            const int p = std::stoi(entry.SelectPage);
            if (landscape && p % 2 == 0) {
                Show_Page_Number(p - 1);
                Check();
                Replay(p - 1);
                Check();
                Replay(p);
            } else {
                Check();
                Show_Page_Number(p);
                Replay(p);
            }
            printer.NewPage();
        }
        // The last page shown may still be aborted.
        Check();
        return;
    }
    const int pages = frmPrint_Preview::Page_Count();
    // The range lies within the sheets (Fit_Range); counted wide all the same, so that no
    // page number can overflow.
    for (long long s = R.From_Sheet; s <= R.To_Sheet; ++s) {
        if (landscape) {
            Check();
            Show_Page_Number(2 * s - 1);
            Replay(2 * s - 1);
            if (2 * s <= pages) {
                Check();
                Replay(2 * s);
            }
        } else {
            Check();
            Show_Page_Number(s);
            Replay(s);
        }
        printer.NewPage();
    }
    // The last page shown may still be aborted.
    Check();
}

} // namespace

void Print_Pages()
{
    auto& L = Listing();
    auto& R = Print_Range();
    try {
        // The sheets the dialog offers.
        const bool landscape = Print_Settings().Landscape != 0;
        R.Sheet_Count = Sheets_For(frmPrint_Preview::Page_Count(), landscape);

        L.To_Printer = -1;
        const long flags = L.Selected_Pages.empty() ? Print_Flags_No_Selection : Print_Flags_Selection;
        const int paper = Printer().PaperSize();
        const int orientation = Printer().Orientation();
        Show_Print_Dialog(&Forms::frmWhile_Printing(), flags);
        if (R.Print_Dialog_Cancelled) {
            Close_Job();
            return;
        }
        Printer().Set_PaperSize(paper);
        // A PDF file never takes the place of a file of the open project or of the program.
        const std::string pdf = Printer().Pdf_Path();
        const char* whose = Replaces_Project_File(pdf)   ? "the open project"
                            : Replaces_Program_File(pdf) ? "Tamberlox itself"
                                                         : nullptr;
        if (whose) {
            MsgBox("Printing to " + Files::Name_Text(pdf) + " would replace a file of " + whose +
                       ". Choose another name for the PDF file. Nothing was printed.",
                   Vb::vbExclamation);
            R.Print_Selection = 0;
            Close_Job();
            return;
        }
        // The pages are laid out for the paper, the orientation and the margins alone: the
        // printer gets the paper of before the dialog back and the orientation of the option,
        // and only a page of another shape than the one they were laid out for has them laid
        // out again (which empties the choice of pages made in the preview). Another printer
        // with the same page prints the pages as they are.
        Printer().Set_Orientation(landscape ? 2 : 1);
        const bool newPage = Printer().PaperSize() != paper || Printer().Orientation() != orientation;
        if (newPage) {
            L.To_Printer = 0;
            Settings().Layout_Changed = -1;
            Shell_Windows::Unload_Preview();
            Shell_Windows::Load_Preview_Hidden();
            L.To_Printer = -1;
        }
        const bool something_to_print = Fit_Range(landscape, newPage);
        // A queue shows the job under the name of what is printed: the project or file.
        // The title is UTF-8, the name as the disk spells it.
        const std::string printed = Files::Decode_Name(Files::File_Name(Shell().Last_File_Path)).toStdString();
        Printer().Job_Title = printed.empty() ? std::string(App::Title) : printed;
        L.Zoom = 1;
        L.Indent_Unit = 150;
        Margins_To_Twips();

        if (something_to_print) {
            try {
                Send_Pages(landscape);
            } catch (const Job_Aborted&) {
            }
        }
        R.Print_Selection = 0;
        if (!Canceled()) Printer().EndDoc();
        else Printer().KillDoc();
        Close_Job();
    } catch (...) {
        // A failed job leaves nothing behind and tells which error it was.
        R.Print_Selection = 0;
        try {
            Printer().KillDoc();
        } catch (...) {
        }
        Close_Job();
        try {
            throw;
        } catch (const VbError& e) {
            // A printer that cannot take the document (a folder that is missing or cannot be
            // written, a queue that refuses the job) is the user's to mend: said in plain words.
            if (e.Number == Err::Printer_Error)
                MsgBox("The listing could not be printed: " + e.Description + ". Nothing was printed.",
                       Vb::vbExclamation);
            else
                Report_Error(e, "Printing.Print_Pages");
        } catch (const std::exception& e) {
            Report_Error(e, "Printing.Print_Pages");
        } catch (...) {
            Report_Error(Err::Printer_Error, VbError::Describe(Err::Printer_Error), "Printing.Print_Pages");
        }
    }
}

} // namespace Printing

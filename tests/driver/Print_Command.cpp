// print PATH [FROM TO]: the Print command, the print dialog answering the PDF file PATH,
// or the CUPS queue NAME when PATH is queue:NAME, with the range FROM to TO when given
// (else All).
// print-chosen PATH: the same, printing the pages chosen in the preview (Selection).
// Each prints the message boxes shown while it ran, and "job ID" for a document handed to
// a queue.
#include "Driver.h"
#include "app/FrmMain.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/Toolbar.h"

namespace {
using namespace Driver;

Print_Request Answer_For(const std::string& where)
{
    Print_Request answer;
    const std::string queue = "queue:";
    if (where.rfind(queue, 0) == 0) {
        answer.DeviceName = where.substr(queue.size());
        if (answer.DeviceName.empty()) Fail("print: missing queue name");
    } else {
        answer.Pdf_File = Path_Arg(where);
        answer.DeviceName = answer.Pdf_File;
    }
    return answer;
}

void Run_Print(const Print_Request& answer)
{
    FrmMain& form = Window();
    Scripted_Dialogs& boxes = Scripted();
    const size_t before = boxes.Shown.size();
    const std::string job_before = Printer().Last_Job_Id();
    boxes.Print_Answers.push_back(answer);
    form.Toolbar1->Click("print");
    boxes.Print_Answers.clear();
    Print_Message_Boxes(before);
    const std::string job = Printer().Last_Job_Id();
    if (!job.empty() && job != job_before) Out() << "job " << job << '\n';
}

Command print_command("print", [](const Args& args) {
    if (args.size() != 1 && args.size() != 3) Fail("print: PATH [FROM TO]");
    Print_Request answer = Answer_For(args[0]);
    if (args.size() == 3) {
        answer.Range = Print_Request::Pages;
        answer.FromPage = Int_Arg(args, 1, "print");
        answer.ToPage = Int_Arg(args, 2, "print");
    }
    Run_Print(answer);
});

Command print_chosen_command("print-chosen", [](const Args& args) {
    if (args.size() != 1) Fail("print-chosen: PATH");
    Print_Request answer = Answer_For(args[0]);
    answer.Range = Print_Request::Selection;
    Run_Print(answer);
});

} // namespace

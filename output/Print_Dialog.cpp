#include "output/Print_Dialog.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "project/Project_Model.h"
#include "platform/Printer.h"
#include "platform/VbError.h"
#include <QWidget>
#include <algorithm>

namespace Printing {

Print_Range_Group& Print_Range()
{
    static Print_Range_Group group;
    return group;
}

void Show_Print_Dialog(QWidget* owner, const long& flags)
{
    Print_Range_Group& R = Print_Range();
    Printer_Object& printer = Printer();

    Print_Request request;
    request.DeviceName = printer.DeviceName();
    request.Pdf_File = printer.Pdf_Path();
    // "Print to PDF file" proposes Tamberlox.pdf in the open file's folder, whatever folder
    // is current (loading the defaults makes the program folder current); with no file
    // open, in the current folder.
    const Tree_Model& tree = Project().Tree;
    const std::string opened = tree.Count() > 0 ? tree.Nodes(1).Path : std::string();
    const std::string folder = opened.empty() ? Files::Current_Folder() : Files::Folder_Of(opened);
    request.Pdf_Proposal = Files::Join(folder.empty() ? Files::Current_Folder() : folder, "Tamberlox.pdf");
    request.Orientation = printer.Orientation();
    try {
        request.Duplex = printer.Duplex();
    } catch (const VbError&) {
        request.Duplex = 1;
    }
    request.Copies = 1;
    request.MinPage = 1;
    request.MaxPage = std::max(1, R.Sheet_Count);
    request.FromPage = 1;
    request.ToPage = request.MaxPage;
    request.Allow_Selection = (flags & 0x4) == 0;
    request.Range = Print_Request::All;

    // The dialog opens over its owner.
    if (owner && owner->isVisible()) owner->activateWindow();
    R.Print_Dialog_Cancelled = -1;
    if (!Dialogs().Print_Dialog(request)) return;
    R.Print_Dialog_Cancelled = 0;

    // The chosen printer, found by its name (a queue without regard to case, or a PDF
    // file), with the chosen copies, duplex setting and orientation.
    printer.Apply_Print_Choice(request);

    R.Print_Selection = request.Range == Print_Request::Selection && request.Allow_Selection ? -1 : 0;
    if (request.Range == Print_Request::Pages) {
        R.From_Sheet = std::min(request.FromPage, request.ToPage);
        R.To_Sheet = std::max(request.FromPage, request.ToPage);
    } else {
        R.From_Sheet = 1;
        R.To_Sheet = R.Sheet_Count;
    }
}

} // namespace Printing

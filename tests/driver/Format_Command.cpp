// format INDENT LINES BACKUP: a formatting run over the marked files with those values,
// started through the Format Source Code dialog's OK command (its overwrite question is
// answered Yes). Prints the message boxes the run shows, other than the question and the
// completion message.
#include "Driver.h"
#include "app/FrmMain.h"
#include "formatter/frmSource.h"
#include "platform/Dialogs.h"
#include <QCheckBox>
#include <QLineEdit>

namespace {
using namespace Driver;

Command format_command("format", [](const Args& args) {
    const int indent = Int_Arg(args, 0, "format");
    const int lines = Int_Arg(args, 1, "format");
    const int backup = Int_Arg(args, 2, "format");
    if (indent < 0 || indent > 6) Fail("format: INDENT must be 0 to 6");
    if (lines < 0 || lines > 3) Fail("format: LINES must be 0 to 3");
    if (backup != 0 && backup != 1) Fail("format: BACKUP must be 1 or 0");
    FrmMain& main = Window();
    frmSource form(&main);
    form.Form_Load();
    form.txtControl_Indent->setText(QString::number(indent));
    form.txtFormat_Lines_Before->setText(QString::number(lines));
    form.chkBackUp->setChecked(backup == 1);

    Scripted_Dialogs& boxes = Scripted();
    const size_t before = boxes.Shown.size();
    boxes.Msg_Answers.push_front(Vb::vbYes);
    form.cmdOK_Click();
    Print_Message_Boxes(before, [](const Shown_Box& box) {
        return box.Title == "Formatting Source File" || box.Text == "Formatting source code complete!";
    });
});

} // namespace

/*
 * Keeps one installed dialog service, made as the Qt dialogs on the first Dialogs() call unless
 * Install_Dialogs set another. Scripted_Dialogs answers from queues filled beforehand and appends
 * a Shown_Box for each dialog it answers. With Real_Windows set, it also shows the real message,
 * font or colour dialog and closes it with the scripted result.
 */
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include <QApplication>
#include <QColorDialog>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include "platform/Qt_Dialogs.h"

std::unique_ptr<Dialog_Service> Make_Qt_Dialogs(); // Qt_Dialogs.cpp

namespace {
std::unique_ptr<Dialog_Service>& Installed()
{
    static std::unique_ptr<Dialog_Service> service;
    return service;
}

// Shows a dialog modally and closes it once it has become the active window (or after a
// few tries where the platform activates no window).
void Show_And_Close(QDialog& dialog, int result)
{
    QPointer<QDialog> d(&dialog);
    auto tries = std::make_shared<int>(0);
    // The check holds a pointer to its own function, so each timer can queue it again; the counter
    // is shared by every copy.
    auto check = std::make_shared<std::function<void()>>();
    *check = [d, tries, check, result] {
        if (!d) return;
        // Closes once the dialog is shown and active, or after 200 further tries of at least 1 ms
        // each when the platform never activates it.
        if ((d->isVisible() && QApplication::activeWindow() == d.data()) || ++*tries > 200) {
            d->done(result);
            return;
        }
        QTimer::singleShot(1, d.data(), *check);
    };
    // exec blocks, so this first check runs from the dialog's own event loop.
    QTimer::singleShot(0, &dialog, *check);
    QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    dialog.exec();
    // The window under it becomes active again, as a window manager makes it.
    if (owner && owner->isVisible() && !QApplication::activeWindow()) {
        owner->activateWindow();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

QWidget* Real_Parent()
{
    // An open modal dialog comes first, so a new box is parented to it; the result is null when no
    // window of the application is active.
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w;
}

// Both "\r\n" and a lone "\r" become "\n": "a\r\nb\rc" gives "a\nb\nc".
std::string One_Line_Breaks(const std::string& s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            r += '\n';
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}
}

std::vector<int> Message_Buttons(int style)
{
    // The low three bits pick the button set; any value that matches no case gets OK alone.
    switch (style & 7) {
    case Vb::vbOKCancel: return {Vb::vbOK, Vb::vbCancel};
    case Vb::vbAbortRetryIgnore: return {Vb::vbAbort, Vb::vbRetry, Vb::vbIgnore};
    case Vb::vbYesNoCancel: return {Vb::vbYes, Vb::vbNo, Vb::vbCancel};
    case Vb::vbYesNo: return {Vb::vbYes, Vb::vbNo};
    case Vb::vbRetryCancel: return {Vb::vbRetry, Vb::vbCancel};
    default: return {Vb::vbOK};
    }
}

int Default_Answer(int style)
{
    std::vector<int> buttons = Message_Buttons(style);
    size_t index = 0;
    // Button3 wins over Button2, and an index past the set falls back to the first button, so
    // vbYesNo with vbDefaultButton3 answers vbYes.
    if (style & Vb::vbDefaultButton3) index = 2;
    else if (style & Vb::vbDefaultButton2) index = 1;
    if (index >= buttons.size()) index = 0;
    return buttons[index];
}

Dialog_Service& Dialogs()
{
    auto& s = Installed();
    if (!s) s = Make_Qt_Dialogs();
    return *s;
}

void Install_Dialogs(std::unique_ptr<Dialog_Service> service)
{
    Installed() = std::move(service);
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title)
{
    return Dialogs().Msg_Box(prompt, buttons, title.empty() ? std::string(App::Title) : title);
}

Scripted_Dialogs& Install_Scripted_Dialogs()
{
    auto s = std::make_unique<Scripted_Dialogs>();
    Scripted_Dialogs& ref = *s;
    Install_Dialogs(std::move(s));
    return ref;
}

int Scripted_Dialogs::Msg_Box(const std::string& prompt, int buttons, const std::string& title)
{
    int answer;
    // A queued answer is used as it is, even one the box's buttons do not offer; an empty queue
    // gives the default button.
    if (!Msg_Answers.empty()) {
        answer = Msg_Answers.front();
        Msg_Answers.pop_front();
    } else {
        answer = Default_Answer(buttons);
    }
    // The record gets the prompt with one kind of line break, while the real box gets it as given.
    Shown.push_back(Shown_Box{"msgbox", title.empty() ? std::string(App::Title) : title,
                              One_Line_Breaks(prompt), buttons, answer});
    if (Real_Windows) {
        Message_Box box(prompt, buttons, title.empty() ? std::string(App::Title) : title, Real_Parent());
        Show_And_Close(box, answer);
    }
    return answer;
}

bool Scripted_Dialogs::Open_File(Open_Request& request)
{
    std::string answer;
    if (!Open_Answers.empty()) {
        answer = Open_Answers.front();
        Open_Answers.pop_front();
    }
    // An empty queue, or an empty queued answer, is a cancel.
    bool ok = !answer.empty();
    if (ok) {
        std::filesystem::path p(answer);
        // A relative answer is joined to InitDir, or to the current folder when InitDir is empty.
        if (p.is_relative()) {
            std::string base = request.InitDir.empty() ? Files::Current_Folder() : request.InitDir;
            answer = Files::Join(base, answer);
        }
        // The real dialog cannot return a missing file when it must exist.
        if (request.File_Must_Exist && !Files::Exists(answer)) ok = false;
    }
    // The record holds the preset FileName, not the answer; FilterIndex is never changed here.
    Shown.push_back(Shown_Box{"open", request.DialogTitle, request.FileName, 0, ok ? 1 : 0});
    if (ok) request.FileName = answer;
    return ok;
}

bool Scripted_Dialogs::Choose_Font(Font_Request& request)
{
    // A queued Font_Cancels entry decides; with none queued, the dialog is cancelled only when no
    // Font_Answers entry is left.
    bool cancel = false;
    if (!Font_Cancels.empty()) {
        cancel = Font_Cancels.front();
        Font_Cancels.pop_front();
    } else if (Font_Answers.empty()) {
        cancel = true;
    }
    Last_Font = request;
    Shown.push_back(Shown_Box{"font", "", request.FontName, 0, cancel ? 0 : 1});
    if (Real_Windows) {
        Font_Dialog dialog(request, Real_Parent());
        Show_And_Close(dialog, cancel ? QDialog::Rejected : QDialog::Accepted);
    }
    // When accepted with no answer queued, the request comes back unchanged.
    if (cancel) return false;
    if (!Font_Answers.empty()) {
        Font_Request a = Font_Answers.front();
        Font_Answers.pop_front();
        // The options the caller set are kept from the request; only the font and its effects come
        // from the answer.
        a.Effects = request.Effects;
        a.Min = request.Min;
        a.Max = request.Max;
        a.Scalable_Only = request.Scalable_Only;
        a.No_Symbol_Fonts = request.No_Symbol_Fonts;
        request = a;
    }
    return true;
}

bool Scripted_Dialogs::Choose_Color(long& color)
{
    long answer = -1;
    if (!Color_Answers.empty()) {
        answer = Color_Answers.front();
        Color_Answers.pop_front();
    }
    Shown.push_back(Shown_Box{"color", "", std::to_string(color), 0, answer < 0 ? 0 : 1});
    if (Real_Windows) {
        QColorDialog dialog(Real_Parent());
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        Show_And_Close(dialog, answer < 0 ? QDialog::Rejected : QDialog::Accepted);
    }
    if (answer < 0) return false;
    // Only the low 24 bits are kept: 0x1FF0000 becomes 0xFF0000.
    color = answer & 0xFFFFFF;
    return true;
}

bool Scripted_Dialogs::Print_Dialog(Print_Request& request)
{
    bool cancel = false;
    if (!Print_Cancels.empty()) {
        cancel = Print_Cancels.front();
        Print_Cancels.pop_front();
    } else if (Print_Answers.empty()) {
        cancel = true;
    }
    // No real print dialog is shown, even with Real_Windows; every request is kept in
    // Print_Requests, whether cancelled or not.
    Shown.push_back(Shown_Box{"print", "", request.DeviceName, 0, cancel ? 0 : 1});
    Print_Requests.push_back(request);
    if (cancel) return false;
    if (!Print_Answers.empty()) {
        Print_Request a = Print_Answers.front();
        Print_Answers.pop_front();
        a.MinPage = request.MinPage;
        a.MaxPage = request.MaxPage;
        a.Allow_Selection = request.Allow_Selection;
        // A Selection answer falls back to All when the request does not allow selection, and an
        // empty device name keeps the requested one.
        if (a.Range == Print_Request::Selection && !a.Allow_Selection) a.Range = Print_Request::All;
        if (a.DeviceName.empty()) a.DeviceName = request.DeviceName;
        request = a;
    }
    return true;
}

void Scripted_Dialogs::Show_Help(const std::string& helpFile, int context)
{
    // Help is only recorded: the file as title and the context number as text.
    Shown.push_back(Shown_Box{"help", helpFile, std::to_string(context), 0, 0});
}

void Scripted_Dialogs::Quit_Help()
{
    Shown.push_back(Shown_Box{"quit-help", "", "", 0, 0});
}

std::vector<std::string> Scripted_Dialogs::Messages() const
{
    std::vector<std::string> r;
    for (const Shown_Box& b : Shown)
        if (b.Kind == "msgbox") r.push_back(b.Title + "\t" + b.Text);
    return r;
}

#pragma once
// Message boxes, the open, font, colour and print dialogs and help all go through one
// replaceable service. The program installs the Qt one (Qt_Dialogs.h; help is shown by
// Help_Window.h, which also describes the help file's format); a test installs
// Scripted_Dialogs, which answers from a script and records every box shown.
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Vb {
// Message box buttons and icons, and answers, with the original values.
enum Msg_Style {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5, vbCritical = 16, vbQuestion = 32, vbExclamation = 48,
    vbInformation = 64, vbDefaultButton2 = 256, vbDefaultButton3 = 512
};
enum Msg_Answer { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };
}

struct Open_Request {
    std::string DialogTitle;
    // "Text|pattern;pattern|Text|pattern|" as the original filter property.
    std::string Filter;
    int FilterIndex = 1;
    std::string FileName;   // preset in, chosen full path out
    std::string InitDir;
    bool File_Must_Exist = false;
};

struct Font_Request {
    std::string FontName;
    double FontSize = 10;
    bool Bold = false, Italic = false, Underline = false, Strikethru = false;
    long Color = 0;          // 24-bit, red in the low byte
    bool Effects = true;     // offer underline, strikethrough and colour
    double Min = 0, Max = 0; // size limits; 0 and 0: none
    bool Scalable_Only = false;   // offer only faces that scale to any size
    bool No_Symbol_Fonts = false; // offer no symbol faces
};

struct Print_Request {
    std::string DeviceName;  // in: current printer; out: chosen printer
    int Copies = 1;
    int Duplex = 1;          // 1 simplex, 2 long edge, 3 short edge
    int Orientation = 1;     // 1 portrait, 2 landscape
    int FromPage = 1, ToPage = 1, MinPage = 1, MaxPage = 1;
    bool Allow_Selection = false;
    enum Range_Kind { All = 0, Pages = 1, Selection = 2 } Range = All;
    std::string Pdf_File;    // out: chosen "print to file" path, "" for a queue
    // in: the file "Print to PDF file" proposes while the printer is a queue ("" proposes
    // Tamberlox.pdf in the current folder)
    std::string Pdf_Proposal;
};

struct Shown_Box {
    std::string Kind;   // "msgbox", "open", "font", "color", "print", "help", "quit-help"
    std::string Title;
    std::string Text;   // message text, or the preset/context for other kinds
    int Buttons = 0;
    int Answer = 0;
};

class Dialog_Service {
public:
    virtual ~Dialog_Service() = default;
    // Returns one of Vb::Msg_Answer.
    virtual int Msg_Box(const std::string& prompt, int buttons, const std::string& title) = 0;
    // Each returns false when the user cancels.
    virtual bool Open_File(Open_Request& request) = 0;
    virtual bool Choose_Font(Font_Request& request) = 0;
    virtual bool Choose_Color(long& color) = 0;
    virtual bool Print_Dialog(Print_Request& request) = 0;
    // Opens the help file at a context number; Quit_Help closes it.
    virtual void Show_Help(const std::string& helpFile, int context) = 0;
    virtual void Quit_Help() = 0;
};

// The installed service (the Qt one unless a test installed another).
Dialog_Service& Dialogs();
void Install_Dialogs(std::unique_ptr<Dialog_Service> service);

// The answers of a message box style's buttons, in the order they are shown.
std::vector<int> Message_Buttons(int style);

// The answer of a message box's default button (the first, or the one vbDefaultButton2/3
// names).
int Default_Answer(int buttons);

// A message box; an empty title shows the application title, "Tamberlox".
int MsgBox(const std::string& prompt, int buttons = Vb::vbOKOnly, const std::string& title = std::string());

// Answers from a script; records everything shown. Unanswered message boxes get their
// default button (the first, or the one vbDefaultButton2/3 names); unanswered dialogs are
// cancelled.
class Scripted_Dialogs : public Dialog_Service {
public:
    std::deque<int> Msg_Answers;               // Vb::vbYes, ...
    // Chosen path ("" cancels); a relative path is taken from the current folder (or the
    // request's InitDir). A missing file is a cancel when the file must exist.
    std::deque<std::string> Open_Answers;
    // Each answer replaces the request (its size limits and Effects are kept).
    std::deque<Font_Request> Font_Answers;
    std::deque<bool> Font_Cancels;             // when non-empty, front true cancels the font dialog
    Font_Request Last_Font;                    // the last font dialog's request, as it came
    std::deque<long> Color_Answers;            // -1 cancels
    // Each answer replaces the request: its page limits and Allow_Selection are kept, an
    // empty DeviceName keeps the current printer, Selection without Allow_Selection is All.
    std::deque<Print_Request> Print_Answers;
    std::deque<bool> Print_Cancels;            // when non-empty, front true cancels the print dialog
    std::vector<Print_Request> Print_Requests; // each print dialog as it was preset
    std::vector<Shown_Box> Shown;
    // When set, every message box, font and colour dialog opens as a real modal window,
    // takes the focus as the real one does and closes itself with the scripted answer as
    // soon as it is active.
    bool Real_Windows = false;

    int Msg_Box(const std::string& prompt, int buttons, const std::string& title) override;
    bool Open_File(Open_Request& request) override;
    bool Choose_Font(Font_Request& request) override;
    bool Choose_Color(long& color) override;
    bool Print_Dialog(Print_Request& request) override;
    void Show_Help(const std::string& helpFile, int context) override;
    void Quit_Help() override;

    // Message boxes only, as "title\ttext"; every line break (CRLF, CR or LF) of the text is
    // one '\n' character.
    std::vector<std::string> Messages() const;
};

// Installs a fresh Scripted_Dialogs and returns it (tests).
Scripted_Dialogs& Install_Scripted_Dialogs();

#include "platform/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/VbError.h"
#include <exception>
#include <new>

void Report_Error(int number, const std::string& description, const std::string& where, int line)
{
    // A box that cannot be shown must not turn one failure into another.
    try {
        std::string text;
        text += "Please write down this error and report it to ";
        text += App::Bug_Report_Site;
        text += " Bug Reports Form.\n";
        text += "Error " + std::to_string(number) + ": \n";
        text += description + "\n";
        text += "Occurred at line  " + std::to_string(line) + "  in " + App::Title + ": " + where + "\n";
        text += App::Comments;
        MsgBox(text, Vb::vbExclamation, std::string(App::Title) + " Error.");
    } catch (...) {
    }
}

void Report_Error(const VbError& error, const std::string& where, int line)
{
    Report_Error(error.Number, error.Description, where, line);
}

void Report_Error(const std::exception& error, const std::string& where, int line)
{
    if (auto vb = dynamic_cast<const VbError*>(&error)) {
        Report_Error(*vb, where, line);
    } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
        Report_Error(7, VbError::Describe(7), where, line);
    } else {
        Report_Error(5, error.what(), where, line);
    }
}

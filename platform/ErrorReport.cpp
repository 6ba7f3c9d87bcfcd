/*
 * Builds the standard failure report and shows it through MsgBox. Each Report_Context adds itself
 * to one shared list, and every report prints the non-empty lines of that list in construction
 * order. Report_Once objects form a stack linked through outer_, and only the innermost one
 * decides whether a report is dropped. The overloads for VbError and std::exception turn the error
 * into a number and text, then pass them to the numeric Report_Error.
 */
#include "platform/ErrorReport.h"
#include "platform/Dialogs.h"
#include "platform/VbError.h"
#include <exception>
#include <algorithm>
#include <new>
#include <vector>

namespace {
std::vector<const Report_Context*>& Contexts()
{
    static std::vector<const Report_Context*> contexts;
    return contexts;
}

Report_Once*& Innermost_Once()
{
    static Report_Once* innermost = nullptr;
    return innermost;
}
}

// Pushes this object on the stack; scoped objects end in reverse order, so the destructor restores
// the outer one.
Report_Once::Report_Once() : outer_(Innermost_Once())
{
    Innermost_Once() = this;
}

Report_Once::~Report_Once()
{
    Innermost_Once() = outer_;
}

// Whether a report may be shown now; notes it with the innermost Report_Once.
bool Report_Allowed()
{
    Report_Once* once = Innermost_Once();
    if (!once) return true;
    // Only the innermost flag is checked or set, so an enclosing Report_Once still shows its own
    // first report.
    if (once->reported_) return false;
    once->reported_ = true;
    return true;
}

Report_Context::Report_Context(std::string line) : line_(std::move(line))
{
    Contexts().push_back(this);
}

Report_Context::~Report_Context()
{
    auto& all = Contexts();
    // Removes by pointer, so contexts may end in any order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Report_Error(int number, const std::string& description, const std::string& where, int line)
{
    // The flag is set before the box is built, so a report whose box throws still counts as the
    // one shown.
    if (!Report_Allowed()) return;
    // A box that cannot be shown must not turn one failure into another.
    try {
        std::string text;
        text += "Please write down this error and report it to ";
        text += App::Bug_Report_Site;
        text += " Bug Reports Form.\n";
        text += "Error " + std::to_string(number) + ": \n";
        text += description + "\n";
        for (const Report_Context* context : Contexts())
            if (!context->Line().empty())
                text += context->Line() + "\n";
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
    // Out of memory becomes error 7. Any other non-VbError becomes error 5, with what() as its
    // text.
    if (auto vb = dynamic_cast<const VbError*>(&error)) {
        Report_Error(*vb, where, line);
    } else if (dynamic_cast<const std::bad_alloc*>(&error)) {
        Report_Error(7, VbError::Describe(7), where, line);
    } else {
        Report_Error(5, error.what(), where, line);
    }
}

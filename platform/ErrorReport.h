#pragma once
#include <exception>
#include <string>
#include "platform/VbError.h"
namespace App {
constexpr const char* Title = "Tamberlox";
constexpr const char* Comments = "Tamberlox Version 1.13";
constexpr const char* Bug_Report_Site = "Tamberlox";
}
// The standard failure report: a warning box titled "Tamberlox Error." naming the error,
// the failing line and the procedure ("Mod_Main.Save_File").
void Report_Error(int number, const std::string& description, const std::string& where, int line = 0);
void Report_Error(const VbError& error, const std::string& where, int line = 0);
// For a std::exception that is not a VbError (reported as error 5 with its text, or 7
// "Out of memory" for std::bad_alloc).
void Report_Error(const std::exception& error, const std::string& where, int line = 0);

// A line every failure report adds while this object lives (and its line is not empty):
// a run that works through files sets it to the file at hand, so that any report of that
// time names the file.
class Report_Context {
public:
    explicit Report_Context(std::string line = std::string());
    ~Report_Context();
    Report_Context(const Report_Context&) = delete;
    Report_Context& operator=(const Report_Context&) = delete;
    void Set(std::string line) { line_ = std::move(line); }
    const std::string& Line() const { return line_; }
private:
    std::string line_;
};

// While one lives, only the first failure report is shown: a run that works through many
// lines reports a failure that repeats at every line once, not once a line. Reports of
// that time after the first are dropped.
class Report_Once {
public:
    Report_Once();
    ~Report_Once();
    Report_Once(const Report_Once&) = delete;
    Report_Once& operator=(const Report_Once&) = delete;
private:
    friend bool Report_Allowed();
    Report_Once* outer_ = nullptr;
    bool reported_ = false;
};

// Runs a procedure that traps its errors: any run-time error or other exception is shown
// with Report_Error under the procedure's name, and the caller carries on. Event handlers
// run through it so that no exception leaves the event loop.
template <class F>
void Trap_Errors(const char* where, F&& body)
{
    try {
        body();
    } catch (const VbError& e) {
        Report_Error(e, where);
    } catch (const std::exception& e) {
        Report_Error(e, where);
    } catch (...) {
        Report_Error(Err::Invalid_Procedure_Call, VbError::Describe(Err::Invalid_Procedure_Call), where);
    }
}

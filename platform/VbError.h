#pragma once
// Run-time errors in the style of the original program: a number and a description.
// File, number-conversion and printer wrappers raise them where the platform would.
#include <stdexcept>
#include <string>

namespace Err {
constexpr int Invalid_Procedure_Call = 5;
constexpr int Overflow = 6;
constexpr int Subscript_Out_Of_Range = 9;
constexpr int Type_Mismatch = 13;
constexpr int Bad_File_Name_Or_Number = 52;
constexpr int File_Not_Found = 53;
constexpr int Bad_File_Mode = 54;
constexpr int File_Already_Open = 55;
constexpr int Device_IO_Error = 57;
constexpr int File_Already_Exists = 58;
constexpr int Disk_Full = 61;
constexpr int Input_Past_End = 62;
constexpr int Permission_Denied = 70;
constexpr int Disk_Not_Ready = 71;
constexpr int Path_File_Access = 75;
constexpr int Path_Not_Found = 76;
constexpr int Invalid_Property_Value = 380;
constexpr int Printer_Error = 482;
constexpr int Key_Not_Unique = 35602;
constexpr int Cancel = 32755;
}

class VbError : public std::runtime_error {
public:
    VbError(int number, const std::string& description = std::string());
    int Number;
    std::string Description;
    // Standard description for a run-time error number ("File not found" for 53, ...).
    static std::string Describe(int number);
};

// Throws VbError(number) with its standard description.
[[noreturn]] void Raise(int number, const std::string& description = std::string());

// True for the file errors a caller commonly treats as "could not open or access":
// 52 to 57, 71, 75 and 76.
bool Is_File_Access_Error(int number);

/*
 * Turns an error number and its text into a thrown VbError, a std::runtime_error that keeps both.
 * Raise builds one, and the constructor fills an empty description from Describe's table. The
 * what() text joins the two as "Run-time error N: text". Is_File_Access_Error picks out a fixed
 * group of file and disk numbers.
 */
#include "platform/VbError.h"

namespace {
// Example: 53 with "File not found" gives "Run-time error 53: File not found".
std::string Message_For(int number, const std::string& description)
{
    return "Run-time error " + std::to_string(number) + ": " + description;
}
}

// The base class is built before the members, so an empty description is looked up in Describe
// twice, once for each; both give the same text.
VbError::VbError(int number, const std::string& description)
    : std::runtime_error(Message_For(number, description.empty() ? Describe(number) : description)),
      Number(number),
      Description(description.empty() ? Describe(number) : description)
{
}

// Any number not listed, including 0 and negatives, gets the default text. Tree_Model raises 35600
// for an index out of range and 35601 for an unknown parent key.
std::string VbError::Describe(int number)
{
    switch (number) {
    case 3: return "Return without GoSub";
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 28: return "Out of stack space";
    case 35: return "Sub or Function not defined";
    case 48: return "Error in loading DLL";
    case 51: return "Internal error";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 59: return "Bad record length";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 74: return "Can't rename with different drive";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 91: return "Object variable or With block variable not set";
    case 92: return "For loop not initialized";
    case 93: return "Invalid pattern string";
    case 94: return "Invalid use of Null";
    case 340: return "Control array element does not exist";
    case 360: return "Object already loaded";
    case 364: return "Object was unloaded";
    case 380: return "Invalid property value";
    case 381: return "Invalid property array index";
    case 384: return "A form can't be moved or sized while minimized or maximized";
    case 401: return "Can't show non-modal form when modal form is displayed";
    case 482: return "Printer error";
    case 483: return "Printer driver does not support specified property";
    case 484: return "Problem getting printer information from the system. Make sure the printer is set up correctly";
    case 32755: return "Cancel was selected.";
    case 35600: return "Index out of bounds";
    case 35601: return "Element not found";
    case 35602: return "Key is not unique in collection";
    case 35603: return "Invalid key";
    default: return "Application-defined or object-defined error";
    }
}

// Never returns: Tree_Model::Nodes, for one, relies on this throw to stop before it indexes out of
// range.
void Raise(int number, const std::string& description)
{
    throw VbError(number, description);
}

bool Is_File_Access_Error(int number)
{
    // Example: 55 and 71 give true; 58 and 70 give false.
    return (number >= 52 && number <= 57) || number == 71 || number == 75 || number == 76;
}

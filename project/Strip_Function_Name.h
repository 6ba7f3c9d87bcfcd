#pragma once
// The name of the procedure that a declaration line declares.
#include <string>

namespace Printing {
// "Private Sub Form_Load()" gives "Form_Load", "Public Property Get Value()" gives
// "Get Value"; a line without "(" or without a blank before it gives "".
std::string Strip_Function_Name(const std::string& line);
}

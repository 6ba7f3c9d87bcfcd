#include "project/Strip_Function_Name.h"
#include "platform/ErrorReport.h"
#include "platform/VbError.h"

namespace Printing {

std::string Strip_Function_Name(const std::string& line)
{
    std::string name;
    try {
        const size_t paren = line.find('(');
        if (paren == std::string::npos)
            return name;
        std::string head = line.substr(0, paren);
        const size_t last = head.find_last_not_of(' ');
        head.erase(last == std::string::npos ? 0 : last + 1);
        const size_t blank = head.find(' ');
        if (blank == std::string::npos)
            return name;
        // The declaration's first word goes; then up to two more words (Sub, Function,
        // Static, Property...) until a property's Get, Let or Set leads the name.
        name = head.substr(blank + 1);
        for (int i = 0; i < 2; ++i) {
            const std::string lead = name.substr(0, 3);
            if (lead == "Set" || lead == "Get" || lead == "Let")
                break;
            const size_t next = name.find(' ');
            if (next != std::string::npos)
                name.erase(0, next + 1);
        }
    } catch (const VbError& e) {
        Report_Error(e, "Printing.Strip_Function_Name");
    } catch (const std::exception& e) {
        Report_Error(e, "Printing.Strip_Function_Name");
    }
    return name;
}

}

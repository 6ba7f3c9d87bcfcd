// Pages laid out exactly: records, marks, wrapped lines, broken words, prefixes across
// page breaks, header and footer facts, page numbers and file banners.
#include "Layout_Fixture.h"
#include "Project_Generator.h"
#include <algorithm>

namespace {

class Page_Layout_Test : public Layout_Fixture {};

TEST_F(Page_Layout_Test, Explore)
{
    auto show = [&](std::vector<std::string> lines) {
        Listing().reset();
        Listing().Layout_Picture = &Picture;
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        Settings().Layout_Changed = -1;
        Lay_Out(lines);
        std::cout << "-----\n" << All_Pages();
    };
    show({"Dim a", "", "Sub A()", "x = 1", "End Sub", "", "Sub B()", "x = 1", "", "y = 2", "End Sub"});
    Generator::Random r(2024);
    Listing().reset();
    Listing().Layout_Picture = &Picture;
    Host.Nodes.clear();
    Project().Source_Paths.clear();
    Settings().Layout_Changed = -1;
    for (int k = 0; k < 12; ++k) {
        auto m = Generator::Module(r, "m" + std::to_string(k), 880, k % 4 == 0);
        std::string name = "m" + std::to_string(k) + (k % 4 == 0 ? ".frm" : ".bas");
        Add_Source(name, Crlf(m));
        Host.Add(name, 0, true);
    }
    Printing::Build_Listing();
    auto& P = Listing().PageArray;
    for (size_t k = 2; k < P.size(); ++k) {
        size_t bar = P[k].find("~|");
        if (bar > 0 && P[k - 1].find("End Function~~") != std::string::npos) {
            std::string before = P[k-1].substr(P[k-1].rfind("End Function~~"));
            if (before.find("Function") == 0 && before.find("Private Function") != std::string::npos) {}
        }
        // first page whose prefix holds more items than the deepest nesting of the source
        if (std::count(P[k].begin(), P[k].begin() + bar, ',') >= 5) { std::cout << "PAGE " << k - 2 << ": " << P[k - 2] << "\nPAGE " << k-1 << ": " << P[k-1] << "\nPAGE " << k << ": " << P[k].substr(0, 300) << "\n"; break; }
    }
}

} // namespace

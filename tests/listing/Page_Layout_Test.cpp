// Pages laid out exactly: records, marks, wrapped lines, broken words, prefixes across
// page breaks, header and footer facts, page numbers and file banners.
#include "Layout_Fixture.h"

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
    show({"If a Then", "' a comment that is long enough to be wrapped around the right edge of the page because it goes on and on and on", "End If"});
    for (auto& c : Placed()) std::cout << c << "\n";
}

} // namespace

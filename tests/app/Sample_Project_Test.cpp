// The sample project shipped beside the program: Windows text files that show every
// structure the listing marks, and a project that loads into a full tree.
#include "Shell_Fixture.h"
#include "platform/TreeView.h"
#include "project/CodeAnalysis.h"
#include <algorithm>
#include <regex>

using namespace Shell_Test;

namespace {
const char* const Sample_Files[] = {"Quillet.vbp", "Quillet.kov", "frmJournal.frm", "modLedger.bas",
                                    "clsEntry.cls", "ctlInkGauge.ctl", "TAMBER~1.HLP"};

std::string All_Code()
{
    std::string code;
    for (const char* name : {"frmJournal.frm", "modLedger.bas", "clsEntry.cls", "ctlInkGauge.ctl"})
        code += Read(Shipped_Folder() + "/" + name);
    return code;
}
}

TEST(Sample_Project, FilesAreWindowsTextWithCrLfLineEnds)
{
    for (const char* name : Sample_Files) {
        const std::string bytes = Read(Shipped_Folder() + "/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        size_t lf = 0, crlf = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                ++lf;
                if (i > 0 && bytes[i - 1] == '\r') ++crlf;
            }
        }
        EXPECT_EQ(lf, crlf) << name << ": every line must end in CR LF";
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
    }
    const std::string settings = Read(Shipped_Folder() + "/Quillet.kov");
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 22);
}

TEST(Sample_Project, CodeShowsEveryStructureTheListingMarks)
{
    const std::string code = All_Code();
    const char* const patterns[] = {
        R"(\n\s+If .* Then\r\n)",               // block If
        R"(\n\s+If .* Then \w.*\r\n)",           // single-line If
        R"(\n\s+ElseIf .* Then\r\n)",
        R"(\n\s+Else\r\n)",
        R"(\n\s+Select Case )", R"(\n\s+Case Else)", R"(\n\s+End Select\r\n)",
        R"(\n\s+Do While )", R"(\n\s+Do\r\n)", R"(\n\s+Loop Until )", R"(\n\s+Loop\r\n)",
        R"(\n\s+While )", R"(\n\s+Wend\r\n)",
        R"(\n\s+For \w+ = )", R"(\n\s+Next \w+\r\n)",
        R"(\n\s+With )", R"(\n\s+End With\r\n)",
        R"(Exit Do\r\n)", R"(Exit For\r\n)", R"(Exit Sub\r\n)", R"(Exit Function\r\n)",
        R"( _\r\n\s+For Input)",                 // a continued Open statement
        R"( _\r\n)",                             // line continuations
        R"(\n\s*' )",                            // comment lines
        R"(\n\s+\w.*' )",                        // a comment after code
        R"(\nPrivate Type )", R"(\nEnd Type\r\n)",
        R"(\nPublic Enum )", R"(\nEnd Enum\r\n)",
        R"(\nPublic Property Get )", R"(\nPublic Property Let )", R"(\nPublic Property Set )",
        R"(\nFriend Sub )", R"(\nPrivate Declare Function )",
        R"(\n\w+:\r\n)",                         // a line label
        R"(\nBegin VB\.Form )", R"(\nBegin VB\.UserControl )",
    };
    for (const char* pattern : patterns)
        EXPECT_TRUE(std::regex_search(code, std::regex(pattern))) << pattern;
    // Windows-1252 text beyond ASCII.
    EXPECT_NE(code.find("\xA9"), std::string::npos);
    EXPECT_NE(code.find("Caf\xE9"), std::string::npos);
}

class Sample_Load : public Shell_Fixture {};

TEST_F(Sample_Load, ProjectLoadsAFormAModuleAClassAndAUserControl)
{
    Ship(true);
    FrmMain& form = Start();
    std::vector<std::pair<int, std::string>> files;
    for (int i = 1; i <= form.TreeView1->Count(); ++i) {
        const Tree_Node& node = form.TreeView1->Nodes(i);
        if (node.Parent == 1) files.emplace_back(node.Image, node.Text);
    }
    EXPECT_EQ(files, (std::vector<std::pair<int, std::string>>{
                         {3, "frmJournal.frm"}, {5, "modLedger.bas"}, {7, "clsEntry.cls"}, {15, "ctlInkGauge.ctl"}}));
    EXPECT_EQ(Project().Source_Paths.size(), 6u);   // four files after a reference and the form
    EXPECT_TRUE(Messages().empty());
}

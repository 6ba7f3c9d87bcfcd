// Sections of code shared with 64-bit VBA, marked on their own: a procedure with
// alternative headers is listed from its #If line to its End line, a Declarations part ends
// before that #If, and a procedure past line 32767 is found by its start line.
#include "Layout_Fixture.h"

namespace {

class Section_Layout_Test : public Layout_Fixture {
protected:
    // Marks only the nodes with these texts (files stay unmarked).
    void Mark_Only(const std::vector<std::string>& texts)
    {
        for (Tree_Node& n : Host.Nodes) {
            bool mark = false;
            for (const std::string& t : texts)
                mark = mark || n.Text == t;
            n.Image = mark ? 10 : 9;
        }
    }
    std::vector<std::string> Text_Records()
    {
        std::vector<std::string> out;
        for (size_t p = 1; p < Listing().PageArray.size(); ++p) {
            const Page_Store::Read_Page page = Page_Store::Read_Stored_Page(Listing().PageArray[p]);
            for (const Page_Store::Page_Record& rec : page.Records)
                if (rec.Kind_Of == Page_Store::Page_Record::Text_Line)
                    out.push_back(rec.Text);
        }
        return out;
    }
};

const std::vector<std::string> Shared_Module = {
    "Attribute VB_Name = \"Shared\"",                              // 1
    "Option Explicit",                                             // 2
    "#If VBA7 Then",                                               // 3
    "Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long",
    "#Else",                                                       // 5
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
    "#End If",                                                     // 7
    "#If VBA7 Then",                                               // 8
    "Public Function Size(ByVal h As LongPtr) As Long",            // 9
    "#Else",                                                       // 10
    "Public Function Size(ByVal h As Long) As Long",               // 11
    "#End If",                                                     // 12
    "Size = 4",                                                    // 13
    "End Function",                                                // 14
    "Public Sub After()",                                          // 15
    "n = 1",                                                       // 16
    "End Sub",                                                     // 17
};

TEST_F(Section_Layout_Test, AProcedureWithAlternativeHeadersIsListedWhole)
{
    Add_Read_File("Shared.bas", Shared_Module);
    ASSERT_EQ(Host.Node_Count(), 4);
    EXPECT_EQ(Host.Node(3).Text, "Size");
    EXPECT_EQ(Host.Node(3).Tag, "8");

    Mark_Only({"Size"});
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Text_Records(), (std::vector<std::string>{"#If VBA7 Then", "Public Function Size(ByVal h As LongPtr) As Long",
                                                        "#Else", "Public Function Size(ByVal h As Long) As Long",
                                                        "#End If", "Size = 4", "End Function"}))
        << All_Pages();
    EXPECT_EQ(Listing().Function_List, std::vector<std::string>({"Size,Shared.bas,1"}));
}

TEST_F(Section_Layout_Test, ADeclarationsPartListedAloneEndsBeforeTheNextSectionsIf)
{
    Add_Read_File("Shared.bas", Shared_Module);
    Mark_Only({"Declarations", "Size"});
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    const std::vector<std::string> records = Text_Records();
    EXPECT_EQ(records, (std::vector<std::string>{
                           "Option Explicit", "#If VBA7 Then",
                           "Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long", "#Else",
                           "Private Declare Function GetTickCount Lib \"kernel32\" () As Long", "#End If",
                           "#If VBA7 Then", "Public Function Size(ByVal h As LongPtr) As Long", "#Else",
                           "Public Function Size(ByVal h As Long) As Long", "#End If", "Size = 4", "End Function"}))
        << All_Pages();
    EXPECT_EQ(Listing().Function_List,
              std::vector<std::string>({"Declarations,Shared.bas,1", "Size,Shared.bas,1"}));
}

// Listed whole, the file's only separator stands before the #If of the first procedure, and
// nothing of the Declare block is taken for a procedure.
TEST_F(Section_Layout_Test, TheSeparatorOfTheFirstProcedureStandsBeforeItsIf)
{
    Add_Read_File("Shared.bas", Shared_Module);
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    const std::string& page = Listing().PageArray.at(1);
    EXPECT_EQ(page.substr(0, page.find("Size = 4")),
              "Option Explicit~~#If VBA7 Then~~"
              "Private Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long~~#~~#Else~~"
              "Private Declare Function GetTickCount Lib \"kernel32\" () As Long~~#End If~~#~~#~~^~~#If VBA7 Then~~"
              "Public Function Size(ByVal h As LongPtr) As Long~~#~~#Else~~Public Function Size(ByVal h As Long) As "
              "Long~~#End If~~#~~");
    EXPECT_EQ(Listing().Function_List, std::vector<std::string>({"Declarations,Shared.bas,1", "Size,Shared.bas,1",
                                                                 "After,Shared.bas,1"}));
}

// A procedure inside a module-level #If starts at the #If and gets its separator after the
// #End If; an #If block between declarations gets none.
TEST_F(Section_Layout_Test, SeparatorsStandAroundAProcedureInsideAnIfAndNotBetweenDeclarations)
{
    Add_Read_File("Crypt.bas", {"Attribute VB_Name = \"Crypt\"", "Option Explicit", "#If Win32 Then",
                                "Const A = 1", "#End If", "Dim b As Long", "#If ImplCrypto Then",
                                "    Private Sub Class_Terminate()", "    End Sub", "#End If", "Sub After()", "End Sub"});
    ASSERT_EQ(Host.Node_Count(), 4);
    EXPECT_EQ(Host.Node(3).Text + "|" + Host.Node(3).Tag, "Class_Terminate|7");
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Listing().PageArray.at(1),
              "Option Explicit~~#If Win32 Then~~Const A = 1~~#End If~~Dim b As Long~~#~~#~~^~~#If ImplCrypto Then~~"
              "Private Sub Class_Terminate()~~End Sub~~#End If~~#~~#~~^~~Sub After()~~End Sub~~#~~#~~^~~=1");
    EXPECT_EQ(Listing().Function_List,
              std::vector<std::string>({"Declarations,Crypt.bas,1", "Class_Terminate,Crypt.bas,1", "After,Crypt.bas,1"}));
}

TEST_F(Section_Layout_Test, AProcedureBeyondLine32767IsListedFromItsOwnLine)
{
    std::vector<std::string> lines = {"Attribute VB_Name = \"Big\"", "Option Explicit", "Sub Early()", "End Sub"};
    lines.resize(40000, "' filler");
    lines.insert(lines.end(), {"Sub Late()", "x = 40002", "End Sub"});
    Add_Read_File("Big.bas", lines);
    ASSERT_EQ(Host.Node(Host.Node_Count()).Tag, "40001");
    Mark_Only({"Late"});
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Text_Records(), (std::vector<std::string>{"Sub Late()", "x = 40002", "End Sub"})) << All_Pages();
}

} // namespace

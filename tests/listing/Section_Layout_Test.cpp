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
    // The words drawn on the picture that are one of `words`, in the order drawn, each with
    // its style ("Sub regular", "Sub bold").
    std::vector<std::string> Drawn(const std::vector<std::string>& words) const
    {
        std::vector<std::string> out;
        for (const std::string& c : Picture.Calls) {
            const size_t bar = c.find('|');
            if (c.rfind("place ", 0) != 0 || bar == std::string::npos)
                continue;
            const std::string word = c.substr(c.find_first_not_of(' ', bar + 1) == std::string::npos
                                                  ? c.size()
                                                  : c.find_first_not_of(' ', bar + 1));
            if (std::find(words.begin(), words.end(), word) == words.end())
                continue;
            // "place X,Y face size style colour|text"
            const std::string head = c.substr(0, bar);
            const size_t colour = head.rfind(' ');
            const size_t style = head.rfind(' ', colour - 1);
            out.push_back(word + " " + head.substr(style + 1, colour - style - 1));
        }
        return out;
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

// The second header form of a procedure is set in the procedure font, like the first, and
// starts nothing: no node, no section, no index row, no separator.
TEST_F(Section_Layout_Test, TheSecondHeaderFormIsADeclarationThatStartsNothing)
{
    Add_Read_File("Shared.bas", Shared_Module);
    std::vector<std::string> nodes;
    for (int i = 2; i <= Host.Node_Count(); ++i)
        nodes.push_back(Host.Node(i).Text + "|" + Host.Node(i).Tag);
    EXPECT_EQ(nodes, (std::vector<std::string>{"Declarations|2", "Size|8", "After|15"}));

    Picture.Calls.clear();
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    // Each word of both header forms, in the order drawn, with its font.
    EXPECT_EQ(Drawn({"Public", "Size(ByVal", "LongPtr)", "Long)", "Size"}),
              (std::vector<std::string>{"Public bold", "Size(ByVal bold", "LongPtr) bold", "Public bold", "Size(ByVal bold",
                                        "Long) bold", "Size regular", "Public bold"}));
    const std::string& page = Listing().PageArray.at(1);
    EXPECT_NE(page.find("#Else~~Public Function Size(ByVal h As Long) As Long~~#End If~~"), std::string::npos) << page;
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

// Alternative headers after other code in one #If: the second procedure starts at its first
// header, not at the #If that holds the first procedure too.
const std::vector<std::string> Two_In_One_If = {
    "Attribute VB_Name = \"Pair\"",   // 1
    "#If VBA7 Then",                   // 2
    "Dim q As LongPtr",                // 3
    "Sub Alpha()",                     // 4
    "a1 = 1",                          // 5
    "End Sub",                         // 6
    "Sub Beta(ByVal h As LongPtr)",    // 7
    "#Else",                           // 8
    "Sub Beta(ByVal h As Long)",       // 9
    "#End If",                         // 10
    "b1 = 1",                          // 11
    "End Sub",                         // 12
};

// Listed alone, the second procedure prints its own lines and no others; marked with the
// Declarations part, each line stands once; listed whole, each procedure has its separator
// and its row, whatever #If block it ends in.
TEST_F(Section_Layout_Test, AProcedureAfterOtherCodeInOneIfStartsAtItsFirstHeader)
{
    Add_Read_File("Pair.bas", Two_In_One_If);
    ASSERT_EQ(Host.Node_Count(), 4);
    EXPECT_EQ(Host.Node(4).Text + "|" + Host.Node(4).Tag, "Beta|7");

    Mark_Only({"Beta"});
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Text_Records(), (std::vector<std::string>{"Sub Beta(ByVal h As LongPtr)", "#Else", "Sub Beta(ByVal h As Long)",
                                                        "#End If", "b1 = 1", "End Sub"}))
        << All_Pages();
    EXPECT_EQ(Listing().Function_List, std::vector<std::string>({"Beta,Pair.bas,1"}));

    Mark_Only({"Declarations", "Beta"});
    Settings().Layout_Changed = -1;
    Printing::Build_Listing();
    EXPECT_EQ(Text_Records(),
              (std::vector<std::string>{"#If VBA7 Then", "Dim q As LongPtr", "Sub Beta(ByVal h As LongPtr)", "#Else",
                                        "Sub Beta(ByVal h As Long)", "#End If", "b1 = 1", "End Sub"}))
        << All_Pages();

    for (Tree_Node& n : Host.Nodes)
        n.Image = n.Image % 2 ? n.Image + 1 : n.Image;
    Settings().Layout_Changed = -1;
    Printing::Build_Listing();
    EXPECT_EQ(Listing().PageArray.at(1),
              "#If VBA7 Then~~Dim q As LongPtr~~#~~#~~^~~Sub Alpha()~~a1 = 1~~End Sub~~#~~#~~^~~"
              "Sub Beta(ByVal h As LongPtr)~~#~~#Else~~Sub Beta(ByVal h As Long)~~#End If~~#~~b1 = 1~~End Sub~~#~~#~~^~~=1");
    EXPECT_EQ(Listing().Function_List,
              std::vector<std::string>({"Declarations,Pair.bas,1", "Alpha,Pair.bas,1", "Beta,Pair.bas,1"}));
}

// A procedure that ends inside a module-level #If whose next procedure begins at a nested
// #If gets its separator before that #If.
TEST_F(Section_Layout_Test, TheSeparatorOfAProcedureEndingInsideAnIfStandsBeforeTheNextSection)
{
    Add_Read_File("Nest.bas", {"Attribute VB_Name = \"Nest\"", "#If Win32 Then", "", "Sub Whole()", "End Sub",
                               "#If VBA7 Then", "Sub Alt(ByVal p As LongPtr)", "#Else", "Sub Alt(ByVal p As Long)",
                               "#End If", "End Sub", "#End If"});
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Listing().PageArray.at(1),
              "#If Win32 Then~~Sub Whole()~~End Sub~~#~~#~~^~~#If VBA7 Then~~Sub Alt(ByVal p As LongPtr)~~#~~#Else~~"
              "Sub Alt(ByVal p As Long)~~#End If~~#~~End Sub~~#End If~~#~~#~~^~~=1");
    EXPECT_EQ(Listing().Function_List, std::vector<std::string>({"Whole,Nest.bas,1", "Alt,Nest.bas,1"}));
}

// A Declare statement split before its Sub stays in the Declarations part, in the code font;
// a header split after its name is named and indexed by that name.
TEST_F(Section_Layout_Test, SplitStatementsAreReadWhole)
{
    Add_Read_File("Split.bas", {"Attribute VB_Name = \"Split\"", "Option Explicit", "Private Declare PtrSafe _",
                                "    Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", "Public Function Widen _",
                                "    (ByVal x As Long) As Long", "Widen = x * 2", "End Function", "Sub Main()",
                                "Sleep 1", "End Sub"});
    std::vector<std::string> nodes;
    for (int i = 2; i <= Host.Node_Count(); ++i)
        nodes.push_back(Host.Node(i).Text + "|" + Host.Node(i).Tag);
    EXPECT_EQ(nodes, (std::vector<std::string>{"Declarations|2", "Widen|5", "Main|9"}));

    Mark_Only({"Declarations"});
    Picture.Calls.clear();
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Text_Records(), (std::vector<std::string>{"Option Explicit", "Private Declare PtrSafe _",
                                                        "Sub Sleep Lib \"kernel32\" (ByVal ms As Long)"}))
        << All_Pages();
    // The Declare's second line in the code font, from its first word.
    EXPECT_EQ(Drawn({"Sub", "Sleep", "Lib"}), (std::vector<std::string>{"Sub regular", "Sleep regular", "Lib regular"}));

    Mark_Only({"Widen"});
    Settings().Layout_Changed = -1;
    Printing::Build_Listing();
    EXPECT_EQ(Text_Records(), (std::vector<std::string>{"Public Function Widen _", "(ByVal x As Long) As Long",
                                                        "Widen = x * 2", "End Function"}))
        << All_Pages();
    EXPECT_EQ(Listing().Function_List, std::vector<std::string>({"Widen,Split.bas,1"}));
    EXPECT_EQ(Page_Store::Lookup_Page_Info(Listing().Header_Info, 1).Procedure, "Widen");

    for (Tree_Node& n : Host.Nodes)
        n.Image = n.Image % 2 ? n.Image + 1 : n.Image;
    Settings().Layout_Changed = -1;
    Printing::Build_Listing();
    EXPECT_EQ(Listing().Function_List, std::vector<std::string>({"Declarations,Split.bas,1", "Widen,Split.bas,1",
                                                                 "Main,Split.bas,1"}));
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

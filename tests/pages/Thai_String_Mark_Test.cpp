// A string of Thai words (Windows-874) wrapped over a page break, a comment after it: the
// stored line that opens page 2 inside the string keeps the mark that says so, and drawn
// again from the stored page the comment is drawn as a comment, its words (a keyword among
// them) in the comment's font and colour.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Code_Page.h"

namespace {

class Thai_String_Mark : public Layout_Fixture {
protected:
    void TearDown() override
    {
        Layout_Fixture::TearDown();
        Code_Page::Set_Active(1252);
    }
};

} // namespace

TEST_F(Thai_String_Mark, TheCommentAfterAThaiStringWrappedOntoPageTwoIsDrawnAsAComment)
{
    Code_Page::Set_Active(874);
    auto& S = Print_Settings();
    S.Comment_Font.Color = 0x008000;
    S.Code_Font.Color = 1;
    const QString thai = QString::fromUtf8("ภาษาไทยเป็นภาษาที่ใช้สำหรับการเขียนและการพูด").repeated(5);
    const std::string line = Code_Page::Encode("    s = \"" + thai + "\" ' note Then");
    // As many statements before it as put the string's start on page 1 and its end on page 2.
    bool straddles = false;
    for (int statements = 50; statements < 70 && !straddles; ++statements) {
        Listing().reset();
        Listing().Layout_Picture = &Picture;
        Settings().Layout_Changed = -1;
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        std::vector<std::string> module = {"Sub T()"};
        for (int i = 0; i < statements; ++i)
            module.push_back("    x = " + std::to_string(i));
        module.push_back(line);
        module.push_back("End Sub");
        Lay_Out(module);
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        straddles = Listing().PageArray.size() == 3 && Listing().PageArray[1].find("s = ") != std::string::npos &&
                    Listing().PageArray[2].find("note Then") != std::string::npos;
    }
    ASSERT_TRUE(straddles) << All_Pages();
    EXPECT_NE(Listing().PageArray[2].find("$\""), std::string::npos) << All_Pages();

    Draw_Stored_Page(Picture, 2);
    bool note = false, then = false;
    for (const std::string& call : Picture.Calls) {
        if (call.rfind("print ", 0) != 0)
            continue;
        const Drawn d = Parse_Call(call);
        for (const char* word : {"note", "Then"})
            if (d.text.find(word) != std::string::npos) {
                SCOPED_TRACE(call);
                (std::string(word) == "note" ? note : then) = true;
                EXPECT_EQ(d.color, 0x008000);
                EXPECT_NE(d.style.find("italic"), std::string::npos);
            }
    }
    EXPECT_TRUE(note);
    EXPECT_TRUE(then);
}

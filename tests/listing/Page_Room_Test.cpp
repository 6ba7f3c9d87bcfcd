// How much a page holds: a line after a blank line takes only its own room, so it stays on
// a page with exactly one line of room left, in every font; a page opened by the
// continuation of a wrapped line starts that line at the body's top and holds as many lines
// as a page opened by a line of its own.
#include "Layout_Fixture.h"
#include "pages/Replay_Fixture.h"
#include "platform/VbStrings.h"
#include <algorithm>

namespace {

class Page_Room_Test : public Layout_Fixture {
protected:
    // `count` statements "x = n" from `first` on.
    static void Statements(std::vector<std::string>& lines, int first, int count)
    {
        for (int i = first; i < first + count; ++i)
            lines.push_back("x = " + std::to_string(i));
    }

    void Lay_Out_Again(const std::vector<std::string>& lines)
    {
        Host.Nodes.clear();
        Lay_Out(lines);
    }

    int Pages() const { return static_cast<int>(Listing().PageArray.size()) - 1; }

    // The text lines of stored page `page`.
    std::vector<std::string> Page_Lines(int page) const
    {
        return Lines_Of(Listing().PageArray.at(static_cast<size_t>(page)));
    }

    // The words the replay of stored page `page` at 100 percent draws in the body, between
    // the body's top that its header set and the footer's rule.
    std::vector<Drawn> Body_Words(int page, double& bodyTop, double* footerRule = nullptr)
    {
        Draw_Stored_Page(Picture, page);
        bodyTop = Listing().Body_Top_Y;
        double rule = 1e9;
        std::vector<Drawn> drawn;
        for (const std::string& c : Picture.Calls) {
            const Drawn d = Parse_Call(c);
            if (d.kind == "line" && d.y == d.y2 && std::fabs(d.x2 - d.x) > 1000 && d.y > bodyTop)
                rule = d.y;
            if (d.kind == "print")
                drawn.push_back(d);
        }
        std::vector<Drawn> words;
        for (const Drawn& d : drawn)
            if (d.y >= bodyTop - 1 && d.y < rule && !Vb::Trim(Vb::Replace(d.text, "\n", "")).empty())
                words.push_back(d);
        if (footerRule)
            *footerRule = rule;
        return words;
    }
};

struct Font_Case {
    const char* name;
    float size;
};

class Blank_Line_Room_Test : public Page_Room_Test, public ::testing::WithParamInterface<Font_Case> {};

// Page 2 of a run of statements holds n lines. Then n - 2 statements, a blank line and one
// more statement open page 2: the blank line leaves exactly one line of room, and the
// statement after it takes that room on page 2; the next one opens page 3.
TEST_P(Blank_Line_Room_Test, ALineAfterABlankLineTakesTheLastLineOfRoom)
{
    auto& S = Print_Settings();
    S.Code_Font.Name = GetParam().name;
    S.Code_Font.Size = GetParam().size;
    std::vector<std::string> run;
    Statements(run, 0, 400);
    Lay_Out(run);
    ASSERT_GE(Pages(), 3) << All_Pages();
    const int first = static_cast<int>(Page_Lines(1).size()); // statements on page 1
    const int holds = static_cast<int>(Page_Lines(2).size());
    ASSERT_GT(holds, 10);
    ASSERT_EQ(Page_Lines(2).front(), "x = " + std::to_string(first));
    ASSERT_EQ(Page_Lines(3).size(), static_cast<size_t>(holds)) << "pages of one font hold alike";

    std::vector<std::string> lines;
    Statements(lines, 0, first + holds - 2);
    lines.push_back("");
    lines.push_back("y = 1");
    Statements(lines, 1000, 100);
    Lay_Out_Again(lines);
    ASSERT_GE(Pages(), 3) << All_Pages();
    ASSERT_EQ(static_cast<int>(Page_Lines(1).size()), first);
    // page 2: the statements, the blank line and the statement after it, and its trailer
    const std::string& page2 = Listing().PageArray[2];
    const std::string tail = "x = " + std::to_string(first + holds - 3) + "~~#~~y = 1~~=2";
    ASSERT_GT(page2.size(), tail.size());
    EXPECT_EQ(page2.substr(page2.size() - tail.size()), tail) << "the line after the blank line went to the next page";
    EXPECT_EQ(Page_Lines(2).size(), static_cast<size_t>(holds - 1));
    EXPECT_EQ(Page_Lines(3).front(), "x = 1000");
    // Drawn, it stands two line heights under the statement before it, in the code font,
    // above the footer's rule.
    double top = 0, rule = 0;
    const std::vector<Drawn> words = Body_Words(2, top, &rule);
    ASSERT_GE(words.size(), 6u);
    const Drawn& y = words[words.size() - 3];
    const Drawn& before = words[words.size() - 6];
    ASSERT_EQ(y.text, "y");
    ASSERT_EQ(before.text, "x");
    EXPECT_EQ(y.font, before.font);
    EXPECT_EQ(y.size, S.Code_Font.Size);
    Picture_Surface measure;
    measure.FontName = y.font;
    measure.FontSize = y.size;
    const double height = measure.TextHeight("W");
    EXPECT_NEAR(y.y - before.y, 2 * height, 2);
    EXPECT_LT(rule, 1e9) << "no footer rule drawn";
    EXPECT_LE(y.y + height, rule + 0.5);
}

INSTANTIATE_TEST_SUITE_P(Fonts, Blank_Line_Room_Test,
                         ::testing::Values(Font_Case{"Arial", 8}, Font_Case{"Arial", 10}, Font_Case{"Arial", 13},
                                           Font_Case{"Times New Roman", 11}, Font_Case{"Courier New", 9},
                                           Font_Case{"Courier New", 12.5f}, Font_Case{"Arial", 20}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.name) + "_" +
                                                std::to_string(static_cast<int>(info.param.size * 10));
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

struct Continuation_Case {
    const char* name;
    std::vector<std::string> statement; // source lines
    int before;                         // its output lines before the one that opens a page
    const char* opens;                  // a word of the line that opens the page
};

class Continuation_Room_Test : public Page_Room_Test, public ::testing::WithParamInterface<Continuation_Case> {};

// A statement of several output lines, placed so that the page breaks inside it: a line
// wrapped at a word, a word broken after a comma, a source line continued after its " _".
// The page that the continuation opens draws it at the body's top, where an ordinary page
// draws its first line, and holds as many lines as the page after it, which a line of its
// own opens; in the layout too.
TEST_P(Continuation_Room_Test, AContinuationThatOpensAPageStandsAtTheBodyTop)
{
    const Continuation_Case& c = GetParam();
    std::vector<std::string> run;
    Statements(run, 0, 400);
    Lay_Out(run);
    ASSERT_GE(Pages(), 3);
    const int first = static_cast<int>(Page_Lines(1).size());
    const int holds = static_cast<int>(Page_Lines(2).size());

    // The statement's first `before` output lines are the last lines of page 2; it ends
    // with a comment in a smaller font.
    Print_Settings().Comment_Font.Size = 8;
    std::vector<std::string> lines;
    Statements(lines, 0, first + holds - c.before);
    lines.insert(lines.end(), c.statement.begin(), c.statement.end());
    lines.back() += " ' the end";
    Statements(lines, 1000, 3 * holds);
    Lay_Out_Again(lines);
    const std::vector<std::string> layout = Picture.Calls;
    ASSERT_GE(Pages(), 5) << All_Pages();
    const std::vector<std::string> page2 = Page_Lines(2), page3 = Page_Lines(3), page4 = Page_Lines(4);
    ASSERT_EQ(static_cast<int>(page2.size()), holds) << Listing().PageArray[2];
    ASSERT_EQ(Vb::Trim(page2.back()).back(), '_') << page2.back();
    // page 3 begins with the continuation, page 4 with a statement of its own
    ASSERT_NE(page3.front().find(c.opens), std::string::npos) << page3.front();
    ASSERT_EQ(page4.front().substr(0, 5), "x = 1");
    EXPECT_EQ(page3.size(), page4.size()) << "the page opened by the continuation holds fewer lines";

    // Drawn: the first line of both pages at the body's top, the last one as far down.
    double top3 = 0, top4 = 0;
    const std::vector<Drawn> words3 = Body_Words(3, top3), words4 = Body_Words(4, top4);
    ASSERT_FALSE(words3.empty());
    ASSERT_FALSE(words4.empty());
    EXPECT_NEAR(words3.front().y, top3, 0.5) << words3.front().text;
    EXPECT_NEAR(words4.front().y, top4, 0.5) << words4.front().text;
    EXPECT_NEAR(words3.back().y - top3, words4.back().y - top4, 0.5);

    // And so in the layout: on each page the first word placed below the header stands at
    // the body's top.
    std::vector<double> firstY(1, -1); // by page, from 1
    std::vector<std::vector<Drawn>> placed(1);
    double lastY = 1e9;
    for (const std::string& call : layout) {
        if (call.rfind("place ", 0) != 0)
            continue;
        std::string asPrint = call;
        asPrint.replace(0, 5, "print");
        const Drawn d = Parse_Call(asPrint);
        if (d.y < lastY - 2000) { // a page's header
            firstY.push_back(-1);
            placed.emplace_back();
        }
        lastY = d.y;
        placed.back().push_back(d);
        if (firstY.back() < 0 && d.y >= top3 - 1 && !Vb::Trim(d.text).empty())
            firstY.back() = d.y;
    }
    ASSERT_GE(firstY.size(), 5u);
    EXPECT_NEAR(firstY[3], top3, 0.5);
    EXPECT_NEAR(firstY[4], top3, 0.5);

    // The comment stands on its line, lowered to the line's base, in the layout and drawn
    // alike.
    auto comment = [](const std::vector<Drawn>& words) {
        return std::find_if(words.begin(), words.end(), [](const Drawn& d) { return Vb::Trim(d.text) == "'"; });
    };
    const auto laid = comment(placed[3]), shown = comment(words3);
    ASSERT_NE(laid, placed[3].end());
    ASSERT_NE(shown, words3.end());
    ASSERT_NE(shown, words3.begin());
    EXPECT_NEAR(laid->y, shown->y, 1);
    const Drawn& before = *(shown - 1);
    Picture_Surface measure;
    measure.FontName = before.font;
    measure.FontSize = before.size;
    EXPECT_GE(shown->y, before.y);
    EXPECT_LT(shown->y, before.y + measure.TextHeight("W") / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Continuations, Continuation_Room_Test,
    ::testing::Values(
        Continuation_Case{"wrapped_at_a_word",
                          {"Debug.Print alpha & beta & gamma & delta & epsilon & zeta & eta & theta & iota & kappa & "
                           "lambda & mu & nu & xi & omicron & pi & rho & sigma & tau & upsilon & phi & chi & psi & "
                           "omega"},
                          1,
                          "omega"},
        Continuation_Case{"long_word_moved_to_a_new_page",
                          {"s = Call.Something(alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda,mu,"
                           "nu,xi,omicron,pi,rho,sigma,tau,upsilon,phi,chi,psi,omega,alpha2,beta2,gamma2,delta2,"
                           "epsilon2,zeta2,eta2,theta2,iota2,kappa2,lambda2,mu2,nu2,xi2,omicron2,pi2,rho2,sigma2)"},
                          1,
                          "Call.Something"},
        Continuation_Case{"word_broken_after_a_comma",
                          {"s = Call.Something(alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda,mu,"
                           "nu,xi,omicron,pi,rho,sigma,tau,upsilon,phi,chi,psi,omega,alpha2,beta2,gamma2,delta2,"
                           "epsilon2,zeta2,eta2,theta2,iota2,kappa2,lambda2,mu2,nu2,xi2,omicron2,pi2,rho2,sigma2)"},
                          2,
                          "upsilon"},
        Continuation_Case{"last_part_of_a_broken_word",
                          {"s = Call.Something(alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota,kappa,lambda,mu,"
                           "nu,xi,omicron,pi,rho,sigma,tau,upsilon,phi,chi,psi,omega,alpha2,beta2,gamma2,delta2,"
                           "epsilon2,zeta2,eta2,theta2,iota2,kappa2,lambda2,mu2,nu2,xi2,omicron2,pi2,rho2,sigma2)"},
                          3,
                          "sigma2"},
        Continuation_Case{"source_line_continued", {"x = alpha + beta + _", "    gamma + delta"}, 1, "gamma"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// Formatting runs over whole files: nothing of the program text is lost, a second run
// changes nothing, copies are kept safely and a failed write leaves the original intact.
#include "Listing_Fixture.h"
#include "generator/Project_Generator.h"
#include "project/CodeAnalysis.h"
#include "platform/Code_Page.h"

#include <QString>
#include <algorithm>
#include <climits>
#include <sys/stat.h>

namespace {

// The program text of a source: every line without its leading blanks and tabs, blank
// lines left out.
std::vector<std::string> Program_Text(const std::string& bytes)
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        pos = end + 2;
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string::npos)
            out.push_back(line.substr(first));
    }
    return out;
}

class Format_Run_Test : public Listing_Test {
protected:
    // Adds a marked file node for a source file.
    fs::path Add_File(const std::string& name, const std::string& bytes, bool marked = true)
    {
        fs::path p = Add_Source(name, bytes);
        Host.Add(name, 0, marked);
        return p;
    }
    void Run(int indent = 3, int lines = 1, bool backup = false)
    {
        Prepare_Format(indent, lines, backup);
        Printing::Build_Listing();
    }
    std::vector<std::string> Folder_Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(Format_Run_Test, LargeProjectKeepsItsProgramTextAndASecondRunChangesNothing)
{
    Generator::Random r(7);
    std::vector<std::pair<fs::path, std::string>> files;
    for (int i = 0; i < 24; ++i) {
        const bool form = i % 3 == 0;
        const std::string name = (form ? "frmPart" : "modPart") + std::to_string(i) + (form ? ".frm" : ".bas");
        std::string text = Generator::Join_Crlf(Generator::Module(r, name.substr(0, name.size() - 4), 1200, form));
        files.emplace_back(Add_File(name, text), text);
    }
    for (int lines = 0; lines <= 3; lines += 3) {
        Run(3, lines, false);
        ASSERT_EQ(Listing().Run_Failed, 0);
        ASSERT_TRUE(Messages().empty()) << Messages().front();
        std::vector<std::string> first;
        for (auto& [path, original] : files) {
            std::string formatted = Read_File(path);
            EXPECT_EQ(Program_Text(formatted), Program_Text(original)) << path;
            EXPECT_NE(formatted, original) << path;
            // Every structure closes where the source closes it: the procedures' first
            // and last lines stand in the first column.
            for (const char* edge : {"\r\nPrivate Function ", "\r\nEnd Function\r\n", "\r\nEnd Type\r\n",
                                     "\r\nPrivate Sub ", "\r\nEnd Sub\r\n", "\r\nEnd Property\r\n"})
                EXPECT_NE(formatted.find(edge), std::string::npos) << path << ": " << edge;
            for (const char* indented : {" Private Function ", " End Function\r\n", " End Type\r\n", " Private Sub ",
                                         " End Sub\r\n", " End Property\r\n", " Public Property "})
                EXPECT_EQ(formatted.find(indented), std::string::npos) << path << ": " << indented;
            first.push_back(formatted);
        }
        Run(3, lines, false);
        for (size_t i = 0; i < files.size(); ++i)
            EXPECT_EQ(Read_File(files[i].first), first[i]) << "second run changed " << files[i].first;
        // no temporary copy or stray file is left
        EXPECT_EQ(Folder_Files().size(), files.size());
    }
}

TEST_F(Format_Run_Test, BackUpsKeepEveryOriginalOfTheRun)
{
    const std::string frm = Crlf({"If a Then", "b = 1", "End If"});
    const std::string bas = Crlf({"Do", "x = 1", "Loop"});
    fs::path f1 = Add_File("Main.frm", frm);
    fs::path f2 = Add_File("Main.bas", bas);
    Run(2, 0, true);
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_EQ(Read_File(Folder / "Main.bak"), frm);
    EXPECT_EQ(Read_File(Folder / "Main.bas.bak"), bas);      // the second file's copy beside it
    EXPECT_EQ(Read_File(f1), Crlf({"If a Then", "  b = 1", "End If"}));
    EXPECT_EQ(Read_File(f2), Crlf({"Do", "  x = 1", "Loop"}));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Main.bas: Main.bas.bak (Main.bak holds the copy of another file)"), std::string::npos)
        << Messages()[0];

    // A second run finds both back-ups there: they are files it did not make, so they stay
    // and the new copies go beside them.
    Run(2, 0, true);
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_EQ(Read_File(Folder / "Main.bak"), frm);
    EXPECT_EQ(Read_File(Folder / "Main.bas.bak"), bas);
    EXPECT_EQ(Read_File(Folder / "Main.frm.bak"), Read_File(f1));
    EXPECT_EQ(Read_File(Folder / "Main.bas.2.bak"), Read_File(f2));
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[1].find("Main.frm: Main.frm.bak (Main.bak already exists)"), std::string::npos) << Messages()[1];
    EXPECT_NE(Messages()[1].find("Main.bas: Main.bas.2.bak (Main.bak already exists)"), std::string::npos)
        << Messages()[1];
}

TEST_F(Format_Run_Test, ABackUpNeverTakesThePlaceOfAFileOfTheProjectOrOfTheFileItself)
{
    // The project lists t.bas and then t.bak: t.bas's back-up must not be written over
    // t.bak, and t.bak must not become its own back-up.
    const std::string bas = Crlf({"If a Then", "b = 1", "End If"});
    const std::string bak = Crlf({"Do", "x = 1", "Loop"});
    fs::path tbas = Add_File("t.bas", bas);
    fs::path tbak = Add_File("t.bak", bak);
    Run(2, 0, true);
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_EQ(Read_File(tbas), Crlf({"If a Then", "  b = 1", "End If"}));
    EXPECT_EQ(Read_File(tbak), Crlf({"Do", "  x = 1", "Loop"}));
    EXPECT_EQ(Read_File(Folder / "t.bas.bak"), bas);
    EXPECT_EQ(Read_File(Folder / "t.bak.bak"), bak);
    EXPECT_EQ(Folder_Files(), std::vector<std::string>({"t.bak", "t.bak.bak", "t.bas", "t.bas.bak"}));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("t.bas: t.bas.bak (t.bak is a file of the project)"), std::string::npos)
        << Messages()[0];
    EXPECT_NE(Messages()[0].find("t.bak: t.bak.bak (t.bak is the file itself)"), std::string::npos) << Messages()[0];
}

TEST_F(Format_Run_Test, ASourceNamedLikeItsCopyKeepsItsText)
{
    // Only a module named t.bak, back-ups on; and a module named u.zak without back-ups.
    const std::string text = Crlf({"If a Then", "b = 1", "End If"});
    fs::path t = Add_File("t.bak", text);
    Run(3, 0, true);
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_EQ(Read_File(t), Crlf({"If a Then", "   b = 1", "End If"}));
    EXPECT_EQ(Read_File(Folder / "t.bak.bak"), text);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("t.bak: t.bak.bak (t.bak is the file itself)"), std::string::npos) << Messages()[0];

    Host.Nodes.clear();
    Project().Source_Paths.clear();
    fs::path u = Add_File("u.zak", text);
    Run(3, 0, false);
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_EQ(Read_File(u), Crlf({"If a Then", "   b = 1", "End If"}));
    EXPECT_FALSE(fs::exists(Folder / "u.zak.zak")); // the temporary copy is gone
}

TEST_F(Format_Run_Test, ALinkStaysALinkAndTheFileItLeadsToIsFormatted)
{
    const std::string text = Crlf({"If a Then", "b = 1", "End If"});
    const std::string formatted = Crlf({"If a Then", "   b = 1", "End If"});
    for (bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "back-up" : "temporary copy");
        Host.Nodes.clear();
        Project().Source_Paths.clear();
        fs::remove_all(Folder);
        fs::create_directories(Folder / "lib");
        fs::create_directories(Folder / "prj");
        Write_File(Folder / "lib" / "Real.bas", text);
        fs::create_symlink("../lib/Real.bas", Folder / "prj" / "t.bas");
        Project().Source_Paths.push_back((Folder / "prj" / "t.bas").string());
        Host.Add("t.bas", 0, true);
        Run(3, 0, backup);
        EXPECT_EQ(Listing().Run_Failed, 0);
        EXPECT_TRUE(fs::is_symlink(Folder / "prj" / "t.bas"));
        EXPECT_EQ(fs::read_symlink(Folder / "prj" / "t.bas"), fs::path("../lib/Real.bas"));
        EXPECT_EQ(Read_File(Folder / "lib" / "Real.bas"), formatted);
        std::vector<std::string> lib, prj;
        for (const auto& e : fs::directory_iterator(Folder / "lib"))
            lib.push_back(e.path().filename().string());
        for (const auto& e : fs::directory_iterator(Folder / "prj"))
            prj.push_back(e.path().filename().string());
        std::sort(prj.begin(), prj.end());
        EXPECT_EQ(lib, std::vector<std::string>({"Real.bas"}));
        if (backup) {
            EXPECT_EQ(prj, std::vector<std::string>({"t.bak", "t.bas"}));
            EXPECT_FALSE(fs::is_symlink(Folder / "prj" / "t.bak"));
            EXPECT_EQ(Read_File(Folder / "prj" / "t.bak"), text);
        } else {
            EXPECT_EQ(prj, std::vector<std::string>({"t.bas"}));
        }
    }
}

TEST_F(Format_Run_Test, AFileWithSeveralNamesIsRewrittenForEveryName)
{
    const std::string text = Crlf({"Do", "x = 1", "Loop"});
    fs::path a = Add_File("A.bas", text);
    fs::create_hard_link(a, Folder / "Shared.bas");
    Run(3, 0, true);
    EXPECT_EQ(Listing().Run_Failed, 0);
    const std::string formatted = Crlf({"Do", "   x = 1", "Loop"});
    EXPECT_EQ(Read_File(a), formatted);
    EXPECT_EQ(Read_File(Folder / "Shared.bas"), formatted);
    EXPECT_EQ(fs::hard_link_count(a), 2u);
    EXPECT_EQ(Read_File(Folder / "A.bak"), text);
}

TEST_F(Format_Run_Test, TemporaryCopiesGoAndAnEarlierOneIsNeverOverwritten)
{
    fs::path a = Add_File("A.bas", Crlf({"If a Then", "b = 1", "End If"}));
    Run(3, 0, false);
    EXPECT_EQ(Folder_Files(), std::vector<std::string>({"A.bas"}));

    // A file and a folder left where the temporary copies would go: the copies go beside
    // them under other names, and the run formats every file.
    const std::string before = Crlf({"Do", "x = 1", "Loop"});
    Write_File(Folder / "B.zak", "left from an earlier run");
    fs::create_directory(Folder / "C.zak");
    fs::path b = Add_File("B.bas", before);
    fs::path c = Add_File("C.bas", before);
    Run(3, 0, false);
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Read_File(Folder / "B.zak"), "left from an earlier run");
    EXPECT_TRUE(fs::is_empty(Folder / "C.zak"));
    EXPECT_EQ(Read_File(b), Crlf({"Do", "   x = 1", "Loop"}));
    EXPECT_EQ(Read_File(c), Crlf({"Do", "   x = 1", "Loop"}));
    EXPECT_EQ(Folder_Files(), std::vector<std::string>({"A.bas", "B.bas", "B.zak", "C.bas", "C.zak"}));
    EXPECT_EQ(Listing().Listing_Busy, 0);
}

TEST_F(Format_Run_Test, AFailedWriteLeavesTheFileAsItWasWithItsCopy)
{
    const std::string one = Crlf({"If a Then", "b = 1", "End If"});
    const std::string two = Crlf({"While x", "y", "Wend"});
    fs::path p1 = Add_File("One.bas", one);
    fs::path p2 = Add_File("Two.bas", two);
    Format_Files::Set_Write_Hook([&](const std::string& target) {
        if (target == p2.string())
            throw VbError(Err::Disk_Full);
    });
    Run(3, 0, false);
    EXPECT_EQ(Listing().Run_Failed, -1);
    EXPECT_EQ(Read_File(p1), Crlf({"If a Then", "   b = 1", "End If"}));
    EXPECT_EQ(Read_File(p2), two);
    EXPECT_EQ(Read_File(Folder / "Two.zak"), two);   // its copy stays
    EXPECT_FALSE(fs::exists(Folder / "One.zak"));
    EXPECT_EQ(Folder_Files(), std::vector<std::string>({"One.bas", "Two.bas", "Two.zak"}));
    // A full disk is the user's to mend: no error report, the file is named with the reason
    // for the word at the end of the run.
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(Listing().Failed_Files, std::vector<std::string>({p2.string()}));
    EXPECT_EQ(Listing().Failed_Reasons, std::vector<std::string>({"the disk is full"}));
}

// A read-only file, also when reached through a link, is left as it is, and the run goes on
// with the next file.
TEST_F(Format_Run_Test, AReadOnlyFileIsLeftAsItIsAndTheRunGoesOn)
{
    const std::string text = Crlf({"If a Then", "b = 1", "End If"});
    const fs::path target = Folder / "Target.bas";
    Write_File(target, text);
    fs::create_symlink("Target.bas", Folder / "Link.bas");
    Project().Source_Paths.push_back((Folder / "Link.bas").string());
    Host.Add("Link.bas", 0, true);
    fs::path plain = Add_File("Plain.bas", text);
    fs::path last = Add_File("Last.bas", text);
    ::chmod(target.c_str(), 0444);
    ::chmod(plain.c_str(), 0555);
    Run(3, 0, true);
    EXPECT_EQ(Read_File(target), text);
    EXPECT_EQ(Read_File(plain), text);
    EXPECT_TRUE(fs::is_symlink(Folder / "Link.bas"));
    EXPECT_EQ(Read_File(last), Crlf({"If a Then", "   b = 1", "End If"}));
    EXPECT_EQ(Folder_Files(), std::vector<std::string>({"Last.bak", "Last.bas", "Link.bas", "Plain.bas", "Target.bas"}));
    EXPECT_EQ(Listing().Failed_Files, std::vector<std::string>({(Folder / "Link.bas").string(), plain.string()}));
    EXPECT_EQ(Listing().Failed_Reasons, std::vector<std::string>({"it is read-only", "it is read-only"}));
    EXPECT_EQ(Listing().Run_Failed, -1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Format_Run_Test, PermissionsAreKept)
{
    fs::path p = Add_File("P.bas", Crlf({"If a Then", "b = 1", "End If"}));
    ::chmod(p.c_str(), 0751);
    Run(3, 0, true);
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
    ASSERT_EQ(::stat((Folder / "P.bak").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0751u);
}

TEST_F(Format_Run_Test, AFileOfBlankLinesStillExists)
{
    fs::path p = Add_File("Empty.bas", "\r\n   \r\n\t\r\n");
    Run(3, 1, false);
    EXPECT_TRUE(fs::exists(p));
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_EQ(Folder_Files(), std::vector<std::string>({"Empty.bas"}));
}

TEST_F(Format_Run_Test, NoStateCarriesFromFileToFileOrRunToRun)
{
    // The first file leaves an If open, a pending If and a blank line pending.
    Add_File("A.bas", Crlf({"If a Then", "x = 1", "If b _", "", ""}));
    const std::string plain = Crlf({"y = 2", "z = 3"});
    fs::path b = Add_File("B.bas", plain);
    // Leftovers of an earlier run.
    Listing().Bracket_Level = 2;
    Listing().Blank_Line_Pending = -1;
    Listing().Spacing_After_Pending = -1;
    Run(3, 2, false);
    EXPECT_EQ(Read_File(b), plain);
}

TEST_F(Format_Run_Test, OnlyWholeFilesAreRewrittenAndEachFileOnce)
{
    // A procedure marked under an unmarked file: the file is not touched.
    const std::string text = Crlf({"Attribute VB_Name = \"M\"", "Sub S()", "If a Then", "b", "End If", "End Sub"});
    fs::path m = Add_Source("M.bas", text);
    int file = Host.Add("M.bas", 0, false);
    Host.Add("S", file, true, "2");
    Run(3, 0, true);
    EXPECT_EQ(Read_File(m), text);
    EXPECT_FALSE(fs::exists(Folder / "M.bak"));

    // The same file named by two marked nodes: rewritten once, its back-up is the original.
    Host.Nodes.clear();
    Host.Add("M.bas", 0, true);
    Host.Add("m.BAS", 0, true);
    Run(3, 0, true);
    EXPECT_EQ(Read_File(Folder / "M.bak"), text);
    EXPECT_EQ(Program_Text(Read_File(m)), Program_Text(text));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Format_Run_Test, TheRunRestoresTheOrientationAndMarksThePagesOutOfDate)
{
    Add_File("A.bas", Crlf({"x = 1"}));
    Listing().Saved_Orientation = 2;
    Settings().Layout_Changed = 0;
    Run();
    EXPECT_EQ(Host.Restored_Orientation, 2);
    EXPECT_EQ(Settings().Layout_Changed, -1);
    EXPECT_EQ(Listing().Listing_Busy, 0);
}

} // namespace

namespace {

TEST_F(Format_Run_Test, AFileWithProcedureNodesIsReadFromItsFirstLineWhateverTheAttributesOption)
{
    // A listing without attributes starts at the first child's line; a rewrite must not drop
    // the lines before it.
    const std::string text = Crlf({"Attribute VB_Name = \"Calc\"", "Option Explicit", "Public Sub Go()",
                                   "If a Then", "b = 1", "End If", "End Sub"});
    fs::path p = Add_Source("Calc.bas", text);
    const int file = Host.Add("Calc.bas", 0, true);
    Host.Add("Declarations", file, true, "2");
    Host.Add("Go", file, true, "3");
    Prepare_Format(3, 0, false);
    Print_Settings().Print_Attributes = 0;
    Printing::Build_Listing();
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_EQ(Read_File(p), Crlf({"Attribute VB_Name = \"Calc\"", "Option Explicit", "Public Sub Go()",
                                  "If a Then", "   b = 1", "End If", "End Sub"}));
}

} // namespace

TEST_F(Format_Run_Test, AFileIsFoundByTheNameItsTreeNodeShows)
{
    // The tree shows the reader's name of a path, which ends at the last ";" or "=" too;
    // the run must find the file behind such a node by the same rule.
    const std::string text = Crlf({"Sub S()", "If a Then", "b", "End If", "End Sub"});
    fs::path p = Add_Source("Old;Calc.bas", text);
    Host.Add(CodeAnalysis::TrueName(p.string()), 0, true);
    Run(3, 0, false);
    EXPECT_EQ(Read_File(p), Crlf({"Sub S()", "If a Then", "   b", "End If", "End Sub"}));
}

// A file whose name of multi-byte letters is near the longest a name may be: the new file
// written beside it is cut to fit between whole letters and stays hidden, and the file is
// formatted. (表 is three bytes in UTF-8; 83 of them and ".bas" make a name of 253 bytes.)
TEST_F(Format_Run_Test, ATemporaryNameOfALongNameStaysHiddenAndWholeLetters)
{
    struct Restore {
        ~Restore()
        {
            Format_Files::Set_Write_Hook(nullptr);
            Code_Page::Set_Active(1252);
        }
    } restore;
    Code_Page::Set_Active(936);
    std::string name;
    for (int i = 0; i < 83; ++i) name += "\xE8\xA1\xA8";
    name += ".bas";
    ASSERT_EQ(name.size(), 253u);
    const std::string text = Crlf({"If a Then", "b = 1", "End If"});
    const fs::path p = Add_Source(name, text);
    Host.Add(Files::Name_Text(name), 0, true);
    int temporaries = 0;
    Format_Files::Set_Write_Hook([&](const std::string&) {
        for (const auto& e : fs::directory_iterator(Folder)) {
            const std::string entry = e.path().filename().string();
            const QByteArray bytes(entry.data(), qsizetype(entry.size()));
            EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "not UTF-8: " << entry;
            if (entry == name || entry == name.substr(0, name.size() - 4) + ".zak")
                continue;
            ++temporaries;
            EXPECT_EQ(entry[0], '.') << entry;
            EXPECT_EQ(entry.compare(1, 3, "\xE8\xA1\xA8"), 0) << entry;
            EXPECT_LE(entry.size(), size_t(NAME_MAX)) << entry;
        }
    });
    Run(3, 0, false);
    EXPECT_GE(temporaries, 1);
    EXPECT_EQ(Listing().Run_Failed, 0);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Read_File(p), Crlf({"If a Then", "   b = 1", "End If"}));
    EXPECT_EQ(Folder_Files(), std::vector<std::string>({name}));
}

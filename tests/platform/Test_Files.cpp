/*
 * Tests the Files helpers. They cover byte-exact reading and writing, Windows-1252 decoding and
 * encoding, and line splitting. They also check the error number raised for each failure, atomic
 * rewrites (including through symbolic and hard links), the resolution of Windows-style paths
 * against a folder, and path splitting. Each test runs in a fresh temporary folder, and the
 * fixture puts the current folder back after every test.
 */
#include <gtest/gtest.h>
#include "support/Error_Of.h"
#include "platform/Files.h"
#include "platform/VbError.h"
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>

namespace {
class FilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string root;
    std::string saved;
    // The current folder is saved here because some tests move it with Change_Folder; TearDown
    // restores it so later tests start from the same place.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        saved = Files::Current_Folder();
    }
    void TearDown() override { Files::Change_Folder(saved); }
    // Creates a file under the temporary root, making any missing folders first. It writes the
    // content in binary so line endings are not changed, and returns the full path.
    std::string Make(const std::string& relative, const std::string& content = "x")
    {
        std::filesystem::path p = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
};
}

TEST_F(FilesTest, EveryByteSurvivesReadAndWrite)
{
    std::string all;
    // All 256 byte values, then CR LF pairs, so both byte transparency and line endings are
    // checked at once.
    for (int i = 0; i < 256; ++i) all += char(i);
    all += "\r\nSecond line\r\n";
    std::string path = Files::Join(root, "bytes.bas");
    Files::Write_Bytes(path, all);
    EXPECT_EQ(Files::Read_Bytes(path), all);
    // Through Unicode and back: what is drawn or shown comes back as the same bytes.
    EXPECT_EQ(Files::Encode(Files::Decode(all)), all);
    // The same round trip, but through the file: what Decode then Encode gave is written and must
    // read back unchanged.
    Files::Write_Bytes(path, Files::Encode(Files::Decode(Files::Read_Bytes(path))));
    EXPECT_EQ(Files::Read_Bytes(path), all);
}

TEST_F(FilesTest, Windows1252HighBytesDecodeToTheirCharacters)
{
    QString s = Files::Decode("\x80\x85\x91\x92\x96\x99\x9f\xe9\xa0");
    EXPECT_EQ(s, QString::fromUtf8("\u20ac\u2026\u2018\u2019\u2013\u2122\u0178\u00e9\u00a0"));
    // Unused bytes stay what they were.
    EXPECT_EQ(Files::Decode("\x81").at(0).unicode(), 0x81);
    // Encoding maps each character back to its single byte; a character with no byte in this code
    // page becomes '?'.
    EXPECT_EQ(Files::Encode(QString::fromUtf8("\u20ac \u0416 \u00fc")), "\x80 ? \xfc");
}

TEST_F(FilesTest, LinesSplitOnCrLfLfOrCr)
{
    using V = std::vector<std::string>;
    // CR LF, a lone LF and a lone CR each end one line.
    EXPECT_EQ(Files::Split_Lines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
    // A final line ending adds no empty line after it.
    EXPECT_EQ(Files::Split_Lines("a\r\n"), (V{"a"}));
    // A blank line just before the final ending is kept as an empty string.
    EXPECT_EQ(Files::Split_Lines("a\r\n\r\n"), (V{"a", ""}));
    EXPECT_EQ(Files::Split_Lines("\n"), (V{""}));
    EXPECT_EQ(Files::Split_Lines(""), V{});
    // LF followed by CR is two endings, not one pair, so an empty line lies between a and b.
    EXPECT_EQ(Files::Split_Lines("a\n\rb"), (V{"a", "", "b"}));
}

TEST_F(FilesTest, MissingFilesAndFoldersRaiseTheirErrors)
{
    // A missing file raises 53; a missing parent folder raises 76; reading a folder as a file
    // raises 75.
    EXPECT_EQ(Error_Of([&] { Files::Read_Bytes(Files::Join(root, "none.bas")); }), 53);
    EXPECT_EQ(Error_Of([&] { Files::Read_Bytes(Files::Join(root, "nodir/none.bas")); }), 76);
    EXPECT_EQ(Error_Of([&] { Files::Read_Bytes(root); }), 75);
    // Writing into, or changing to, a missing folder raises 76 as well.
    EXPECT_EQ(Error_Of([&] { Files::Write_Bytes(Files::Join(root, "nodir/x.kov"), "x"); }), 76);
    EXPECT_EQ(Error_Of([&] { Files::Change_Folder(Files::Join(root, "nodir")); }), 76);
    EXPECT_EQ(Error_Of([&] { Files::Remove(Files::Join(root, "none.bas")); }), 53);
    std::string a = Make("a.frm"), b = Make("b.frm");
    // Rename does not overwrite an existing target and raises 58; a missing source raises 53.
    EXPECT_EQ(Error_Of([&] { Files::Rename(a, b); }), 58);
    EXPECT_EQ(Error_Of([&] { Files::Rename(Files::Join(root, "gone"), Files::Join(root, "c")); }), 53);
    // A rename to a free name moves the file, leaving nothing under the old name.
    Files::Rename(a, Files::Join(root, "a.frmbak"));
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_TRUE(Files::Exists(Files::Join(root, "a.frmbak")));
    // Root reads files whatever their permissions, so the unreadable-file check runs only for
    // other users.
    if (::geteuid() != 0) {
        std::filesystem::permissions(b, std::filesystem::perms::none);
        EXPECT_EQ(Error_Of([&] { Files::Read_Bytes(b); }), 75);
    }
}

TEST_F(FilesTest, AtomicWriteReplacesWholeAndLeavesNoTemporary)
{
    // The old contents are longer than the new ones, so a write that did not replace the whole
    // file would leave a tail behind.
    std::string path = Make("LastOpen.fil", "old contents that are longer");
    Files::Write_Bytes_Atomic(path, "\"a\",\"b\"\r\n");
    EXPECT_EQ(Files::Read_Bytes(path), "\"a\",\"b\"\r\n");
    // Exactly one entry is left in the folder, so the temporary used for the atomic write is gone.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(root)) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1);
    // An ordinary file, readable as any other the program writes.
    auto perms = std::filesystem::status(path).permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
    EXPECT_NE(perms & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    // A missing folder gives 76 and a folder as the target gives 75, the same as for plain writes.
    EXPECT_EQ(Error_Of([&] { Files::Write_Bytes_Atomic(Files::Join(root, "no/x"), "x"); }), 76);
    EXPECT_EQ(Error_Of([&] { Files::Write_Bytes_Atomic(root, "x"); }), 75);
}

TEST_F(FilesTest, WindowsPathsResolveToTheFileHere)
{
    // The files are made with mixed-case names, so every lookup below must ignore case.
    std::string form = Make("Project/Forms/Main.frm");
    std::string module = Make("Project/Module1.BAS");
    std::string base = Files::Join(root, "Project");
    struct Case { std::string in; std::string want; };
    // Each input is resolved against the Project folder; an empty want means that no file is
    // found.
    for (const Case& c : {
             Case{"Forms\\Main.frm", form},
             Case{"forms\\MAIN.FRM", form},
             Case{"FORMS/main.frm", form},
             Case{".\\Forms\\Main.frm", form},
             Case{"module1.bas", module},
             Case{"C:\\VB\\Project\\Forms\\Main.frm", form},   // below the drive, relative to the folder
             Case{"D:\\Elsewhere\\Module1.bas", module},       // only the name matches
             Case{"c:module1.bas", module},
             Case{"..\\Project\\Module1.bas", module},
             Case{"Forms\\Other.frm", ""},
             Case{"C:\\VB\\Missing.bas", ""},
             Case{"", ""},
         }) {
        // Streaming c.in names the input that failed.
        EXPECT_EQ(Files::Resolve(c.in, base), c.want) << c.in;
    }
    // Absolute paths here are kept, and also found by case.
    EXPECT_EQ(Files::Resolve(module, "/"), module);
    // An absolute path in the wrong case still resolves to the file as it is spelled on disk.
    std::string upper = root + "/PROJECT/FORMS/MAIN.FRM";
    EXPECT_EQ(Files::Resolve(upper, base), form);
}

TEST_F(FilesTest, PathPartsAndTheProgramFolder)
{
    // File_Name and Folder_Of split on either kind of slash.
    EXPECT_EQ(Files::File_Name("C:\\VB\\Main.frm"), "Main.frm");
    EXPECT_EQ(Files::File_Name("/a/b.bas"), "b.bas");
    EXPECT_EQ(Files::File_Name("b.bas"), "b.bas");
    EXPECT_EQ(Files::Folder_Of("C:\\VB\\Main.frm"), "C:\\VB");
    // A file at the root keeps "/" as its folder, and a bare name has an empty folder.
    EXPECT_EQ(Files::Folder_Of("/a.frm"), "/");
    EXPECT_EQ(Files::Folder_Of("a.frm"), "");
    // Join adds a separator only when the first part does not already end with one.
    EXPECT_EQ(Files::Join("/a/", "b"), "/a/b");
    EXPECT_EQ(Files::Join("/a", "b"), "/a/b");
    // A Windows drive letter gives no drive name here.
    EXPECT_EQ(Files::Get_Drive_Name("C:\\x"), "");

    // A program folder that is set is used as given; setting it empty falls back to the folder of
    // the running executable.
    Files::Set_Program_Folder(root);
    EXPECT_EQ(Files::Program_Folder(), root);
    Files::Set_Program_Folder("");
    EXPECT_EQ(Files::Program_Folder(), QCoreApplication::applicationDirPath().toStdString());

    Files::Change_Folder(root);
    // Both sides are made canonical because the temporary path may run through links.
    EXPECT_EQ(std::filesystem::canonical(Files::Current_Folder()), std::filesystem::canonical(root));
}

TEST_F(FilesTest, OnlyRegularFilesAreReadOrRewrittenAndNothingBlocks)
{
    namespace fs = std::filesystem;
    const std::string fifo = Files::Join(root, "pipe.kov");
    // A FIFO with no writer would block a plain read, so this test ends only if every such path is
    // refused with 75.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = Files::Join(root, "zero.kov");
    // A link to /dev/zero, which never ends, and the devices themselves must be refused just like
    // the FIFO.
    fs::create_symlink("/dev/zero", link);
    for (const std::string& path : {fifo, link, std::string("/dev/zero"), std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Error_Of([&] { Files::Read_Bytes(path); }), 75);
    }
    // Nothing is written into a FIFO or a device, and the FIFO stays a FIFO.
    EXPECT_EQ(Error_Of([&] { Files::Write_Bytes(fifo, "x"); }), 75);
    // Atomic writes are refused too, and afterwards neither the FIFO nor the link has been
    // replaced by a regular file.
    EXPECT_EQ(Error_Of([&] { Files::Write_Bytes_Atomic(fifo, "x"); }), 75);
    EXPECT_EQ(Error_Of([&] { Files::Write_Bytes_Atomic(link, "x"); }), 75);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(FilesTest, ARewriteThroughALinkKeepsTheLinkAndEveryName)
{
    namespace fs = std::filesystem;
    // A settings file that is a relative link into another folder.
    const std::string real = Make("keep/Real.kov", "old text\r\n");
    ::chmod(real.c_str(), 0640);
    fs::create_directories(fs::path(root) / "prj");
    const std::string link = Files::Join(root, "prj/P.kov");
    // The link is relative, so its target is found from the link's own folder, prj, and not from
    // the current folder.
    fs::create_symlink("../keep/Real.kov", link);
    Files::Write_Bytes_Atomic(link, "new text\r\n");
    EXPECT_TRUE(fs::is_symlink(link));
    // The link stays and points where it did; the new text lands in the target, which keeps its
    // 0640 mode, and keep holds no leftover temporary.
    EXPECT_EQ(fs::read_symlink(link), fs::path("../keep/Real.kov"));
    EXPECT_EQ(Files::Read_Bytes(real), "new text\r\n");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, fs::perms(0640));
    int entries = 0;
    for (auto& e : fs::directory_iterator(fs::path(root) / "keep")) { (void)e; ++entries; }
    EXPECT_EQ(entries, 1);

    // A file with two hard links: both names see the new text, shorter or longer.
    const std::string one = Make("One.fil", "a much longer first text\r\n");
    const std::string two = Files::Join(root, "Two.fil");
    // With two hard links, replacing one name by a new file would split them. So each write must
    // show through the other name, the link count must stay 2, and both names must still be one
    // file.
    fs::create_hard_link(one, two);
    Files::Write_Bytes_Atomic(two, "short\r\n");
    EXPECT_EQ(Files::Read_Bytes(one), "short\r\n");
    Files::Write_Bytes_Atomic(one, "longer than before, by far\r\n");
    EXPECT_EQ(Files::Read_Bytes(two), "longer than before, by far\r\n");
    EXPECT_EQ(fs::hard_link_count(one), 2u);
    EXPECT_TRUE(Files::Same_File(one, two));

    // A link that leads nowhere yet: the file it names is made.
    const std::string dangling = Files::Join(root, "prj/New.kov");
    // The link's target does not exist yet; the write creates it through the link, and the link
    // remains a link.
    fs::create_symlink("../keep/New.kov", dangling);
    Files::Write_Bytes_Atomic(dangling, "made\r\n");
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(Files::Read_Bytes(Files::Join(root, "keep/New.kov")), "made\r\n");
}

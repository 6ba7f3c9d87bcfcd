// The printer's temporary files: a print ended by a signal removes its file, and files of
// processes that no longer run are removed, and nothing else.
#include <gtest/gtest.h>
#include "Pdf_Printer_Fixture.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Temp_Files.h"
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Names_In(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id of a process that has ended.
long Ended_Process()
{
    QProcess p;
    p.start("true", {});
    EXPECT_TRUE(p.waitForStarted());
    const long pid = long(p.processId());
    EXPECT_TRUE(p.waitForFinished());
    return pid;
}
}

// Run as a child process by the test below (never on its own): opens a document for the
// PDF file named in TAMBERLOX_TEMP_CHILD_PDF, says which temporary file it writes, and waits
// to be ended.
TEST(Temp_Child, DISABLED_HoldsADocumentOpen)
{
    const char* pdf = std::getenv("TAMBERLOX_TEMP_CHILD_PDF");
    ASSERT_NE(pdf, nullptr);
    Reset_Printer();
    Printer().Use_Pdf(pdf);
    Printer().FontName = "Arial";
    Printer().FontSize = 12;
    Printer().Print("a page being printed");
    Printer().NewPage();
    Printer().Print("and the next");
    for (const auto& e : fs::directory_iterator(fs::path(pdf).parent_path()))
        if (e.path().filename().string().rfind(".tamberlox-", 0) == 0) std::cout << "temp " << e.path().string() << std::endl;
    std::cout << "ready" << std::endl;
    std::this_thread::sleep_for(std::chrono::seconds(60));
}

// A real print process ended by SIGTERM, SIGINT, SIGHUP or SIGQUIT removes its temporary
// file, and ends by that signal.
TEST(Temp_Files, APrintEndedByASignalLeavesNoTemporaryFile)
{
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sig);
        QTemporaryDir dir;
        const std::string pdf = Files::Join(dir.path().toStdString(), "held.pdf");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAMBERLOX_TEMP_CHILD_PDF", QString::fromStdString(pdf));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=Temp_Child.DISABLED_HoldsADocumentOpen", "--gtest_also_run_disabled_tests"});
        ASSERT_TRUE(child.waitForStarted());
        std::string temp;
        QByteArray said;
        while (!said.contains("ready\n") && child.waitForReadyRead(30000)) said += child.readAllStandardOutput();
        for (const QByteArray& line : said.split('\n'))
            if (line.startsWith("temp ")) temp = line.mid(5).toStdString();
        ASSERT_FALSE(temp.empty()) << said.toStdString();
        ASSERT_TRUE(fs::exists(temp));
        ASSERT_NE(temp.find(".tamberlox-" + std::to_string(child.processId()) + "-"), std::string::npos) << temp;

        ASSERT_EQ(::kill(pid_t(child.processId()), sig), 0);
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(child.exitCode(), sig);
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_TRUE(Names_In(dir.path().toStdString()).empty());
    }
}

// Only files named as the printer names its temporary files, that are regular files, and
// whose process has ended are removed.
TEST(Temp_Files, OnlyTheTemporaryFilesOfEndedProcessesAreRemoved)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string dead = std::to_string(Ended_Process());
    const std::string own = std::to_string(::getpid());
    const std::string removed = ".tamberlox-" + dead + "-a1B2c3.pdf";
    const std::vector<std::string> kept_files = {
        ".tamberlox-" + own + "-a1B2c3.pdf",      // this process runs
        ".tamberlox-1-a1B2c3.pdf",                // so does process 1
        "tamberlox-" + dead + "-a1B2c3.pdf",      // not our name
        ".tamberlox-" + dead + "-a1B2c.pdf",      // nor this
        ".tamberlox-" + dead + "-a1B2c3.pdf.bak", // nor this
        ".tamberlox-" + dead + "-a1B2c3.PDF",     // nor this
        ".tamberlox-x" + dead + "-a1B2c3.pdf",    // nor this
        "Tamberlox.pdf",
    };
    Files::Write_Bytes(Files::Join(folder, removed), "%PDF-1.4 left by an ended print");
    for (const std::string& name : kept_files) Files::Write_Bytes(Files::Join(folder, name), "kept");
    // A folder and a link of the name are not files of ours.
    fs::create_directory(Files::Join(folder, ".tamberlox-" + dead + "-d1r2r3.pdf"));
    fs::create_symlink(Files::Join(folder, "Tamberlox.pdf"), Files::Join(folder, ".tamberlox-" + dead + "-l1n2k3.pdf"));

    EXPECT_EQ(Temp_Files::Remove_Orphans(folder), 1);
    std::vector<std::string> expected = kept_files;
    expected.push_back(".tamberlox-" + dead + "-d1r2r3.pdf");
    expected.push_back(".tamberlox-" + dead + "-l1n2k3.pdf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names_In(folder), expected);
    EXPECT_EQ(Files::Read_Bytes(Files::Join(folder, "Tamberlox.pdf")), "kept");
}

// A document opening in a folder first removes the files that ended prints left there.
TEST_F(PdfPrinter, ADocumentOpeningInAFolderRemovesTheFilesEndedPrintsLeftThere)
{
    const std::string left = Files::Join(root, ".tamberlox-" + std::to_string(Ended_Process()) + "-Zz9Yy8.pdf");
    Files::Write_Bytes(left, "%PDF-1.4 left by an ended print");
    Printer().Print("new");
    EXPECT_FALSE(fs::exists(left));
    Printer().EndDoc();
    EXPECT_EQ(Names_In(root), std::vector<std::string>{"listing.pdf"});
}

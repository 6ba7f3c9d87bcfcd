#pragma once
// What the benchmarks share: a headless application, the large generated project (500
// source files, about 450,000 lines with every control structure, one form in four), a
// listing host over its files, the main window with it open and marked, and the peak
// memory of the process.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include <sys/resource.h>

#include "app/FrmMain.h"
#include "app/Mod_Main.h"
#include "generator/Project_Generator.h"
#include "listing/Listing_Host.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/Tree_Model.h"
#include "project/Project_Model.h"
#include "settings/Print_Settings.h"

namespace Bench {

// The application of the benchmarks that need one.
inline QApplication*& Application()
{
    static QApplication* app = nullptr;
    return app;
}

// A headless application for the windows, made once, before any window.
inline void Start_Application(const char* name)
{
    if (Application()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {program.data(), nullptr};
    Application() = new QApplication(argc, argv);
}

// The benchmarks' main: runs them, runs `close` (the windows a benchmark left open that
// the main window does not take with it), closes the main window as a user does, then ends
// the application while the printer that it clears up on its way out still exists.
inline int Run(int argc, char** argv, const std::function<void()>& close = nullptr)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (close) close();
    if (Forms::FrmMain_Exists()) {
        Forms::FrmMain().close();
        if (Forms::FrmMain_Exists()) Forms::Unload_FrmMain();
    }
    delete Application();
    Application() = nullptr;
    return 0;
}

// Each module of the generated project in turn, the same every run: its name, its file
// name and its lines. With Script::Big5 the same project has its comments and strings in
// Traditional Chinese.
inline void For_Each_Module(
    const std::function<void(const std::string& name, const std::string& file, bool form,
                             const std::vector<std::string>& lines)>& use,
    Generator::Script script = Generator::Script::Western)
{
    Generator::Random r(2024);
    for (int i = 0; i < 500; ++i) {
        const bool form = i % 4 == 0;
        const std::string name = (form ? "frmBench" : "modBench") + std::to_string(i);
        use(name, name + (form ? ".frm" : ".bas"), form, Generator::Module(r, name, 880, form, script));
    }
}

// The generated project written to `folder` with its project file Bench.vbp; the number
// of source lines.
inline long Write_Project(const std::string& folder)
{
    long lines = 0;
    std::string vbp = "Type=Exe\r\n";
    For_Each_Module([&](const std::string& name, const std::string& file, bool form,
                        const std::vector<std::string>& text) {
        lines += long(text.size());
        std::ofstream(folder + "/" + file, std::ios::binary) << Generator::Join_Crlf(text);
        vbp += form ? "Form=" + file + "\r\n" : "Module=" + name + "; " + file + "\r\n";
    });
    std::ofstream(folder + "/Bench.vbp", std::ios::binary) << vbp;
    return lines;
}

// The main window started in a fresh program folder with scripted dialogs, the printer on
// letter paper (printing to the PDF file `pdf` when one is given), and the project `vbp`
// opened and marked whole.
inline Scripted_Dialogs& Open_Marked(const std::string& program_folder, const std::string& vbp,
                                     const std::string& pdf = std::string())
{
    Files::Set_Program_Folder(program_folder);
    Scripted_Dialogs& dialogs = Install_Scripted_Dialogs();
    Reset_Printer();
    if (!pdf.empty()) Printer().Use_Pdf(pdf);
    Printer().Set_PaperSize(1);
    if (!Mod_Main::Start()) std::abort();
    FrmMain& main = Forms::FrmMain();
    dialogs.Open_Answers.push_back(vbp);
    main.Toolbar1_ButtonClick("open");
    main.cmdMark_All_Click();
    return dialogs;
}

// The listing engine's view of a tree of source files, every one marked whole.
class Host : public Listing_Host {
public:
    std::vector<Tree_Node> Nodes;
    int Node_Count() override { return static_cast<int>(Nodes.size()); }
    const Tree_Node& Node(int index) override { return Nodes.at(static_cast<size_t>(index - 1)); }
    void Add_File(const std::string& file_name)
    {
        Tree_Node n;
        n.Index = Node_Count() + 1;
        n.Text = file_name;
        n.Image = 2; // marked
        Nodes.push_back(n);
    }
};

// The settings the layout benchmarks start from: Arial 10 in every font, brackets indented,
// page numbers running on, attributes printed and half-inch margins.
inline void Layout_Settings()
{
    Settings().reset();
    auto& S = Print_Settings();
    for (Font_Setting* f : {&S.Code_Font, &S.Comment_Font, &S.Procedure_Font, &S.Header_Font, &S.Footer_Font}) {
        f->Name = "Arial";
        f->Size = 10;
    }
    S.Brack_Indent = 2;
    S.Page_Num_Cont = -1;
    S.Print_Attributes = 1;
    S.Margin_Units_Inch = -1;
    S.Margin_Top = S.Margin_Bottom = S.Margin_Left = S.Margin_Right = 0.5f;
}

// One source file, `Module1.bas` holding `source`, in a folder of its own under /tmp, marked
// whole and laid out on a letter portrait picture: what the benchmarks that lay out one text
// start from. `Prepare` readies one layout run with the layout settings.
class One_Module {
public:
    One_Module(const std::string& source, const std::string& folder_pattern)
    {
        std::string pattern = "/tmp/" + folder_pattern + "-XXXXXX";
        folder = mkdtemp(pattern.data());
        const std::string file = "Module1.bas";
        std::ofstream(folder / file, std::ios::binary | std::ios::trunc) << source;
        host.Add_File(file);
        Project().reset();
        Project().Source_Paths.push_back((folder / file).string());
        Install_Listing_Host(&host);
        Printer().Set_PaperSize(1);
        Printer().Set_Orientation(1);
    }
    ~One_Module()
    {
        Install_Listing_Host(nullptr);
        std::filesystem::remove_all(folder);
    }
    One_Module(const One_Module&) = delete;
    One_Module& operator=(const One_Module&) = delete;

    void Prepare()
    {
        Listing().reset();
        Printing::Clear_Measures();
        Layout_Settings();
        Listing().Layout_Picture = &picture;
        Settings().Layout_Changed = -1;
    }

    Picture_Surface picture{12240, 15840};

private:
    std::filesystem::path folder;
    Host host;
};

inline double Peak_MB()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace Bench

// Laying out a large generated project to stored pages: 500 files, about 450,000 lines
// with every control structure, on letter paper at 100 percent; and the same project with
// its comments and strings in Big5, laid out in code page 950. Reports lines per second,
// the pages stored and the peak memory of the process.
#include <benchmark/benchmark.h>

#include "Bench_Project.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "platform/Code_Page.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "project/Project_Model.h"

#include <QGuiApplication>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct Project_Files {
    fs::path Folder;
    size_t Lines = 0;
    Bench::Host Host;
};

Project_Files Generate(Generator::Script script)
{
    Project_Files p;
    char pattern[] = "/tmp/tamberlox-layout-bench-XXXXXX";
    p.Folder = mkdtemp(pattern);
    Bench::For_Each_Module(
        [&p](const std::string&, const std::string& file, bool, const std::vector<std::string>& lines) {
            p.Lines += lines.size();
            std::ofstream(p.Folder / file, std::ios::binary | std::ios::trunc) << Generator::Join_Crlf(lines);
            p.Host.Add_File(file);
        },
        script);
    return p;
}

std::vector<fs::path>& Folders()
{
    static std::vector<fs::path> folders;
    return folders;
}

Project_Files& Generated()
{
    static Project_Files project = [] {
        Project_Files p = Generate(Generator::Script::Western);
        Folders().push_back(p.Folder);
        return p;
    }();
    return project;
}

// The same project with its comments and strings in Traditional Chinese (Big5).
Project_Files& Generated_Big5()
{
    static Project_Files project = [] {
        Project_Files p = Generate(Generator::Script::Big5);
        Folders().push_back(p.Folder);
        return p;
    }();
    return project;
}

// The common layout settings with comments in italics, declarations in bold, a keyword
// font, blank lines around structures, and procedures and files separated by lines.
void Settings_For_Layout()
{
    Bench::Layout_Settings();
    auto& S = Print_Settings();
    S.Comment_Font.Italic = true;
    S.Procedure_Font.Bold = true;
    S.Keyword1 = "Debug.Print";
    S.Keyword1_Font = S.Code_Font;
    S.Keyword1_Font.Size = 12;
    S.Use_Spacing = 1;
    S.Lines_Before = 1;
    S.Proced_Sep_Line = -1;
    S.File_Sep_Line = -1;
}

void Layout_Project(benchmark::State& state, Project_Files& p)
{
    Project().reset();
    for (const auto& n : p.Host.Nodes)
        Project().Source_Paths.push_back((p.Folder / n.Text).string());
    Install_Listing_Host(&p.Host);
    Picture_Surface picture(12240, 15840);
    Printer().Set_PaperSize(1);
    Printer().Set_Orientation(1);
    size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Listing().reset();
        Settings_For_Layout();
        Listing().Layout_Picture = &picture;
        Settings().Layout_Changed = -1;
        state.ResumeTiming();
        Printing::Build_Listing();
        if (Listing().Run_Failed)
            state.SkipWithError("the layout run failed");
        pages = Listing().PageArray.size() - 1;
    }
    Install_Listing_Host(nullptr);
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(p.Lines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["lines"] = static_cast<double>(p.Lines);
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["peak_MB"] = Bench::Peak_MB();
}

void BM_Layout_Project(benchmark::State& state)
{
    Layout_Project(state, Generated());
}

// In Taiwan's code page, 950: every double-byte character is measured, wrapped and broken
// whole.
void BM_Layout_Project_Big5(benchmark::State& state)
{
    Project_Files& p = Generated_Big5();
    Code_Page::Set_Active(950);
    Layout_Project(state, p);
    Code_Page::Set_Active(1252);
}

BENCHMARK(BM_Layout_Project)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Layout_Project_Big5)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const fs::path& folder : Folders())
        fs::remove_all(folder);
    return 0;
}

// Laying out a large generated project to stored pages: 500 files, about 450,000 lines
// with every control structure, on letter paper at 100 percent. Reports lines per second,
// the pages stored and the peak memory of the process.
#include <benchmark/benchmark.h>

#include "Bench_Project.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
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

Project_Files& Generated()
{
    static Project_Files project = [] {
        Project_Files p;
        char pattern[] = "/tmp/tamberlox-layout-bench-XXXXXX";
        p.Folder = mkdtemp(pattern);
        Bench::For_Each_Module([&p](const std::string&, const std::string& file, bool,
                                    const std::vector<std::string>& lines) {
            p.Lines += lines.size();
            std::ofstream(p.Folder / file, std::ios::binary | std::ios::trunc) << Generator::Join_Crlf(lines);
            p.Host.Add_File(file);
        });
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

void BM_Layout_Project(benchmark::State& state)
{
    Project_Files& p = Generated();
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

BENCHMARK(BM_Layout_Project)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Generated().Folder);
    return 0;
}

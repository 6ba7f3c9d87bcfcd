// Formatting a large generated project: 500 files, about 450,000 lines with every control
// structure. Reports lines per second and the peak memory of the process.
#include <benchmark/benchmark.h>

#include "Bench_Project.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "project/Project_Model.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct Project_Files {
    fs::path Folder;
    std::vector<std::pair<fs::path, std::string>> Files;
    size_t Lines = 0;
};

Project_Files& Generated()
{
    static Project_Files project = [] {
        Project_Files p;
        char pattern[] = "/tmp/tamberlox-bench-XXXXXX";
        p.Folder = mkdtemp(pattern);
        Bench::For_Each_Module([&p](const std::string&, const std::string& file, bool,
                                    const std::vector<std::string>& lines) {
            p.Lines += lines.size();
            p.Files.emplace_back(p.Folder / file, Generator::Join_Crlf(lines));
        });
        return p;
    }();
    return project;
}

void Write_Originals(const Project_Files& p)
{
    for (const auto& [path, text] : p.Files) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
}

void BM_Format_Project(benchmark::State& state)
{
    Bench::Start_Application("listing_format"); // the run makes the printer, which needs one
    Project_Files& p = Generated();
    Bench::Host host;
    Project().reset();
    for (const auto& [path, text] : p.Files) {
        Project().Source_Paths.push_back(path.string());
        host.Add_File(path.filename().string());
    }
    Install_Listing_Host(&host);
    for (auto _ : state) {
        state.PauseTiming();
        Write_Originals(p);
        Listing().reset();
        Settings().reset();
        auto& S = Print_Settings();
        Listing().Formatting_Source = -1;
        Listing().Backup_Originals = 0;
        S.Use_Spacing = 1;
        S.Brack_Indent = 3;
        S.Lines_Before = 1;
        S.Print_Attributes = 1;
        state.ResumeTiming();
        Printing::Build_Listing();
        if (Listing().Run_Failed)
            state.SkipWithError("the formatting run failed");
    }
    Install_Listing_Host(nullptr);
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(p.Lines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["lines"] = static_cast<double>(p.Lines);
    state.counters["peak_MB"] = Bench::Peak_MB();
}

BENCHMARK(BM_Format_Project)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) { return Bench::Run(argc, argv); }

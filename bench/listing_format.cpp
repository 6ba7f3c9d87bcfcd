// Formatting a large generated project: 500 files, about 450,000 lines with every control
// structure. Reports lines per second and the peak memory of the process.
#include <benchmark/benchmark.h>

#include "settings/Print_Settings.h"
#include "listing/Listing_Host.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "platform/Tree_Model.h"
#include "project/Project_Model.h"
#include "generator/Project_Generator.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

class Bench_Host : public Listing_Host {
public:
    std::vector<Tree_Node> Nodes;
    int Node_Count() override { return static_cast<int>(Nodes.size()); }
    const Tree_Node& Node(int index) override { return Nodes.at(static_cast<size_t>(index - 1)); }
};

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
        Generator::Random r(2024);
        for (int i = 0; i < 500; ++i) {
            const bool form = i % 4 == 0;
            const std::string base = (form ? "frmBench" : "modBench") + std::to_string(i);
            auto lines = Generator::Module(r, base, 880, form);
            p.Lines += lines.size();
            p.Files.emplace_back(p.Folder / (base + (form ? ".frm" : ".bas")), Generator::Join_Crlf(lines));
        }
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
    Project_Files& p = Generated();
    Bench_Host host;
    Project().reset();
    for (const auto& [path, text] : p.Files) {
        Project().Source_Paths.push_back(path.string());
        Tree_Node n;
        n.Index = static_cast<int>(host.Nodes.size()) + 1;
        n.Text = path.filename().string();
        n.Image = 2;
        host.Nodes.push_back(n);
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
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(p.Lines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["lines"] = static_cast<double>(p.Lines);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_Format_Project)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

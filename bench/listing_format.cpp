// Formatting a large generated project: 500 files, about 450,000 lines with every control
// structure. Reports lines per second and the peak memory of the process. A project of
// 2,000 small files, formatted again and again with back-ups, measures what the number of
// files costs a run that must tell each copy's name from the files and copies before it.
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

// Formats the project's files, written afresh before each run, once an iteration, with
// back-ups kept or not (`backups` -1 or 0); `dialogs` forgets what each run showed.
void Format_Runs(benchmark::State& state, Project_Files& p, int backups, Scripted_Dialogs* dialogs)
{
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
        Listing().Backup_Originals = backups;
        S.Use_Spacing = 1;
        S.Brack_Indent = 3;
        S.Lines_Before = 1;
        S.Print_Attributes = 1;
        if (dialogs) dialogs->Shown.clear();
        state.ResumeTiming();
        Printing::Build_Listing();
        if (Listing().Run_Failed)
            state.SkipWithError("the formatting run failed");
    }
    Install_Listing_Host(nullptr);
}

void BM_Format_Project(benchmark::State& state)
{
    Bench::Start_Application("listing_format"); // the run makes the printer, which needs one
    Project_Files& p = Generated();
    Format_Runs(state, p, 0, nullptr);
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(p.Lines) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["lines"] = static_cast<double>(p.Lines);
    state.counters["peak_MB"] = Bench::Peak_MB();
}

BENCHMARK(BM_Format_Project)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The folder of the 2,000-file project once made, removed at the end.
fs::path Many_Folder;

Project_Files& Many_Files()
{
    static Project_Files project = [] {
        Project_Files p;
        char pattern[] = "/tmp/tamberlox-bench-many-XXXXXX";
        p.Folder = mkdtemp(pattern);
        Many_Folder = p.Folder;
        Generator::Random r(33);
        for (int i = 0; i < 2000; ++i) {
            const std::string name = "modMany" + std::to_string(i);
            const std::vector<std::string> lines = Generator::Module(r, name, 60, false);
            p.Lines += lines.size();
            p.Files.emplace_back(p.Folder / (name + ".bas"), Generator::Join_Crlf(lines));
        }
        return p;
    }();
    return project;
}

// Each run after the first finds every usual back-up name taken by the run before.
void BM_Format_Many_Files_With_Back_Ups(benchmark::State& state)
{
    Bench::Start_Application("listing_format");
    // The report of the back-ups kept under other names is answered, as a user does.
    Scripted_Dialogs& dialogs = Install_Scripted_Dialogs();
    Project_Files& p = Many_Files();
    Format_Runs(state, p, -1, &dialogs);
    Project().reset();
    state.counters["files"] = static_cast<double>(p.Files.size());
    state.counters["lines"] = static_cast<double>(p.Lines);
}

BENCHMARK(BM_Format_Many_Files_With_Back_Ups)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const int result = Bench::Run(argc, argv);
    std::error_code ec;
    if (!Many_Folder.empty()) fs::remove_all(Many_Folder, ec);
    return result;
}

// Printing a large generated project to a PDF file: 500 source files, about 450,000 lines
// with every control structure, all marked. Measures the layout pass and the print job
// (the Print command with the dialog answering a PDF file, on pages already laid out), and
// reports the job's time as a multiple of the layout's and the peak memory of the process.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <string>

#include "Bench_Project.h"
#include "app/Main_Window_Host.h"
#include "app/Shell_Windows.h"
#include "listing/Printing.h"
#include "output/frmPrint_Preview.h"
#include "settings/Print_Settings.h"

namespace {

struct Marked_Project {
    QTemporaryDir program;
    QTemporaryDir sources;
    QTemporaryDir output;
    Scripted_Dialogs* dialogs = nullptr;
    long lines = 0;
    double layout_seconds = 0;

    Marked_Project()
    {
        const std::string root = sources.path().toStdString();
        lines = Bench::Write_Project(root);
        dialogs = &Bench::Open_Marked(program.path().toStdString(), root + "/Bench.vbp", Pdf_Path());
    }

    std::string Pdf_Path() const { return output.path().toStdString() + "/listing.pdf"; }
};

Marked_Project& Project_Once()
{
    Bench::Start_Application("print_job");
    static Marked_Project project;
    return project;
}

// The layout pass as the Print command's hidden preview runs it.
void BM_Layout_Pass(benchmark::State& state)
{
    Marked_Project& project = Project_Once();
    FrmMain& main = Forms::FrmMain();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Settings().Layout_Changed = -1;
        main.Check_Paper();
        main.Move_Margin();
        Shell_Windows::Load_Preview_Hidden();
        project.layout_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Shell_Windows::Unload_Preview();
    }
    state.counters["lines"] = double(project.lines);
    state.counters["pages"] = frmPrint_Preview::Page_Count();
    state.counters["peak_MB"] = Bench::Peak_MB();
}
BENCHMARK(BM_Layout_Pass)->Unit(benchmark::kMillisecond)->Iterations(1);

// The print job on the pages laid out above, every page to a PDF file.
void BM_Print_To_Pdf(benchmark::State& state)
{
    Marked_Project& project = Project_Once();
    FrmMain& main = Forms::FrmMain();
    double seconds = 0;
    for (auto _ : state) {
        Print_Request answer;
        answer.Pdf_File = project.Pdf_Path();
        answer.DeviceName = answer.Pdf_File;
        project.dialogs->Print_Answers.push_back(answer);
        project.dialogs->Shown.clear();
        const auto start = std::chrono::steady_clock::now();
        main.Toolbar1_ButtonClick("print");
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!project.dialogs->Messages().empty() || !Files::Exists(project.Pdf_Path()))
            state.SkipWithError("the print job failed");
    }
    state.counters["pages"] = frmPrint_Preview::Page_Count();
    state.counters["pdf_MB"] = double(std::filesystem::file_size(project.Pdf_Path())) / (1024.0 * 1024.0);
    state.counters["times_layout"] = project.layout_seconds > 0 ? seconds / project.layout_seconds : 0;
    state.counters["peak_MB"] = Bench::Peak_MB();
}
BENCHMARK(BM_Print_To_Pdf)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return Bench::Run(argc, argv); }

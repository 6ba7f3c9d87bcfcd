// Deep nesting on paper: 2,000 nested Ifs laid out and printed to a PDF file, against the
// same lines unnested (each If closed at once). Indentation stops where a third of the line
// is left and the deeper brackets share one column, so time and file size follow the pages,
// not the depth: the counters give each as a multiple of the unnested listing's.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "Bench_Project.h"
#include "app/Shell_Windows.h"
#include "output/frmPrint_Preview.h"
#include "settings/Print_Settings.h"

namespace {

constexpr int Depth = 2000;

struct Nesting_Projects {
    QTemporaryDir program, sources, output;
    Scripted_Dialogs* dialogs = nullptr;
    double flat_seconds = 0, flat_bytes = 0;

    Nesting_Projects()
    {
        const std::string root = sources.path().toStdString();
        std::string nested = "Sub Deep()\r\n", flat = "Sub Flat()\r\n";
        for (int i = 0; i < Depth; ++i) nested += "If a Then\r\n";
        nested += "x = 1\r\n";
        for (int i = 0; i < Depth; ++i) nested += "End If\r\n";
        for (int i = 0; i < Depth; ++i) flat += "If a Then\r\nEnd If\r\n";
        flat += "x = 1\r\n";
        nested += "End Sub\r\n";
        flat += "End Sub\r\n";
        std::ofstream(root + "/Deep.bas", std::ios::binary) << nested;
        std::ofstream(root + "/Flat.bas", std::ios::binary) << flat;
        std::ofstream(root + "/Deep.vbp", std::ios::binary) << "Type=Exe\r\nModule=Deep; Deep.bas\r\n";
        std::ofstream(root + "/Flat.vbp", std::ios::binary) << "Type=Exe\r\nModule=Flat; Flat.bas\r\n";
        dialogs = &Bench::Open_Marked(program.path().toStdString(), root + "/Flat.vbp", Pdf_Path());
    }
    std::string Pdf_Path() const { return output.path().toStdString() + "/listing.pdf"; }
    std::string Vbp(const char* name) const { return sources.path().toStdString() + "/" + name; }
};

Nesting_Projects& Projects()
{
    Bench::Start_Application("print_nesting");
    static Nesting_Projects projects;
    return projects;
}

// Opens the project, marks it whole, lays it out and prints it; the seconds it took.
double Print_Project(Nesting_Projects& p, const char* vbp, benchmark::State& state)
{
    FrmMain& main = Forms::FrmMain();
    Settings().Settings_Changed = 0;
    p.dialogs->Open_Answers.push_back(p.Vbp(vbp));
    main.Toolbar1_ButtonClick("open");
    main.cmdMark_All_Click();
    p.dialogs->Shown.clear();
    Print_Request answer;
    answer.Pdf_File = p.Pdf_Path();
    answer.DeviceName = answer.Pdf_File;
    p.dialogs->Print_Answers.push_back(answer);
    const auto start = std::chrono::steady_clock::now();
    main.Toolbar1_ButtonClick("print");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!p.dialogs->Messages().empty() || !Files::Exists(p.Pdf_Path()))
        state.SkipWithError(("the print job failed: " + (p.dialogs->Messages().empty() ? std::string("no file") : p.dialogs->Messages().front())).c_str());
    return seconds;
}

void BM_Print_Unnested(benchmark::State& state)
{
    Nesting_Projects& p = Projects();
    for (auto _ : state) {
        p.flat_seconds = Print_Project(p, "Flat.vbp", state);
        p.flat_bytes = double(std::filesystem::file_size(p.Pdf_Path()));
    }
    state.counters["pages"] = frmPrint_Preview::Page_Count();
    state.counters["pdf_KB"] = p.flat_bytes / 1024.0;
}
BENCHMARK(BM_Print_Unnested)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Print_Nested_2000(benchmark::State& state)
{
    Nesting_Projects& p = Projects();
    double seconds = 0, bytes = 0;
    for (auto _ : state) {
        seconds = Print_Project(p, "Deep.vbp", state);
        bytes = double(std::filesystem::file_size(p.Pdf_Path()));
    }
    state.counters["pages"] = frmPrint_Preview::Page_Count();
    state.counters["pdf_KB"] = bytes / 1024.0;
    state.counters["times_unnested_time"] = p.flat_seconds > 0 ? seconds / p.flat_seconds : 0;
    state.counters["times_unnested_size"] = p.flat_bytes > 0 ? bytes / p.flat_bytes : 0;
    state.counters["peak_MB"] = Bench::Peak_MB();
}
BENCHMARK(BM_Print_Nested_2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return Bench::Run(argc, argv); }

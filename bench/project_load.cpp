// Loading a large project into the tree: 500 source files, 450,000 lines in all.
// Reports lines read per second and the process's peak memory.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>

#include "Bench_Project.h"
#include "app/Main_Window_Host.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "project/CodeAnalysis.h"
#include "project/Project_Model.h"

namespace {

// Every fifth file (f % 5 == 0) is a form, giving 100 forms and 400 modules.
constexpr int File_Count = 500;
// Every file ends at exactly this count. A module starts at 4 lines, and after 40 procedures of 22
// lines it stands at 884; the 41st is cut to 16 lines, ending at 900. A form starts at 9 and
// reaches 900 the same way.
constexpr int Lines_Per_File = 900;

// The files live in a temporary directory that is deleted when the object is destroyed. Being
// static, it lasts until the process exits.
struct Generated_Project {
    QTemporaryDir dir;
    std::string vbp;
    long lines = 0;

    Generated_Project()
    {
        const std::string root = dir.path().toStdString();
        // The project text starts with its type and one reference, then gains one Form= or Module=
        // line for each generated file.
        std::string project = "Type=Exe\r\nReference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE Automation\r\n";
        for (int f = 0; f < File_Count; ++f) {
            const bool form = f % 5 == 0;
            const std::string name = (form ? "frmPart" : "modPart") + std::to_string(f);
            const std::string file = name + (form ? ".frm" : ".bas");
            project += form ? "Form=" + file + "\r\n" : "Module=" + name + "; " + file + "\r\n";

            std::string text;
            int n = 0;
            // Appends a CRLF-ended line and counts it in n, which drives the length checks below.
            auto line = [&](const std::string& s) { text += s; text += "\r\n"; ++n; };
            if (form) {
                line("VERSION 5.00");
                line("Begin VB.Form " + name);
                line("   Caption         =   \"" + name + "\"");
                line("   ClientHeight    =   3195");
                line("End");
            }
            line("Attribute VB_Name = \"" + name + "\"");
            line("Option Explicit");
            line("Private Declare Function GetTickCount Lib \"kernel32\" () As Long");
            line("Dim Counter As Long");
            // p % 4 picks the header kind here and the matching End line at the bottom of the
            // procedure.
            int p = 0;
            while (n < Lines_Per_File) {
                const std::string proc = "Step" + std::to_string(p);
                switch (p % 4) {
                case 0: line("Private Sub " + proc + "(ByVal Value As Long)"); break;
                case 1: line("Public Function " + proc + "(Text As String) As String"); break;
                case 2: line("Public Property Get " + proc + "() As Long"); break;
                default: line("Sub " + proc + "()"); break;
                }
                // Stopping one short of the limit leaves room for the End line, so a cut procedure
                // still closes.
                for (int k = 0; k < 20 && n < Lines_Per_File - 1; ++k) {
                    switch (k % 5) {
                    case 0: line("    ' keep the running total of every value seen so far"); break;
                    case 1: line("    If Value > Counter Then Counter = Value"); break;
                    case 2: line("    For Index = 1 To Value: Total = Total + Index: Next"); break;
                    case 3: line("    Call Report(\"Sub value\", Counter)"); break;
                    default: line("    Text = Text & Format$(Counter, \"0.00\")"); break;
                    }
                }
                line(p % 4 == 1 ? "End Function" : p % 4 == 2 ? "End Property" : "End Sub");
                ++p;
            }
            // Sums to 500 × 900 = 450,000, reported as the "lines" counter.
            lines += n;
            // Binary mode writes the CRLF endings unchanged on every platform.
            std::ofstream(root + "/" + file, std::ios::binary) << text;
        }
        vbp = root + "/Bench.vbp";
        std::ofstream(vbp, std::ios::binary) << project;
    }
};

void BM_Project_Load(benchmark::State& state)
{
    Bench::Start_Application("project_load");
    // Generated on the first call only, and before the timed loop, so writing files is not
    // measured.
    static Generated_Project project;
    Install_Scripted_Dialogs();
    // The .vbp lists bare file names, so the project's folder is made current first.
    Files::Change_Folder(Files::Folder_Of(project.vbp));
    // The main window's tree shows the model as it fills, and its bar the progress.
    Forms::FrmMain();
    CodeAnalysis reader;
    reader.Progress = &Main_Window_Progress();
    for (auto _ : state) {
        // Each iteration reads the whole project again. Keeping the tree's count observed stops
        // the load from being optimised away.
        reader.FirstProcess(project.vbp);
        benchmark::DoNotOptimize(Project().Tree.Count());
    }
    const double lines = static_cast<double>(project.lines);
    state.counters["lines"] = lines;
    state.counters["nodes"] = Project().Tree.Count();
    // kIsRate divides by elapsed time: for example, 3 loads in 1.5 s give 1,350,000 / 1.5 =
    // 900,000 lines per second.
    state.counters["lines_per_s"] = benchmark::Counter(lines * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
    state.counters["peak_MB"] = Bench::Peak_MB();
}
// Loads are repeated until at least two seconds have been measured.
BENCHMARK(BM_Project_Load)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace


int main(int argc, char** argv) { return Bench::Run(argc, argv); }

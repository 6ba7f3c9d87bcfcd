// Laying out a large generated project to stored pages: 500 files, about 450,000 lines
// with every control structure, on letter paper at 100 percent; and the same project with
// its comments and strings in Big5, laid out in code page 950. Reports lines per second,
// the pages stored and the peak memory of the process. A third project of 2,000 small
// files measures what the number of files costs: reading it into the tree with the project
// reader, and laying it out, which finds each file node's source file and opens it.
#include <benchmark/benchmark.h>

#include "Bench_Project.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "platform/Code_Page.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "project/CodeAnalysis.h"
#include "project/Project_Model.h"

#include <QGuiApplication>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The folders of the generated projects, removed at the end.
std::vector<fs::path>& Made_Folders()
{
    static std::vector<fs::path> folders;
    return folders;
}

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
    Made_Folders().push_back(p.Folder);
    Bench::For_Each_Module(
        [&p](const std::string&, const std::string& file, bool, const std::vector<std::string>& lines) {
            p.Lines += lines.size();
            std::ofstream(p.Folder / file, std::ios::binary | std::ios::trunc) << Generator::Join_Crlf(lines);
            p.Host.Add_File(file);
        },
        script);
    return p;
}

Project_Files& Generated()
{
    static Project_Files project = [] {
        return Generate(Generator::Script::Western);
    }();
    return project;
}

// The same project with its comments and strings in Traditional Chinese (Big5).
Project_Files& Generated_Big5()
{
    static Project_Files project = [] {
        return Generate(Generator::Script::Big5);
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

// Lays the project out on letter paper, once an iteration, through the host installed;
// the number of pages of the last run.
size_t Lay_Out_Runs(benchmark::State& state)
{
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
    return pages;
}

void Layout_Project(benchmark::State& state, Project_Files& p)
{
    Project().reset();
    for (const auto& n : p.Host.Nodes)
        Project().Source_Paths.push_back((p.Folder / n.Text).string());
    Install_Listing_Host(&p.Host);
    const size_t pages = Lay_Out_Runs(state);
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

// 2,000 source files of about 60 lines each, one form in four, one module in ten in a
// folder of its own under a name that a file of the main folder has too. Loaded through
// the project reader, so the tree holds the nodes (keys, procedures) a user's open makes.
constexpr int Many_Files = 2000;

struct Many_Files_Project {
    fs::path Folder;
    size_t Lines = 0;
};

// The listing engine's view of the project model's tree.
class Model_Host : public Listing_Host {
public:
    int Node_Count() override { return Project().Tree.Count(); }
    const Tree_Node& Node(int index) override { return Project().Tree.Nodes(index); }
};

Many_Files_Project& Many_Files_Generated()
{
    static Many_Files_Project project = [] {
        Many_Files_Project p;
        char pattern[] = "/tmp/tamberlox-layout-many-XXXXXX";
        p.Folder = mkdtemp(pattern);
        Made_Folders().push_back(p.Folder);
        fs::create_directory(p.Folder / "Shared");
        Generator::Random r(33);
        std::string vbp = "Type=Exe\r\n";
        for (int i = 0; i < Many_Files; ++i) {
            const bool form = i % 4 == 0;
            const bool shared = i % 10 == 5;
            // A shared module takes the name of the main folder's module before it.
            const std::string name = (form ? "frmMany" : "modMany") + std::to_string(shared ? i - 2 : i);
            const std::string file = name + (form ? ".frm" : ".bas");
            const std::string item = shared ? "Shared\\" + file : file;
            const std::vector<std::string> lines = Generator::Module(r, name, 60, form);
            p.Lines += lines.size();
            std::ofstream(p.Folder / (shared ? "Shared/" + file : file), std::ios::binary | std::ios::trunc)
                << Generator::Join_Crlf(lines);
            vbp += form ? "Form=" + item + "\r\n" : "Module=" + name + "; " + item + "\r\n";
        }
        std::ofstream(p.Folder / "Many.vbp", std::ios::binary | std::ios::trunc) << vbp;
        return p;
    }();
    return project;
}

// Reads the 2,000-file project into the project model, as the open command does; false when
// it did not load.
bool Load_Many_Files()
{
    Many_Files_Project& p = Many_Files_Generated();
    Project().reset();
    const std::string before = Files::Current_Folder();
    Files::Change_Folder(p.Folder.string());
    CodeAnalysis reader;
    reader.FirstProcess((p.Folder / "Many.vbp").string());
    Files::Change_Folder(before);
    return Project().Tree.Count() > Many_Files;
}

// Reading the 2,000-file project into the tree: each file is read once and told from the
// files named before it.
void BM_Load_Many_Files(benchmark::State& state)
{
    Many_Files_Generated();
    for (auto _ : state)
        if (!Load_Many_Files())
            state.SkipWithError("the project did not load");
    state.counters["files"] = Many_Files;
    state.counters["nodes"] = Project().Tree.Count();
    Project().reset();
}

BENCHMARK(BM_Load_Many_Files)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Laying out the 2,000-file project, every node marked, after one load.
void BM_Layout_Many_Files(benchmark::State& state)
{
    Many_Files_Project& p = Many_Files_Generated();
    if (!Load_Many_Files()) {
        state.SkipWithError("the project did not load");
        return;
    }
    Tree_Model& tree = Project().Tree;
    for (int i = 1; i <= tree.Count(); ++i)
        if (!Is_Marked(tree.Nodes(i)))
            tree.Set_Image(i, tree.Nodes(i).Image + 1);
    Model_Host host;
    Install_Listing_Host(&host);
    const size_t pages = Lay_Out_Runs(state);
    Install_Listing_Host(nullptr);
    Project().reset();
    state.counters["files"] = Many_Files;
    state.counters["lines"] = static_cast<double>(p.Lines);
    state.counters["pages"] = static_cast<double>(pages);
}

BENCHMARK(BM_Layout_Many_Files)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const fs::path& folder : Made_Folders())
        fs::remove_all(folder);
    return 0;
}

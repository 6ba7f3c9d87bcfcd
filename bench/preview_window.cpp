// The preview window on a large generated project: 500 source files, about 450,000 lines
// with every control structure, all marked. Measures the layout pass alone, drawing one
// stored page, opening the preview (its load lays the listing out and draws page 1), and
// then a zoom change and a page turn in the open window, which only draw stored pages.
#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTemporaryDir>

#include <string>

#include "Bench_Project.h"
#include "app/Main_Window_Host.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "output/frmPrint_Preview.h"
#include "pages/Page_Services.h"
#include "platform/Toolbar.h"
#include "settings/Print_Settings.h"

namespace {

struct Marked_Project {
    QTemporaryDir program;
    QTemporaryDir sources;
    long lines = 0;

    Marked_Project()
    {
        const std::string root = sources.path().toStdString();
        lines = Bench::Write_Project(root);
        Bench::Open_Marked(program.path().toStdString(), root + "/Bench.vbp");
    }
};

Marked_Project& Project_Once()
{
    Bench::Start_Application("preview_window");
    static Marked_Project project;
    return project;
}

// The preview loaded on pages laid out once, for the steps that only draw.
frmPrint_Preview& Loaded_Preview()
{
    Project_Once();
    if (!Forms::frmPrint_Preview_Exists()) Settings().Layout_Changed = -1;
    return Forms::frmPrint_Preview();
}

void BM_Layout_Pass(benchmark::State& state)
{
    Marked_Project& project = Project_Once();
    frmPrint_Preview& form = Loaded_Preview();
    for (auto _ : state) {
        form.cboMagnify->setCurrentIndex(3);
        Settings().Layout_Changed = -1;
        Listing().Layout_Picture = &form.Picture1;
        Use_Main_Window_Host();
        Printing::Build_Listing();
    }
    state.counters["lines"] = double(project.lines);
    state.counters["pages"] = frmPrint_Preview::Page_Count();
}
BENCHMARK(BM_Layout_Pass)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Draw_One_Page(benchmark::State& state)
{
    frmPrint_Preview& form = Loaded_Preview();
    form.cboMagnify->setCurrentIndex(3);
    auto& L = Listing();
    int page = 1;
    for (auto _ : state) {
        form.Picture1.Cls();
        L.Current_Page = page;
        std::string text = L.PageArray[size_t(page)];
        Printing::Feed_PageArray(text);
        page = page % frmPrint_Preview::Page_Count() + 1;
    }
}
BENCHMARK(BM_Draw_One_Page)->Unit(benchmark::kMillisecond);

void BM_Open_Preview(benchmark::State& state)
{
    Project_Once();
    for (auto _ : state) {
        Forms::Unload_frmPrint_Preview();
        Settings().Layout_Changed = -1;
        benchmark::DoNotOptimize(Forms::frmPrint_Preview().Shown_Pages.size());
    }
    state.counters["pages"] = frmPrint_Preview::Page_Count();
}
BENCHMARK(BM_Open_Preview)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Zoom_Change(benchmark::State& state)
{
    frmPrint_Preview& form = Loaded_Preview();
    int index = 0;
    for (auto _ : state) {
        form.cboMagnify->setCurrentIndex(index);
        index = (index + 1) % 4;
    }
}
BENCHMARK(BM_Zoom_Change)->Unit(benchmark::kMillisecond);

void BM_Page_Turn(benchmark::State& state)
{
    frmPrint_Preview& form = Loaded_Preview();
    form.cboMagnify->setCurrentIndex(3);
    for (auto _ : state) {
        if (form.Toolbar1->Enabled("Next"))
            form.Toolbar1_ButtonClick("Next");
        else
            form.Toolbar1_ButtonClick("First");
    }
}
BENCHMARK(BM_Page_Turn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::Run(argc, argv, [] { Forms::Unload_frmPrint_Preview(); });
}

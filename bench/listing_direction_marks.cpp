// Laying out a Hebrew comment (code page 1255) of N characters and drawing its pages again
// as the preview does, for N = 1,000 to 8,000: the direction marks right to left and left
// to right in turn (0xFE 0xFD ...), each a run of its own that the line's order cuts and
// reverses, with and without blanks between them; and ordinary Hebrew words of the same
// length, to 32,000, for comparison. The marks' time should grow in proportion to N (the
// complexity reported is fitted to N) and stay near the ordinary words' at each N. (Each
// wrapped line of a long right-to-left comment is stored and ordered with the text of the
// whole comment around it: there the time grows faster than N once the comment fills
// pages.)
#include <benchmark/benchmark.h>

#include "Bench_Project.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "pages/Page_Services.h"
#include "platform/Code_Page.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "project/Project_Model.h"

namespace {

// N marks, RLM and LRM in turn, with a blank after every `every` of them (0: none).
std::string Marks(size_t n, size_t every)
{
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += i % 2 == 0 ? '\xFE' : '\xFD';
        if (every && (i + 1) % every == 0)
            s += ' ';
    }
    return s;
}

// Hebrew words of two to seven letters (alef to tav), one blank between them, N bytes.
std::string Hebrew_Words(size_t n)
{
    std::string s;
    Generator::Random r(47);
    while (s.size() < n) {
        if (!s.empty())
            s += ' ';
        const int letters = 2 + r.Below(6);
        for (int i = 0; i < letters; ++i)
            s += static_cast<char>(0xE0 + r.Below(27));
    }
    s.resize(n);
    return s;
}

void Lay_Out_Comment(benchmark::State& state, const std::string& comment)
{
    Code_Page::Set_Active(1255);
    Bench::One_Module module("Sub Go()\r\n    ' " + comment + "\r\nEnd Sub\r\n", "tamberlox-marks-bench");
    Picture_Surface& picture = module.picture;
    size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        module.Prepare();
        state.ResumeTiming();
        Printing::Build_Listing();
        // Every stored page drawn again, as the preview draws it.
        for (size_t page = 1; page < Listing().PageArray.size(); ++page) {
            picture.Cls();
            Listing().Current_Page = int(page);
            std::string text = Listing().PageArray[page];
            Printing::Feed_PageArray(text);
        }
        state.PauseTiming();
        if (Listing().Run_Failed)
            state.SkipWithError("the layout run failed");
        pages = Listing().PageArray.size() - 1;
        state.ResumeTiming();
    }
    Code_Page::Set_Active(1252);
    state.SetComplexityN(state.range(0));
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_Layout_Marks(benchmark::State& state) { Lay_Out_Comment(state, Marks(size_t(state.range(0)), 0)); }
void BM_Layout_Marks_Blanks(benchmark::State& state) { Lay_Out_Comment(state, Marks(size_t(state.range(0)), 2)); }
void BM_Layout_Hebrew_Words(benchmark::State& state)
{
    Lay_Out_Comment(state, Hebrew_Words(size_t(state.range(0))));
}

BENCHMARK(BM_Layout_Marks)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Complexity();
BENCHMARK(BM_Layout_Marks_Blanks)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Complexity();
BENCHMARK(BM_Layout_Hebrew_Words)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime()->Complexity();

} // namespace

int main(int argc, char** argv)
{
    Bench::Start_Application("listing_direction_marks");
    return Bench::Run(argc, argv);
}

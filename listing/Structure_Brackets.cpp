// Structure brackets: while a stored page is drawn again, every open control structure is
// marked in the left margin by a tick at its opening, middle and closing lines, a vertical
// line joining them and a red arrow on an Exit Do or Exit For line.
#include "listing/Printing.h"
#include "listing/Replay.h"
#include "listing/Sheet_Geometry.h"
#include "listing/Listing_State.h"
#include "settings/Print_Settings.h"
#include "platform/ErrorReport.h"
#include "platform/Printer.h"
#include "platform/Surface.h"
#include "platform/VbStrings.h"
#include <algorithm>
#include <string_view>

namespace Printing {

namespace {

struct Bracket_Pen {
    bool drawn = false;
    long color = 0;
    int width = 1;
};

// The pen of a structure kind: drawn when its box or All Control Structures is ticked, in
// the kind's own colour and width; Begin blocks always, in black and 1 wide.
Bracket_Pen Pen_Of(std::string_view name)
{
    const auto& S = Print_Settings();
    auto kind = [&S](int check, long color, int width) {
        Bracket_Pen pen;
        pen.drawn = check == 1 || S.Brack_All_Check == 1;
        pen.color = color;
        pen.width = width;
        return pen;
    };
    // The kinds' names, measured once.
    static const std::string_view If(Brack_If), Do(Brack_Do), Case(Brack_Case), While(Brack_While),
        ForNext(Brack_ForNext), With(Brack_With), Begin(Brack_Begin);
    if (name == If) return kind(S.Brack_If_Check, S.Brack_If_Color, S.Brack_If_Width);
    if (name == Do) return kind(S.Brack_Do_Check, S.Brack_Do_Color, S.Brack_Do_Width);
    if (name == Case) return kind(S.Brack_Case_Check, S.Brack_Case_Color, S.Brack_Case_Width);
    if (name == While) return kind(S.Brack_While_Check, S.Brack_While_Color, S.Brack_While_Width);
    if (name == ForNext) return kind(S.Brack_ForNext_Check, S.Brack_ForNext_Color, S.Brack_ForNext_Width);
    if (name == With) return kind(S.Brack_With_Check, S.Brack_With_Color, S.Brack_With_Width);
    Bracket_Pen pen;
    pen.drawn = name == Begin;
    return pen;
}

// A monochrome printer draws everything black.
bool All_Black()
{
    return Listing().Printing_Page && Printer().ColorMode() == 1;
}

// Line width of a kind on the device: it follows the zoom (at least one pixel). The
// printer counts DrawWidth in screen pixels itself, so a bracket keeps on paper the width
// it has on the screen at 100 percent.
int Device_Width(int width)
{
    const long w = Vb::Round_Even(width * Listing().Zoom);
    return w < 1 ? 1 : static_cast<int>(w);
}

// The slot of a level in the per-level positions; the arrays grow with the stack.
double& Slot(std::vector<double>& v, int level)
{
    if (level < 0)
        level = 0;
    if (static_cast<size_t>(level) >= v.size())
        v.resize(static_cast<size_t>(level) + 1);
    return v[static_cast<size_t>(level)];
}

double Level_X(int level)
{
    const auto& L = Listing();
    // Levels past the deepest indented one share the bracket of the level above the text.
    if (level >= L.Deepest_Indent_Level && L.Deepest_Indent_Level > 0)
        level = L.Deepest_Indent_Level - 1;
    return L.Left_Margin_Twips + Indentation(level) + (Right_Hand_Page() ? L.Right_Half_X : 0);
}

// Draws the vertical a level has kept back, if any.
void Draw_Pending(Surface* dev, Listing_Group::Bracket_Vertical& v)
{
    if (!v.pending)
        return;
    v.pending = false;
    const int width = dev->DrawWidth;
    const long color = dev->ForeColor;
    dev->DrawWidth = v.width;
    dev->Line(v.x, v.bottom, v.x, v.top, v.color);
    dev->DrawWidth = width;
    dev->ForeColor = color;
}

Listing_Group::Bracket_Vertical& Pending_Of(int level)
{
    auto& v = Listing().Bracket_Pending;
    if (level < 0)
        level = 0;
    if (static_cast<size_t>(level) >= v.size())
        v.resize(static_cast<size_t>(level) + 1);
    return v[static_cast<size_t>(level)];
}

// One structure's bracket on `dev`; `black` when every colour is drawn black.
void Draw_Bracket(Surface* dev, bool black, int state, std::string_view name, int level)
{
    auto& L = Listing();
    auto Device_Color = [black](long color) { return black ? 0 : color; };
    const double y0 = dev->CurrentY;
    try {
        const auto& S = Print_Settings();
        const double z = L.Zoom;
        const double m = L.Line_Mid_Y;
        const double step = S.Brack_Indent * L.Indent_Unit;
        const Bracket_Pen pen = Pen_Of(name);
        if (!pen.drawn) {
            L.Body_Top_Y = m;
            return;
        }
        dev->DrawWidth = Device_Width(pen.width);
        const long color = Device_Color(pen.color);
        dev->ForeColor = color;
        const int inner = L.Bracket_Level;
        if (state == 1 || state == 2 || state == 4) {
            L.Text_Start_X -= 85 * z;
            const double left = L.Text_Start_X - (step - 85 * z);
            dev->Line(L.Text_Start_X, m, left, m, color);
            Slot(L.Bracket_X, inner) = left;
            if (state == 1)
                Slot(L.Bracket_Top_Y, inner) = m;
            if (Slot(L.Bracket_Top_Y, inner) == 0)
                Slot(L.Bracket_Top_Y, inner) = y0;
            if (!L.Bracket_Tick_Pending)
                L.Body_Top_Y = m;
            L.Bracket_Drawn = -1;
            if (L.Bracket_Tick_Pending) {
                const double top = state == 1 ? L.Body_Top_Y : Slot(L.Bracket_Top_Y, inner);
                auto& v = Pending_Of(inner);
                // The whole vertical covers what the level kept back.
                if (v.pending && !(v.x == left && v.top == top && v.bottom <= m))
                    Draw_Pending(dev, v);
                v.pending = false;
                dev->Line(left, top, left, m, color);
                L.Bracket_Tick_Pending = 0;
            }
        } else if (state == 3) {
            int target = -1;
            for (int t = inner; t >= 0; --t) {
                if (!L.Exit_Word.empty() && L.Bracket_Stack[t].find(L.Exit_Word) != std::string::npos) {
                    target = t;
                    break;
                }
            }
            if (target >= 0) {
                L.Text_Start_X -= 85 * z;
                if (Slot(L.Bracket_X, target) == 0)
                    Slot(L.Bracket_X, target) = Level_X(target);
                const long red = Device_Color(255);
                dev->DrawWidth = 1;
                dev->ForeColor = red;
                const double b = Slot(L.Bracket_X, target);
                dev->Line(L.Text_Start_X, m, b - 190 * z, m, red);
                dev->Line(b - 190 * z, m, b - 90 * z, m - 80 * z, red);
                dev->Line(b - 180 * z, m, b - 80 * z, m + 80 * z, red);
                L.Bracket_Stack[inner].back() = '5';
            }
        } else if (state == 5) {
            if (Slot(L.Bracket_Top_Y, level) == 0)
                Slot(L.Bracket_Top_Y, level) = y0;
            if (Slot(L.Bracket_X, level) == 0)
                Slot(L.Bracket_X, level) = Level_X(level);
            const double x = Slot(L.Bracket_X, level);
            const double top = Slot(L.Bracket_Top_Y, level);
            // The vertical grows with each line and is drawn once, from its top to the
            // lowest line it reached.
            auto& v = Pending_Of(level);
            if (v.pending && (v.x != x || v.top != top || v.color != color || v.width != dev->DrawWidth))
                Draw_Pending(dev, v);
            if (!v.pending) {
                v = Listing_Group::Bracket_Vertical{true, x, top, m, color, dev->DrawWidth};
            } else if (m > v.bottom) {
                v.bottom = m;
            }
            dev->CurrentY = y0;
            if (level == inner)
                L.Body_Top_Y = m;
            if (L.Close_At_Page_End)
                dev->Line(x, L.Line_Bottom_Y, x, Slot(L.Bracket_Top_Y, level), color);
        }
    } catch (const VbError& e) {
        Report_Error(e, "Printing.Print_Bracket");
    } catch (const std::exception& e) {
        Report_Error(e, "Printing.Print_Bracket");
    }
    dev->CurrentY = y0;
}

} // namespace

void Draw_Kept_Brackets()
{
    auto& L = Listing();
    Trap_Errors("Printing.Print_Brackets", [&] {
        Surface* dev = Replay_Device();
        if (!dev) {
            L.Bracket_Pending.clear();
            return;
        }
        for (auto& v : L.Bracket_Pending)
            Draw_Pending(dev, v);
        L.Bracket_Pending.clear();
    });
}

void Print_Bracket(int state, const std::string& name, int level)
{
    Surface* dev = Replay_Device();
    if (!dev)
        return;
    Draw_Bracket(dev, All_Black(), state, name, level);
}

void Close_Open_Brackets()
{
    auto& L = Listing();
    Trap_Errors("Printing.Close_Open_Brackets", [&] {
        Surface* dev = Replay_Device();
        const auto& S = Print_Settings();
        if (dev && S.Brack_Indent > 0 && L.Bracket_Level >= 0) {
            const bool black = All_Black();
            const long kept = black ? 0 : dev->ForeColor;
            const double y0 = dev->CurrentY;
            const double z = L.Zoom;
            const double tick = S.Brack_Indent * L.Indent_Unit - 85 * z;
            const double m = L.Line_Mid_Y;
            for (int i = std::min<int>(L.Bracket_Level, static_cast<int>(L.Bracket_Stack.size()) - 1); i >= 0; --i) {
                const std::string& item = L.Bracket_Stack[i];
                if (item.empty())
                    continue;
                const Bracket_Pen pen = Pen_Of(std::string_view(item).substr(0, item.size() - 1));
                if (!pen.drawn)
                    continue;
                if (Slot(L.Bracket_X, i) == 0)
                    Slot(L.Bracket_X, i) = Level_X(i);
                const double x = Slot(L.Bracket_X, i);
                const long color = black ? 0 : pen.color;
                dev->DrawWidth = Device_Width(pen.width);
                dev->ForeColor = color;
                if (Slot(L.Bracket_Top_Y, i) != 0)
                    dev->Line(x, Slot(L.Bracket_Top_Y, i), x, m, color);
                dev->Line(x, m, x + tick, m, color);
            }
            dev->ForeColor = kept;
            dev->CurrentY = y0;
        }
        for (int i = 0; i <= L.Bracket_Level; ++i) {
            Slot(L.Bracket_X, i) = 0;
            Slot(L.Bracket_Top_Y, i) = 0;
        }
        Clear_Brackets();
        L.Bracket_Tick_Pending = 0;
        L.Closing_Line = 0;
        L.Close_After_Line = 0;
        L.Single_Line_Pending = 0;
    });
}

void Print_Brackets()
{
    auto& L = Listing();
    Trap_Errors("Printing.Print_Brackets", [&] {
        Surface* dev = Replay_Device();
        if (!dev || L.Bracket_Level < 0)
            return;
        const bool black = All_Black();
        const long kept = black ? 0 : dev->ForeColor;
        for (int i = 0; i <= L.Bracket_Level; ++i) {
            const std::string& item = L.Bracket_Stack[i];
            if (item.empty())
                continue;
            const int state = item.back() - '0';
            // Past the deepest indented level the brackets share one column: the outer one
            // of them stands for the rest, which are not drawn one by one.
            if (state == 5 && i >= L.Deepest_Indent_Level && i < L.Bracket_Level)
                continue;
            Draw_Bracket(dev, black, state, std::string_view(item).substr(0, item.size() - 1), i);
        }
        dev->ForeColor = kept;
        const std::string& inner = L.Bracket_Stack[L.Bracket_Level];
        if (!inner.empty() && inner.back() == '4') {
            L.Bracket_Level -= 1;
            if (L.Bracket_Level == -1)
                L.Bracket_Tick_Pending = 0;
            L.Closing_Line = -1;
        } else if (!inner.empty()) {
            L.Bracket_Stack[L.Bracket_Level].back() = '5';
        }
    });
}

} // namespace Printing

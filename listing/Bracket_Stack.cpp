// The stack of open control structures, innermost last. Every read of the innermost item
// is guarded: a closing keyword with nothing open (a bare End statement) changes nothing.
#include "listing/Printing.h"
#include "listing/Listing_State.h"

namespace Printing {

const char* const Brack_If = "Brack_If";
const char* const Brack_Case = "Brack_Case";
const char* const Brack_Do = "Brack_Do";
const char* const Brack_While = "Brack_While";
const char* const Brack_ForNext = "Brack_ForNext";
const char* const Brack_With = "Brack_With";
const char* const Brack_Begin = "Brack_Begin";
const char* const Brack_Type = "Brack_Type";
const char* const Brack_Enum = "Brack_Enum";

void Push_Bracket(const char* name)
{
    auto& L = Listing();
    L.Bracket_Level += 1;
    // Deeper than the slots a run starts with: grow, keeping one spare slot above the
    // innermost item (the line end empties the slot just above it).
    if (static_cast<size_t>(L.Bracket_Level) + 1 >= L.Bracket_Stack.size())
        L.Bracket_Stack.resize(L.Bracket_Level + 2);
    L.Bracket_Stack[L.Bracket_Level] = std::string(name) + "1";
}

void Mark_Bracket(char digit, bool tick)
{
    auto& L = Listing();
    if (L.Bracket_Level < 0 || L.Bracket_Level >= static_cast<int>(L.Bracket_Stack.size()))
        return;
    std::string& item = L.Bracket_Stack[L.Bracket_Level];
    if (item.empty())
        item = std::string(1, digit);
    else
        item.back() = digit;
    if (tick)
        L.Bracket_Tick_Pending = -1;
}

void Pop_Bracket()
{
    auto& L = Listing();
    if (L.Bracket_Level >= 0)
        L.Bracket_Level -= 1;
}

std::string Innermost_Item()
{
    auto& L = Listing();
    if (L.Bracket_Level < 0 || L.Bracket_Level >= static_cast<int>(L.Bracket_Stack.size()))
        return std::string();
    return L.Bracket_Stack[L.Bracket_Level];
}

int Innermost_State()
{
    std::string item = Innermost_Item();
    if (item.empty())
        return 0;
    char c = item.back();
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

std::string Open_Structures(int level)
{
    auto& L = Listing();
    std::string list;
    for (int i = 0; i <= level && i < static_cast<int>(L.Bracket_Stack.size()); ++i) {
        list += L.Bracket_Stack[i];
        list += ',';
    }
    return list;
}

void Clear_Brackets()
{
    auto& L = Listing();
    L.Bracket_Stack.assign(Bracket_Stack_Slots, std::string());
    L.Bracket_Level = -1;
    L.Bracket_State = 0;
}

} // namespace Printing

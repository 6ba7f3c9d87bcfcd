// The source-format writer: each line gets the indentation of its structure level and the
// blank lines that belong before it. Only the leading indentation changes; the rest of the
// line is written exactly as it was read.
#include "listing/Printing.h"
#include "listing/Listing_State.h"
#include "settings/Print_Settings.h"
#include "platform/ErrorReport.h"
#include "platform/VbError.h"

namespace Printing {

namespace {

// The designer section of a form (its Begin ... End blocks before the code) is only
// re-indented: Visual Basic writes it itself, so no blank line is added or dropped there.
bool In_Designer_Section()
{
    auto& L = Listing();
    if (L.Procedure_Started)
        return false;
    for (int k = 0; k <= L.Bracket_Level && k < static_cast<int>(L.Bracket_Stack.size()); ++k)
        if (L.Bracket_Stack[k].compare(0, std::string(Brack_Begin).size(), Brack_Begin) == 0)
            return true;
    return false;
}

} // namespace

void Format_Append_Line(const std::string& text)
{
    auto& L = Listing();
    L.Format_Output += text;
    L.Format_Output += "\r\n";
}

void WriteWord(std::string& word, int /*index*/, const std::vector<std::string>& /*words*/)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    try {
        if (L.Line_Buffer.empty()) {
            const int blankSource = L.Blank_Source_Lines;
            L.Blank_Source_Lines = 0;
            const bool designer = In_Designer_Section();
            if (designer) {
                // the form's own blank lines, as many as there were
                L.Blank_Line_Pending = 0;
                if (!L.Format_Output.empty())
                    for (int k = 0; k < blankSource; ++k) {
                        Format_Append_Line(std::string());
                        L.Line_No += 1;
                    }
            }
            // A run of blank source lines outside every structure becomes one empty line.
            // A file does not begin with blank lines.
            if (!L.Spacing_After_Pending && L.Bracket_Level == -1 && L.Blank_Line_Pending) {
                L.Blank_Line_Pending = 0;
                if (!L.Format_Output.empty()) {
                    L.Blank_Just_Written = -1;
                    Format_Append_Line(std::string());
                    L.Line_No += 1;
                }
            }
            // After a closed structure.
            if (L.Spacing_After_Pending) {
                AdjustBlankLines(-1);
                L.Spacing_After_Pending = 0;
                L.Blank_Line_Pending = 0;
            }
            // Indentation by the innermost structure's state.
            int spaces = 0;
            bool inside = false;
            if (L.Bracket_Level >= 0) {
                L.Bracket_State = Innermost_State();
                switch (L.Bracket_State) {
                case 1:
                case 2:
                case 4:
                    inside = true;
                    if (L.Bracket_Level >= 1)
                        spaces = S.Brack_Indent * L.Bracket_Level;
                    if (L.Close_After_Line) {
                        Pop_Bracket();
                        L.Bracket_Popped = -1;
                        L.Close_After_Line = 0;
                        L.Spacing_After_Pending = -1;
                    }
                    if (designer) {
                        // no blank lines around the form's Begin blocks
                        if (L.Bracket_State == 4)
                            Pop_Bracket();
                        L.Blank_Line_Count = 0;
                    } else if (L.Bracket_State != 4) {
                        if (!L.Blank_Just_Written)
                            AdjustBlankLines(-1);
                    } else {
                        Pop_Bracket();
                        L.Spacing_After_Pending = -1;
                        AdjustBlankLines(0);
                        L.Structure_Closed = -1;
                    }
                    break;
                case 3:
                case 5:
                    inside = true;
                    spaces = S.Brack_Indent * (L.Bracket_Level + 1);
                    AdjustBlankLines(0);
                    if (L.Bracket_State == 5 && L.Close_After_Line) {
                        Pop_Bracket();
                        L.Bracket_Popped = -1;
                        L.Spacing_After_Pending = -1;
                        L.Close_After_Line = 0;
                    }
                    break;
                default:
                    break;
                }
            }
            L.Closing_Line = 0;
            L.Blank_Just_Written = 0;
            L.Line_No += 1;

            // The line itself: its own indentation goes, except for a comment line outside
            // every structure, which keeps the column it was written in.
            const std::string& source = L.Format_Source_Line ? *L.Format_Source_Line : word;
            size_t body = 0;
            if (inside || !Is_Comment_Line(source)) {
                while (body < source.size() && (source[body] == ' ' || source[body] == '\t'))
                    ++body;
            }
            if (spaces < 0)
                spaces = 0;
            L.Line_Buffer.assign(static_cast<size_t>(spaces), ' ');
            L.Line_Buffer.append(source, body, std::string::npos);
            if (L.Line_Buffer.empty())
                L.Line_Buffer = word; // nothing else to write: keep the word
        }
        if (L.In_Comment)
            L.Comment_On_Line = -1;
    } catch (const VbError& e) {
        L.Format_File_Failed = -1;
        Report_Error(e, "Printing.WriteWord");
    } catch (const std::exception& e) {
        L.Format_File_Failed = -1;
        Report_Error(e, "Printing.WriteWord");
    }
}

} // namespace Printing

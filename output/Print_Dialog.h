#pragma once
// The print dialog of the print job: preset from the program's printer and the number of
// sheets, it makes the chosen printer the program's printer, gives it the chosen copies,
// duplex setting and orientation, and hands back the chosen range.
class QWidget;

namespace Printing {

// The range and outcome the print job and the print dialog exchange. Flags hold -1 for
// true and 0 for false.
struct Print_Range_Group {
    int Sheet_Count = 0;             // highest page (portrait) or sheet (landscape) offered
    int From_Sheet = 0;              // first page or sheet chosen
    int To_Sheet = 0;                // last page or sheet chosen
    int Print_Selection = 0;         // -1 when the pages chosen in the preview are to print
    int Print_Dialog_Cancelled = 0;  // -1 from the showing of the dialog until it is confirmed

    void reset() { *this = Print_Range_Group(); }
};
Print_Range_Group& Print_Range();

// Dialog flags: Selection offered, or not.
constexpr long Print_Flags_Selection = 0x140000;
constexpr long Print_Flags_No_Selection = 0x140004;

// Shows the print dialog owned by `owner`, preset with the program's printer (its name,
// orientation and duplex setting) and the range 1 to Sheet_Count; offers Selection unless
// `flags` has 0x4 set. Cancelled: Print_Dialog_Cancelled stays -1 and nothing else
// changes. Confirmed: the chosen printer becomes the program's printer, it gets the chosen
// copies, duplex and orientation (each kept when refused), and From_Sheet, To_Sheet and
// Print_Selection take the choice (All is the whole range 1 to Sheet_Count). A run-time
// error reading the printer reaches the caller.
void Show_Print_Dialog(QWidget* owner, const long& flags);

} // namespace Printing

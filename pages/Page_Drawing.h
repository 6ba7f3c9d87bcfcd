#pragma once
// Drawing a page's frame: the header line with its rule, the footer rule with its line,
// the title page and the rows of the function index, on the preview picture or the
// printer.
#include <functional>
#include <string>

class QDate;
class QLocale;
class Surface;

namespace Printing {

// A date as the locale's short date form writes it, with Western digits, as text in the
// code page. The direction marks some locales put between its fields (Arabic writes
// "d<RLM>/M<RLM>/yyyy") are left out: the date reads day, month and year in the locale's
// order in a left-to-right line, and "15/12/2026" stays so beside right-to-left words.
std::string Date_Text(const QDate& date, const QLocale& locale);
// Today's date in the program's locale (the system's, unless another was made the
// default), as Date_Text writes it.
std::string Today_Text();
// The header text of the chosen items for the facts given: file, procedure, date, page.
std::string Header_Text(const std::string& file, const std::string& procedure, const std::string& page);
// The footer text of the chosen items, each followed by a blank, in the same order.
std::string Footer_Text(const std::string& file, const std::string& procedure, const std::string& page);

// Cuts `item` to the longest start, in whole characters, that, followed by "...", makes
// `fits` true for it; the cut is found by halving, each try measured once, so an item of
// any length costs little.
// False when even "..." alone does not fit (`item` is then "...").
bool Cut_To_Fit(std::string& item, const std::function<bool(const std::string&)>& fits);

// Draws the header line centred over the page (over the half sheet in landscape), the
// rule under it and, on a right-hand page, the divider between the two pages; leaves the
// pen under the rule. The header font must be selected on the device.
void Draw_Page_Header(Surface& device, const std::string& text);
// Draws the footer rule and the footer line under it, from the device's current Y. The
// footer font must be selected on the device.
void Draw_Page_Footer(Surface& device, const std::string& text);

// The header and footer of a stored page that is replayed, with the facts recorded for
// Current_Page (Print_Header and Print_Footer in a replay).
void Replay_Header();
void Replay_Footer();

// Centres the next text of the given width on the page (on the left half in landscape).
void Center_Line(int width);
// Sorts the function index entries and writes one row per entry, closing the last page.
void SortList();
void SelectionSortStr(int first, int last);
// Draws one function index row in three columns: name, file and page, each column at its
// own X ("name, file, page " without mark and record end).
void Align_Function_Index(std::string text);

} // namespace Printing

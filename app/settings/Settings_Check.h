#pragma once
// The limits of the values a settings file may hold. A settings file is edited by hand, or
// comes from another system: a value that the option controls cannot show, or that lies
// beyond what a user can type or choose there, is replaced by its system default, and every
// other value is kept. The records that held such a value are named to the user once.
#include <string>
#include <vector>
#include "settings/Print_Settings.h"

namespace Settings_Check {

// The sizes the font dialog offers, in points, and the size a font gets in their place.
constexpr double Smallest_Font_Size = 8;
constexpr double Largest_Font_Size = 14;
constexpr double Default_Font_Size = 10;
// Whether the font dialog offers the size.
bool Font_Size_Offered(double size);

// The largest indent and the most blank lines the Brackets tab takes (its boxes and their
// spinners go from 0 to it).
constexpr int Largest_Spacing = 3;

// The smallest and largest margin a margin box takes, by unit and orientation, and the
// margin of the system defaults in that unit.
float Smallest_Margin(bool inches);
float Largest_Margin(bool inches, bool landscape);
float Default_Margin(bool inches);

// The record as the system defaults give it on letter paper (inches, 0.5 on every side).
const Print_Settings_Record& System_Defaults();

// Replaces every value of the record that cannot be shown or used by its system default.
// Returns the numbers of the records that held one (each once, in order).
std::vector<int> Make_Usable(Print_Settings_Record& settings);

// What a settings file's record holds, in the words of the option tabs ("Code Font").
std::string Record_Topic(int record);

// The message that names the records whose values were replaced; file is the settings
// file's name.
std::string Replaced_Message(const std::string& file, const std::vector<int>& records);

// The message on loading a settings file: the first record it did not give (0 when it gave
// them all: a file that ends early or is damaged there) and the records whose values were
// replaced, in one text.
std::string Load_Message(const std::string& file, int unreadFrom, const std::vector<int>& replaced);

// Gives the fields of one record (1 to 22) their system defaults.
void Default_Record(Print_Settings_Record& settings, int record);

// Adds records to a list of record numbers, keeping it sorted and each number once.
void Note_Records(std::vector<int>& list, const std::vector<int>& records);

}

#pragma once
// The fields of the settings record in the order of the settings file: for each field its
// record number (1 to 22) and the option control that shows it. Writing and reading the
// file, taking the record from the option controls and showing it in them all walk this
// one table.
#include <variant>
#include <vector>
#include "settings/Print_Settings.h"

struct Settings_Field {
    using R = Print_Settings_Record;
    // The field: an integer (2 bytes), a long (4), a single, a text or a font (name, size,
    // bold, italic, strikethru, underline, colour).
    using Member = std::variant<int16_t R::*, int32_t R::*, float R::*, std::string R::*, Font_Setting R::*>;

    int Record;
    Member Field;
    // The object name of the option control that shows the field: a check box, an option
    // button, a text box or a font sample label. "" when no one control shows it (bracket
    // colours and widths, the keywords and their fonts).
    const char* Control;

    // Whether this entry is the field member.
    template <class T>
    bool Is(T R::*member) const
    {
        const auto* held = std::get_if<T R::*>(&Field);
        return held && *held == member;
    }
};

// Every field, in file order.
const std::vector<Settings_Field>& Settings_Fields();

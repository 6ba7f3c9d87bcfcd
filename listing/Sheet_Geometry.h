#pragma once
// Where a page stands on its sheet, and how far a structure level indents its lines.
#include "listing/Listing_State.h"
#include "settings/Print_Settings.h"

namespace Printing {

// In landscape two pages share a sheet: odd pages on its left half, even pages on its right.
// Both are false in portrait.
inline bool Left_Hand_Page()
{
    return Print_Settings().Landscape && Listing().Sheet_Page % 2 == 1;
}

inline bool Right_Hand_Page()
{
    return Print_Settings().Landscape && Listing().Sheet_Page % 2 == 0;
}

// The indentation of a structure level, in twips from the left margin.
inline double Indentation(int level)
{
    return Print_Settings().Brack_Indent * Listing().Indent_Unit * level;
}

} // namespace Printing

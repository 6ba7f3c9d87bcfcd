#pragma once
// A stored font given to a drawing surface: name, size, style and colour.
#include "settings/Print_Settings.h"

class Surface;

// Every property of the font as it is stored.
void Apply_Font(Surface& s, const Font_Setting& f);
// The same, except that a name or a size that is not set leaves the surface's own.
void Apply_Font_Where_Set(Surface& s, const Font_Setting& f);

#pragma once
// The characters the glyphs of one shaped run show, glyph by glyph, as the printer's document
// takes them (see Surface::Glyph_Texts and Pdf_Writer::Glyphs).
#include <QString>
#include <utility>
#include <vector>

struct Run_Glyph_Texts {
    // The characters each glyph shows ("" for one that shows none of its own): a glyph that
    // shows several in a right-to-left run gives them in the order they are drawn.
    std::vector<QString> shown;
    // The same in reading order, without the marks added for a reader's sake: what a glyph
    // that shows several stands for where the text is copied. Empty when not known.
    std::vector<QString> reading;
    Run_Glyph_Texts() = default;
    Run_Glyph_Texts(std::vector<QString> texts) : shown(std::move(texts)) {}
};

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
    // Where each glyph stands in the text: the first character it is drawn for (a glyph drawn
    // for none, that of the glyph before it). Empty when not known.
    std::vector<int> first_char;
    Run_Glyph_Texts() = default;
    Run_Glyph_Texts(std::vector<QString> texts) : shown(std::move(texts)) {}
};

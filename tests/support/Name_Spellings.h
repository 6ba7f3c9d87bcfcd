#pragma once
// File names of projects written on Windows, as the project spells them in its code page and
// as the disk holds them: the project's own bytes (which may happen to form UTF-8: C4 A3 is
// "ģ", C3 B0 "ð", D3 A3 "ӣ"), or the name in UTF-8, composed or decomposed, in any case of
// the letters A to Z. `shown` is the name the program shows, composed (NFC).
#include <vector>

struct Name_Spelling {
    int cp;
    const char* written;
    const char* on_disk;
    const char* shown;
};

inline const std::vector<Name_Spelling>& Name_Spellings()
{
    static const std::vector<Name_Spelling> cases = {
        {936, "\xC4\xA3\xBF\xE9" "1.bas", "\xC4\xA3\xBF\xE9" "1.bas", "模块1.bas"},
        {936, "\xC4\xA3\xBF\xE9" "1.bas", "模块1.bas", "模块1.bas"},
        {936, "\xC4\xA3.bas", "\xC4\xA3.bas", "模.bas"},
        {932, "\xC3\xB0\xCC\xDE\xD9.bas", "\xC3\xB0\xCC\xDE\xD9.bas", "ﾃｰﾌﾞﾙ.bas"},
        {932, "\xC3\xB0\xCC\xDE\xD9.bas", "ﾃｰﾌﾞﾙ.bas", "ﾃｰﾌﾞﾙ.bas"},
        {1250, "P\xD3\xA3NOC.bas", "P\xD3\xA3NOC.bas", "PÓŁNOC.bas"},
        {1250, "P\xD3\xA3NOC.bas", "PÓŁNOC.bas", "PÓŁNOC.bas"},
        {1250, "p\xD3\xA3noc.BAS", "P\xD3\xA3NOC.bas", "PÓŁNOC.bas"},
        {1251, "\xD3\xF7\xB8\xF2.bas", "Учёт.bas", "Учёт.bas"},
        {1258, "Vi\xEA\xF2t.bas", "Vi\xEA\xF2t.bas", "Việt.bas"},
        {1258, "Vi\xEA\xF2t.bas", "Việt.bas", "Việt.bas"},                 // composed (NFC)
        {1258, "Vi\xEA\xF2t.bas", "Vie\u0323\u0302t.bas", "Việt.bas"},     // decomposed (NFD)
        {1258, "Vi\xEA\xF2t.bas", "Vi\u00EA\u0323t.bas", "Việt.bas"},      // as 1258 writes it
        {1258, "VI\xEA\xF2T.BAS", "Việt.bas", "Việt.bas"},
    };
    return cases;
}

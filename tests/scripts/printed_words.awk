# The printed words of a PDF file, read from MuPDF's trace of its drawing (the first file)
# and its structured text (the second: `mutool draw -F stext`). Prints per text line that is
# no header or footer (no "Page N" on it) "LINE page x0 x1 bottom sheet-width footer-rule"
# and its text, the footer rule being the page's lowest horizontal line; and per word on it
# that matches WORDRE "WORD word size page", the size of all its characters (else MIXED).
# Sheet coordinates in points from the top left. Used by driver_long_declarations.sh.
FNR == 1 { file++ }
file == 1 && /<page / { tp++ }
file == 1 && /<stroke_path/ {
    s = match($0, /transform="[-0-9.]+ 0 0 [-0-9.]+ 0 [-0-9.]+"/)
    if (s) { split(substr($0, RSTART + 11, RLENGTH - 12), t, " "); td = t[4]; tf = t[6] }
    next
}
file == 1 && s && /<moveto/ { match($0, /y="[-0-9.]+"/); my = substr($0, RSTART + 3, RLENGTH - 4); next }
file == 1 && s && /<lineto/ {
    match($0, /y="[-0-9.]+"/); ly = substr($0, RSTART + 3, RLENGTH - 4)
    if (ly == my && td * ly + tf > rule[tp]) rule[tp] = td * ly + tf
    s = 0; next
}
file == 2 && /<page / { sp++; match($0, /width="[0-9.]+"/); W = substr($0, RSTART + 7, RLENGTH - 8) }
file == 2 && /<line / { n = 0; text = "" }
file == 2 && /<font / { match($0, /size="[^"]*"/); fs = substr($0, RSTART + 6, RLENGTH - 7) + 0 }
file == 2 && /<char / {
    split(substr($0, index($0, "quad=\"") + 6), q, /[ "]/)
    match($0, / c="[^"]*"/); c = substr($0, RSTART + 4, RLENGTH - 5)
    if (c == "&quot;") c = "\""; else if (c == "&apos;") c = "'"; else if (c == "&amp;") c = "&"
    n++; ch[n] = c; font[n] = fs; cx0[n] = q[1]; cx1[n] = q[3]; cy1[n] = q[8]; text = text c
}
file == 2 && /<\/line>/ && n {
    if (text ~ /Page [0-9]/) next
    x0 = 1e9; x1 = -1; y1 = 0
    for (i = 1; i <= n; i++) { if (cx0[i] < x0) x0 = cx0[i]; if (ch[i] != " " && cx1[i] > x1) x1 = cx1[i]; if (cy1[i] > y1) y1 = cy1[i] }
    printf "LINE %d %.1f %.1f %.1f %.1f %.1f %s\n", sp, x0, x1, y1, W, rule[sp], text
    rest = text; off = 0
    while (match(rest, WORDRE)) {
        f = font[off + RSTART]
        for (i = off + RSTART; i < off + RSTART + RLENGTH; i++) if (font[i] != f) f = "MIXED"
        printf "WORD %s %s %d\n", substr(rest, RSTART, RLENGTH), f, sp
        off += RSTART + RLENGTH - 1; rest = substr(rest, RSTART + RLENGTH)
    }
}

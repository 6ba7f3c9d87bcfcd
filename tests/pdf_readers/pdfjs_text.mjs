// Prints the text of a PDF file as Firefox's viewer (pdf.js) copies it when every page is
// selected: the text items of each page in their order, a line end after an item that ends
// a line, the whole normalized as the viewer's copy normalizes it. Several files are read in
// turn, the text of each followed by a group separator (U+001D) and a line end; one file's
// text is followed by nothing.
// Usage: node pdfjs_text.mjs FILE.pdf [FILE.pdf...]
import { readFile } from "node:fs/promises";
import { getDocument, normalizeUnicode } from "pdfjs-dist/legacy/build/pdf.mjs";

const files = process.argv.slice(2);
let all = "";
for (const file of files) {
    const data = new Uint8Array(await readFile(file));
    const pdf = await getDocument({ data, verbosity: 0, useSystemFonts: false, isEvalSupported: false }).promise;
    let out = "";
    for (let n = 1; n <= pdf.numPages; ++n) {
        const page = await pdf.getPage(n);
        const content = await page.getTextContent({ includeMarkedContent: true, disableNormalization: true });
        for (const item of content.items) {
            if (typeof item.str !== "string") continue; // (the start or end of marked content)
            out += item.str;
            if (item.hasEOL) out += "\n";
        }
        out += "\n\f";
    }
    await pdf.destroy();
    all += normalizeUnicode(out).replaceAll("\0", "");
    if (files.length > 1) all += "\x1d\n";
}
process.stdout.write(all);

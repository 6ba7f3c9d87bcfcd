// Prints the text of a PDF file as Chrome's viewer (PDFium) copies it when every page is
// selected: the text of all the characters of each page, line ends as PDFium puts them.
// Several files are read in turn, the text of each followed by a group separator (U+001D)
// and a line end; one file's text is followed by nothing.
// Usage: node pdfium_text.mjs FILE.pdf [FILE.pdf...]
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { init } from "@embedpdf/pdfium";

const require = createRequire(import.meta.url);
const wasmBinary = await readFile(require.resolve("@embedpdf/pdfium/pdfium.wasm"));
const pdfium = await init({ wasmBinary });
pdfium.PDFiumExt_Init();
const m = pdfium.pdfium;

const files = process.argv.slice(2);
let out = "";
for (const file of files) {
    const bytes = await readFile(file);
    const at = m.wasmExports.malloc(bytes.length);
    m.HEAPU8.set(bytes, at);
    const doc = pdfium.FPDF_LoadMemDocument(at, bytes.length, "");
    if (!doc) {
        process.stderr.write("PDFium cannot open " + file + "\n");
        process.exit(1);
    }
    for (let n = 0, pages = pdfium.FPDF_GetPageCount(doc); n < pages; ++n) {
        const page = pdfium.FPDF_LoadPage(doc, n);
        const text = pdfium.FPDFText_LoadPage(page);
        const count = pdfium.FPDFText_CountChars(text);
        const buffer = m.wasmExports.malloc((count + 1) * 2);
        const written = pdfium.FPDFText_GetText(text, 0, count, buffer);
        out += m.UTF16ToString(buffer, written * 2).replaceAll("\r\n", "\n").replaceAll("\0", "") + "\n\f";
        m.wasmExports.free(buffer);
        pdfium.FPDFText_ClosePage(text);
        pdfium.FPDF_ClosePage(page);
    }
    pdfium.FPDF_CloseDocument(doc);
    m.wasmExports.free(at);
    if (files.length > 1) out += "\x1d\n";
}
process.stdout.write(out);

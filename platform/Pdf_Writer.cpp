#include "platform/Pdf_Writer.h"
// The document and its pages: the file's syntax and objects, the pages' content and the thread
// that writes them, the fonts and their tables. What each glyph copies as is decided by the
// text layer (Pdf_Text_Layer.h); the embedded font programs are made by TrueType_Subset.h.
#include "platform/Pdf_Text_Layer.h"
#include "platform/TrueType_Subset.h"
#include <QGlyphRun>
#include <QLineF>
#include <QPainterPath>
#include <QRawFont>
#include <QRectF>
#include <QTransform>
#include <QString>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>
#include <libdeflate.h>
#include <locale.h>

namespace {

// The bytes of a page's content, written in place: a page is tens of thousands of small
// numbers and strings, and a string's own append costs more than the bytes.
class Byte_Buffer {
public:
    char* Room(size_t n)
    {
        if (used_ + n > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, used_ + n + 4096));
        return bytes_.data() + used_;
    }
    void Advance(size_t n) { used_ += n; }
    void append(const char* s, size_t n)
    {
        char* at = Room(n);
        for (size_t i = 0; i < n; ++i) at[i] = s[i];
        used_ += n;
    }
    Byte_Buffer& operator+=(char c)
    {
        *Room(1) = c;
        ++used_;
        return *this;
    }
    Byte_Buffer& operator+=(const char* s)
    {
        append(s, std::strlen(s));
        return *this;
    }
    Byte_Buffer& operator+=(const std::string& s)
    {
        append(s.data(), s.size());
        return *this;
    }
    size_t size() const { return used_; }
    bool Ends_With(const char* s) const
    {
        const size_t n = std::strlen(s);
        return used_ >= n && std::memcmp(bytes_.data() + used_ - n, s, n) == 0;
    }
    // Drops what was written from `n` bytes on.
    void Truncate(size_t n) { used_ = std::min(used_, n); }
    // The bytes written, which leave the buffer empty.
    std::string Take()
    {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    std::string bytes_;
    size_t used_ = 0;
};

// ---- Numbers and strings of the file ----------------------------------------------------

// A number with at most `decimals` decimals (0 to 4), without trailing zeros.
template <class Out>
void Put_Number(Out& out, double v, int decimals = 2)
{
    static const double scale[] = {1, 10, 100, 1000, 10000, 100000};
    // Rounded half away from zero (as Rounded rounds with two decimals).
    const long long n = std::llround(v * scale[decimals]);
    unsigned long long u = static_cast<unsigned long long>(n < 0 ? -n : n);
    char buf[32];
    char* const end = buf + sizeof buf;
    char* at = end;
    // The decimals, from the last, leaving out trailing zeros.
    bool digits = false;
    for (int i = 0; i < decimals; ++i) {
        const int d = int(u % 10);
        u /= 10;
        if (d != 0 || digits) {
            *--at = char('0' + d);
            digits = true;
        }
    }
    if (digits) *--at = '.';
    do {
        *--at = char('0' + u % 10);
        u /= 10;
    } while (u > 0);
    if (n < 0) *--at = '-';
    out.append(at, size_t(end - at));
}

// A number as Put_Number writes it with two decimals.
double Rounded(double v)
{
    return double(std::llround(v * 100)) / 100;
}

template <class Out>
void Put_Int(Out& out, long long v)
{
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    out.append(buf, size_t(end - buf));
}

template <class Out>
void Put_Hex4(Out& out, unsigned v)
{
    static const char digits[] = "0123456789ABCDEF";
    out += digits[(v >> 12) & 15];
    out += digits[(v >> 8) & 15];
    out += digits[(v >> 4) & 15];
    out += digits[v & 15];
}

// True for a byte a literal string holds as it is.
inline bool Plain_Byte(unsigned char c)
{
    return c != '(' && c != ')' && c != '\\' && c != '\r';
}

// A byte of a PDF literal string: as it is, or escaped when it would end or escape the
// string; a carriage return is written as \r (a reader would take a bare one for a line end).
template <class Out>
void Put_Literal_Byte(Out& out, unsigned char c)
{
    switch (c) {
    case '(': out += "\\("; break;
    case ')': out += "\\)"; break;
    case '\\': out += "\\\\"; break;
    case '\r': out += "\\r"; break;
    default: out += char(c);
    }
}

void Put_Text_String(std::string& out, const std::string& text)
{
    // Latin-1 text is written as is; anything else as UTF-16 with its mark.
    const QString s = QString::fromUtf8(text);
    bool latin = true;
    for (QChar c : s)
        if (c.unicode() > 0xFF) latin = false;
    out += '(';
    if (latin) {
        for (QChar c : s) Put_Literal_Byte(out, static_cast<unsigned char>(c.unicode()));
    } else {
        out += "\xFE\xFF";
        for (QChar c : s) {
            Put_Literal_Byte(out, static_cast<unsigned char>(c.unicode() >> 8));
            Put_Literal_Byte(out, static_cast<unsigned char>(c.unicode() & 0xFF));
        }
    }
    out += ')';
}

// A colour as a monochrome document gives it: white stays white (the paper), every other
// colour is black, so that coloured text and lines print as solid as black ones.
double Monochrome_Of(long c)
{
    return (c & 0xFFFFFF) == 0xFFFFFF ? 1.0 : 0.0;
}

// Deflated data in the zlib format a FlateDecode stream holds; empty when it cannot be made.
std::string Compressed(const std::string& data)
{
    // The fastest level: page content is small and repetitive, and compresses well at it.
    struct Compressor {
        libdeflate_compressor* c = libdeflate_alloc_compressor(1);
        ~Compressor() { libdeflate_free_compressor(c); }
    };
    thread_local Compressor compressor;
    if (!compressor.c) return std::string();
    std::string out(libdeflate_zlib_compress_bound(compressor.c, data.size()), '\0');
    const size_t size = libdeflate_zlib_compress(compressor.c, data.data(), data.size(), out.data(), out.size());
    if (size == 0) return std::string();
    out.resize(size);
    return out;
}

// ---- Faces ------------------------------------------------------------------------------

// A face embedded in the document: what the text layer keeps of it, and how the document
// names it and draws it.
struct Face : Face_Text {
    explicit Face(const QRawFont& raw) : Face_Text(raw) {}
    int number = 0;            // /F<number>
    bool bold = false, italic = false; // what the face itself is
    std::string name;          // PostScript-like name for the file
    // A face set from its outlines is a set of Type 3 fonts ("parts") of up to 255 glyphs
    // each: the glyphs of each part (code 1 first), each glyph's part and code, and its
    // outline in thousandths of an em.
    std::vector<std::vector<unsigned>> parts;
    std::map<unsigned, std::pair<int, int>> codes;
    std::map<unsigned, std::string> outlines;
    QRectF bounds; // of the outlines drawn, in thousandths of an em

    std::pair<int, int> Code_Of(unsigned g)
    {
        auto found = codes.find(g);
        if (found != codes.end()) return found->second;
        if (parts.empty() || parts.back().size() >= 255) parts.emplace_back();
        parts.back().push_back(g);
        const std::pair<int, int> code(int(parts.size()) - 1, int(parts.back().size()));
        codes.emplace(g, code);
        return code;
    }

    // A glyph's outline for its Type 3 procedure: y upwards, a thousand units to the em.
    const std::string& Outline(unsigned g)
    {
        auto found = outlines.find(g);
        if (found != outlines.end()) return found->second;
        std::string ops;
        const double k = 1000.0 / upem;
        QPainterPath path = design.pathForGlyph(g);
        path = QTransform(k, 0, 0, -k, 0, 0).map(path);
        bounds = bounds.united(path.boundingRect());
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo()) {
                if (i > 0) ops += "h ";
                Put_Number(ops, e.x), ops += ' ', Put_Number(ops, e.y), ops += " m ";
            } else if (e.isLineTo()) {
                Put_Number(ops, e.x), ops += ' ', Put_Number(ops, e.y), ops += " l ";
            } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
                const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
                Put_Number(ops, e.x), ops += ' ', Put_Number(ops, e.y), ops += ' ';
                Put_Number(ops, c2.x), ops += ' ', Put_Number(ops, c2.y), ops += ' ';
                Put_Number(ops, end.x), ops += ' ', Put_Number(ops, end.y), ops += " c ";
                i += 2;
            }
        }
        if (!ops.empty()) ops += "h f\n";
        return outlines.emplace(g, ops).first->second;
    }
};

// The Unicode of each code of a font: codes of two bytes (glyph numbers) or of one.
std::string Unicode_CMap(const std::vector<std::pair<unsigned, QString>>& pairs, bool twoBytes)
{
    auto code = [&](std::string& s, unsigned c) {
        std::string hex;
        Put_Hex4(hex, c);
        s += twoBytes ? hex : hex.substr(2);
    };
    std::string s =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n";
    s += twoBytes ? "<0000> <FFFF>\n" : "<00> <FF>\n";
    s += "endcodespacerange\n";
    for (size_t i = 0; i < pairs.size(); i += 100) {
        const size_t n = std::min<size_t>(100, pairs.size() - i);
        Put_Int(s, long(n));
        s += " beginbfchar\n";
        for (size_t k = i; k < i + n; ++k) {
            s += '<';
            code(s, pairs[k].first);
            s += "> <";
            for (QChar c : pairs[k].second) Put_Hex4(s, c.unicode());
            s += ">\n";
        }
        s += "endbfchar\n";
    }
    s += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return s;
}

std::string Name_Of(const QRawFont& f)
{
    std::string name;
    for (QChar c : f.familyName() + f.styleName()) {
        const ushort u = c.unicode();
        if (u > 32 && u < 127 && !std::strchr("()<>[]{}/%#", char(u))) name += char(u);
    }
    return name.empty() ? std::string("Font") : name;
}
} // namespace

// ---- The document -----------------------------------------------------------------------

namespace {

// What the content of the page being drawn has set so far: the text object and the
// graphics state that the next operators build on.
struct Text_State {
    bool inText = false;
    int textFace = -1;
    double textSize = -1;
    double textX = 0, textY = 0; // start of the last run in the text object
    bool textMatrixPlain = true;  // the line matrix is a plain translation
    // The array of glyphs being shown (TJ), left open while the text goes on along its
    // baseline: the baseline, and where the reader's pen stands after its last glyph.
    bool arrayOpen = false;
    double arrayY = 0, arrayPen = 0;
    // Where the reader's pen stood after the last glyph shown for a letter (not for a
    // combining mark), on the baseline `letterY`, and whether a mark was shown since.
    double letterPen = 0, letterY = NAN;
    bool afterMark = false;
    // Whether a combining mark was shown with an advance since the text's last start: a reader
    // that gives a mark no width has its pen that much behind. While it is, whether the last
    // glyph shown was a blank: the text after it is started where it stands, the reader's pen
    // catching up in a gap it reads as that blank, not in one further on.
    bool markAdvanced = false;
    bool afterBlank = false;
    // Whether the array of glyphs being shown holds marks alone, and where it starts.
    bool arrayOfMarks = false;
    double arrayX = 0;
    int renderMode = 0;
    // The text rise (points): a glyph the shaping sets above or below the baseline (a mark)
    // is shown at its own height, the pen going on along the baseline.
    double rise = 0;
    long fill = -1, stroke = -1;
    double lineWidth = -1;
};

} // namespace

struct Pdf_Writer::Impl : Text_State {
    FILE* file = nullptr;
    std::atomic<bool> failed{false};
    std::atomic<int> failure{0}; // errno of the first write that failed
    double scale = 72.0 / 1200; // points per device pixel
    bool monochrome = false;
    std::string title;

    // Objects: 1 catalog, 2 page tree, 3 resources, 4 document information; then pages.
    int nextObject = 5;
    std::vector<int> pageObjects;

    // The page being drawn.
    bool pageOpen = false;
    double pageW = 0, pageH = 0; // points
    Byte_Buffer content;
    // The texts shown since the last line or box, each with where its bytes start in the
    // content and the text state there: a white box drawn over the last of them takes the
    // ones it covers whole off the page again, so that a line drawn again over a white box
    // is in the page's text once.
    struct Shown_Text {
        size_t start;
        Text_State state;
        Face* face;
        double left, right, baseline, size; // device pixels; size: the face's pixel size
    };
    std::vector<Shown_Text> shown;
    // How many texts were shown before the first of `shown`.
    size_t shownBefore = 0;
    void Forget_Shown()
    {
        shownBefore += shown.size();
        shown.clear();
    }

    // Faces: every face seen, and the last raw fonts met with their face.
    std::vector<std::unique_ptr<Face>> faces;
    std::map<std::string, Face*> byKey;
    struct Seen {
        QRawFont raw;
        Face* face;
    };
    std::vector<Seen> seen;

    // The writing thread: pages are compressed and written there, in order.
    struct Page_Job {
        std::string content;
        int contentObject, pageObject;
        double w, h;
    };
    std::thread worker;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Page_Job> queue;
    std::vector<Page_Job> ready; // ended pages not yet handed to the writing thread
    bool stopping = false;
    std::vector<long long> offsets; // by object number; written by the writing thread until it ends
    long long position = 0;

    // ---- File output (the writing thread while it runs, then the caller's) ----
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    void Write(const char* bytes, size_t n)
    {
        if (failed || !file) return;
        if (std::fwrite(bytes, 1, n, file) != n) Fail();
        position += static_cast<long long>(n);
    }
    void Fail()
    {
        int none = 0;
        failure.compare_exchange_strong(none, errno != 0 ? errno : EIO);
        failed = true;
    }

    void Begin_Object(int number)
    {
        if (offsets.size() <= size_t(number)) offsets.resize(size_t(number) + 1, 0);
        offsets[size_t(number)] = position;
        std::string s;
        Put_Int(s, number);
        s += " 0 obj\n";
        Write(s);
    }
    // A stream, compressed (as it is when it cannot be compressed).
    void Stream_Object(int number, const std::string& dict, const std::string& data)
    {
        const std::string packed = Compressed(data);
        const bool packedOk = !packed.empty();
        const std::string& body = packedOk ? packed : data;
        Begin_Object(number);
        std::string s = "<<" + dict + " /Length ";
        Put_Int(s, long(body.size()));
        if (packedOk) s += " /Filter /FlateDecode";
        s += ">>\nstream\n";
        Write(s);
        Write(body);
        Write("\nendstream\nendobj\n");
    }
    void Plain_Object(int number, const std::string& body)
    {
        Begin_Object(number);
        Write(body);
        Write("\nendobj\n");
    }

    void Write_Page(const Page_Job& job)
    {
        Stream_Object(job.contentObject, "", job.content);
        std::string s = "<</Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        Put_Number(s, job.w);
        s += ' ';
        Put_Number(s, job.h);
        s += "] /Resources 3 0 R /Contents ";
        Put_Int(s, job.contentObject);
        s += " 0 R>>";
        Plain_Object(job.pageObject, s);
    }

    void Work()
    {
        for (;;) {
            Page_Job job;
            {
                std::unique_lock<std::mutex> hold(lock);
                changed.wait(hold, [&] { return stopping || !queue.empty(); });
                if (queue.empty()) return;
                job = std::move(queue.front());
                queue.pop_front();
            }
            changed.notify_all();
            Write_Page(job);
        }
    }

    void Stop_Worker()
    {
        if (!worker.joinable()) return;
        {
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        changed.notify_all();
        worker.join();
    }

    // ---- Drawing state ----
    void End_Text()
    {
        if (!inText) return;
        Close_Array();
        content += "ET\n";
        inText = false;
    }

    void Put_Color(long c, bool forStroke)
    {
        long& current = forStroke ? stroke : fill;
        if (current == c) return;
        current = c;
        if (monochrome) {
            Put_Number(content, Monochrome_Of(c), 3);
            content += forStroke ? " G\n" : " g\n";
            return;
        }
        Put_Number(content, (c & 0xFF) / 255.0, 3);
        content += ' ';
        Put_Number(content, ((c >> 8) & 0xFF) / 255.0, 3);
        content += ' ';
        Put_Number(content, ((c >> 16) & 0xFF) / 255.0, 3);
        content += forStroke ? " RG\n" : " rg\n";
    }

    void Put_Line_Width(double w)
    {
        if (lineWidth == w) return;
        lineWidth = w;
        Put_Number(content, w, 3);
        content += " w\n";
    }

    void Put_Point(double xPx, double yPx)
    {
        Put_Number(content, xPx * scale);
        content += ' ';
        Put_Number(content, pageH - yPx * scale);
    }

    const Text_State& State() const { return *this; }
    void Restore(const Text_State& t) { static_cast<Text_State&>(*this) = t; }

    // Shows glyphs as Glyphs does, and remembers where they went.
    // The characters the glyphs show: the text they are set from, or each glyph's own.
    using Glyph_Source = Text_Plan::Glyph_Source;

    void Show(const QRawFont& raw, const quint32* glyphs, const double* xs, const double* ys, size_t count,
              const QPointF& origin, long color, Glyph_Source source, bool bold, bool italic, double faceScale)
    {
        if (count == 0) return;
        Shown_Text t{content.size(), State(), nullptr, 0, 0, origin.y(), raw.pixelSize() * faceScale};
        t.face = Glyphs(raw, glyphs, xs, ys, count, origin, color, source, bold, italic, faceScale);
        if (!t.face) return;
        // Its ends: the first and the last glyph (either way along the line).
        const size_t last = count - 1;
        const double lastEnd = xs[last] + t.face->widths[glyphs[last]] * t.size / 1000;
        t.left = origin.x() + std::min(xs[0], xs[last]);
        t.right = origin.x() + std::max(lastEnd, xs[0] + t.face->widths[glyphs[0]] * t.size / 1000);
        if (ys) t.baseline += std::max(ys[0], ys[last]);
        shown.push_back(t);
    }

    // Takes the texts shown last that `box` covers whole off the page.
    void Drop_Covered(const QRectF& box)
    {
        const double slack = 0.5; // device pixels
        const QRectF area = box.normalized().adjusted(-slack, -slack, slack, slack);
        size_t keep = shown.size();
        while (keep > 0) {
            const Shown_Text& t = shown[keep - 1];
            const double em = t.size / t.face->upem;
            const double top = t.baseline - t.face->design.ascent() * em;
            const double bottom = t.baseline + t.face->design.descent() * em;
            if (t.left < area.left() || t.right > area.right() || top < area.top() || bottom > area.bottom())
                break;
            --keep;
        }
        if (keep == shown.size()) return;
        content.Truncate(shown[keep].start);
        Restore(shown[keep].state);
        shown.resize(keep);
    }

    void End_Page()
    {
        if (!pageOpen) return;
        Forget_Shown();
        End_Text();
        Page_Job job{content.Take(), nextObject, nextObject + 1, pageW, pageH};
        nextObject += 2;
        pageObjects.push_back(job.pageObject);
        pageOpen = false;
        // Pages go to the writing thread a few at a time: waking it costs more than a page.
        ready.push_back(std::move(job));
        if (ready.size() >= 8) Hand_Over();
    }

    void Hand_Over()
    {
        if (ready.empty()) return;
        std::unique_lock<std::mutex> hold(lock);
        // A few pages wait at most: memory stays small whatever the document's length.
        changed.wait(hold, [&] { return queue.size() < 16; });
        for (Page_Job& job : ready) queue.push_back(std::move(job));
        ready.clear();
        hold.unlock();
        changed.notify_all();
    }

    Face& Face_Of(const QRawFont& raw)
    {
        for (Seen& s : seen)
            if (s.raw == raw) return *s.face;
        const QByteArray head = raw.fontTable("head");
        const QByteArray os2 = raw.fontTable("OS/2");
        const std::string key = raw.familyName().toStdString() + '|' + raw.styleName().toStdString() + '|' +
                                std::to_string(raw.weight()) + '|' + std::to_string(int(raw.style())) + '|' +
                                head.toHex().toStdString();
        Face* face = nullptr;
        auto found = byKey.find(key);
        if (found != byKey.end()) {
            face = found->second;
        } else {
            auto made = std::make_unique<Face>(raw);
            face = made.get();
            face->number = int(faces.size()) + 1;
            const unsigned macStyle = Get16(head, 44);
            face->bold = (macStyle & 1) || (os2.size() > 6 && Get16(os2, 4) >= 600);
            face->italic = (macStyle & 2) || (os2.size() > 64 && (Get16(os2, 62) & 1));
            face->name = Name_Of(raw);
            byKey.emplace(key, face);
            faces.push_back(std::move(made));
        }
        if (seen.size() >= 16) seen.erase(seen.begin());
        seen.push_back(Seen{raw, face});
        return *face;
    }

    // A glyph drawn for another text than the map gives it is marked with that text (UTF-16):
    // the array of glyphs is ended, as a marked span cannot start inside one, and opened
    // again inside the span; the reader's pen stays where the glyphs left it. `fresh`: the
    // array was opened for this glyph and holds nothing yet.
    void Begin_Actual_Text(const QString& text, bool fresh)
    {
        if (fresh && content.Ends_With("[(")) content.Truncate(content.size() - 2);
        else content += ")] TJ\n";
        content += "/Span <</ActualText <FEFF";
        for (QChar c : text) Put_Hex4(content, c.unicode());
        content += ">>> BDC\n[(";
    }
    void End_Actual_Text() { content += ")] TJ\nEMC\n[("; }

    // How the run being shown is shown as text.
    Text_Plan plan;

    // A code of an embedded face in the array of glyphs being shown.
    [[gnu::always_inline]] void Put_Code(unsigned code)
    {
        const unsigned char high = static_cast<unsigned char>(code >> 8), low = static_cast<unsigned char>(code);
        if (Plain_Byte(high) && Plain_Byte(low)) {
            char* at = content.Room(2);
            at[0] = char(high);
            at[1] = char(low);
            content.Advance(2);
        } else {
            Put_Literal_Byte(content, high);
            Put_Literal_Byte(content, low);
        }
    }

    // True when the text of a code of the face (a glyph of a face drawn from outlines) holds a
    // combining mark, which some readers give no width whatever the code's advance.
    static bool Shows_Mark(const Face& face, unsigned code)
    {
        const QString& text = face.truetype ? face.Code_Text(code) : face.unicode[code];
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    }

    // True when the text of a code of the face is a blank.
    static bool Shows_Blank(const Face& face, unsigned code)
    {
        const QString& text = face.truetype ? face.Code_Text(code) : face.unicode[code];
        return text.size() == 1 && text[0].isSpace();
    }

    Face* Glyphs(const QRawFont& raw, const quint32* glyphs, const double* xs, const double* ys, size_t count,
                 const QPointF& origin, long color, Glyph_Source source, bool bold, bool italic, double faceScale)
    {
        if (count == 0) return nullptr;
        Face& face = Face_Of(raw);
        const double size = raw.pixelSize() * faceScale * scale; // points
        plan.Plan(face, glyphs, xs, ys, count, raw.pixelSize() * faceScale, source);
        const std::vector<size_t>& order = plan.order;
        const std::vector<Text_Plan::Span>& spans = plan.spans;
        const std::vector<char>& outlined = plan.outlined;
        auto glyph_x = [&](size_t i) { return origin.x() + xs[i]; };
        // How far above the baseline a glyph stands, in points as the file gives them.
        auto glyph_rise = [&](size_t i) { return ys ? Rounded(-ys[i] * scale) : 0.0; };
        const bool embolden = bold && !face.bold;
        const bool slant = italic && !face.italic;
        // An embedded face is slanted in its codes' glyphs, the text drawn upright along the
        // line as the rest of it is: a reader that takes a slanted text's matrix for a turned
        // one finds it on another line. A face drawn from outlines is slanted by its matrix.
        const bool slantCodes = slant && face.truetype, slantMatrix = slant && !face.truetype;
        // Where a glyph is shown along the line, in points (a slanted glyph above the baseline
        // leans to the right, as slanted text does).
        auto shown_x = [&](size_t i) { return glyph_x(i) * scale + (slantCodes ? 0.2 * glyph_rise(i) : 0.0); };
        // A glyph of an embedded face that the shaping sets as high as a line (a point over a
        // tall letter of a bold face) is raised in its code's glyph and shown on the baseline:
        // a reader that takes text so far above the line for a line of its own would break
        // the line there. (Points nearer the line are shown at their height.)
        const double highest = 0.5 * size;
        auto raised = [&](size_t i) { return face.truetype && std::fabs(glyph_rise(i)) >= highest; };
        auto text_rise = [&](size_t i) { return raised(i) ? 0.0 : glyph_rise(i); };

        // The code of each glyph of an embedded face.
        std::vector<unsigned> shownCodes; // when some glyph shows only the letter of its text
        auto code_of = [&](size_t i) {
            return !shownCodes.empty() ? shownCodes[i] : plan.ownCodes ? glyphs[i] : plan.codes[i];
        };
        // A glyph shown for a letter and combining marks after it (a letter the face composes
        // of them) shows the letter's text, and the marks' text follows on a code that draws
        // nothing and does not advance (`markCodes`, ~0u: none): a reader that gives no width
        // to whatever shows a combining mark would take the step past the letter for a blank.
        std::vector<unsigned> markCodes;
        auto is_mark = [](QChar c) { return c.category() == QChar::Mark_NonSpacing; };
        auto raise_of = [&](size_t i) { return raised(i) ? int(std::lround(glyph_rise(i) / size * face.upem)) : 0; };
        bool anyRaised = false;
        for (size_t i = 0; i < count && !anyRaised; ++i) anyRaised = raised(i);
        if (slantCodes || anyRaised) {
            std::vector<unsigned> slanted(count);
            for (size_t i = 0; i < count; ++i) {
                const unsigned code = code_of(i);
                slanted[i] = outlined[i] || (!slantCodes && !raised(i))
                                 ? code
                                 : face.Code_For(glyphs[i], face.Code_Text(code), face.Code_Width(code), slantCodes, raise_of(i));
            }
            shownCodes = std::move(slanted);
        }
        // (A plain run shows one character a glyph, and no mark.)
        for (size_t i = 0; face.truetype && !plan.plain && i < count; ++i) {
            if (outlined[i]) continue;
            const QString& text = face.Code_Text(code_of(i));
            if (text.size() < 2 || is_mark(text[0]) || !is_mark(text.back())) continue;
            qsizetype k = 1;
            while (!is_mark(text[k])) ++k;
            if (!std::all_of(text.begin() + k, text.end(), is_mark)) continue;
            const QList<quint32> blank = face.design.glyphIndexesForString(QStringLiteral(" "));
            if (blank.isEmpty() || blank[0] == 0) break;
            if (shownCodes.empty()) {
                std::vector<unsigned> codes(count);
                for (size_t j = 0; j < count; ++j) codes[j] = code_of(j);
                shownCodes = std::move(codes);
            }
            if (markCodes.empty()) markCodes.assign(count, ~0u);
            const QString letter = text.left(k), marks = text.mid(k);
            face.Width(blank[0]);
            shownCodes[i] = face.Code_For(glyphs[i], letter, plan.widened ? plan.advances[i] : -1, slantCodes, raise_of(i));
            markCodes[i] = face.Code_For(blank[0], marks, 0);
        }
        // The glyphs of a marked span are shown from one set of the face, in one piece of text:
        // a reader that measures the gap after a span from its first piece alone, or that
        // orders the pieces of a line by where each starts, reads a span of several pieces
        // with a blank after it, or its text again after the piece that starts further on.
        // (A right-to-left run keeps its pieces, as readers that reorder it have them.)
        const bool leftToRight = count < 2 || glyph_x(order[count - 1]) >= glyph_x(order[0]);
        for (const Text_Plan::Span& s : spans) {
            if (!face.truetype || !leftToRight || s.text.isEmpty()) continue;
            std::vector<unsigned*> codes;
            if (shownCodes.empty()) {
                std::vector<unsigned> all(count);
                for (size_t j = 0; j < count; ++j) all[j] = code_of(j);
                shownCodes = std::move(all);
            }
            for (size_t p = s.first; p < s.end; ++p) {
                const size_t i = order[p];
                if (outlined[i]) continue;
                codes.push_back(&shownCodes[i]);
                if (!markCodes.empty() && markCodes[i] != ~0u) codes.push_back(&markCodes[i]);
            }
            // (Each code's own set is decided first: deciding it while the sets are tried would
            // place it in the set tried, where a copy of another code of its character was
            // already found to fit.)
            for (const unsigned* c : codes) face.Set_Of(*c);
            auto in = [&](int set) {
                return std::all_of(codes.begin(), codes.end(), [&](const unsigned* c) { return face.Set_Of(*c) == set; });
            };
            if (codes.size() < 2 || in(face.Set_Of(*codes[0]))) continue;
            // (The first set that can show them all; two copies to be made there may not show
            // one character, while a code met twice in the span is made one copy.)
            for (int set = 0; set < 16; ++set) {
                std::map<QChar, unsigned> copied;
                const bool fits = std::all_of(codes.begin(), codes.end(), [&](const unsigned* c) {
                    const unsigned code = face.Code_In_Set(*c, set, false);
                    const QString& text = face.Code_Text(*c);
                    if (code == ~0u) return false;
                    if (code != 0xFFFF || text.size() != 1) return true;
                    const auto made = copied.emplace(text[0], *c);
                    return made.second || made.first->second == *c;
                });
                if (!fits) continue;
                for (unsigned* c : codes) *c = face.Code_In_Set(*c, set);
                break;
            }
        }
        // Type 3 parts and sets after the first are named /F<face>_<part - 1>, so that each
        // has its own number here.
        auto part_of = [&](size_t i) {
            if (!face.truetype) return face.Code_Of(glyphs[i]).first + 1;
            const int set = outlined[i] ? 0 : face.Set_Of(code_of(i));
            return set == 0 ? 0 : set + 1;
        };
        size_t firstShown = 0;
        while (firstShown + 1 < count && outlined[order[firstShown]]) ++firstShown;
        int part = part_of(order[firstShown]);
        const int key = face.number * 4096 + part;
        // (A Type 3 glyph is drawn by its own procedure: it cannot be emboldened.)
        const int mode = embolden && face.truetype ? 2 : 0;
        const double x = shown_x(order[0]);
        const double y = pageH - origin.y() * scale; // the baseline

        // Glyphs that go on along the baseline of the text shown last, in its font and
        // colour, join its array of glyphs; the rest start their own. So does a run shown
        // from right to left: a reader that takes the jump back to its right end inside one
        // array for a blank puts blanks between its letters.
        const bool rightToLeft = count > 1 && glyph_x(order[count - 1]) < glyph_x(order[0]);
        const bool goOn = arrayOpen && key == textFace && size == textSize && color == fill &&
                          mode == renderMode && !slantMatrix && textMatrixPlain && std::fabs(y - arrayY) < 0.001 &&
                          x >= arrayPen - 0.5 && !rightToLeft;
        // Text that goes on along the baseline from a combining mark shown last goes on from
        // where the reader's pen stands, with no new start: a reader that gives a mark no
        // width, or that takes a piece of text that starts no further than a mark shown
        // before it for text shown before the mark, reads it on from the letter.
        const bool goesOnFromMark = arrayOpen && (afterMark || (markAdvanced && !afterBlank)) && !goOn && !slantMatrix &&
                                    textMatrixPlain && std::fabs(y - arrayY) < 0.001 &&
                                    std::fabs(y - letterY) < 0.001 && x > letterPen - 0.01 &&
                                    x < arrayPen + 0.01 && !rightToLeft;
        // (After marks shown alone in a piece of their own, a step short of where the letter
        // before them ends, the text starts between the two: a reader that finds a letter
        // starting where a mark does may take it for a letter drawn twice.)
        const double pastMarks = std::floor((letterPen - textX - 0.00001) * 100000 + 1e-6) / 100000;
        const bool fromPen = goesOnFromMark && !(arrayOfMarks && arrayX == textX && pastMarks > 0);
        double pen = arrayPen;
        if (!goOn) {
            Close_Array();
            if (!inText) {
                content += "BT\n";
                inText = true;
                textX = textY = 0;
                textMatrixPlain = true;
            }
            Select_Font(face.number, part, size);
            Put_Color(color, false);
            if (mode == 2) {
                Put_Color(color, true);
                Put_Line_Width(size / 30);
            }
            if (mode != renderMode) {
                renderMode = mode;
                Put_Int(content, mode);
                content += " Tr\n";
            }
            // The text's start, as the reader will have it: the numbers written, not the
            // exact ones, so that rounding never adds up along a page.
            if (fromPen) {
                // (The text matrix stands where the reader's pen does: no start is told.)
            } else if (slantMatrix || !textMatrixPlain) {
                content += slantMatrix ? "1 0 0.2 1 " : "1 0 0 1 ";
                textX = Rounded(x);
                textY = Rounded(y);
                Put_Number(content, x);
                content += ' ';
                Put_Number(content, y);
                content += " Tm\n";
                textMatrixPlain = !slantMatrix;
                markAdvanced = false;
            } else {
                double dx = Rounded(x - textX);
                const double dy = Rounded(y - textY);
                // A reader that gives a combining mark no width takes the smallest step past
                // the letter before it for a blank where the mark was shown alone (in a face of
                // its own): text that goes on from where that letter ends starts no further.
                // (So does the mark, that no reader takes it for one after the text.)
                const bool startsWithMark = !plan.plain && Shows_Mark(face, code_of(order[firstShown]));
                const bool goesOnFromLetter = (afterMark || startsWithMark) && std::fabs(y - letterY) < 0.001 &&
                                              textX + dx > letterPen - 0.0001 && x < letterPen + 0.01;
                if (goesOnFromMark) {
                    dx = pastMarks;
                    Put_Number(content, dx, 5);
                } else if (goesOnFromLetter) {
                    dx = std::floor((letterPen - textX) * 10000 - 1) / 10000;
                    Put_Number(content, dx, 4);
                } else {
                    Put_Number(content, dx);
                }
                content += ' ';
                Put_Number(content, dy);
                content += " Td\n";
                textX += dx;
                textY += dy;
                markAdvanced = false;
            }
            content += "[(";
            arrayOpen = true;
            arrayOfMarks = true;
            arrayY = y;
            pen = fromPen ? arrayPen : textX;
            arrayX = pen;
        }
        // Glyphs follow their widths; where the run places one elsewhere, the gap is told
        // (in thousandths of the size, the reader's pen kept exactly as it will move).
        const double perUnit = size / 1000.0, unitsPerPoint = 1000.0 / size;
        size_t span = 0;
        for (size_t p = 0; p < count; ++p) {
            const size_t i = order[p];
            // (After a blank, with the reader's pen behind for a mark, the next glyph is
            // started where it stands; see `afterBlank`.)
            const bool restart = p > 0 && markAdvanced && afterBlank && !outlined[i] && textMatrixPlain && !slantMatrix;
            if (restart) {
                if (content.Ends_With("[(")) content.Truncate(content.size() - 2);
                else content += ")] TJ\n";
                const double dx = Rounded(shown_x(i) - textX), dy = Rounded(y - textY);
                Put_Number(content, dx);
                content += ' ';
                Put_Number(content, dy);
                content += " Td\n[(";
                textX += dx;
                textY += dy;
                pen = arrayX = textX;
                markAdvanced = false;
            }
            if (span < spans.size() && spans[span].first == p)
                Begin_Actual_Text(spans[span].text, (p == 0 && !goOn) || restart);
            if (text_rise(i) != rise) {
                // (The rise is set between arrays of glyphs.)
                if (content.Ends_With("[(")) content.Truncate(content.size() - 2);
                else content += ")] TJ\n";
                rise = text_rise(i);
                Put_Number(content, rise);
                content += " Ts\n[(";
            }
            if (outlined[i]) {
                if (span < spans.size() && spans[span].end == p + 1) {
                    End_Actual_Text();
                    ++span;
                }
                continue;
            }
            const quint32 g = glyphs[i];
            if (const int other = part_of(i); other != part) {
                // Another part or set of the face: the pen stays where the glyphs left it.
                if (content.Ends_With("[(")) content.Truncate(content.size() - 2);
                else content += ")] TJ\n";
                part = other;
                Select_Font(face.number, part, size);
                content += "[(";
            }
            // (The gap is told in the array of the glyph it moves: a reader may drop a
            // number that ends an array.)
            const double want = shown_x(i);
            const double shift = std::round((want - pen) * unitsPerPoint);
            if ((p > 0 || goOn || fromPen) && shift != 0) {
                if (content.Ends_With("[(")) content.Truncate(content.size() - 1);
                else content += ')';
                Put_Int(content, -static_cast<long long>(shift));
                content += '(';
                pen += shift * perUnit;
            }
            if (face.truetype) {
                Put_Code(code_of(i));
            } else {
                Put_Literal_Byte(content, static_cast<unsigned char>(face.Code_Of(g).second));
            }
            const double advance = (plan.widened ? plan.advances[i] : face.widths[g]) * perUnit;
            pen += advance;
            if (!markCodes.empty() && markCodes[i] != ~0u) {
                const int set = face.Set_Of(markCodes[i]);
                if (const int other = set == 0 ? 0 : set + 1; other != part) {
                    content += ")] TJ\n";
                    part = other;
                    Select_Font(face.number, part, size);
                    content += "[(";
                }
                Put_Code(markCodes[i]);
            }
            // (A letter whose marks follow on a code of their own ends in a mark too.)
            const bool showsMark = !plan.plain && Shows_Mark(face, face.truetype ? code_of(i) : g);
            if (!showsMark) {
                letterPen = pen;
                letterY = y;
                arrayOfMarks = false;
            }
            afterMark = showsMark || (!markCodes.empty() && markCodes[i] != ~0u);
            if (showsMark && advance != 0) markAdvanced = true;
            if (markAdvanced) afterBlank = !showsMark && Shows_Blank(face, face.truetype ? code_of(i) : g);
            if (span < spans.size() && spans[span].end == p + 1) {
                End_Actual_Text();
                ++span;
            }
        }
        arrayPen = pen;
        if (!plan.plain) // (a plain run draws no outlines)
            Outline_Glyphs(face, glyphs, xs, ys, count, origin, color, embolden, slant, size);
        return &face;
    }

    // The glyphs planned to be drawn as outlines, after the text.
    void Outline_Glyphs(Face& face, const quint32* glyphs, const double* xs, const double* ys, size_t count,
                        const QPointF& origin, long color, bool embolden, bool slant, double size)
    {
        const std::vector<char>& outlined = plan.outlined;
        if (std::find(outlined.begin(), outlined.end(), 1) == outlined.end()) return;
        End_Text();
        Put_Color(color, false);
        if (embolden) Put_Color(color, true);
        const double em = size / 1000;
        for (size_t i = 0; i < count; ++i) {
            if (!outlined[i]) continue;
            std::string path = face.Outline(glyphs[i]);
            if (path.empty()) continue;
            content += "q ";
            Put_Number(content, em, 4);
            content += " 0 ";
            Put_Number(content, slant ? 0.2 * em : 0, 4);
            content += ' ';
            Put_Number(content, em, 4);
            content += ' ';
            const double x = (origin.x() + xs[i]) * scale, y = pageH - (origin.y() + (ys ? ys[i] : 0)) * scale;
            // (A slanted glyph above the baseline leans to the right, as slanted text does.)
            Put_Number(content, slant ? x + 0.2 * (y - (pageH - origin.y() * scale)) : x);
            content += ' ';
            Put_Number(content, y);
            content += " cm\n";
            if (embolden) {
                // The stroke that emboldens text, in the glyph's units.
                content += "33.333 w\n";
                path.replace(path.size() - 2, 2, "B\n");
            }
            content += path;
            content += "Q\n";
        }
    }

    // Ends the array of glyphs being shown.
    void Close_Array()
    {
        if (!arrayOpen) return;
        content += ")] TJ\n";
        arrayOpen = false;
    }

    void Select_Font(int number, int part, double size)
    {
        const int key = number * 4096 + part;
        if (key == textFace && size == textSize) return;
        textFace = key;
        textSize = size;
        content += "/F";
        Put_Int(content, number);
        if (part > 0) {
            content += '_';
            Put_Int(content, part - 1);
        }
        content += ' ';
        Put_Number(content, size, 3);
        content += " Tf\n";
    }

    // ---- The end of the file ----
    // One set of an embedded face (see Face_Text::Set_Of) as a font of its codes.
    void Write_Face_Set(Face& face, int set, const std::vector<unsigned>& codes, std::string& fontsDict)
    {
        const int type0 = nextObject++, cid = nextObject++, descriptor = nextObject++, file = nextObject++,
                  unicode = nextObject++;
        // A tag of six capitals marks a subset.
        std::string tag;
        for (int n = face.number + set * 4096, k = 0; k < 6; ++k, n /= 26) tag += char('A' + n % 26);
        const std::string base = tag + "+" + face.name;
        fontsDict += "/F" + std::to_string(face.number) + (set > 0 ? '_' + std::to_string(set) : std::string()) + ' ' +
                     std::to_string(type0) + " 0 R ";
        Plain_Object(type0, "<</Type /Font /Subtype /Type0 /BaseFont /" + base +
                                " /Encoding /Identity-H /DescendantFonts [" + std::to_string(cid) +
                                " 0 R] /ToUnicode " + std::to_string(unicode) + " 0 R>>");
        std::string widths = "[";
        for (unsigned code : codes) {
            Put_Int(widths, code);
            widths += " [";
            Put_Number(widths, face.Code_Width(code), 3);
            widths += "] ";
        }
        widths += "]";
        Plain_Object(cid, "<</Type /Font /Subtype /CIDFontType2 /BaseFont /" + base +
                              " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
                              " /FontDescriptor " + std::to_string(descriptor) +
                              " 0 R /CIDToGIDMap /Identity /DW 1000 /W " + widths + ">>");
        const QByteArray head = face.design.fontTable("head");
        auto unit = [&](int at) { return long(std::lround(int16_t(Get16(head, at)) * 1000.0 / face.upem)); };
        std::string d = "<</Type /FontDescriptor /FontName /" + base + " /Flags 4 /FontBBox [";
        d += std::to_string(unit(36)) + ' ' + std::to_string(unit(38)) + ' ' + std::to_string(unit(40)) + ' ' +
             std::to_string(unit(42)) + "] /ItalicAngle " + std::string(face.italic ? "-12" : "0") +
             " /Ascent " + std::to_string(std::lround(face.design.ascent() * 1000 / face.upem)) +
             " /Descent " + std::to_string(-std::lround(face.design.descent() * 1000 / face.upem)) +
             " /CapHeight " + std::to_string(std::lround(face.design.capHeight() * 1000 / face.upem)) +
             " /StemV 80 /FontFile2 " + std::to_string(file) + " 0 R>>";
        Plain_Object(descriptor, d);
        std::vector<Code_Glyph> codeGlyphs;
        for (const Face::Extra& extra : face.extras)
            codeGlyphs.push_back(Code_Glyph{extra.glyph, extra.width, extra.slanted, extra.raise});
        const QByteArray program = Subset_Of(
            face.design, [&](unsigned code) { return code < face.codeSet.size() && face.codeSet[code] == set; },
            codeGlyphs);
        const std::string bytes(program.constData(), size_t(program.size()));
        Stream_Object(file, " /Length1 " + std::to_string(bytes.size()), bytes);
        Stream_Object(unicode, "", Unicode_CMap(face.Unicode_Entries(codes), true));
    }

    void Write_Fonts(std::string& fontsDict)
    {
        for (auto& holder : faces) {
            Face& face = *holder;
            if (!face.truetype) continue;
            const int sets = std::max<int>(1, int(face.setTexts.size()));
            for (int set = 0; set < sets; ++set) {
                std::vector<unsigned> codes;
                for (unsigned code = 0; code < face.codeSet.size(); ++code)
                    if (face.codeSet[code] == set) codes.push_back(code);
                if (set > 0 && codes.empty()) continue;
                Write_Face_Set(face, set, codes, fontsDict);
            }
        }
        for (auto& holder : faces) {
            Face& face = *holder;
            for (size_t part = 0; !face.truetype && part < face.parts.size(); ++part) {
                const std::vector<unsigned>& glyphs = face.parts[part];
                const int font = nextObject++, unicode = nextObject++;
                std::vector<int> procs;
                for (size_t i = 0; i < glyphs.size(); ++i) procs.push_back(nextObject++);
                fontsDict += "/F" + std::to_string(face.number) + '_' + std::to_string(part) + ' ' +
                             std::to_string(font) + " 0 R ";
                std::string procNames, differences = "[1", widths = "[";
                std::vector<std::pair<unsigned, QString>> pairs;
                for (size_t i = 0; i < glyphs.size(); ++i) {
                    const std::string name = "/g" + std::to_string(glyphs[i]);
                    procNames += name + ' ' + std::to_string(procs[i]) + " 0 R ";
                    differences += ' ' + name;
                    Put_Number(widths, face.widths[glyphs[i]], 3);
                    widths += ' ';
                    if (!face.unicode[glyphs[i]].isEmpty()) pairs.emplace_back(unsigned(i + 1), face.unicode[glyphs[i]]);
                }
                for (size_t i = 0; i < glyphs.size(); ++i) face.Outline(glyphs[i]);
                const QRect box = face.bounds.toAlignedRect();
                std::string d = "<</Type /Font /Subtype /Type3 /Name /" + face.name + "_" + std::to_string(part) +
                                " /FontBBox [" + std::to_string(box.left()) + ' ' + std::to_string(box.top()) + ' ' +
                                std::to_string(box.right() + 1) + ' ' + std::to_string(box.bottom() + 1) +
                                "] /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs <<" + procNames +
                                ">> /Encoding <</Type /Encoding /Differences " + differences +
                                "]>> /FirstChar 1 /LastChar " + std::to_string(glyphs.size()) + " /Widths " +
                                widths + "] /ToUnicode " + std::to_string(unicode) + " 0 R /Resources <<>>>>";
                Plain_Object(font, d);
                Stream_Object(unicode, "", Unicode_CMap(pairs, false));
                for (size_t i = 0; i < glyphs.size(); ++i) {
                    std::string proc;
                    Put_Number(proc, face.widths[glyphs[i]], 3);
                    proc += " 0 d0\n" + face.Outline(glyphs[i]);
                    Stream_Object(procs[i], "", proc);
                }
            }
        }
    }

    bool Finish()
    {
        End_Page();
        Hand_Over();
        Stop_Worker();
        std::string fonts;
        Write_Fonts(fonts);
        Plain_Object(3, "<</Font <<" + fonts + ">> /ProcSet [/PDF /Text]>>");
        std::string kids = "<</Type /Pages /Kids [";
        for (int p : pageObjects) kids += std::to_string(p) + " 0 R ";
        kids += "] /Count " + std::to_string(pageObjects.size()) + ">>";
        Plain_Object(2, kids);
        Plain_Object(1, "<</Type /Catalog /Pages 2 0 R>>");
        std::string info = "<</Title ";
        Put_Text_String(info, title);
        info += " /Creator (Tamberlox) /Producer (Tamberlox)>>";
        Plain_Object(4, info);
        const long long xref = position;
        const int count = nextObject;
        offsets.resize(size_t(count), 0);
        std::string table = "xref\n0 " + std::to_string(count) + "\n0000000000 65535 f \n";
        char entry[32];
        for (int i = 1; i < count; ++i) {
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offsets[size_t(i)]);
            table += entry;
        }
        table += "trailer\n<</Size " + std::to_string(count) + " /Root 1 0 R /Info 4 0 R>>\nstartxref\n" +
                 std::to_string(xref) + "\n%%EOF\n";
        Write(table);
        if (std::fflush(file) != 0) Fail();
        if (std::fclose(file) != 0) Fail();
        file = nullptr;
        return !failed;
    }
};

Pdf_Writer::Pdf_Writer() : d(std::make_unique<Impl>()) {}

Pdf_Writer::~Pdf_Writer()
{
    Abandon();
}

bool Pdf_Writer::Open(const std::string& path, double dpi, bool monochrome, const std::string& title)
{
    Abandon();
    d = std::make_unique<Impl>();
    d->file = std::fopen(path.c_str(), "wb");
    if (!d->file) return false;
    std::setvbuf(d->file, nullptr, _IOFBF, 1 << 20);
    d->scale = 72.0 / (dpi > 0 ? dpi : 1200);
    d->monochrome = monochrome;
    d->title = title;
    d->Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    d->worker = std::thread([this] { d->Work(); });
    return !d->failed;
}

void Pdf_Writer::Begin_Page(double widthPx, double heightPx)
{
    d->End_Page();
    d->pageOpen = true;
    d->pageW = widthPx * d->scale;
    d->pageH = heightPx * d->scale;
    // Lines end in squares, as the screen draws them.
    d->content.Take();
    d->content += "2 J\n";
    d->inText = false;
    d->arrayOpen = false;
    d->textFace = -1;
    d->textSize = -1;
    d->renderMode = 0;
    d->rise = 0;
    d->letterY = NAN;
    d->afterMark = false;
    d->afterBlank = false;
    d->markAdvanced = false;
    d->fill = d->stroke = 0; // black at a page's start
    d->lineWidth = 1;
}

void Pdf_Writer::Glyphs(const QRawFont& face, const quint32* glyphs, const double* x, const double* y, size_t count,
                        const QPointF& origin, long color, const std::string& text, bool bold, bool italic,
                        double scale)
{
    if (d->pageOpen && face.isValid())
        d->Show(face, glyphs, x, y, count, origin, color, Impl::Glyph_Source{&text, nullptr}, bold, italic, scale);
}

void Pdf_Writer::Glyphs(const QGlyphRun& run, const QPointF& origin, long color, const std::string& text, bool bold,
                        bool italic, double scale)
{
    Run_Glyphs(run, origin, color, &text, nullptr, bold, italic, scale);
}

void Pdf_Writer::Glyphs(const QGlyphRun& run, const QPointF& origin, long color, const Glyph_Texts& texts, bool bold,
                        bool italic, double scale)
{
    Run_Glyphs(run, origin, color, nullptr, &texts, bold, italic, scale);
}

void Pdf_Writer::Run_Glyphs(const QGlyphRun& run, const QPointF& origin, long color, const std::string* text,
                            const Glyph_Texts* texts, bool bold, bool italic, double scale)
{
    if (!d->pageOpen || !run.rawFont().isValid()) return;
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> at = run.positions();
    const size_t n = size_t(std::min(glyphs.size(), at.size()));
    std::vector<double> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = at[qsizetype(i)].x();
        y[i] = at[qsizetype(i)].y();
    }
    d->Show(run.rawFont(), glyphs.constData(), x.data(), y.data(), n, origin, color, Impl::Glyph_Source{text, texts},
            bold, italic, scale);
}

void Pdf_Writer::Line(const QLineF& line, double width, long color)
{
    if (!d->pageOpen) return;
    d->Forget_Shown();
    d->End_Text();
    d->Put_Color(color, true);
    d->Put_Line_Width(width * d->scale);
    d->Put_Point(line.x1(), line.y1());
    d->content += " m ";
    d->Put_Point(line.x2(), line.y2());
    d->content += " l S\n";
}

void Pdf_Writer::Box(const QRectF& box, long color)
{
    if (!d->pageOpen) return;
    if ((color & 0xFFFFFF) == 0xFFFFFF)
        d->Drop_Covered(box);
    d->Forget_Shown();
    Bar(box, color);
}

void Pdf_Writer::Bar(const QRectF& box, long color)
{
    if (!d->pageOpen) return;
    d->End_Text();
    d->Put_Color(color, false);
    d->Put_Point(box.left(), box.bottom());
    d->content += ' ';
    Put_Number(d->content, box.width() * d->scale);
    d->content += ' ';
    Put_Number(d->content, box.height() * d->scale);
    d->content += " re f\n";
}

size_t Pdf_Writer::Texts_Shown() const { return d->shownBefore + d->shown.size(); }

bool Pdf_Writer::Take_Back_Texts(size_t mark)
{
    if (!d->pageOpen || mark < d->shownBefore || mark > d->shownBefore + d->shown.size())
        return false;
    const size_t keep = mark - d->shownBefore;
    if (keep < d->shown.size()) {
        d->content.Truncate(d->shown[keep].start);
        d->Restore(d->shown[keep].state);
        d->shown.resize(keep);
    }
    return true;
}

bool Pdf_Writer::Failed() const
{
    return d->failed;
}

std::string Pdf_Writer::Error() const
{
    if (!d->failed) return std::string();
    // In the program's own words, English, whatever language the C library's messages
    // take under the user's locale.
    static const locale_t c_messages = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return std::string(strerror_l(d->failure ? int(d->failure) : EIO, c_messages));
}

bool Pdf_Writer::Close()
{
    if (!d->file) return false;
    return d->Finish();
}

void Pdf_Writer::Abandon()
{
    if (!d) return;
    {
        std::lock_guard<std::mutex> hold(d->lock);
        d->queue.clear();
    }
    d->ready.clear();
    d->Stop_Worker();
    if (d->file) std::fclose(d->file);
    d->file = nullptr;
}

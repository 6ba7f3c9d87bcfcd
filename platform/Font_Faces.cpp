#include "platform/Files.h"
#include "platform/Surface.h"
#include "platform/VbStrings.h"
#include <QFontDatabase>
#include <fontconfig/fontconfig.h>

namespace Fonts {

namespace {

// The family fontconfig gives for a face, matched as for English text whatever the locale:
// fontconfig adds the locale's languages to every pattern, and a family that covers them
// (Hebrew, Japanese) would then win over the substitute its configuration names for the
// face ("Georgia" is a serif face, "Comic Sans MS" a script one).
QString Matched_Family(const QString& face)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return QString();
    const QByteArray name = face.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    for (const char* object : {FC_LANG, FC_NAMELANG}) {
        FcPatternDel(pattern, object);
        FcPatternAddString(pattern, object, reinterpret_cast<const FcChar8*>("en"));
    }
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString family;
    FcChar8* found = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch && found)
        family = QString::fromUtf8(reinterpret_cast<const char*>(found));
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

} // namespace

bool Is_Available(const std::string& face)
{
    std::string name = Vb::Trim(face);
    if (name.empty()) return false;
    QString q = Files::Decode(name);
    for (const QString& family : QFontDatabase::families())
        if (family.compare(q, Qt::CaseInsensitive) == 0) return true;
    // fontconfig answers some faces with a metric-compatible substitute ("Arial" with
    // "Liberation Sans"), others with a face of their kind; a face it knows nothing of falls
    // back to the default family.
    const QString resolved = Matched_Family(q);
    static const QString fallback = Matched_Family(QStringLiteral("Tamberlox-No-Such-Face-7f3a"));
    return !resolved.isEmpty() && resolved != fallback;
}

} // namespace Fonts

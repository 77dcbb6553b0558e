#include "ui/common/ProgramFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace queldo {

namespace {

const QString GothicSubstitute = QStringLiteral("IPAPGothic");
const QString MinchoSubstitute = QStringLiteral("IPAPMincho");

QString &gothic()
{
    static QString family = GothicFace;
    return family;
}

QString &mincho()
{
    static QString family = MinchoFace;
    return family;
}

// A font asked for by a face the system lacks is first searched for among all fonts, once for
// every script its texts use, before the substitute is tried: at start-up that was most
// of what the login window took beyond a plain dialog. Where the face is missing, its
// substitute is named directly; the substitution stays for fonts made from the face's name.
QString installedFamily(const QStringList &installed, const QString &face,
                        const QString &substitute)
{
    return installed.contains(face) ? face : substitute;
}

} // namespace

void installProgramFonts()
{
    QFont::insertSubstitution(GothicFace, GothicSubstitute);
    QFont::insertSubstitution(MinchoFace, MinchoSubstitute);
    const QStringList installed = QFontDatabase::families();
    gothic() = installedFamily(installed, GothicFace, GothicSubstitute);
    mincho() = installedFamily(installed, MinchoFace, MinchoSubstitute);
    QFont font = QApplication::font();
    font.setFamilies({gothic()});
    QApplication::setFont(font);
}

QString gothicFamily()
{
    return gothic();
}

QString minchoFamily()
{
    return mincho();
}

} // namespace queldo

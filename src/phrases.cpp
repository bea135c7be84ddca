#include "phrases.h"

#include <QLocale>
#include <QStringList>

#include <array>

namespace {

constexpr std::array<const char*, NbCouleurs + 1> NomsCouleurs = {
    "vide", "grise", "rouge", "verte", "bleue", "violette", "orange",
};

// Les comptes et les moyennes s'écrivent tous à la française : « 1 132 », « 2 720,8 ».
QString Compte(qulonglong nombre)
{
    return QLocale(QLocale::French).toString(nombre);
}

// « 1 pion noir », « 3 pions noirs ».
QString Pions(std::int32_t nombre, const char* singulier, const char* pluriel)
{
    return nombre == 1 ? QString::fromUtf8(singulier) : QString::fromUtf8(pluriel).arg(Compte(qulonglong(nombre)));
}

} // namespace

QString NomCouleur(std::int32_t indice)
{
    return QString::fromUtf8(NomsCouleurs[static_cast<std::size_t>(indice)]);
}

QString TexteCouleurs(const Combinaison& combinaison)
{
    QStringList noms;
    for (const std::int32_t indice : combinaison)
        noms << NomCouleur(indice);
    return noms.join(QStringLiteral(", "));
}

QString TexteMarque(const Marque& marque)
{
    if (marque.NbCouleursEnPlace == 0 && marque.NbCouleursDeplace == 0)
        return QStringLiteral("aucune bonne couleur");
    QStringList parties;
    if (marque.NbCouleursEnPlace > 0)
        parties << Pions(marque.NbCouleursEnPlace, "1 pion noir", "%1 pions noirs");
    if (marque.NbCouleursDeplace > 0)
        parties << Pions(marque.NbCouleursDeplace, "1 pion blanc", "%1 pions blancs");
    return parties.join(QStringLiteral(", "));
}

QString TexteAlveole(int ligne, int colonne, std::int32_t indice)
{
    return QStringLiteral("Ligne %1, alvéole %2 : %3").arg(ligne + 1).arg(colonne + 1).arg(NomCouleur(indice));
}

QString TexteReponse(int ligne, const Marque& marque)
{
    return QStringLiteral("Ligne %1 : %2").arg(ligne + 1).arg(TexteMarque(marque));
}

QString TexteLigneMarquee(int ligne, const LigneJouee& jouee)
{
    return QStringLiteral("Ligne %1 : %2 ; %3").arg(ligne + 1).arg(TexteCouleurs(jouee.Joue), TexteMarque(jouee.Reponse));
}

QString TexteIndice(int ligne, const Combinaison& indice)
{
    return QStringLiteral("Indice, ligne %1 : %2").arg(ligne + 1).arg(TexteCouleurs(indice));
}

QString TexteRevelation(const Combinaison& cachee)
{
    return QStringLiteral("Combinaison cachée : %1").arg(TexteCouleurs(cachee));
}

QString TexteNouvellePartie()
{
    return QStringLiteral("Nouvelle partie");
}

QString TexteNouveauPlateau(int lignes)
{
    return QStringLiteral("Nouvelle partie sur %1 lignes").arg(Compte(qulonglong(lignes)));
}

QString TextePion(bool noir)
{
    return noir ? QStringLiteral("Pion noir") : QStringLiteral("Pion blanc");
}

QString TexteLecture(const LectureLigne& lecture)
{
    QString texte = lecture.NbPossibles == 1
                        ? QStringLiteral("Après cette ligne : 1 combinaison encore possible")
                        : QStringLiteral("Après cette ligne : %1 combinaisons encore possibles").arg(Compte(lecture.NbPossibles));
    if (lecture.LigneContredite > 0)
        texte += QStringLiteral("\nCette ligne ne pouvait pas être la bonne : elle contredit la ligne %1")
                     .arg(lecture.LigneContredite);
    // Au singulier sous deux, comme le veut le français : « 1,5 combinaison ».
    const QLocale francais(QLocale::French);
    const QString laissee = francais.toString(lecture.MoyenneLaissee, 'f', 1);
    texte += (francais.toDouble(laissee) < 2.0
                  ? QStringLiteral("\nEn moyenne, cette ligne laissait %1 combinaison ; le meilleur coup, %2.")
                  : QStringLiteral("\nEn moyenne, cette ligne laissait %1 combinaisons ; le meilleur coup, %2."))
                 .arg(laissee, francais.toString(lecture.MoyenneDuMeilleurCoup, 'f', 1));
    return texte;
}

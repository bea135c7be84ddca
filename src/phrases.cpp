#include "phrases.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<QStringView, NbCouleurs + 1> NomsCouleurs = {
    u"vide", u"grise", u"rouge", u"verte", u"bleue", u"violette", u"orange",
};

// Le français des nombres, formé une fois : un QLocale se cherche dans les
// tables de Qt à chaque construction, et les conseils en écrivent à chaque pose.
const QLocale& Francais()
{
    static const QLocale francais(QLocale::French);
    return francais;
}

// Un compte accordé : « 1 pion noir », « 3 pions noirs », « 1 ligne », « 5 lignes ».
QString Accorder(std::int32_t nombre, const char* singulier, const char* pluriel)
{
    return nombre == 1 ? QString::fromUtf8(singulier) : QString::fromUtf8(pluriel).arg(TexteEntier(static_cast<std::size_t>(nombre)));
}

} // namespace

QString NomCouleur(std::int32_t indice)
{
    return NomsCouleurs[static_cast<std::size_t>(indice)].toString();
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
        parties << Accorder(marque.NbCouleursEnPlace, "1 pion noir", "%1 pions noirs");
    if (marque.NbCouleursDeplace > 0)
        parties << Accorder(marque.NbCouleursDeplace, "1 pion blanc", "%1 pions blancs");
    return parties.join(QStringLiteral(", "));
}

QString TexteAlveole(int ligne, int colonne, std::int32_t indice)
{
    // Formée à chaque boule posée : sans QString::arg, qui coûtait trois fois plus.
    return QStringLiteral("Ligne ") + QString::number(ligne + 1) + QStringLiteral(", alvéole ")
           + QString::number(colonne + 1) + QStringLiteral(" : ") + NomCouleur(indice);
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

QString TexteTouches()
{
    return QStringLiteral("Touches : 1 à 6 pour les couleurs, flèches pour le curseur, Entrée pour valider, "
                          "H pour un indice, F1 pour l'aide, Maj+F10 pour le menu.");
}

QString TexteNouveauPlateau(int lignes, bool refusee)
{
    return (refusee ? QStringLiteral("Valeur refusée : nouvelle partie sur %1 lignes. %2")
                    : QStringLiteral("Nouvelle partie sur %1 lignes. %2"))
        .arg(TexteEntier(static_cast<std::size_t>(lignes)), TexteTouches());
}

QString TexteToutesLesTouches()
{
    return QStringLiteral(
               "Sur le plateau, 1 à 6, en haut du clavier ou sur le pavé numérique : la boule grise, rouge, verte, "
               "bleue, violette ou orange dans l'alvéole du curseur. Flèches gauche et droite : le curseur parmi les "
               "cinq alvéoles de la ligne. Flèches haut et bas : relire les lignes jouées. Retour arrière : vider "
               "l'alvéole pleine la plus à droite. Suppr : vider l'alvéole du curseur. Entrée : valider la ligne, "
               "comme Ok. H : un indice. Maj+H : l'indice pour la seule alvéole du curseur. Ctrl+N : nouvelle partie. "
               "Ctrl+R : rejouer une partie par son numéro. F1 ou point d'interrogation : l'aide. Maj+F10 "
               "ou la touche Menu : le menu. S : montrer ou cacher les chiffres sur les boules. C : montrer ou cacher les "
               "conseils, à côté du plateau. A, une fois la "
               "partie finie : son analyse. Échap : revenir au curseur. Ctrl+Q : quitter. Tab et Maj+Tab : d'un bouton à l'autre, "
               "Espace l'active. Dans l'aide, Tab mène au nombre de lignes, de %1 à %2, que les flèches haut et bas "
               "font défiler ; Entrée valide, Échap annule.")
        .arg(NbMiniLignes)
        .arg(NbMaxiLignes);
}

QString TexteBornesLignes()
{
    return QStringLiteral("De %1 à %2 lignes").arg(NbMiniLignes).arg(NbMaxiLignes);
}

QString TextePartieTerminee()
{
    return QStringLiteral("Partie terminée : Ctrl+N pour une nouvelle partie");
}

QString TexteDefaite(int derniereLigne, const Marque& marque, const Combinaison& cachee)
{
    return QStringLiteral("%1. %2").arg(TexteReponse(derniereLigne, marque), TexteRevelation(cachee));
}

QString TextePion(bool noir)
{
    return noir ? QStringLiteral("Pion noir") : QStringLiteral("Pion blanc");
}

QString TexteLecture(const LectureLigne& lecture)
{
    QString texte = lecture.NbPossibles == 1
                        ? QStringLiteral("Après cette ligne : 1 combinaison encore possible")
                        : QStringLiteral("Après cette ligne : %1 combinaisons encore possibles").arg(TexteEntier(lecture.NbPossibles));
    if (lecture.LigneContredite > 0)
        texte += QStringLiteral("\nCette ligne ne pouvait pas être la bonne : elle contredit la ligne %1")
                     .arg(lecture.LigneContredite);
    // Au singulier sous deux, comme le veut le français : « 1,5 combinaison ».
    const QLocale& francais = Francais();
    const QString laissee = francais.toString(lecture.MoyenneLaissee, 'f', 1);
    texte += (francais.toDouble(laissee) < 2.0
                  ? QStringLiteral("\nEn moyenne, cette ligne laissait %1 combinaison ; le meilleur coup, %2.")
                  : QStringLiteral("\nEn moyenne, cette ligne laissait %1 combinaisons ; le meilleur coup, %2."))
                 .arg(laissee, francais.toString(lecture.MoyenneDuMeilleurCoup, 'f', 1));
    return texte;
}

QString TexteSymboles(bool affiches)
{
    return affiches ? QStringLiteral("Symboles affichés") : QStringLiteral("Symboles masqués");
}

QString PourLOreille(const QString& texte)
{
    // Espaces fine insécable (celle des milliers de QLocale), insécable, fine et de chiffre.
    const auto speciale = [](QChar c) { return c == QChar(0x202F) || c == QChar(0x00A0) || c == QChar(0x2009) || c == QChar(0x2007); };
    QString dite = texte;
    // Le plus souvent, aucune : les deux expressions ne coûtent alors rien.
    if (std::any_of(texte.begin(), texte.end(), speciale)) {
        static const QRegularExpression milliers(QStringLiteral("(?<=\\d)[\\x{202F}\\x{00A0}\\x{2009}\\x{2007}](?=\\d)"));
        static const QRegularExpression espaces(QStringLiteral("[\\x{202F}\\x{00A0}\\x{2009}\\x{2007}]"));
        dite.remove(milliers);
        dite.replace(espaces, QStringLiteral(" "));
    }
    // « n° », seul mot devant un nombre : « numéro » (sans expression
    // rationnelle : celle de PCRE, compilée à la volée, lit au-delà du texte).
    // Sans « ° », rien à chercher : c'est le cas de presque tout ce qui se dit (les
    // conseils y ajoutent leur phrase à chaque Ok).
    if (!dite.contains(QChar(0x00B0)))
        return dite;
    const QString abrege = QStringLiteral("n°");
    for (qsizetype i = dite.indexOf(abrege); i >= 0; i = dite.indexOf(abrege, i + 1)) {
        qsizetype apres = i + abrege.size();
        while (apres < dite.size() && dite[apres] == QLatin1Char(' '))
            ++apres;
        if ((i > 0 && dite[i - 1].isLetterOrNumber()) || apres >= dite.size() || !dite[apres].isDigit())
            continue;
        dite.replace(i, apres - i, QStringLiteral("numéro "));
    }
    return dite;
}

QString TexteEntier(std::size_t nombre)
{
    return Francais().toString(static_cast<qulonglong>(nombre));
}

QString TexteMoyenne(double moyenne)
{
    return Francais().toString(moyenne, 'f', 1);
}

QString TexteLectureDite(const LectureLigne& lecture)
{
    QString texte = lecture.NbPossibles == 1
                        ? QStringLiteral("Après cette ligne : 1 combinaison encore possible")
                        : QStringLiteral("Après cette ligne : %1 combinaisons encore possibles")
                              .arg(TexteEntier(lecture.NbPossibles));
    if (lecture.LigneContredite > 0)
        texte += QStringLiteral(" ; elle contredit la ligne %1").arg(lecture.LigneContredite);
    return texte + QStringLiteral(" ; en moyenne elle en laissait %1, le meilleur coup %2.")
                       .arg(TexteMoyenne(lecture.MoyenneLaissee), TexteMoyenne(lecture.MoyenneDuMeilleurCoup));
}

QString TexteLigneLue(int ligne, const LigneJouee& jouee, const LectureLigne& lecture)
{
    return TexteLigneMarquee(ligne, jouee) + QStringLiteral(". ") + TexteLectureDite(lecture);
}

QString TexteAnalyseApresLaPartie()
{
    return QStringLiteral("L'analyse de la partie s'ouvre une fois la partie finie");
}

QString TexteTitreAnalyse()
{
    return QStringLiteral("Analyse de la partie");
}

QStringList EnTetesAnalyse()
{
    return {QStringLiteral("Ligne"),           QStringLiteral("Couleurs"),      QStringLiteral("Réponse"),
            QStringLiteral("Possibles après"), QStringLiteral("Moyenne laissée"), QStringLiteral("Meilleur coup"),
            QStringLiteral("Contredit"),       QStringLiteral("Aide")};
}

QStringList CasesAnalyse(int ligne, const LigneJouee& jouee, const LectureLigne& lecture, AideDeLaLigne aide)
{
    return {QString::number(ligne + 1),
            TexteCouleurs(jouee.Joue),
            TexteMarque(jouee.Reponse),
            TexteEntier(lecture.NbPossibles),
            TexteMoyenne(lecture.MoyenneLaissee),
            TexteMoyenne(lecture.MoyenneDuMeilleurCoup),
            lecture.LigneContredite > 0 ? QString::number(lecture.LigneContredite) : QString(),
            TexteAide(aide)};
}

QString TexteAide(AideDeLaLigne aide)
{
    QStringList aides;
    if (aide.Indice)
        aides << QStringLiteral("indice");
    if (aide.Conseils)
        aides << QStringLiteral("conseils");
    return aides.join(QStringLiteral(", "));
}

QStringList CasesAnalyseDites(int ligne, const LigneJouee& jouee, const LectureLigne& lecture, AideDeLaLigne aide)
{
    const QStringList enTetes = EnTetesAnalyse();
    const QStringList cases = CasesAnalyse(ligne, jouee, lecture, aide);
    QStringList dites;
    for (int c = 0; c < cases.size(); ++c)
        dites << QStringLiteral("%1 : %2").arg(enTetes[c], cases[c].isEmpty() ? QStringLiteral("aucune") : cases[c]);
    return dites;
}

QString TexteBilan(std::int32_t numero, bool gagnee, int lignes, int lignesAuSeulIndice, int lignesAidees)
{
    QString jouees = Accorder(lignes, "1 ligne", "%1 lignes");
    if (lignesAidees > 0)
        jouees += Accorder(lignesAidees, ", dont 1 ligne aidée", ", dont %1 lignes aidées");
    if (numero == 0)
        return (gagnee ? QStringLiteral("Gagné en %1 ; l'indice seul l'aurait trouvée en %2.")
                       : QStringLiteral("Perdu au bout de %1 ; l'indice seul l'aurait trouvée en %2."))
            .arg(jouees)
            .arg(lignesAuSeulIndice);
    return (gagnee ? QStringLiteral("%1 : gagnée en %2 ; l'indice seul l'aurait trouvée en %3.")
                   : QStringLiteral("%1 : perdue au bout de %2 ; l'indice seul l'aurait trouvée en %3."))
        .arg(TexteNumeroDePartie(numero), jouees)
        .arg(lignesAuSeulIndice);
}

QString TexteSession(const BilanDeSession& session)
{
    QString texte = session.finies == 1 ? QStringLiteral("Cette session : 1 partie finie, ")
                                        : QStringLiteral("Cette session : %1 parties finies, ")
                                              .arg(TexteEntier(static_cast<std::size_t>(session.finies)));
    if (session.gagnees == 0)
        return texte + QStringLiteral("aucune gagnée.");
    if (session.gagnees == 1) {
        // Une seule partie : ses nombres, entiers, sans moyenne.
        const int lignes = qRound(session.lignesEnMoyenne);
        return texte + QStringLiteral("1 gagnée, en %1 ; l'indice seul, %2.")
                           .arg(Accorder(lignes, "1 ligne", "%1 lignes"))
                           .arg(qRound(session.auSeulIndiceEnMoyenne));
    }
    // Au singulier sous deux, comme le veut le français : « 1,5 ligne ».
    const QString lignes = TexteMoyenne(session.lignesEnMoyenne);
    return texte + QStringLiteral("%1 gagnées, en %2 %3 en moyenne ; l'indice seul, %4.")
                       .arg(TexteEntier(static_cast<std::size_t>(session.gagnees)), lignes,
                            Francais().toDouble(lignes) < 2.0 ? QStringLiteral("ligne")
                                                                           : QStringLiteral("lignes"),
                            TexteMoyenne(session.auSeulIndiceEnMoyenne));
}

QString TexteNomGraphique()
{
    return QStringLiteral("Graphique des combinaisons possibles");
}

QString TexteAxePossibles()
{
    return QStringLiteral("Combinaisons possibles (échelle logarithmique)");
}

QString TexteAxeLignes()
{
    return QStringLiteral("Ligne");
}

QStringList LegendesGraphique()
{
    return {QStringLiteral("possibles après la ligne"), QStringLiteral("moyenne du meilleur coup"),
            QStringLiteral("ligne qui en contredit une autre")};
}

QString TexteResumeGraphique(const std::vector<LectureLigne>& lectures)
{
    if (lectures.empty())
        return QStringLiteral("Aucune ligne jouée.");
    const std::size_t fin = lectures.back().NbPossibles;
    const int nbLignes = static_cast<int>(lectures.size());
    QString texte = QStringLiteral("De %1 à %2 %3 en %4")
                        .arg(TexteEntier(NbCombinaisons), TexteEntier(fin),
                             fin < 2 ? QStringLiteral("combinaison") : QStringLiteral("combinaisons"),
                             Accorder(nbLignes, "1 ligne", "%1 lignes"));

    // La ligne la plus loin du meilleur coup, en moyenne ; sous 5 % d'écart, aucune.
    // À égalité, la première.
    int pire = -1;
    double rapportPire = 1.05;
    int nbContredites = 0;
    for (int i = 0; i < nbLignes; ++i) {
        const LectureLigne& l = lectures[static_cast<std::size_t>(i)];
        nbContredites += l.LigneContredite > 0 ? 1 : 0;
        const double rapport = l.MoyenneDuMeilleurCoup > 0 ? l.MoyenneLaissee / l.MoyenneDuMeilleurCoup : 0;
        if (rapport >= rapportPire && (pire < 0 || rapport > rapportPire)) {
            pire = i;
            rapportPire = rapport;
        }
    }
    if (pire < 0)
        texte += QStringLiteral(" ; chaque ligne en laissait autant que le meilleur coup");
    else
        texte += QStringLiteral(" ; la ligne %1 en laissait %2 fois plus que le meilleur coup")
                     .arg(pire + 1)
                     .arg(rapportPire < 1.95 ? Francais().toString(rapportPire, 'f', 1)
                                          : QString::number(qRound(rapportPire)));
    if (nbContredites > 0)
        texte += nbContredites == 1 ? QStringLiteral(" ; 1 ligne contredisait une réponse précédente")
                                    : QStringLiteral(" ; %1 lignes contredisaient une réponse précédente").arg(nbContredites);
    return texte + QLatin1Char('.');
}

QString TexteNumeroDePartie(std::int32_t numero)
{
    return QStringLiteral("Partie n° %1").arg(numero);
}

QString TexteNumeroAPartager(std::int32_t numero)
{
    return QStringLiteral("Le Quelorin, partie n° %1").arg(numero);
}

QString TexteTitreRejouer()
{
    return QStringLiteral("Rejouer une partie");
}

QString TextePartieEnCours(std::int32_t numero)
{
    return QStringLiteral("Partie en cours : n° %1").arg(numero);
}

QString TexteCopier()
{
    return QStringLiteral("Copier");
}

QString TexteChampNumero()
{
    return QStringLiteral("Numéro de la partie");
}

QString TexteBornesNumero()
{
    return QStringLiteral("De %1 à %2").arg(NumeroMini).arg(NumeroMaxi);
}

QString TexteNumeroRefuse()
{
    return QStringLiteral("Un numéro de %1 à %2.").arg(NumeroMini).arg(NumeroMaxi);
}

QString TextePartieRejouee(std::int32_t numero)
{
    return TexteNumeroDePartie(numero) + QLatin1Char('.');
}

QString TexteFinNumerotee(const QString& description, std::int32_t numero)
{
    return QStringLiteral("%1. %2.").arg(description, TexteNumeroDePartie(numero));
}

namespace {

// Une marque dans « elle y aurait reçu … » : « aucun pion » plutôt qu'« aucune bonne couleur ».
QString MarqueRecue(const Marque& marque)
{
    return marque == Marque{0, 0} ? QStringLiteral("aucun pion") : TexteMarque(marque);
}

// « Alvéoles sûres : 3 verte, 5 grise », « Alvéole sûre : 5 orange », ou rien.
QString AlveolesSures(const Combinaison& sures)
{
    // Écrite d'un seul tenant, sans QString::arg : elle se forme à chaque pose.
    const auto nb = std::count_if(sures.begin(), sures.end(), [](std::int32_t c) { return c != IndiceVide; });
    if (nb == 0)
        return {};
    QString texte = nb == 1 ? QStringLiteral("Alvéole sûre : ") : QStringLiteral("Alvéoles sûres : ");
    texte.reserve(texte.size() + 12 * nb);
    bool premiere = true;
    for (std::size_t n = 0; n < sures.size(); ++n) {
        if (sures[n] == IndiceVide)
            continue;
        if (!std::exchange(premiere, false))
            texte += QLatin1String(", ");
        texte += QChar(static_cast<char16_t>(u'1' + n));
        texte += QLatin1Char(' ');
        texte += NomsCouleurs[static_cast<std::size_t>(sures[n])];
    }
    return texte;
}

} // namespace

QString TexteTitreConseils()
{
    return QStringLiteral("Conseils");
}

QStringList TexteConseils(const Conseil& conseil, const Combinaison& posee)
{
    QStringList lignes;
    lignes << (conseil.NbPossibles == 1 ? QStringLiteral("Combinaison encore possible : 1")
                                        : QStringLiteral("Combinaisons encore possibles : %1").arg(TexteEntier(conseil.NbPossibles)));
    const QString sures = AlveolesSures(conseil.Sures);
    lignes << (sures.isEmpty() ? QStringLiteral("Aucune alvéole n'est encore sûre.") : sures);
    const bool rienDePose = std::all_of(posee.begin(), posee.end(), [](std::int32_t c) { return c == IndiceVide; });
    if (!conseil.Complete) {
        if (!rienDePose && !conseil.PoseesPossibles)
            lignes << QStringLiteral("Les boules posées ne vont avec aucune combinaison possible.");
        return lignes;
    }
    // Au singulier sous deux, comme dans la lecture de la ligne après la partie.
    const QString laissee = TexteMoyenne(conseil.MoyenneLaissee);
    lignes << (Francais().toDouble(laissee) < 2.0
                   ? QStringLiteral("Cette ligne laisserait en moyenne %1 combinaison ; le meilleur coup, %2.")
                   : QStringLiteral("Cette ligne laisserait en moyenne %1 combinaisons ; le meilleur coup, %2."))
                  .arg(laissee, TexteMoyenne(conseil.MoyenneDuMeilleurCoup));
    if (const auto& c = conseil.Contredite) {
        lignes << (c->Aurait == Marque{0, 0}
                       ? QStringLiteral("Elle contredit la ligne %1 : elle n'y aurait reçu aucun pion, et non %2.")
                             .arg(c->Ligne)
                             .arg(MarqueRecue(c->Recue))
                       : QStringLiteral("Elle contredit la ligne %1 : elle y aurait reçu %2, et non %3.")
                             .arg(c->Ligne)
                             .arg(MarqueRecue(c->Aurait), MarqueRecue(c->Recue)));
    }
    return lignes;
}

QString TexteConseilsPartieTerminee()
{
    return QStringLiteral("Partie terminée.");
}

QString TexteConseilsDits(const Conseil& conseil)
{
    QString texte = conseil.NbPossibles == 1
                        ? QStringLiteral("Conseils : 1 combinaison encore possible.")
                        : QStringLiteral("Conseils : %1 combinaisons encore possibles.").arg(TexteEntier(conseil.NbPossibles));
    if (const QString sures = AlveolesSures(conseil.Sures); !sures.isEmpty())
        texte += QStringLiteral(" %1.").arg(sures);
    return texte;
}

QString TexteLigneContredite(int ligneContredite)
{
    return QStringLiteral("Cette ligne contredit la ligne %1.").arg(ligneContredite);
}

QString TexteConseilsOuverts(bool ouverts)
{
    return ouverts ? QStringLiteral("Conseils ouverts") : QStringLiteral("Conseils fermés");
}

QString TexteALaSuite(const QString& annonce, const QString& suite)
{
    if (annonce.isEmpty() || suite.isEmpty())
        return annonce + suite;
    return annonce.endsWith(QLatin1Char('.')) ? annonce + QLatin1Char(' ') + suite : annonce + QStringLiteral(". ") + suite;
}

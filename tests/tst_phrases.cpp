// Les phrases du plateau, sans fenêtre : accords, pluriels, nombres à la française.
#include "phrases.h"
#include "temoins.h"

#include <QTest>

Q_DECLARE_METATYPE(LectureLigne)
Q_DECLARE_METATYPE(std::vector<LectureLigne>)

namespace {

// L'espace des milliers que Qt écrit en français : fine et insécable.
const QString Fine = QString(QChar(0x202F));

LectureLigne Lecture(std::size_t possibles, int contredite, double laissee, double meilleur)
{
    return {possibles, contredite, laissee, meilleur};
}

// Des conseils : ligne en cours « posee » (complète ou non), ce qu'elle
// laisserait, la ligne qu'elle contredit.
Conseil Conseils(std::size_t possibles, const Combinaison& sures, const Combinaison& posee, bool poseesPossibles = true,
                 double laissee = 0, double meilleur = 0, std::optional<Contradiction> contredite = std::nullopt)
{
    const bool complete = std::find(posee.begin(), posee.end(), IndiceVide) == posee.end();
    return {possibles, sures, complete, poseesPossibles, laissee, meilleur, contredite};
}

} // namespace

class TestPhrases : public QObject
{
    Q_OBJECT

private slots:
    void marque_data();
    void marque();
    void lignes_data();
    void lignes();
    void lecture_data();
    void lecture();
    void session_data();
    void session();
    void casesAnalyse_data();
    void casesAnalyse();
    void resumeGraphique_data();
    void resumeGraphique();
    void formeDite_data();
    void formeDite();
    void casesDites_data();
    void casesDites();
    void lignesDesConseils_data();
    void lignesDesConseils();
};

void TestPhrases::marque_data()
{
    QTest::addColumn<int>("noirs");
    QTest::addColumn<int>("blancs");
    QTest::addColumn<QString>("texte");

    QTest::newRow("rien") << 0 << 0 << "aucune bonne couleur";
    QTest::newRow("un noir, au singulier") << 1 << 0 << "1 pion noir";
    QTest::newRow("un blanc, au singulier") << 0 << 1 << "1 pion blanc";
    QTest::newRow("des blancs seuls") << 0 << 3 << "3 pions blancs";
    QTest::newRow("noirs d'abord, puis blancs") << 2 << 1 << "2 pions noirs, 1 pion blanc";
    QTest::newRow("gagné") << 5 << 0 << "5 pions noirs";
}

void TestPhrases::marque()
{
    QFETCH(int, noirs);
    QFETCH(int, blancs);
    QFETCH(QString, texte);
    QCOMPARE(TexteMarque({noirs, blancs}), texte);
}

void TestPhrases::lignes_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("attendue");

    QTest::newRow("alvéole pleine, comptée de 1") << TexteAlveole(0, 1, IndiceRouge) << "Ligne 1, alvéole 2 : rouge";
    QTest::newRow("alvéole vide de la dernière ligne") << TexteAlveole(15, 4, IndiceVide) << "Ligne 16, alvéole 5 : vide";
    QTest::newRow("couleurs accordées avec « boule »")
        << TexteCouleurs(C(1, 2, 3, 4, 5)) << "grise, rouge, verte, bleue, violette";
    QTest::newRow("réponse") << TexteReponse(2, {0, 0}) << "Ligne 3 : aucune bonne couleur";
    QTest::newRow("ligne marquée d'une phrase") << TexteLigneMarquee(0, {C(2, 2, 1, 1, 4), {1, 1}})
                                                << "Ligne 1 : rouge, rouge, grise, grise, bleue ; 1 pion noir, 1 pion blanc";
    QTest::newRow("indice") << TexteIndice(4, C(1, 1, 2, 2, 3)) << "Indice, ligne 5 : grise, grise, rouge, rouge, verte";
    QTest::newRow("combinaison révélée") << TexteRevelation(C(6, 6, 5, 4, 3))
                                         << "Combinaison cachée : orange, orange, violette, bleue, verte";
    const QString touches = QStringLiteral("Touches : 1 à 6 pour les couleurs, flèches pour le curseur, Entrée pour "
                                           "valider, H pour un indice, F1 pour l'aide, Maj+F10 pour le menu.");
    QTest::newRow("les touches, d'une phrase") << TexteTouches() << touches;
    QTest::newRow("nouveau plateau, puis les touches")
        << TexteNouveauPlateau(6, false) << "Nouvelle partie sur 6 lignes. " + touches;
    QTest::newRow("valeur refusée : le plateau garde son nombre de lignes")
        << TexteNouveauPlateau(16, true) << "Valeur refusée : nouvelle partie sur 16 lignes. " + touches;
    QTest::newRow("bornes du nombre de lignes") << TexteBornesLignes() << "De 6 à 16 lignes";
    QTest::newRow("défaite : la dernière réponse, puis la combinaison dans l'ordre des alvéoles")
        << TexteDefaite(5, {1, 0}, C(3, 1, 6, 2, 5))
        << "Ligne 6 : 1 pion noir. Combinaison cachée : verte, grise, orange, rouge, violette";

    // Après la partie.
    QTest::newRow("lecture dite, milliers à la française")
        << TexteLectureDite(Lecture(1360, 0, 2720.84, 856.46))
        << "Après cette ligne : 1" + Fine + "360 combinaisons encore possibles ; en moyenne elle en laissait 2" + Fine
               + "720,8, le meilleur coup 856,5.";
    QTest::newRow("lecture dite, une seule possible et une ligne contredite")
        << TexteLectureDite(Lecture(1, 2, 1.0, 1.0))
        << "Après cette ligne : 1 combinaison encore possible ; elle contredit la ligne 2 ; en moyenne elle en "
           "laissait 1,0, le meilleur coup 1,0.";
    QTest::newRow("ligne relue après la partie : sa phrase, puis sa lecture")
        << TexteLigneLue(2, {C(2, 2, 1, 1, 4), {2, 0}}, Lecture(120, 0, 90.0, 29.06))
        << "Ligne 3 : rouge, rouge, grise, grise, bleue ; 2 pions noirs. Après cette ligne : 120 combinaisons encore "
           "possibles ; en moyenne elle en laissait 90,0, le meilleur coup 29,1.";
    QTest::newRow("bilan d'une partie gagnée") << TexteBilan(0, true, 7, 5) << "Gagné en 7 lignes ; l'indice seul l'aurait trouvée en 5.";
    QTest::newRow("bilan d'une partie gagnée d'emblée, au singulier")
        << TexteBilan(0, true, 1, 1) << "Gagné en 1 ligne ; l'indice seul l'aurait trouvée en 1.";
    QTest::newRow("bilan d'une partie perdue")
        << TexteBilan(0, false, 16, 5) << "Perdu au bout de 16 lignes ; l'indice seul l'aurait trouvée en 5.";
    QTest::newRow("bilan nommant la partie gagnée")
        << TexteBilan(4821, true, 5, 4) << "Partie n° 4821 : gagnée en 5 lignes ; l'indice seul l'aurait trouvée en 4.";
    QTest::newRow("bilan nommant la partie perdue, numéro sans séparateur des milliers")
        << TexteBilan(7776, false, 16, 6) << "Partie n° 7776 : perdue au bout de 16 lignes ; l'indice seul l'aurait trouvée en 6.";
    QTest::newRow("bilan nommant une partie gagnée d'emblée")
        << TexteBilan(1, true, 1, 1) << "Partie n° 1 : gagnée en 1 ligne ; l'indice seul l'aurait trouvée en 1.";

    // Le numéro de la partie.
    QTest::newRow("le numéro, sans séparateur des milliers") << TexteNumeroDePartie(4821) << "Partie n° 4821";
    QTest::newRow("à partager") << TexteNumeroAPartager(4821) << "Le Quelorin, partie n° 4821";
    QTest::newRow("la partie en cours") << TextePartieEnCours(1000) << "Partie en cours : n° 1000";
    QTest::newRow("le titre de la boîte") << TexteTitreRejouer() << "Rejouer une partie";
    QTest::newRow("le champ") << TexteChampNumero() << "Numéro de la partie";
    QTest::newRow("ses bornes") << TexteBornesNumero() << "De 1 à 7776";
    QTest::newRow("le refus") << TexteNumeroRefuse() << "Un numéro de 1 à 7776.";
    QTest::newRow("le plateau d'une partie rejouée") << TextePartieRejouee(42) << "Partie n° 42.";
    QTest::newRow("la boîte de victoire nomme la partie")
        << TexteFinNumerotee(TexteReponse(4, {5, 0}), 4821) << "Ligne 5 : 5 pions noirs. Partie n° 4821.";
    QTest::newRow("la boîte de défaite nomme la partie après la combinaison")
        << TexteFinNumerotee(TexteDefaite(5, {1, 0}, C(3, 1, 6, 2, 5)), 2424)
        << "Ligne 6 : 1 pion noir. Combinaison cachée : verte, grise, orange, rouge, violette. Partie n° 2424.";
    QTest::newRow("bilan avec des lignes aidées")
        << TexteBilan(0, true, 7, 5, 2) << "Gagné en 7 lignes, dont 2 lignes aidées ; l'indice seul l'aurait trouvée en 5.";
    QTest::newRow("bilan avec une ligne aidée, au singulier")
        << TexteBilan(0, false, 16, 5, 1)
        << "Perdu au bout de 16 lignes, dont 1 ligne aidée ; l'indice seul l'aurait trouvée en 5.";

    // Les conseils.
    QTest::newRow("conseils dits après Ok, sans alvéole sûre, milliers à la française")
        << TexteConseilsDits(Conseils(1360, {}, C(0, 0, 0, 0, 0))) << "Conseils : 1" + Fine + "360 combinaisons encore possibles.";
    QTest::newRow("conseils dits après Ok, avec les alvéoles sûres")
        << TexteConseilsDits(Conseils(120, C(0, 0, 3, 0, 1), C(0, 0, 0, 0, 0)))
        << "Conseils : 120 combinaisons encore possibles. Alvéoles sûres : 3 verte, 5 grise.";
    QTest::newRow("conseils dits, une seule possible, au singulier")
        << TexteConseilsDits(Conseils(1, C(3, 1, 4, 1, 5), C(0, 0, 0, 0, 0)))
        << "Conseils : 1 combinaison encore possible. Alvéoles sûres : 1 verte, 2 grise, 3 bleue, 4 grise, 5 violette.";
    QTest::newRow("ligne complétée qui en contredit une") << TexteLigneContredite(3) << "Cette ligne contredit la ligne 3.";
    QTest::newRow("C ouvre les conseils") << TexteConseilsOuverts(true) << "Conseils ouverts";
    QTest::newRow("C ferme les conseils") << TexteConseilsOuverts(false) << "Conseils fermés";
}

void TestPhrases::session_data()
{
    QTest::addColumn<int>("finies");
    QTest::addColumn<int>("gagnees");
    QTest::addColumn<double>("lignes");
    QTest::addColumn<double>("auSeulIndice");
    QTest::addColumn<QString>("texte");

    QTest::newRow("au pluriel, moyennes à une décimale") << 3 << 2 << 5.5 << 4.5
        << "Cette session : 3 parties finies, 2 gagnées, en 5,5 lignes en moyenne ; l'indice seul, 4,5.";
    QTest::newRow("une partie finie et gagnée, au singulier, sans moyenne") << 1 << 1 << 5.0 << 4.0
        << "Cette session : 1 partie finie, 1 gagnée, en 5 lignes ; l'indice seul, 4.";
    QTest::newRow("gagnée d'emblée : 1 ligne") << 2 << 1 << 1.0 << 1.0
        << "Cette session : 2 parties finies, 1 gagnée, en 1 ligne ; l'indice seul, 1.";
    QTest::newRow("aucune gagnée : pas de moyenne") << 2 << 0 << 0.0 << 0.0 << "Cette session : 2 parties finies, aucune gagnée.";
    QTest::newRow("une seule, perdue") << 1 << 0 << 0.0 << 0.0 << "Cette session : 1 partie finie, aucune gagnée.";
    QTest::newRow("sous deux lignes en moyenne : au singulier") << 2 << 2 << 1.5 << 1.0
        << "Cette session : 2 parties finies, 2 gagnées, en 1,5 ligne en moyenne ; l'indice seul, 1,0.";
    QTest::newRow("1,96 s'écrit 2,0 : au pluriel") << 30 << 25 << 1.96 << 4.7755
        << "Cette session : 30 parties finies, 25 gagnées, en 2,0 lignes en moyenne ; l'indice seul, 4,8.";
    QTest::newRow("des milliers de parties, à la française") << 1200 << 1000 << 6.25 << 4.776
        << "Cette session : 1" + Fine + "200 parties finies, 1" + Fine + "000 gagnées, en 6,3 lignes en moyenne ; "
           "l'indice seul, 4,8.";
}

void TestPhrases::session()
{
    QFETCH(int, finies);
    QFETCH(int, gagnees);
    QFETCH(double, lignes);
    QFETCH(double, auSeulIndice);
    QFETCH(QString, texte);
    QCOMPARE(TexteSession({finies, gagnees, lignes, auSeulIndice}), texte);
}

void TestPhrases::casesAnalyse_data()
{
    QTest::addColumn<QStringList>("cases");
    QTest::addColumn<QStringList>("attendues");

    QTest::newRow("en-têtes du tableau")
        << EnTetesAnalyse()
        << QStringList{"Ligne", "Couleurs", "Réponse", "Possibles après", "Moyenne laissée", "Meilleur coup", "Contredit",
                       "Aide"};
    QTest::newRow("première ligne 1 1 1 1 1 : nombres à la française, rien de contredit")
        << CasesAnalyse(0, {C(1, 1, 1, 1, 1), {1, 0}}, Lecture(3125, 0, 2720.8, 856.5))
        << QStringList{"1", "grise, grise, grise, grise, grise", "1 pion noir", "3" + Fine + "125", "2" + Fine + "720,8",
                       "856,5", "", ""};
    QTest::newRow("ligne qui contredit la ligne 1")
        << CasesAnalyse(1, {C(1, 1, 1, 1, 1), {1, 0}}, Lecture(3125, 1, 3125.0, 361.94))
        << QStringList{"2", "grise, grise, grise, grise, grise", "1 pion noir", "3" + Fine + "125", "3" + Fine + "125,0",
                       "361,9", "1", ""};
    QTest::newRow("ligne sans bonne couleur")
        << CasesAnalyse(15, {C(6, 6, 6, 6, 6), {0, 0}}, Lecture(1, 0, 1.0, 1.0))
        << QStringList{"16", "orange, orange, orange, orange, orange", "aucune bonne couleur", "1", "1,0", "1,0", "", ""};
    QTest::newRow("ligne aidée par l'indice")
        << CasesAnalyse(2, {C(1, 1, 2, 2, 3), {0, 2}}, Lecture(1, 0, 1.0, 1.0), {true, false})
        << QStringList{"3", "grise, grise, rouge, rouge, verte", "2 pions blancs", "1", "1,0", "1,0", "", "indice"};
    QTest::newRow("ligne validée conseils ouverts")
        << CasesAnalyse(2, {C(1, 1, 2, 2, 3), {0, 2}}, Lecture(1, 0, 1.0, 1.0), {false, true})
        << QStringList{"3", "grise, grise, rouge, rouge, verte", "2 pions blancs", "1", "1,0", "1,0", "", "conseils"};
    QTest::newRow("les deux aides")
        << CasesAnalyse(2, {C(1, 1, 2, 2, 3), {0, 2}}, Lecture(1, 0, 1.0, 1.0), {true, true})
        << QStringList{"3", "grise, grise, rouge, rouge, verte", "2 pions blancs", "1", "1,0", "1,0", "",
                       "indice, conseils"};
}

void TestPhrases::casesAnalyse()
{
    QFETCH(QStringList, cases);
    QFETCH(QStringList, attendues);
    QCOMPARE(cases, attendues);
}

void TestPhrases::resumeGraphique_data()
{
    QTest::addColumn<std::vector<LectureLigne>>("lectures");
    QTest::addColumn<QString>("resume");

    QTest::newRow("la ligne la plus loin du meilleur coup, en fois entières")
        << std::vector<LectureLigne>{Lecture(984, 0, 856.5, 856.5), Lecture(120, 0, 90.0, 30.0),
                                     Lecture(4, 0, 116.4, 29.1), Lecture(1, 0, 1.0, 1.0), Lecture(1, 0, 1.0, 1.0)}
        << "De 7" + Fine + "776 à 1 combinaison en 5 lignes ; la ligne 3 en laissait 4 fois plus que le meilleur coup.";
    QTest::newRow("sous deux fois, à un dixième")
        << std::vector<LectureLigne>{Lecture(984, 0, 1250.0, 856.5), Lecture(1, 0, 1.0, 1.0)}
        << "De 7" + Fine + "776 à 1 combinaison en 2 lignes ; la ligne 1 en laissait 1,5 fois plus que le meilleur coup.";
    // L'arrondi au bord : 1,94 fois s'écrit 1,9 ; 1,96 fois, qui s'écrirait 2,0, devient 2.
    QTest::newRow("1,94 fois : 1,9, à un dixième")
        << std::vector<LectureLigne>{Lecture(984, 0, 194.0, 100.0), Lecture(1, 0, 1.0, 1.0)}
        << "De 7" + Fine + "776 à 1 combinaison en 2 lignes ; la ligne 1 en laissait 1,9 fois plus que le meilleur coup.";
    QTest::newRow("1,96 fois : 2, en fois entières")
        << std::vector<LectureLigne>{Lecture(984, 0, 196.0, 100.0), Lecture(1, 0, 1.0, 1.0)}
        << "De 7" + Fine + "776 à 1 combinaison en 2 lignes ; la ligne 1 en laissait 2 fois plus que le meilleur coup.";
    QTest::newRow("chaque ligne vaut le meilleur coup")
        << std::vector<LectureLigne>{Lecture(1, 0, 856.5, 856.5)}
        << "De 7" + Fine + "776 à 1 combinaison en 1 ligne ; chaque ligne en laissait autant que le meilleur coup.";
    QTest::newRow("partie perdue, des lignes contredites ; à égalité, la première")
        << std::vector<LectureLigne>{Lecture(3125, 0, 2720.8, 856.5), Lecture(3125, 1, 3125.0, 361.9),
                                     Lecture(3125, 1, 3125.0, 361.9)}
        << "De 7" + Fine + "776 à 3" + Fine + "125 combinaisons en 3 lignes ; la ligne 2 en laissait 9 fois plus que le "
               "meilleur coup ; 2 lignes contredisaient une réponse précédente.";
}

void TestPhrases::resumeGraphique()
{
    QFETCH(std::vector<LectureLigne>, lectures);
    QFETCH(QString, resume);
    QCOMPARE(TexteResumeGraphique(lectures), resume);
}

void TestPhrases::lignes()
{
    QFETCH(QString, phrase);
    QFETCH(QString, attendue);
    QCOMPARE(phrase, attendue);
}

void TestPhrases::lecture_data()
{
    QTest::addColumn<LectureLigne>("lecture");
    QTest::addColumn<QString>("texte");

    QTest::newRow("milliers et décimale à la française, compte et moyenne de même")
        << Lecture(1132, 0, 2720.8, 1132.0)
        << "Après cette ligne : 1" + Fine + "132 combinaisons encore possibles\n"
           "En moyenne, cette ligne laissait 2" + Fine + "720,8 combinaisons ; le meilleur coup, 1" + Fine + "132,0.";
    QTest::newRow("une seule possible, au singulier")
        << Lecture(1, 0, 1.0, 1.0)
        << "Après cette ligne : 1 combinaison encore possible\n"
           "En moyenne, cette ligne laissait 1,0 combinaison ; le meilleur coup, 1,0.";
    QTest::newRow("1,9 reste au singulier") << Lecture(2, 0, 1.94, 1.5)
                                            << "Après cette ligne : 2 combinaisons encore possibles\n"
                                               "En moyenne, cette ligne laissait 1,9 combinaison ; le meilleur coup, 1,5.";
    QTest::newRow("1,96 s'écrit 2,0 : au pluriel") << Lecture(3, 0, 1.96, 1.0)
                                                   << "Après cette ligne : 3 combinaisons encore possibles\n"
                                                      "En moyenne, cette ligne laissait 2,0 combinaisons ; le meilleur coup, 1,0.";
    QTest::newRow("une ligne qui en contredit une autre")
        << Lecture(4, 2, 12.24, 3.0)
        << "Après cette ligne : 4 combinaisons encore possibles\n"
           "Cette ligne ne pouvait pas être la bonne : elle contredit la ligne 2\n"
           "En moyenne, cette ligne laissait 12,2 combinaisons ; le meilleur coup, 3,0.";
}

void TestPhrases::lecture()
{
    QFETCH(LectureLigne, lecture);
    QFETCH(QString, texte);
    QCOMPARE(TexteLecture(lecture), texte);
}

// Ce que reçoit la voix : les chiffres d'un nombre à la suite, sans espace fine
// (« trois, cent vingt-cinq ») ni aucune autre (Orca 43 coupe à chaque espace
// ce qu'il envoie à la voix, sauf entre deux entiers : « deux, sept cent vingt
// virgule huit ») ; hors des nombres, les espaces ordinaires.
void TestPhrases::formeDite_data()
{
    QTest::addColumn<QString>("ecrite");
    QTest::addColumn<QString>("dite");

    QTest::newRow("un entier de quatre chiffres") << TexteEntier(3125) << "3125";
    QTest::newRow("milliers et décimale") << TexteMoyenne(2720.84) << "2720,8";
    QTest::newRow("la lecture d'une ligne, dite après la partie")
        << TexteLectureDite(Lecture(1360, 0, 2720.84, 1132.0))
        << "Après cette ligne : 1360 combinaisons encore possibles ; en moyenne elle en laissait 2720,8, le meilleur "
           "coup 1132,0.";
    QTest::newRow("la ligne 1 relue après la partie : sa phrase, puis sa lecture")
        << TexteLigneLue(0, {C(1, 1, 1, 1, 1), {1, 0}}, Lecture(3125, 0, 2720.8, 856.5))
        << "Ligne 1 : grise, grise, grise, grise, grise ; 1 pion noir. Après cette ligne : 3125 combinaisons encore "
           "possibles ; en moyenne elle en laissait 2720,8, le meilleur coup 856,5.";
    QTest::newRow("la bulle d'un pion, sur trois lignes")
        << TexteLecture(Lecture(7776, 1, 1132.0, 1132.0))
        << "Après cette ligne : 7776 combinaisons encore possibles\n"
           "Cette ligne ne pouvait pas être la bonne : elle contredit la ligne 1\n"
           "En moyenne, cette ligne laissait 1132,0 combinaisons ; le meilleur coup, 1132,0.";
    QTest::newRow("la phrase du graphique")
        << TexteResumeGraphique({Lecture(3125, 0, 2720.8, 856.5), Lecture(1250, 0, 1250.0, 361.9)})
        << "De 7776 à 1250 combinaisons en 2 lignes ; la ligne 2 en laissait 3 fois plus que le meilleur coup.";
    QTest::newRow("insécable et fine entre des chiffres")
        << QString::fromUtf8("1\u00A0360 et 2\u2009720") << "1360 et 2720";
    QTest::newRow("espace fine ou insécable hors d'un nombre : ordinaire")
        << QString::fromUtf8("Bravo\u202F! Ligne\u00A01 :\u00A0vide") << "Bravo ! Ligne 1 : vide";
    QTest::newRow("les espaces ordinaires restent, même entre deux nombres")
        << TexteBornesLignes() + QStringLiteral(" ; ligne 1 2") << "De 6 à 16 lignes ; ligne 1 2";
    QTest::newRow("une phrase sans millier ne change pas")
        << TexteNouveauPlateau(8, false)
        << "Nouvelle partie sur 8 lignes. Touches : 1 à 6 pour les couleurs, flèches pour le curseur, Entrée pour "
           "valider, H pour un indice, F1 pour l'aide, Maj+F10 pour le menu.";
    QTest::newRow("« n° » se dit « numéro »") << TextePartieRejouee(4821) << "Partie numéro 4821.";
    QTest::newRow("la ligne de la partie en cours") << TextePartieEnCours(7776) << "Partie en cours : numéro 7776";
    QTest::newRow("le bilan de la partie") << TexteBilan(1000, true, 5, 4)
                                           << "Partie numéro 1000 : gagnée en 5 lignes ; l'indice seul l'aurait trouvée en 4.";
    QTest::newRow("« n° » sans nombre après lui, ou dans un mot, reste tel quel")
        << QStringLiteral("n° ; Un n°. Lin° 4 ; n°5") << "n° ; Un n°. Lin° 4 ; numéro 5";
}

void TestPhrases::formeDite()
{
    QFETCH(QString, ecrite);
    QFETCH(QString, dite);
    QCOMPARE(PourLOreille(ecrite), dite);
    QVERIFY(!PourLOreille(ecrite).contains(Fine));
}

void TestPhrases::casesDites_data()
{
    QTest::addColumn<QStringList>("cases");
    QTest::addColumn<QStringList>("dites");

    QTest::newRow("chaque case dit sa colonne ; rien de contredit : « aucune »")
        << CasesAnalyseDites(0, {C(1, 1, 1, 1, 1), {1, 0}}, Lecture(3125, 0, 2720.8, 856.5))
        << QStringList{"Ligne : 1",          "Couleurs : grise, grise, grise, grise, grise", "Réponse : 1 pion noir",
                       "Possibles après : 3125", "Moyenne laissée : 2720,8", "Meilleur coup : 856,5",
                       "Contredit : aucune", "Aide : aucune"};
    QTest::newRow("une ligne qui contredit la ligne 1, sans bonne couleur")
        << CasesAnalyseDites(15, {C(6, 6, 6, 6, 6), {0, 0}}, Lecture(1, 1, 1.0, 1.0))
        << QStringList{"Ligne : 16", "Couleurs : orange, orange, orange, orange, orange", "Réponse : aucune bonne couleur",
                       "Possibles après : 1", "Moyenne laissée : 1,0", "Meilleur coup : 1,0", "Contredit : 1",
                       "Aide : aucune"};
    QTest::newRow("une ligne aidée dit son aide")
        << CasesAnalyseDites(0, {C(1, 1, 1, 1, 1), {1, 0}}, Lecture(3125, 0, 2720.8, 856.5), {true, true})
        << QStringList{"Ligne : 1",          "Couleurs : grise, grise, grise, grise, grise", "Réponse : 1 pion noir",
                       "Possibles après : 3125", "Moyenne laissée : 2720,8", "Meilleur coup : 856,5",
                       "Contredit : aucune", "Aide : indice, conseils"};
}

void TestPhrases::casesDites()
{
    QFETCH(QStringList, cases);
    QFETCH(QStringList, dites);
    QStringList entendues;
    for (const QString& dite : cases)
        entendues << PourLOreille(dite);
    QCOMPARE(entendues, dites);
}

void TestPhrases::lignesDesConseils_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("attendues");

    const Combinaison rien{};
    QTest::newRow("avant la première ligne : 7 776, rien de sûr, ligne vide")
        << TexteConseils(Conseils(7776, rien, rien), rien)
        << QStringList{"Combinaisons encore possibles : 7" + Fine + "776", "Aucune alvéole n'est encore sûre."};
    QTest::newRow("deux alvéoles sûres, des boules posées qui vont avec une possible")
        << TexteConseils(Conseils(120, C(0, 0, 3, 0, 1), C(2, 0, 0, 0, 0)), C(2, 0, 0, 0, 0))
        << QStringList{"Combinaisons encore possibles : 120", "Alvéoles sûres : 3 verte, 5 grise"};
    QTest::newRow("une seule alvéole sûre, au singulier")
        << TexteConseils(Conseils(16, C(0, 0, 0, 0, 6), rien), rien)
        << QStringList{"Combinaisons encore possibles : 16", "Alvéole sûre : 5 orange"};
    QTest::newRow("des boules posées qui ne vont avec aucune possible")
        << TexteConseils(Conseils(3, C(0, 1, 0, 1, 0), C(0, 2, 0, 0, 0), false), C(0, 2, 0, 0, 0))
        << QStringList{"Combinaisons encore possibles : 3", "Alvéoles sûres : 2 grise, 4 grise",
                       "Les boules posées ne vont avec aucune combinaison possible."};
    QTest::newRow("ligne complète : sa moyenne face au meilleur coup")
        << TexteConseils(Conseils(120, C(0, 0, 3, 0, 1), C(1, 2, 3, 4, 1), true, 14.23, 9.27), C(1, 2, 3, 4, 1))
        << QStringList{"Combinaisons encore possibles : 120", "Alvéoles sûres : 3 verte, 5 grise",
                       "Cette ligne laisserait en moyenne 14,2 combinaisons ; le meilleur coup, 9,3."};
    QTest::newRow("ligne complète, milliers à la française ; sous deux, au singulier")
        << TexteConseils(Conseils(7776, rien, C(1, 1, 1, 1, 1), true, 2720.84, 856.46), C(1, 1, 1, 1, 1))
               + TexteConseils(Conseils(3, rien, C(3, 1, 4, 1, 5), true, 1.67, 1.0), C(3, 1, 4, 1, 5)).mid(2)
        << QStringList{"Combinaisons encore possibles : 7" + Fine + "776", "Aucune alvéole n'est encore sûre.",
                       "Cette ligne laisserait en moyenne 2" + Fine + "720,8 combinaisons ; le meilleur coup, 856,5.",
                       "Cette ligne laisserait en moyenne 1,7 combinaison ; le meilleur coup, 1,0."};
    QTest::newRow("ligne complète qui contredit la ligne 3")
        << TexteConseils(Conseils(120, rien, C(1, 2, 3, 4, 1), false, 14.23, 9.27, Contradiction{3, {2, 0}, {1, 1}}),
                         C(1, 2, 3, 4, 1))
        << QStringList{"Combinaisons encore possibles : 120", "Aucune alvéole n'est encore sûre.",
                       "Cette ligne laisserait en moyenne 14,2 combinaisons ; le meilleur coup, 9,3.",
                       "Elle contredit la ligne 3 : elle y aurait reçu 2 pions noirs, et non 1 pion noir, 1 pion blanc."};
    QTest::newRow("elle n'y aurait reçu aucun pion")
        << TexteConseils(Conseils(3, rien, C(6, 6, 6, 6, 6), false, 3.0, 1.0, Contradiction{1, {0, 0}, {1, 2}}),
                         C(6, 6, 6, 6, 6))
               .mid(3)
        << QStringList{"Elle contredit la ligne 1 : elle n'y aurait reçu aucun pion, et non 1 pion noir, 2 pions blancs."};
    QTest::newRow("la ligne contredite n'avait reçu aucun pion")
        << TexteConseils(Conseils(3, rien, C(6, 6, 6, 6, 6), false, 3.0, 1.0, Contradiction{2, {0, 1}, {0, 0}}),
                         C(6, 6, 6, 6, 6))
               .mid(3)
        << QStringList{"Elle contredit la ligne 2 : elle y aurait reçu 1 pion blanc, et non aucun pion."};
    QTest::newRow("après la partie") << QStringList{TexteConseilsPartieTerminee()} << QStringList{"Partie terminée."};
}

void TestPhrases::lignesDesConseils()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, attendues);
    QCOMPARE(lignes, attendues);
}

QTEST_GUILESS_MAIN(TestPhrases)
#include "tst_phrases.moc"

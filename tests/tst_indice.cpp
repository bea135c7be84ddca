// Touche H (indice) et lecture des lignes une fois la partie finie.
#include "outils_test.h"

#include <QToolTip>

namespace {

const Combinaison Cachee = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};

// Les pions d'une ligne (0..15) du plateau.
QList<QLabel*> PionsDeLaLigne(const TFormPlateau& plateau, int ligne)
{
    return Images(plateau, QString::asprintf("ImagePion%02d", ligne));
}

} // namespace

class TestIndice : public QObject
{
    Q_OBJECT

private slots:
    void indiceCompleteLaLigne_data();
    void indiceCompleteLaLigne();
    void indiceCommeDesDoubleClics();
    void indiceImpossibleNeFaitRien();
    void pasDIndiceApresLaPartie();
    void lectureApresLaPartie();
    void lectureEffaceeParNouvellePartie();
};

void TestIndice::indiceCompleteLaLigne_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("dejaPosees");
    QTest::newRow("H, ligne vide") << int(Qt::Key_H) << 0;
    QTest::newRow("H, deux boules déjà posées") << int(Qt::Key_H) << 2;
    QTest::newRow("point d'interrogation, une boule posée") << int(Qt::Key_Question) << 1;
}

void TestIndice::indiceCompleteLaLigne()
{
    QFETCH(int, touche);
    QFETCH(int, dejaPosees);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    Jouer(plateau, {IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert});
    Jouer(plateau, {IndiceVert, IndiceRouge, IndiceBleu, IndiceBleu, IndiceGris});
    // Des boules posées qui s'accordent avec la cachée, pour qu'un indice existe.
    for (int n = 0; n < dejaPosees; ++n)
        DoubleCliquer(plateau, Cachee[static_cast<std::size_t>(n)]);
    const Combinaison avant = CombinaisonJouee;

    QTest::keyClick(&plateau, Qt::Key(touche));

    QVERIFY(std::none_of(CombinaisonJouee.begin(), CombinaisonJouee.end(), [](std::int32_t c) { return c == IndiceVide; }));
    for (int n = 0; n < dejaPosees; ++n)
        QCOMPARE(CombinaisonJouee[n], avant[n]);
    QVERIFY(EstPossible(CombinaisonJouee, plateau.LignesJouees()));
    QCOMPARE(plateau.LignesJouees().size(), std::size_t(2));
    QCOMPARE(LigneCourante, 2);
    // L'indice se valide comme une ligne posée à la main.
    plateau.btOkClick();
    QCOMPARE(LigneCourante == 3 || !JeuCommence, true);
}

void TestIndice::indiceCommeDesDoubleClics()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    Jouer(plateau, {IndiceRouge, IndiceGris, IndiceGris, IndiceGris, IndiceOrange});
    QTest::keyClick(&plateau, Qt::Key_H);
    static const char* const noms[] = {"", "grise", "rouge", "verte", "bleue", "violette", "orange"};
    for (int c = 0; c < NbAlveoles; ++c) {
        const std::int32_t couleur = CombinaisonJouee[c];
        QVERIFY(MemeImage(Alveole(1, c)->pixmap(), plateau.BouleDePalette(couleur)->pixmap()));
        QCOMPARE(Alveole(1, c)->accessibleName(), QString::asprintf("Ligne 2, alvéole %d : %s", c + 1, noms[couleur]));
    }
    QCOMPARE(IndiceImageCliquee, CombinaisonJouee[4]);
}

void TestIndice::indiceImpossibleNeFaitRien()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    // Pas de gris dans la cachée : aucune combinaison possible ne commence par une grise.
    Jouer(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    DoubleCliquer(plateau, IndiceGris);
    const QImage avant = Alveole(1, 1)->pixmap().toImage();
    QTest::keyClick(&plateau, Qt::Key_H);
    QVERIFY(CombinaisonJouee == Combinaison({IndiceGris, IndiceVide, IndiceVide, IndiceVide, IndiceVide}));
    QCOMPARE(Alveole(1, 1)->pixmap().toImage(), avant);
}

void TestIndice::pasDIndiceApresLaPartie()
{
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Perdre(plateau);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QVERIFY(Activer(plateau));
    QTest::keyClick(&plateau, Qt::Key_H);
    QVERIFY(CombinaisonJouee == Combinaison{});
    for (int k = 0; k < NbAlveoles; ++k)
        QVERIFY(MemeImage(Alveole(6, k)->pixmap(), plateau.BouleDePalette(Cachee[k])->pixmap()));
}

void TestIndice::lectureApresLaPartie()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    const QList<Combinaison> lignes = {
        {IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert},   // 1
        {IndiceRouge, IndiceVert, IndiceBleu, IndiceBleu, IndiceBleu},    // 2, d'accord avec la 1
        {IndiceRouge, IndiceVert, IndiceBleu, IndiceBleu, IndiceBleu},    // 3, contredit la 2
        Cachee,
    };
    Historique historique;
    for (const Combinaison& ligne : lignes) {
        // Rien ne se lit tant que la partie dure.
        for (QLabel* pion : Images(plateau, QStringLiteral("ImagePion"))) {
            QVERIFY(pion->toolTip().isEmpty());
            QVERIFY(pion->accessibleDescription().isEmpty());
        }
        historique.push_back({ligne, ScorerLigne(ligne, Cachee)});
        Jouer(plateau, ligne);
    }
    QVERIFY(!JeuCommence);
    QTRY_COMPARE(repondeur.textes.size(), 1);

    for (int r = 0; r < lignes.size(); ++r) {
        const Historique jusquIci(historique.begin(), historique.begin() + r + 1);
        const std::size_t possibles = CombinaisonsPossibles(jusquIci).size();
        QString attendu = possibles == 1 ? QStringLiteral("Après cette ligne : 1 combinaison encore possible")
                                         : QStringLiteral("Après cette ligne : %1 combinaisons encore possibles").arg(possibles);
        if (r == 2)
            attendu += QStringLiteral("\nCette ligne ne pouvait pas être la bonne : elle contredit la ligne 2");
        const QList<QLabel*> pions = PionsDeLaLigne(plateau, r);
        QVERIFY(!pions.isEmpty());
        for (QLabel* pion : pions) {
            QCOMPARE(pion->toolTip(), attendu);
            QCOMPARE(pion->accessibleDescription(), attendu);
        }
    }
    QCOMPARE(PionsDeLaLigne(plateau, 3).first()->toolTip(),
             QStringLiteral("Après cette ligne : 1 combinaison encore possible"));
}

void TestIndice::lectureEffaceeParNouvellePartie()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Jouer(plateau, Cachee);
    QVERIFY(!PionsDeLaLigne(plateau, 0).first()->toolTip().isEmpty());
    plateau.btNouveauClick();
    QVERIFY(Images(plateau, QStringLiteral("ImagePion")).isEmpty());
    QVERIFY(plateau.LignesJouees().empty());
    // Les pions de la partie suivante n'héritent de rien.
    Remplir(plateau, LigneSansBonneCouleur());
    plateau.btOkClick();
    QVERIFY(PionsDeLaLigne(plateau, 0).first()->toolTip().isEmpty());
    QTRY_COMPARE(repondeur.textes.size(), 1);
}

QTEST_MAIN(TestIndice)
#include "tst_indice.moc"

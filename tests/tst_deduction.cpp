// Déduction : combinaisons encore possibles, indice, lecture d'une partie finie.
#include "deduction.h"
#include "temoins.h"

#include <QTest>

#include <algorithm>
#include <random>

Q_DECLARE_METATYPE(Combinaison)
Q_DECLARE_METATYPE(Historique)

namespace {

LigneJouee L(const Combinaison& joue, std::int32_t noirs, std::int32_t blancs)
{
    return {joue, {noirs, blancs}};
}

QString Texte(const Combinaison& c)
{
    return QStringLiteral("%1 %2 %3 %4 %5").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]).arg(c[4]);
}

// Filtre témoin : cinq boucles imbriquées et la marque par minimum.
std::vector<Combinaison> PossiblesParForceBrute(const Historique& historique)
{
    std::vector<Combinaison> possibles;
    for (std::int32_t a = IndiceGris; a <= IndiceOrange; ++a)
        for (std::int32_t b = IndiceGris; b <= IndiceOrange; ++b)
            for (std::int32_t c = IndiceGris; c <= IndiceOrange; ++c)
                for (std::int32_t d = IndiceGris; d <= IndiceOrange; ++d)
                    for (std::int32_t e = IndiceGris; e <= IndiceOrange; ++e) {
                        const Combinaison candidate{a, b, c, d, e};
                        bool garde = true;
                        for (const LigneJouee& ligne : historique) {
                            const Marque m = MarqueParMinimum(ligne.Joue, candidate);
                            garde = garde && m.NbCouleursEnPlace == ligne.Reponse.NbCouleursEnPlace
                                    && m.NbCouleursDeplace == ligne.Reponse.NbCouleursDeplace;
                        }
                        if (garde)
                            possibles.push_back(candidate);
                    }
    return possibles;
}

// Message d'échec : la première différence entre deux listes de combinaisons.
QString PremiereDifference(const std::vector<Combinaison>& obtenues, const std::vector<Combinaison>& attendues)
{
    const auto [o, a] = std::mismatch(obtenues.begin(), obtenues.end(), attendues.begin(), attendues.end());
    return QStringLiteral("%1 obtenues, %2 attendues ; première différence : %3 au lieu de %4")
        .arg(obtenues.size()).arg(attendues.size())
        .arg(o == obtenues.end() ? QStringLiteral("fin") : Texte(*o))
        .arg(a == attendues.end() ? QStringLiteral("fin") : Texte(*a));
}

bool StrictementCroissante(const std::vector<Combinaison>& liste)
{
    return std::adjacent_find(liste.begin(), liste.end(),
                              [](const Combinaison& x, const Combinaison& y) { return !(x < y); })
        == liste.end();
}

} // namespace

class TestDeduction : public QObject
{
    Q_OBJECT

private slots:
    void possibles_data();
    void possibles();
    void cinqNoirsNeLaissentQueLaLigne_data();
    void cinqNoirsNeLaissentQueLaLigne();
    void aucuneBonneCouleur_data();
    void aucuneBonneCouleur();
    void ordreDesCombinaisons();
    void partiesTirees_data();
    void partiesTirees();
    void indice_data();
    void indice();
    void lecture_data();
    void lecture();
};

void TestDeduction::possibles_data()
{
    QTest::addColumn<Historique>("historique");
    QTest::addColumn<int>("nombre");

    QTest::newRow("historique vide : toutes") << Historique{} << 7776;
    QTest::newRow("marque 4/1 impossible : aucune") << Historique{L(C(1, 2, 3, 4, 5), 4, 1)} << 0;
    QTest::newRow("plus de cinq pions : aucune") << Historique{L(C(1, 1, 2, 2, 3), 3, 3)} << 0;
    QTest::newRow("même ligne, deux marques : aucune")
        << Historique{L(C(1, 1, 2, 2, 3), 1, 0), L(C(1, 1, 2, 2, 3), 0, 1)} << 0;
    QTest::newRow("trouvée puis démentie : aucune")
        << Historique{L(C(1, 2, 3, 4, 5), 5, 0), L(C(6, 6, 6, 6, 6), 1, 0)} << 0;
    QTest::newRow("cinq blancs sur cinq fois la même couleur : aucune")
        << Historique{L(C(4, 4, 4, 4, 4), 0, 5)} << 0;
    QTest::newRow("tout en blanc, sans couleur 6 : les permutations sans point fixe")
        << Historique{L(C(1, 2, 3, 4, 5), 0, 5)} << 44;
    QTest::newRow("un noir sur cinq fois la même couleur")
        << Historique{L(C(2, 2, 2, 2, 2), 1, 0)} << 5 * 625;
}

void TestDeduction::possibles()
{
    QFETCH(Historique, historique);
    QFETCH(int, nombre);

    const std::vector<Combinaison> possibles = CombinaisonsPossibles(historique);
    QCOMPARE(possibles.size(), static_cast<std::size_t>(nombre));
    QCOMPARE(NbCombinaisonsPossibles(historique), static_cast<std::size_t>(nombre));
    QVERIFY(StrictementCroissante(possibles));
    const std::vector<Combinaison> temoin = PossiblesParForceBrute(historique);
    QVERIFY2(possibles == temoin, qPrintable(PremiereDifference(possibles, temoin)));
}

void TestDeduction::cinqNoirsNeLaissentQueLaLigne_data()
{
    QTest::addColumn<Combinaison>("ligne");

    QTest::newRow("cinq couleurs distinctes") << C(1, 2, 3, 4, 5);
    QTest::newRow("cinq fois la même") << C(6, 6, 6, 6, 6);
    QTest::newRow("couleurs répétées") << C(3, 1, 3, 1, 2);
    QTest::newRow("la première de l'ordre") << C(1, 1, 1, 1, 1);
}

void TestDeduction::cinqNoirsNeLaissentQueLaLigne()
{
    QFETCH(Combinaison, ligne);

    const Historique historique{L(ligne, 5, 0)};
    const std::vector<Combinaison> possibles = CombinaisonsPossibles(historique);
    QCOMPARE(possibles.size(), std::size_t{1});
    QVERIFY2(possibles.front() == ligne, qPrintable(Texte(possibles.front())));
    QCOMPARE(NbCombinaisonsPossibles(historique), std::size_t{1});
}

void TestDeduction::aucuneBonneCouleur_data()
{
    QTest::addColumn<Combinaison>("ligne");
    QTest::addColumn<int>("nbCouleurs");

    QTest::newRow("une couleur") << C(1, 1, 1, 1, 1) << 1;
    QTest::newRow("deux couleurs") << C(6, 2, 6, 2, 2) << 2;
    QTest::newRow("trois couleurs") << C(3, 3, 4, 5, 4) << 3;
    QTest::newRow("quatre couleurs") << C(1, 2, 3, 4, 4) << 4;
    QTest::newRow("cinq couleurs : reste le seul gris") << C(2, 3, 4, 5, 6) << 5;
}

void TestDeduction::aucuneBonneCouleur()
{
    QFETCH(Combinaison, ligne);
    QFETCH(int, nbCouleurs);

    const Historique historique{L(ligne, 0, 0)};
    const std::vector<Combinaison> possibles = CombinaisonsPossibles(historique);
    std::size_t attendu = 1;
    for (int i = 0; i < NbAlveoles; ++i)
        attendu *= static_cast<std::size_t>(NbCouleurs - nbCouleurs);
    QCOMPARE(possibles.size(), attendu);
    QCOMPARE(NbCombinaisonsPossibles(historique), attendu);
    // Avec le compte, ceci montre que ce sont exactement les combinaisons sans ces couleurs.
    for (const Combinaison& c : possibles) {
        for (const std::int32_t couleur : c)
            QVERIFY2(std::find(ligne.begin(), ligne.end(), couleur) == ligne.end(), qPrintable(Texte(c)));
    }
}

void TestDeduction::ordreDesCombinaisons()
{
    // Le rang n s'écrit en base 6 avec la position 0 en poids fort, chiffres + 1.
    const std::vector<Combinaison> toutes = CombinaisonsPossibles({});
    QCOMPARE(toutes.size(), NbCombinaisons);
    for (std::size_t n = 0; n < toutes.size(); ++n) {
        Combinaison attendue{};
        std::size_t reste = n;
        for (std::size_t p = attendue.size(); p-- > 0;) {
            attendue[p] = static_cast<std::int32_t>(reste % NbCouleurs) + 1;
            reste /= NbCouleurs;
        }
        QVERIFY2(toutes[n] == attendue,
                 qPrintable(QStringLiteral("rang %1 : %2 au lieu de %3").arg(n).arg(Texte(toutes[n]), Texte(attendue))));
    }
    QVERIFY(toutes.front() == C(1, 1, 1, 1, 1));
    QVERIFY(toutes[1] == C(1, 1, 1, 1, 2));
    QVERIFY(toutes[6] == C(1, 1, 1, 2, 1));
    QVERIFY(toutes.back() == C(6, 6, 6, 6, 6));
}

void TestDeduction::partiesTirees_data()
{
    QTest::addColumn<unsigned>("graine");

    QTest::newRow("partie tirée, graine 1") << 1u;
    QTest::newRow("partie tirée, graine 2026") << 2026u;
    QTest::newRow("partie tirée, graine 424242") << 424242u;
    QTest::newRow("partie tirée, graine 987654321") << 987654321u;
    QTest::newRow("partie tirée, graine 5") << 5u;
}

void TestDeduction::partiesTirees()
{
    // Une ligne sur deux au hasard, l'autre tirée parmi les combinaisons
    // possibles, comme un joueur qui déduit ; jusqu'à cinq noirs ou seize lignes.
    QFETCH(unsigned, graine);
    std::mt19937 generateur(graine);
    const Combinaison cachee = TirerCombinaison(generateur);

    Historique historique;
    std::vector<Combinaison> temoin = PossiblesParForceBrute(historique);
    while (historique.size() < static_cast<std::size_t>(NbMaxiLignes)) {
        Combinaison joue = TirerCombinaison(generateur);
        if (historique.size() % 2 == 1) {
            std::uniform_int_distribution<std::size_t> rang(0, temoin.size() - 1);
            joue = temoin[rang(generateur)];
        }
        historique.push_back({joue, ScorerLigne(joue, cachee)});

        const std::vector<Combinaison> possibles = CombinaisonsPossibles(historique);
        temoin = PossiblesParForceBrute(historique);
        QVERIFY2(possibles == temoin, qPrintable(QStringLiteral("ligne %1 : ").arg(historique.size())
                                                 + PremiereDifference(possibles, temoin)));
        QVERIFY(std::binary_search(possibles.begin(), possibles.end(), cachee));
        QCOMPARE(NbCombinaisonsPossibles(historique), temoin.size());
        if (historique.back().Reponse.NbCouleursEnPlace == NbAlveoles)
            break;
    }

    // La lecture, refaite ligne à ligne par le filtre témoin.
    const std::vector<LectureLigne> lecture = LireLaPartie(historique);
    QCOMPARE(lecture.size(), historique.size());
    for (std::size_t i = 0; i < historique.size(); ++i) {
        const Historique debut(historique.begin(), historique.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        QCOMPARE(lecture[i].NbPossibles, PossiblesParForceBrute(debut).size());
        int contredite = 0;
        for (std::size_t j = i; j-- > 0;) {
            const Marque m = MarqueParMinimum(historique[j].Joue, historique[i].Joue);
            if (m != historique[j].Reponse)
                contredite = static_cast<int>(j) + 1;
        }
        QCOMPARE(lecture[i].LigneContredite, contredite);
    }
}

void TestDeduction::indice_data()
{
    QTest::addColumn<Historique>("historique");
    QTest::addColumn<Combinaison>("partielle");
    QTest::addColumn<bool>("existe");

    const Historique trouvee{L(C(1, 2, 3, 4, 5), 5, 0)};
    const Historique sansGris{L(C(1, 1, 1, 1, 1), 0, 0)};
    const Historique enCours{L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 1, 1, 1), 3, 0)};

    QTest::newRow("rien de posé, rien joué") << Historique{} << C(0, 0, 0, 0, 0) << true;
    QTest::newRow("une boule posée en dernière alvéole") << Historique{} << C(0, 0, 0, 0, 6) << true;
    QTest::newRow("ligne pleine et possible : elle-même") << enCours << C(3, 1, 4, 1, 5) << true;
    QTest::newRow("ligne pleine mais exclue") << enCours << C(1, 1, 2, 2, 3) << false;
    QTest::newRow("la seule possible, rien de posé") << trouvee << C(0, 0, 0, 0, 0) << true;
    QTest::newRow("la seule possible contredit la boule posée") << trouvee << C(0, 0, 0, 0, 6) << false;
    QTest::newRow("boule d'une couleur exclue") << sansGris << C(0, 0, 1, 0, 0) << false;
    QTest::newRow("boules permises après un 0/0") << sansGris << C(0, 6, 0, 2, 0) << true;
    QTest::newRow("partie en cours, deux boules posées") << enCours << C(0, 0, 4, 0, 5) << true;
    QTest::newRow("partie en cours, boule qui ne mène à rien") << enCours << C(0, 2, 0, 0, 0) << false;
    QTest::newRow("historique incohérent") << Historique{L(C(1, 2, 3, 4, 5), 4, 1)} << C(0, 0, 0, 0, 0) << false;
}

void TestDeduction::indice()
{
    QFETCH(Historique, historique);
    QFETCH(Combinaison, partielle);
    QFETCH(bool, existe);

    // L'attendu : la première possible, dans l'ordre, qui garde les boules posées.
    std::optional<Combinaison> attendue;
    for (const Combinaison& c : PossiblesParForceBrute(historique)) {
        bool garde = true;
        for (std::size_t n = 0; n < c.size(); ++n)
            garde = garde && (partielle[n] == IndiceVide || partielle[n] == c[n]);
        if (garde) {
            attendue = c;
            break;
        }
    }
    QCOMPARE(attendue.has_value(), existe);

    const std::optional<Combinaison> indice = ChoisirIndice(historique, partielle);
    QCOMPARE(indice.has_value(), existe);
    if (!existe)
        return;
    QVERIFY2(*indice == *attendue, qPrintable(Texte(*indice) + QStringLiteral(" au lieu de ") + Texte(*attendue)));
    for (std::size_t n = 0; n < partielle.size(); ++n) {
        if (partielle[n] != IndiceVide)
            QCOMPARE((*indice)[n], partielle[n]);
    }
    for (const LigneJouee& ligne : historique)
        QVERIFY(ScorerLigne(ligne.Joue, *indice) == ligne.Reponse);
}

void TestDeduction::lecture_data()
{
    QTest::addColumn<Historique>("historique");
    QTest::addColumn<QList<int>>("nbPossibles");
    QTest::addColumn<QList<int>>("contredites");

    // Cachée 3 1 4 1 5. La ligne 3 tient compte de la ligne 1 mais pas de la 2 ;
    // la ligne 4 ne tient compte de rien.
    QTest::newRow("partie à la main : ligne 3 contre ligne 2, ligne 4 contre ligne 1")
        << Historique{L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 1, 1, 1), 3, 0), L(C(2, 1, 4, 1, 5), 4, 0),
                      L(C(6, 6, 6, 6, 6), 0, 0), L(C(3, 1, 4, 1, 5), 5, 0)}
        << QList<int>{984, 56, 3, 3, 1} << QList<int>{0, 0, 2, 1, 0};
    QTest::newRow("lignes incohérentes : plus rien de possible, la 3 contre la 2")
        << Historique{L(C(1, 1, 1, 1, 1), 0, 0), L(C(1, 1, 1, 1, 1), 1, 0), L(C(2, 2, 2, 2, 2), 1, 0)}
        << QList<int>{3125, 0, 0} << QList<int>{0, 1, 2};
    QTest::newRow("historique vide : aucune lecture") << Historique{} << QList<int>{} << QList<int>{};
}

void TestDeduction::lecture()
{
    QFETCH(Historique, historique);
    QFETCH(QList<int>, nbPossibles);
    QFETCH(QList<int>, contredites);

    const std::vector<LectureLigne> lecture = LireLaPartie(historique);
    QList<int> obtenusPossibles;
    QList<int> obtenuesContredites;
    for (const LectureLigne& l : lecture) {
        obtenusPossibles.append(static_cast<int>(l.NbPossibles));
        obtenuesContredites.append(l.LigneContredite);
    }
    QCOMPARE(obtenusPossibles, nbPossibles);
    QCOMPARE(obtenuesContredites, contredites);
}

QTEST_GUILESS_MAIN(TestDeduction)
#include "tst_deduction.moc"

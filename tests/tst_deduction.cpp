// Déduction : combinaisons encore possibles, indice, lecture d'une partie finie,
// conseils pendant la partie.
#include "deduction.h"
#include "nombres.h"
#include "temoins.h"

#include <QTest>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

Q_DECLARE_METATYPE(Combinaison)
Q_DECLARE_METATYPE(Historique)
Q_DECLARE_METATYPE(Marque)

namespace {

LigneJouee L(const Combinaison& joue, std::int32_t noirs, std::int32_t blancs)
{
    return {joue, {noirs, blancs}};
}

QString Texte(const Combinaison& c)
{
    return QStringLiteral("%1 %2 %3 %4 %5").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]).arg(c[4]);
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

// Une partie tirée d'une graine : une à trois lignes au hasard marquées contre
// une cachée au hasard, et zéro à deux boules posées, l'une parfois de la
// couleur d'une ligne à la même place (ce qui garde ou brise des symétries).
std::pair<Historique, Combinaison> PartieTiree(unsigned graine)
{
    std::mt19937 generateur(graine);
    const Combinaison cachee = TirerCombinaison(generateur);
    std::uniform_int_distribution<int> nbLignes(1, 3);
    std::uniform_int_distribution<std::size_t> position(0, NbAlveoles - 1);
    Historique historique;
    for (int n = nbLignes(generateur); n > 0; --n) {
        Combinaison joue = TirerCombinaison(generateur);
        // Une ligne sur deux a des couleurs répétées, et donc des positions sœurs.
        if (generateur() % 2 == 0)
            joue[position(generateur)] = joue[0];
        historique.push_back({joue, ScorerLigne(joue, cachee)});
    }
    Combinaison partielle{};
    for (int n = static_cast<int>(generateur() % 3); n > 0; --n) {
        const std::size_t p = position(generateur);
        partielle[p] = generateur() % 2 == 0 ? historique.front().Joue[p] : TirerCombinaison(generateur)[p];
    }
    return {historique, partielle};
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
    void lesPartiesAuSeulIndice();
    void lecture_data();
    void lecture();
    void moyennes_data();
    void moyennes();
    void lectureAuFilDeLaPartie_data();
    void lectureAuFilDeLaPartie();
    void coupSuivant_data();
    void coupSuivant();
    void conseils_data();
    void conseils();
    void conseilsPuisLecture_data() { lectureAuFilDeLaPartie_data(); }
    void conseilsPuisLecture();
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
    // Vérifiée à la main quand elle n'est pas nulle ; toujours comparée au témoin.
    QTest::addColumn<Combinaison>("attendue");

    const Combinaison rien{};
    const Historique trouvee{L(C(1, 2, 3, 4, 5), 5, 0)};
    const Historique sansGris{L(C(1, 1, 1, 1, 1), 0, 0)};
    const Historique enCours{L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 1, 1, 1), 3, 0)};

    QTest::newRow("rien de posé, rien joué : 1 1 2 2 3") << Historique{} << rien << true << C(1, 1, 2, 2, 3);
    QTest::newRow("rien joué, une boule posée en dernière alvéole") << Historique{} << C(0, 0, 0, 0, 6) << true << rien;
    QTest::newRow("ligne pleine et possible : elle-même") << enCours << C(3, 1, 4, 1, 5) << true << C(3, 1, 4, 1, 5);
    QTest::newRow("ligne pleine mais exclue : elle-même aussi") << enCours << C(1, 1, 2, 2, 3) << true << C(1, 1, 2, 2, 3);
    QTest::newRow("la seule possible, rien de posé") << trouvee << rien << true << C(1, 2, 3, 4, 5);
    QTest::newRow("la seule possible contredit la boule posée : la première qui la garde")
        << trouvee << C(0, 0, 0, 0, 6) << true << C(1, 1, 1, 1, 6);
    QTest::newRow("boule d'une couleur exclue, gardée") << sansGris << C(0, 0, 1, 0, 0) << true << rien;
    QTest::newRow("après un 0/0, des couleurs interchangeables") << sansGris << rien << true << rien;
    QTest::newRow("après un 0/0, deux boules posées") << sansGris << C(0, 6, 0, 2, 0) << true << rien;
    QTest::newRow("partie en cours, deux boules posées") << enCours << C(0, 0, 4, 0, 5) << true << rien;
    QTest::newRow("partie en cours, boule qui ne mène à rien") << enCours << C(0, 2, 0, 0, 0) << true << rien;
    QTest::newRow("1 1 2 2 3 noté 1/4 : à égalité, une possible passe avant une plus petite")
        << Historique{L(C(1, 1, 2, 2, 3), 1, 4)} << rien << true << C(1, 2, 1, 3, 2);
    QTest::newRow("1 1 2 2 3 noté 0/5 : le meilleur coup n'est pas possible")
        << Historique{L(C(1, 1, 2, 2, 3), 0, 5)} << rien << true << C(1, 2, 2, 3, 1);
    QTest::newRow("1 1 2 2 3 noté 2/1, boule posée qui sépare deux alvéoles sœurs")
        << Historique{L(C(1, 1, 2, 2, 3), 2, 1)} << C(0, 4, 0, 0, 0) << true << rien;
    QTest::newRow("1 2 3 4 5 noté 0/5 : les couleurs suivent les positions")
        << Historique{L(C(1, 2, 3, 4, 5), 0, 5)} << rien << true << C(2, 3, 4, 5, 1);
    QTest::newRow("historique incohérent") << Historique{L(C(1, 2, 3, 4, 5), 4, 1)} << rien << false << rien;
    QTest::newRow("historique incohérent, boule posée")
        << Historique{L(C(1, 1, 2, 2, 3), 1, 0), L(C(1, 1, 2, 2, 3), 0, 1)} << C(0, 0, 3, 0, 0) << false << rien;
    for (const unsigned graine : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) {
        const auto [historique, partielle] = PartieTiree(graine);
        const auto nbPosees = std::count_if(partielle.begin(), partielle.end(), [](std::int32_t c) { return c != IndiceVide; });
        QTest::addRow("tirée, graine %u : %d ligne(s), %d boule(s) posée(s)", graine, int(historique.size()), int(nbPosees))
            << historique << partielle << true << rien;
    }
}

void TestDeduction::indice()
{
    QFETCH(Historique, historique);
    QFETCH(Combinaison, partielle);
    QFETCH(bool, existe);
    QFETCH(Combinaison, attendue);

    const std::optional<CoupTemoin> temoin = MeilleurParForceBrute(historique, partielle);
    QCOMPARE(temoin.has_value(), existe);
    const std::optional<Combinaison> indice = ChoisirIndice(historique, partielle);
    QCOMPARE(indice.has_value(), existe);
    if (!existe)
        return;
    QVERIFY2(*indice == temoin->Joue, qPrintable(Texte(*indice) + QStringLiteral(" au lieu de ") + Texte(temoin->Joue)));
    if (attendue != Combinaison{})
        QVERIFY2(*indice == attendue, qPrintable(Texte(*indice) + QStringLiteral(" au lieu de ") + Texte(attendue)));
    for (std::size_t n = 0; n < partielle.size(); ++n) {
        if (partielle[n] != IndiceVide)
            QCOMPARE((*indice)[n], partielle[n]);
    }
    // Même réponse au second appel.
    QVERIFY(ChoisirIndice(historique, partielle) == indice);
}

void TestDeduction::lesPartiesAuSeulIndice()
{
    // Les 7776 cachées, jouées par l'indice seul. Deux parties qui ont reçu
    // les mêmes marques ont joué les mêmes lignes : on parcourt l'arbre des
    // marques, un indice par nœud, en partageant les possibles entre fils.
    const std::vector<Combinaison> toutes = PossiblesParForceBrute({});
    std::vector<int> lignesParCachee(NbCombinaisons, 0);
    std::size_t nbIndices = 0;
    Historique historique;
    const std::function<void(const std::vector<Combinaison>&)> jouer = [&](const std::vector<Combinaison>& possibles) {
        QVERIFY2(historique.size() < 12, "l'indice tourne en rond");
        const std::optional<Combinaison> indice = ChoisirIndice(historique, {});
        QVERIFY(indice.has_value());
        ++nbIndices;
        std::array<std::array<std::vector<Combinaison>, NbAlveoles + 1>, NbAlveoles + 1> parMarque{};
        for (const Combinaison& c : possibles) {
            const Marque m = MarqueParMinimum(*indice, c);
            parMarque[static_cast<std::size_t>(m.NbCouleursEnPlace)][static_cast<std::size_t>(m.NbCouleursDeplace)].push_back(c);
        }
        const int rang = static_cast<int>(historique.size()) + 1;
        for (std::int32_t noirs = 0; noirs <= NbAlveoles; ++noirs) {
            for (std::int32_t blancs = 0; noirs + blancs <= NbAlveoles; ++blancs) {
                const auto& restantes = parMarque[static_cast<std::size_t>(noirs)][static_cast<std::size_t>(blancs)];
                if (restantes.empty())
                    continue;
                if (noirs == NbAlveoles) {
                    const auto rangCachee = static_cast<std::size_t>(
                        std::lower_bound(toutes.begin(), toutes.end(), restantes.front()) - toutes.begin());
                    lignesParCachee[rangCachee] = rang;
                    continue;
                }
                historique.push_back({*indice, {noirs, blancs}});
                jouer(restantes);
                historique.pop_back();
                if (QTest::currentTestFailed())
                    return;
            }
        }
    };
    jouer(toutes);
    QVERIFY(std::none_of(lignesParCachee.begin(), lignesParCachee.end(), [](int n) { return n == 0; }));
    // Le compte d'une partie seule, rejouée indice après indice, suit l'arbre.
    for (std::size_t rang = 0; rang < NbCombinaisons; rang += 409)
        QCOMPARE(LignesAuSeulIndice(toutes[rang]), lignesParCachee[rang]);
    QCOMPARE(LignesAuSeulIndice(C(1, 1, 2, 2, 3)), 1);
    QCOMPARE(LignesAuSeulIndice(C(1, 1, 0, 2, 3)), 0);

    const long total = std::accumulate(lignesParCachee.begin(), lignesParCachee.end(), 0L);
    const int pire = *std::max_element(lignesParCachee.begin(), lignesParCachee.end());
    const double moyenne = static_cast<double>(total) / static_cast<double>(NbCombinaisons);
    qInfo("Au seul indice : %s lignes en moyenne (%s en tout), %d au pire ; %s indices calculés",
          qPrintable(EnFrancais(moyenne, 4)), qPrintable(EnFrancais(static_cast<double>(total))), pire,
          qPrintable(EnFrancais(static_cast<double>(nbIndices))));
    QVERIFY2(moyenne <= 4.78, qPrintable(QString::number(moyenne)));
    QVERIFY2(pire <= 6, qPrintable(QString::number(pire)));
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

void TestDeduction::moyennes_data()
{
    QTest::addColumn<Historique>("historique");
    // Les deux moyennes de la première ligne, en dixièmes, calculées à part.
    QTest::addColumn<int>("laisseeDixiemes");
    QTest::addColumn<int>("meilleureDixiemes");

    // 1 1 1 1 1 : k noirs pour C(5,k)·5^(5-k) cachées, somme des carrés 21 156 876 sur 7776.
    QTest::newRow("1 1 1 1 1 en premier : 2 720,8 contre 856,5") << Historique{L(C(1, 1, 1, 1, 1), 1, 0)} << 27208 << 8565;
    QTest::newRow("1 1 2 2 3 en premier : le meilleur coup lui-même") << Historique{L(C(1, 1, 2, 2, 3), 0, 2)} << 8565 << 8565;
    QTest::newRow("partie à la main, gagnée en cinq lignes")
        << Historique{L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 1, 1, 1), 3, 0), L(C(2, 1, 4, 1, 5), 4, 0),
                      L(C(6, 6, 6, 6, 6), 0, 0), L(C(3, 1, 4, 1, 5), 5, 0)}
        << 8565 << 8565;
    QTest::newRow("ligne répétée : le meilleur coup ne change pas")
        << Historique{L(C(1, 1, 2, 2, 3), 1, 2), L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 1, 1, 1), 3, 0),
                      L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 4, 1, 5), 5, 0)}
        << 8565 << 8565;
    // La troisième n'a plus de possible avant elle : 0 et 0, que la boucle compare au témoin.
    QTest::newRow("lignes incohérentes : la première laisse 2 720,8 contre 856,5, la troisième 0 et 0")
        << Historique{L(C(1, 1, 1, 1, 1), 0, 0), L(C(1, 1, 1, 1, 1), 1, 0), L(C(2, 2, 2, 2, 2), 1, 0)} << 27208 << 8565;
}

void TestDeduction::moyennes()
{
    QFETCH(Historique, historique);
    QFETCH(int, laisseeDixiemes);
    QFETCH(int, meilleureDixiemes);

    const std::vector<LectureLigne> lecture = LireLaPartie(historique);
    QCOMPARE(lecture.size(), historique.size());
    QCOMPARE(qRound(lecture.front().MoyenneLaissee * 10), laisseeDixiemes);
    QCOMPARE(qRound(lecture.front().MoyenneDuMeilleurCoup * 10), meilleureDixiemes);
    for (std::size_t i = 0; i < historique.size(); ++i) {
        // Les possibles d'avant la ligne i, que le témoin partage à son tour.
        const Historique avant(historique.begin(), historique.begin() + static_cast<std::ptrdiff_t>(i));
        const std::vector<Combinaison> possibles = PossiblesParForceBrute(avant);
        const double nb = static_cast<double>(possibles.size());
        const double laissee = possibles.empty() ? 0 : static_cast<double>(SommeParForceBrute(Compter({historique[i].Joue}).front(), Compter(possibles))) / nb;
        QCOMPARE(lecture[i].MoyenneLaissee, laissee);
        QVERIFY(lecture[i].MoyenneDuMeilleurCoup <= lecture[i].MoyenneLaissee);
        // Le meilleur coup par le témoin, là où il reste assez rapide.
        if (i > 0 && possibles.size() <= 1000) {
            const std::optional<CoupTemoin> meilleur = MeilleurParForceBrute(avant, {});
            const double attendue = meilleur ? static_cast<double>(meilleur->Somme) / nb : 0;
            QCOMPARE(lecture[i].MoyenneDuMeilleurCoup, attendue);
        }
    }
}

void TestDeduction::lectureAuFilDeLaPartie_data()
{
    QTest::addColumn<Historique>("historique");

    QTest::newRow("seize fois 1 1 1 1 1, sans gris dans la cachée")
        << MarqueesParMinimum(std::vector<Combinaison>(NbMaxiLignes, C(1, 1, 1, 1, 1)), C(2, 3, 4, 5, 6));
    QTest::newRow("seize fois 1 1 1 1 1, un gris dans la cachée")
        << MarqueesParMinimum(std::vector<Combinaison>(NbMaxiLignes, C(1, 1, 1, 1, 1)), C(4, 1, 6, 5, 6));
    QTest::newRow("partie à la main, des lignes qui en contredisent d'autres")
        << Historique{L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 1, 1, 1), 3, 0), L(C(2, 1, 4, 1, 5), 4, 0),
                      L(C(6, 6, 6, 6, 6), 0, 0), L(C(3, 1, 4, 1, 5), 5, 0)};
    QTest::newRow("ligne répétée entre deux autres")
        << Historique{L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 1, 1, 1), 3, 0), L(C(1, 1, 2, 2, 3), 1, 2),
                      L(C(3, 1, 4, 1, 5), 5, 0)};
    std::mt19937 generateur(19);
    std::vector<Combinaison> auHasard;
    for (int n = 0; n < NbMaxiLignes; ++n)
        auHasard.push_back(TirerCombinaison(generateur));
    QTest::newRow("partie perdue, seize lignes au hasard") << MarqueesParMinimum(auHasard, TirerCombinaison(generateur));
    QTest::newRow("lignes incohérentes : plus rien de possible")
        << Historique{L(C(1, 1, 1, 1, 1), 0, 0), L(C(1, 1, 1, 1, 1), 1, 0), L(C(2, 2, 2, 2, 2), 1, 0)};
}

void TestDeduction::lectureAuFilDeLaPartie()
{
    // Chaque ligne lue à son tour, contre la lecture témoin, refaite par force brute.
    QFETCH(Historique, historique);
    const std::vector<LectureLigne> attendues = LectureParForceBrute(historique);
    TLecteurDePartie lecteur;
    for (std::size_t i = 0; i < historique.size(); ++i) {
        const LectureLigne& lue = lecteur.Lire(historique[i]);
        const LectureLigne& attendue = attendues[i];
        QCOMPARE(lue.NbPossibles, attendue.NbPossibles);
        QCOMPARE(lue.LigneContredite, attendue.LigneContredite);
        QCOMPARE(lue.MoyenneLaissee, attendue.MoyenneLaissee);
        QCOMPARE(lue.MoyenneDuMeilleurCoup, attendue.MoyenneDuMeilleurCoup);
        QCOMPARE(lecteur.Lectures().size(), i + 1);
        QVERIFY(lecteur.Lignes().back().Joue == historique[i].Joue);
    }
}

void TestDeduction::coupSuivant_data()
{
    lectureAuFilDeLaPartie_data();
}

void TestDeduction::coupSuivant()
{
    // Le coup d'avance est celui de l'indice sur une ligne vide, à chaque ligne ;
    // qu'il ait été demandé ou non, la lecture des lignes reste la même.
    QFETCH(Historique, historique);
    const std::vector<LectureLigne> attendues = LectureParForceBrute(historique);
    TLecteurDePartie lecteur;
    for (std::size_t i = 0; i <= historique.size(); ++i) {
        const Historique avant(historique.begin(), historique.begin() + static_cast<std::ptrdiff_t>(i));
        // Une ligne sur trois se lit sans que le coup ait été demandé.
        if (i % 3 != 1 || i == historique.size()) {
            const std::optional<Combinaison> attendu = ChoisirIndice(avant, Combinaison{});
            QCOMPARE(lecteur.CoupSuivant(), attendu);
            QCOMPARE(lecteur.CoupSuivant(), attendu);
        }
        if (i == historique.size())
            break;
        const LectureLigne& lue = lecteur.Lire(historique[i]);
        QCOMPARE(lue.NbPossibles, attendues[i].NbPossibles);
        QCOMPARE(lue.LigneContredite, attendues[i].LigneContredite);
        QCOMPARE(lue.MoyenneLaissee, attendues[i].MoyenneLaissee);
        QCOMPARE(lue.MoyenneDuMeilleurCoup, attendues[i].MoyenneDuMeilleurCoup);
    }
}

void TestDeduction::conseils_data()
{
    QTest::addColumn<Historique>("historique");
    QTest::addColumn<Combinaison>("posee");
    // Écrits à la main : combien restent possibles, les alvéoles sûres, si les
    // boules posées vont avec l'une d'elles, la ligne contredite (0 : aucune)
    // et ce qu'elle y aurait reçu.
    QTest::addColumn<int>("nbPossibles");
    QTest::addColumn<Combinaison>("sures");
    QTest::addColumn<bool>("poseesPossibles");
    QTest::addColumn<int>("contredite");
    QTest::addColumn<Marque>("aurait");

    const Combinaison rien{};
    // Cachée 3 1 4 1 5 : restent 2 1 1 1 5, 2 1 4 1 1 et 3 1 4 1 5, la grise sûre en 2 et en 4.
    const Historique troisLignes{L(C(1, 1, 2, 2, 3), 1, 2), L(C(3, 1, 1, 1, 1), 3, 0), L(C(2, 1, 4, 1, 5), 4, 0)};
    const Combinaison grisesEn2Et4 = C(0, 1, 0, 1, 0);
    QTest::newRow("rien joué, rien posé") << Historique{} << rien << 7776 << rien << true << 0 << Marque{};
    QTest::newRow("rien joué, 1 1 1 1 1") << Historique{} << C(1, 1, 1, 1, 1) << 7776 << rien << true << 0 << Marque{};
    QTest::newRow("trois lignes, ligne vide : deux grises sûres")
        << troisLignes << rien << 3 << grisesEn2Et4 << true << 0 << Marque{};
    QTest::newRow("trois lignes, une rouge où la grise est sûre")
        << troisLignes << C(0, 2, 0, 0, 0) << 3 << grisesEn2Et4 << false << 0 << Marque{};
    QTest::newRow("trois lignes, une rouge en tête, qui va avec 2 1 1 1 5")
        << troisLignes << C(2, 0, 0, 0, 0) << 3 << grisesEn2Et4 << true << 0 << Marque{};
    QTest::newRow("trois lignes, quatre boules qui ne vont avec aucune")
        << troisLignes << C(3, 1, 1, 1, 0) << 3 << grisesEn2Et4 << false << 0 << Marque{};
    QTest::newRow("trois lignes, 3 1 1 1 1 : contredit la ligne 2, 5 noirs au lieu de 3")
        << troisLignes << C(3, 1, 1, 1, 1) << 3 << grisesEn2Et4 << false << 2 << Marque{5, 0};
    QTest::newRow("trois lignes, 6 6 6 6 6 : contredit la ligne 1, n'y aurait rien reçu")
        << troisLignes << C(6, 6, 6, 6, 6) << 3 << grisesEn2Et4 << false << 1 << Marque{0, 0};
    QTest::newRow("trois lignes, 3 1 4 1 5 : possible") << troisLignes << C(3, 1, 4, 1, 5) << 3 << grisesEn2Et4 << true
                                                          << 0 << Marque{};
    // 1 2 3 4 x, x ni 5 ni 6 : seize restent, toutes orange en 5.
    const Historique orangeEn5{L(C(1, 2, 3, 4, 5), 3, 0), L(C(1, 2, 3, 4, 6), 4, 0)};
    QTest::newRow("deux lignes, une seule alvéole sûre, ligne vide")
        << orangeEn5 << rien << 16 << C(0, 0, 0, 0, 6) << true << 0 << Marque{};
    QTest::newRow("deux lignes, la grise en 5, où l'orange est sûre")
        << orangeEn5 << C(0, 0, 0, 0, 1) << 16 << C(0, 0, 0, 0, 6) << false << 0 << Marque{};
    QTest::newRow("deux lignes, 1 2 3 4 6 rejouée : contredit la ligne 1, 4 noirs au lieu de 3")
        << orangeEn5 << C(1, 2, 3, 4, 6) << 16 << C(0, 0, 0, 0, 6) << false << 1 << Marque{4, 0};
    QTest::newRow("trois lignes sans gris, rouge ni verte, 4 5 6 4 5")
        << Historique{L(C(1, 1, 1, 1, 1), 0, 0), L(C(2, 2, 2, 2, 2), 1, 0), L(C(3, 3, 3, 3, 3), 0, 0)}
        << C(4, 5, 6, 4, 5) << 405 << rien << false << 2 << Marque{0, 0};
    QTest::newRow("lignes incohérentes : rien de possible, rien de sûr")
        << Historique{L(C(1, 1, 1, 1, 1), 0, 0), L(C(1, 1, 1, 1, 1), 1, 0)} << rien << 0 << rien << false << 0
        << Marque{};
    QTest::newRow("lignes incohérentes, 2 2 2 2 2 : contredit la ligne 2")
        << Historique{L(C(1, 1, 1, 1, 1), 0, 0), L(C(1, 1, 1, 1, 1), 1, 0)} << C(2, 2, 2, 2, 2) << 0 << rien << false
        << 2 << Marque{0, 0};
}

void TestDeduction::conseils()
{
    QFETCH(Historique, historique);
    QFETCH(Combinaison, posee);
    QFETCH(int, nbPossibles);
    QFETCH(Combinaison, sures);
    QFETCH(bool, poseesPossibles);
    QFETCH(int, contredite);
    QFETCH(Marque, aurait);

    TLecteurDePartie lecteur;
    for (const LigneJouee& ligne : historique)
        lecteur.Lire(ligne);
    const Conseil conseil = lecteur.Conseiller(posee);

    // Ce qui est écrit à la main, d'abord ; puis tout contre les témoins, par force brute.
    QCOMPARE(static_cast<int>(conseil.NbPossibles), nbPossibles);
    QCOMPARE(conseil.Sures, sures);
    QCOMPARE(conseil.PoseesPossibles, poseesPossibles);
    QCOMPARE(conseil.Contredite ? conseil.Contredite->Ligne : 0, contredite);
    if (conseil.Contredite)
        QCOMPARE(conseil.Contredite->Aurait, aurait);

    const std::vector<Combinaison> possibles = PossiblesParForceBrute(historique);
    QCOMPARE(conseil.NbPossibles, possibles.size());
    QCOMPARE(conseil.Sures, SuresParForceBrute(possibles));
    QCOMPARE(conseil.PoseesPossibles, PoseesPossiblesParForceBrute(possibles, posee));
    const bool complete = std::find(posee.begin(), posee.end(), IndiceVide) == posee.end();
    QCOMPARE(conseil.Complete, complete);
    if (!complete) {
        QCOMPARE(conseil.MoyenneLaissee, 0.0);
        QCOMPARE(conseil.MoyenneDuMeilleurCoup, 0.0);
        QVERIFY(!conseil.Contredite);
        return;
    }
    const std::optional<Contradiction> temoin = ContradictionParForceBrute(historique, posee);
    QCOMPARE(conseil.Contredite.has_value(), temoin.has_value());
    if (temoin) {
        QCOMPARE(conseil.Contredite->Ligne, temoin->Ligne);
        QCOMPARE(conseil.Contredite->Aurait, temoin->Aurait);
        QCOMPARE(conseil.Contredite->Recue, temoin->Recue);
    }
    // Une ligne complète est possible si et seulement si elle ne contredit rien.
    QCOMPARE(conseil.PoseesPossibles, !temoin.has_value());
    if (possibles.empty()) {
        QCOMPARE(conseil.MoyenneLaissee, 0.0);
        QCOMPARE(conseil.MoyenneDuMeilleurCoup, 0.0);
        return;
    }
    const double nb = static_cast<double>(possibles.size());
    const std::vector<Comptee> comptees = Compter(possibles);
    QCOMPARE(conseil.MoyenneLaissee, static_cast<double>(SommeParForceBrute(Compter({posee}).front(), comptees)) / nb);
    const std::uint64_t meilleure = historique.empty()
                                        ? SommeParForceBrute(Compter({PremierCoupTemoin}).front(), comptees)
                                        : MeilleurParForceBrute(historique, {})->Somme;
    QCOMPARE(conseil.MoyenneDuMeilleurCoup, static_cast<double>(meilleure) / nb);
    if (historique.empty()) { // les deux moyennes de 1 1 1 1 1 que montre la bulle de ses pions
        QCOMPARE(qRound(conseil.MoyenneLaissee * 10), 27208);
        QCOMPARE(qRound(conseil.MoyenneDuMeilleurCoup * 10), 8565);
    }
}

// Les conseils sur chaque ligne complète, avant qu'elle ne soit validée, puis
// sa lecture, qui reprend leur meilleur coup : la même que sans conseils, et
// leur moyenne du meilleur coup est celle que lit la ligne.
void TestDeduction::conseilsPuisLecture()
{
    QFETCH(Historique, historique);
    const std::vector<LectureLigne> attendues = LectureParForceBrute(historique);
    TLecteurDePartie lecteur;
    for (std::size_t i = 0; i < historique.size(); ++i) {
        // Une ligne incomplète d'abord, qui ne cherche pas le meilleur coup, puis la ligne entière.
        lecteur.Conseiller(C(historique[i].Joue[0], 0, 0, 0, 0));
        const Conseil conseil = lecteur.Conseiller(historique[i].Joue);
        const LectureLigne& lue = lecteur.Lire(historique[i]);
        const LectureLigne& attendue = attendues[i];
        QCOMPARE(lue.NbPossibles, attendue.NbPossibles);
        QCOMPARE(lue.LigneContredite, attendue.LigneContredite);
        QCOMPARE(lue.MoyenneLaissee, attendue.MoyenneLaissee);
        QCOMPARE(lue.MoyenneDuMeilleurCoup, attendue.MoyenneDuMeilleurCoup);
        QCOMPARE(conseil.MoyenneLaissee, attendue.MoyenneLaissee);
        QCOMPARE(conseil.MoyenneDuMeilleurCoup, attendue.MoyenneDuMeilleurCoup);
        QCOMPARE(conseil.Contredite ? conseil.Contredite->Ligne : 0, attendue.LigneContredite);
        const Historique avant(historique.begin(), historique.begin() + static_cast<std::ptrdiff_t>(i));
        QCOMPARE(conseil.Sures, SuresParForceBrute(PossiblesParForceBrute(avant)));
    }
    QCOMPARE(lecteur.Lectures().size(), historique.size());
    QCOMPARE(lecteur.Aides().size(), historique.size());
}

QTEST_GUILESS_MAIN(TestDeduction)
#include "tst_deduction.moc"

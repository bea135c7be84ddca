// Règles : marque d'une ligne, tirage de la combinaison, lecture du nombre de lignes.
#include "regles.h"
#include "temoins.h"

#include <QTest>

#include <algorithm>

Q_DECLARE_METATYPE(Combinaison)

namespace {

Combinaison CombinaisonNumero(int numero)
{
    Combinaison combinaison{};
    for (auto& couleur : combinaison) {
        couleur = numero % NbCouleurs + 1;
        numero /= NbCouleurs;
    }
    return combinaison;
}

} // namespace

class TestRegles : public QObject
{
    Q_OBJECT

private slots:
    void marque_data();
    void marque();
    void marqueCommeLeMinimumParCouleur();
    void tirageDansLesBornes();
    void tiragePositionsDansLOrdre();
    void tirageCinqFoisLaMemeCouleurPossible();
    void lireNbLignes_data();
    void lireNbLignes();
};

void TestRegles::marque_data()
{
    QTest::addColumn<Combinaison>("cachee");
    QTest::addColumn<Combinaison>("joue");
    QTest::addColumn<int>("noirs");
    QTest::addColumn<int>("blancs");

    QTest::newRow("la bonne combinaison") << C(1, 2, 3, 4, 5) << C(1, 2, 3, 4, 5) << 5 << 0;
    QTest::newRow("à l'envers : un noir au milieu, quatre blancs") << C(1, 2, 3, 4, 5) << C(5, 4, 3, 2, 1) << 1 << 4;
    QTest::newRow("cinq fois la même couleur, une seule cachée") << C(1, 2, 3, 4, 5) << C(1, 1, 1, 1, 1) << 1 << 0;
    QTest::newRow("paires croisées : quatre blancs") << C(2, 2, 1, 1, 4) << C(1, 1, 2, 2, 3) << 0 << 4;
    QTest::newRow("deux noirs deux blancs") << C(3, 3, 3, 1, 1) << C(3, 1, 1, 1, 3) << 2 << 2;
    QTest::newRow("aucune bonne couleur") << C(1, 1, 2, 2, 3) << C(4, 5, 6, 4, 5) << 0 << 0;
    QTest::newRow("cachée de cinq couleurs égales") << C(6, 6, 6, 6, 6) << C(6, 1, 6, 2, 3) << 2 << 0;
    QTest::newRow("un blanc ne reprend pas une boule déjà noire") << C(1, 2, 2, 2, 2) << C(1, 1, 3, 3, 3) << 1 << 0;
}

void TestRegles::marque()
{
    QFETCH(Combinaison, cachee);
    QFETCH(Combinaison, joue);
    QFETCH(int, noirs);
    QFETCH(int, blancs);

    const Combinaison cacheeAvant = cachee;
    const Combinaison joueAvant = joue;
    const Marque marque = ScorerLigne(joue, cachee);
    QCOMPARE(marque.NbCouleursEnPlace, noirs);
    QCOMPARE(marque.NbCouleursDeplace, blancs);
    QVERIFY(joue == joueAvant);
    QVERIFY(cachee == cacheeAvant);
}

void TestRegles::marqueCommeLeMinimumParCouleur()
{
    // Toutes les lignes possibles contre un échantillon de combinaisons cachées.
    constexpr int NbCombinaisons = 7776;
    for (int cachee = 0; cachee < NbCombinaisons; cachee += 31) {
        const Combinaison aChercher = CombinaisonNumero(cachee);
        for (int ligne = 0; ligne < NbCombinaisons; ++ligne) {
            const Combinaison joue = CombinaisonNumero(ligne);
            const Marque attendue = MarqueParMinimum(joue, aChercher);
            const Marque obtenue = ScorerLigne(joue, aChercher);
            if (obtenue != attendue) {
                QFAIL(qPrintable(QStringLiteral("ligne %1 contre %2 : %3/%4 au lieu de %5/%6")
                                     .arg(ligne).arg(cachee)
                                     .arg(obtenue.NbCouleursEnPlace).arg(obtenue.NbCouleursDeplace)
                                     .arg(attendue.NbCouleursEnPlace).arg(attendue.NbCouleursDeplace)));
            }
        }
    }
}

void TestRegles::tirageDansLesBornes()
{
    std::mt19937 generateur(20261224);
    // Chaque couleur doit sortir à chaque position, et aucune valeur hors de 1..6.
    std::array<std::array<int, NbCouleurs>, NbAlveoles> sorties{};
    constexpr int NbTirages = 6000;
    for (int i = 0; i < NbTirages; ++i) {
        const Combinaison combinaison = TirerCombinaison(generateur);
        for (std::size_t n = 0; n < combinaison.size(); ++n) {
            QVERIFY2(combinaison[n] >= IndiceGris && combinaison[n] <= IndiceOrange,
                     qPrintable(QString::number(combinaison[n])));
            ++sorties[n][static_cast<std::size_t>(combinaison[n] - 1)];
        }
    }
    // Uniforme : 1000 attendus par case ; 800..1200 laisse une large marge.
    for (const auto& position : sorties) {
        for (const int nombre : position)
            QVERIFY2(nombre > 800 && nombre < 1200, qPrintable(QString::number(nombre)));
    }
}

void TestRegles::tiragePositionsDansLOrdre()
{
    // La position 0 prend le premier tirage du générateur, la position 4 le cinquième.
    std::mt19937 generateur(7);
    std::mt19937 temoin(7);
    std::uniform_int_distribution<std::int32_t> tirage(0, NbCouleurs - 1);
    for (int partie = 0; partie < 3; ++partie) {
        const Combinaison combinaison = TirerCombinaison(generateur);
        for (const std::int32_t couleur : combinaison)
            QCOMPARE(couleur, tirage(temoin) + 1);
    }
}

void TestRegles::tirageCinqFoisLaMemeCouleurPossible()
{
    std::mt19937 generateur(42);
    bool trouve = false;
    for (int i = 0; i < 100000 && !trouve; ++i) {
        const Combinaison c = TirerCombinaison(generateur);
        trouve = std::all_of(c.begin(), c.end(), [&](std::int32_t couleur) { return couleur == c[0]; });
    }
    QVERIFY(trouve);
}

void TestRegles::lireNbLignes_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("actuel");
    QTest::addColumn<int>("attendu");

    QTest::newRow("le minimum") << "6" << 16 << 6;
    QTest::newRow("le maximum") << "16" << 8 << 16;
    QTest::newRow("entouré d'espaces") << "  8 " << 16 << 8;
    QTest::newRow("tabulation") << "\t12" << 16 << 12;
    QTest::newRow("signe plus") << "+9" << 16 << 9;
    QTest::newRow("zéro devant") << "010" << 16 << 10;
    QTest::newRow("sous le minimum") << "5" << 12 << 12;
    QTest::newRow("au-dessus du maximum") << "17" << 12 << 12;
    QTest::newRow("zéro") << "0" << 12 << 12;
    QTest::newRow("vide") << "" << 9 << 9;
    QTest::newRow("espaces seuls") << "   " << 9 << 9;
    QTest::newRow("plus seul") << "+" << 9 << 9;
    QTest::newRow("deux signes") << "++8" << 9 << 9;
    QTest::newRow("négatif") << "-8" << 9 << 9;
    QTest::newRow("espace après le signe") << "+ 8" << 9 << 9;
    QTest::newRow("décimal") << "8.5" << 9 << 9;
    QTest::newRow("virgule") << "8,0" << 9 << 9;
    QTest::newRow("exposant") << "1e1" << 9 << 9;
    QTest::newRow("hexadécimal") << "0x10" << 9 << 9;
    QTest::newRow("un mot") << "huit" << 9 << 9;
    QTest::newRow("chiffres arabo-indiens") << QStringLiteral("\u0668") << 9 << 9;
    QTest::newRow("chiffres pleine chasse") << QStringLiteral("\uff11\uff10") << 9 << 9;
    QTest::newRow("vingt chiffres") << "10000000000000000008" << 9 << 9;
    QTest::newRow("vingt chiffres débordant vers 8") << "18446744073709551624" << 9 << 9;
    QTest::newRow("deux nombres") << "8 9" << 16 << 16;
}

void TestRegles::lireNbLignes()
{
    QFETCH(QString, texte);
    QFETCH(int, actuel);
    QFETCH(int, attendu);
    QCOMPARE(LireNbLignes(texte.toStdString(), actuel), attendu);
}

QTEST_GUILESS_MAIN(TestRegles)
#include "tst_regles.moc"

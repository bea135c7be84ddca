// Règles : marque d'une ligne, tirage de la combinaison, lecture du nombre de
// lignes, numéro d'une partie et sa lecture.
#include "numeros.h"
#include "regles.h"
#include "temoins.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <set>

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
    void numerosReleves_data();
    void numerosReleves();
    void numerosBijection();
    void numerosHorsBornes();
    void numerosQuiSeSuiventSansRapport();
    void chiffresQuiNeDisentPasLesCouleurs();
    void lireNumeroDePartie_data();
    void lireNumeroDePartie();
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

void TestRegles::numerosReleves_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<Combinaison>("cachee");
    for (const NumeroReleve& releve : NumerosReleves)
        QTest::newRow(qPrintable(QStringLiteral("n° %1").arg(releve.numero))) << int(releve.numero) << releve.cachee;
}

// Les paires relevées une fois pour toutes, dans les deux sens.
void TestRegles::numerosReleves()
{
    QFETCH(int, numero);
    QFETCH(Combinaison, cachee);
    QCOMPARE(CombinaisonDuNumero(numero), cachee);
    QCOMPARE(NumeroDeLaCombinaison(cachee), numero);
}

// Chacun des 7 776 numéros a sa combinaison, chacune des 7 776 combinaisons
// (énumérées ici, sans le brouillage) a le sien, et l'un défait l'autre.
void TestRegles::numerosBijection()
{
    std::set<Combinaison> vues;
    for (std::int32_t numero = NumeroMini; numero <= NumeroMaxi; ++numero) {
        const Combinaison cachee = CombinaisonDuNumero(numero);
        for (const std::int32_t couleur : cachee)
            QVERIFY2(couleur >= IndiceGris && couleur <= IndiceOrange, qPrintable(QString::number(numero)));
        QVERIFY2(vues.insert(cachee).second, qPrintable(QStringLiteral("n° %1 déjà donné").arg(numero)));
        QCOMPARE(NumeroDeLaCombinaison(cachee), numero);
    }
    QCOMPARE(vues.size(), std::size_t(7776));
    std::set<std::int32_t> numeros;
    for (int rang = 0; rang < 7776; ++rang) {
        const Combinaison combinaison = CombinaisonNumero(rang);
        const std::int32_t numero = NumeroDeLaCombinaison(combinaison);
        QVERIFY2(numero >= 1 && numero <= 7776, qPrintable(QString::number(numero)));
        numeros.insert(numero);
        QCOMPARE(CombinaisonDuNumero(numero), combinaison);
    }
    QCOMPARE(numeros.size(), std::size_t(7776));
}

void TestRegles::numerosHorsBornes()
{
    for (const int numero : {0, -1, -5, 7777, 99999})
        QCOMPARE(CombinaisonDuNumero(numero), Combinaison{});
    QCOMPARE(NumeroDeLaCombinaison(Combinaison{}), 0);
    QCOMPARE(NumeroDeLaCombinaison(C(1, 2, 0, 4, 5)), 0);
    QCOMPARE(NumeroDeLaCombinaison(C(1, 2, 3, 4, 7)), 0);
    QCOMPARE(NumeroDeLaCombinaison(C(-1, 2, 3, 4, 5)), 0);
}

// Deux numéros qui se suivent donnent deux combinaisons sans rapport : autant
// de couleurs communes à la même place que deux combinaisons prises au hasard
// (5/6 en moyenne), et des écarts de couleur, position par position, aussi
// variés qu'au hasard. Un brouillage trop simple (un décalage, une
// multiplication) répète le même écart d'un numéro à l'autre.
void TestRegles::numerosQuiSeSuiventSansRapport()
{
    double memesPlaces = 0;
    std::map<Combinaison, int> ecarts;
    for (std::int32_t numero = NumeroMini; numero < NumeroMaxi; ++numero) {
        const Combinaison a = CombinaisonDuNumero(numero);
        const Combinaison b = CombinaisonDuNumero(numero + 1);
        Combinaison ecart{};
        for (std::size_t n = 0; n < a.size(); ++n) {
            memesPlaces += a[n] == b[n] ? 1 : 0;
            ecart[n] = (b[n] - a[n] + NbCouleurs) % NbCouleurs;
        }
        ++ecarts[ecart];
    }
    const double moyenne = memesPlaces / (NumeroMaxi - 1);
    QVERIFY2(moyenne > 0.75 && moyenne < 0.92, qPrintable(QString::number(moyenne)));
    int plusFrequent = 0;
    for (const auto& [ecart, fois] : ecarts)
        plusFrequent = std::max(plusFrequent, fois);
    // Au hasard, 7 775 écarts parmi 7 776 : le plus fréquent revient 6 ou 7 fois.
    QVERIFY2(plusFrequent <= 12, qPrintable(QString::number(plusFrequent)));
}

// Les chiffres d'un numéro ne disent pas ses couleurs : ni écrit en décimal
// (quand ses quatre chiffres vont de 1 à 6), ni son rang écrit en base 6,
// chaque chiffre ne tombe sur la couleur de sa position qu'une fois sur six
// environ.
void TestRegles::chiffresQuiNeDisentPasLesCouleurs()
{
    std::array<int, 4> decimaux{};
    int numerosDecimaux = 0;
    std::array<int, NbAlveoles> base6{};
    for (std::int32_t numero = NumeroMini; numero <= NumeroMaxi; ++numero) {
        const Combinaison cachee = CombinaisonDuNumero(numero);
        int rang = numero - 1;
        for (int n = NbAlveoles - 1; n >= 0; --n, rang /= 6)
            base6[static_cast<std::size_t>(n)] += cachee[static_cast<std::size_t>(n)] == rang % 6 + 1 ? 1 : 0;
        const QString chiffres = QString::number(numero);
        if (chiffres.size() != 4 || !std::all_of(chiffres.begin(), chiffres.end(), [](QChar c) {
                return c >= QLatin1Char('1') && c <= QLatin1Char('6');
            }))
            continue;
        ++numerosDecimaux;
        for (int n = 0; n < 4; ++n)
            decimaux[static_cast<std::size_t>(n)] += cachee[static_cast<std::size_t>(n)] == chiffres[n].digitValue() ? 1 : 0;
    }
    QCOMPARE(numerosDecimaux, 1296);
    // 216 attendus sur 1 296, 1 296 sur 7 776 ; l'écart type est de 13, puis de 33.
    for (const int fois : decimaux)
        QVERIFY2(fois > 150 && fois < 282, qPrintable(QString::number(fois)));
    for (const int fois : base6)
        QVERIFY2(fois > 1130 && fois < 1462, qPrintable(QString::number(fois)));
}

void TestRegles::lireNumeroDePartie_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("attendu"); // 0 : refusé

    QTest::newRow("le premier") << "1" << 1;
    QTest::newRow("le dernier") << "7776" << 7776;
    QTest::newRow("4821") << "4821" << 4821;
    QTest::newRow("espaces autour") << "  4821   " << 4821;
    QTest::newRow("tabulations autour") << "\t42\t" << 42;
    QTest::newRow("zéros devant") << "0042" << 42;
    QTest::newRow("vide") << "" << 0;
    QTest::newRow("espaces seules") << "   " << 0;
    QTest::newRow("zéro") << "0" << 0;
    QTest::newRow("7777") << "7777" << 0;
    QTest::newRow("99999") << "99999" << 0;
    QTest::newRow("négatif") << "-5" << 0;
    QTest::newRow("signe plus") << "+5" << 0;
    QTest::newRow("moins zéro") << "-0" << 0;
    QTest::newRow("décimal, point") << "12.5" << 0;
    QTest::newRow("décimal, virgule") << "12,5" << 0;
    QTest::newRow("décimale nulle") << "12.0" << 0;
    QTest::newRow("lettres") << "abc" << 0;
    QTest::newRow("chiffres puis lettres") << "12a" << 0;
    QTest::newRow("espace au milieu") << "4 821" << 0;
    QTest::newRow("milliers à la française") << QStringLiteral("4\u202F821") << 0;
    QTest::newRow("exposant") << "1e3" << 0;
    QTest::newRow("hexadécimal") << "0x10" << 0;
    QTest::newRow("chiffres arabo-indiens") << QStringLiteral("\u0664\u0668") << 0;
    QTest::newRow("chiffres pleine chasse") << QStringLiteral("\uff14\uff12") << 0;
    QTest::newRow("trente chiffres") << "000000000000000000000000004821" << 4821;
    QTest::newRow("vingt chiffres débordant vers 4821") << "18446744073709556437" << 0;
}

void TestRegles::lireNumeroDePartie()
{
    QFETCH(QString, texte);
    QFETCH(int, attendu);
    QCOMPARE(LireNumeroDePartie(texte.toStdString()), attendu);
}

QTEST_GUILESS_MAIN(TestRegles)
#include "tst_regles.moc"

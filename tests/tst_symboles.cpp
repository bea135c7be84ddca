// Les chiffres des boules : leurs images, et la bascule du plateau entier par S.
// Lancé deux fois, à 100 % et à 200 % (QT_SCALE_FACTOR=2).
#include "nombres.h"
#include "outils_test.h"
#include "symboles.h"

#include <QAccessible>

#include <cmath>
#include <map>

namespace {

double Luminance(const QColor& couleur)
{
    const auto lineaire = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineaire(couleur.redF()) + 0.7152 * lineaire(couleur.greenF()) + 0.0722 * lineaire(couleur.blueF());
}

// Ce qu'une alvéole montre : une boule de la palette (1 à 6), l'alvéole vide (0), ou autre chose (-1).
int Montre(const TFormPlateau& plateau, const QLabel* alveole)
{
    if (MemeImage(alveole->pixmap(), ImageAlveole.value_or(QPixmap())))
        return IndiceVide;
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice) {
        if (MemeImage(alveole->pixmap(), plateau.BouleDePalette(indice)->pixmap()))
            return indice;
    }
    return -1;
}

std::map<QString, int> CeQueMontrentLesAlveoles(const TFormPlateau& plateau)
{
    std::map<QString, int> vues;
    for (const QLabel* alveole : Images(plateau, QStringLiteral("ImageLogement")))
        vues[alveole->objectName()] = Montre(plateau, alveole);
    return vues;
}

QString DescriptionDuFocus()
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    return interface != nullptr ? interface->text(QAccessible::Description) : QString();
}

using Scenario = std::function<void(TFormPlateau&)>;

} // namespace

Q_DECLARE_METATYPE(Scenario)

class TestSymboles : public QObject
{
    Q_OBJECT

private slots:
    void imagesChiffrees_data();
    void imagesChiffrees();
    void basculeDuPlateau_data();
    void basculeDuPlateau();
};

void TestSymboles::imagesChiffrees_data()
{
    QTest::addColumn<std::int32_t>("indice");
    const char* noms[] = {"1 sur la grise", "2 sur la rouge", "3 sur la verte",
                          "4 sur la bleue", "5 sur la violette", "6 sur l'orange"};
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice)
        QTest::newRow(noms[indice - 1]) << indice;
}

// Chaque chiffre se détache de la boule autour de lui (4,5 : 1 au moins, en
// moyenne sur un anneau de 1,5 pixel logique) et laisse le reflet intact.
void TestSymboles::imagesChiffrees()
{
    QFETCH(std::int32_t, indice);
    TSymboles symboles(nullptr);
    const QPixmap simple = symboles.Boule(indice);
    symboles.Afficher(true);
    const QPixmap chiffree = symboles.Boule(indice);
    const double rapport = qApp->devicePixelRatio();
    QCOMPARE(chiffree.devicePixelRatio(), rapport);
    QCOMPARE(chiffree.size(), simple.size());
    QCOMPARE(chiffree.deviceIndependentSize().toSize(), QSize(30, 30));

    const QImage boule = simple.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage avec = chiffree.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage chiffre = ChargerImage(QStringLiteral("chiffres/%1.png").arg(indice)).toImage();
    QCOMPARE(chiffre.size(), boule.size());
    const int anneau = qRound(1.5 * rapport);
    const auto touche = [&](int x, int y) { // un pixel du chiffre à moins d'un anneau
        for (int dy = -anneau; dy <= anneau; ++dy) {
            for (int dx = -anneau; dx <= anneau; ++dx) {
                if (chiffre.valid(x + dx, y + dy) && qAlpha(chiffre.pixel(x + dx, y + dy)) > 0)
                    return true;
            }
        }
        return false;
    };
    double coeur = 0, autour = 0;
    int nbCoeur = 0, nbAutour = 0;
    for (int y = 0; y < boule.height(); ++y) {
        for (int x = 0; x < boule.width(); ++x) {
            const bool dessous = qAlpha(chiffre.pixel(x, y)) > 0;
            if (qAlpha(chiffre.pixel(x, y)) == 255) {
                coeur += Luminance(avec.pixelColor(x, y));
                ++nbCoeur;
            } else if (!dessous && qAlpha(boule.pixel(x, y)) == 255 && touche(x, y)) {
                autour += Luminance(boule.pixelColor(x, y));
                ++nbAutour;
            }
            // Le reflet : 3 pixels logiques autour de son centre (10,6 ; 9,2), sans chiffre.
            if (std::hypot((x + 0.5) / rapport - 10.6, (y + 0.5) / rapport - 9.2) <= 3.0)
                QVERIFY2(avec.pixel(x, y) == boule.pixel(x, y), "le chiffre couvre le reflet");
        }
    }
    QVERIFY(nbCoeur > 20 * rapport * rapport && nbAutour > 0);
    const double a = coeur / nbCoeur, b = autour / nbAutour;
    const double contraste = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    qInfo("contraste du chiffre sur la boule : %s : 1", qPrintable(EnFrancais(contraste, 1)));
    QVERIFY2(contraste >= 4.5, qPrintable(QStringLiteral("contraste %1 : 1").arg(contraste, 0, 'f', 2)));
}

void TestSymboles::basculeDuPlateau_data()
{
    QTest::addColumn<Scenario>("scenario");
    const Combinaison cachee = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    QTest::newRow("partie en cours, une alvéole vidée") << Scenario([cachee](TFormPlateau& plateau) {
        CombinaisonAChercher = cachee;
        Jouer(plateau, {IndiceGris, IndiceRouge, IndiceVert, IndiceBleu, IndiceViolet});
        for (const std::int32_t couleur : {IndiceOrange, IndiceRouge, IndiceGris})
            DoubleCliquer(plateau, couleur);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace); // la grise s'en va
    });
    QTest::newRow("partie gagnée") << Scenario([cachee](TFormPlateau& plateau) {
        CombinaisonAChercher = cachee;
        Jouer(plateau, {IndiceOrange, IndiceOrange, IndiceGris, IndiceGris, IndiceViolet});
        Jouer(plateau, cachee);
    });
    QTest::newRow("partie perdue, combinaison révélée") << Scenario([cachee](TFormPlateau& plateau) {
        CombinaisonAChercher = cachee;
        Jouer(plateau, {IndiceBleu, IndiceRouge, IndiceVert, IndiceVert, IndiceOrange});
        Perdre(plateau);
    });
}

// S change d'un coup toutes les boules du plateau : chaque alvéole garde sa
// couleur et prend l'image de la palette, qui porte les chiffres ; le lecteur
// d'écran entend la bascule. Un second S rend tout comme avant.
void TestSymboles::basculeDuPlateau()
{
    QFETCH(Scenario, scenario);
    TFormPlateau plateau;
    MaxiLigne = 6; // avant la première peinture, qui construit la grille
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    scenario(plateau);
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(PlateauRendu(plateau)); // la boîte de fin, s'il y en a une, fermée
    plateau.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plateau));

    const auto avant = CeQueMontrentLesAlveoles(plateau);
    QVERIFY(std::find_if(avant.begin(), avant.end(), [](const auto& vue) { return vue.second == -1; }) == avant.end());
    QVERIFY(std::count_if(avant.begin(), avant.end(), [](const auto& vue) { return vue.second > 0; }) >= 7);
    std::array<QImage, NbCouleurs> simples{};
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice)
        simples[static_cast<std::size_t>(indice - 1)] = plateau.BouleDePalette(indice)->pixmap().toImage();

    QTest::keyClick(&plateau, Qt::Key_S);
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice)
        QVERIFY(plateau.BouleDePalette(indice)->pixmap().toImage() != simples[static_cast<std::size_t>(indice - 1)]);
    QCOMPARE(CeQueMontrentLesAlveoles(plateau), avant);
    QCOMPARE(DescriptionDuFocus(), QStringLiteral("Symboles affichés"));
    // Une boule posée ensuite porte aussi son chiffre (le curseur est sur la première alvéole vide).
    const auto vide = std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide) - CombinaisonJouee.begin();
    if (JeuCommence) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_4);
        QCOMPARE(Montre(plateau, Alveole(LigneCourante, static_cast<int>(vide))), IndiceBleu);
    }

    QTest::keyClick(&plateau, Qt::Key_S);
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice)
        QCOMPARE(plateau.BouleDePalette(indice)->pixmap().toImage(), simples[static_cast<std::size_t>(indice - 1)]);
    auto attendues = avant;
    if (JeuCommence)
        attendues[Alveole(LigneCourante, static_cast<int>(vide))->objectName()] = IndiceBleu;
    QCOMPARE(CeQueMontrentLesAlveoles(plateau), attendues);
    QCOMPARE(DescriptionDuFocus(), QStringLiteral("Symboles masqués"));
}

QTEST_MAIN(TestSymboles)
#include "tst_symboles.moc"

// Les six boules restent distinctes pour les daltonismes courants, et la boule
// grise se voit grise : ni noire, ni confondue avec une alvéole vide.
//
// Mesure : couleur moyenne des pixels opaques de chaque boule (en RGB linéaire),
// passée par la simulation de Machado, Oliveira et Fernandes (2009, sévérité 1),
// puis écart ΔE*ab (CIE 1976, blanc D65) entre chaque paire. Seuil : 20, une
// différence que l'œil voit d'emblée (2 à 3 est le seuil de perception).
#include "plateau.h"

#include <QImage>
#include <QTest>

#include <array>
#include <cmath>

namespace {

using Matrice = std::array<std::array<double, 3>, 3>;
using Couleur = std::array<double, 3>;

constexpr double SeuilDeltaE = 20.0;

double Lineaire(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Couleur Appliquer(const Matrice& m, const Couleur& c)
{
    Couleur r{};
    for (std::size_t i = 0; i < 3; ++i)
        r[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return r;
}

// RGB linéaire → CIELAB, blanc D65.
Couleur Lab(const Couleur& rgb)
{
    const Matrice versXyz = {{{0.4124564, 0.3575761, 0.1804375},
                              {0.2126729, 0.7151522, 0.0721750},
                              {0.0193339, 0.1191920, 0.9503041}}};
    const Couleur xyz = Appliquer(versXyz, rgb);
    const Couleur blanc = {0.95047, 1.0, 1.08883};
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    const double fx = f(xyz[0] / blanc[0]), fy = f(xyz[1] / blanc[1]), fz = f(xyz[2] / blanc[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE(const Couleur& a, const Couleur& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Moyenne, en RGB linéaire, des pixels de l'image que « garder » retient.
template <typename Filtre>
Couleur Moyenne(const QImage& image, Filtre garder)
{
    Couleur somme{};
    int nombre = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (!garder(x, y, pixel))
                continue;
            somme[0] += Lineaire(pixel.redF());
            somme[1] += Lineaire(pixel.greenF());
            somme[2] += Lineaire(pixel.blueF());
            ++nombre;
        }
    }
    for (double& composante : somme)
        composante /= nombre;
    return somme;
}

// Celle des pixels opaques d'une boule.
Couleur CouleurMoyenne(const QImage& boule)
{
    return Moyenne(boule, [](int, int, const QColor& pixel) { return pixel.alpha() == 255; });
}

// Moyenne du disque intérieur (9 px de rayon à 100 %) : le cœur de la boule ou
// du trou, sans le liseré ni l'ombre portée.
Couleur DisqueInterieur(const QImage& image)
{
    const double rayon = 9.0 * image.width() / 30.0;
    return Moyenne(image, [&](int x, int y, const QColor&) {
        return std::hypot(x + 0.5 - image.width() / 2.0, y + 0.5 - image.height() / 2.0) <= rayon;
    });
}

const std::array<const char*, NbCouleurs> Boules = {"grise", "rouge", "verte", "bleue", "violette", "orange"};

} // namespace

Q_DECLARE_METATYPE(Matrice)

class TestCouleurs : public QObject
{
    Q_OBJECT

private slots:
    void boulesDistinctes_data();
    void boulesDistinctes();
    void griseVraimentGrise_data();
    void griseVraimentGrise();
};

void TestCouleurs::boulesDistinctes_data()
{
    QTest::addColumn<Matrice>("simulation");
    QTest::addColumn<QString>("echelle");

    const Matrice normale = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const Matrice protanopie = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
    const Matrice deuteranopie = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};
    const Matrice tritanopie = {{{1.255528, -0.076749, -0.178779},
                                 {-0.078411, 0.930809, 0.147602},
                                 {0.004733, 0.691367, 0.303900}}};
    for (const QString& echelle : {QString(), QStringLiteral("@2x")}) {
        const QByteArray suffixe = echelle.isEmpty() ? QByteArray(" (100 %)") : QByteArray(" (200 %)");
        QTest::newRow("vision normale" + suffixe) << normale << echelle;
        QTest::newRow("protanopie" + suffixe) << protanopie << echelle;
        QTest::newRow("deutéranopie" + suffixe) << deuteranopie << echelle;
        QTest::newRow("tritanopie" + suffixe) << tritanopie << echelle;
    }
}

void TestCouleurs::boulesDistinctes()
{
    QFETCH(Matrice, simulation);
    QFETCH(QString, echelle);

    std::array<Couleur, NbCouleurs> vues{};
    for (std::size_t i = 0; i < Boules.size(); ++i) {
        const QImage boule(QStringLiteral(":/boules/%1%2.png").arg(QLatin1String(Boules[i]), echelle));
        QVERIFY(!boule.isNull());
        vues[i] = Lab(Appliquer(simulation, CouleurMoyenne(boule)));
    }
    for (std::size_t a = 0; a < vues.size(); ++a) {
        for (std::size_t b = a + 1; b < vues.size(); ++b) {
            const double ecart = DeltaE(vues[a], vues[b]);
            QVERIFY2(ecart >= SeuilDeltaE, qPrintable(QStringLiteral("%1 et %2 : ΔE %3")
                                                          .arg(QLatin1String(Boules[a]), QLatin1String(Boules[b]))
                                                          .arg(ecart, 0, 'f', 1)));
        }
    }
}

void TestCouleurs::griseVraimentGrise_data()
{
    QTest::addColumn<QString>("echelle");
    QTest::newRow("100 %") << QString();
    QTest::newRow("200 %") << QStringLiteral("@2x");
}

void TestCouleurs::griseVraimentGrise()
{
    QFETCH(QString, echelle);

    const QImage boule(QStringLiteral(":/boules/grise%1.png").arg(echelle));
    const QImage trou(QStringLiteral(":/ALVEOLEPLATEAU%1").arg(echelle));
    QVERIFY(!boule.isNull() && !trou.isNull());
    QCOMPARE(boule.width(), trou.width());
    const Couleur grise = Lab(DisqueInterieur(boule));
    const QString mesure = QStringLiteral("L* %1, a* %2, b* %3")
                               .arg(grise[0], 0, 'f', 1).arg(grise[1], 0, 'f', 1).arg(grise[2], 0, 'f', 1);
    // Ni noire, ni blanche : une clarté moyenne.
    QVERIFY2(grise[0] >= 40.0 && grise[0] <= 75.0, qPrintable(mesure));
    // Sans teinte visible.
    QVERIFY2(std::hypot(grise[1], grise[2]) < 10.0, qPrintable(mesure));
    // Posée dans une alvéole, elle ne se confond pas avec une alvéole vide.
    const double ecart = DeltaE(grise, Lab(DisqueInterieur(trou)));
    QVERIFY2(ecart >= SeuilDeltaE, qPrintable(QStringLiteral("ΔE %1 avec l'alvéole vide").arg(ecart, 0, 'f', 1)));
}

QTEST_GUILESS_MAIN(TestCouleurs)
#include "tst_couleurs.moc"

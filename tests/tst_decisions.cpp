// Décisions pures du plateau, sans fenêtre : l'échelle et la place pour un écran,
// celle de chaque fenêtre du jeu (sur le plateau ou à côté, sur tout écran où le
// plateau tient), ce que fait une touche du curseur, la couleur d'une touche
// selon sa place.
#include "cadre_plateau.h"
#include "ecran.h"
#include "temoins.h"
#include "touches.h"

#include <QTest>

#include <algorithm>
#include <array>

Q_DECLARE_METATYPE(EtatCurseur)
Q_DECLARE_METATYPE(DecisionTouche)
Q_DECLARE_METATYPE(DemandeDePlace)

namespace {

using namespace cadre_plateau;

DemandeDePlace Demande(QSize voulue, QSize minimum, Voisinage voisinage = Voisinage::SurLePlateau, QRect garde = {},
                       QMargins cadre = CadreEstime)
{
    return {voulue, minimum, voisinage, garde, cadre};
}
EtatCurseur Etat(int ligne, int colonne, int ligneCourante, bool jeuCommence, const Combinaison& jouee)
{
    return {ligne, colonne, ligneCourante, jeuCommence, jouee};
}

DecisionTouche Aller(int ligne, int colonne) { return {DecisionTouche::Aller, ligne, colonne}; }
DecisionTouche Vider(int ligne, int colonne) { return {DecisionTouche::Vider, ligne, colonne}; }
const DecisionTouche Aucune{DecisionTouche::Aucune};
const DecisionTouche Ignoree{DecisionTouche::Ignoree};
const DecisionTouche Redire{DecisionTouche::Redire};
const DecisionTouche Terminee{DecisionTouche::Terminee};

const std::array<const char*, NbCouleurs + 1> NomsDesCouleurs = {"", "grise", "rouge", "verte", "bleue", "violette", "orange"};

} // namespace

namespace QTest {
template <>
char* toString(const DecisionTouche& d)
{
    return qstrdup(QByteArray::number(d.genre) + " (" + QByteArray::number(d.ligne) + ", " + QByteArray::number(d.colonne)
                   + ")");
}
} // namespace QTest

class TestDecisions : public QObject
{
    Q_OBJECT

private slots:
    void ajusterALEcran_data();
    void ajusterALEcran();
    void placerSurLePlateau_data();
    void placerSurLePlateau();
    void placerACote_data();
    void placerACote();
    void placerSurToutEcran_data();
    void placerSurToutEcran();
    void toucheDuCurseur_data();
    void toucheDuCurseur();
    void toucheDeCouleur_data();
    void toucheDeCouleur();
};

void TestDecisions::ajusterALEcran_data()
{
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<double>("echelle");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("tient"); // faux : plus petit que l'échelle mini, le plateau dépasse en bas

    QTest::newRow("1280 × 1024 : il tient, à sa place") << QRect(0, 0, 1280, 1024) << 1.0 << Place << true;
    QTest::newRow("1366 × 768 : il remonte, à sa taille") << QRect(0, 0, 1366, 768) << 1.0 << QPoint(575, 4) << true;
    QTest::newRow("1920 × 1080 à 150 % : il rapetisse, en haut")
        << QRect(0, 0, 1280, 720) << 672.0 / 716.0 << QPoint(575, 0) << true;
    QTest::newRow("800 × 600 : il rapetisse et glisse à gauche")
        << QRect(0, 0, 800, 600) << 552.0 / 716.0 << QPoint(525, 0) << true;
    QTest::newRow("écran de droite : il y entre") << QRect(1280, 0, 1280, 1024) << 1.0 << QPoint(1280, 116) << true;
    QTest::newRow("640 × 480 : 0,6") << QRect(0, 0, 640, 480) << 432.0 / 716.0 << QPoint(421, 0) << true;
    QTest::newRow("640 × 360, ou 1280 × 720 à 200 % : sous 0,5")
        << QRect(0, 0, 640, 360) << 312.0 / 716.0 << QPoint(478, 0) << true;
    // 192 / 716 = 0,27, ramené à 0,4 : 134 × 286 (150 × 334 cadre compris) ; le bord
    // droit sur celui de l'écran (320 − 150 = 170), le haut en haut, le bas dépasse.
    QTest::newRow("320 × 240 : pas sous 0,4, le haut dans l'écran")
        << QRect(0, 0, 320, 240) << EchelleMini << QPoint(170, 0) << false;
    // Un second écran sous le premier : il y descend, à sa place en largeur.
    QTest::newRow("écran du bas : il y descend") << QRect(0, 1024, 1280, 1024) << 1.0 << QPoint(575, 1024) << true;
    // Au-dessus et à gauche du premier, en coordonnées négatives, et trop bas :
    // 600 − 48 = 552 de haut pour 716, comme le 800 × 600 d'en haut, en (−800, −600).
    QTest::newRow("écran en haut à gauche, 800 × 600 : il y rapetisse")
        << QRect(-800, -600, 800, 600) << 552.0 / 716.0 << QPoint(-275, -600) << true;
}

void TestDecisions::ajusterALEcran()
{
    QFETCH(QRect, ecran);
    QFETCH(double, echelle);
    QFETCH(QPoint, position);
    QFETCH(bool, tient);

    const Ajustement ajustement = AjusterALEcran(ecran, Place, Taille);
    QCOMPARE(ajustement.echelle, echelle);
    QCOMPARE(ajustement.position, position);
    // Le cadre estimé tient dans l'écran ; sinon, sa barre de titre au moins.
    const QRect cadre(ajustement.position, AEchelle(QRect(QPoint(), Taille), echelle).size().grownBy(CadreEstime));
    const QRect barre(cadre.topLeft(), QSize(cadre.width(), CadreEstime.top()));
    QVERIFY2(ecran.contains(tient ? cadre : barre), qPrintable(QStringLiteral("%1, %2 %3×%4").arg(cadre.x()).arg(cadre.y())
                                                                  .arg(cadre.width()).arg(cadre.height())));
    QCOMPARE(ecran.contains(cadre), tient);
}

void TestDecisions::placerSurLePlateau_data()
{
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("plateau");
    QTest::addColumn<QRect>("place"); // zone cliente, pour une fenêtre voulue de 760 × 780

    QTest::newRow("1280 × 1024 : centrée sur le plateau, à sa taille")
        << QRect(0, 0, 1280, 1024) << QRect(Place, Taille) << QRect(363, 100, 760, 780);
    QTest::newRow("1366 × 768 : moins haute, en haut de l'écran")
        << QRect(0, 0, 1366, 768) << QRect(575, 4, 336, 716) << QRect(363, 40, 760, 720);
    QTest::newRow("640 × 360 : tout l'écran, cadre compris")
        << QRect(0, 0, 640, 360) << QRect(300, 0, 170, 358) << QRect(8, 40, 624, 312);
    QTest::newRow("plateau au bord droit de l'écran de droite : elle rentre")
        << QRect(1280, 0, 1280, 1024) << QRect(2200, 116, 336, 716) << QRect(1792, 100, 760, 780);
}

void TestDecisions::placerSurLePlateau()
{
    QFETCH(QRect, ecran);
    QFETCH(QRect, plateau);
    QFETCH(QRect, place);
    const QRect obtenue = PlacerFenetre(ecran, plateau, Demande(QSize(760, 780), QSize(300, 200)));
    QCOMPARE(obtenue, place);
    QVERIFY(ecran.contains(obtenue.marginsAdded(CadreEstime)));
}

// Des « Conseils » de 300 × 400 (200 × 200 au moins), à côté du plateau.
void TestDecisions::placerACote_data()
{
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("plateau"); // son cadre
    QTest::addColumn<QSize>("voulue");
    QTest::addColumn<QRect>("garde");   // la ligne en cours
    QTest::addColumn<QRect>("place");   // zone cliente attendue

    const QSize conseils(300, 400);
    QTest::newRow("1280 × 1024 : à droite, contre lui, à son haut")
        << QRect(0, 0, 1280, 1024) << QRect(567, 76, 352, 764) << conseils << QRect() << QRect(927, 116, 300, 400);
    QTest::newRow("plateau au bord droit : à gauche")
        << QRect(0, 0, 1280, 1024) << QRect(920, 76, 352, 764) << conseils << QRect() << QRect(612, 116, 300, 400);
    QTest::newRow("400 de large : entière à gauche plutôt que réduite à droite")
        << QRect(0, 0, 1280, 1024) << QRect(567, 76, 352, 764) << QSize(400, 400) << QRect() << QRect(159, 116, 400, 400);
    QTest::newRow("écran en hauteur, étroit : entière en dessous plutôt que réduite à côté")
        << QRect(0, 0, 800, 1600) << QRect(224, 0, 352, 764) << conseils << QRect() << QRect(232, 804, 300, 400);
    QTest::newRow("nulle part entière : réduite, du côté le plus large")
        << QRect(0, 0, 900, 768) << QRect(270, 0, 352, 764) << conseils << QRect() << QRect(630, 40, 262, 400);
    QTest::newRow("plateau trop large pour l'écran : sous la ligne en cours")
        << QRect(0, 0, 640, 800) << QRect(144, 0, 352, 764) << conseils << QRect(152, 152, 336, 36)
        << QRect(160, 228, 300, 400);
    QTest::newRow("ligne en cours en bas : au-dessus d'elle")
        << QRect(0, 0, 640, 800) << QRect(144, 0, 352, 764) << conseils << QRect(152, 600, 336, 36)
        << QRect(160, 192, 300, 400);
    QTest::newRow("écran de droite, décalé : à droite, dans cet écran")
        << QRect(1280, 200, 1280, 1024) << QRect(1847, 276, 352, 764) << conseils << QRect() << QRect(2207, 316, 300, 400);
    QTest::newRow("800 × 600 à 200 % : place nulle part, sur le plateau")
        << QRect(0, 0, 400, 300) << QRect(242, 0, 150, 334) << QSize(300, 400) << QRect(250, 100, 134, 15)
        << QRect(92, 40, 300, 252);
}

void TestDecisions::placerACote()
{
    QFETCH(QRect, ecran);
    QFETCH(QRect, plateau);
    QFETCH(QSize, voulue);
    QFETCH(QRect, garde);
    QFETCH(QRect, place);
    const QSize minimum = ecran.width() < 640 ? QSize(250, 250) : QSize(200, 200);
    const QRect obtenue = PlacerFenetre(ecran, plateau, Demande(voulue, minimum, Voisinage::ACote, garde));
    QCOMPARE(obtenue, place);
}

// Toutes les fenêtres du jeu, à chaque voisinage, sur des écrans de 640 × 360 à
// 3840 × 2160 à 100, 150 et 200 % (leurs tailles logiques), seuls ou à côté d'un
// autre (coin haut gauche ailleurs qu'en 0, 0), le plateau posé comme le jeu le
// pose (à 0,4, sur 800 × 600 à 200 %, son cadre estimé dépasse de l'écran ; pas
// celui d'openbox), la ligne 8 en cours ; le cadre de la fenêtre estimé, ou
// celui d'openbox. Les fenêtres à venir : « Rejouer une partie », sur le
// plateau, et « Conseils », à côté.
void TestDecisions::placerSurToutEcran_data()
{
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("plateau");
    QTest::addColumn<DemandeDePlace>("demande");

    const QList<QSize> ecrans = {{640, 360},   {800, 600},   {1024, 768},  {1280, 720},  {1280, 1024},
                                 {1366, 768},  {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160}};
    const QList<double> echelles = {1.0, 1.5, 2.0};
    const QList<std::pair<const char*, QPoint>> coins = {
        {"seul", {0, 0}}, {"à droite d'un autre", {1920, 0}}, {"sous un autre", {0, 1080}},
        {"à gauche de l'écran principal", {-1280, 0}}};
    const QList<std::pair<const char*, QMargins>> cadres = {{"cadre estimé", CadreEstime},
                                                             {"cadre d'openbox", QMargins(1, 21, 1, 4)}};
    struct Fenetre {
        const char* nom;
        QSize voulue;
        QSize minimum;
    };
    const QList<Fenetre> fenetres = {
        {"aide", {369, 349}, {369, 181}},
        {"boîte de fin", {230, 62}, {230, 62}},
        {"analyse", {900, 720}, {110, 120}},
        {"Rejouer une partie", {320, 180}, {280, 140}},
        {"Conseils", {300, 400}, {220, 200}},
        {"fenêtre sans taille voulue", {0, 0}, {240, 150}},
    };
    for (const QSize& physique : ecrans) {
        for (const double echelle : echelles) {
            const QSize logique(qRound(physique.width() / echelle), qRound(physique.height() / echelle));
            for (const auto& [ou, coin] : coins) {
                const QRect ecran(coin, logique);
                const QRect plateau = CadreDuPlateau(ecran); // même s'il n'y tient pas, cadre estimé compris
                for (const Fenetre& f : fenetres) {
                    for (const Voisinage voisinage : {Voisinage::SurLePlateau, Voisinage::ACote}) {
                        for (const auto& [cadre, bords] : cadres) {
                            const QString cote = voisinage == Voisinage::ACote ? QStringLiteral("à côté")
                                                                               : QStringLiteral("sur le plateau");
                            const QByteArray nom = QStringLiteral("%1×%2 à %3 %, %4, %5, %6, %7")
                                                       .arg(physique.width()).arg(physique.height()).arg(echelle * 100)
                                                       .arg(QString::fromUtf8(ou), QString::fromUtf8(f.nom), cote,
                                                            QString::fromUtf8(cadre))
                                                       .toUtf8();
                            QTest::newRow(nom.constData()) << ecran << plateau
                                                           << Demande(f.voulue, f.minimum, voisinage,
                                                                      BandeDeLaLigne(plateau, 7), bords);
                        }
                    }
                }
            }
        }
    }
}

void TestDecisions::placerSurToutEcran()
{
    QFETCH(QRect, ecran);
    QFETCH(QRect, plateau);
    QFETCH(DemandeDePlace, demande);

    const QRect place = PlacerFenetre(ecran, plateau, demande);
    const QRect cadre = place.marginsAdded(demande.cadre);
    const auto texte = [](const QRect& r) {
        return QStringLiteral("(%1, %2) %3 × %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString vue = QStringLiteral("écran %1, plateau %2, fenêtre %3").arg(texte(ecran), texte(plateau), texte(cadre));
    QVERIFY2(ecran.contains(cadre), qPrintable(vue));

    // Jamais plus grande que voulu ; jamais sous le minimum, sauf sur un écran plus petit.
    const QSize libre = ecran.size().shrunkBy(demande.cadre);
    const QSize voulue = demande.voulue.expandedTo(demande.minimum);
    QVERIFY2(place.width() <= voulue.width() && place.height() <= voulue.height(), qPrintable(vue));
    QVERIFY2(place.width() >= std::min(demande.minimum.width(), libre.width())
                 && place.height() >= std::min(demande.minimum.height(), libre.height()),
             qPrintable(vue));
    const QSize entiere = voulue.boundedTo(libre);

    // Les places libres autour d'un rectangle, pour un cadre de la taille donnée.
    const auto placeAutour = [&](const QRect& r, QSize taille) {
        const QSize c = taille.grownBy(demande.cadre);
        const bool hautAssez = ecran.height() >= c.height();
        const bool largeAssez = ecran.width() >= c.width();
        return (hautAssez && ecran.right() - r.right() >= c.width()) || (hautAssez && r.left() - ecran.left() >= c.width())
               || (largeAssez && ecran.bottom() - r.bottom() >= c.height())
               || (largeAssez && r.top() - ecran.top() >= c.height());
    };
    const QSize minimum = demande.minimum.boundedTo(entiere);
    if (demande.voisinage == Voisinage::ACote && placeAutour(plateau, minimum)) {
        // Contre le plateau, sans le couvrir ; entière si un côté le permet.
        QVERIFY2(!cadre.intersects(plateau), qPrintable(vue));
        QVERIFY2(cadre.left() == plateau.right() + 1 || cadre.right() == plateau.left() - 1
                     || cadre.top() == plateau.bottom() + 1 || cadre.bottom() == plateau.top() - 1,
                 qPrintable(vue));
        if (placeAutour(plateau, entiere))
            QCOMPARE(place.size(), entiere);
    } else if (demande.voisinage == Voisinage::ACote && placeAutour(demande.aLaisserVoir, minimum)) {
        QVERIFY2(!cadre.intersects(demande.aLaisserVoir), qPrintable(vue));
    } else {
        // Sur le plateau : sur son milieu, et centrée sur lui si l'écran le permet.
        QVERIFY2(cadre.contains(plateau.center()), qPrintable(vue));
        QRect centree(QPoint(), cadre.size());
        centree.moveCenter(plateau.center());
        if (ecran.contains(centree))
            QCOMPARE(cadre, centree);
        QCOMPARE(place.size(), entiere);
    }
}

void TestDecisions::toucheDuCurseur_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<EtatCurseur>("etat");
    QTest::addColumn<DecisionTouche>("decision");

    const Combinaison vide{};
    const Combinaison debut = C(2, 3, 0, 0, 0);
    QTest::newRow("Droite") << int(Qt::Key_Right) << Etat(0, 1, 0, true, vide) << Aller(0, 2);
    QTest::newRow("Gauche") << int(Qt::Key_Left) << Etat(3, 4, 3, true, vide) << Aller(3, 3);
    QTest::newRow("Gauche au bord : pas de tour, l'alvéole redite") << int(Qt::Key_Left) << Etat(0, 0, 0, true, vide) << Redire;
    QTest::newRow("Droite au bord : pas de tour, l'alvéole redite") << int(Qt::Key_Right) << Etat(0, 4, 0, true, vide) << Redire;
    QTest::newRow("Droite sur une ligne relue : redite") << int(Qt::Key_Right) << Etat(0, 1, 2, true, vide) << Redire;
    QTest::newRow("Droite, partie finie : redite") << int(Qt::Key_Right) << Etat(2, 1, 2, false, vide) << Redire;
    QTest::newRow("Haut relit la ligne du dessus") << int(Qt::Key_Up) << Etat(2, 3, 2, true, vide) << Aller(1, 3);
    QTest::newRow("Haut sur la ligne 1 : rien") << int(Qt::Key_Up) << Etat(0, 3, 2, true, vide) << Aucune;
    QTest::newRow("Haut, partie finie : relit encore") << int(Qt::Key_Up) << Etat(5, 0, 5, false, vide) << Aller(4, 0);
    QTest::newRow("Bas revient vers la ligne jouée") << int(Qt::Key_Down) << Etat(0, 2, 1, true, vide) << Aller(1, 2);
    QTest::newRow("Bas sur la ligne jouée : rien") << int(Qt::Key_Down) << Etat(1, 2, 1, true, vide) << Aucune;
    QTest::newRow("Retour arrière vide la plus à droite") << int(Qt::Key_Backspace) << Etat(0, 0, 0, true, debut) << Vider(0, 1);
    QTest::newRow("Retour arrière depuis une ligne relue") << int(Qt::Key_Backspace) << Etat(0, 0, 1, true, debut) << Vider(1, 1);
    QTest::newRow("Retour arrière, ligne vide : redite") << int(Qt::Key_Backspace) << Etat(0, 0, 0, true, vide) << Redire;
    QTest::newRow("Retour arrière, partie finie : il le dit") << int(Qt::Key_Backspace) << Etat(0, 0, 0, false, debut) << Terminee;
    QTest::newRow("Suppr vide l'alvéole du curseur") << int(Qt::Key_Delete) << Etat(0, 0, 0, true, debut) << Vider(0, 0);
    QTest::newRow("Suppr sur une alvéole vide : redite") << int(Qt::Key_Delete) << Etat(0, 3, 0, true, debut) << Redire;
    QTest::newRow("Suppr sur une ligne relue : redite") << int(Qt::Key_Delete) << Etat(0, 0, 1, true, debut) << Redire;
    QTest::newRow("Suppr, partie finie : il le dit") << int(Qt::Key_Delete) << Etat(2, 0, 2, false, debut) << Terminee;
    QTest::newRow("une couleur n'est pas une touche du curseur") << int(Qt::Key_3) << Etat(0, 0, 0, true, vide) << Ignoree;
    QTest::newRow("Tab suit son chemin") << int(Qt::Key_Tab) << Etat(0, 0, 0, true, vide) << Ignoree;
}

void TestDecisions::toucheDuCurseur()
{
    QFETCH(int, touche);
    QFETCH(EtatCurseur, etat);
    QFETCH(DecisionTouche, decision);
    QCOMPARE(DeciderTouche(touche, etat), decision);
}

void TestDecisions::toucheDeCouleur_data()
{
    QTest::addColumn<int>("code"); // code physique sous X11 (evdev + 8), 0 sans
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<int>("couleur");

    const int sans = Qt::NoModifier;
    const int maj = Qt::ShiftModifier;
    const int pave = Qt::KeypadModifier;
    // Rangée du haut : la place compte, pas le caractère. Ses six touches, en us et en fr.
    QTest::newRow("us, 1 : grise") << 10 << int(Qt::Key_1) << sans << int(IndiceGris);
    QTest::newRow("us, Maj+1 (!), la même touche : grise") << 10 << int(Qt::Key_Exclam) << maj << int(IndiceGris);
    QTest::newRow("us, 6 : orange") << 15 << int(Qt::Key_6) << sans << int(IndiceOrange);
    QTest::newRow("fr, & : grise") << 10 << int(Qt::Key_Ampersand) << sans << int(IndiceGris);
    QTest::newRow("fr, é : rouge") << 11 << int(Qt::Key_Eacute) << sans << int(IndiceRouge);
    QTest::newRow("fr, Maj+é (2) : rouge") << 11 << int(Qt::Key_2) << maj << int(IndiceRouge);
    QTest::newRow("fr, \" : verte") << 12 << int(Qt::Key_QuoteDbl) << sans << int(IndiceVert);
    QTest::newRow("fr, ' : bleue") << 13 << int(Qt::Key_Apostrophe) << sans << int(IndiceBleu);
    QTest::newRow("fr, ( : violette") << 14 << int(Qt::Key_ParenLeft) << sans << int(IndiceViolet);
    QTest::newRow("fr, - : orange") << 15 << int(Qt::Key_Minus) << sans << int(IndiceOrange);
    // Les mêmes caractères ailleurs ne posent rien.
    QTest::newRow("us, - à droite du 0 : rien") << 20 << int(Qt::Key_Minus) << sans << int(IndiceVide);
    QTest::newRow("us, ' : rien") << 48 << int(Qt::Key_Apostrophe) << sans << int(IndiceVide);
    QTest::newRow("us, \" (Maj+') : rien") << 48 << int(Qt::Key_QuoteDbl) << maj << int(IndiceVide);
    QTest::newRow("us, ( (Maj+9) : rien") << 18 << int(Qt::Key_ParenLeft) << maj << int(IndiceVide);
    QTest::newRow("us, & (Maj+7) : rien") << 16 << int(Qt::Key_Ampersand) << maj << int(IndiceVide);
    QTest::newRow("fr, ! : rien") << 61 << int(Qt::Key_Exclam) << sans << int(IndiceVide);
    QTest::newRow("moins du pavé : rien") << 82 << int(Qt::Key_Minus) << pave << int(IndiceVide);
    // Modificateurs qui font d'autres caractères ou d'autres commandes.
    const int altGr = Qt::GroupSwitchModifier;
    QTest::newRow("fr, AltGr+é (~) : rien") << 11 << int(Qt::Key_AsciiTilde) << altGr << int(IndiceVide);
    QTest::newRow("fr, AltGr+\" (#) : rien") << 12 << int(Qt::Key_NumberSign) << altGr << int(IndiceVide);
    QTest::newRow("fr, AltGr+( ([) : rien") << 14 << int(Qt::Key_BracketLeft) << altGr << int(IndiceVide);
    QTest::newRow("Ctrl+1 : rien") << 10 << int(Qt::Key_1) << int(Qt::ControlModifier) << int(IndiceVide);
    QTest::newRow("Alt+1 : rien") << 10 << int(Qt::Key_1) << int(Qt::AltModifier) << int(IndiceVide);
    QTest::newRow("Méta+1 : rien") << 10 << int(Qt::Key_1) << int(Qt::MetaModifier) << int(IndiceVide);
    // Pavé numérique : ses six chiffres, chacun sa couleur ; pas ses flèches.
    const std::array<int, NbCouleurs> pave1a6 = {87, 88, 89, 83, 84, 85};
    for (std::int32_t couleur = IndiceGris; couleur <= IndiceOrange; ++couleur)
        QTest::addRow("%d du pavé : %s", couleur, NomsDesCouleurs[static_cast<std::size_t>(couleur)])
            << pave1a6[static_cast<std::size_t>(couleur - 1)] << int(Qt::Key_0) + couleur << pave << int(couleur);
    QTest::newRow("4 du pavé sans verrouillage numérique (←) : rien") << 83 << int(Qt::Key_Left) << pave << int(IndiceVide);
    QTest::newRow("6 du pavé sans verrouillage numérique (→) : rien") << 85 << int(Qt::Key_Right) << pave << int(IndiceVide);
    // Sans code physique (plateforme hors écran) : les chiffres seuls.
    QTest::newRow("sans code, 3 : verte") << 0 << int(Qt::Key_3) << sans << int(IndiceVert);
    QTest::newRow("sans code, é : rien") << 0 << int(Qt::Key_Eacute) << sans << int(IndiceVide);
    QTest::newRow("sans code, 7 : rien") << 0 << int(Qt::Key_7) << sans << int(IndiceVide);
}

void TestDecisions::toucheDeCouleur()
{
    QFETCH(int, code);
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(int, couleur);
    QCOMPARE(CouleurDeTouche(quint32(code), touche, Qt::KeyboardModifiers(modificateurs)), couleur);
}

QTEST_GUILESS_MAIN(TestDecisions)
#include "tst_decisions.moc"

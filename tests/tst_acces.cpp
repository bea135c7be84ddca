// Jouer sans souris : raccourcis clavier, et ce que voit un lecteur d'écran.
#include "analyse.h"
#include "annonceur.h"
#include "outils_test.h"
#include "temoins.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>

#include <cmath>
#include <map>

namespace {

const Combinaison Cachee = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};

QString NomAccessible(QObject* objet)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(objet);
    return interface != nullptr ? interface->text(QAccessible::Name) : QStringLiteral("<aucune interface>");
}

QAccessible::Role Role(QObject* objet)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(objet);
    return interface != nullptr ? interface->role() : QAccessible::NoRole;
}

// « 2 Gauche Suppr » : les touches, séparées par des espaces, envoyées à ce qui a le focus.
void Taper(const QString& touches)
{
    static const std::map<QString, Qt::Key> noms = {
        {QStringLiteral("Gauche"), Qt::Key_Left}, {QStringLiteral("Droite"), Qt::Key_Right},
        {QStringLiteral("Haut"), Qt::Key_Up}, {QStringLiteral("Bas"), Qt::Key_Down},
        {QStringLiteral("Retour"), Qt::Key_Backspace}, {QStringLiteral("Suppr"), Qt::Key_Delete},
        {QStringLiteral("Entrée"), Qt::Key_Return}, {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("MajTab"), Qt::Key_Backtab}, {QStringLiteral("Échap"), Qt::Key_Escape},
        {QStringLiteral("H"), Qt::Key_H},
    };
    for (const QString& touche : touches.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto nom = noms.find(touche);
        QVERIFY2(nom != noms.end() || touche.toInt() != 0, qPrintable(touche));
        QWidget* fenetre = QApplication::activeWindow();
        QTest::keyClick(QApplication::focusWidget(), nom != noms.end() ? nom->second : Qt::Key(Qt::Key_0 + touche.toInt()));
        if (touche != QStringLiteral("Entrée"))
            continue;
        // La boîte demandée, s'il y en a une, s'ouvre et se ferme ; puis la fenêtre
        // reprend la main, comme le ferait le gestionnaire de fenêtres.
        QCoreApplication::sendPostedEvents();
        if (auto* plateau = qobject_cast<TFormPlateau*>(fenetre))
            QVERIFY(PlateauRendu(*plateau));
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        if (fenetre != nullptr && !fenetre->isActiveWindow()) {
            fenetre->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(fenetre));
        }
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    }
}

// Ce qui a le focus : le nom de l'objet, ou, pour un jumeau du curseur (qui
// déborde d'un ou deux pixels), celui de l'alvéole qu'il couvre.
QString Curseur(const TFormPlateau& plateau)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return QStringLiteral("<aucun focus>");
    if (focus->objectName() != QLatin1String("JumeauCurseur"))
        return focus->objectName();
    for (QLabel* alveole : Images(plateau, QStringLiteral("ImageLogement"))) {
        for (const int marge : {1, 2}) {
            if (alveole->geometry() == focus->geometry().adjusted(marge, marge, -marge, -marge))
                return alveole->objectName();
        }
    }
    return QStringLiteral("<jumeau sur rien>");
}

// Tout ce qu'un lecteur d'écran peut dire d'un objet et de ses descendants : noms et descriptions.
void Entendu(QAccessibleInterface* interface, QStringList& textes, int profondeur = 0)
{
    if (interface == nullptr || profondeur > 16)
        return;
    textes << interface->text(QAccessible::Name) << interface->text(QAccessible::Description);
    for (int i = 0; i < interface->childCount(); ++i)
        Entendu(interface->child(i), textes, profondeur + 1);
}

// La ligne jouée, un chiffre par alvéole.
QString ChiffresJoues()
{
    QString chiffres;
    for (const std::int32_t indice : CombinaisonJouee)
        chiffres += QString::number(indice);
    return chiffres;
}

// Où sont les touches, dit par la première annonce de chaque plateau.
const QString Touches = QStringLiteral("Touches : 1 à 6 pour les couleurs, flèches pour le curseur, Entrée pour "
                                       "valider, H pour un indice, F1 pour l'aide, Maj+F10 pour le menu.");

// Frappe « touche » sur le plateau juste avant la première pose du curseur d'une
// grille neuve : la peinture qui la construit remet cette pose à la file
// d'événements, d'où elle arrive au plateau. 0 : rien.
class TToucheAvantLaPose : public QObject
{
public:
    TToucheAvantLaPose(QWidget& plateau_, int touche_)
        : plateau(plateau_)
        , touche(touche_)
    {
        plateau.installEventFilter(this);
    }

    bool frappee = false;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (touche == 0 || frappee || objet != &plateau || evenement->type() != QEvent::MetaCall || PremierAffichage)
            return false;
        frappee = true;
        if (!plateau.isActiveWindow()) {
            plateau.activateWindow();
            (void)QTest::qWaitForWindowActive(&plateau);
        }
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &plateau, Qt::Key(touche));
        return false;
    }

private:
    QWidget& plateau;
    int touche;
};

} // namespace

class TestAcces : public QObject
{
    Q_OBJECT

private slots:
    void toucheDeCouleurSurLePlateau_data();
    void toucheDeCouleurSurLePlateau();
    void touchesDeCommande_data();
    void touchesDeCommande();
    void aideAuClavier_data();
    void aideAuClavier();
    void partieEntiereAuClavier();
    void focusVisible();
    void anneauATouteTaille_data();
    void anneauATouteTaille();
    void curseurAuClavier_data();
    void curseurAuClavier();
    void ceQueDitLeFocus_data();
    void ceQueDitLeFocus();
    void laFinSEntendAvecLaBoite_data();
    void laFinSEntendAvecLaBoite();
    void rienDePerimeAuRetour_data();
    void rienDePerimeAuRetour();
    void premiereAnnonceDuPlateau_data();
    void premiereAnnonceDuPlateau();
    void nombresDitsDUnSeulTenant();

    void nomsEtRoles_data();
    void nomsEtRoles();
    void alveolesSuiventLaPartie();
    void pionsEtRevelation();
    void boiteDAide();
};

void TestAcces::toucheDeCouleurSurLePlateau_data()
{
    // Ce que vaut chaque touche selon sa place est dans tst_decisions. Ici, que le
    // plateau lit la touche telle que le serveur d'affichage la livre, son code
    // physique et ses modificateurs compris, depuis une alvéole comme depuis un bouton.
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<int>("code"); // code physique de la touche sous X11
    QTest::addColumn<int>("couleur");

    QTest::newRow("é, le 2 d'un clavier AZERTY, par sa place : rouge")
        << int(Qt::Key_Eacute) << int(Qt::NoModifier) << 11 << int(IndiceRouge);
    QTest::newRow("Ctrl+1 : rien") << int(Qt::Key_1) << int(Qt::ControlModifier) << 10 << int(IndiceVide);
}

void TestAcces::toucheDeCouleurSurLePlateau()
{
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(int, code);
    QFETCH(int, couleur);
    const auto frapper = [&](QWidget* cible) {
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::KeyboardModifiers(modificateurs), quint32(code), 0, 0);
        QApplication::sendEvent(cible, &appui);
    };

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    // Une boule déjà posée : la touche remplit la suivante, comme un double-clic.
    DoubleCliquer(plateau, IndiceGris);
    frapper(QApplication::focusWidget());
    QVERIFY(CombinaisonJouee == Combinaison({IndiceGris, couleur, IndiceVide, IndiceVide, IndiceVide}));
    if (couleur != IndiceVide) {
        QVERIFY(MemeImage(Alveole(0, 1)->pixmap(), plateau.BouleDePalette(couleur)->pixmap()));
        QCOMPARE(IndiceImageCliquee, couleur);
    }

    // Le focus sur un bouton ne change rien.
    plateau.findChild<QToolButton*>(QStringLiteral("BtAide"))->setFocus();
    frapper(QApplication::focusWidget());
    QCOMPARE(CombinaisonJouee[couleur != IndiceVide ? 2 : 1], couleur);
}

void TestAcces::touchesDeCommande_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<QString>("avant");  // tapé d'abord (voir Taper)
    QTest::addColumn<int>("ligne");      // LigneCourante ensuite
    QTest::addColumn<int>("pions");      // NumDernPion ensuite
    QTest::addColumn<QString>("jouee");  // la ligne jouée ensuite
    QTest::addColumn<bool>("aide");      // la boîte d'aide s'est ouverte
    QTest::addColumn<bool>("visible");   // le plateau est encore là

    const int sans = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Entrée valide") << int(Qt::Key_Return) << sans << "2 1 1 1 1" << 1 << 1 << "00000" << false << true;
    QTest::newRow("Entrée du pavé numérique valide")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "2 1 1 1 1" << 1 << 1 << "00000" << false << true;
    QTest::newRow("Ctrl+N : nouvelle partie")
        << int(Qt::Key_N) << ctrl << "1 1 1 1 1 Entrée 2" << 0 << 0 << "00000" << false << true;
    // Quitter libère les pions et les réserves d'images ; la ligne jouée reste telle quelle.
    QTest::newRow("Ctrl+Q : quitter") << int(Qt::Key_Q) << ctrl << "1 1 1 1 1 Entrée 2" << 1 << 0 << "20000" << false
                                      << false;
    // Pas un indice : la ligne reste à une boule.
    QTest::newRow("F1 : l'aide") << int(Qt::Key_F1) << sans << "2" << 0 << 0 << "20000" << true << true;
    QTest::newRow("?, comme le bouton : l'aide") << int(Qt::Key_Question) << sans << "2" << 0 << 0 << "20000" << true
                                                  << true;
}

void TestAcces::touchesDeCommande()
{
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(QString, avant);
    QFETCH(int, ligne);
    QFETCH(int, pions);
    QFETCH(QString, jouee);
    QFETCH(bool, aide);
    QFETCH(bool, visible);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    QTRY_COMPARE(Curseur(plateau), QStringLiteral("ImageLogement0000"));
    Taper(avant);
    // L'aide, si elle s'ouvre, est notée et refermée.
    bool aideOuverte = false;
    QTimer guetteur;
    connect(&guetteur, &QTimer::timeout, &plateau, [&] {
        if (auto* feuille = qobject_cast<TFeuilleAide*>(QApplication::activeModalWidget())) {
            aideOuverte = true;
            feuille->reject();
        }
    });
    guetteur.start(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    QCOMPARE(aideOuverte, aide);
    QCOMPARE(plateau.isVisible(), visible);
    QCOMPARE(ImageAlveole.has_value(), visible);
    QCOMPARE(LigneCourante, ligne);
    QCOMPARE(NumDernPion, pions);
    QCOMPARE(ChiffresJoues(), jouee);
    QVERIFY(repondeur.textes.isEmpty());
}

void TestAcces::aideAuClavier_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("lignes");
    QTest::newRow("Entrée confirme") << int(Qt::Key_Return) << 8;
    QTest::newRow("Échap annule") << int(Qt::Key_Escape) << 16;
}

void TestAcces::aideAuClavier()
{
    QFETCH(int, touche);
    QFETCH(int, lignes);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) {
        // Tabulation jusqu'au champ, saisie, puis la touche, comme au clavier,
        // une fois la boîte active : avant, le clavier est encore au plateau.
        feuille.activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == &feuille);
        auto* champ = feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"));
        champ->setFocus();
        champ->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("8"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
        QVERIFY(!feuille.isVisible());
    }));
    QVERIFY(QTest::qWaitFor([] { return !PremierAffichage; }));
    QCOMPARE(MaxiLigne, lignes);
    QCOMPARE(Images(plateau, QStringLiteral("ImageLogement")).size(), lignes * NbAlveoles);
}

void TestAcces::partieEntiereAuClavier()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    const auto taper = [&](const Combinaison& ligne) {
        for (const std::int32_t couleur : ligne)
            QTest::keyClick(&plateau, Qt::Key(Qt::Key_0 + couleur));
        QTest::keyClick(&plateau, Qt::Key_Return);
    };
    taper({IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceGris});
    taper({IndiceVert, IndiceRouge, IndiceVert, IndiceBleu, IndiceGris});
    taper(Cachee);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QCOMPARE(repondeur.textes[0], QStringLiteral("Bravo !!! Gagné en 3 coups."));

    // Et une défaite, sur six lignes choisies au clavier.
    QVERIFY(OuvrirAide(plateau, [](TFeuilleAide& feuille) {
        auto* champ = feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"));
        champ->setFocus();
        champ->lineEdit()->selectAll();
        QTest::keyClicks(champ->lineEdit(), QStringLiteral("6"));
        QTest::keyClick(champ->lineEdit(), Qt::Key_Return);
    }));
    QVERIFY(QTest::qWaitFor([] { return !PremierAffichage; }));
    QVERIFY(Activer(plateau));
    while (JeuCommence)
        taper(LigneSansBonneCouleur());
    QTRY_COMPARE(repondeur.textes.size(), 2);
    QCOMPARE(repondeur.textes[1], QStringLiteral("Dommage, vous avez perdu."));
    QCOMPARE(LigneCourante, 6);
}

void TestAcces::focusVisible()
{
    // L'image opaque du bouton cache le focus du style : un anneau l'entoure.
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    auto* aide = plateau.findChild<QToolButton*>(QStringLiteral("BtAide"));
    const QPoint bord = aide->geometry().topLeft() + QPoint(-2, 14);
    const QColor fond(12, 88, 12);
    QCOMPARE(plateau.grab().toImage().pixelColor(bord), fond);
    aide->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(plateau.grab().toImage().pixelColor(bord) != fond);
    QCOMPARE(plateau.grab().toImage().pixelColor(aide->geometry().topLeft() + QPoint(40, 14)), fond);
    aide->clearFocus();
    QTRY_COMPARE(plateau.grab().toImage().pixelColor(bord), fond);

    // Le curseur : un anneau de la même couleur dans l'alvéole qui a le focus, et dans elle seule.
    // Le bord gauche de l'anneau, lissé : du jaune du focus, pas le sombre d'une alvéole vide.
    const auto anneau = [&](int colonne) {
        const QColor c = plateau.grab().toImage().pixelColor(Alveole(0, colonne)->geometry().topLeft() + QPoint(3, 15));
        return c.red() > 170 && c.green() > 140 && c.blue() < 90;
    };
    QTest::keyClick(&plateau, Qt::Key_Escape);
    QTRY_VERIFY(anneau(0));
    QVERIFY(!anneau(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTRY_VERIFY(anneau(1));
    QVERIFY(!anneau(0));
    // Sur une boule posée aussi, quand le focus passe au jumeau de l'alvéole.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTRY_VERIFY(anneau(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(!anneau(0));
}

void TestAcces::anneauATouteTaille_data()
{
    // Des tailles d'alvéole l'une après l'autre dans le même programme : chaque
    // anneau suit la sienne, même tracé une fois puis repris tout fait.
    QTest::addColumn<int>("taille");
    QTest::newRow("30, à l'échelle 1") << 30;
    QTest::newRow("20, plateau réduit") << 20;
    QTest::newRow("30 de nouveau") << 30;
    QTest::newRow("45, plateau agrandi") << 45;
    QTest::newRow("20 de nouveau") << 20;
}

void TestAcces::anneauATouteTaille()
{
    QFETCH(int, taille);
    // Une alvéole seule, d'un gris uni : l'anneau, jaune du focus, passe à 11,75
    // pixels du centre sur 30 (le trait de 2,5 pixels finit à 13), à l'échelle.
    QWidget fenetre;
    fenetre.resize(taille + 20, taille + 20);
    auto* alveole = new TAlveole(&fenetre);
    QPixmap gris(taille, taille);
    gris.fill(QColor(90, 90, 90));
    alveole->setPixmap(gris);
    alveole->setGeometry(10, 10, taille, taille);
    alveole->setFocusPolicy(Qt::StrongFocus);
    fenetre.show();
    fenetre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    alveole->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(alveole->hasFocus());
    for (int passe = 0; passe < 2; ++passe) {
        const QImage image = alveole->grab().toImage();
        const double k = taille / 30.0, centre = taille / 2.0;
        const auto pixel = [&](double rayon, double angle) {
            return image.pixelColor(static_cast<int>(centre + rayon * std::cos(angle)), static_cast<int>(centre + rayon * std::sin(angle)));
        };
        for (int direction = 0; direction < 8; ++direction) {
            const double angle = direction * M_PI / 4;
            const QColor trait = pixel(11.75 * k, angle);
            QVERIFY2(trait.red() > 200 && trait.green() > 160 && trait.blue() < 60,
                     qPrintable(QStringLiteral("passe %1, direction %2 : %3").arg(passe).arg(direction).arg(trait.name())));
            // En deçà et au-delà, le gris (à peine teinté par le lissage d'un petit anneau).
            for (const double rayon : {8.5 * k, 14.5 * k}) {
                const QColor fond = pixel(rayon, angle);
                QVERIFY2(std::abs(fond.red() - 90) <= 4 && std::abs(fond.green() - 90) <= 4 && std::abs(fond.blue() - 90) <= 4,
                         qPrintable(QStringLiteral("passe %1, direction %2, rayon %3 : %4").arg(passe).arg(direction).arg(rayon).arg(fond.name())));
            }
        }
    }
}

void TestAcces::curseurAuClavier_data()
{
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("ligne");   // la ligne jouée ensuite
    QTest::addColumn<QString>("curseur"); // ce qui a le focus ensuite

    QTest::newRow("au départ : alvéole 1 de la ligne 1") << "" << "00000" << "ImageLogement0000";
    QTest::newRow("les couleurs remplissent de gauche à droite") << "2 3 4" << "23400" << "ImageLogement0003";
    QTest::newRow("une couleur remplace, puis va à la première vide") << "2 3 4 Gauche Gauche 6" << "26400" << "ImageLogement0003";
    QTest::newRow("ligne pleine : le curseur reste où il est") << "1 2 3 4 5 Gauche 6" << "12365" << "ImageLogement0003";
    QTest::newRow("devant une vide, la suivante posée revient à gauche") << "Droite Droite 5" << "00500" << "ImageLogement0000";
    QTest::newRow("Gauche au bord : pas de tour") << "Gauche" << "00000" << "ImageLogement0000";
    QTest::newRow("Droite au bord : pas de tour") << "Droite Droite Droite Droite Droite Droite" << "00000" << "ImageLogement0004";
    QTest::newRow("Retour arrière vide la plus à droite et y va") << "1 2 3 Gauche Gauche Gauche Retour" << "12000" << "ImageLogement0002";
    QTest::newRow("Retour arrière sur une ligne vide : rien") << "Retour" << "00000" << "ImageLogement0000";
    QTest::newRow("Suppr vide l'alvéole du curseur, qui reste") << "1 2 3 Gauche Gauche Suppr" << "10300" << "ImageLogement0001";
    QTest::newRow("Suppr puis une couleur : le trou se rebouche") << "1 2 3 Gauche Gauche Suppr 6" << "16300" << "ImageLogement0003";
    QTest::newRow("Haut sans ligne marquée : rien") << "Haut" << "00000" << "ImageLogement0000";
    QTest::newRow("Entrée : alvéole 1 de la ligne suivante") << "1 1 1 1 1 Entrée" << "00000" << "ImageLogement0100";
    QTest::newRow("Haut lit la ligne marquée, Bas revient") << "1 1 1 1 1 Entrée Droite Haut" << "00000" << "ImageLogement0001";
    QTest::newRow("Haut puis Bas : retour sur la ligne jouée") << "1 1 1 1 1 Entrée Droite Haut Bas Bas" << "00000" << "ImageLogement0101";
    QTest::newRow("une ligne marquée ne change pas") << "1 1 1 1 1 Entrée Haut Suppr Droite" << "00000" << "ImageLogement0000";
    QTest::newRow("une couleur sur une ligne relue va à la ligne jouée") << "1 1 1 1 1 Entrée Haut 4" << "40000" << "ImageLogement0101";
    QTest::newRow("Retour arrière sur une ligne relue vide la ligne jouée")
        << "1 1 1 1 1 Entrée 3 Haut Retour" << "00000" << "ImageLogement0100";
    QTest::newRow("Tab : premier bouton") << "2 Tab" << "20000" << "BtOk";
    QTest::newRow("Tab fait le tour des quatre boutons") << "Tab Tab Tab Tab Tab" << "00000" << "BtOk";
    QTest::newRow("Maj+Tab : dernier bouton") << "MajTab" << "00000" << "BtAide";
    QTest::newRow("Échap ramène au curseur") << "2 3 Tab Tab Échap" << "23000" << "ImageLogement0002";
    QTest::newRow("une couleur depuis un bouton ramène au curseur") << "2 Tab 5" << "25000" << "ImageLogement0002";
    QTest::newRow("Entrée depuis un bouton valide") << "1 1 1 1 1 Tab Tab Entrée" << "00000" << "ImageLogement0100";
    QTest::newRow("Retour arrière depuis un bouton") << "1 2 3 Tab Retour" << "12000" << "ImageLogement0002";
    QTest::newRow("Suppr depuis un bouton") << "1 2 3 Gauche Tab Tab Suppr" << "12000" << "ImageLogement0002";
    QTest::newRow("Gauche depuis un bouton : le curseur reprend le focus et bouge") << "1 2 Tab Gauche" << "12000" << "ImageLogement0001";
    QTest::newRow("Droite depuis un bouton") << "1 2 MajTab Droite" << "12000" << "ImageLogement0003";
    QTest::newRow("Gauche au bord depuis un bouton : retour au curseur") << "Tab Tab Gauche" << "00000" << "ImageLogement0000";
    QTest::newRow("Haut depuis un bouton relit la ligne marquée") << "1 1 1 1 1 Entrée Tab Haut" << "00000" << "ImageLogement0000";
    // Aux bouts, ↑ ↓ ne mènent nulle part : depuis un bouton, ils rendent le focus au curseur.
    QTest::newRow("Haut sur la ligne 1 depuis un bouton : retour au curseur") << "2 Tab Haut" << "20000" << "ImageLogement0001";
    QTest::newRow("Bas sur la ligne jouée depuis un bouton : retour au curseur")
        << "2 3 MajTab Bas" << "23000" << "ImageLogement0002";
    QTest::newRow("gagné : rien ne change plus, Haut relit encore")
        << "1 1 1 1 1 Entrée 2 3 4 3 6 Entrée 5 Suppr Retour Gauche Haut" << "23436" << "ImageLogement0004";
}

void TestAcces::curseurAuClavier()
{
    QFETCH(QString, touches);
    QFETCH(QString, ligne);
    QFETCH(QString, curseur);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    QTRY_COMPARE(Curseur(plateau), QStringLiteral("ImageLogement0000"));
    Taper(touches);
    QCOMPARE(ChiffresJoues(), ligne);
    QCOMPARE(Curseur(plateau), curseur);
    // Ce que montre chaque alvéole suit la ligne jouée.
    for (int c = 0; c < NbAlveoles; ++c) {
        const std::int32_t indice = CombinaisonJouee[static_cast<std::size_t>(c)];
        const QPixmap attendue = indice == IndiceVide ? *ImageAlveole : plateau.BouleDePalette(indice)->pixmap();
        QVERIFY(MemeImage(Alveole(LigneCourante, c)->pixmap(), attendue));
    }
}

void TestAcces::ceQueDitLeFocus_data()
{
    // Un lecteur d'écran ne dit que ce qui reçoit le focus : chaque touche qui
    // change quelque chose le déplace une fois, sur un objet qui dit le changement.
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("description"); // expression rationnelle

    QTest::newRow("une boule posée, le curseur plus loin") << "2" << "Ligne 1, alvéole 2 : vide" << "Ligne 1, alvéole 1 : rouge";
    QTest::newRow("la dernière boule, le curseur reste") << "2 3 4 3 1" << "Ligne 1, alvéole 5 : grise" << "";
    QTest::newRow("une boule remplacée") << "2 3 4 3 1 Gauche 6" << "Ligne 1, alvéole 4 : orange" << "";
    QTest::newRow("Suppr") << "2 3 Gauche Suppr" << "Ligne 1, alvéole 2 : vide" << "";
    QTest::newRow("Retour arrière") << "2 3 Gauche Gauche Retour" << "Ligne 1, alvéole 2 : vide" << "";
    QTest::newRow("la réponse de la ligne après Entrée")
        << "1 1 1 1 1 Entrée" << "Ligne 2, alvéole 1 : vide" << "Ligne 1 : aucune bonne couleur";
    QTest::newRow("une ligne marquée relue d'une phrase")
        << "2 2 1 1 4 Entrée Haut" << "Ligne 1 : rouge, rouge, grise, grise, bleue ; 1 pion noir, 1 pion blanc" << "";
    QTest::newRow("l'indice dit toute la ligne") << "2 H" << "Ligne 1, alvéole 2 : \\w+" << "Indice, ligne 1 : rouge, \\w+, \\w+, \\w+, \\w+";
    QTest::newRow("gagné : la ligne gagnante, et sa lecture")
        << "2 3 4 3 6 Entrée"
        << "Ligne 1 : rouge, verte, bleue, verte, orange ; 5 pions noirs. Après cette ligne : 1 combinaison encore "
           "possible ; en moyenne elle en laissait 888,7, le meilleur coup 856,5."
        << "";
    // La dernière réponse s'est dite avec la boîte, qui s'est fermée : le curseur ne la redit pas.
    QTest::newRow("perdu : la combinaison révélée, sans la dernière réponse, dite avec la boîte")
        << "1 1 1 1 1 Entrée 1 1 1 1 1 Entrée 1 1 1 1 1 Entrée 1 1 1 1 1 Entrée 1 1 1 1 1 Entrée 1 1 1 1 1 Entrée"
        << "Combinaison cachée : rouge, verte, bleue, verte, orange" << "";
    // L'alvéole 1 s'appelait « … : rouge » : renommée avant que le focus n'y arrive.
    QTest::newRow("Nouvelle partie") << "2 3 Entrée" << "Ligne 1, alvéole 1 : vide" << "Nouvelle partie";
    // Depuis une ligne relue, le focus arrive sur une alvéole de la ligne jouée qui
    // change : elle porte déjà son nouveau nom.
    QTest::newRow("Retour arrière depuis une ligne relue : l'alvéole vidée, sous son nouveau nom")
        << "1 1 1 1 1 Entrée 3 Haut Retour" << "Ligne 2, alvéole 1 : vide" << "";
    QTest::newRow("l'indice depuis une ligne relue : la ligne jouée, complétée")
        << "1 1 1 1 1 Entrée Haut H" << "Ligne 2, alvéole 1 : (rouge|verte|bleue|violette|orange)"
        << "Indice, ligne 2 : \\w+, \\w+, \\w+, \\w+, \\w+";
    QTest::newRow("Gauche au bord : l'alvéole redite") << "Gauche" << "Ligne 1, alvéole 1 : vide" << "";
    QTest::newRow("Droite au bord : l'alvéole redite")
        << "3 Droite Droite Droite Droite Droite" << "Ligne 1, alvéole 5 : vide" << "";
    QTest::newRow("Suppr sur une alvéole vide : redite") << "Suppr" << "Ligne 1, alvéole 1 : vide" << "";
    const QString gagne = QStringLiteral("2 3 4 3 6 Entrée ");
    const QString ligneGagnante = QStringLiteral("Ligne 1 : rouge, verte, bleue, verte, orange ; 5 pions noirs. Après "
                                                 "cette ligne : 1 combinaison encore possible ; en moyenne elle en "
                                                 "laissait 888,7, le meilleur coup 856,5\\.");
    // Partie finie, une touche de jeu dit d'abord qu'elle l'est, seule : la
    // lecture de la ligne (plus de dix secondes) ne la précède pas.
    const QString terminee = QStringLiteral("Partie terminée : Ctrl\\+N pour une nouvelle partie");
    for (const char* touche : {"1", "6", "H", "Entrée", "Retour", "Suppr"})
        QTest::addRow("partie finie : %s le dit", touche) << gagne + QString::fromUtf8(touche) << terminee << "";
    QTest::newRow("partie finie : 1 puis 6, chacun le redit") << gagne + "1 6" << terminee << "";
    QTest::newRow("partie finie : Droite redit la ligne") << gagne + "Droite" << ligneGagnante << "";
}

void TestAcces::ceQueDitLeFocus()
{
    QFETCH(QString, touches);
    QFETCH(QString, nom);
    QFETCH(QString, description);

    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    QTRY_COMPARE(Curseur(plateau), QStringLiteral("ImageLogement0000"));
    QStringList liste = touches.split(QLatin1Char(' '));
    const QString derniere = QTest::currentDataTag() == QLatin1String("Nouvelle partie") ? QString() : liste.takeLast();
    Taper(liste.join(QLatin1Char(' ')));

    // Chaque arrivée du focus sur le plateau, avec ce que le lecteur d'écran lit
    // alors de l'objet qui le reçoit : un nom ou une description changés après
    // l'arrivée ne se diraient pas.
    QStringList nomsALArrivee;
    QStringList descriptionsALArrivee;
    connect(qApp, &QApplication::focusChanged, &plateau, [&](QWidget*, QWidget* vers) {
        if (vers == nullptr || vers->window() != &plateau)
            return;
        QAccessibleInterface* lu = QAccessible::queryAccessibleInterface(vers);
        nomsALArrivee << lu->text(QAccessible::Name);
        descriptionsALArrivee << lu->text(QAccessible::Description);
    });
    const auto surLePlateau = [&] { return nomsALArrivee.size(); };
    qsizetype avantLaBoite = -1;
    repondeur.avantReponse = [&] { avantLaBoite = surLePlateau(); };
    if (derniere.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    else
        Taper(derniere);
    QTRY_VERIFY(QApplication::focusWidget() != nullptr && QApplication::activeModalWidget() == nullptr);
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QVERIFY(interface != nullptr);
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(nom)).match(interface->text(QAccessible::Name)).hasMatch(),
             qPrintable(interface->text(QAccessible::Name)));
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(description))
                 .match(interface->text(QAccessible::Description)).hasMatch(),
             qPrintable(interface->text(QAccessible::Description)));
    // Un seul passage du focus sur le plateau : une seule phrase, que rien ne vient couper.
    // Une boîte de fin de partie prend ensuite le focus et le rend : ce retour
    // redit l'alvéole (ci-dessus, sans plus rien décrire), il ne compte pas ici.
    QCOMPARE(avantLaBoite >= 0 ? avantLaBoite : surLePlateau(), 1);
    // Ce nom-là était en place à l'arrivée du focus ; la description aussi, sauf
    // quand une boîte l'a couverte (elle s'efface quand le plateau perd la main).
    QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(nom)).match(nomsALArrivee.first()).hasMatch(),
             qPrintable(nomsALArrivee.first()));
    if (avantLaBoite < 0)
        QCOMPARE(descriptionsALArrivee.first(), interface->text(QAccessible::Description));
}

void TestAcces::laFinSEntendAvecLaBoite_data()
{
    QTest::addColumn<QString>("touches");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("description"); // dite par le lecteur d'écran après le texte

    const QString perdre = QStringLiteral("1 1 1 1 1 Entrée ").repeated(6);
    // 5097 : le numéro de Cachee, relevé dans tests/numeros.h ; « n° » se dit « numéro ».
    QTest::newRow("gagné : la réponse de la ligne gagnante, puis le numéro de la partie")
        << "1 1 1 1 1 Entrée 2 3 4 3 6 Entrée" << "Bravo !!! Gagné en 2 coups."
        << "Ligne 2 : 5 pions noirs. Partie numéro 5097.";
    QTest::newRow("perdu : la dernière réponse, la combinaison cachée dans l'ordre des alvéoles, le numéro")
        << perdre << "Dommage, vous avez perdu."
        << "Ligne 6 : aucune bonne couleur. Combinaison cachée : rouge, verte, bleue, verte, orange. Partie numéro 5097.";
    QTest::newRow("ligne incomplète : rien de plus") << "2 Entrée" << "Vous devez remplir toutes les alvéoles de la ligne"
                                                     << "";
}

void TestAcces::laFinSEntendAvecLaBoite()
{
    QFETCH(QString, touches);
    QFETCH(QString, texte);
    QFETCH(QString, description);

    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Taper(touches);
    QCOMPARE(repondeur.textes, QStringList{texte});
    QCOMPARE(repondeur.descriptions, QStringList{description});
}

void TestAcces::rienDePerimeAuRetour_data()
{
    // Ce qui a été dit ne se redit pas : au retour sur le plateau, le lecteur
    // d'écran ne dit que l'alvéole du curseur.
    QTest::addColumn<QString>("touches");
    QTest::addColumn<bool>("aide"); // puis l'aide, annulée
    QTest::addColumn<QString>("nom");

    QTest::newRow("Nouvelle partie, puis l'aide annulée") << "" << true << "Ligne 1, alvéole 1 : vide";
    QTest::newRow("une boule posée, puis la boîte de ligne incomplète")
        << "2 Entrée" << false << "Ligne 1, alvéole 2 : vide";
    QTest::newRow("une réponse, puis l'aide annulée") << "1 1 1 1 1 Entrée" << true << "Ligne 2, alvéole 1 : vide";
}

void TestAcces::rienDePerimeAuRetour()
{
    QFETCH(QString, touches);
    QFETCH(bool, aide);
    QFETCH(QString, nom);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    QTRY_COMPARE(Curseur(plateau), QStringLiteral("ImageLogement0000"));
    if (touches.isEmpty())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    Taper(touches);
    if (aide) {
        // L'annonce est bien là avant l'aide…
        QVERIFY(!QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Description).isEmpty());
        QVERIFY(OuvrirAide(plateau, [](TFeuilleAide& feuille) { feuille.reject(); }));
        plateau.activateWindow(); // ce que ferait le gestionnaire de fenêtres
        QVERIFY(QTest::qWaitForWindowActive(&plateau));
    }
    // … et plus rien au retour, que l'alvéole du curseur.
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(interface->text(QAccessible::Name), nom);
    QCOMPARE(interface->text(QAccessible::Description), QString());
}

void TestAcces::premiereAnnonceDuPlateau_data()
{
    QTest::addColumn<QString>("saisie"); // dans l'aide, validée ; nulle : au démarrage
    QTest::addColumn<int>("avant");      // touche frappée juste avant la première pose du curseur, ou 0
    QTest::addColumn<QString>("annonce");
    QTest::addColumn<int>("passages");   // arrivées du focus sur une alvéole ou son jumeau

    QTest::newRow("au démarrage : les touches") << QString() << 0 << Touches << 1;
    QTest::newRow("6 lignes") << "6" << 0 << "Nouvelle partie sur 6 lignes. " + Touches << 1;
    QTest::newRow("espaces autour : pris") << " 8 " << 0 << "Nouvelle partie sur 8 lignes. " + Touches << 1;
    QTest::newRow("16, le nombre actuel : pris") << "16" << 0 << "Nouvelle partie sur 16 lignes. " + Touches << 1;
    const QString refusee = "Valeur refusée : nouvelle partie sur 16 lignes. " + Touches;
    QTest::newRow("3 : refusé") << "3" << 0 << refusee << 1;
    QTest::newRow("17 : refusé") << "17" << 0 << refusee << 1;
    QTest::newRow("un mot : refusé") << "abc" << 0 << refusee << 1;
    QTest::newRow("vide : refusé") << "" << 0 << refusee << 1;
    // La grille peinte, la pose du curseur attend son tour dans la file ; Gauche,
    // arrivée avant elle, y met déjà le curseur et redit l'alvéole. L'annonce vient
    // ensuite quand même, sur son jumeau.
    QTest::newRow("6 lignes, Gauche juste avant la première pose : l'annonce vient quand même")
        << "6" << int(Qt::Key_Left) << "Nouvelle partie sur 6 lignes. " + Touches << 2;
}

void TestAcces::premiereAnnonceDuPlateau()
{
    QFETCH(QString, saisie);
    QFETCH(int, avant);
    QFETCH(QString, annonce);
    QFETCH(int, passages);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    // La fenêtre ne décrit rien : Orca redit sa description à chaque retour sur le plateau.
    QCOMPARE(plateau.accessibleDescription(), QString());
    if (avant != 0) // la première pose du démarrage passée, celle de la grille neuve attendra
        QTRY_COMPARE(Curseur(plateau), QStringLiteral("ImageLogement0000"));
    TToucheAvantLaPose touche(plateau, avant);
    QSignalSpy focus(qApp, &QApplication::focusChanged);
    if (!saisie.isNull()) {
        QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) {
            feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"))->setCurrentText(saisie);
            feuille.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
        }));
        focus.clear();
        plateau.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&plateau));
    }
    QTRY_COMPARE(Curseur(plateau), QStringLiteral("ImageLogement0000"));
    QCOMPARE(touche.frappee, avant != 0);
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(interface->text(QAccessible::Name), QStringLiteral("Ligne 1, alvéole 1 : vide"));
    QCOMPARE(interface->text(QAccessible::Description), annonce);
    // Dite une fois : le focus n'arrive qu'une fois sur ce qui parle (le plateau
    // lui-même, que le lecteur nomme déjà quand la fenêtre reprend la main, ne compte pas).
    QCOMPARE(std::count_if(focus.cbegin(), focus.cend(),
                           [&](const QList<QVariant>& passage) {
                               const auto* vers = passage.at(1).value<QWidget*>();
                               return vers != nullptr && vers != &plateau;
                           }),
             passages);
}

// Partout où le jeu donne des nombres à entendre (lecture d'une ligne après la
// partie, bulle des pions, tableau et graphique de l'analyse), ceux de mille et
// plus se disent d'un seul tenant : ni l'espace fine de l'écran, que la voix
// française coupe en deux nombres, ni aucune autre.
void TestAcces::nombresDitsDUnSeulTenant()
{
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee; // sans gris : 1 1 1 1 1 en laisse 3 125
    Taper(QStringLiteral("1 1 1 1 1 Entrée ").repeated(6));
    QTRY_COMPARE(repondeur.textes, QStringList(QStringLiteral("Dommage, vous avez perdu.")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    auto* fenetre = plateau.findChild<TFenetreAnalyse*>();
    QVERIFY(fenetre != nullptr);
    QCOMPARE(fenetre->Tableau()->item(0, 3)->text(), QString::fromUtf8("3\u202F125")); // l'écran garde l'espace fine

    QStringList textes;
    for (QWidget* fenetreDuJeu : QApplication::topLevelWidgets())
        Entendu(QAccessible::queryAccessibleInterface(fenetreDuJeu), textes);
    const QRegularExpression milliers(QStringLiteral("\\d[\\s\\x{202F}\\x{00A0}\\x{2009}]\\d{3}(?!\\d)"));
    for (const QString& texte : textes) {
        QVERIFY2(!texte.contains(QChar(0x202F)) && !texte.contains(QChar(0x00A0)), qPrintable(texte));
        QVERIFY2(!milliers.match(texte).hasMatch(), qPrintable(texte));
    }
    // Les nombres y sont bien, d'un seul tenant.
    for (const char* attendu : {"Ligne 1 : grise, grise, grise, grise, grise ; aucune bonne couleur. Après cette ligne : "
                                "3125 combinaisons encore possibles ; en moyenne elle en laissait 2720,8",
                                "Après cette ligne : 3125 combinaisons encore possibles\nEn moyenne, cette ligne laissait 2720,8",
                                "Possibles après : 3125", "Moyenne laissée : 2720,8", "De 7776 à 3125 combinaisons en 6 lignes"}) {
        QVERIFY2(std::any_of(textes.cbegin(), textes.cend(),
                             [&](const QString& texte) { return texte.startsWith(QString::fromUtf8(attendu)); }),
                 attendu);
    }
    fenetre->close();
}

void TestAcces::nomsEtRoles_data()
{
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("role");

    QTest::newRow("boule grise") << "ImageBouleGrise" << "Boule grise" << int(QAccessible::Graphic);
    QTest::newRow("boule rouge") << "ImageBouleRouge" << "Boule rouge" << int(QAccessible::Graphic);
    QTest::newRow("boule verte") << "ImageBouleVerte" << "Boule verte" << int(QAccessible::Graphic);
    QTest::newRow("boule bleue") << "ImageBouleBleue" << "Boule bleue" << int(QAccessible::Graphic);
    QTest::newRow("boule violette") << "ImageBouleViolette" << "Boule violette" << int(QAccessible::Graphic);
    QTest::newRow("boule orange") << "ImageBouleOrange" << "Boule orange" << int(QAccessible::Graphic);
    QTest::newRow("Ok") << "BtOk" << "Ok" << int(QAccessible::Button);
    QTest::newRow("Nouvelle partie") << "BtNouveau" << "Nouvelle partie" << int(QAccessible::Button);
    QTest::newRow("Quitter") << "BtQuitter" << "Quitter" << int(QAccessible::Button);
    QTest::newRow("Aide") << "BtAide" << "Aide" << int(QAccessible::Button);
    QTest::newRow("une alvéole") << "ImageLogement0304" << "Ligne 4, alvéole 5 : vide" << int(QAccessible::Graphic);
}

void TestAcces::nomsEtRoles()
{
    QFETCH(QString, objet);
    QFETCH(QString, nom);
    QFETCH(int, role);

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    QObject* controle = plateau.findChild<QObject*>(objet);
    QVERIFY(controle != nullptr);
    QCOMPARE(NomAccessible(controle), nom);
    QCOMPARE(int(Role(controle)), role);
    if (objet.startsWith(QLatin1String("Bt")) || objet.startsWith(QLatin1String("ImageBoule"))) {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
        QVERIFY(!interface->text(QAccessible::Description).isEmpty());
    }
}

void TestAcces::alveolesSuiventLaPartie()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    DoubleCliquer(plateau, IndiceRouge);
    bool Accept = false;
    plateau.MyDragOver(Alveole(0, 3), plateau.BouleDePalette(IndiceViolet), Accept);
    QVERIFY(Accept);
    plateau.MyDragDrop(Alveole(0, 3), plateau.BouleDePalette(IndiceViolet));

    QCOMPARE(NomAccessible(Alveole(0, 0)), QStringLiteral("Ligne 1, alvéole 1 : rouge"));
    QCOMPARE(NomAccessible(Alveole(0, 1)), QStringLiteral("Ligne 1, alvéole 2 : vide"));
    QCOMPARE(NomAccessible(Alveole(0, 3)), QStringLiteral("Ligne 1, alvéole 4 : violette"));

    plateau.btNouveauClick();
    QCOMPARE(NomAccessible(Alveole(0, 0)), QStringLiteral("Ligne 1, alvéole 1 : vide"));
    QCOMPARE(NomAccessible(Alveole(0, 3)), QStringLiteral("Ligne 1, alvéole 4 : vide"));
}

void TestAcces::pionsEtRevelation()
{
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Remplir(plateau, {IndiceRouge, IndiceBleu, IndiceGris, IndiceVert, IndiceGris});
    plateau.btOkClick();
    Remplir(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    plateau.btOkClick();
    Remplir(plateau, {IndiceGris, IndiceRouge, IndiceGris, IndiceGris, IndiceGris});
    plateau.btOkClick();

    QCOMPARE(NomAccessible(ImagePion[1]), QStringLiteral("Ligne 1 : 2 pions noirs, 1 pion blanc"));
    QCOMPARE(NomAccessible(ImagePion[2]), QStringLiteral("Pion noir"));
    QCOMPARE(NomAccessible(ImagePion[3]), QStringLiteral("Pion blanc"));
    QCOMPARE(NomAccessible(ImagePion[4]), QStringLiteral("Ligne 2 : aucune bonne couleur"));
    QCOMPARE(NomAccessible(ImagePion[5]), QStringLiteral("Ligne 3 : 1 pion blanc"));

    // Une ligne marquée se lit d'une phrase, dans chacune de ses alvéoles ;
    // une fois la partie finie, sa lecture la suit.
    const QString phrase = QStringLiteral("Ligne 1 : rouge, bleue, grise, verte, grise ; 2 pions noirs, 1 pion blanc");
    QCOMPARE(NomAccessible(Alveole(0, 2)), phrase);
    Perdre(plateau);
    QCOMPARE(NomAccessible(Alveole(6, 0)), QStringLiteral("Combinaison cachée : rouge, verte, bleue, verte, orange"));
    QCOMPARE(NomAccessible(Alveole(6, 4)), QStringLiteral("Combinaison cachée : rouge, verte, bleue, verte, orange"));
    // Les autres lignes reçoivent leur lecture sous la boîte de fin : lue quand le
    // plateau est rendu, le premier moment où le curseur peut y aller.
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QVERIFY(PlateauRendu(plateau));
    const QString lue = phrase + QStringLiteral(". Après cette ligne : 597 combinaisons encore possibles ; "
                                                "en moyenne elle en laissait 888,7, le meilleur coup 856,5.");
    for (int c = 0; c < NbAlveoles; ++c)
        QCOMPARE(NomAccessible(Alveole(0, c)), lue);
    // La sixième ligne, 1 1 1 1 1 comme la deuxième, ne change plus rien : elle
    // laisse toutes les possibles (chacune lui vaut « aucune bonne couleur »), et,
    // prise pour la cachée, elle aurait valu 2 noirs sans blanc à la ligne 1 (2 4 1 3 1),
    // notée 2 noirs 1 blanc : elle la contredit. Ses nombres par le témoin.
    const std::vector<Combinaison> jouees = {C(2, 4, 1, 3, 1), C(1, 1, 1, 1, 1), C(1, 2, 1, 1, 1),
                                             C(1, 1, 1, 1, 1), C(1, 1, 1, 1, 1), C(1, 1, 1, 1, 1)};
    const LectureLigne sixieme = LectureParForceBrute(MarqueesParMinimum(jouees, Cachee))[5];
    const QLocale francais(QLocale::French);
    QCOMPARE(NomAccessible(Alveole(5, 0)),
             QStringLiteral("Ligne 6 : grise, grise, grise, grise, grise ; aucune bonne couleur. Après cette ligne : %1 "
                            "combinaisons encore possibles ; elle contredit la ligne 1 ; en moyenne elle en laissait %2, le "
                            "meilleur coup %3.")
                 .arg(francais.toString(qulonglong(sixieme.NbPossibles)),
                      francais.toString(sixieme.MoyenneLaissee, 'f', 1),
                      francais.toString(sixieme.MoyenneDuMeilleurCoup, 'f', 1)));
}

void TestAcces::boiteDAide()
{
    TFeuilleAide feuille;
    for (const auto& [objet, nom] : {std::pair{"MonIcone", "Logo du Quelorin"}, std::pair{"Memo1", "Règles du jeu"},
                                     std::pair{"Label1", "QUELORIN"}, std::pair{"BtOk", "Ok"},
                                     std::pair{"btAnnul", "Annuler"}}) {
        QObject* controle = feuille.findChild<QObject*>(QLatin1String(objet));
        QVERIFY2(controle != nullptr, objet);
        QCOMPARE(NomAccessible(controle), QString::fromUtf8(nom));
    }
    // Le champ éditable donne sa valeur pour nom ; son libellé lui est lié ; il dit ses bornes.
    auto* champ = feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"));
    QCOMPARE(champ->accessibleName(), QStringLiteral("Nombre maximum de lignes"));
    QCOMPARE(QAccessible::queryAccessibleInterface(champ)->text(QAccessible::Description), QStringLiteral("De 6 à 16 lignes"));
    QCOMPARE(champ->toolTip(), QStringLiteral("De 6 à 16 lignes"));
    // Le texte des règles, inchangé à l'œil, porte pour l'oreille toutes les touches.
    const QString touches =
        QAccessible::queryAccessibleInterface(feuille.findChild<QObject*>(QStringLiteral("Memo1")))->text(QAccessible::Description);
    for (const char* touche : {"1 à 6", "pavé numérique", "Flèches gauche et droite", "haut et bas", "Retour arrière",
                               "Suppr", "Entrée", "H : un indice", "F1 ou point d'interrogation", "Ctrl+N", "Maj+F10", "S :",
                               "A, une fois la partie finie", "Échap",
                               "Ctrl+Q", "Tab", "Espace", "de 6 à 16"})
        QVERIFY2(touches.contains(QString::fromUtf8(touche)), touche);
    const auto libelles = QAccessible::queryAccessibleInterface(champ)->relations(QAccessible::Label);
    QCOMPARE(libelles.size(), 1);
    QCOMPARE(libelles[0].first->text(QAccessible::Name), QStringLiteral("Nombre maximum de lignes :"));
}

QTEST_MAIN(TestAcces)
#include "tst_acces.moc"

// Les conseils (touche C) : la fenêtre qui s'ouvre et se ferme sans prendre la
// main au plateau, ses lignes au fil d'une partie, ce qui se dit après Ok et
// quand une ligne complétée en contredit une, sa place sur chaque écran du
// tableau des placements, et une pose qui ne repeint pas plus du plateau
// quand elle est ouverte ; ses lignes peintes comme des étiquettes qui passent
// à la ligne, et un texte changé qui ne laisse rien de l'ancien à l'écran.
#include "cadre_plateau.h"
#include "conseils.h"
#include "fenetres.h"
#include "outils_test.h"
#include "phrases.h"
#include "temoins.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QPaintEvent>
#include <QScreen>

Q_DECLARE_METATYPE(DemandeDePlace)

namespace {

const Combinaison Cachee = {3, 1, 4, 1, 5};

QAction* ActionDesConseils(const TFormPlateau& plateau)
{
    for (QAction* action : plateau.actions()) {
        if (action->text() == QLatin1String("Conseils"))
            return action;
    }
    return nullptr;
}

TFenetreConseils* Fenetre(const TFormPlateau& plateau)
{
    return plateau.findChild<TFenetreConseils*>();
}

// Les lignes que montre la fenêtre, une fois la boucle d'événements passée : montrée,
// elle s'écrit après que le plateau s'est peint.
QStringList Montrees(const TFenetreConseils& fenetre)
{
    QCoreApplication::processEvents();
    return fenetre.Lignes();
}

// Ce que le lecteur d'écran dit de ce qui vient de changer : la description de ce qui a le focus.
QString DescriptionDuFocus()
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    return interface != nullptr ? interface->text(QAccessible::Description) : QString();
}

// Entrée, la boîte de fin éventuelle fermée, le plateau de nouveau actif.
void Valider(TFormPlateau& plateau)
{
    Frapper(Qt::Key_Return);
    QVERIFY(PlateauRendu(plateau));
    if (!plateau.isActiveWindow()) {
        plateau.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&plateau));
    }
}

using Fermeture = std::function<void(TFenetreConseils&)>;

using namespace cadre_plateau;

} // namespace

Q_DECLARE_METATYPE(Fermeture)

class TestConseils : public QObject
{
    Q_OBJECT

private slots:
    void ouvertureEtFermeture_data();
    void ouvertureEtFermeture();
    void lignesAuFilDeLaPartie();
    void ditApresOkEtContradiction_data();
    void ditApresOkEtContradiction();
    void placeSurChaqueEcran_data();
    void placeSurChaqueEcran();
    void poseSansRepeindrePlusDuPlateau();
    void okPeintLesPionsAvantLesConseils();
    void lignesPeintesCommeDesEtiquettes_data();
    void lignesPeintesCommeDesEtiquettes();
    void texteChangeSansRienLaisserDeLAncien_data();
    void texteChangeSansRienLaisserDeLAncien();
};

void TestConseils::ouvertureEtFermeture_data()
{
    QTest::addColumn<Fermeture>("fermer");
    QTest::addColumn<bool>("duPlateau"); // fermée depuis le plateau, qui garde la main et le dit
    QTest::newRow("C de nouveau, sur le plateau") << Fermeture([](TFenetreConseils&) { Frapper(Qt::Key_C); }) << true;
    QTest::newRow("l'élément du menu") << Fermeture([](TFenetreConseils& fenetre) {
        ActionDesConseils(*qobject_cast<TFormPlateau*>(fenetre.parentWidget()))->trigger();
    }) << true;
    // La fenêtre prise en main, comme par Alt+Tab : C, Échap, « Fermer », sa case de fermeture.
    const auto dedans = [](Qt::Key touche) {
        return Fermeture([touche](TFenetreConseils& fenetre) {
            fenetre.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&fenetre));
            QTRY_VERIFY(fenetre.isActiveWindow()); // QApplication le sait après la fenêtre elle-même
            Frapper(touche);
        });
    };
    QTest::newRow("C dans la fenêtre") << dedans(Qt::Key_C) << false;
    QTest::newRow("Échap dans la fenêtre") << dedans(Qt::Key_Escape) << false;
    QTest::newRow("le bouton Fermer") << Fermeture([](TFenetreConseils& fenetre) {
        fenetre.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
    }) << false;
    QTest::newRow("sa case de fermeture") << Fermeture([](TFenetreConseils& fenetre) { fenetre.close(); }) << false;
}

void TestConseils::ouvertureEtFermeture()
{
    QFETCH(Fermeture, fermer);
    QFETCH(bool, duPlateau);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QAction* action = ActionDesConseils(plateau);
    QVERIFY(action != nullptr && action->isCheckable());
    // Fermés au lancement : rien n'est construit avant la première ouverture.
    QVERIFY(!action->isChecked());
    QVERIFY(Fenetre(plateau) == nullptr);
    for (int fois = 1; fois <= 2; ++fois) {
        QTRY_VERIFY(plateau.isActiveWindow());
        Frapper(Qt::Key_C);
        TFenetreConseils* fenetre = Fenetre(plateau);
        QVERIFY(fenetre != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(fenetre));
        QVERIFY(action->isChecked());
        QCOMPARE(fenetre->windowTitle(), QStringLiteral("Conseils"));
        // Le plateau garde la main ; il joue encore au clavier. (La plateforme hors
        // écran donne un instant la main à toute fenêtre montrée : « Conseils
        // ouverts », effacé par ce départ, s'entend sous Orca, dans orca_partie.sh.)
        QTRY_VERIFY(plateau.isActiveWindow());
        QVERIFY(!fenetre->isActiveWindow());
        QCOMPARE(QApplication::focusWidget()->window(), &plateau);
        Frapper(Qt::Key_2);
        QCOMPARE(CombinaisonJouee[0], IndiceRouge);
        QCOMPARE(Montrees(*fenetre).value(0), QStringLiteral("Combinaisons encore possibles : 7\u202f776"));
        Frapper(Qt::Key_Backspace);
        QCOMPARE(CombinaisonJouee, Combinaison{});

        fermer(*fenetre);
        QTRY_VERIFY(!fenetre->isVisible());
        QVERIFY(!action->isChecked());
        if (duPlateau)
            QTRY_COMPARE(DescriptionDuFocus(), QStringLiteral("Conseils fermés"));
        if (!plateau.isActiveWindow()) { // fermée depuis elle-même : le gestionnaire de fenêtres rendrait la main
            plateau.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&plateau));
        }
    }
}

// Une partie contre 3 1 4 1 5, conseils ouverts dès le début : chaque pose,
// chaque retrait et chaque Ok refont les lignes, telles qu'écrites ici (les
// nombres, comptés à part, sont ceux de tst_deduction : 984, 56, 3 possibles).
void TestConseils::lignesAuFilDeLaPartie()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Frapper(Qt::Key_C);
    TFenetreConseils* fenetre = Fenetre(plateau);
    QVERIFY(fenetre != nullptr);
    const QString fine(QChar(0x202F));
    const QString rienDeSur = QStringLiteral("Aucune alvéole n'est encore sûre.");
    QCOMPARE(Montrees(*fenetre), QStringList({"Combinaisons encore possibles : 7" + fine + "776", rienDeSur}));

    Taper(C(1, 1, 1, 1, 1));
    QCOMPARE(Montrees(*fenetre),
             QStringList({"Combinaisons encore possibles : 7" + fine + "776", rienDeSur,
                          "Cette ligne laisserait en moyenne 2" + fine + "720,8 combinaisons ; le meilleur coup, 856,5."}));
    Frapper(Qt::Key_Backspace);
    QCOMPARE(Montrees(*fenetre), QStringList({"Combinaisons encore possibles : 7" + fine + "776", rienDeSur}));
    for (int n = 0; n < 4; ++n)
        Frapper(Qt::Key_Backspace);
    Taper(C(1, 1, 2, 2, 3));
    Valider(plateau);
    QCOMPARE(Montrees(*fenetre), QStringList({"Combinaisons encore possibles : 984", rienDeSur}));
    Taper(C(3, 1, 1, 1, 1));
    Valider(plateau);
    QCOMPARE(Montrees(*fenetre), QStringList({"Combinaisons encore possibles : 56", rienDeSur}));
    Taper(C(2, 1, 4, 1, 5));
    Valider(plateau);
    const QStringList trois = {"Combinaisons encore possibles : 3", "Alvéoles sûres : 2 grise, 4 grise"};
    QCOMPARE(Montrees(*fenetre), trois);

    // Une rouge en 1 va avec 2 1 1 1 5 ; une seconde, en 2, où la grise est sûre, avec aucune.
    Frapper(Qt::Key_2);
    QCOMPARE(Montrees(*fenetre), trois);
    Frapper(Qt::Key_2);
    QCOMPARE(Montrees(*fenetre), trois + QStringList{"Les boules posées ne vont avec aucune combinaison possible."});
    Frapper(Qt::Key_Backspace);
    QCOMPARE(Montrees(*fenetre), trois);
    Frapper(Qt::Key_Backspace);
    // 3 1 1 1 1, la ligne 2 rejouée : elle y aurait reçu 5 noirs.
    Taper(C(3, 1, 1, 1, 1));
    QCOMPARE(Montrees(*fenetre),
             trois + QStringList({"Cette ligne laisserait en moyenne 3,0 combinaisons ; le meilleur coup, 1,0.",
                                  "Elle contredit la ligne 2 : elle y aurait reçu 5 pions noirs, et non 3 pions noirs."}));
    // Validée, elle ne change rien à ce qui reste possible.
    Valider(plateau);
    QCOMPARE(Montrees(*fenetre), trois);
    Taper(C(3, 1, 4, 1, 5));
    QCOMPARE(Montrees(*fenetre), trois + QStringList{"Cette ligne laisserait en moyenne 1,7 combinaison ; le meilleur coup, 1,0."});
    Valider(plateau);
    QVERIFY(!JeuCommence);
    QCOMPARE(Montrees(*fenetre), QStringList{"Partie terminée."});
    // Une partie neuve repart de 7 776, conseils toujours ouverts.
    plateau.btNouveauClick();
    QVERIFY(fenetre->isVisible());
    QCOMPARE(Montrees(*fenetre), QStringList({"Combinaisons encore possibles : 7" + fine + "776", rienDeSur}));
    // Pour un lecteur d'écran, chaque ligne se dit, nombres d'un seul tenant ; la fenêtre ne les redit pas.
    QStringList dites;
    for (const QLabel* ligne : fenetre->findChildren<QLabel*>()) {
        if (ligne->isVisibleTo(fenetre))
            dites << QAccessible::queryAccessibleInterface(const_cast<QLabel*>(ligne))->text(QAccessible::Name);
    }
    QCOMPARE(dites, QStringList({"Combinaisons encore possibles : 7776", rienDeSur}));
    QVERIFY(fenetre->accessibleDescription().isEmpty());
}

void TestConseils::ditApresOkEtContradiction_data()
{
    QTest::addColumn<bool>("ouverts");
    QTest::newRow("conseils ouverts : ils suivent la réponse") << true;
    QTest::newRow("conseils fermés : rien de plus") << false;
}

// Ce que dit le plateau, conseils ouverts ou non : après chaque Ok, la réponse,
// puis les conseils ; la ligne complétée qui en contredit une, une fois.
void TestConseils::ditApresOkEtContradiction()
{
    QFETCH(bool, ouverts);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    if (ouverts)
        Frapper(Qt::Key_C);
    const auto suivi = [ouverts](const QString& reponse, const QString& conseils) {
        return ouverts ? reponse + QStringLiteral(". ") + conseils : reponse;
    };

    Taper(C(1, 1, 2, 2, 3));
    Valider(plateau);
    QCOMPARE(DescriptionDuFocus(),
             suivi(QStringLiteral("Ligne 1 : 1 pion noir, 2 pions blancs"), QStringLiteral("Conseils : 984 combinaisons encore possibles.")));
    Taper(C(3, 1, 1, 1, 1));
    Valider(plateau);
    Taper(C(2, 1, 4, 1, 5));
    Valider(plateau);
    QCOMPARE(DescriptionDuFocus(), suivi(QStringLiteral("Ligne 3 : 4 pions noirs"),
                                         QStringLiteral("Conseils : 3 combinaisons encore possibles. Alvéoles sûres : 2 grise, 4 grise.")));

    // 3 1 1 1 1 contredit la ligne 2 : dit avec la cinquième boule, une fois ; la même
    // boule reposée ne le redit pas ; une autre qui ne contredit plus, puis de nouveau, si.
    Taper(C(3, 1, 1, 1, 0));
    QCOMPARE(DescriptionDuFocus(), QStringLiteral("Ligne 4, alvéole 4 : grise"));
    Frapper(Qt::Key_1);
    QCOMPARE(DescriptionDuFocus(), ouverts ? QStringLiteral("Cette ligne contredit la ligne 2.") : QString());
    Frapper(Qt::Key_1);
    QCOMPARE(DescriptionDuFocus(), QString());
    Frapper(Qt::Key_Backspace);
    Frapper(Qt::Key_1);
    QCOMPARE(DescriptionDuFocus(), ouverts ? QStringLiteral("Cette ligne contredit la ligne 2.") : QString());
    // L'indice complète 2 1 ? ? ? par une possible : rien à contredire ; sur 6 6 6 6, il joue 6 6 6 6 x, qui contredit la ligne 1.
    for (int n = 0; n < NbAlveoles; ++n)
        Frapper(Qt::Key_Backspace);
    Taper(C(6, 6, 6, 6, 0));
    Frapper(Qt::Key_H);
    QVERIFY(std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide) == CombinaisonJouee.end());
    const std::optional<Contradiction> contredite = ContradictionParForceBrute(plateau.LignesJouees(), CombinaisonJouee);
    QVERIFY(contredite.has_value());
    QCOMPARE(DescriptionDuFocus(), suivi(TexteIndice(3, CombinaisonJouee),
                                         QStringLiteral("Cette ligne contredit la ligne %1.").arg(contredite->Ligne)));
}

// Les écrans du tableau des placements (placerSurToutEcran, tst_decisions) :
// 640 × 360 à 3840 × 2160, à 100, 150 et 200 %, seul ou à côté d'un autre, cadre
// estimé ou celui d'openbox ; la vraie fenêtre des conseils, à chacune des
// seize lignes en cours.
void TestConseils::placeSurChaqueEcran_data()
{
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QRect>("plateau");
    QTest::addColumn<DemandeDePlace>("demande");

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    Frapper(Qt::Key_C);
    const TFenetreConseils* fenetre = Fenetre(plateau);
    QVERIFY(fenetre != nullptr);
    const DemandeDePlace conseils = TFenetresDuPlateau::DemandeDe(*fenetre);
    QCOMPARE(conseils.voisinage, Voisinage::ACote);
    QVERIFY(conseils.voulue.isValid() && conseils.minimum.isValid());
    const QList<QSize> ecrans = {{640, 360},   {800, 600},   {1024, 768},  {1280, 720},  {1280, 1024},
                                 {1366, 768},  {1600, 900},  {1920, 1080}, {2560, 1440}, {3840, 2160}};
    const QList<std::pair<const char*, QPoint>> coins = {
        {"seul", {0, 0}}, {"à droite d'un autre", {1920, 0}}, {"sous un autre", {0, 1080}},
        {"à gauche de l'écran principal", {-1280, 0}}};
    const QList<std::pair<const char*, QMargins>> cadres = {{"cadre estimé", CadreEstime},
                                                             {"cadre d'openbox", QMargins(1, 21, 1, 4)}};
    for (const QSize& physique : ecrans) {
        for (const double echelle : {1.0, 1.5, 2.0}) {
            const QSize logique(qRound(physique.width() / echelle), qRound(physique.height() / echelle));
            for (const auto& [ou, coin] : coins) {
                const QRect ecran(coin, logique);
                for (const auto& [cadre, bords] : cadres) {
                    DemandeDePlace demande = conseils;
                    demande.cadre = bords;
                    QTest::newRow(qPrintable(QStringLiteral("%1×%2 à %3 %, %4, %5")
                                                 .arg(physique.width()).arg(physique.height()).arg(echelle * 100)
                                                 .arg(QString::fromUtf8(ou), QString::fromUtf8(cadre))))
                        << ecran << CadreDuPlateau(ecran) << demande;
                }
            }
        }
    }
}

void TestConseils::placeSurChaqueEcran()
{
    QFETCH(QRect, ecran);
    QFETCH(QRect, plateau);
    QFETCH(DemandeDePlace, demande);
    const auto texte = [](const QRect& r) {
        return QStringLiteral("(%1, %2) %3 × %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QSize libre = ecran.size().shrunkBy(demande.cadre);
    const QSize entiere = demande.voulue.expandedTo(demande.minimum).boundedTo(libre);
    const QSize minimum = demande.minimum.boundedTo(entiere);
    // Un côté de « r » où tient un cadre de cette taille.
    const auto placeAutour = [&](const QRect& r, QSize taille) {
        const QSize c = taille.grownBy(demande.cadre);
        return (ecran.height() >= c.height() && (ecran.right() - r.right() >= c.width() || r.left() - ecran.left() >= c.width()))
               || (ecran.width() >= c.width()
                   && (ecran.bottom() - r.bottom() >= c.height() || r.top() - ecran.top() >= c.height()));
    };
    int couvertes = 0;
    for (int ligne = 0; ligne < NbMaxiLignes; ++ligne) {
        demande.aLaisserVoir = BandeDeLaLigne(plateau, ligne);
        const QRect cadre = PlacerFenetre(ecran, plateau, demande).marginsAdded(demande.cadre);
        const QString vue = QStringLiteral("ligne %1 : écran %2, plateau %3, conseils %4")
                                .arg(ligne + 1)
                                .arg(texte(ecran), texte(plateau), texte(cadre));
        QVERIFY2(ecran.contains(cadre), qPrintable(vue));
        if (placeAutour(plateau, minimum)) {
            // À côté du plateau, sans le couvrir ; entière si un côté le permet.
            QVERIFY2(!cadre.intersects(plateau), qPrintable(vue));
            if (placeAutour(plateau, entiere))
                QCOMPARE(cadre.size().shrunkBy(demande.cadre), entiere);
        } else if (placeAutour(demande.aLaisserVoir, minimum)) {
            QVERIFY2(!cadre.intersects(demande.aLaisserVoir), qPrintable(vue));
        } else {
            ++couvertes;
        }
    }
    // Seul l'écran de 640 × 360 à 200 % (320 × 180), où le plateau lui-même ne tient pas, n'a place
    // nulle part pour elle au-dessus ou au-dessous de certaines lignes.
    if (ecran.width() > 320)
        QCOMPARE(couvertes, 0);
}

// Conseils ouverts, une pose ne repeint pas davantage du plateau : leur fenêtre
// se repeint seule. Mêmes poses, mêmes zones repeintes du plateau et de ses
// enfants, autant de fois, fenêtre ouverte ou non. (Le plateau se repeint encore
// tout entier quand le focus passe d'une alvéole à l'autre : une demande de
// peinture de plus s'y fondrait ; une peinture de plus, non.)
void TestConseils::poseSansRepeindrePlusDuPlateau()
{
    // Les zones peintes de la fenêtre du plateau, widget par widget.
    class TPeintures : public QObject
    {
    public:
        explicit TPeintures(const QWidget& plateau_)
            : plateau(plateau_)
        {
        }
        // Par widget : la zone repeinte et le nombre de peintures.
        QMap<QString, std::pair<QRegion, int>> zones;

    protected:
        bool eventFilter(QObject* objet, QEvent* evenement) override
        {
            if (evenement->type() == QEvent::Paint && objet->isWidgetType()
                && static_cast<QWidget*>(objet)->window() == &plateau) {
                auto& zone = zones[objet->objectName()];
                zone.first += static_cast<QPaintEvent*>(evenement)->region();
                ++zone.second;
            }
            return false;
        }

    private:
        const QWidget& plateau;
    };

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    const auto peintes = [&](const Combinaison& ligne) {
        // Le curseur posé sur l'alvéole 1 elle-même, jumeaux cachés : le même départ à chaque fois.
        Frapper(Qt::Key_Right);
        Frapper(Qt::Key_Left);
        TPeintures peintures(plateau);
        QCoreApplication::processEvents();
        qApp->installEventFilter(&peintures);
        for (const std::int32_t couleur : ligne) {
            Frapper(Qt::Key(Qt::Key_0 + couleur));
            QCoreApplication::processEvents();
        }
        qApp->removeEventFilter(&peintures);
        for (int n = 0; n < NbAlveoles; ++n)
            Frapper(Qt::Key_Backspace);
        QCoreApplication::processEvents();
        return peintures.zones;
    };
    // Une première ligne pour rien : le premier usage d'un jumeau fait repeindre
    // au plateau le bord qu'il découvre, une fois.
    peintes(C(1, 1, 2, 2, 3));
    const QMap<QString, std::pair<QRegion, int>> fermes = peintes(C(1, 1, 2, 2, 3));
    QVERIFY(!fermes.isEmpty());
    Frapper(Qt::Key_C);
    QVERIFY(Fenetre(plateau) != nullptr && Fenetre(plateau)->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(plateau.isActiveWindow());
    QCOMPARE(peintes(C(1, 1, 2, 2, 3)), fermes);
}

// Conseils ouverts, Ok peint d'abord ses pions, puis les lignes des conseils :
// les écrire aussitôt faisait peindre leur fenêtre avant le plateau, et les
// pions paraissaient d'autant plus tard.
void TestConseils::okPeintLesPionsAvantLesConseils()
{
    // L'ordre des premières peintures : les pions de la ligne, la fenêtre des conseils.
    class TOrdre : public QObject
    {
    public:
        QStringList vues;

    protected:
        bool eventFilter(QObject* objet, QEvent* evenement) override
        {
            if (evenement->type() != QEvent::Paint || !objet->isWidgetType())
                return false;
            const QString quoi = static_cast<QWidget*>(objet)->window()->objectName() == QLatin1String("FenetreConseils")
                                     ? QStringLiteral("conseils")
                                 : objet->objectName().startsWith(QLatin1String("ImagePion"))
                                     ? QStringLiteral("pions")
                                     : QString();
            if (!quoi.isEmpty() && !vues.contains(quoi))
                vues << quoi;
            return false;
        }
    };

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    Frapper(Qt::Key_C);
    QVERIFY(Fenetre(plateau) != nullptr && QTest::qWaitForWindowExposed(Fenetre(plateau)));
    for (const Combinaison& ligne : {C(1, 1, 2, 2, 3), C(3, 1, 1, 1, 1)}) {
        Taper(ligne);
        QTest::qWait(50); // la ligne complétée, ses conseils écrits et peints
        TOrdre ordre;
        qApp->installEventFilter(&ordre);
        Frapper(Qt::Key_Return);
        QTRY_COMPARE(ordre.vues.size(), 2);
        qApp->removeEventFilter(&ordre);
        QCOMPARE(ordre.vues, QStringList({"pions", "conseils"}));
    }
}

namespace {

const QString Fine(QChar(0x202F));

// La fenêtre des conseils seule, montrée à sa taille, qui écrit « lignes » et les peint.
struct TFenetreSeule {
    QWidget parent;
    TFenetreConseils fenetre{&parent, {}};

    explicit TFenetreSeule(int largeur = 0)
    {
        if (largeur > 0)
            fenetre.resize(largeur, fenetre.sizeHint().height());
        fenetre.show();
    }
    bool Montree() { return QTest::qWaitForWindowExposed(&fenetre); }
    void Ecrire(const QStringList& lignes)
    {
        fenetre.Ecrire(lignes);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QList<QLabel*> LignesMontrees() const
    {
        QList<QLabel*> montrees;
        for (QLabel* ligne : fenetre.findChildren<QLabel*>(QStringLiteral("LigneConseil"))) {
            if (ligne->isVisibleTo(&fenetre))
                montrees << ligne;
        }
        return montrees;
    }
    // Ce que montre l'écran de la fenêtre, tel que peint jusqu'ici.
    QImage AlEcran() const { return fenetre.screen()->grabWindow(fenetre.winId()).toImage(); }
};

} // namespace

// Chaque ligne, à sa largeur, a la hauteur et les pixels d'une étiquette qui
// passe à la ligne (ce que montrait la fenêtre avant d'avoir ses propres lignes) :
// même coupure, même place des lignes de texte, même couleur.
void TestConseils::lignesPeintesCommeDesEtiquettes_data()
{
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QStringList>("lignes");
    const QStringList longues = {
        "Combinaisons encore possibles : 7" + Fine + "776",
        "Alvéoles sûres : 1 violette, 2 violette, 3 violette, 4 violette, 5 violette",
        "Cette ligne laisserait en moyenne 7" + Fine + "776,0 combinaisons ; le meilleur coup, 7" + Fine + "776,0.",
        "Elle contredit la ligne 16 : elle y aurait reçu 2 pions noirs, 3 pions blancs, et non 2 pions noirs, 3 pions blancs."};
    QTest::newRow("à sa taille") << 0 << longues;
    QTest::newRow("étroite, trois lignes de texte et plus") << 160 << longues;
    QTest::newRow("courtes") << 0 << QStringList({"Combinaison encore possible : 1", "Aucune alvéole n'est encore sûre."});
}

void TestConseils::lignesPeintesCommeDesEtiquettes()
{
    QFETCH(int, largeur);
    QFETCH(QStringList, lignes);
    TFenetreSeule seule(largeur);
    QVERIFY(seule.Montree());
    seule.Ecrire(lignes);
    const QList<QLabel*> montrees = seule.LignesMontrees();
    QCOMPARE(montrees.size(), lignes.size());
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        QLabel* ligne = montrees[i];
        // L'étiquette témoin, à côté d'elle : même parent, donc même police et mêmes couleurs.
        QLabel temoin(ligne->parentWidget());
        temoin.setWordWrap(true);
        temoin.setTextFormat(Qt::PlainText);
        temoin.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        temoin.setText(lignes[i]);
        temoin.setGeometry(ligne->x(), ligne->y(), ligne->width(), temoin.heightForWidth(ligne->width()));
        QCOMPARE(ligne->height(), temoin.height());
        if (largeur > 0 && i >= 1)
            QVERIFY2(ligne->height() >= 3 * ligne->fontMetrics().height(), "la ligne étroite passe à la ligne");
        const QImage vue = ligne->grab().toImage();
        const QImage attendue = temoin.grab().toImage();
        QVERIFY2(vue == attendue, qPrintable(QStringLiteral("ligne %1 : « %2 »").arg(i + 1).arg(lignes[i])));
    }
}

// Un texte changé ne repeint que ce qui en change : ce que montre ensuite
// l'écran est exactement ce que montre une fenêtre neuve qui n'a eu que le
// nouveau texte.
void TestConseils::texteChangeSansRienLaisserDeLAncien_data()
{
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QStringList>("avant");
    QTest::addColumn<QStringList>("apres");
    QTest::addColumn<QList<QStringList>>("entre"); // écrites l'une après l'autre entre les deux
    const QString rien = QStringLiteral("Aucune alvéole n'est encore sûre.");
    const auto possibles = [&](const QString& nombre) { return "Combinaisons encore possibles : " + nombre; };
    QTest::newRow("le nombre, plus court") << 0 << QStringList({possibles("7" + Fine + "776"), rien})
                                           << QStringList({possibles("984"), rien}) << QList<QStringList>();
    QTest::newRow("le nombre, plus long") << 0 << QStringList({possibles("56"), rien})
                                          << QStringList({possibles("1" + Fine + "240"), rien}) << QList<QStringList>();
    QTest::newRow("le dernier chiffre seul") << 0 << QStringList({possibles("121"), rien})
                                             << QStringList({possibles("127"), rien}) << QList<QStringList>();
    QTest::newRow("au singulier") << 0 << QStringList({possibles("3"), rien})
                                  << QStringList({"Combinaison encore possible : 1", rien}) << QList<QStringList>();
    const QString sures = QStringLiteral("Alvéoles sûres : 1 violette, 2 violette, 3 violette, 4 violette, 5 orange");
    QTest::newRow("une ligne qui passe à la ligne, puis plus") << 0 << QStringList({possibles("7"), rien})
                                                               << QStringList({possibles("7"), sures}) << QList<QStringList>();
    QTest::newRow("une ligne qui ne passe plus à la ligne") << 0 << QStringList({possibles("1"), sures})
                                                            << QStringList({possibles("1"), rien}) << QList<QStringList>();
    QTest::newRow("étroite, la coupure déplacée") << 150 << QStringList({possibles("7" + Fine + "776"), sures})
                                                  << QStringList({possibles("1"), QString(sures).replace("1 violette", "1 grise")}) << QList<QStringList>();
    // Les lignes de texte qui suivent la première changent, la hauteur reste : trois lignes de texte.
    QTest::newRow("étroite, les lignes de texte d'après changées")
        << 190 << QStringList({possibles("7"), sures})
        << QStringList({possibles("7"), QString(sures).replace("1 violette, 2 violette", "1 rouge, 2 rouge")}) << QList<QStringList>();
    // Une ligne qui revient à un texte qu'elle a quitté (qu'elle garde mis en forme) : son nombre, sa troisième ligne.
    const QString aucune = QStringLiteral("Les boules posées ne vont avec aucune combinaison possible.");
    QTest::newRow("un texte quitté, puis repris") << 0 << QStringList({possibles("7"), rien, aucune})
                                                  << QStringList({possibles("7"), rien, aucune})
                                                  << QList<QStringList>({{possibles("6"), sures}});
    QTest::newRow("un texte repris après deux autres")
        << 0 << QStringList({possibles("7"), rien}) << QStringList({possibles("7"), rien})
        << QList<QStringList>({{possibles("6"), sures}, {possibles("5"), QString(sures).replace("1 violette", "1 grise")}});
    QTest::newRow("une ligne qui s'efface, une autre qui vient")
        << 0 << QStringList({possibles("7"), rien, "Les boules posées ne vont avec aucune combinaison possible."})
        << QStringList({possibles("6"), rien}) << QList<QStringList>();
}

void TestConseils::texteChangeSansRienLaisserDeLAncien()
{
    QFETCH(int, largeur);
    QFETCH(QStringList, avant);
    QFETCH(QStringList, apres);
    QFETCH(QList<QStringList>, entre);
    TFenetreSeule seule(largeur);
    QVERIFY(seule.Montree());
    seule.Ecrire(avant);
    for (const QStringList& lignes : entre)
        seule.Ecrire(lignes);
    // Ce qu'un texte changé repeint, et seulement cela.
    QRegion repeinte;
    class TZones : public QObject
    {
    public:
        QRegion* zone = nullptr;
        const QWidget* ligne = nullptr;

    protected:
        bool eventFilter(QObject* objet, QEvent* evenement) override
        {
            if (objet == ligne && evenement->type() == QEvent::Paint)
                *zone += static_cast<QPaintEvent*>(evenement)->region();
            return false;
        }
    } zones;
    zones.zone = &repeinte;
    zones.ligne = seule.LignesMontrees().front();
    const_cast<QWidget*>(zones.ligne)->installEventFilter(&zones);
    seule.Ecrire(apres);
    const QImage ecrite = seule.AlEcran();
    // Le témoin : une fenêtre neuve, de même taille, qui n'a montré que le nouveau texte.
    TFenetreSeule neuve(largeur);
    QVERIFY(neuve.Montree());
    neuve.Ecrire(apres);
    const QImage entiere = neuve.AlEcran();
    QVERIFY(!entiere.isNull());
    QCOMPARE(ecrite.size(), entiere.size());
    QVERIFY2(ecrite == entiere, "un texte changé laisse à l'écran des pixels de l'ancien");
    QCOMPARE(seule.fenetre.Lignes(), apres);
    // Le premier texte, quand seul son nombre change, ne se repeint pas en entier.
    if (avant.front() != apres.front() && avant.front().startsWith(QLatin1String("Combinaisons")))
        QVERIFY2(!repeinte.contains(QPoint(1, 1)), "le début inchangé de la ligne s'est repeint");
}

QTEST_MAIN(TestConseils)
#include "tst_conseils.moc"

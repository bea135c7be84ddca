// Les gardes du plateau : une seule boîte de message à la fois, un plateau
// que rien ne change de la demande d'une boîte à sa fermeture, Ctrl+Q qui passe
// toujours, et rien qui commence après Quitter ni pendant un glisser ; la
// boîte faite d'avance.
#include "analyse.h"
#include "outils_test.h"

#include <QContextMenuEvent>
#include <QToolButton>

using Geste = std::function<void(TFormPlateau&)>;
Q_DECLARE_METATYPE(Geste)
// Ouvre une surface, puis rend ce qui a le clavier, où frapper Ctrl+Q.
using Ouverture = std::function<QWidget*(TFormPlateau&)>;
Q_DECLARE_METATYPE(Ouverture)

namespace {

// Deux boules posées : Ok demande la boîte « Vous devez remplir… ».
void LigneIncomplete(TFormPlateau& plateau)
{
    DoubleCliquer(plateau, IndiceGris);
    DoubleCliquer(plateau, IndiceRouge);
}

// Ce que montre le plateau de la partie : ligne courante, ligne jouée, pions.
QString EtatDuPlateau()
{
    QString etat = QString::number(LigneCourante) + QLatin1Char(':');
    for (const std::int32_t indice : CombinaisonJouee)
        etat += QString::number(indice);
    return etat + QLatin1Char(':') + QString::number(NumDernPion);
}

// Appui du bouton gauche sur une boule de la palette, comme le joueur qui commence un glisser.
void Appuyer(TFormPlateau& plateau, std::int32_t indice)
{
    QLabel* boule = plateau.BouleDePalette(indice);
    const QPointF point(15, 15);
    QMouseEvent appui(QEvent::MouseButtonPress, point, boule->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(boule, &appui);
}

// Les glisser commencés sur la palette. Chacun naît d'un QDrag, enfant de la boule
// qu'il emporte (sa source, que les alvéoles reconnaissent) : la boule le voit
// arriver, au milieu du glisser. « pendant », s'il y en a un, y est appelé une fois.
class TGuetteurDeGlisser : public QObject
{
public:
    explicit TGuetteurDeGlisser(const TFormPlateau& plateau)
    {
        for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice)
            plateau.BouleDePalette(indice)->installEventFilter(this);
    }

    int commences = 0;
    std::function<void()> pendant;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::ChildAdded) {
            ++commences;
            if (const auto geste = std::exchange(pendant, {}))
                geste();
        }
        return false;
    }
};

const Combinaison Cachee = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};

// Les surfaces qu'on demande au plateau, telles que le joueur les demande.
void ClicDroit(TFormPlateau& plateau)
{
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(300, 400), plateau.mapToGlobal(QPoint(300, 400)));
    QApplication::sendEvent(&plateau, &clic);
}

void ToucheMenu(TFormPlateau& plateau)
{
    QWidget* ici = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &plateau;
    QContextMenuEvent demande(QContextMenuEvent::Keyboard, QPoint(), ici->mapToGlobal(QPoint()));
    QApplication::sendEvent(ici, &demande);
}

// L'action A, qui ouvre l'analyse une fois la partie finie.
void ToucheA(TFormPlateau& plateau)
{
    for (QAction* action : plateau.actions()) {
        if (action->text() == QStringLiteral("Analyse de la partie"))
            action->trigger();
    }
}

// Ce qui s'ouvre tant qu'il guette : fenêtre modale (boîte, aide), menu,
// fenêtre d'analyse ; chacune notée par sa classe, puis refermée.
class TGuetteur : public QObject
{
public:
    explicit TGuetteur(const TFormPlateau& plateau)
    {
        connect(&minuterie, &QTimer::timeout, this, [this, &plateau] {
            if (auto* boite = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                vues << QString::fromLatin1(boite->metaObject()->className());
                boite->reject();
            }
            if (QWidget* menu = QApplication::activePopupWidget()) {
                vues << QString::fromLatin1(menu->metaObject()->className());
                menu->close();
            }
            if (auto* analyse = plateau.findChild<TFenetreAnalyse*>(); analyse != nullptr && analyse->isVisible()) {
                vues << QString::fromLatin1(analyse->metaObject()->className());
                analyse->close();
            }
        });
        minuterie.start(1);
    }

    QStringList vues;

private:
    QTimer minuterie;
};

} // namespace

class TestGardes : public QObject
{
    Q_OBJECT

private slots:
    void uneSeuleBoite();
    void boiteFaiteDAvance();
    void rienNePasseSousLaBoite_data();
    void rienNePasseSousLaBoite();
    void quitterPasseToujours_data();
    void quitterPasseToujours();
    void pasDeGlisserApresLaFermeture_data();
    void pasDeGlisserApresLaFermeture();
    void messageDemandePendantUnGlisser();
    void sousLaBoite_data();
    void sousLaBoite();
    void quitterDepuisChaqueSurface_data();
    void quitterDepuisChaqueSurface();
    void rienNeCommenceApresQuitter_data();
    void rienNeCommenceApresQuitter();
    void rienNeCommencePendantUnGlisser_data();
    void rienNeCommencePendantUnGlisser();
};

void TestGardes::uneSeuleBoite()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    LigneIncomplete(plateau);
    // Trois Entrée d'un coup, comme un doigt qui rebondit, puis deux Ok par le code.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&plateau, Qt::Key_Return);
    plateau.btOkClick();
    plateau.btOkClick();
    QVERIFY(PlateauRendu(plateau));
    QCOMPARE(repondeur.textes, QStringList{QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne")});

    // La boîte fermée, le plateau joue de nouveau, et une nouvelle demande fait une nouvelle boîte.
    DoubleCliquer(plateau, IndiceVert);
    QCOMPARE(CombinaisonJouee[2], IndiceVert);
    plateau.activateWindow(); // hors écran, il ne reprend pas de lui-même la main après la boîte
    QVERIFY(QTest::qWaitForWindowActive(&plateau));
    QTest::keyClick(&plateau, Qt::Key_Return);
    QVERIFY(PlateauRendu(plateau));
    QCOMPARE(repondeur.textes.size(), 2);
}

// La boîte se fait d'avance, cachée et polie, une fois le plateau peint : Ok
// n'a plus qu'à la montrer. Fermée, elle part comme une boîte neuve, et la
// suivante se refait au repos.
void TestGardes::boiteFaiteDAvance()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    const auto preparee = [&]() -> QMessageBox* {
        const QList<QMessageBox*> boites = plateau.findChildren<QMessageBox*>();
        if (boites.size() != 1 || boites.front()->isVisible() || !boites.front()->testAttribute(Qt::WA_WState_Polished))
            return nullptr;
        return boites.front();
    };
    QTRY_VERIFY(preparee() != nullptr);
    const QPointer<QMessageBox> premiere = preparee();
    const QMessageBox* adresse = premiere.data();

    RepondeurBoites repondeur;
    const QWidget* montree = nullptr;
    repondeur.avantReponse = [&] { montree = QApplication::activeModalWidget(); };
    LigneIncomplete(plateau);
    plateau.btOkClick();
    QVERIFY(PlateauRendu(plateau));
    QCOMPARE(repondeur.textes, QStringList{QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne")});
    QVERIFY(montree == adresse); // sans la lire : fermée, elle est partie
    QVERIFY(premiere.isNull());
    QTRY_VERIFY(preparee() != nullptr);

    // La suivante se montre de même, et le plateau joue entre les deux.
    DoubleCliquer(plateau, IndiceVert);
    QCOMPARE(CombinaisonJouee[2], IndiceVert);
    adresse = preparee();
    plateau.btOkClick();
    QVERIFY(PlateauRendu(plateau));
    QCOMPARE(repondeur.textes.size(), 2);
    QVERIFY(montree == adresse);
}

void TestGardes::rienNePasseSousLaBoite_data()
{
    QTest::addColumn<Geste>("geste");

    QTest::newRow("double-clic sur une boule") << Geste([](TFormPlateau& p) { DoubleCliquer(p, IndiceBleu); });
    QTest::newRow("une couleur au clavier") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_4); });
    QTest::newRow("Retour arrière") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_Backspace); });
    QTest::newRow("H, l'indice") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_H); });
    QTest::newRow("Ctrl+N") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_N, Qt::ControlModifier); });
    QTest::newRow("F1") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_F1); });
    QTest::newRow("clic sur Nouvelle partie") << Geste([](TFormPlateau& p) {
        QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("BtNouveau")), Qt::LeftButton);
    });
    QTest::newRow("clic sur Aide") << Geste([](TFormPlateau& p) {
        QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("BtAide")), Qt::LeftButton);
    });
    QTest::newRow("Ctrl+R") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_R, Qt::ControlModifier); });
}

void TestGardes::rienNePasseSousLaBoite()
{
    QFETCH(Geste, geste);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    LigneIncomplete(plateau);
    const QString avant = EtatDuPlateau();
    // Une fenêtre modale (l'aide, « Rejouer une partie »), si elle s'ouvrait, serait notée et refermée.
    bool aideOuverte = false;
    QTimer guetteur;
    connect(&guetteur, &QTimer::timeout, &plateau, [&] {
        auto* fenetre = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (fenetre != nullptr && qobject_cast<QMessageBox*>(fenetre) == nullptr) {
            aideOuverte = true;
            fenetre->reject();
        }
    });
    guetteur.start(1);
    // Le geste, une fois la boîte demandée puis une fois ouverte.
    RepondeurBoites repondeur;
    QString pendant;
    repondeur.avantReponse = [&] {
        geste(plateau);
        pendant = EtatDuPlateau();
    };
    plateau.btOkClick();
    geste(plateau);
    QCOMPARE(EtatDuPlateau(), avant);
    QVERIFY(PlateauRendu(plateau));
    QCOMPARE(pendant, avant);
    QCOMPARE(EtatDuPlateau(), avant);
    QCOMPARE(repondeur.textes.size(), 1);
    QVERIFY(!aideOuverte);
}

void TestGardes::quitterPasseToujours_data()
{
    QTest::addColumn<QString>("quand");
    QTest::newRow("avant que la boîte ne s'ouvre") << "demandee";
    QTest::newRow("boîte ouverte, le plateau encore actif") << "plateau actif";
    QTest::newRow("boîte ouverte et active") << "boite active";
}

// Ctrl+Q ferme le jeu depuis le plateau figé, à chaque instant de la vie d'une
// boîte : sur un bureau chargé, la boîte se montre un moment avant de prendre
// le clavier, et la frappe part encore vers le plateau, qui est encore la
// fenêtre active. Une boîte que Ctrl+Q n'a pas fermée l'est ensuite ici.
void TestGardes::quitterPasseToujours()
{
    QFETCH(QString, quand);
    const bool avant = quand == QLatin1String("demandee");
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    LigneIncomplete(plateau);
    int vues = 0; // passages du guetteur sur une boîte ouverte
    QTimer guetteur;
    connect(&guetteur, &QTimer::timeout, &plateau, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (boite == nullptr)
            return;
        if (++vues > 1 || avant) {
            boite->reject();
            return;
        }
        if (quand == QLatin1String("plateau actif"))
            QApplication::setActiveWindow(&plateau);
        else
            QVERIFY(QTest::qWaitFor([boite] { return boite->isActiveWindow(); }));
        QTest::keyClick(QApplication::activeWindow(), Qt::Key_Q, Qt::ControlModifier);
    });
    guetteur.start(1);
    plateau.btOkClick();
    if (avant)
        QTest::keyClick(&plateau, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(PlateauRendu(plateau));
    QVERIFY(!plateau.isVisible());
    QCOMPARE(vues, avant ? 0 : 1);
}

void TestGardes::quitterDepuisChaqueSurface_data()
{
    QTest::addColumn<Ouverture>("ouvrir");
    QTest::newRow("menu ouvert au clic droit") << Ouverture([](TFormPlateau& p) -> QWidget* {
        ClicDroit(p);
        return QApplication::activePopupWidget();
    });
    QTest::newRow("menu ouvert au clavier") << Ouverture([](TFormPlateau& p) -> QWidget* {
        ToucheMenu(p);
        return QApplication::activePopupWidget();
    });
    QTest::newRow("menu rouvert sur le plateau rouvert") << Ouverture([](TFormPlateau& p) -> QWidget* {
        ClicDroit(p);
        QApplication::activePopupWidget()->close();
        p.close();
        if (!Activer(p))
            return nullptr;
        ClicDroit(p);
        return QApplication::activePopupWidget();
    });
    QTest::newRow("analyse") << Ouverture([](TFormPlateau& p) -> QWidget* {
        ToucheA(p);
        auto* analyse = p.findChild<TFenetreAnalyse*>();
        const bool active = analyse != nullptr && QTest::qWaitFor([analyse] { return analyse->isActiveWindow(); });
        return active ? QApplication::focusWidget() : nullptr;
    });
}

namespace {

// La partie gagnée d'une ligne, sa boîte de fin fermée ; vrai une fois le plateau rendu.
bool GagnerPuisRendre(TFormPlateau& plateau)
{
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Jouer(plateau, Cachee);
    return PlateauRendu(plateau);
}

} // namespace

// Ctrl+Q quitte depuis toute surface que mènent les gardes, et la referme ; le
// menu ouvert le gardait pour lui. (Les boîtes : quitterPasseToujours.)
void TestGardes::quitterDepuisChaqueSurface()
{
    QFETCH(Ouverture, ouvrir);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QVERIFY(GagnerPuisRendre(plateau)); // l'analyse permise
    plateau.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plateau));
    QWidget* clavier = ouvrir(plateau);
    QVERIFY(clavier != nullptr);
    QTest::keyClick(clavier, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!plateau.isVisible());
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QTRY_VERIFY(plateau.findChild<TFenetreAnalyse*>() == nullptr);
}

void TestGardes::rienNeCommenceApresQuitter_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::newRow("clic droit sur le plateau") << Geste(ClicDroit);
    QTest::newRow("touche Menu") << Geste(ToucheMenu);
    QTest::newRow("aide") << Geste([](TFormPlateau& p) { p.btAideClick(); });
    QTest::newRow("A, la partie finie") << Geste(ToucheA);
    QTest::newRow("rejouer une partie") << Geste([](TFormPlateau& p) { p.RejouerUnePartie(); });
}

// Ce qui arrive encore après Quitter, dans la même rafale, n'ouvre rien : un
// menu montré sur le plateau fermé retenait le programme, sans fenêtre.
void TestGardes::rienNeCommenceApresQuitter()
{
    QFETCH(Geste, geste);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QVERIFY(GagnerPuisRendre(plateau)); // l'analyse permise
    plateau.btQuitterClick();
    QVERIFY(!plateau.isVisible());
    TGuetteur guetteur(plateau);
    geste(plateau);
    QTest::qWait(50);
    QCOMPARE(guetteur.vues, QStringList());
}

void TestGardes::rienNeCommencePendantUnGlisser_data()
{
    QTest::addColumn<Geste>("geste");
    QTest::addColumn<bool>("partieFinie");
    QTest::addColumn<QStringList>("apres"); // ce qui s'ouvre une fois le glisser fini
    QTest::newRow("touche Menu") << Geste(ToucheMenu) << false << QStringList();
    QTest::newRow("clic droit sur le plateau") << Geste(ClicDroit) << false << QStringList();
    QTest::newRow("aide") << Geste([](TFormPlateau& p) { p.btAideClick(); }) << false << QStringList();
    QTest::newRow("A, la partie finie") << Geste(ToucheA) << true << QStringList();
    QTest::newRow("rejouer une partie") << Geste([](TFormPlateau& p) { p.RejouerUnePartie(); }) << false << QStringList();
    QTest::newRow("Ok sur une ligne incomplète : la boîte après le dépôt") << Geste([](TFormPlateau& p) {
        LigneIncomplete(p);
        p.btOkClick();
    }) << false << QStringList(QStringLiteral("QMessageBox"));
}

// Pendant un glisser, ni menu (il s'ouvrait sur la boule tenue, et le dépôt
// était perdu), ni fenêtre ; une boîte demandée attend sa fin. Le glisser est
// mené par les gardes comme celui d'une boule ; hors écran, Qt n'en fait pas de
// vrai, une boucle d'événements le tient ouvert le temps du geste.
void TestGardes::rienNeCommencePendantUnGlisser()
{
    QFETCH(Geste, geste);
    QFETCH(bool, partieFinie);
    QFETCH(QStringList, apres);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    if (partieFinie) {
        RepondeurBoites repondeur;
        CombinaisonAChercher = Cachee;
        Jouer(plateau, Cachee);
        QVERIFY(PlateauRendu(plateau));
    }
    auto* gardes = plateau.findChild<TGardes*>();
    TGuetteur guetteur(plateau);
    QStringList pendant;
    const bool mene = gardes->PendantLeGlisser(*plateau.BouleDePalette(IndiceRouge), [&] {
        geste(plateau);
        QTest::qWait(50);
        pendant = guetteur.vues;
    }, {});
    QVERIFY(mene);
    QCOMPARE(pendant, QStringList());
    QTest::qWait(50);
    QCOMPARE(guetteur.vues, apres);
}

void TestGardes::pasDeGlisserApresLaFermeture_data()
{
    // Le bouton enfoncé sur une boule au moment de quitter : l'appui n'arrive qu'après
    // la fermeture. Un glisser lancé là tiendrait le jeu ouvert jusqu'au relâchement.
    QTest::addColumn<QString>("fermeture");
    QTest::addColumn<int>("glisser");
    QTest::newRow("la fenêtre ouverte : l'appui commence un glisser") << "" << 1;
    QTest::newRow("après Ctrl+Q : aucun") << "Ctrl+Q" << 0;
    QTest::newRow("après le bouton Quitter : aucun") << "Quitter" << 0;
    QTest::newRow("après la case de fermeture : aucun") << "case" << 0;
}

void TestGardes::pasDeGlisserApresLaFermeture()
{
    QFETCH(QString, fermeture);
    QFETCH(int, glisser);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    TGuetteurDeGlisser guetteur(plateau);
    if (fermeture == QLatin1String("Ctrl+Q"))
        QTest::keyClick(&plateau, Qt::Key_Q, Qt::ControlModifier);
    else if (fermeture == QLatin1String("Quitter"))
        QTest::mouseClick(plateau.findChild<QToolButton*>(QStringLiteral("BtQuitter")), Qt::LeftButton);
    else if (fermeture == QLatin1String("case"))
        QVERIFY(plateau.close());
    QCOMPARE(plateau.isVisible(), fermeture.isEmpty());
    Appuyer(plateau, IndiceBleu);
    QCOMPARE(guetteur.commences, glisser);
}

void TestGardes::messageDemandePendantUnGlisser()
{
    // Une boîte demandée au milieu d'un glisser ne s'ouvre pas sous lui (la boucle
    // du glisser tourne, comme ici processEvents) : elle vient après le dépôt, et
    // le plateau, rendu ensuite, joue de nouveau.
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    LigneIncomplete(plateau);
    RepondeurBoites repondeur;
    TGuetteurDeGlisser guetteur(plateau);
    qsizetype boitesPendant = -1;
    guetteur.pendant = [&] {
        plateau.btOkClick();
        QCoreApplication::processEvents();
        boitesPendant = repondeur.textes.size();
    };
    Appuyer(plateau, IndiceBleu);
    QCOMPARE(guetteur.commences, 1);
    QCOMPARE(boitesPendant, 0);
    QTRY_COMPARE(repondeur.textes, QStringList{QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne")});
    // Le plateau n'est pas resté figé : un double-clic y pose sa boule.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    DoubleCliquer(plateau, IndiceVert);
    QCOMPARE(CombinaisonJouee, Combinaison({IndiceGris, IndiceRouge, IndiceVert, IndiceVide, IndiceVide}));
}

void TestGardes::sousLaBoite_data()
{
    QTest::addColumn<QString>("boite");    // ce que devient la boîte demandée
    QTest::addColumn<bool>("aussitot");    // fait avant même que SousLaBoite ne rende la main
    QTest::addColumn<bool>("peinte");      // fait une fois la boîte peinte
    QTest::addColumn<bool>("ouverte");     // fait pendant qu'elle est ouverte
    QTest::newRow("aucune boîte demandée : tout de suite") << "aucune" << true << false << false;
    QTest::newRow("la boîte peinte : sous elle, avant qu'on la ferme") << "ok" << false << true << true;
    QTest::newRow("demandée pendant un glisser : sous elle, après le dépôt") << "glisser" << false << true << true;
    QTest::newRow("Quitter avant qu'elle ne s'ouvre : avant que le plateau ne soit rendu")
        << "quitter" << false << false << false;
}

// Ce qui peut attendre la boîte se fait sous elle, une fois sa première image
// partie, ou au plus tard à sa fermeture : une fois, et toujours avant que le
// plateau ne soit rendu.
void TestGardes::sousLaBoite()
{
    QFETCH(QString, boite);
    QFETCH(bool, aussitot);
    QFETCH(bool, peinte);
    QFETCH(bool, ouverte);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    auto* gardes = plateau.findChild<TGardes*>();
    LigneIncomplete(plateau);

    // Les peintures de la boîte, comptées.
    struct TPeintures : QObject {
        int nb = 0;
        bool eventFilter(QObject* objet, QEvent* evenement) override
        {
            nb += evenement->type() == QEvent::Paint && qobject_cast<QMessageBox*>(objet) != nullptr ? 1 : 0;
            return false;
        }
    } peintures;
    qApp->installEventFilter(&peintures);
    int fois = 0;
    bool vuePeinte = false, vueOuverte = false, plateauFige = false;
    const auto travail = [&] {
        ++fois;
        vuePeinte = peintures.nb > 0;
        vueOuverte = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        plateauFige = gardes->Fige();
    };
    // La boîte ne se ferme qu'une fois le travail fait, ou au bout de deux secondes.
    RepondeurBoites repondeur;
    repondeur.avantReponse = [&] { (void)QTest::qWaitFor([&] { return fois > 0; }, 2000); };
    const auto demander = [&] {
        plateau.btOkClick();
        gardes->SousLaBoite(travail);
    };
    int faitAussitot = -1;
    if (boite == QLatin1String("glisser")) {
        TGuetteurDeGlisser guetteur(plateau);
        guetteur.pendant = [&] {
            demander();
            faitAussitot = fois;
            QCoreApplication::processEvents();
            QCOMPARE(fois, 0); // rien sous le glisser
        };
        Appuyer(plateau, IndiceBleu);
        QCOMPARE(guetteur.commences, 1);
    } else if (boite == QLatin1String("aucune")) {
        gardes->SousLaBoite(travail);
        faitAussitot = fois;
    } else {
        demander();
        faitAussitot = fois;
        if (boite == QLatin1String("quitter"))
            QTest::keyClick(&plateau, Qt::Key_Q, Qt::ControlModifier);
    }
    QVERIFY(PlateauRendu(plateau));
    qApp->removeEventFilter(&peintures);
    QCOMPARE(faitAussitot == 1, aussitot);
    QCOMPARE(fois, 1);
    QCOMPARE(vuePeinte, peinte);
    QCOMPARE(vueOuverte, ouverte);
    QCOMPARE(plateauFige, !aussitot);
    QCOMPARE(repondeur.textes.size(), ouverte ? 1 : 0);
}

QTEST_MAIN(TestGardes)
#include "tst_gardes.moc"

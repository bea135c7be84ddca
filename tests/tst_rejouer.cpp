// Le numéro de la partie et la boîte « Rejouer une partie » (Ctrl+R) : la
// ligne de la partie en cours et « Copier », les saisies refusées sans rien
// changer, le numéro rejoué qui recommence sur le même plateau la même
// partie, le plateau figé sous la boîte ; le bilan de la session dans
// l'analyse, après une suite fixe de parties gagnées, perdues et abandonnées.
#include "analyse.h"
#include "numeros.h"
#include "outils_test.h"
#include "temoins.h"
#include "traduction.h"

#include <QAccessible>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>

Q_DECLARE_METATYPE(Combinaison)

namespace {

// Ce que montre le plateau de la partie, et la combinaison cachée : rien ne
// doit en changer sous la boîte, ni après un refus.
QString EtatDeLaPartie(const TFormPlateau& plateau)
{
    QString etat = QStringLiteral("ligne %1, pions %2, jouées %3, jeu %4, jouée ")
                       .arg(LigneCourante)
                       .arg(NumDernPion)
                       .arg(plateau.LignesJouees().size())
                       .arg(JeuCommence);
    for (const std::int32_t indice : CombinaisonJouee)
        etat += QString::number(indice);
    etat += QStringLiteral(", cachée ");
    for (const std::int32_t indice : CombinaisonAChercher)
        etat += QString::number(indice);
    return etat;
}

// Les couleurs que montre une rangée d'alvéoles, lues sur leurs images : 0 pour une alvéole vide.
Combinaison Montree(const TFormPlateau& plateau, int ligne)
{
    Combinaison vue{};
    for (int c = 0; c < NbAlveoles; ++c) {
        const QLabel* alveole = Alveole(ligne, c);
        if (alveole == nullptr)
            return {};
        for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice) {
            if (MemeImage(alveole->pixmap(), plateau.BouleDePalette(indice)->pixmap()))
                vue[static_cast<std::size_t>(c)] = indice;
        }
    }
    return vue;
}

// Le numéro que montre la ligne « Partie en cours : n° 4821 » de la boîte.
int NumeroMontre(const TFeuilleRejouer& feuille)
{
    const auto* ligne = feuille.findChild<QLabel*>(QStringLiteral("PartieEnCours"));
    const QString prefixe = QStringLiteral("Partie en cours : n° ");
    if (ligne == nullptr || !ligne->text().startsWith(prefixe))
        return 0;
    return ligne->text().mid(prefixe.size()).toInt();
}

// Le bilan et la ligne de la session de la fenêtre d'analyse, ouverte par A, puis refermée.
QStringList LireLAnalyse(TFormPlateau& plateau)
{
    if (!PlateauRendu(plateau))
        return {};
    plateau.activateWindow();
    if (!QTest::qWaitForWindowActive(&plateau))
        return {};
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &plateau, Qt::Key_A);
    auto* fenetre = plateau.findChild<TFenetreAnalyse*>();
    if (fenetre == nullptr)
        return {};
    const auto* bilan = fenetre->findChild<QLabel*>(QStringLiteral("BilanAnalyse"));
    const auto* session = fenetre->findChild<QLabel*>(QStringLiteral("SessionAnalyse"));
    QStringList lus{bilan != nullptr ? bilan->text() : QString(), session != nullptr ? session->text() : QString()};
    fenetre->close();
    return lus;
}

// Une partie rejouée par la boîte, son numéro tapé puis Entrée.
bool Rejouer(TFormPlateau& plateau, int numero)
{
    return OuvrirRejouer(plateau, [numero](TFeuilleRejouer& feuille) { SaisirNumero(feuille, QString::number(numero)); })
           && JeuCommence && plateau.LignesJouees().empty();
}

} // namespace

class TestRejouer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void laBoite();
    void copier();
    void refus_data();
    void refus();
    void numeroRejoue_data();
    void numeroRejoue();
    void annulerNeChangeRien_data();
    void annulerNeChangeRien();
    void apresUneDefaiteLaMemeCombinaison();
    void plateauFigeSousLaBoite();
    void depuisLAnalyse();
    void bilanDeLaSession();
};

void TestRejouer::initTestCase()
{
    QVERIFY(TraduireQt(*qApp)); // comme le jeu : « Annuler »
}

// Ctrl+R ouvre la boîte, modale, sur la partie en cours ; le champ a le focus
// et dit ses bornes.
void TestRejouer::laBoite()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange}; // n° 5097, relevé
    bool vue = false;
    RepondeurRejouer repondeur([&](TFeuilleRejouer& feuille) {
        vue = true;
        QCOMPARE(feuille.windowTitle(), QStringLiteral("Rejouer une partie"));
        QVERIFY(feuille.isModal());
        QCOMPARE(feuille.findChild<QLabel*>(QStringLiteral("PartieEnCours"))->text(),
                 QStringLiteral("Partie en cours : n° 5097"));
        QCOMPARE(QAccessible::queryAccessibleInterface(feuille.findChild<QLabel*>(QStringLiteral("PartieEnCours")))
                     ->text(QAccessible::Name),
                 QStringLiteral("Partie en cours : numéro 5097"));
        QCOMPARE(QApplication::focusWidget(), feuille.Champ());
        QAccessibleInterface* champ = QAccessible::queryAccessibleInterface(feuille.Champ());
        QCOMPARE(champ->text(QAccessible::Name), QStringLiteral("Numéro de la partie"));
        QCOMPARE(champ->text(QAccessible::Description), QStringLiteral("De 1 à 7776"));
        QVERIFY(feuille.Champ()->text().isEmpty());
        QVERIFY(!feuille.Refus()->isVisible());
        const auto* boutons = feuille.findChild<QDialogButtonBox*>();
        QCOMPARE(boutons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Ok"));
        QCOMPARE(boutons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annuler"));
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(vue);
}

// « Copier » met la partie en cours dans le presse-papiers, nommée par le jeu.
void TestRejouer::copier()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QGuiApplication::clipboard()->clear();
    CombinaisonAChercher = {1, 1, 2, 2, 3}; // n° 4510, relevé
    QVERIFY(OuvrirRejouer(plateau, [](TFeuilleRejouer& feuille) {
        QTest::mouseClick(feuille.BoutonCopier(), Qt::LeftButton);
        QVERIFY(feuille.isVisible()); // copier ne ferme rien
    }));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Le Quelorin, partie n° 4510"));
}

void TestRejouer::refus_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("parOk"); // le bouton Ok cliqué, plutôt qu'Entrée dans le champ
    QTest::newRow("vide") << "" << false;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("7777") << "7777" << false;
    QTest::newRow("99999") << "99999" << false;
    QTest::newRow("-5") << "-5" << false;
    QTest::newRow("des lettres") << "abc" << false;
    QTest::newRow("des espaces seules") << "   " << false;
    QTest::newRow("un signe plus") << "+42" << false;
    QTest::newRow("une décimale, point") << "42.5" << false;
    QTest::newRow("une décimale, virgule") << "42,0" << false;
    QTest::newRow("une espace au milieu") << "4 821" << false;
    QTest::newRow("7777, par le bouton Ok") << "7777" << true;
}

// Une saisie refusée ne ferme pas la boîte et ne touche pas au plateau : le
// refus paraît à côté du champ, en notification pour le lecteur d'écran, à
// chaque essai ; le champ garde le focus et sa saisie, toute choisie.
void TestRejouer::refus()
{
    QFETCH(QString, saisie);
    QFETCH(bool, parOk);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    Jouer(plateau, LigneSansBonneCouleur());
    DoubleCliquer(plateau, IndiceRouge);
    const QString avant = EtatDeLaPartie(plateau);
    int paru = 0;
    QVERIFY(OuvrirRejouer(plateau, [&](TFeuilleRejouer& feuille) {
        // Ce que le lecteur d'écran apprend du refus : il paraît (Orca dit une notification qui paraît).
        struct TGuetteur : QObject {
            QObject* refus = nullptr;
            int parutions = 0;
            bool eventFilter(QObject* objet, QEvent* evenement) override
            {
                parutions += objet == refus && evenement->type() == QEvent::Show ? 1 : 0;
                return false;
            }
        } guetteur;
        guetteur.refus = feuille.Refus();
        feuille.Refus()->installEventFilter(&guetteur);
        for (int essai = 0; essai < 2; ++essai) {
            if (parOk) {
                feuille.Champ()->setText(saisie);
                QTest::mouseClick(feuille.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            } else {
                SaisirNumero(feuille, saisie);
            }
            QVERIFY(feuille.isVisible());
            QVERIFY(feuille.Refus()->isVisible());
            QCOMPARE(feuille.Refus()->text(), QStringLiteral("Un numéro de 1 à 7776."));
            QCOMPARE(feuille.Champ()->text(), saisie);
            QCOMPARE(feuille.Champ()->selectedText(), saisie);
            QCOMPARE(QApplication::focusWidget(), feuille.Champ());
            QCOMPARE(EtatDeLaPartie(plateau), avant);
        }
        QAccessibleInterface* refus = QAccessible::queryAccessibleInterface(feuille.Refus());
        QCOMPARE(refus->role(), QAccessible::Notification);
        QCOMPARE(refus->text(QAccessible::Name), QStringLiteral("Un numéro de 1 à 7776."));
        paru = guetteur.parutions;
        // La saisie changée, le refus s'efface.
        QTest::keyClick(feuille.Champ(), Qt::Key_1);
        QVERIFY(!feuille.Refus()->isVisible());
        feuille.Refus()->removeEventFilter(&guetteur);
    }));
    QCOMPARE(paru, 2); // un refus à chaque essai, même le second, pareil au premier
    QCOMPARE(EtatDeLaPartie(plateau), avant);
}

void TestRejouer::numeroRejoue_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("partieFinie"); // la partie d'avant gagnée, sinon en cours
    QTest::newRow("4821, la partie en cours") << "4821" << 4821 << false;
    QTest::newRow("des espaces autour") << "   42  " << 42 << false;
    QTest::newRow("le premier, après une victoire") << "1" << 1 << true;
    QTest::newRow("le dernier, des zéros devant") << "007776" << 7776 << true;
}

// Ok avec un numéro valide : une nouvelle partie sur le même plateau, comme
// Nouvelle partie, dont la cachée est celle du numéro (relevée) ; le plateau
// le dit, une fois, sur l'alvéole 1 de la ligne 1.
void TestRejouer::numeroRejoue()
{
    QFETCH(QString, saisie);
    QFETCH(int, numero);
    QFETCH(bool, partieFinie);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    Jouer(plateau, LigneSansBonneCouleur());
    if (partieFinie) {
        Jouer(plateau, CombinaisonAChercher);
        QVERIFY(PlateauRendu(plateau));
    }
    const auto alveolesAvant = Images(plateau, QStringLiteral("ImageLogement"));
    QVERIFY(OuvrirRejouer(plateau, [&](TFeuilleRejouer& feuille) { SaisirNumero(feuille, saisie); }));
    QVERIFY(JeuCommence);
    QCOMPARE(LigneCourante, 0);
    QCOMPARE(NumDernPion, 0);
    QVERIFY(plateau.LignesJouees().empty());
    QVERIFY(Images(plateau, QStringLiteral("ImagePion")).isEmpty());
    QCOMPARE(Images(plateau, QStringLiteral("ImageLogement")), alveolesAvant); // la même grille, pas une neuve
    QCOMPARE(Montree(plateau, 0), Combinaison{});
    // Le plateau reprend la main (hors écran, il ne le fait pas de lui-même) : le lecteur dit ce qui a le focus.
    plateau.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plateau));
    QAccessibleInterface* curseur = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QVERIFY(curseur != nullptr);
    QCOMPARE(curseur->text(QAccessible::Name), QStringLiteral("Ligne 1, alvéole 1 : vide"));
    QCOMPARE(curseur->text(QAccessible::Description), QStringLiteral("Partie numéro %1.").arg(numero));

    // La partie est celle du numéro : sa combinaison relevée gagne d'emblée.
    const Combinaison cachee = CacheeReleveeDe(numero);
    QVERIFY(cachee != Combinaison{});
    repondeur.Oublier();
    Jouer(plateau, cachee);
    QTRY_COMPARE(repondeur.textes, QStringList(QStringLiteral("Bravo !!! Gagné en 1 coups.")));
    QCOMPARE(repondeur.descriptions,
             QStringList(QStringLiteral("Ligne 1 : 5 pions noirs. Partie numéro %1.").arg(numero)));
}

void TestRejouer::annulerNeChangeRien_data()
{
    QTest::addColumn<QString>("par");
    QTest::newRow("Annuler") << "Annuler";
    QTest::newRow("Échap") << "Échap";
    QTest::newRow("sa case de fermeture") << "case";
}

// Un numéro valide tapé, puis Annuler, Échap ou la case : rien ne change.
void TestRejouer::annulerNeChangeRien()
{
    QFETCH(QString, par);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    Jouer(plateau, LigneSansBonneCouleur());
    const QString avant = EtatDeLaPartie(plateau);
    bool fermee = false;
    QVERIFY(OuvrirRejouer(plateau, [&](TFeuilleRejouer& feuille) {
        QTest::keyClicks(feuille.Champ(), QStringLiteral("42"));
        if (par == QLatin1String("Annuler"))
            QTest::mouseClick(feuille.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        else if (par == QLatin1String("Échap"))
            QTest::keyClick(feuille.Champ(), Qt::Key_Escape);
        else
            feuille.close();
        fermee = !feuille.isVisible();
    }));
    QVERIFY(fermee);
    QCOMPARE(EtatDeLaPartie(plateau), avant);
    QCOMPARE(Images(plateau, QStringLiteral("ImagePion")).size(), 1);
}

// Une partie perdue, puis son numéro (lu dans la boîte) rejoué et perdue de
// nouveau : la combinaison révélée est la même, et chaque boîte de défaite
// nomme la partie de ce numéro.
void TestRejouer::apresUneDefaiteLaMemeCombinaison()
{
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    int numero = 0;
    QVERIFY(OuvrirRejouer(plateau, [&](TFeuilleRejouer& feuille) { numero = NumeroMontre(feuille); }));
    QVERIFY(numero >= 1 && numero <= 7776);
    Perdre(plateau);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QVERIFY(PlateauRendu(plateau));
    const Combinaison revelee = Montree(plateau, MaxiLigne);
    QVERIFY(std::all_of(revelee.begin(), revelee.end(), [](std::int32_t c) { return c != IndiceVide; }));

    plateau.btNouveauClick(); // une autre partie entre les deux
    QVERIFY(Rejouer(plateau, numero));
    QCOMPARE(Montree(plateau, MaxiLigne), Combinaison{}); // la révélée d'avant est partie
    Perdre(plateau);
    QTRY_COMPARE(repondeur.textes.size(), 2);
    QCOMPARE(Montree(plateau, MaxiLigne), revelee);
    const QString fin = QStringLiteral(". Partie numéro %1.").arg(numero);
    QVERIFY2(repondeur.descriptions.value(0).endsWith(fin), qPrintable(repondeur.descriptions.value(0)));
    QCOMPARE(repondeur.descriptions.value(1), repondeur.descriptions.value(0));
}

// Comme sous l'aide : sous la boîte, le plateau ne reçoit rien (double-clic,
// couleur au clavier, Ctrl+N, une seconde boîte), Ctrl+Q passe.
void TestRejouer::plateauFigeSousLaBoite()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    DoubleCliquer(plateau, IndiceVert);
    const QString avant = EtatDeLaPartie(plateau);
    // Une autre boîte qui s'ouvrirait par-dessus est notée et refermée (sans quoi elle attendrait).
    QPointer<QDialog> premiere;
    QStringList autres;
    QTimer guetteur;
    connect(&guetteur, &QTimer::timeout, &plateau, [&] {
        auto* boite = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (boite != nullptr && premiere != nullptr && boite != premiere) {
            autres << QString::fromLatin1(boite->metaObject()->className());
            boite->reject();
        }
    });
    guetteur.start(1);
    QVERIFY(OuvrirRejouer(plateau, [&](TFeuilleRejouer& feuille) {
        premiere = &feuille;
        DoubleCliquer(plateau, IndiceBleu);
        QTest::keyClick(&plateau, Qt::Key_4);
        QTest::keyClick(&plateau, Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(&plateau, Qt::Key_R, Qt::ControlModifier);
        plateau.btAideClick();
        plateau.RejouerUnePartie(); // une boîte à la fois : rien ne s'ouvre
        QCOMPARE(EtatDeLaPartie(plateau), avant);
        QTest::keyClick(&plateau, Qt::Key_Q, Qt::ControlModifier);
    }));
    QCOMPARE(autres, QStringList());
    QVERIFY(!plateau.isVisible()); // Ctrl+Q, donné au plateau figé, a quitté
}

// Ctrl+R joue aussi dans la fenêtre d'analyse, comme Ctrl+N : la partie
// rejouée la ferme.
void TestRejouer::depuisLAnalyse()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    Jouer(plateau, CombinaisonAChercher);
    QVERIFY(PlateauRendu(plateau));
    plateau.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plateau));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
    QPointer<TFenetreAnalyse> fenetre = plateau.findChild<TFenetreAnalyse*>();
    QVERIFY(fenetre != nullptr);
    QTRY_VERIFY(fenetre->isActiveWindow());
    RepondeurRejouer rejouer([](TFeuilleRejouer& feuille) { SaisirNumero(feuille, QStringLiteral("1000")); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(rejouer.vues, 1);
    QTRY_VERIFY(fenetre == nullptr);
    QVERIFY(JeuCommence);
    QVERIFY(CacheeReleveeDe(1000) != Combinaison{});
    QCOMPARE(CombinaisonAChercher, CacheeReleveeDe(1000));
}

// Une suite fixe de parties : chaque bilan de l'analyse nomme sa partie, et la
// session compte les parties finies, gagnées ou perdues, pas les abandonnées ;
// une partie rejouée compte comme une autre. Les lignes de l'indice seul
// viennent du témoin par force brute.
void TestRejouer::bilanDeLaSession()
{
    const Combinaison a = {1, 1, 2, 2, 3}; // n° 4510
    const Combinaison b = {6, 5, 4, 3, 2}; // n° 3619
    QCOMPARE(LignesAuSeulIndiceParForceBrute(a), 1);
    QCOMPARE(LignesAuSeulIndiceParForceBrute(b), 6);
    const auto autreQue = [](const Combinaison& cachee) {
        return cachee[0] == IndiceOrange ? Combinaison{5, 5, 5, 5, 5} : Combinaison{6, 6, 6, 6, 6};
    };

    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;

    // 1. Le n° 4510, gagné en une ligne.
    QVERIFY(Rejouer(plateau, 4510));
    Jouer(plateau, a);
    QCOMPARE(LireLAnalyse(plateau),
             QStringList({"Partie n° 4510 : gagnée en 1 ligne ; l'indice seul l'aurait trouvée en 1.",
                          "Cette session : 1 partie finie, 1 gagnée, en 1 ligne ; l'indice seul, 1."}));
    // 2. Une partie tirée, perdue sur six lignes.
    plateau.btNouveauClick();
    Perdre(plateau);
    QCOMPARE(LireLAnalyse(plateau).value(1), QStringLiteral("Cette session : 2 parties finies, 1 gagnée, en 1 ligne ; "
                                                            "l'indice seul, 1."));
    // 3. Abandonnée par Nouvelle partie, deux lignes jouées.
    plateau.btNouveauClick();
    Jouer(plateau, LigneSansBonneCouleur());
    Jouer(plateau, LigneSansBonneCouleur());
    plateau.btNouveauClick();
    // 4. Abandonnée par un nouveau plateau, une ligne jouée.
    Jouer(plateau, LigneSansBonneCouleur());
    QVERIFY(OuvrirAide(plateau, [](TFeuilleAide& feuille) { feuille.accept(); }));
    QVERIFY(QTest::qWaitFor([] { return !PremierAffichage; }));
    // 5. Le n° 3619, gagné en trois lignes.
    QVERIFY(Rejouer(plateau, 3619));
    Jouer(plateau, autreQue(b));
    Jouer(plateau, autreQue(b));
    Jouer(plateau, b);
    // 6. Le n° 3619 de nouveau, aussitôt, gagné en deux lignes : une partie de plus.
    QVERIFY(PlateauRendu(plateau));
    QVERIFY(Rejouer(plateau, 3619));
    Jouer(plateau, autreQue(b));
    Jouer(plateau, b);
    // Lignes : (1 + 3 + 2) / 3 = 2,0 ; indice seul : (1 + 6 + 6) / 3 = 4,3.
    QCOMPARE(LireLAnalyse(plateau),
             QStringList({"Partie n° 3619 : gagnée en 2 lignes ; l'indice seul l'aurait trouvée en 6.",
                          "Cette session : 4 parties finies, 3 gagnées, en 2,0 lignes en moyenne ; l'indice seul, 4,3."}));
    QCOMPARE(repondeur.textes, QStringList({"Bravo !!! Gagné en 1 coups.", "Dommage, vous avez perdu.",
                                            "Bravo !!! Gagné en 3 coups.", "Bravo !!! Gagné en 2 coups."}));
}

QTEST_MAIN(TestRejouer)
#include "tst_rejouer.moc"

// L'analyse d'une partie finie : la fenêtre (touche A), son tableau et son
// bilan contre la déduction, quand elle s'ouvre et se ferme ; les pions peints
// avant la boîte de fin.
#include "analyse.h"
#include "outils_test.h"
#include "phrases.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QTableWidget>

#include <optional>

Q_DECLARE_METATYPE(Combinaison)

namespace {

const QLocale Francais(QLocale::French);

TFenetreAnalyse* Fenetre(const TFormPlateau& plateau)
{
    return plateau.findChild<TFenetreAnalyse*>();
}

QString Case(const TFenetreAnalyse& fenetre, int ligne, int colonne)
{
    const QTableWidgetItem* element = fenetre.Tableau()->item(ligne, colonne);
    return element != nullptr ? element->text() : QStringLiteral("<vide>");
}

// Les lignes jouées une à une, au double-clic et Ok, jusqu'à la fin de la partie.
void JouerLaPartie(TFormPlateau& plateau, const std::vector<Combinaison>& lignes)
{
    for (const Combinaison& ligne : lignes) {
        QVERIFY(JeuCommence);
        Jouer(plateau, ligne);
    }
    QVERIFY(!JeuCommence);
}

// A sur le plateau, comme le joueur.
void ToucheA(TFormPlateau& plateau)
{
    QVERIFY(PlateauRendu(plateau)); // la boîte de fin, s'il y en a une, fermée
    plateau.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plateau));
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &plateau, Qt::Key_A);
}

// H puis Entrée, de ligne en ligne, jusqu'à la fin : le nombre de lignes jouées.
int JouerAuSeulIndice(TFormPlateau& plateau)
{
    while (JeuCommence) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    return static_cast<int>(plateau.LignesJouees().size());
}

} // namespace

class TestAnalyse : public QObject
{
    Q_OBJECT

private slots:
    void tableauContreLaDeduction_data();
    void tableauContreLaDeduction();
    void indiceSeulRejoue_data();
    void indiceSeulRejoue();
    void pendantLaPartieADitQuAttendre();
    void fermeture_data();
    void fermeture();
    void poseeSurLePlateauDansLEcran();
    void pionsPeintsAvantLaBoite_data();
    void pionsPeintsAvantLaBoite();
    void prepareeCacheeUneFoisLaBoiteFermee();
};

void TestAnalyse::tableauContreLaDeduction_data()
{
    QTest::addColumn<int>("nbLignes");
    QTest::addColumn<Combinaison>("cachee");
    QTest::addColumn<std::vector<Combinaison>>("lignes");

    QTest::newRow("seize fois 1 1 1 1 1, perdue, chaque ligne contredit la première")
        << 16 << Combinaison{4, 1, 6, 5, 6} << std::vector<Combinaison>(16, {1, 1, 1, 1, 1});
    QTest::newRow("gagnée en cinq, des lignes contredites")
        << 16 << Combinaison{3, 1, 4, 1, 5}
        << std::vector<Combinaison>{{1, 1, 2, 2, 3}, {3, 1, 1, 1, 1}, {2, 1, 4, 1, 5}, {6, 6, 6, 6, 6}, {3, 1, 4, 1, 5}};
    QTest::newRow("perdue sur six lignes")
        << 6 << Combinaison{5, 2, 6, 2, 4}
        << std::vector<Combinaison>{{2, 5, 5, 2, 3}, {5, 4, 6, 5, 1}, {5, 1, 4, 3, 5}, {2, 2, 6, 4, 5}, {5, 4, 4, 6, 2},
                                    {6, 1, 6, 1, 2}};
}

void TestAnalyse::tableauContreLaDeduction()
{
    QFETCH(int, nbLignes);
    QFETCH(Combinaison, cachee);
    QFETCH(std::vector<Combinaison>, lignes);

    TFormPlateau plateau;
    MaxiLigne = nbLignes;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = cachee;
    JouerLaPartie(plateau, lignes);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    ToucheA(plateau);
    TFenetreAnalyse* fenetre = Fenetre(plateau);
    QVERIFY(fenetre != nullptr);
    QVERIFY(fenetre->isVisible());

    // La déduction, refaite ici sur les lignes jouées.
    Historique historique;
    for (const Combinaison& ligne : lignes)
        historique.push_back({ligne, ScorerLigne(ligne, cachee)});
    const std::vector<LectureLigne> attendues = LireLaPartie(historique);
    QTableWidget* tableau = fenetre->Tableau();
    QCOMPARE(tableau->rowCount(), static_cast<int>(lignes.size()));
    QCOMPARE(tableau->columnCount(), 7);
    for (int c = 0; c < 7; ++c)
        QCOMPARE(tableau->horizontalHeaderItem(c)->text(), EnTetesAnalyse()[c]);
    for (int r = 0; r < tableau->rowCount(); ++r) {
        const LectureLigne& attendue = attendues[static_cast<std::size_t>(r)];
        QCOMPARE(Case(*fenetre, r, 0), QString::number(r + 1));
        QCOMPARE(Case(*fenetre, r, 1), TexteCouleurs(historique[static_cast<std::size_t>(r)].Joue));
        QCOMPARE(Case(*fenetre, r, 2), TexteMarque(historique[static_cast<std::size_t>(r)].Reponse));
        bool lu = false;
        QCOMPARE(Francais.toULongLong(Case(*fenetre, r, 3), &lu), static_cast<qulonglong>(attendue.NbPossibles));
        QVERIFY(lu);
        QVERIFY(qAbs(Francais.toDouble(Case(*fenetre, r, 4)) - attendue.MoyenneLaissee) <= 0.05);
        QVERIFY(qAbs(Francais.toDouble(Case(*fenetre, r, 5)) - attendue.MoyenneDuMeilleurCoup) <= 0.05);
        QCOMPARE(Case(*fenetre, r, 6), attendue.LigneContredite > 0 ? QString::number(attendue.LigneContredite) : QString());
    }
    const bool gagnee = historique.back().Reponse.NbCouleursEnPlace == NbAlveoles;
    const QLabel* bilan = fenetre->findChild<QLabel*>(QStringLiteral("BilanAnalyse"));
    QVERIFY(bilan != nullptr);
    QCOMPARE(bilan->text(), TexteBilan(gagnee, static_cast<int>(lignes.size()), LignesAuSeulIndice(cachee)));
    // Le graphique se dit comme un graphique, résumé d'une phrase.
    QAccessibleInterface* graphique = QAccessible::queryAccessibleInterface(fenetre->Graphique());
    QCOMPARE(graphique->role(), QAccessible::Chart);
    QCOMPARE(graphique->text(QAccessible::Name), TexteNomGraphique());
    QCOMPARE(graphique->text(QAccessible::Description), TexteResumeGraphique(attendues));
    fenetre->close();
}

void TestAnalyse::indiceSeulRejoue_data()
{
    QTest::addColumn<Combinaison>("cachee");
    QTest::newRow("1 1 2 2 3, le premier indice") << Combinaison{1, 1, 2, 2, 3};
    QTest::newRow("6 5 4 3 2") << Combinaison{6, 5, 4, 3, 2};
    QTest::newRow("5 5 5 5 5") << Combinaison{5, 5, 5, 5, 5};
    QTest::newRow("2 6 1 6 4") << Combinaison{2, 6, 1, 6, 4};
}

void TestAnalyse::indiceSeulRejoue()
{
    // Le bilan d'une partie gagnée à la main, contre la même cachée jouée sur
    // le plateau par H puis Entrée, depuis une ligne vide.
    QFETCH(Combinaison, cachee);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = cachee;
    Jouer(plateau, cachee);
    ToucheA(plateau);
    QVERIFY(Fenetre(plateau) != nullptr);
    const QString bilan = Fenetre(plateau)->findChild<QLabel*>(QStringLiteral("BilanAnalyse"))->text();

    plateau.btNouveauClick();
    CombinaisonAChercher = cachee;
    QVERIFY(Activer(plateau));
    const int rejouees = JouerAuSeulIndice(plateau);
    QCOMPARE(plateau.LignesJouees().back().Reponse.NbCouleursEnPlace, NbAlveoles);
    QCOMPARE(bilan, TexteBilan(true, 1, rejouees));
}

void TestAnalyse::pendantLaPartieADitQuAttendre()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    Jouer(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);

    // Pendant la partie : pas de fenêtre ; le curseur, là où il est, dit pourquoi.
    ToucheA(plateau);
    QVERIFY(Fenetre(plateau) == nullptr);
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QCOMPARE(focus->text(QAccessible::Name), QStringLiteral("Ligne 2, alvéole 1 : vide"));
    QCOMPARE(focus->text(QAccessible::Description), TexteAnalyseApresLaPartie());
    QCOMPARE(CombinaisonJouee, Combinaison{});

    // Une fois la partie finie, A l'ouvre, non modale ; une seconde fois, la même.
    Jouer(plateau, CombinaisonAChercher);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    ToucheA(plateau);
    QPointer<TFenetreAnalyse> fenetre = Fenetre(plateau);
    QVERIFY(fenetre != nullptr);
    QTRY_VERIFY(fenetre->isActiveWindow());
    QCOMPARE(fenetre->windowTitle(), QStringLiteral("Analyse de la partie"));
    QVERIFY(!fenetre->isModal());
    QCOMPARE(QApplication::focusWidget(), fenetre->Tableau());
    ToucheA(plateau);
    QCOMPARE(plateau.findChildren<TFenetreAnalyse*>().size(), 1);
    QTRY_VERIFY(fenetre->isActiveWindow());
}

void TestAnalyse::fermeture_data()
{
    QTest::addColumn<QString>("par");
    QTest::addColumn<bool>("fermee");
    QTest::newRow("Échap") << "Échap" << true;
    QTest::newRow("sa case de fermeture") << "case" << true;
    QTest::newRow("Nouvelle partie") << "nouvelle" << true;
    QTest::newRow("aide validée") << "aide validée" << true;
    QTest::newRow("aide annulée : elle reste") << "aide annulée" << false;
    QTest::newRow("Quitter") << "quitter" << true;
    QTest::newRow("Ctrl+Q depuis elle") << "Ctrl+Q" << true;
}

void TestAnalyse::fermeture()
{
    QFETCH(QString, par);
    QFETCH(bool, fermee);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    Jouer(plateau, CombinaisonAChercher);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    ToucheA(plateau);
    QPointer<TFenetreAnalyse> fenetre = Fenetre(plateau);
    QVERIFY(fenetre != nullptr);
    QTRY_VERIFY(fenetre->isActiveWindow());

    if (par == QStringLiteral("Échap"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (par == QStringLiteral("Ctrl+Q"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    else if (par == QStringLiteral("case"))
        fenetre->close();
    else if (par == QStringLiteral("nouvelle"))
        plateau.btNouveauClick();
    else if (par == QStringLiteral("quitter"))
        plateau.btQuitterClick();
    else
        QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) {
            if (par == QStringLiteral("aide validée"))
                feuille.accept();
        }));
    if (fermee) {
        QTRY_VERIFY(fenetre == nullptr); // fermée, elle se détruit
    } else {
        QVERIFY(fenetre != nullptr && fenetre->isVisible());
        QVERIFY(!JeuCommence);
    }
    QCOMPARE(par == QStringLiteral("quitter") || par == QStringLiteral("Ctrl+Q"), !plateau.isVisible());
    // La partie toujours finie, A la rouvre, avec le même bilan.
    if (plateau.isVisible() && !JeuCommence) {
        const QString bilan = TexteBilan(true, 1, LignesAuSeulIndice(CombinaisonAChercher));
        ToucheA(plateau);
        QTRY_VERIFY(Fenetre(plateau) != nullptr && Fenetre(plateau)->isVisible());
        QCOMPARE(Fenetre(plateau)->findChild<QLabel*>(QStringLiteral("BilanAnalyse"))->text(), bilan);
    }
}

void TestAnalyse::poseeSurLePlateauDansLEcran()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    for (int n = 0; n < 15; ++n)
        Jouer(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    Jouer(plateau, CombinaisonAChercher);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    ToucheA(plateau);
    const TFenetreAnalyse* fenetre = Fenetre(plateau);
    QVERIFY(fenetre != nullptr);
    const QRect ecran = plateau.screen()->availableGeometry();
    QVERIFY(ecran.contains(fenetre->geometry()));
    QVERIFY(fenetre->geometry().contains(plateau.geometry().center()));
    // Les seize lignes se voient, sans défiler.
    QTableWidget* tableau = fenetre->Tableau();
    QVERIFY(tableau->visualItemRect(tableau->item(15, 6)).bottom() < tableau->viewport()->height());
}

void TestAnalyse::pionsPeintsAvantLaBoite_data()
{
    QTest::addColumn<bool>("gagnee");
    QTest::newRow("gagnée") << true;
    QTest::newRow("perdue : les boules révélées aussi") << false;
}

void TestAnalyse::pionsPeintsAvantLaBoite()
{
    // La boîte de fin ne se construit qu'une fois la dernière ligne peinte :
    // ses pions, et après une défaite les boules révélées.
    QFETCH(bool, gagnee);
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    for (int n = 0; n < 5; ++n)
        Jouer(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    QCoreApplication::processEvents();

    // Ce qui a été peint quand la boîte commence à se construire.
    struct TEspion : QObject {
        QSet<QObject*> peints;
        std::optional<QSet<QObject*>> aLaBoite;
        bool eventFilter(QObject* objet, QEvent* evenement) override
        {
            if (!aLaBoite && qobject_cast<QMessageBox*>(objet) != nullptr)
                aLaBoite = peints;
            if (evenement->type() == QEvent::Paint)
                peints.insert(objet);
            return false;
        }
    } espion;
    qApp->installEventFilter(&espion);
    Jouer(plateau, gagnee ? CombinaisonAChercher : Combinaison{IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    QTRY_COMPARE(repondeur.textes.size(), 1);
    qApp->removeEventFilter(&espion);
    QVERIFY(espion.aLaBoite.has_value());

    QList<QLabel*> derniers = Images(plateau, QStringLiteral("ImagePion05"));
    if (!gagnee)
        derniers += Images(plateau, QStringLiteral("ImageLogement06"));
    QCOMPARE(derniers.size(), gagnee ? NbAlveoles : 1 + NbAlveoles);
    for (QLabel* image : derniers)
        QVERIFY2(espion.aLaBoite->contains(image), qPrintable(image->objectName()));
}

void TestAnalyse::prepareeCacheeUneFoisLaBoiteFermee()
{
    // Pendant la boîte de fin, rien ; la boîte fermée, la fenêtre de la partie
    // attend, cachée, son bilan déjà écrit ; A montre celle-là. Refermée, une
    // autre se prépare ; une nouvelle partie n'en laisse aucune.
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    std::optional<bool> pendantLaBoite;
    repondeur.avantReponse = [&] { pendantLaBoite = Fenetre(plateau) != nullptr; };
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    Jouer(plateau, {IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert});
    Jouer(plateau, CombinaisonAChercher);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QCOMPARE(pendantLaBoite, std::optional(false));

    const QString bilan = TexteBilan(true, 2, LignesAuSeulIndice(CombinaisonAChercher));
    QTRY_VERIFY(Fenetre(plateau) != nullptr);
    QPointer<TFenetreAnalyse> preparee = Fenetre(plateau);
    QVERIFY(!preparee->isVisible());
    QCOMPARE(preparee->findChild<QLabel*>(QStringLiteral("BilanAnalyse"))->text(), bilan);
    QCOMPARE(preparee->Tableau()->rowCount(), 2);
    ToucheA(plateau);
    QCOMPARE(Fenetre(plateau), preparee.data());
    QVERIFY(preparee->isVisible());
    QTRY_VERIFY(preparee->isActiveWindow());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(preparee == nullptr);
    QTRY_VERIFY(Fenetre(plateau) != nullptr);
    QVERIFY(!Fenetre(plateau)->isVisible());
    QCOMPARE(Fenetre(plateau)->findChild<QLabel*>(QStringLiteral("BilanAnalyse"))->text(), bilan);

    plateau.btNouveauClick();
    QTRY_VERIFY(Fenetre(plateau) == nullptr);
    QTest::qWait(20);
    QVERIFY(Fenetre(plateau) == nullptr);
}

QTEST_MAIN(TestAnalyse)
#include "tst_analyse.moc"

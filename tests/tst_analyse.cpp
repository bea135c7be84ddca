// L'analyse d'une partie finie : la fenêtre (touche A), son tableau et son
// bilan contre la déduction, quand elle s'ouvre et se ferme ; les largeurs du
// tableau d'une partie à l'autre ; le bilan à la ligne ; la légende du
// graphique, entière à toute largeur ; les pions peints avant la boîte de fin.
#include "analyse.h"
#include "numeros.h"
#include "outils_test.h"
#include "temoins.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>

#include <optional>

Q_DECLARE_METATYPE(Combinaison)

namespace QTest {
template <>
char* toString(const Marque& m)
{
    return qstrdup(QByteArray::number(m.NbCouleursEnPlace) + " noirs, " + QByteArray::number(m.NbCouleursDeplace) + " blancs");
}
} // namespace QTest

namespace {

const QLocale Francais(QLocale::French);

// L'espace des milliers que Qt écrit en français : fine et insécable.
const QString Fine = QString(QChar(0x202F));

// Une case du tableau relue : les couleurs nommées de gauche à droite…
Combinaison CouleursLues(const QString& texte)
{
    static const QStringList noms = {"grise", "rouge", "verte", "bleue", "violette", "orange"};
    Combinaison lue{};
    const QStringList mots = texte.split(QStringLiteral(", "));
    for (int n = 0; n < NbAlveoles && n < mots.size(); ++n)
        lue[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(noms.indexOf(mots[n]) + 1);
    return mots.size() == NbAlveoles ? lue : Combinaison{};
}

// … et la réponse, « 2 pions noirs, 1 pion blanc » ou « aucune bonne couleur ».
Marque MarqueLue(const QString& texte)
{
    Marque lue{0, 0};
    if (texte == QLatin1String("aucune bonne couleur"))
        return lue;
    static const QRegularExpression pions(QStringLiteral("^(\\d) pions? (noir|blanc)s?$"));
    for (const QString& partie : texte.split(QStringLiteral(", "))) {
        const QRegularExpressionMatch m = pions.match(partie);
        if (!m.hasMatch())
            return {-1, -1};
        (m.captured(2) == QLatin1String("noir") ? lue.NbCouleursEnPlace : lue.NbCouleursDeplace) = m.captured(1).toInt();
    }
    return lue;
}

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
    void indiceSeulDeChaquePartie_data();
    void indiceSeulDeChaquePartie();
    void pendantLaPartieADitQuAttendre();
    void fermeture_data();
    void fermeture();
    void poseeSurLePlateauDansLEcran();
    void memesLargeursDUnePartieALAutre();
    void bilanEtSessionALaLigne();
    void legendeEntiere_data();
    void legendeEntiere();
    void pionsPeintsAvantLaBoite_data();
    void pionsPeintsAvantLaBoite();
    void prepareeCacheeUneFoisLaBoiteFermee();
    void colonneAideApresUnePartieFixe();
};

void TestAnalyse::tableauContreLaDeduction_data()
{
    QTest::addColumn<int>("nbLignes");
    QTest::addColumn<Combinaison>("cachee");
    QTest::addColumn<std::vector<Combinaison>>("lignes");
    QTest::addColumn<QString>("resume"); // la phrase du graphique

    // Les rapports de chaque ligne au meilleur coup, moyennes du témoin : 2 720,8 / 856,5
    // = 3,2, puis quinze fois 3 125 / 361,9 = 8,6 ; la première des plus loin, arrondie.
    QTest::newRow("seize fois 1 1 1 1 1, perdue, chaque ligne contredit la première")
        << 16 << Combinaison{4, 1, 6, 5, 6} << std::vector<Combinaison>(16, {1, 1, 1, 1, 1})
        << "De 7" + Fine + "776 à 3" + Fine + "125 combinaisons en 16 lignes ; la ligne 2 en laissait 9 fois plus que le "
           "meilleur coup ; 15 lignes contredisaient une réponse précédente.";
    // 856,5 / 856,5, 140,9 / 95,6 = 1,5, 8,9 / 6,4 = 1,4, 3,0 / 1,0 = 3, 1,7 / 1,0 ; les lignes 3 et 4 contredites.
    QTest::newRow("gagnée en cinq, des lignes contredites")
        << 16 << Combinaison{3, 1, 4, 1, 5}
        << std::vector<Combinaison>{{1, 1, 2, 2, 3}, {3, 1, 1, 1, 1}, {2, 1, 4, 1, 5}, {6, 6, 6, 6, 6}, {3, 1, 4, 1, 5}}
        << "De 7" + Fine + "776 à 1 combinaison en 5 lignes ; la ligne 4 en laissait 3 fois plus que le meilleur coup ; "
           "2 lignes contredisaient une réponse précédente.";
    // 1,0, 103,0 / 95,6 = 1,08, 10,4 / 6,5 = 1,6, 1,4, 1,0, 1,0 ; les lignes 2 à 6 contredites.
    QTest::newRow("perdue sur six lignes")
        << 6 << Combinaison{5, 2, 6, 2, 4}
        << std::vector<Combinaison>{{2, 5, 5, 2, 3}, {5, 4, 6, 5, 1}, {5, 1, 4, 3, 5}, {2, 2, 6, 4, 5}, {5, 4, 4, 6, 2},
                                    {6, 1, 6, 1, 2}}
        << "De 7" + Fine + "776 à 1 combinaison en 6 lignes ; la ligne 3 en laissait 1,6 fois plus que le meilleur coup ; "
           "5 lignes contredisaient une réponse précédente.";
}

void TestAnalyse::tableauContreLaDeduction()
{
    QFETCH(int, nbLignes);
    QFETCH(Combinaison, cachee);
    QFETCH(std::vector<Combinaison>, lignes);
    QFETCH(QString, resume);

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

    // La partie relue par le témoin, sur les 7 776 combinaisons.
    const Historique historique = MarqueesParMinimum(lignes, cachee);
    const std::vector<LectureLigne> attendues = LectureParForceBrute(historique);
    QTableWidget* tableau = fenetre->Tableau();
    QCOMPARE(tableau->rowCount(), static_cast<int>(lignes.size()));
    QStringList enTetes;
    for (int c = 0; c < tableau->columnCount(); ++c)
        enTetes << tableau->horizontalHeaderItem(c)->text();
    QCOMPARE(enTetes, QStringList({"Ligne", "Couleurs", "Réponse", "Possibles après", "Moyenne laissée", "Meilleur coup",
                                   "Contredit", "Aide"}));
    for (int r = 0; r < tableau->rowCount(); ++r) {
        const LectureLigne& attendue = attendues[static_cast<std::size_t>(r)];
        QCOMPARE(Case(*fenetre, r, 0), QString::number(r + 1));
        QCOMPARE(CouleursLues(Case(*fenetre, r, 1)), lignes[static_cast<std::size_t>(r)]);
        QCOMPARE(MarqueLue(Case(*fenetre, r, 2)), historique[static_cast<std::size_t>(r)].Reponse);
        bool lu = false;
        QCOMPARE(Francais.toULongLong(Case(*fenetre, r, 3), &lu), static_cast<qulonglong>(attendue.NbPossibles));
        QVERIFY(lu);
        QVERIFY(qAbs(Francais.toDouble(Case(*fenetre, r, 4)) - attendue.MoyenneLaissee) <= 0.05);
        QVERIFY(qAbs(Francais.toDouble(Case(*fenetre, r, 5)) - attendue.MoyenneDuMeilleurCoup) <= 0.05);
        QCOMPARE(Case(*fenetre, r, 6), attendue.LigneContredite > 0 ? QString::number(attendue.LigneContredite) : QString());
        QCOMPARE(Case(*fenetre, r, 7), QString()); // jouée à la main, conseils fermés
        // Les couleurs, la réponse et l'aide, des mots, à gauche ; les nombres à droite : lu dans le modèle.
        const int gauche = Qt::AlignLeft | Qt::AlignVCenter;
        const int droite = Qt::AlignRight | Qt::AlignVCenter;
        QList<int> alignements;
        for (int c = 0; c < tableau->columnCount(); ++c)
            alignements << tableau->model()->index(r, c).data(Qt::TextAlignmentRole).toInt();
        QCOMPARE(alignements, QList<int>({droite, gauche, gauche, droite, droite, droite, droite, gauche}));
    }

    // À l'oreille, chaque case dit sa colonne puis sa valeur, les milliers d'un
    // seul tenant, et ne renvoie à aucun en-tête (Orca dirait la colonne deux
    // fois) ; les en-têtes restent la description des colonnes. Les événements de
    // focus de QTableView désignent la case (r, c) par l'enfant (r + 1) × (8 + 1) + c + 1.
    QAccessibleInterface* lu = QAccessible::queryAccessibleInterface(tableau);
    QVERIFY(lu != nullptr && lu->tableInterface() != nullptr);
    const QStringList colonnes = {"Ligne", "Couleurs", "Réponse", "Possibles après", "Moyenne laissée", "Meilleur coup",
                                  "Contredit", "Aide"};
    for (int c = 0; c < 8; ++c)
        QCOMPARE(lu->tableInterface()->columnDescription(c), colonnes[c]);
    const auto decimale = [](double x) { return QString::number(x, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')); };
    for (int r = 0; r < tableau->rowCount(); ++r) {
        const LectureLigne& attendue = attendues[static_cast<std::size_t>(r)];
        const QStringList valeurs = {QString::number(r + 1), Case(*fenetre, r, 1), Case(*fenetre, r, 2),
                                     QString::number(attendue.NbPossibles), decimale(attendue.MoyenneLaissee),
                                     decimale(attendue.MoyenneDuMeilleurCoup),
                                     attendue.LigneContredite > 0 ? QString::number(attendue.LigneContredite)
                                                                  : QStringLiteral("aucune"),
                                     QStringLiteral("aucune")};
        for (int c = 0; c < 8; ++c) {
            QAccessibleInterface* dite = lu->tableInterface()->cellAt(r, c);
            QVERIFY(dite != nullptr && dite->tableCellInterface() != nullptr);
            QCOMPARE(dite->role(), QAccessible::Cell);
            QCOMPARE(dite->text(QAccessible::Name), colonnes[c] + QStringLiteral(" : ") + valeurs[c]);
            QVERIFY(dite->tableCellInterface()->columnHeaderCells().isEmpty());
            QCOMPARE(dite->tableCellInterface()->rowIndex(), r);
            QCOMPARE(dite->tableCellInterface()->columnIndex(), c);
            QCOMPARE(lu->child((r + 1) * (8 + 1) + c + 1), dite);
        }
    }
    tableau->setFocus();
    tableau->setCurrentCell(tableau->rowCount() - 1, 3);
    QTRY_VERIFY(tableau->hasFocus());
    QCOMPARE(lu->focusChild(), lu->tableInterface()->cellAt(tableau->rowCount() - 1, 3));

    const bool gagnee = lignes.back() == cachee;
    const QLabel* bilan = fenetre->findChild<QLabel*>(QStringLiteral("BilanAnalyse"));
    QVERIFY(bilan != nullptr);
    // Le bilan nomme la partie par le numéro relevé de sa cachée.
    QVERIFY(NumeroReleveDe(cachee) != 0);
    QCOMPARE(bilan->text(),
             (gagnee ? QStringLiteral("Partie n° %1 : gagnée en %2 lignes ; l'indice seul l'aurait trouvée en %3.")
                     : QStringLiteral("Partie n° %1 : perdue au bout de %2 lignes ; l'indice seul l'aurait trouvée en %3."))
                 .arg(NumeroReleveDe(cachee))
                 .arg(lignes.size())
                 .arg(LignesAuSeulIndiceParForceBrute(cachee)));
    // Le graphique se dit comme un graphique, résumé d'une phrase.
    QAccessibleInterface* graphique = QAccessible::queryAccessibleInterface(fenetre->Graphique());
    QCOMPARE(graphique->role(), QAccessible::Chart);
    QCOMPARE(graphique->text(QAccessible::Name), QStringLiteral("Graphique des combinaisons possibles"));
    // Sa phrase pour l'oreille : les milliers sans l'espace fine de l'écran (« De 7776 à »).
    QCOMPARE(graphique->text(QAccessible::Description), QString(resume).remove(QChar(0x202F)));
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
    QVERIFY(NumeroReleveDe(cachee) != 0);
    QCOMPARE(bilan, QStringLiteral("Partie n° %1 : gagnée en 1 ligne ; l'indice seul l'aurait trouvée en %2.")
                        .arg(NumeroReleveDe(cachee))
                        .arg(rejouees));
}

void TestAnalyse::indiceSeulDeChaquePartie_data()
{
    QTest::addColumn<QString>("par"); // ce qui commence la seconde partie
    QTest::newRow("Nouvelle partie") << "nouvelle";
    QTest::newRow("l'aide validée") << "aide";
}

void TestAnalyse::indiceSeulDeChaquePartie()
{
    // Deux parties de suite, chacune gagnée d'emblée, la fenêtre ouverte dans chacune :
    // chaque bilan a le compte de sa cachée. 1 1 2 2 3 est le premier coup de
    // l'indice : il la trouve en 1 ligne ; 6 5 4 3 2, le témoin la rejoue.
    QFETCH(QString, par);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    const auto bilanDe = [&](const Combinaison& cachee) {
        CombinaisonAChercher = cachee;
        Jouer(plateau, cachee);
        ToucheA(plateau);
        const TFenetreAnalyse* fenetre = Fenetre(plateau);
        return fenetre != nullptr ? fenetre->findChild<QLabel*>(QStringLiteral("BilanAnalyse"))->text() : QString();
    };
    // 4510 et 3619 : les numéros relevés de ces deux cachées.
    QCOMPARE(bilanDe({1, 1, 2, 2, 3}), QStringLiteral("Partie n° 4510 : gagnée en 1 ligne ; l'indice seul l'aurait trouvée en 1."));
    if (par == QLatin1String("nouvelle")) {
        plateau.btNouveauClick();
    } else {
        QVERIFY(OuvrirAide(plateau, [](TFeuilleAide& feuille) { feuille.accept(); }));
        QVERIFY(QTest::qWaitFor([] { return !PremierAffichage; }));
    }
    QTRY_VERIFY(Fenetre(plateau) == nullptr);
    QCOMPARE(bilanDe({6, 5, 4, 3, 2}),
             QStringLiteral("Partie n° 3619 : gagnée en 1 ligne ; l'indice seul l'aurait trouvée en %1.")
                 .arg(LignesAuSeulIndiceParForceBrute({6, 5, 4, 3, 2})));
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
    QCOMPARE(focus->text(QAccessible::Description), QStringLiteral("L'analyse de la partie s'ouvre une fois la partie finie"));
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
    QTest::newRow("Ctrl+N depuis elle : une nouvelle partie, comme sur le plateau") << "Ctrl+N" << true;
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
    const QString bilan = fenetre->findChild<QLabel*>(QStringLiteral("BilanAnalyse"))->text();

    if (par == QStringLiteral("Échap"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else if (par == QStringLiteral("Ctrl+Q"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    else if (par == QStringLiteral("Ctrl+N"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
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
    if (par == QStringLiteral("Ctrl+N")) {
        QVERIFY(JeuCommence);
        QVERIFY(plateau.LignesJouees().empty());
        QCOMPARE(NumDernPion, 0); // les pions de la partie finie sont partis
    }
    // La partie toujours finie, A la rouvre, avec le même bilan.
    if (plateau.isVisible() && !JeuCommence) {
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

// Les colonnes ne dépendent pas de la partie (le style garde une image de
// chaque en-tête par taille : des largeurs neuves à chaque partie feraient
// grandir la mémoire) ; chaque texte y tient.
void TestAnalyse::memesLargeursDUnePartieALAutre()
{
    const auto bilan = [](const Combinaison& cachee, const std::vector<Combinaison>& lignes, AideDeLaLigne aide = {}) {
        BilanDePartie b;
        b.lignes = MarqueesParMinimum(lignes, cachee);
        b.lectures = LireLaPartie(b.lignes);
        b.gagnee = b.lignes.back().Reponse.NbCouleursEnPlace == NbAlveoles;
        b.aides.assign(lignes.size(), aide);
        return b;
    };
    const TFenetreAnalyse courte(nullptr, bilan({1, 2, 1, 2, 1}, {{1, 2, 1, 2, 1}}));
    // Chaque ligne aidée des deux façons : la case « Aide » la plus longue.
    const TFenetreAnalyse longue(
        nullptr, bilan({4, 1, 6, 5, 6}, {{5, 5, 5, 5, 5}, {5, 5, 5, 3, 3}, {1, 1, 6, 5, 6}, {6, 6, 6, 6, 6}, {4, 1, 6, 5, 6}},
                       {true, true}));
    for (const TFenetreAnalyse* fenetre : {&courte, &longue}) {
        const QTableWidget* tableau = fenetre->Tableau();
        const QFontMetrics mesure(tableau->font());
        for (int r = 0; r < tableau->rowCount(); ++r) {
            for (int c = 0; c < tableau->columnCount(); ++c) {
                QVERIFY2(mesure.horizontalAdvance(tableau->item(r, c)->text()) < tableau->columnWidth(c),
                         qPrintable(tableau->item(r, c)->text()));
            }
        }
    }
    for (int c = 0; c < courte.Tableau()->columnCount(); ++c)
        QCOMPARE(courte.Tableau()->columnWidth(c), longue.Tableau()->columnWidth(c));
}

// Le bilan et la session passent à la ligne : à chaque largeur, aussi haut
// qu'une étiquette de Qt au même texte, même quand la police change.
void TestAnalyse::bilanEtSessionALaLigne()
{
    BilanDePartie b;
    const Combinaison cachee{4, 1, 6, 5, 6};
    b.lignes = MarqueesParMinimum({{5, 5, 5, 5, 5}, {1, 1, 6, 5, 6}, cachee}, cachee);
    b.lectures = LireLaPartie(b.lignes);
    b.gagnee = true;
    b.lignesAuSeulIndice = 4;
    b.numero = 1234;
    b.session = BilanDeSession{12, 9, 5.25, 4.5};
    TFenetreAnalyse fenetre(nullptr, b);
    for (const QString& nom : {QStringLiteral("BilanAnalyse"), QStringLiteral("SessionAnalyse")}) {
        const auto* etiquette = fenetre.findChild<QLabel*>(nom);
        QVERIFY(etiquette != nullptr);
        QLabel temoin(etiquette->text());
        temoin.setWordWrap(true);
        for (const bool agrandie : {false, true}) {
            if (agrandie) {
                QFont police = etiquette->font();
                police.setPointSizeF(police.pointSizeF() * 2);
                fenetre.setFont(police);
            }
            temoin.setFont(etiquette->font());
            for (const int largeur : {90, 160, 90, 320, 160}) {
                QVERIFY(temoin.heightForWidth(largeur) > 0);
                QCOMPARE(etiquette->heightForWidth(largeur), temoin.heightForWidth(largeur));
            }
        }
    }
}

void TestAnalyse::legendeEntiere_data()
{
    QTest::addColumn<int>("largeur");
    QTest::newRow("la plus étroite, 300") << 300;
    QTest::newRow("420") << 420;
    QTest::newRow("large, 900 : la légende sur une ligne") << 900;
}

// La pastille de la troisième légende (ligne contredite) se voit entière, au-dessus
// du tracé, quelle que soit la largeur ; aucune ligne n'est contredite ici : sa
// couleur n'est que dans la légende.
void TestAnalyse::legendeEntiere()
{
    QFETCH(int, largeur);

    const std::vector<LectureLigne> lectures = {{1200, 0, 1300.0, 900.0}, {40, 0, 60.0, 30.0}, {1, 0, 1.0, 1.0}};
    TGraphiqueAnalyse graphique(lectures, nullptr);
    QVERIFY(graphique.minimumSizeHint().width() <= 300);
    graphique.resize(largeur, graphique.minimumSizeHint().height());
    QImage image(graphique.size(), QImage::Format_RGB32);
    graphique.render(&image);

    QRect pastille;
    int grille = image.height(); // la plus haute ligne de la grille : 7 776, le haut du tracé
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == TGraphiqueAnalyse::CouleurContredite)
                pastille |= QRect(x, y, 1, 1);
            else if (qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)) == qRgb(52, 118, 52))
                grille = std::min(grille, y);
        }
    }
    const int hauteurTexte = QFontMetrics(graphique.font()).height();
    QCOMPARE(pastille.size(), QSize(10, hauteurTexte - 4));
    // Son texte, à sa droite, tient dans le graphique.
    const int texte = QFontMetrics(graphique.font()).horizontalAdvance(QStringLiteral("ligne qui en contredit une autre"));
    QVERIFY2(largeur - pastille.right() > texte, qPrintable(QStringLiteral("pastille en %1").arg(pastille.right())));
    QVERIFY2(pastille.bottom() < grille,
             qPrintable(QStringLiteral("pastille en %1, grille en %2").arg(pastille.bottom()).arg(grille)));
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

    // 2 3 4 3 6 : la partie n° 5097 (numeros.h).
    const QString bilan = QStringLiteral("Partie n° 5097 : gagnée en 2 lignes ; l'indice seul l'aurait trouvée en %1.")
                              .arg(LignesAuSeulIndiceParForceBrute(CombinaisonAChercher));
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

// Une partie jouée au clavier, chaque ligne avec son aide : à la main, par H,
// conseils ouverts, par Maj+H, puis des boules de l'indice retirées ou
// remplacées à la main, qui ne comptent plus. La colonne « Aide » et le bilan.
void TestAnalyse::colonneAideApresUnePartieFixe()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    const Combinaison cachee{IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    CombinaisonAChercher = cachee;
    const auto valider = [&] {
        QVERIFY(std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide) == CombinaisonJouee.end());
        Frapper(Qt::Key_Return);
    };
    const auto conseils = [&](bool ouverts) {
        Frapper(Qt::Key_C);
        QTRY_VERIFY(plateau.isActiveWindow()); // la fenêtre des conseils ne lui prend pas la main
        QCOMPARE(plateau.findChild<QDialog*>(QStringLiteral("FenetreConseils"))->isVisible(), ouverts);
    };

    Taper({1, 1, 2, 2, 3}); // 1 : à la main
    valider();
    Frapper(Qt::Key_H); // 2 : l'indice
    valider();
    conseils(true);
    Taper({6, 6, 6, 6, 6}); // 3 : conseils ouverts
    valider();
    Frapper(Qt::Key_H, Qt::ShiftModifier); // 4 : Maj+H dans l'alvéole 1, conseils ouverts
    Taper({1, 1, 1, 1});
    valider();
    conseils(false);
    Frapper(Qt::Key_H); // 5 : l'indice, retiré boule à boule, puis la ligne à la main
    for (int n = 0; n < NbAlveoles; ++n)
        Frapper(Qt::Key_Backspace);
    Taper({5, 5, 5, 5, 5});
    valider();
    Frapper(Qt::Key_H, Qt::ShiftModifier); // 6 : Maj+H en 1, remplacée à la main
    Frapper(Qt::Key_Left);
    Taper({4, 4, 4, 4, 4});
    valider();
    QVERIFY(JeuCommence);
    Taper(cachee); // 7 : gagnée à la main
    valider();
    QVERIFY(!JeuCommence);
    QTRY_COMPARE(repondeur.textes.size(), 1);

    ToucheA(plateau);
    TFenetreAnalyse* fenetre = Fenetre(plateau);
    QVERIFY(fenetre != nullptr);
    const QStringList aides = {"", "indice", "conseils", "indice, conseils", "", "", ""};
    QCOMPARE(fenetre->Tableau()->rowCount(), static_cast<int>(aides.size()));
    QCOMPARE(fenetre->Tableau()->horizontalHeaderItem(7)->text(), QStringLiteral("Aide"));
    QAccessibleInterface* lu = QAccessible::queryAccessibleInterface(fenetre->Tableau());
    for (int r = 0; r < aides.size(); ++r) {
        QCOMPARE(Case(*fenetre, r, 7), aides[r]);
        QCOMPARE(lu->tableInterface()->cellAt(r, 7)->text(QAccessible::Name),
                 QStringLiteral("Aide : ") + (aides[r].isEmpty() ? QStringLiteral("aucune") : aides[r]));
    }
    QCOMPARE(fenetre->findChild<QLabel*>(QStringLiteral("BilanAnalyse"))->text(),
             // 2 3 4 3 6 : la partie n° 5097 (numeros.h).
             QStringLiteral("Partie n° 5097 : gagnée en 7 lignes, dont 3 lignes aidées ; l'indice seul l'aurait trouvée en %1.")
                 .arg(LignesAuSeulIndiceParForceBrute(cachee)));
    fenetre->close();
}

QTEST_MAIN(TestAnalyse)
#include "tst_analyse.moc"

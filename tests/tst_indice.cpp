// Touche H (indice) et lecture des lignes une fois la partie finie.
#include "outils_test.h"
#include "temoins.h"

#include <QAccessible>
#include <QLocale>
#include <QRegularExpression>
#include <QToolTip>

Q_DECLARE_METATYPE(std::vector<Combinaison>)

namespace {

const Combinaison Cachee = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};

const QLocale Francais(QLocale::French);

// La dernière ligne de la lecture d'une ligne : « En moyenne, cette ligne
// laissait X combinaisons ; le meilleur coup, Y. », X et Y à un dixième.
const QRegularExpression ComparaisonAttendue(
    QStringLiteral("^En moyenne, cette ligne laissait (\\d[\\d\\x{202f}\\x{a0} ]*,\\d) combinaisons? ; "
                   "le meilleur coup, (\\d[\\d\\x{202f}\\x{a0} ]*,\\d)\\.$"));

// L'alvéole que désigne le focus : elle-même, ou celle sous le jumeau qui l'a.
QString AlveoleDuFocus(const TFormPlateau& plateau)
{
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr)
        return {};
    for (QLabel* alveole : Images(plateau, QStringLiteral("ImageLogement"))) {
        if (focus == alveole || (focus->objectName() == QLatin1String("JumeauCurseur")
                                 && focus->geometry().contains(alveole->geometry()) && focus->width() < 2 * alveole->width()))
            return alveole->objectName();
    }
    return focus->objectName();
}

// Vide la ligne jouée, puis y pose au clavier les boules de « posees » (0 : rien), chacune à sa place.
void PoserAuClavier(const Combinaison& posees)
{
    for (int n = 0; n < NbAlveoles; ++n)
        Frapper(Qt::Key_Backspace);
    for (int n = 0; n < NbAlveoles; ++n) {
        if (posees[static_cast<std::size_t>(n)] == IndiceVide)
            continue;
        for (int k = 0; k < NbAlveoles; ++k)
            Frapper(Qt::Key_Left);
        for (int k = 0; k < n; ++k)
            Frapper(Qt::Key_Right);
        Frapper(Qt::Key(Qt::Key_0 + posees[static_cast<std::size_t>(n)]));
    }
    QCOMPARE(CombinaisonJouee, posees);
}

// Le curseur sur l'alvéole « colonne » de la ligne jouée.
void CurseurEn(int colonne)
{
    for (int k = 0; k < NbAlveoles; ++k)
        Frapper(Qt::Key_Left);
    for (int k = 0; k < colonne; ++k)
        Frapper(Qt::Key_Right);
}

// Les pions d'une ligne (0..15) du plateau.
QList<QLabel*> PionsDeLaLigne(const TFormPlateau& plateau, int ligne)
{
    return Images(plateau, QString::asprintf("ImagePion%02d", ligne));
}

} // namespace

class TestIndice : public QObject
{
    Q_OBJECT

private slots:
    void indiceCompleteLaLigne_data();
    void indiceCompleteLaLigne();
    void indiceCommeDesDoubleClics();
    void indiceGardeUneBouleExclue();
    void pasDIndiceApresLaPartie();
    void lectureApresLaPartie();
    void comparaisonDeLaPremiereLigne_data();
    void comparaisonDeLaPremiereLigne();
    void comparaisonAuSingulierSousDeux();
    void lectureEffaceeParNouvellePartie();
    void indicePourUneAlveoleCommeH_data();
    void indicePourUneAlveoleCommeH();
    void indicePourUneAlveoleSurLigneOuPartieFinie();
};

void TestIndice::indiceCompleteLaLigne_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("dejaPosees");
    QTest::addColumn<bool>("chercheDAvance"); // la boucle d'événements tourne après chaque Ok
    QTest::newRow("H, ligne vide") << int(Qt::Key_H) << 0 << false;
    QTest::newRow("H, ligne vide, l'indice cherché d'avance après chaque ligne") << int(Qt::Key_H) << 0 << true;
    QTest::newRow("H, deux boules déjà posées") << int(Qt::Key_H) << 2 << false;
    QTest::newRow("H, une boule posée") << int(Qt::Key_H) << 1 << false;
}

void TestIndice::indiceCompleteLaLigne()
{
    QFETCH(int, touche);
    QFETCH(int, dejaPosees);
    QFETCH(bool, chercheDAvance);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    for (const Combinaison& ligne : {Combinaison{IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert},
                                     Combinaison{IndiceVert, IndiceRouge, IndiceBleu, IndiceBleu, IndiceGris}}) {
        Jouer(plateau, ligne);
        if (chercheDAvance)
            QTest::qWait(20);
    }
    // Des boules posées qui s'accordent avec la cachée, pour qu'un indice existe.
    for (int n = 0; n < dejaPosees; ++n)
        DoubleCliquer(plateau, Cachee[static_cast<std::size_t>(n)]);
    const Combinaison avant = CombinaisonJouee;

    QTest::keyClick(&plateau, Qt::Key(touche));

    QVERIFY(std::none_of(CombinaisonJouee.begin(), CombinaisonJouee.end(), [](std::int32_t c) { return c == IndiceVide; }));
    for (int n = 0; n < dejaPosees; ++n)
        QCOMPARE(CombinaisonJouee[n], avant[n]);
    // Le coup que choisit le témoin pour ces lignes et ces boules posées.
    const Historique jouees = MarqueesParMinimum({{IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert},
                                                  {IndiceVert, IndiceRouge, IndiceBleu, IndiceBleu, IndiceGris}},
                                                 Cachee);
    const std::optional<CoupTemoin> temoin = MeilleurParForceBrute(jouees, avant);
    QVERIFY(temoin.has_value());
    QCOMPARE(CombinaisonJouee, temoin->Joue);
    QCOMPARE(plateau.LignesJouees().size(), std::size_t(2));
    QCOMPARE(LigneCourante, 2);
    // L'indice se valide comme une ligne posée à la main. Ce n'est pas la cachée
    // (2 4 3 5 5 sans boule posée ou avec une, 2 3 4 5 5 avec deux) : la partie continue.
    QVERIFY(CombinaisonJouee != Cachee);
    plateau.btOkClick();
    QCOMPARE(LigneCourante, 3);
    QVERIFY(JeuCommence);
    QCOMPARE(plateau.LignesJouees().back().Reponse, MarqueParMinimum(temoin->Joue, Cachee));
}

void TestIndice::indiceCommeDesDoubleClics()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    Jouer(plateau, {IndiceRouge, IndiceGris, IndiceGris, IndiceGris, IndiceOrange});
    QTest::keyClick(&plateau, Qt::Key_H);
    static const char* const noms[] = {"", "grise", "rouge", "verte", "bleue", "violette", "orange"};
    for (int c = 0; c < NbAlveoles; ++c) {
        const std::int32_t couleur = CombinaisonJouee[c];
        QVERIFY(MemeImage(Alveole(1, c)->pixmap(), plateau.BouleDePalette(couleur)->pixmap()));
        QCOMPARE(Alveole(1, c)->accessibleName(), QString::asprintf("Ligne 2, alvéole %d : %s", c + 1, noms[couleur]));
    }
    QCOMPARE(IndiceImageCliquee, CombinaisonJouee[4]);
}

void TestIndice::indiceGardeUneBouleExclue()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    // Pas de gris dans la cachée : aucune combinaison possible ne commence par
    // une grise, mais la ligne peut encore en apprendre.
    Jouer(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    DoubleCliquer(plateau, IndiceGris);
    QTest::keyClick(&plateau, Qt::Key_H);
    QCOMPARE(CombinaisonJouee[0], IndiceGris);
    const std::optional<CoupTemoin> temoin =
        MeilleurParForceBrute(MarqueesParMinimum({{IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris}}, Cachee),
                              {IndiceGris, IndiceVide, IndiceVide, IndiceVide, IndiceVide});
    QVERIFY(temoin.has_value());
    QCOMPARE(CombinaisonJouee, temoin->Joue);
    // La ligne 1 a dit « aucune bonne couleur » : une ligne qui commence par une grise
    // ne peut pas être la cachée.
    QCOMPARE(plateau.LignesJouees().front().Reponse, Marque({0, 0}));
    for (int c = 0; c < NbAlveoles; ++c)
        QVERIFY(MemeImage(Alveole(1, c)->pixmap(), plateau.BouleDePalette(CombinaisonJouee[c])->pixmap()));
}

void TestIndice::pasDIndiceApresLaPartie()
{
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Perdre(plateau);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QVERIFY(Activer(plateau));
    QTest::keyClick(&plateau, Qt::Key_H);
    QVERIFY(CombinaisonJouee == Combinaison{});
    for (int k = 0; k < NbAlveoles; ++k)
        QVERIFY(MemeImage(Alveole(6, k)->pixmap(), plateau.BouleDePalette(Cachee[k])->pixmap()));
}

void TestIndice::lectureApresLaPartie()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    const QList<Combinaison> lignes = {
        {IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert},   // 1
        {IndiceRouge, IndiceVert, IndiceBleu, IndiceBleu, IndiceBleu},    // 2, d'accord avec la 1
        {IndiceRouge, IndiceVert, IndiceBleu, IndiceBleu, IndiceBleu},    // 3, contredit la 2
        Cachee,
    };
    for (const Combinaison& ligne : lignes) {
        // Rien ne se lit tant que la partie dure.
        for (QLabel* pion : Images(plateau, QStringLiteral("ImagePion"))) {
            QVERIFY(pion->toolTip().isEmpty());
            QVERIFY(pion->accessibleDescription().isEmpty());
        }
        Jouer(plateau, ligne);
    }
    QVERIFY(!JeuCommence);
    QTRY_COMPARE(repondeur.textes.size(), 1);

    // La partie relue par le témoin.
    const std::vector<LectureLigne> lecture =
        LectureParForceBrute(MarqueesParMinimum(std::vector<Combinaison>(lignes.begin(), lignes.end()), Cachee));
    for (int r = 0; r < lignes.size(); ++r) {
        const std::size_t possibles = lecture[static_cast<std::size_t>(r)].NbPossibles;
        QString attendu = possibles == 1 ? QStringLiteral("Après cette ligne : 1 combinaison encore possible")
                                         : QStringLiteral("Après cette ligne : %1 combinaisons encore possibles")
                                               .arg(Francais.toString(qulonglong(possibles))); // « 1 190 »
        if (r == 2)
            attendu += QStringLiteral("\nCette ligne ne pouvait pas être la bonne : elle contredit la ligne 2");
        const QList<QLabel*> pions = PionsDeLaLigne(plateau, r);
        QVERIFY(!pions.isEmpty());
        // Puis la comparaison au meilleur coup, à un dixième près, virgule décimale.
        const QStringList lignesDuTexte = pions.first()->toolTip().split(QLatin1Char('\n'));
        QCOMPARE(lignesDuTexte.mid(0, lignesDuTexte.size() - 1).join(QLatin1Char('\n')), attendu);
        const QRegularExpressionMatch comparaison = ComparaisonAttendue.match(lignesDuTexte.last());
        QVERIFY2(comparaison.hasMatch(), qPrintable(lignesDuTexte.last()));
        const LectureLigne& lu = lecture[static_cast<std::size_t>(r)];
        QVERIFY(qAbs(Francais.toDouble(comparaison.captured(1)) - lu.MoyenneLaissee) <= 0.05);
        QVERIFY(qAbs(Francais.toDouble(comparaison.captured(2)) - lu.MoyenneDuMeilleurCoup) <= 0.05);
        // Pour l'oreille, la bulle sans l'espace fine des milliers (« 1190 »).
        const QString dite = QString(pions.first()->toolTip()).remove(QChar(0x202F));
        for (QLabel* pion : pions) {
            QCOMPARE(pion->toolTip(), pions.first()->toolTip());
            QCOMPARE(pion->accessibleDescription(), dite);
        }
    }
    // 1 1 2 2 3 est le premier coup de l'indice : il laisse ce que laisse le meilleur.
    QCOMPARE(PionsDeLaLigne(plateau, 0).first()->toolTip().section(QLatin1Char('\n'), -1),
             QStringLiteral("En moyenne, cette ligne laissait 856,5 combinaisons ; le meilleur coup, 856,5."));
    QCOMPARE(PionsDeLaLigne(plateau, 3).first()->toolTip().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Après cette ligne : 1 combinaison encore possible"));
}

void TestIndice::comparaisonDeLaPremiereLigne_data()
{
    QTest::addColumn<Combinaison>("ligne");
    QTest::addColumn<QString>("laissee");
    QTest::addColumn<QString>("meilleure");

    // Séparateur des milliers du français, tel que Qt l'écrit.
    const QString milliers = Francais.groupSeparator();
    QTest::newRow("1 1 1 1 1 : 2 720,8 contre 856,5")
        << Combinaison{IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris} << QStringLiteral("2") + milliers + QStringLiteral("720,8")
        << QStringLiteral("856,5");
    QTest::newRow("la cachée d'emblée, une paire et trois seules : 888,7 contre 856,5")
        << Cachee << QStringLiteral("888,7") << QStringLiteral("856,5");
}

void TestIndice::comparaisonDeLaPremiereLigne()
{
    QFETCH(Combinaison, ligne);
    QFETCH(QString, laissee);
    QFETCH(QString, meilleure);

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Jouer(plateau, ligne);
    if (JeuCommence) {
        QVERIFY(PionsDeLaLigne(plateau, 0).first()->toolTip().isEmpty());
        Jouer(plateau, Cachee);
    }
    QVERIFY(!JeuCommence);
    const QString attendue = QStringLiteral("En moyenne, cette ligne laissait %1 combinaisons ; le meilleur coup, %2.")
                                 .arg(laissee, meilleure);
    // Le lecteur d'écran l'apprend sous la boîte de fin : vu quand le plateau est rendu.
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QVERIFY(PlateauRendu(plateau));
    for (QLabel* pion : PionsDeLaLigne(plateau, 0)) {
        QCOMPARE(pion->toolTip().section(QLatin1Char('\n'), -1), attendue);
        QCOMPARE(pion->accessibleDescription(), QString(pion->toolTip()).remove(QChar(0x202F))); // pour l'oreille : « 2720,8 »
    }
}

void TestIndice::comparaisonAuSingulierSousDeux()
{
    // Après 1 1 2 2 3 puis 1 1 2 2 4, seule 2 2 1 1 4 reste possible : la
    // troisième ligne laissait 1,0 combinaison, au singulier.
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = {IndiceRouge, IndiceRouge, IndiceGris, IndiceGris, IndiceBleu};
    Jouer(plateau, {IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert});
    Jouer(plateau, {IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceBleu});
    Jouer(plateau, CombinaisonAChercher);
    QVERIFY(!JeuCommence);
    QCOMPARE(PionsDeLaLigne(plateau, 2).first()->toolTip().section(QLatin1Char('\n'), -1),
             QStringLiteral("En moyenne, cette ligne laissait 1,0 combinaison ; le meilleur coup, 1,0."));
    QVERIFY(PionsDeLaLigne(plateau, 1).first()->toolTip().section(QLatin1Char('\n'), -1).contains(
        QStringLiteral(" combinaisons ; ")));
    QTRY_COMPARE(repondeur.textes.size(), 1);
}

void TestIndice::lectureEffaceeParNouvellePartie()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    Jouer(plateau, Cachee);
    QVERIFY(!PionsDeLaLigne(plateau, 0).first()->toolTip().isEmpty());
    QVERIFY(PlateauRendu(plateau));
    plateau.btNouveauClick();
    QVERIFY(Images(plateau, QStringLiteral("ImagePion")).isEmpty());
    QVERIFY(plateau.LignesJouees().empty());
    // Les pions de la partie suivante n'héritent de rien.
    Remplir(plateau, LigneSansBonneCouleur());
    plateau.btOkClick();
    QVERIFY(PionsDeLaLigne(plateau, 0).first()->toolTip().isEmpty());
    QTRY_COMPARE(repondeur.textes.size(), 1);
}

void TestIndice::indicePourUneAlveoleCommeH_data()
{
    QTest::addColumn<std::vector<Combinaison>>("jouees");
    QTest::addColumn<Combinaison>("posees");

    const std::vector<Combinaison> deuxLignes = {{IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert},
                                                 {IndiceVert, IndiceRouge, IndiceBleu, IndiceBleu, IndiceGris}};
    QTest::newRow("rien joué, ligne vide : 1 1 2 2 3") << std::vector<Combinaison>{} << Combinaison{};
    QTest::newRow("deux lignes, ligne vide") << deuxLignes << Combinaison{};
    QTest::newRow("deux lignes, deux boules de la cachée posées")
        << deuxLignes << Combinaison{Cachee[0], IndiceVide, Cachee[2], IndiceVide, IndiceVide};
    // Pas de gris dans la cachée : l'indice garde la grise posée et joue autour d'elle.
    QTest::newRow("une grise exclue posée en 4")
        << std::vector<Combinaison>{{IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris}}
        << Combinaison{IndiceVide, IndiceVide, IndiceVide, IndiceGris, IndiceVide};
}

// Maj+H, le curseur sur chaque alvéole tour à tour : dans la sienne si elle est
// vide, sinon dans la première vide, la boule que H y mettrait (et que choisit
// le témoin), posée comme par un double-clic ; rien d'autre ne change.
void TestIndice::indicePourUneAlveoleCommeH()
{
    QFETCH(std::vector<Combinaison>, jouees);
    QFETCH(Combinaison, posees);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    for (const Combinaison& ligne : jouees)
        Jouer(plateau, ligne);
    const int ligne = LigneCourante;
    const std::optional<CoupTemoin> temoin = MeilleurParForceBrute(MarqueesParMinimum(jouees, Cachee), posees);
    QVERIFY(temoin.has_value());
    static const char* const noms[] = {"", "grise", "rouge", "verte", "bleue", "violette", "orange"};
    for (int colonne = 0; colonne < NbAlveoles; ++colonne) {
        PoserAuClavier(posees);
        // H, pour comparer, puis la ligne remise comme avant.
        Frapper(Qt::Key_H);
        const Combinaison parH = CombinaisonJouee;
        QCOMPARE(parH, temoin->Joue);
        PoserAuClavier(posees);
        CurseurEn(colonne);

        Frapper(Qt::Key_H, Qt::ShiftModifier);
        const auto vide = std::find(posees.begin(), posees.end(), IndiceVide);
        const auto cible = static_cast<std::size_t>(posees[static_cast<std::size_t>(colonne)] == IndiceVide
                                                        ? colonne
                                                        : vide - posees.begin());
        Combinaison attendue = posees;
        attendue[cible] = parH[cible];
        QCOMPARE(CombinaisonJouee, attendue);
        // Comme un double-clic : l'image de la boule, le nom de l'alvéole, la dernière
        // boule « cliquée », et le curseur sur la première alvéole encore vide.
        const std::int32_t couleur = parH[cible];
        QVERIFY(MemeImage(Alveole(ligne, static_cast<int>(cible))->pixmap(), plateau.BouleDePalette(couleur)->pixmap()));
        QCOMPARE(Alveole(ligne, static_cast<int>(cible))->accessibleName(),
                 QString::asprintf("Ligne %d, alvéole %zu : %s", ligne + 1, cible + 1, noms[couleur]));
        QCOMPARE(IndiceImageCliquee, couleur);
        const auto encoreVide = std::find(attendue.begin(), attendue.end(), IndiceVide);
        const int curseur = encoreVide != attendue.end() ? static_cast<int>(encoreVide - attendue.begin()) : static_cast<int>(cible);
        QCOMPARE(AlveoleDuFocus(plateau), QString::asprintf("ImageLogement%02d%02d", ligne, curseur));
        QCOMPARE(LigneCourante, ligne);
        QCOMPARE(static_cast<int>(plateau.LignesJouees().size()), ligne);
    }
}

// Maj+H sur une ligne pleine ne pose rien (le curseur se redit) ; la partie
// finie, il dit qu'elle l'est, comme H.
void TestIndice::indicePourUneAlveoleSurLigneOuPartieFinie()
{
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    const Combinaison pleine{IndiceGris, IndiceGris, IndiceRouge, IndiceRouge, IndiceVert};
    PoserAuClavier(pleine);
    Frapper(Qt::Key_H, Qt::ShiftModifier);
    QCOMPARE(CombinaisonJouee, pleine);
    PoserAuClavier({});
    Perdre(plateau);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QVERIFY(Activer(plateau));
    Frapper(Qt::Key_H, Qt::ShiftModifier);
    QCOMPARE(CombinaisonJouee, Combinaison{});
    QAccessibleInterface* dit = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    QVERIFY(dit != nullptr);
    QCOMPARE(dit->text(QAccessible::Name), QStringLiteral("Partie terminée : Ctrl+N pour une nouvelle partie"));
}

QTEST_MAIN(TestIndice)
#include "tst_indice.moc"

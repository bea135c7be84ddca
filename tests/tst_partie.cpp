// Une partie : placement des boules, Ok, Nouvelle partie.
#include "outils_test.h"

#include <QDragEnterEvent>
#include <QDropEvent>

// Une boule de la palette déposée sur une alvéole, et si l'alvéole la prend.
struct Depot {
    int ligne;
    int colonne;
    std::int32_t couleur;
    bool accepte;
};
Q_DECLARE_METATYPE(Depot)
Q_DECLARE_METATYPE(Combinaison)

namespace {

const Combinaison Cachee = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};

QPixmap ImageDe(const TFormPlateau& plateau, std::int32_t indice)
{
    return plateau.BouleDePalette(indice)->pixmap();
}

// Ce que montre une ligne : l'indice de la boule de chaque alvéole, 0 si vide.
Combinaison Montre(const TFormPlateau& plateau, int ligne)
{
    Combinaison vue{};
    for (int c = 0; c < NbAlveoles; ++c) {
        const QImage image = Alveole(ligne, c)->pixmap().toImage();
        for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice) {
            if (image == ImageDe(plateau, indice).toImage())
                vue[static_cast<std::size_t>(c)] = indice;
        }
    }
    return vue;
}

// Dépôt d'une boule par le glisser, via les gestionnaires des alvéoles.
bool Deposer(TFormPlateau& plateau, std::int32_t indice, int ligne, int colonne)
{
    bool Accept = false;
    plateau.MyDragOver(Alveole(ligne, colonne), plateau.BouleDePalette(indice), Accept);
    plateau.MyDragDrop(Alveole(ligne, colonne), plateau.BouleDePalette(indice));
    return Accept;
}

int NbImages(const TFormPlateau& plateau)
{
    return static_cast<int>(plateau.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size());
}

} // namespace

class TestPartie : public QObject
{
    Q_OBJECT

private slots:
    void appuiNoteLaCouleur_data();
    void appuiNoteLaCouleur();
    void doubleClicsRemplissentDeGaucheADroite();
    void depots_data();
    void depots();
    void sourceEtrangereRefusee_data();
    void sourceEtrangereRefusee();
    void evenementsDeGlisserSurLaLigneCourante();
    void rienNeSePoseApresLaPartie_data();
    void rienNeSePoseApresLaPartie();

    void okLigneIncomplete();
    void okSansBonneCouleur();
    void finDePartie_data();
    void finDePartie();
    void okHorsPartieNeFaitRien();

    void nouvellePartie_data();
    void nouvellePartie();
    void rienNeSAccumule();
};

void TestPartie::appuiNoteLaCouleur_data()
{
    QTest::addColumn<int>("bouton");
    QTest::addColumn<int>("couleur");
    QTest::newRow("bouton gauche, boule verte") << int(Qt::LeftButton) << int(IndiceVert);
    QTest::newRow("bouton droit, boule orange") << int(Qt::RightButton) << int(IndiceOrange);
    QTest::newRow("bouton du milieu, boule grise") << int(Qt::MiddleButton) << int(IndiceGris);
}

void TestPartie::appuiNoteLaCouleur()
{
    QFETCH(int, bouton);
    QFETCH(int, couleur);

    // Hors écran, le glisser lancé par l'appui se termine aussitôt, sans dépôt.
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    QLabel* boule = plateau.BouleDePalette(couleur);
    const QPointF point(3, 27);
    QMouseEvent appui(QEvent::MouseButtonPress, point, boule->mapToGlobal(point), Qt::MouseButton(bouton),
                      Qt::MouseButton(bouton), Qt::ShiftModifier);
    QApplication::sendEvent(boule, &appui);
    QVERIFY(appui.isAccepted());
    QCOMPARE(IndiceImageCliquee, couleur);
    QVERIFY(CombinaisonJouee == Combinaison{});
}

void TestPartie::doubleClicsRemplissentDeGaucheADroite()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    const Combinaison ligne = {IndiceOrange, IndiceGris, IndiceViolet, IndiceGris, IndiceBleu};
    Remplir(plateau, ligne);
    QVERIFY(CombinaisonJouee == ligne);
    QVERIFY(Montre(plateau, 0) == ligne);
    QCOMPARE(IndiceImageCliquee, IndiceBleu);

    DoubleCliquer(plateau, IndiceRouge);
    QVERIFY(CombinaisonJouee == ligne);
    QVERIFY(Montre(plateau, 0) == ligne);
    QVERIFY(Montre(plateau, 1) == Combinaison{});
}

void TestPartie::depots_data()
{
    QTest::addColumn<QList<Depot>>("depots");
    QTest::addColumn<QList<int>>("doublesClics"); // ensuite, dans l'ordre
    QTest::addColumn<Combinaison>("attendue");    // la ligne jouée à la fin

    QTest::newRow("un dépôt en 3, puis des doubles-clics qui l'entourent")
        << QList<Depot>{{0, 2, IndiceVert, true}} << QList<int>{IndiceRouge, IndiceBleu, IndiceGris}
        << Combinaison{IndiceRouge, IndiceBleu, IndiceVert, IndiceGris, IndiceVide};
    QTest::newRow("un dépôt remplace la boule")
        << QList<Depot>{{0, 3, IndiceBleu, true}, {0, 3, IndiceRouge, true}} << QList<int>{}
        << Combinaison{IndiceVide, IndiceVide, IndiceVide, IndiceRouge, IndiceVide};
    QTest::newRow("sur une autre ligne : refusé")
        << QList<Depot>{{1, 0, IndiceRouge, false}, {15, 4, IndiceRouge, false}} << QList<int>{} << Combinaison{};
}

void TestPartie::depots()
{
    QFETCH(QList<Depot>, depots);
    QFETCH(QList<int>, doublesClics);
    QFETCH(Combinaison, attendue);

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    for (const Depot& depot : depots) {
        Combinaison apres = CombinaisonJouee;
        if (depot.accepte)
            apres[static_cast<std::size_t>(depot.colonne)] = depot.couleur;
        QCOMPARE(Deposer(plateau, depot.couleur, depot.ligne, depot.colonne), depot.accepte);
        QCOMPARE(CombinaisonJouee, apres);
    }
    for (const int couleur : doublesClics)
        DoubleCliquer(plateau, couleur);
    QCOMPARE(CombinaisonJouee, attendue);
    QCOMPARE(Montre(plateau, 0), attendue);
    for (const Depot& depot : depots) {
        if (depot.ligne != 0)
            QCOMPARE(Montre(plateau, depot.ligne), Combinaison{});
    }
}

void TestPartie::sourceEtrangereRefusee_data()
{
    QTest::addColumn<QString>("typeMime");
    QTest::addColumn<QByteArray>("donnees");

    QTest::newRow("du texte") << "text/plain" << QByteArray("2");
    QTest::newRow("des fichiers") << "text/uri-list" << QByteArray("file:///etc/passwd\r\n");
    QTest::newRow("le type de nos boules, d'ailleurs") << "application/x-quelorin-boule" << QByteArray("2");
    QTest::newRow("une image") << "image/png" << QByteArray("\x89PNG");
}

void TestPartie::sourceEtrangereRefusee()
{
    QFETCH(QString, typeMime);
    QFETCH(QByteArray, donnees);

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    QLabel* cible = Alveole(0, 1);
    const QImage avant = cible->pixmap().toImage();

    // Venu d'une autre application : pas de source dans ce programme.
    QMimeData mime;
    mime.setData(typeMime, donnees);
    const QPoint point(15, 15);
    QDragEnterEvent entree(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &entree);
    QVERIFY(!entree.isAccepted());
    QDragMoveEvent deplacement(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &deplacement);
    QVERIFY(!deplacement.isAccepted());
    QDropEvent depot(point, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cible, &depot);
    QVERIFY(!depot.isAccepted());

    QVERIFY(CombinaisonJouee == Combinaison{});
    QCOMPARE(cible->pixmap().toImage(), avant);

    // Un contrôle du plateau qui n'est pas une boule de la palette ne se dépose pas non plus.
    bool Accept = true;
    plateau.MyDragOver(cible, plateau.findChild<QWidget*>(QStringLiteral("BtOk")), Accept);
    QVERIFY(!Accept);
    plateau.MyDragOver(cible, Alveole(0, 0), Accept);
    QVERIFY(!Accept);
    plateau.MyDragDrop(cible, Alveole(0, 0));
    QVERIFY(CombinaisonJouee == Combinaison{});
}

void TestPartie::evenementsDeGlisserSurLaLigneCourante()
{
    // Un glisser sans source n'est jamais accepté, même sur la ligne courante,
    // et une ligne autre que la courante refuse tout, source ou non.
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    for (const int ligne : {0, 1}) {
        bool Accept = true;
        plateau.MyDragOver(Alveole(ligne, 0), nullptr, Accept);
        QVERIFY(!Accept);
        plateau.MyDragOver(Alveole(ligne, 0), plateau.BouleDePalette(IndiceGris), Accept);
        QCOMPARE(Accept, ligne == 0);
    }
}

void TestPartie::rienNeSePoseApresLaPartie_data()
{
    QTest::addColumn<bool>("gagnee");
    QTest::newRow("après une victoire") << true;
    QTest::newRow("après une défaite") << false;
}

void TestPartie::rienNeSePoseApresLaPartie()
{
    QFETCH(bool, gagnee);

    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    if (gagnee) {
        Remplir(plateau, Cachee);
        plateau.btOkClick();
    } else {
        Perdre(plateau);
    }
    QVERIFY(!JeuCommence);
    // La boîte de fin fermée : le plateau, figé sous elle, reçoit de nouveau les
    // gestes ; c'est le plateau qui les refuse, pas la boîte qui les mange.
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QVERIFY(PlateauRendu(plateau));
    const int ligne = LigneCourante;
    const Combinaison avant = Montre(plateau, ligne);
    const Combinaison jouee = CombinaisonJouee;

    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice) {
        DoubleCliquer(plateau, indice);
        for (int c = 0; c < NbAlveoles; ++c)
            QVERIFY(!Deposer(plateau, indice, ligne, c));
    }
    QCOMPARE(Montre(plateau, ligne), avant);
    QCOMPARE(CombinaisonJouee, jouee);
    QCOMPARE(repondeur.textes.size(), 1);
}

void TestPartie::okLigneIncomplete()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    for (const std::int32_t couleur : {IndiceGris, IndiceGris, IndiceGris, IndiceGris})
        DoubleCliquer(plateau, couleur);

    plateau.btOkClick();
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QCOMPARE(repondeur.textes[0], QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne"));
    QCOMPARE(repondeur.titres[0], QGuiApplication::applicationDisplayName());
    QCOMPARE(repondeur.boutons[0], 1);
    QCOMPARE(LigneCourante, 0);
    QCOMPARE(NumDernPion, 0);
    QVERIFY(Images(plateau, QStringLiteral("ImagePion")).isEmpty());
    QVERIFY(JeuCommence);

    // La même ligne se complète et se valide.
    DoubleCliquer(plateau, IndiceGris);
    plateau.btOkClick();
    QCOMPARE(LigneCourante, 1);
    QCOMPARE(NumDernPion, 1);
}

void TestPartie::okSansBonneCouleur()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    CombinaisonAChercher = Cachee;
    Remplir(plateau, {IndiceGris, IndiceGris, IndiceViolet, IndiceGris, IndiceViolet});
    plateau.btOkClick();

    const QList<QLabel*> pions = Images(plateau, QStringLiteral("ImagePion"));
    QCOMPARE(pions.size(), 1);
    QCOMPARE(pions[0]->objectName(), QStringLiteral("ImagePion0001"));
    QVERIFY(MemeImage(pions[0]->pixmap(), *ImageTiretBlanc));
    QCOMPARE(LigneCourante, 1);
    QVERIFY(CombinaisonJouee == Combinaison{});
    QVERIFY(JeuCommence);
    QCOMPARE(NbCouleursEnPlace, 0);
    QCOMPARE(NbCouleursDeplace, 0);
}

void TestPartie::finDePartie_data()
{
    QTest::addColumn<int>("lignes");             // du plateau
    QTest::addColumn<Combinaison>("avant");      // jouée sur chaque ligne avant la dernière
    QTest::addColumn<int>("nbAvant");
    QTest::addColumn<bool>("gagnee");            // la dernière est la cachée, sinon « avant » encore
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("pions");              // à l'écran quand la boîte s'ouvre

    const Combinaison unBlanc = {IndiceVert, IndiceGris, IndiceGris, IndiceGris, IndiceGris};
    const Combinaison rien = {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris};
    QTest::newRow("victoire au premier coup") << 16 << rien << 0 << true << "Bravo !!! Gagné en 1 coups." << 5;
    // Une bonne couleur mal placée à chaque ligne : un pion blanc par ligne.
    QTest::newRow("défaite à la seizième ligne") << 16 << unBlanc << 15 << false << "Dommage, vous avez perdu." << 16;
    QTest::newRow("défaite à la sixième ligne") << 6 << unBlanc << 5 << false << "Dommage, vous avez perdu." << 6;
    // Quinze tirets, puis les cinq noirs.
    QTest::newRow("victoire sur la dernière ligne") << 16 << rien << 15 << true << "Bravo !!! Gagné en 16 coups." << 20;
}

void TestPartie::finDePartie()
{
    QFETCH(int, lignes);
    QFETCH(Combinaison, avant);
    QFETCH(int, nbAvant);
    QFETCH(bool, gagnee);
    QFETCH(QString, message);
    QFETCH(int, pions);

    TFormPlateau plateau;
    MaxiLigne = lignes;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    // Ce que montre le plateau quand le message s'affiche.
    int pionsALaBoite = -1;
    bool revelationALaBoite = false;
    repondeur.avantReponse = [&] {
        pionsALaBoite = NumDernPion;
        revelationALaBoite = ExtraBoules && Alveole(lignes, 4) != nullptr && Alveole(lignes, 4)->isVisible();
    };
    CombinaisonAChercher = Cachee;
    for (int r = 0; r < nbAvant; ++r)
        Jouer(plateau, avant);
    QVERIFY(JeuCommence);
    Jouer(plateau, gagnee ? Cachee : avant);

    QTRY_COMPARE(repondeur.textes.size(), 1);
    QCOMPARE(repondeur.textes[0], message);
    QCOMPARE(repondeur.titres[0], QGuiApplication::applicationDisplayName());
    QCOMPARE(repondeur.boutons[0], 1);
    QCOMPARE(pionsALaBoite, pions);
    QCOMPARE(revelationALaBoite, !gagnee);
    QVERIFY(!JeuCommence);
    // Gagné, la ligne courante reste la gagnante ; perdu, elle passe sous la dernière.
    QCOMPARE(LigneCourante, gagnee ? nbAvant : lignes);
    QCOMPARE(CombinaisonJouee, gagnee ? Cachee : Combinaison{});
    QCOMPARE(ExtraBoules, !gagnee);
    if (gagnee) {
        QVERIFY(Alveole(lignes, 0) == nullptr);
        const QList<QLabel*> derniers = Images(plateau, QString::asprintf("ImagePion%02d", nbAvant));
        QCOMPARE(derniers.size(), NbAlveoles);
        for (QLabel* pion : derniers)
            QVERIFY(MemeImage(pion->pixmap(), *ImagePionNoir));
    } else {
        QCOMPARE(Alveole(lignes, 0)->y(), 10 + 35 * lignes);
        QCOMPARE(Images(plateau, QStringLiteral("ImagePion")).last()->objectName(),
                 QString::asprintf("ImagePion%02d01", lignes - 1));
    }

    // Un autre Ok ne fait rien : un message demandé s'ouvrirait ici, à la remise
    // de l'appel différé.
    QVERIFY(PlateauRendu(plateau));
    plateau.btOkClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCOMPARE(repondeur.textes.size(), 1);
    QCOMPARE(NumDernPion, pions);
}

void TestPartie::okHorsPartieNeFaitRien()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    JeuCommence = false;
    plateau.btOkClick(); // ligne vide : aucun message hors partie
    // La boîte s'ouvrirait à la remise d'un appel différé, à qui qu'il soit adressé.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QVERIFY(repondeur.textes.isEmpty());
    QCOMPARE(NumDernPion, 0);
}

void TestPartie::nouvellePartie_data()
{
    QTest::addColumn<QString>("etat");
    QTest::newRow("au milieu d'une partie") << "en cours";
    QTest::newRow("après une victoire") << "gagnée";
    QTest::newRow("après une défaite") << "perdue";
}

void TestPartie::nouvellePartie()
{
    QFETCH(QString, etat);

    TFormPlateau plateau;
    MaxiLigne = 8;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    const QList<QLabel*> grille = Images(plateau, QStringLiteral("ImageLogement"));
    CombinaisonAChercher = Cachee;
    if (etat == QLatin1String("en cours")) {
        for (int r = 0; r < 3; ++r) {
            Remplir(plateau, {IndiceVert, IndiceGris, IndiceGris, IndiceRouge, IndiceGris});
            plateau.btOkClick();
        }
        DoubleCliquer(plateau, IndiceBleu);
    } else if (etat == QStringLiteral("gagnée")) {
        Remplir(plateau, LigneSansBonneCouleur());
        plateau.btOkClick();
        Remplir(plateau, Cachee);
        plateau.btOkClick();
        QVERIFY(!JeuCommence && !ExtraBoules && LigneCourante == 1);
    } else {
        Perdre(plateau);
    }

    CombinaisonAChercher = {}; // un tirage neuf remplacera cette valeur impossible
    plateau.btNouveauClick();

    QVERIFY(JeuCommence);
    QCOMPARE(LigneCourante, 0);
    QVERIFY(CombinaisonJouee == Combinaison{});
    QVERIFY(std::all_of(CombinaisonAChercher.begin(), CombinaisonAChercher.end(),
                        [](std::int32_t c) { return c >= IndiceGris && c <= IndiceOrange; }));
    QCOMPARE(NumDernPion, 0);
    QVERIFY(!ExtraBoules);
    QVERIFY(Images(plateau, QStringLiteral("ImagePion")).isEmpty());
    // La même grille, toute vide.
    QCOMPARE(Images(plateau, QStringLiteral("ImageLogement")), grille);
    for (QLabel* alveole : grille)
        QVERIFY(MemeImage(alveole->pixmap(), *ImageAlveole));
    const QImage image = plateau.grab().toImage();
    QCOMPARE(image.pixelColor(100, 7), QColor(Qt::white));
    QCOMPARE(image.pixelColor(100, 42), QColor(Qt::white));
    QVERIFY(image.pixelColor(100, 77) != QColor(Qt::white));
}

void TestPartie::rienNeSAccumule()
{
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    const int base = NbImages(plateau); // palette et alvéoles
    QCOMPARE(base, 6 + 6 * 5);

    for (int tour = 0; tour < 30; ++tour) {
        switch (tour % 3) {
        case 0:
            Perdre(plateau);
            QCOMPARE(NbImages(plateau), base + 6 + 5);
            break;
        case 1:
            Remplir(plateau, CombinaisonAChercher);
            plateau.btOkClick();
            QCOMPARE(NbImages(plateau), base + 5);
            break;
        default:
            Remplir(plateau, LigneSansBonneCouleur());
            plateau.btOkClick();
            QCOMPARE(NbImages(plateau), base + 1);
            break;
        }
        QVERIFY(PlateauRendu(plateau)); // la boîte de fin, s'il y en a une
        plateau.btNouveauClick();
        plateau.btNouveauClick();
        QCOMPARE(NbImages(plateau), base);
    }
    QTRY_COMPARE(repondeur.textes.size(), 20);
}

QTEST_MAIN(TestPartie)
#include "tst_partie.moc"

// Fenêtre du plateau : disposition, réserves d'images, grille, pions, contour, sortie.
#include "outils_test.h"

#include <QImage>
#include <QSignalSpy>
#include <QToolButton>

class TestPlateau : public QObject
{
    Q_OBJECT

private slots:
    void fenetre();
    void controles_data();
    void controles();
    void ressources_data();
    void ressources();
    void grille_data();
    void grille();
    void peinturesSuivantesNeConstruisentRien();
    void pions_data();
    void pions();
    void contourSuitLaLigneCourante();
    void revelation_data();
    void revelation();
    void quitterLibereChaqueImageUneFois();
    void fermetureParLaFenetre_data();
    void fermetureParLaFenetre();
};

void TestPlateau::fenetre()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    QCOMPARE(plateau.objectName(), QStringLiteral("FormPlateau"));
    QCOMPARE(plateau.windowTitle(), QStringLiteral("Le Quelorin"));
    QCOMPARE(plateau.size(), QSize(336, 716));
    QCOMPARE(plateau.pos(), QPoint(575, 116));
    // Le fond, là où rien n'est posé.
    const QImage image = plateau.grab().toImage();
    QCOMPARE(image.pixelColor(320, 300), QColor(12, 88, 12));
    QCOMPARE(image.pixelColor(5, 700), QColor(12, 88, 12));
}

void TestPlateau::controles_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("bulle");

    QTest::newRow("boule grise") << "ImageBouleGrise" << QRect(40, 664, 30, 30) << "";
    QTest::newRow("boule rouge") << "ImageBouleRouge" << QRect(88, 664, 30, 30) << "";
    QTest::newRow("boule verte") << "ImageBouleVerte" << QRect(136, 664, 30, 30) << "";
    QTest::newRow("boule bleue") << "ImageBouleBleue" << QRect(184, 664, 30, 30) << "";
    QTest::newRow("boule violette") << "ImageBouleViolette" << QRect(232, 664, 30, 30) << "";
    QTest::newRow("boule orange") << "ImageBouleOrange" << QRect(280, 664, 30, 30) << "";
    QTest::newRow("Ok") << "BtOk" << QRect(253, 560, 28, 28) << "Ok";
    QTest::newRow("nouvelle partie") << "BtNouveau" << QRect(216, 592, 28, 28) << "Nouvelle partie";
    QTest::newRow("quitter") << "BtQuitter" << QRect(288, 592, 28, 28) << "Quitter";
    QTest::newRow("aide") << "BtAide" << QRect(253, 624, 28, 28) << "Aide";
}

void TestPlateau::controles()
{
    QFETCH(QString, nom);
    QFETCH(QRect, place);
    QFETCH(QString, bulle);

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    auto* controle = plateau.findChild<QWidget*>(nom);
    QVERIFY(controle != nullptr);
    QCOMPARE(controle->geometry(), place);
    QCOMPARE(controle->toolTip(), bulle);
    if (auto* image = qobject_cast<QLabel*>(controle)) {
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), QSize(30, 30));
        QVERIFY(image->pixmap().hasAlphaChannel());
    } else {
        // Les boutons reçoivent leur image à la construction de la grille.
        auto* bouton = qobject_cast<QToolButton*>(controle);
        QVERIFY(bouton != nullptr);
        QVERIFY(!bouton->icon().isNull());
        QCOMPARE(bouton->iconSize(), QSize(28, 28));
    }
}

void TestPlateau::ressources_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QSize>("taille");
    QTest::addColumn<bool>("opaque");

    QTest::newRow("alvéole") << "ALVEOLEPLATEAU" << QSize(30, 30) << false;
    QTest::newRow("pion blanc") << "PIONBLANC" << QSize(16, 16) << false;
    QTest::newRow("pion noir") << "PIONNOIR" << QSize(16, 16) << false;
    QTest::newRow("tiret blanc") << "TIRETBLANC" << QSize(15, 4) << true;
    QTest::newRow("bouton nouveau") << "BOUTONNOUVEAU28" << QSize(28, 28) << true;
    QTest::newRow("bouton ok") << "BOUTONOK28" << QSize(28, 28) << true;
    QTest::newRow("bouton quitter") << "BOUTONQUITTER28" << QSize(28, 28) << true;
    QTest::newRow("bouton aide") << "BOUTONAIDE28" << QSize(28, 28) << true;
}

void TestPlateau::ressources()
{
    QFETCH(QString, nom);
    QFETCH(QSize, taille);
    QFETCH(bool, opaque);

    for (const auto& [suffixe, facteur] : {std::pair{QString(), 1}, std::pair{QStringLiteral("@2x"), 2}}) {
        const QImage image(QStringLiteral(":/") + nom + suffixe);
        QVERIFY2(!image.isNull(), qPrintable(nom + suffixe));
        QCOMPARE(image.size(), taille * facteur);
        QVERIFY(image.hasAlphaChannel());
        // Opaque : pas un pixel transparent ; sinon : des coins transparents autour du dessin.
        bool toutOpaque = true;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                toutOpaque = toutOpaque && image.pixelColor(x, y).alpha() == 255;
        }
        QCOMPARE(toutOpaque, opaque);
        if (!opaque)
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }
}

void TestPlateau::grille_data()
{
    QTest::addColumn<int>("lignes");
    QTest::newRow("seize lignes") << 16;
    QTest::newRow("six lignes") << 6;
}

void TestPlateau::grille()
{
    QFETCH(int, lignes);

    TFormPlateau plateau;
    MaxiLigne = lignes;
    QVERIFY(Montrer(plateau));

    const QList<QLabel*> alveoles = Images(plateau, QStringLiteral("ImageLogement"));
    QCOMPARE(alveoles.size(), lignes * NbAlveoles);
    const QImage vide = ImageAlveole->toImage();
    for (int r = 0; r < lignes; ++r) {
        for (int c = 0; c < NbAlveoles; ++c) {
            QLabel* alveole = Alveole(r, c);
            QVERIFY(alveole != nullptr);
            QCOMPARE(alveole->objectName(), QString::asprintf("ImageLogement%02d%02d", r, c));
            QCOMPARE(alveole->geometry(), QRect(15 + 35 * c, 10 + 35 * r, 30, 30));
            QVERIFY(alveole->isVisible());
            QVERIFY(alveole->acceptDrops());
            QCOMPARE(alveole->pixmap().toImage(), vide);
        }
    }
    QVERIFY(Alveole(lignes, 0) == nullptr);
    QVERIFY(!ExtraBoules);
    QCOMPARE(NumDernPion, 0);
}

void TestPlateau::peinturesSuivantesNeConstruisentRien()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    const QList<QLabel*> avant = Images(plateau, QStringLiteral("ImageLogement"));

    plateau.repaint();
    plateau.resize(400, 800);
    plateau.hide();
    plateau.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plateau));
    QCoreApplication::processEvents();

    QCOMPARE(Images(plateau, QStringLiteral("ImageLogement")), avant);
}

void TestPlateau::pions_data()
{
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("noirs");
    QTest::addColumn<int>("blancs");

    QTest::newRow("le tiret seul pour 0/0") << 0 << 0 << 0;
    QTest::newRow("deux noirs un blanc, ligne 12") << 12 << 2 << 1;
    QTest::newRow("cinq noirs") << 3 << 5 << 0;
    QTest::newRow("quatre blancs, dernière ligne") << 15 << 0 << 4;
    QTest::newRow("un noir quatre blancs") << 9 << 1 << 4;
}

void TestPlateau::pions()
{
    QFETCH(int, ligne);
    QFETCH(int, noirs);
    QFETCH(int, blancs);

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    LigneCourante = ligne;
    plateau.AffichePions(noirs, blancs);

    const QList<QLabel*> pions = Images(plateau, QStringLiteral("ImagePion"));
    if (noirs + blancs == 0) {
        QCOMPARE(pions.size(), 1);
        QCOMPARE(NumDernPion, 1);
        QCOMPARE(pions[0]->objectName(), QString::asprintf("ImagePion%02d01", ligne));
        QCOMPARE(pions[0]->geometry(), QRect(200, 27 + 35 * ligne, 15, 4));
        QVERIFY(MemeImage(pions[0]->pixmap(), *ImageTiretBlanc));
        QVERIFY(ImagePion[1] == pions[0]);
        return;
    }
    QCOMPARE(pions.size(), noirs + blancs);
    QCOMPARE(NumDernPion, noirs + blancs);
    for (int j = 0; j < noirs + blancs; ++j) {
        QLabel* pion = pions[j];
        QCOMPARE(pion->objectName(), QString::asprintf("ImagePion%02d%02d", ligne, j + 1));
        QCOMPARE(pion->geometry(), QRect(200 + 20 * j, 20 + 35 * ligne, 16, 16));
        // Les noirs d'abord, depuis la gauche, puis les blancs.
        QVERIFY(MemeImage(pion->pixmap(), j < noirs ? *ImagePionNoir : *ImagePionBlanc));
        QVERIFY(ImagePion[static_cast<std::size_t>(j + 1)] == pion);
    }
}

void TestPlateau::contourSuitLaLigneCourante()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    const auto blanc = [&](int x, int y) { return plateau.grab().toImage().pixelColor(x, y) == QColor(Qt::white); };

    // Ligne 0 : de (12, 7) à (190, 42).
    QVERIFY(blanc(12, 7) && blanc(190, 7) && blanc(12, 42) && blanc(190, 42) && blanc(100, 7) && blanc(12, 25));
    QVERIFY(!blanc(11, 25) && !blanc(191, 25) && !blanc(100, 77));

    RepondeurBoites repondeur;
    Remplir(plateau, LigneSansBonneCouleur());
    plateau.btOkClick();
    QCOMPARE(LigneCourante, 1);
    QVERIFY(!blanc(100, 7));
    QVERIFY(blanc(100, 42) && blanc(100, 77) && blanc(12, 60) && blanc(190, 60));
}

void TestPlateau::revelation_data()
{
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("haut");
    QTest::newRow("seize lignes : en 570") << 16 << 570;
    QTest::newRow("six lignes : en 220") << 6 << 220;
}

void TestPlateau::revelation()
{
    QFETCH(int, lignes);
    QFETCH(int, haut);

    TFormPlateau plateau;
    MaxiLigne = lignes;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    for (int r = 0; r < lignes; ++r) {
        Remplir(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
        plateau.btOkClick();
    }
    QCOMPARE(LigneCourante, lignes);
    QVERIFY(ExtraBoules);
    for (int k = 0; k < NbAlveoles; ++k) {
        QLabel* boule = Alveole(lignes, k);
        QVERIFY(boule != nullptr);
        QCOMPARE(boule->objectName(), QString::asprintf("ImageLogement%02d%02d", lignes, k));
        QCOMPARE(boule->geometry(), QRect(15 + 35 * k, haut, 30, 30));
        QVERIFY(boule->isVisible());
        QVERIFY(MemeImage(boule->pixmap(), plateau.BouleDePalette(CombinaisonAChercher[k])->pixmap()));
    }
    // Après la défaite, le contour reste autour de la dernière ligne jouable.
    const QImage image = plateau.grab().toImage();
    QCOMPARE(image.pixelColor(100, 7 + 35 * (lignes - 1)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(100, 42 + 35 * (lignes - 1)), QColor(Qt::white));
    QVERIFY(image.pixelColor(100, 42 + 35 * lignes) != QColor(Qt::white));
    QTRY_COMPARE(repondeur.textes.size(), 1);
}

void TestPlateau::quitterLibereChaqueImageUneFois()
{
    auto plateau = std::make_unique<TFormPlateau>();
    MaxiLigne = 6;
    QVERIFY(Montrer(*plateau));
    RepondeurBoites repondeur;
    // Des pions et la combinaison révélée, pour que tout ce qui se libère existe.
    for (int r = 0; r < 6; ++r) {
        Remplir(*plateau, LigneSansBonneCouleur());
        plateau->btOkClick();
    }
    QVERIFY(ExtraBoules);

    QList<QLabel*> images = Images(*plateau, QStringLiteral("ImageLogement")) + Images(*plateau, QStringLiteral("ImagePion"));
    QCOMPARE(images.size(), 6 * 5 + 5 + 6);
    QHash<QObject*, int> destructions;
    for (QLabel* image : images)
        connect(image, &QObject::destroyed, this, [&destructions](QObject* objet) { ++destructions[objet]; });

    plateau->btQuitterClick();
    QVERIFY(!plateau->isVisible());
    // La boîte de la défaite, demandée juste avant, ne s'ouvre plus.
    QTest::qWait(50);
    QCOMPARE(repondeur.textes.size(), 0);
    QCOMPARE(destructions.size(), images.size());
    // La fenêtre détruite ensuite ne relâche rien une seconde fois.
    plateau.reset();
    QCOMPARE(destructions.size(), images.size());
    for (auto it = destructions.cbegin(); it != destructions.cend(); ++it)
        QCOMPARE(it.value(), 1);
    QVERIFY(std::all_of(ImageLogement.begin(), ImageLogement.end(), [](const auto& p) { return p.isNull(); }));
    QVERIFY(std::all_of(ImagePion.begin(), ImagePion.end(), [](const auto& p) { return p.isNull(); }));
    QVERIFY(!ImageAlveole && !ImagePionBlanc && !ImagePionNoir && !ImageTiretBlanc);
    QVERIFY(!ImageBtNouveau && !ImageBtOk && !ImageBtQuitter && !ImageBtAide);
}

void TestPlateau::fermetureParLaFenetre_data()
{
    QTest::addColumn<QString>("etat");
    QTest::newRow("une boule posée") << "posee";
    QTest::newRow("une boîte demandée, pas encore ouverte") << "boite";
    QTest::newRow("partie gagnée, sa boîte fermée") << "gagnee";
}

void TestPlateau::fermetureParLaFenetre()
{
    // La case de fermeture ferme tout de suite, dans tout état : rien ne s'ouvre plus
    // ensuite, rien ne change de la partie, et les images, que Quitter seul libère
    // d'avance, partent avec la fenêtre.
    QFETCH(QString, etat);

    auto plateau = std::make_unique<TFormPlateau>();
    QVERIFY(Montrer(*plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    DoubleCliquer(*plateau, IndiceRouge);
    if (etat == QLatin1String("boite")) {
        plateau->btOkClick(); // « Vous devez remplir… », remise à la boucle d'événements
    } else if (etat == QLatin1String("gagnee")) {
        for (const std::int32_t couleur : {IndiceVert, IndiceBleu, IndiceVert, IndiceOrange})
            DoubleCliquer(*plateau, couleur);
        plateau->btOkClick();
        QTRY_COMPARE(repondeur.textes.size(), 1);
        QVERIFY(PlateauRendu(*plateau));
    }
    const qsizetype boites = repondeur.textes.size();
    const Combinaison jouee = CombinaisonJouee;
    const bool enCours = JeuCommence;

    QVERIFY(plateau->close());
    QVERIFY(!plateau->isVisible());
    QTest::qWait(50); // ce qui attendait dans la file passe, le répondeur guette
    QCOMPARE(repondeur.textes.size(), boites);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(CombinaisonJouee, jouee);
    QCOMPARE(JeuCommence, enCours);
    QCOMPARE(LigneCourante, 0);
    QVERIFY(ImageAlveole.has_value());
    QCOMPARE(Images(*plateau, QStringLiteral("ImageLogement")).size(), DfltMaxiLigne * NbAlveoles);
    plateau.reset();
    QVERIFY(std::all_of(ImageLogement.begin(), ImageLogement.end(), [](const auto& p) { return p.isNull(); }));
    QVERIFY(!ImageAlveole);
}

QTEST_MAIN(TestPlateau)
#include "tst_plateau.moc"

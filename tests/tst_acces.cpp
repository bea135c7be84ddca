// Jouer sans souris : raccourcis clavier, et ce que voit un lecteur d'écran.
#include "outils_test.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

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

} // namespace

class TestAcces : public QObject
{
    Q_OBJECT

private slots:
    void touchesDesCouleurs_data();
    void touchesDesCouleurs();
    void entreeValide_data();
    void entreeValide();
    void nouvellePartieEtQuitter();
    void fUnOuvreLAide();
    void aideAuClavier_data();
    void aideAuClavier();
    void partieEntiereAuClavier();
    void focusVisible();

    void nomsEtRoles_data();
    void nomsEtRoles();
    void alveolesSuiventLaPartie();
    void pionsEtRevelation();
    void changementsAnnonces();
    void boiteDAide();
};

void TestAcces::touchesDesCouleurs_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<int>("modificateurs");
    QTest::addColumn<int>("couleur");

    QTest::newRow("1 : grise") << int(Qt::Key_1) << int(Qt::NoModifier) << int(IndiceGris);
    QTest::newRow("6 : orange") << int(Qt::Key_6) << int(Qt::NoModifier) << int(IndiceOrange);
    QTest::newRow("3 du pavé numérique : verte") << int(Qt::Key_3) << int(Qt::KeypadModifier) << int(IndiceVert);
    QTest::newRow("5 du pavé numérique : violette") << int(Qt::Key_5) << int(Qt::KeypadModifier) << int(IndiceViolet);
    QTest::newRow("é, le 2 d'un clavier AZERTY : rouge") << int(Qt::Key_Eacute) << int(Qt::NoModifier) << int(IndiceRouge);
    QTest::newRow("', le 4 d'un clavier AZERTY : bleue") << int(Qt::Key_Apostrophe) << int(Qt::NoModifier) << int(IndiceBleu);
}

void TestAcces::touchesDesCouleurs()
{
    QFETCH(int, touche);
    QFETCH(int, modificateurs);
    QFETCH(int, couleur);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    // Une boule déjà posée : la touche remplit la suivante, comme un double-clic.
    DoubleCliquer(plateau, IndiceGris);
    QTest::keyClick(&plateau, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    QVERIFY(CombinaisonJouee == Combinaison({IndiceGris, couleur, IndiceVide, IndiceVide, IndiceVide}));
    QVERIFY(MemeImage(Alveole(0, 1)->pixmap(), plateau.BouleDePalette(couleur)->pixmap()));
    QCOMPARE(IndiceImageCliquee, couleur);

    // Le focus sur un bouton ne change rien.
    plateau.findChild<QToolButton*>(QStringLiteral("BtAide"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
    QCOMPARE(CombinaisonJouee[2], couleur);
}

void TestAcces::entreeValide_data()
{
    QTest::addColumn<int>("touche");
    QTest::newRow("Entrée") << int(Qt::Key_Return);
    QTest::newRow("Entrée du pavé numérique") << int(Qt::Key_Enter);
}

void TestAcces::entreeValide()
{
    QFETCH(int, touche);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = Cachee;
    Remplir(plateau, {IndiceRouge, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    const Qt::KeyboardModifiers modificateurs = touche == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(&plateau, Qt::Key(touche), modificateurs);
    QCOMPARE(LigneCourante, 1);
    QCOMPARE(NumDernPion, 1);
}

void TestAcces::nouvellePartieEtQuitter()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    Remplir(plateau, LigneSansBonneCouleur());
    QTest::keyClick(&plateau, Qt::Key_Return);
    QCOMPARE(LigneCourante, 1);

    QTest::keyClick(&plateau, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(LigneCourante, 0);
    QCOMPARE(NumDernPion, 0);

    QTest::keyClick(&plateau, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!plateau.isVisible());
    QVERIFY(!ImageAlveole);
}

void TestAcces::fUnOuvreLAide()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    bool ouverte = false;
    QTimer::singleShot(0, &plateau, [&] {
        QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        auto* feuille = qobject_cast<TFeuilleAide*>(QApplication::activeModalWidget());
        ouverte = feuille != nullptr;
        if (feuille != nullptr)
            feuille->reject();
    });
    QTest::keyClick(&plateau, Qt::Key_F1);
    QVERIFY(ouverte);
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
        // Tabulation jusqu'au champ, saisie, puis la touche, comme au clavier.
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

    Perdre(plateau);
    QCOMPARE(NomAccessible(Alveole(6, 0)), QStringLiteral("Combinaison cachée, alvéole 1 : rouge"));
    QCOMPARE(NomAccessible(Alveole(6, 4)), QStringLiteral("Combinaison cachée, alvéole 5 : orange"));
    QTRY_COMPARE(repondeur.textes.size(), 1);
}

void TestAcces::changementsAnnonces()
{
    // La description de la fenêtre porte le dernier changement de la partie.
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    CombinaisonAChercher = Cachee;
    const auto annonce = [&] {
        QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(&plateau);
        return interface != nullptr ? interface->text(QAccessible::Description) : QStringLiteral("<aucune interface>");
    };

    DoubleCliquer(plateau, IndiceVert);
    QCOMPARE(annonce(), QStringLiteral("Ligne 1, alvéole 1 : verte"));
    for (int n = 0; n < 4; ++n)
        DoubleCliquer(plateau, IndiceGris);
    QCOMPARE(annonce(), QStringLiteral("Ligne 1, alvéole 5 : grise"));
    plateau.btOkClick();
    QCOMPARE(annonce(), QStringLiteral("Ligne 1 : 1 pion blanc"));
    plateau.btNouveauClick();
    QCOMPARE(annonce(), QStringLiteral("Nouvelle partie"));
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
    // Le champ éditable donne sa valeur pour nom ; son libellé lui est lié.
    auto* champ = feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"));
    QCOMPARE(champ->accessibleName(), QStringLiteral("Nombre maximum de lignes"));
    const auto libelles = QAccessible::queryAccessibleInterface(champ)->relations(QAccessible::Label);
    QCOMPARE(libelles.size(), 1);
    QCOMPARE(libelles[0].first->text(QAccessible::Name), QStringLiteral("Nombre maximum de lignes :"));
}

QTEST_MAIN(TestAcces)
#include "tst_acces.moc"

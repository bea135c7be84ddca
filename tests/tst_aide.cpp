// Boîte d'aide : contenu, choix du nombre de lignes, Ok et Annuler.
#include "outils_test.h"
#include "traduction.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>

// Les formats d'un presse-papiers, et leur contenu.
using Formats = QList<QPair<QString, QByteArray>>;
Q_DECLARE_METATYPE(Formats)

namespace {

QComboBox* Champ(TFeuilleAide& feuille)
{
    return feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"));
}

void Cliquer(TFeuilleAide& feuille, const char* nom)
{
    feuille.findChild<QPushButton*>(QLatin1String(nom))->click();
}

// Choisit un nombre de lignes et confirme.
void Choisir(TFormPlateau& plateau, const QString& saisie)
{
    QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) {
        Champ(feuille)->setCurrentText(saisie);
        Cliquer(feuille, "BtOk");
    }));
    QVERIFY(QTest::qWaitFor([] { return !PremierAffichage; }));
}

// Une partie entamée : deux lignes jouées, une boule posée.
void Entamer(TFormPlateau& plateau)
{
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    for (int r = 0; r < 2; ++r) {
        Remplir(plateau, {IndiceVert, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
        plateau.btOkClick();
    }
    DoubleCliquer(plateau, IndiceBleu);
}

} // namespace

class TestAide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fenetre();
    void controles_data();
    void controles();
    void hauteurDonnee_data();
    void hauteurDonnee();
    void texteDAide();
    void ouvertureMontreLesLignesActuelles();
    void sansOkRienNeChange_data();
    void sansOkRienNeChange();
    void saisieValidee_data();
    void saisieValidee();
    void flechesDuChamp_data();
    void flechesDuChamp();
    void menusContextuelsEnFrancais_data();
    void menusContextuelsEnFrancais();
    void collerDansLesRegles_data();
    void collerDansLesRegles();
};

void TestAide::initTestCase()
{
    // Comme le programme, avant toute fenêtre.
    QVERIFY2(TraduireQt(*qApp), "qtbase_fr.qm introuvable (paquet qt6-translations-l10n)");
}

void TestAide::fenetre()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) {
        QCOMPARE(feuille.windowTitle(), QStringLiteral("Aide"));
        QCOMPARE(feuille.size(), QSize(369, 349));
        // Sur le plateau, et tout entière dans l'écran.
        QVERIFY(plateau.frameGeometry().contains(feuille.frameGeometry().center()));
        QVERIFY(feuille.screen()->availableGeometry().contains(feuille.frameGeometry()));
        QVERIFY(feuille.isModal());
        QCOMPARE(feuille.parentWidget(), &plateau);
        // Ordre de tabulation : le texte, le champ, Ok, Annuler.
        QWidget* suivant = feuille.findChild<QWidget*>(QStringLiteral("Memo1"));
        for (const char* nom : {"txtNbMaxLignes", "BtOk", "btAnnul"}) {
            suivant = suivant->nextInFocusChain();
            while (suivant->parentWidget() != &feuille || suivant->focusPolicy() == Qt::NoFocus)
                suivant = suivant->nextInFocusChain();
            QCOMPARE(suivant->objectName(), QLatin1String(nom));
        }
    }));
    // La boîte est libérée une fois la commande terminée.
    QVERIFY(plateau.findChildren<TFeuilleAide*>().isEmpty());
}

void TestAide::controles_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("texte");

    QTest::newRow("logo") << "MonIcone" << QRect(18, 12, 44, 44) << "";
    QTest::newRow("texte d'aide") << "Memo1" << QRect(29, 64, 307, 232) << "";
    QTest::newRow("titre") << "Label1" << QRect(88, 12, 203, 45) << "QUELORIN";
    QTest::newRow("libellé") << "Label2" << QRect(16, 314, 158, 15) << "Nombre maximum de lignes :";
    QTest::newRow("champ") << "txtNbMaxLignes" << QRect(184, 312, 48, 23) << "16";
    QTest::newRow("Ok") << "BtOk" << QRect(240, 312, 38, 25) << "Ok";
    QTest::newRow("Annuler") << "btAnnul" << QRect(288, 312, 62, 25) << "Annuler";
}

void TestAide::controles()
{
    QFETCH(QString, nom);
    QFETCH(QRect, place);
    QFETCH(QString, texte);

    TFeuilleAide feuille;
    auto* controle = feuille.findChild<QWidget*>(nom);
    QVERIFY(controle != nullptr);
    QCOMPARE(controle->geometry(), place);
    if (auto* libelle = qobject_cast<QLabel*>(controle)) {
        QCOMPARE(libelle->text(), texte);
        // Le texte tient dans sa place, quelle que soit la police du système.
        QVERIFY(QFontMetrics(libelle->font()).horizontalAdvance(libelle->text()) <= libelle->width());
        if (nom == QLatin1String("MonIcone"))
            QCOMPARE(libelle->pixmap().deviceIndependentSize().toSize(), QSize(44, 44));
        if (nom == QLatin1String("Label1"))
            QCOMPARE(libelle->font().pixelSize(), 32);
    } else if (auto* bouton = qobject_cast<QPushButton*>(controle)) {
        QCOMPARE(bouton->text(), texte);
    } else if (auto* champ = qobject_cast<QComboBox*>(controle)) {
        QVERIFY(champ->isEditable());
        QCOMPARE(champ->currentText(), texte);
        QStringList elements;
        for (int i = 0; i < champ->count(); ++i)
            elements << champ->itemText(i);
        QCOMPARE(elements, QStringList({"6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}));
    }
}

void TestAide::hauteurDonnee_data()
{
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("hauteurRegles");
    QTest::addColumn<int>("hautDuBas"); // de BtOk ; les autres contrôles du bas suivent d'autant

    QTest::newRow("à la hauteur du formulaire : chaque contrôle à sa place") << 349 << 232 << 312;
    QTest::newRow("plus haute : rien ne bouge") << 420 << 232 << 312;
    QTest::newRow("300 de haut : les règles raccourcissent d'autant") << 300 << 183 << 263;
    QTest::newRow("au minimum : quatre lignes de règles") << 181 << 64 << 144;
    QTest::newRow("plus basse encore : les règles ne rapetissent plus") << 150 << 64 << 144;
}

// Posée sur un petit écran, l'aide reçoit moins que sa hauteur ; de nouveau
// grande, elle rend à chaque contrôle sa place.
void TestAide::hauteurDonnee()
{
    QFETCH(int, hauteur);
    QFETCH(int, hauteurRegles);
    QFETCH(int, hautDuBas);

    TFeuilleAide feuille;
    feuille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&feuille));
    QCOMPARE(feuille.minimumSizeHint(), QSize(369, 181));
    feuille.resize(369, 200);
    feuille.resize(369, hauteur);
    auto* regles = feuille.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QCOMPARE(regles->geometry(), QRect(29, 64, 307, hauteurRegles));
    QCOMPARE(regles->verticalScrollBarPolicy(), hauteurRegles < 232 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const int enTrop = 312 - hautDuBas;
    QCOMPARE(feuille.findChild<QWidget*>(QStringLiteral("Label2"))->y(), 314 - enTrop);
    QCOMPARE(feuille.findChild<QWidget*>(QStringLiteral("txtNbMaxLignes"))->y(), 312 - enTrop);
    QCOMPARE(feuille.findChild<QWidget*>(QStringLiteral("BtOk"))->y(), hautDuBas);
    const QWidget* annuler = feuille.findChild<QWidget*>(QStringLiteral("btAnnul"));
    QCOMPARE(annuler->y(), hautDuBas);
    if (hauteur >= feuille.minimumSizeHint().height())
        QVERIFY(annuler->geometry().bottom() < hauteur);
}

void TestAide::texteDAide()
{
    TFeuilleAide feuille;
    auto* memo = feuille.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    const QStringList lignes = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lignes.size(), 10);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!lignes[i].isEmpty());
    QCOMPARE(lignes[3], QString());
    QCOMPARE(lignes[4], QStringLiteral("---------- Quelorin version 1.2.5.3 -------------"));
    QCOMPARE(lignes[5], QStringLiteral("Il faut trouver la bonne combinaison de couleurs. Vous avez 16 essais pour réussir."));
    QCOMPARE(lignes[6], QStringLiteral("Double-cliquez ou faites glisser les boules de couleur vers la ligne du haut dans "
                                       "les 5 alvéoles dans l'ordre que vous voulez. Cliquez sur Ok."));
    QCOMPARE(lignes[7], QStringLiteral("Les pions noirs indiquent le nombre de boules à leur place et les pions blancs "
                                       "indiquent le nombre de boules ok mais mal placées."));
    QCOMPARE(lignes[8], QStringLiteral("Faites un nouvel essai sur la ligne du dessous."));
    QCOMPARE(lignes[9], QStringLiteral("Etc."));
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void TestAide::ouvertureMontreLesLignesActuelles()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    QString montre;
    QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) { montre = Champ(feuille)->currentText(); }));
    QCOMPARE(montre, QStringLiteral("16"));

    Choisir(plateau, QStringLiteral("9"));
    QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) { montre = Champ(feuille)->currentText(); }));
    QCOMPARE(montre, QStringLiteral("9"));
}

void TestAide::sansOkRienNeChange_data()
{
    QTest::addColumn<QString>("facon");
    QTest::newRow("Annuler") << "annuler";
    QTest::newRow("fermeture de la fenêtre") << "fermer";
    QTest::newRow("Échap") << "echap";
}

void TestAide::sansOkRienNeChange()
{
    QFETCH(QString, facon);

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    Entamer(plateau);
    const QList<QLabel*> images = Images(plateau, QStringLiteral("ImageLogement")) + Images(plateau, QStringLiteral("ImagePion"));
    const Combinaison cachee = CombinaisonAChercher;
    const Combinaison jouee = CombinaisonJouee;

    QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) {
        Champ(feuille)->setCurrentText(QStringLiteral("6"));
        if (facon == QLatin1String("annuler"))
            Cliquer(feuille, "btAnnul");
        else if (facon == QLatin1String("fermer"))
            feuille.close();
        else
            QTest::keyClick(&feuille, Qt::Key_Escape);
        QVERIFY(!feuille.isVisible());
    }));

    QCOMPARE(MaxiLigne, 16);
    QCOMPARE(LigneCourante, 2);
    QVERIFY(CombinaisonAChercher == cachee);
    QVERIFY(CombinaisonJouee == jouee);
    QVERIFY(JeuCommence);
    QVERIFY(!PremierAffichage);
    QCOMPARE(Images(plateau, QStringLiteral("ImageLogement")) + Images(plateau, QStringLiteral("ImagePion")), images);
    QVERIFY(plateau.findChildren<TFeuilleAide*>().isEmpty());
}

void TestAide::saisieValidee_data()
{
    // Le plateau a 10 lignes et une partie entamée ; Ok dans l'aide après la saisie.
    QTest::addColumn<QString>("saisie"); // nulle : le champ tel qu'il s'ouvre, « 10 »
    QTest::addColumn<int>("lignes");     // du plateau neuf

    QTest::newRow("8 : huit lignes") << "8" << 8;
    QTest::newRow("Ok sans changement : le même nombre, une nouvelle partie") << QString() << 10;
    QTest::newRow("5") << "5" << 10;
    QTest::newRow("17") << "17" << 10;
    QTest::newRow("vide") << "" << 10;
    QTest::newRow("un mot") << "douze" << 10;
    QTest::newRow("décimal") << "8.5" << 10;
    QTest::newRow("exposant") << "1e1" << 10;
    QTest::newRow("hexadécimal") << "0x10" << 10;
    QTest::newRow("chiffres non latins") << QStringLiteral("\u0669") << 10;
    QTest::newRow("vingt chiffres") << "12345678901234567890" << 10;
}

void TestAide::saisieValidee()
{
    QFETCH(QString, saisie);
    QFETCH(int, lignes);

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    Choisir(plateau, QStringLiteral("10"));
    QCOMPARE(MaxiLigne, 10);
    Entamer(plateau);
    CombinaisonAChercher = {}; // un tirage neuf remplacera cette valeur impossible

    if (saisie.isNull()) {
        QVERIFY(OuvrirAide(plateau, [](TFeuilleAide& feuille) { Cliquer(feuille, "BtOk"); }));
        QVERIFY(QTest::qWaitFor([] { return !PremierAffichage; }));
    } else {
        Choisir(plateau, saisie);
    }
    QCOMPARE(MaxiLigne, lignes);
    QCOMPARE(AuxMaxLigne, lignes);
    // Une grille neuve de ce nombre de lignes, toute vide, et une nouvelle partie.
    QCOMPARE(Images(plateau, QStringLiteral("ImageLogement")).size(), lignes * NbAlveoles);
    QCOMPARE(Alveole(lignes - 1, 4)->geometry(), QRect(15 + 35 * 4, 10 + 35 * (lignes - 1), 30, 30));
    QVERIFY(Alveole(lignes, 0) == nullptr);
    QVERIFY(Images(plateau, QStringLiteral("ImagePion")).isEmpty());
    for (QLabel* alveole : Images(plateau, QStringLiteral("ImageLogement")))
        QVERIFY(MemeImage(alveole->pixmap(), *ImageAlveole));
    QVERIFY(std::all_of(CombinaisonAChercher.begin(), CombinaisonAChercher.end(),
                        [](std::int32_t c) { return c >= IndiceGris && c <= IndiceOrange; }));
    QVERIFY(JeuCommence);
    QCOMPARE(LigneCourante, 0);
    QCOMPARE(NumDernPion, 0);
    QVERIFY(CombinaisonJouee == Combinaison{});
    QCOMPARE(plateau.grab().toImage().pixelColor(100, 7), QColor(Qt::white));

    // La partie se perd au bout de ce nombre de lignes, la cachée révélée dessous.
    for (int r = 0; r < lignes; ++r)
        Jouer(plateau, LigneSansBonneCouleur());
    QTRY_COMPARE(repondeur.textes, QStringList{QStringLiteral("Dommage, vous avez perdu.")});
    QCOMPARE(Alveole(lignes, 0)->geometry().top(), 10 + 35 * lignes);
}

void TestAide::collerDansLesRegles_data()
{
    // On ne colle dans les règles que du texte, jamais un texte vide : coller ce
    // que rien n'a sélectionné (le bouton du milieu sur une sélection vide) plantait
    // Qt, et un texte vide collé sur une sélection l'effacerait.
    QTest::addColumn<Formats>("formats");
    QTest::addColumn<bool>("collable"); // ce que le texte accepte de recevoir
    QTest::addColumn<QString>("texte");  // après le collage, sur « règles » tout sélectionné

    const QString avant = QStringLiteral("règles");
    QTest::newRow("du texte : collé") << Formats{{"text/plain", "abc"}} << true << "abc";
    QTest::newRow("un texte vide : rien, la sélection reste") << Formats{{"text/plain", ""}} << false << avant;
    QTest::newRow("du Markdown et son texte : le texte tel quel, sans mise en forme")
        << Formats{{"text/markdown", "**gras**"}, {"text/plain", "**gras**"}} << true << "**gras**";
    QTest::newRow("du Markdown seul : rien") << Formats{{"text/markdown", "**gras**"}} << false << avant;
    QTest::newRow("du HTML seul : rien") << Formats{{"text/html", "<b>gras</b>"}} << false << avant;
    QTest::newRow("une image : rien") << Formats{{"image/png", "\x89PNG\r\n"}} << false << avant;
}

void TestAide::collerDansLesRegles()
{
    QFETCH(Formats, formats);
    QFETCH(bool, collable);
    QFETCH(QString, texte);

    TFeuilleAide feuille;
    auto* regles = feuille.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    regles->setPlainText(QStringLiteral("règles"));
    regles->selectAll();
    auto* donnees = new QMimeData; // au presse-papiers, qui le garde
    for (const auto& [format, contenu] : formats)
        donnees->setData(format, contenu);
    QGuiApplication::clipboard()->setMimeData(donnees);
    QCOMPARE(regles->canPaste(), collable);
    regles->paste();
    QCOMPARE(regles->toPlainText(), texte);
}

QTEST_MAIN(TestAide)
#include "tst_aide.moc"

void TestAide::flechesDuChamp_data()
{
    QTest::addColumn<QString>("ecrit");       // dans le champ, à l'ouverture (16) ou tapé
    QTest::addColumn<QString>("touches");     // H pour ↑, B pour ↓
    QTest::addColumn<QString>("montre");
    QTest::addColumn<int>("changements");     // du texte : un par valeur nouvelle, aucun à une borne

    QTest::newRow("à l'ouverture, Bas sur 16 reste à 16 (montrait 7)") << "" << "B" << "16" << 0;
    QTest::newRow("à l'ouverture, Haut descend à 15") << "" << "H" << "15" << 1;
    QTest::newRow("Haut puis Bas revient") << "" << "HB" << "16" << 2;
    QTest::newRow("de 9 tapé, Bas monte à 10") << "9" << "B" << "10" << 1;
    QTest::newRow("6 est la borne basse") << "6" << "HH" << "6" << 0;
    QTest::newRow("de 12 tapé, trois fois Haut") << "12" << "HHH" << "9" << 3;
    QTest::newRow("d'une valeur refusée, du nombre actuel") << "abc" << "H" << "15" << 1;
    QTest::newRow("de 3, refusé, Bas reste à la borne haute") << "3" << "B" << "16" << 1;
}

void TestAide::flechesDuChamp()
{
    QFETCH(QString, ecrit);
    QFETCH(QString, touches);
    QFETCH(QString, montre);
    QFETCH(int, changements);

    MaxiLigne = DfltMaxiLigne;
    TFeuilleAide feuille;
    feuille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&feuille));
    QComboBox* champ = Champ(feuille);
    champ->setFocus();
    if (!ecrit.isEmpty()) {
        champ->lineEdit()->selectAll();
        QTest::keyClicks(champ->lineEdit(), ecrit);
    }
    QSignalSpy changementsDuTexte(champ, &QComboBox::editTextChanged);
    for (const QChar touche : touches)
        QTest::keyClick(champ->lineEdit(), touche == QLatin1Char('H') ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(champ->currentText(), montre);
    QCOMPARE(champ->currentIndex(), montre.toInt() - NbMiniLignes);
    // Chaque pas qui change la valeur change le texte une fois : le lecteur d'écran
    // dit chaque valeur une fois, et rien à une borne.
    QCOMPARE(changementsDuTexte.size(), changements);
}

void TestAide::menusContextuelsEnFrancais_data()
{
    QTest::addColumn<QString>("controle");
    QTest::newRow("texte des règles") << "Memo1";
    QTest::newRow("champ du nombre de lignes") << "txtNbMaxLignes";
}

// Le clic droit ouvre le menu de Qt : chaque commande en français.
void TestAide::menusContextuelsEnFrancais()
{
    QFETCH(QString, controle);

    TFeuilleAide feuille;
    feuille.show();
    QVERIFY(QTest::qWaitForWindowExposed(&feuille));
    QWidget* cible = nullptr;
    if (auto* texte = feuille.findChild<QPlainTextEdit*>(controle))
        cible = texte->viewport();
    else if (auto* champ = feuille.findChild<QComboBox*>(controle))
        cible = champ->lineEdit();
    QVERIFY(cible != nullptr);

    // Le menu est lu puis fermé dès qu'il s'ouvre, qu'il soit modal ou non.
    QStringList commandes;
    bool lu = false;
    QTimer lecteur;
    connect(&lecteur, &QTimer::timeout, &feuille, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || lu)
            return;
        lu = true;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                commandes << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
        }
        menu->close();
    });
    lecteur.start(5);
    const QPoint point(10, 10);
    QContextMenuEvent clicDroit(QContextMenuEvent::Mouse, point, cible->mapToGlobal(point));
    QApplication::sendEvent(cible, &clicDroit);
    QTRY_VERIFY(lu);
    QCOMPARE(commandes, QStringList({"Annuler", "Rétablir", "Couper", "Copier", "Coller", "Supprimer",
                                     "Tout sélectionner"}));
}

// Ce que chaque action fait repeindre au plateau : ce qui change et rien
// d'autre, l'écran restant pixel pour pixel ce que donnerait une peinture de
// tout le plateau ; à la fin d'une partie, pions et boules révélées à l'écran
// avant que le curseur et les noms des lignes ne changent pour le lecteur d'écran.
#include "outils_test.h"

#include <QMessageBox>
#include <QScreen>
#include <QToolButton>

#include <functional>
#include <map>

namespace {

const Combinaison SansGris = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};

// Ce que montre l'écran : ce que la plateforme garde des peintures faites.
QImage Ecran(TFormPlateau& plateau)
{
    return plateau.screen()->grabWindow(plateau.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Le plateau peint en entier, maintenant.
QImage Dessin(TFormPlateau& plateau)
{
    return plateau.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QString Ecart(const QImage& ecran, const QImage& dessin)
{
    if (ecran.size() != dessin.size())
        return QStringLiteral("tailles %1 × %2 et %3 × %4")
            .arg(ecran.width()).arg(ecran.height()).arg(dessin.width()).arg(dessin.height());
    int nb = 0;
    QPoint premier;
    for (int y = 0; y < ecran.height(); ++y) {
        for (int x = 0; x < ecran.width(); ++x) {
            if (ecran.pixel(x, y) != dessin.pixel(x, y) && nb++ == 0)
                premier = {x, y};
        }
    }
    return QStringLiteral("%1 pixels diffèrent, le premier en (%2, %3) : %4 à l'écran, %5 au dessin")
        .arg(nb).arg(premier.x()).arg(premier.y())
        .arg(QColor(ecran.pixel(premier)).name(), QColor(dessin.pixel(premier)).name());
}

// La boucle d'événements vidée, boîte de fin comprise (le répondeur la ferme).
void Laisser()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// Une action du joueur, par son nom : « 3 » (touche de couleur), « dc3 »
// (double-clic), « Droite », « Gauche », « Entrée », « H », « BtAide » (le focus
// à ce bouton), « curseur » (le focus revient au curseur), « ailleurs » (une
// autre fenêtre prend la main), « revenir » (le plateau la reprend), « exposer »
// (ce que couvrait une fenêtre partie, à repeindre), « gagner »,
// « perdre », « nouvelle ».
void Agir(TFormPlateau& plateau, const QString& action, QWidget& ailleurs)
{
    static const std::map<QString, Qt::Key> touches = {
        {QStringLiteral("Droite"), Qt::Key_Right}, {QStringLiteral("Gauche"), Qt::Key_Left},
        {QStringLiteral("Entrée"), Qt::Key_Return}, {QStringLiteral("H"), Qt::Key_H},
    };
    if (const auto touche = touches.find(action); touche != touches.end()) {
        QTest::keyClick(QApplication::focusWidget(), touche->second);
    } else if (action.size() == 1 && action.toInt() != 0) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + action.toInt()));
    } else if (action.startsWith(QLatin1String("dc"))) {
        DoubleCliquer(plateau, action.mid(2).toInt());
    } else if (action.startsWith(QLatin1String("Bt"))) {
        plateau.findChild<QToolButton*>(action)->setFocus(Qt::TabFocusReason);
    } else if (action == QLatin1String("curseur")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (action == QLatin1String("ailleurs")) {
        ailleurs.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ailleurs));
    } else if (action == QLatin1String("revenir")) {
        plateau.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&plateau));
    } else if (action == QLatin1String("gagner")) {
        Jouer(plateau, CombinaisonAChercher);
    } else if (action == QLatin1String("perdre")) {
        Perdre(plateau);
    } else if (action == QLatin1String("exposer")) {
        // Une fenêtre qui couvrait la gauche de la ligne jouée, et un bout de son
        // contour, s'en va : le plateau repeint ce qu'elle couvrait, et rien d'autre.
        const QRect alveole = Alveole(LigneCourante, 1)->geometry();
        plateau.repaint(QRect(QPoint(0, alveole.top() - 8), QPoint(alveole.center().x(), alveole.bottom() + 8)));
    } else if (action == QLatin1String("nouvelle")) {
        plateau.btNouveauClick();
    } else {
        QFAIL(qPrintable(QStringLiteral("action inconnue : ") + action));
    }
    Laisser();
    QVERIFY(PlateauRendu(plateau));
    if (!plateau.isActiveWindow() && action != QLatin1String("ailleurs")) {
        plateau.activateWindow(); // comme le gestionnaire de fenêtres, la boîte refermée
        QVERIFY(QTest::qWaitForWindowActive(&plateau));
    }
    Laisser();
}

// Les widgets qui reçoivent une peinture, par leur nom.
class TPeintures : public QObject
{
public:
    QStringList noms;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint)
            noms << objet->objectName();
        return false;
    }
};

// Ce que sait le lecteur d'écran quand se peignent les widgets que « suivi »
// retient : ce que rend « noms » à la première peinture de chacun, et, à la
// dernière de toutes, ce qu'il rend et le focus.
class TEspionDesNoms : public QObject
{
public:
    TEspionDesNoms(std::function<bool(const QObject*)> suivi_, std::function<QStringList()> noms_)
        : suivi(std::move(suivi_))
        , noms(std::move(noms_))
    {
    }

    std::map<const QObject*, QStringList> nomsALaPeinture; // par widget peint
    QStringList derniersNoms;
    QWidget* focus = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint && suivi(objet)) {
            derniersNoms = noms();
            nomsALaPeinture.try_emplace(objet, derniersNoms);
            focus = QApplication::focusWidget();
        }
        return false;
    }

private:
    const std::function<bool(const QObject*)> suivi;
    const std::function<QStringList()> noms;
};

} // namespace

class TestPeinture : public QObject
{
    Q_OBJECT

private slots:
    void ecranFideleApresChaqueAction_data();
    void ecranFideleApresChaqueAction();
    void neRepeintQueCeQuiChange_data();
    void neRepeintQueCeQuiChange();
    void indicePeintAvantDEtreDit();
    void finPeinteAvantDEtreDite_data();
    void finPeinteAvantDEtreDite();
    void lectureDiteSousLaBoite_data();
    void lectureDiteSousLaBoite();
};

void TestPeinture::ecranFideleApresChaqueAction_data()
{
    QTest::addColumn<int>("lignes");
    QTest::addColumn<QString>("actions");
    QTest::newRow("le curseur d'alvéole en alvéole") << 16 << "Droite Droite Droite Gauche";
    QTest::newRow("boules au clavier, puis sur la ligne pleine (jumeau)") << 16 << "1 2 3 4 5 6 Gauche 2 Droite 3";
    QTest::newRow("doubles-clics") << 16 << "dc1 dc2 dc3 dc4 dc5";
    QTest::newRow("Ok : pions, contour qui descend, curseur") << 16 << "1 1 1 1 1 Entrée 2 2 2 2 2 Entrée 3";
    QTest::newRow("H puis Ok, deux fois") << 16 << "H Entrée H Entrée";
    QTest::newRow("le focus à un bouton, à un autre, puis au curseur") << 16 << "2 BtAide BtOk curseur 3";
    QTest::newRow("une autre fenêtre prend la main, le focus sur un bouton") << 16 << "BtNouveau ailleurs revenir curseur";
    QTest::newRow("victoire, puis nouvelle partie") << 16 << "1 1 1 1 1 Entrée gagner nouvelle 4";
    QTest::newRow("défaite sur six lignes, puis nouvelle partie") << 6 << "perdre nouvelle 5 Entrée";
    QTest::newRow("une fenêtre qui couvrait la ligne jouée s'en va") << 16 << "exposer 1 1 Entrée exposer";
}

void TestPeinture::ecranFideleApresChaqueAction()
{
    // Après chaque action, ce que l'écran montre est le plateau peint en entier :
    // rien de ce qui a changé n'est resté sans être repeint (contour, anneaux,
    // pions, jumeau).
    QFETCH(int, lignes);
    QFETCH(QString, actions);
    if (qApp->devicePixelRatio() != 1.0)
        QSKIP("la plateforme hors écran ne rend son écran qu'à l'échelle 1");
    TFormPlateau plateau;
    MaxiLigne = lignes;
    QWidget ailleurs;
    ailleurs.setGeometry(10, 10, 100, 100);
    ailleurs.show();
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = SansGris;
    Laisser();
    QVERIFY2(Ecran(plateau) == Dessin(plateau), qPrintable(Ecart(Ecran(plateau), Dessin(plateau))));
    for (const QString& action : actions.split(QLatin1Char(' '))) {
        Agir(plateau, action, ailleurs);
        const QImage ecran = Ecran(plateau);
        const QImage dessin = Dessin(plateau);
        QVERIFY2(ecran == dessin, qPrintable(QStringLiteral("après « %1 » : ").arg(action) + Ecart(ecran, dessin)));
    }
}

void TestPeinture::neRepeintQueCeQuiChange_data()
{
    // Les widgets qui doivent se repeindre, à l'exclusion de tout autre. Le
    // plateau (FormPlateau) ne se peint que pour ce qu'il dessine : le contour
    // de la ligne, l'anneau d'un bouton, le bord du jumeau qui s'en va.
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("peints");

    QTest::newRow("touche de couleur : l'alvéole posée, celle où va le curseur")
        << "" << "3" << QStringList{"ImageLogement0000", "ImageLogement0001"};
    QTest::newRow("double-clic : de même")
        << "2" << "dc4" << QStringList{"ImageLogement0001", "ImageLogement0002"};
    QTest::newRow("flèche : l'alvéole quittée, l'alvéole atteinte")
        << "" << "Droite" << QStringList{"ImageLogement0000", "ImageLogement0001"};
    QTest::newRow("couleur sur l'alvéole du curseur, ligne pleine : elle, et le bord du jumeau qui s'en va")
        << "1 1 1 1 1" << "2" << QStringList{"FormPlateau", "ImageLogement0004"};
    QTest::newRow("H sur une ligne vide : quatre alvéoles, et le jumeau qui couvre et peint celle du curseur")
        << "" << "H"
        << QStringList{"ImageLogement0001", "ImageLogement0002", "ImageLogement0003", "ImageLogement0004",
                       "JumeauCurseur"};
    QTest::newRow("Ok : le tiret, le contour qui descend, le jumeau qui part, le curseur à la ligne suivante")
        << "1 1 1 1 1" << "Entrée"
        << QStringList{"ImagePion0001", "FormPlateau", "ImageLogement0004", "ImageLogement0100"};
    QTest::newRow("le focus à un bouton : son anneau, le bouton, l'alvéole qui perd le sien")
        << "" << "BtAide" << QStringList{"ImageLogement0000", "FormPlateau", "BtAide"};
    QTest::newRow("d'un bouton à l'autre : les deux anneaux, les deux boutons")
        << "BtAide" << "BtOk" << QStringList{"FormPlateau", "BtAide", "BtOk"};
}

void TestPeinture::neRepeintQueCeQuiChange()
{
    QFETCH(QString, avant);
    QFETCH(QString, action);
    QFETCH(QStringList, peints);
    TFormPlateau plateau;
    QWidget ailleurs;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = SansGris;
    Laisser();
    for (const QString& a : avant.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        Agir(plateau, a, ailleurs);

    TPeintures peintures;
    qApp->installEventFilter(&peintures);
    Agir(plateau, action, ailleurs);
    qApp->removeEventFilter(&peintures);
    QStringList vus = peintures.noms;
    vus.removeDuplicates();
    vus.sort();
    peints.sort();
    QCOMPARE(vus, peints);
}

void TestPeinture::indicePeintAvantDEtreDit()
{
    // H sur une ligne vide : quand les alvéoles que le curseur ne touche pas se
    // peignent, elles n'ont pas encore le nom de leur boule ; elles l'ont ensuite.
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = SansGris;
    Laisser();
    const auto noms = [] {
        QStringList liste;
        for (int colonne = 1; colonne < NbAlveoles; ++colonne)
            liste << Alveole(0, colonne)->accessibleName();
        return liste;
    };
    const QStringList nomsAvant = noms();

    TEspionDesNoms espion(
        [](const QObject* objet) {
            const QString nom = objet->objectName();
            return nom.startsWith(QLatin1String("ImageLogement000")) && nom != QLatin1String("ImageLogement0000");
        },
        noms);
    qApp->installEventFilter(&espion);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
    Laisser();
    qApp->removeEventFilter(&espion);

    QCOMPARE(espion.nomsALaPeinture.size(), std::size_t(NbAlveoles - 1));
    for (const auto& [alveole, nomsVus] : espion.nomsALaPeinture)
        QVERIFY2(nomsVus == nomsAvant, qPrintable(alveole->objectName()));
    const QStringList nomsApres = noms();
    for (int i = 0; i < nomsAvant.size(); ++i)
        QVERIFY(nomsApres[i] != nomsAvant[i]);
}

void TestPeinture::finPeinteAvantDEtreDite_data()
{
    QTest::addColumn<bool>("gagnee");
    QTest::newRow("gagnée : les cinq pions noirs") << true;
    QTest::newRow("perdue : le tiret, puis les boules révélées") << false;
}

void TestPeinture::finPeinteAvantDEtreDite()
{
    // Au dernier Ok, quand le dernier pion et la dernière boule révélée se
    // peignent, les lignes jouées n'ont pas encore reçu leur lecture (leur nom)
    // et le curseur n'a pas bougé : le lecteur d'écran l'apprend après l'écran.
    QFETCH(bool, gagnee);
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = SansGris;
    for (int n = 0; n < 5; ++n)
        Jouer(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    Remplir(plateau, gagnee ? SansGris : Combinaison{IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    Laisser();

    const auto noms = [] {
        QStringList liste;
        for (int ligne = 0; ligne < 5; ++ligne)
            for (int colonne = 0; colonne < NbAlveoles; ++colonne)
                liste << Alveole(ligne, colonne)->accessibleName();
        return liste;
    };
    const QStringList nomsAvant = noms();
    QWidget* const focusAvant = QApplication::focusWidget();

    // Les pions et les boules révélées de la fin.
    TEspionDesNoms espion(
        [](const QObject* objet) {
            const QString nom = objet->objectName();
            return nom.startsWith(QLatin1String("ImagePion05")) || nom.startsWith(QLatin1String("ImageLogement06"));
        },
        noms);
    qApp->installEventFilter(&espion);
    plateau.btOkClick();
    qApp->removeEventFilter(&espion);
    Laisser();
    QTRY_COMPARE(repondeur.textes.size(), 1);

    QCOMPARE(espion.nomsALaPeinture.size(), std::size_t(gagnee ? NbAlveoles : 1 + NbAlveoles));
    QCOMPARE(espion.derniersNoms, nomsAvant);
    QCOMPARE(espion.focus, focusAvant);
    // Puis, la boîte refermée, les lignes disent leur lecture et le curseur a bougé.
    QVERIFY(noms() != nomsAvant);
    QVERIFY(QApplication::focusWidget() != focusAvant);
}

void TestPeinture::lectureDiteSousLaBoite_data()
{
    QTest::addColumn<bool>("gagnee");
    QTest::newRow("gagnée") << true;
    QTest::newRow("perdue") << false;
}

void TestPeinture::lectureDiteSousLaBoite()
{
    // La partie finie, la lecture des lignes d'avant (le nom de leurs alvéoles,
    // la description de leurs pions) ne part au lecteur d'écran qu'une fois la
    // boîte de fin peinte : quand elle se peint, rien n'a encore changé ; quand
    // le plateau est rendu, tout est dit.
    QFETCH(bool, gagnee);
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Activer(plateau));
    CombinaisonAChercher = SansGris;
    for (int n = 0; n < 5; ++n)
        Jouer(plateau, {IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    Remplir(plateau, gagnee ? SansGris : Combinaison{IndiceGris, IndiceGris, IndiceGris, IndiceGris, IndiceGris});
    Laisser();

    const auto dit = [] {
        QStringList liste;
        for (int ligne = 0; ligne < 5; ++ligne)
            liste << Alveole(ligne, 0)->accessibleName();
        for (int i = 1; i <= 5; ++i)
            liste << (ImagePion[static_cast<std::size_t>(i)] != nullptr ? ImagePion[static_cast<std::size_t>(i)]->accessibleDescription()
                                                                       : QStringLiteral("<aucun pion>"));
        return liste;
    };
    const QStringList avant = dit();
    // Ce que sait le lecteur d'écran à la première peinture de la boîte.
    TEspionDesNoms espion([](const QObject* objet) { return qobject_cast<const QMessageBox*>(objet) != nullptr; }, dit);
    qApp->installEventFilter(&espion);
    RepondeurBoites repondeur;
    repondeur.avantReponse = [&] { (void)QTest::qWaitFor([&] { return !espion.nomsALaPeinture.empty(); }, 2000); };
    plateau.btOkClick();
    QVERIFY(PlateauRendu(plateau));
    qApp->removeEventFilter(&espion);
    QCOMPARE(repondeur.textes.size(), 1);
    QVERIFY(!espion.nomsALaPeinture.empty());
    QCOMPARE(espion.nomsALaPeinture.begin()->second, avant);
    const QStringList apres = dit();
    for (int i = 0; i < apres.size(); ++i)
        QVERIFY2(apres[i] != avant[i] && apres[i].contains(QStringLiteral("Après cette ligne")), qPrintable(apres[i]));
}

QTEST_MAIN(TestPeinture)
#include "tst_peinture.moc"

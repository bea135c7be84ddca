// Le menu du plateau : ses éléments et leurs touches, l'état d'« Analyse de la
// partie », où il s'ouvre, et les commandes qui finissent la partie depuis lui.
#include "numeros.h"
#include "outils_test.h"
#include "traduction.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

const Combinaison Cachee = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};

QMenu* MenuDe(const TFormPlateau& plateau)
{
    return plateau.findChild<QMenu*>(QStringLiteral("MenuPlateau"));
}

QAction* Element(const TFormPlateau& plateau, const QString& texte)
{
    for (QAction* action : MenuDe(plateau)->actions()) {
        if (action->text() == texte)
            return action;
    }
    return nullptr;
}

using Scenario = std::function<void(TFormPlateau&)>;

} // namespace

Q_DECLARE_METATYPE(Scenario)

class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void elementsEtTouches();
    void analyseSelonLaPartie_data();
    void analyseSelonLaPartie();
    void ouvertureALaSouris_data();
    void ouvertureALaSouris();
    void ouvertureAuClavier_data();
    void ouvertureAuClavier();
    void commandesQuiFinissentLaPartie_data();
    void commandesQuiFinissentLaPartie();
    void refermeSansRienRediLeCurseur_data();
    void refermeSansRienRediLeCurseur();
};

void TestMenu::initTestCase()
{
    QVERIFY(TraduireQt(*qApp)); // comme le jeu : les touches se disent en français
}

// Dans l'ordre, chaque élément montre sa touche ; un lecteur d'écran la reçoit
// au format d'AT-SPI, « mnémonique;suite;raccourci ».
void TestMenu::elementsEtTouches()
{
    TFormPlateau plateau;
    QMenu* menu = MenuDe(plateau);
    QVERIFY(menu != nullptr);
    const QList<std::pair<QString, QString>> attendus = {
        {QStringLiteral("Valider la ligne"), QStringLiteral("Entrée")},
        {QStringLiteral("Indice"), QStringLiteral("H")},
        {QStringLiteral("Indice pour une alvéole"), QStringLiteral("Maj+H")},
        {QStringLiteral("Nouvelle partie"), QStringLiteral("Ctrl+N")},
        {QStringLiteral("Rejouer une partie…"), QStringLiteral("Ctrl+R")},
        {QStringLiteral("Symboles sur les boules"), QStringLiteral("S")},
        {QStringLiteral("Conseils"), QStringLiteral("C")},
        {QStringLiteral("Analyse de la partie"), QStringLiteral("A")},
        {QStringLiteral("Aide"), QStringLiteral("F1")},
        {QStringLiteral("Quitter"), QStringLiteral("Ctrl+Q")},
    };
    QList<std::pair<QString, QString>> vus;
    for (QAction* action : menu->actions()) {
        vus.append({action->text(), action->shortcut().toString(QKeySequence::NativeText)});
        QVERIFY(action->isShortcutVisibleInContextMenu());
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(action);
        QVERIFY(element != nullptr && element->actionInterface() != nullptr);
        QCOMPARE(element->text(QAccessible::Name), action->text());
        QCOMPARE(element->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList(QStringLiteral(";;") + vus.back().second));
        // Chaque élément est l'action même de sa touche : elle joue dans la fenêtre.
        QVERIFY(plateau.actions().contains(action));
    }
    QCOMPARE(vus, attendus);
    QAction* symboles = Element(plateau, QStringLiteral("Symboles sur les boules"));
    QVERIFY(symboles->isCheckable() && !symboles->isChecked());
    // Les conseils, à cocher, fermés au lancement.
    QAction* conseils = Element(plateau, QStringLiteral("Conseils"));
    QVERIFY(conseils->isCheckable() && !conseils->isChecked());
    // Entrée et la touche Entrée du pavé valident toutes deux.
    QCOMPARE(Element(plateau, QStringLiteral("Valider la ligne"))->shortcuts(),
             QList<QKeySequence>({QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)}));
}

void TestMenu::analyseSelonLaPartie_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<bool>("permise");
    QTest::newRow("au départ") << Scenario([](TFormPlateau&) {}) << false;
    QTest::newRow("ligne incomplète refusée") << Scenario([](TFormPlateau& plateau) {
        DoubleCliquer(plateau, IndiceRouge);
        plateau.btOkClick();
    }) << false;
    QTest::newRow("partie gagnée") << Scenario([](TFormPlateau& plateau) { Jouer(plateau, Cachee); }) << true;
    QTest::newRow("partie perdue") << Scenario([](TFormPlateau& plateau) { Perdre(plateau); }) << true;
    QTest::newRow("nouvelle partie après une victoire") << Scenario([](TFormPlateau& plateau) {
        Jouer(plateau, Cachee);
        plateau.btNouveauClick();
    }) << false;
    QTest::newRow("aide validée après une défaite") << Scenario([](TFormPlateau& plateau) {
        Perdre(plateau);
        QVERIFY(PlateauRendu(plateau)); // la boîte de fin fermée, l'aide peut s'ouvrir
        QVERIFY(OuvrirAide(plateau, [](TFeuilleAide& aide) { aide.accept(); }));
    }) << false;
    QTest::newRow("aide annulée après une défaite") << Scenario([](TFormPlateau& plateau) {
        Perdre(plateau);
        QVERIFY(PlateauRendu(plateau));
        QVERIFY(OuvrirAide(plateau, [](TFeuilleAide& aide) { aide.reject(); }));
    }) << true;
}

// « Analyse de la partie » ne sert qu'une fois la partie finie, gagnée ou perdue.
void TestMenu::analyseSelonLaPartie()
{
    QFETCH(Scenario, scenario);
    QFETCH(bool, permise);
    TFormPlateau plateau;
    MaxiLigne = 6; // avant la première peinture, qui construit la grille
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = Cachee;
    scenario(plateau);
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(Element(plateau, QStringLiteral("Analyse de la partie"))->isEnabled(), permise);
}

void TestMenu::ouvertureALaSouris_data()
{
    QTest::addColumn<QString>("cible"); // nom de l'objet cliqué ; vide : le fond du plateau
    QTest::addColumn<bool>("ouvert");
    QTest::newRow("fond du plateau") << QString() << true;
    QTest::newRow("alvéole") << QStringLiteral("ImageLogement0302") << true;
    QTest::newRow("pion") << QStringLiteral("ImagePion0001") << true;
    QTest::newRow("bouton Ok") << QStringLiteral("BtOk") << true;
    QTest::newRow("boule de la palette : un glisser, pas le menu") << QStringLiteral("ImageBouleVerte") << false;
}

// Un clic droit ouvre le menu où il est fait, sauf sur la palette.
void TestMenu::ouvertureALaSouris()
{
    QFETCH(QString, cible);
    QFETCH(bool, ouvert);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    Jouer(plateau, LigneSansBonneCouleur()); // un pion sur la ligne 1
    QWidget* sous = cible.isEmpty() ? &plateau : plateau.findChild<QWidget*>(cible);
    QVERIFY(sous != nullptr);
    const QPoint local = cible.isEmpty() ? QPoint(300, 400) : sous->rect().center();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, local, sous->mapToGlobal(local));
    QApplication::sendEvent(sous, &clic);
    QMenu* menu = MenuDe(plateau);
    if (!ouvert) {
        QTest::qWait(50);
        QVERIFY(!menu->isVisible());
        return;
    }
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), sous->mapToGlobal(local));
    // Son premier élément est choisi, comme au clavier : le lecteur d'écran le dit à l'ouverture.
    QCOMPARE(menu->activeAction(), menu->actions().value(0));
    menu->close();
}

void TestMenu::ouvertureAuClavier_data()
{
    QTest::addColumn<bool>("majF10"); // sinon : la demande de menu du clavier, comme la touche Menu
    QTest::newRow("Maj+F10") << true;
    QTest::newRow("touche Menu") << false;
}

// Ouvert au clavier, le menu paraît sur l'alvéole du curseur, son premier élément choisi.
void TestMenu::ouvertureAuClavier()
{
    QFETCH(bool, majF10);
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QTRY_COMPARE(QApplication::focusWidget(), Alveole(0, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QWidget* focus = QApplication::focusWidget();
    if (majF10) {
        QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QContextMenuEvent demande(QContextMenuEvent::Keyboard, QPoint(), focus->mapToGlobal(QPoint()));
        QApplication::sendEvent(focus, &demande);
    }
    QMenu* menu = MenuDe(plateau);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), Alveole(0, 2)->mapToGlobal(Alveole(0, 2)->rect().center()));
    QCOMPARE(menu->activeAction(), menu->actions().value(0));
    menu->close();
}

void TestMenu::commandesQuiFinissentLaPartie_data()
{
    QTest::addColumn<QString>("commande");
    QTest::newRow("Nouvelle partie") << QStringLiteral("Nouvelle partie");
    QTest::newRow("Rejouer une partie…, le n° 42") << QStringLiteral("Rejouer une partie…");
    QTest::newRow("Quitter") << QStringLiteral("Quitter");
}

// Après une défaite, la commande choisie au clavier dans le menu ouvert :
// le menu se ferme, et la partie recommence ou le jeu se ferme.
void TestMenu::commandesQuiFinissentLaPartie()
{
    QFETCH(QString, commande);
    TFormPlateau plateau;
    MaxiLigne = 6; // avant la première peinture, qui construit la grille
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    Perdre(plateau);
    QTRY_COMPARE(repondeur.textes, QStringList(QStringLiteral("Dommage, vous avez perdu.")));
    plateau.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plateau));

    // « Rejouer une partie… » ouvre sa boîte : le n° 42 y est tapé, puis Entrée.
    RepondeurRejouer rejouer([](TFeuilleRejouer& feuille) { SaisirNumero(feuille, QStringLiteral("42")); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = MenuDe(plateau);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(Element(plateau, commande) != nullptr); // sinon, les flèches la chercheraient sans fin
    while (menu->activeAction()->text() != commande)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    if (commande == QStringLiteral("Rejouer une partie…")) {
        QTRY_COMPARE(rejouer.vues, 1);
        QCOMPARE(CombinaisonAChercher, CacheeReleveeDe(42));
    }

    if (commande == QLatin1String("Quitter")) {
        QVERIFY(!plateau.isVisible());
        QVERIFY(std::all_of(ImageLogement.begin(), ImageLogement.end(), [](const auto& image) { return image.isNull(); }));
        return;
    }
    QVERIFY(plateau.isVisible());
    QVERIFY(JeuCommence);
    QCOMPARE(LigneCourante, 0);
    QCOMPARE(NumDernPion, 0);
    QVERIFY(!ExtraBoules);
    QVERIFY(Images(plateau, QStringLiteral("ImagePion")).isEmpty());
    QCOMPARE(Images(plateau, QStringLiteral("ImageLogement")).size(), 30);
    QVERIFY(!Element(plateau, QStringLiteral("Analyse de la partie"))->isEnabled());
    QTest::qWait(50);
    QCOMPARE(repondeur.textes.size(), 1); // aucune boîte de plus
}

void TestMenu::refermeSansRienRediLeCurseur_data()
{
    QTest::addColumn<QString>("avant");    // touches avant le menu : « 2 », « S », « Tab »
    QTest::addColumn<QString>("fermeture"); // Échap, clic à côté, ou un élément choisi au clavier
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("description");

    QTest::newRow("une boule posée, puis Échap") << "2" << "Échap" << "Ligne 1, alvéole 2 : vide" << "";
    QTest::newRow("les symboles, puis Échap : pas « Symboles affichés » de nouveau")
        << "S" << "Échap" << "Ligne 1, alvéole 1 : vide" << "";
    QTest::newRow("les symboles, puis un clic à côté") << "S" << "clic" << "Ligne 1, alvéole 1 : vide" << "";
    QTest::newRow("depuis un bouton, Échap ramène au curseur") << "2 Tab" << "Échap" << "Ligne 1, alvéole 2 : vide" << "";
    QTest::newRow("un élément choisi se dit lui-même, une fois")
        << "2" << "Symboles sur les boules" << "Ligne 1, alvéole 2 : vide" << "Symboles affichés";
}

// Le menu refermé sans rien faire, le focus n'a pas bougé et le lecteur d'écran
// se taisait : le curseur se redit une fois, sans rien de plus ancien. Un
// élément choisi, lui, parle seul.
void TestMenu::refermeSansRienRediLeCurseur()
{
    QFETCH(QString, avant);
    QFETCH(QString, fermeture);
    QFETCH(QString, nom);
    QFETCH(QString, description);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QTRY_COMPARE(QApplication::focusWidget(), Alveole(0, 0));
    for (const QString& touche : avant.split(QLatin1Char(' '))) {
        const Qt::Key cle = touche == QLatin1String("S")     ? Qt::Key_S
                            : touche == QLatin1String("Tab") ? Qt::Key_Tab
                                                             : Qt::Key(Qt::Key_0 + touche.toInt());
        QTest::keyClick(QApplication::focusWidget(), cle);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = MenuDe(plateau);
    QTRY_VERIFY(menu->isVisible());

    // Ce qui parle : chaque passage du focus sur un objet du plateau, tel qu'il
    // se dit à cet instant. Le menu qui avait pris le focus (flèches) le rend
    // en se fermant : Qt le fait de lui-même, juste avant ce que dit la
    // commande (Orca, qui reçoit les deux ensemble, ne dit que la dernière).
    QStringList dits;
    const auto connexion = connect(qApp, &QApplication::focusChanged, &plateau, [&](QWidget* depuis, QWidget* vers) {
        if (vers == nullptr || vers->window() != &plateau || qobject_cast<QMenu*>(depuis) != nullptr)
            return;
        const QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(vers);
        dits << interface->text(QAccessible::Name) + QStringLiteral(" | ") + interface->text(QAccessible::Description);
    });
    if (fermeture == QStringLiteral("Échap")) {
        QTest::keyClick(menu, Qt::Key_Escape);
    } else if (fermeture == QLatin1String("clic")) {
        menu->close();
    } else {
        while (menu->activeAction()->text() != fermeture)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    }
    QTRY_VERIFY(!menu->isVisible());
    QTRY_VERIFY(!dits.isEmpty());
    QTest::qWait(50); // rien de plus ne vient
    disconnect(connexion);
    QCOMPARE(dits, QStringList(nom + QStringLiteral(" | ") + description));
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"

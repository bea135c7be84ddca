// Les fenêtres du plateau : chaque fenêtre du jeu (l'aide, « Rejouer une
// partie », la boîte de fin, l'analyse, une fenêtre à venir) posée sans rien faire elle-même, sur le
// plateau ou à côté, toute dans l'écran du plateau, son contenu à sa taille ;
// les icônes de leurs boutons standard partagées d'une fenêtre à l'autre.
// Lancé sur deux écrans (tests/ecrans_petits.json) : le plateau sur un petit,
// 400 × 300 (800 × 600 à 200 %), son coin en 480, 300, à droite d'un grand
// qui est l'écran principal.
#include "analyse.h"
#include "fenetres.h"
#include "outils_test.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScreen>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <memory>

namespace {

const QRect PetitEcran(480, 300, 400, 300);

// Ouvre une fenêtre du jeu sur le plateau, la donne à « juger » pendant
// qu'elle est ouverte, puis la ferme.
using Juge = std::function<void(QWidget&)>;
using Ouverture = std::function<void(TFormPlateau&, const Juge&)>;

// Le style du jeu, mais des icônes dans les boutons des boîtes, comme sur la
// plupart des bureaux (la plateforme hors écran n'en met pas).
class TStyleAIcones : public QProxyStyle
{
public:
    TStyleAIcones()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }

    int styleHint(StyleHint indice, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override
    {
        if (indice == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(indice, option, widget, retour);
    }
};

// La partie finie (perdue, ses seize lignes) ; la boîte de fin jugée puis fermée.
void FinirLaPartie(TFormPlateau& plateau, const Juge& juger = {})
{
    RepondeurBoites repondeur;
    repondeur.avantReponse = [&] {
        if (juger)
            juger(*QApplication::activeModalWidget());
    };
    Perdre(plateau);
    QTRY_COMPARE(repondeur.textes.size(), 1);
    QVERIFY(PlateauRendu(plateau));
}

// A sur le plateau, la partie finie : la fenêtre d'analyse, montrée.
TFenetreAnalyse* OuvrirLAnalyse(TFormPlateau& plateau)
{
    plateau.activateWindow();
    if (!QTest::qWaitForWindowActive(&plateau))
        return nullptr;
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &plateau, Qt::Key_A);
    auto* fenetre = plateau.findChild<TFenetreAnalyse*>();
    return fenetre != nullptr && QTest::qWaitForWindowExposed(fenetre) ? fenetre : nullptr;
}

// Une fenêtre comme en ajouteront les prochaines versions : un texte et des
// boutons standard, enfant du plateau, montrée sans se placer elle-même. Celle
// qui se pose à côté, étroite, tient à droite du plateau sur le petit écran,
// réduite ; plus large, elle n'y tient pas.
std::unique_ptr<QDialog> FenetreAVenir(TFormPlateau& plateau, bool aCote, int largeurDuTexte = 120)
{
    auto fenetre = std::make_unique<QDialog>(&plateau);
    auto* colonne = new QVBoxLayout(fenetre.get());
    auto* texte = new QPlainTextEdit(QStringLiteral("Conseils"), fenetre.get());
    texte->setMinimumSize(largeurDuTexte, 100);
    colonne->addWidget(texte);
    const auto boutons = aCote ? QDialogButtonBox::Close : QDialogButtonBox::Ok | QDialogButtonBox::Close;
    colonne->addWidget(new QDialogButtonBox(boutons, fenetre.get()));
    if (aCote)
        TFenetresDuPlateau::PoserACote(*fenetre);
    return fenetre;
}

void MontrerPuisJuger(QDialog& fenetre, const Juge& juger)
{
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    juger(fenetre);
}

// Les tailles que prend chaque fenêtre enfant du plateau, à l'écran.
class TTaillesVues : public QObject
{
public:
    TTaillesVues() { QCoreApplication::instance()->installEventFilter(this); }

    QHash<const QObject*, QList<QSize>> tailles;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Resize && objet->isWidgetType() && static_cast<QWidget*>(objet)->isWindow()
            && qobject_cast<TFormPlateau*>(objet->parent()) != nullptr)
            tailles[objet] << static_cast<QResizeEvent*>(evenement)->size();
        return false;
    }
};

QString Texte(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 × %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

Q_DECLARE_METATYPE(Ouverture)

class TestFenetres : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void poseesDansLEcranDuPlateau_data();
    void poseesDansLEcranDuPlateau();
    void iconesPartagees();
};

void TestFenetres::initTestCase()
{
    QVERIFY2(QGuiApplication::screens().size() == 2 && QGuiApplication::screenAt(PetitEcran.center()) != nullptr
                 && QGuiApplication::screenAt(PetitEcran.center())->geometry() == PetitEcran,
             "à lancer sur tests/ecrans_petits.json");
    QApplication::setStyle(new TStyleAIcones);
}

void TestFenetres::poseesDansLEcranDuPlateau_data()
{
    QTest::addColumn<Ouverture>("ouvrir");
    QTest::addColumn<bool>("aCote"); // sinon, sur le plateau
    QTest::addColumn<bool>("reposee"); // reposée quand la ligne en cours est descendue : elle a pu changer de taille

    QTest::newRow("aide") << Ouverture([](TFormPlateau& plateau, const Juge& juger) {
        QVERIFY(OuvrirAide(plateau, [&](TFeuilleAide& feuille) { juger(feuille); }));
    }) << false << false;
    QTest::newRow("rejouer une partie") << Ouverture([](TFormPlateau& plateau, const Juge& juger) {
        QVERIFY(OuvrirRejouer(plateau, [&](TFeuilleRejouer& feuille) { juger(feuille); }));
    }) << false << false;
    QTest::newRow("boîte de fin") << Ouverture([](TFormPlateau& plateau, const Juge& juger) {
        FinirLaPartie(plateau, juger);
    }) << false << false;
    QTest::newRow("analyse, seize lignes") << Ouverture([](TFormPlateau& plateau, const Juge& juger) {
        FinirLaPartie(plateau);
        TFenetreAnalyse* fenetre = OuvrirLAnalyse(plateau);
        QVERIFY(fenetre != nullptr);
        juger(*fenetre);
        fenetre->close();
    }) << false << false;
    QTest::newRow("fenêtre à venir, sur le plateau") << Ouverture([](TFormPlateau& plateau, const Juge& juger) {
        MontrerPuisJuger(*FenetreAVenir(plateau, false), juger);
    }) << false << false;
    QTest::newRow("fenêtre à venir, à côté") << Ouverture([](TFormPlateau& plateau, const Juge& juger) {
        MontrerPuisJuger(*FenetreAVenir(plateau, true), juger);
    }) << true << false;
    // Les conseils, par C : la vraie fenêtre à côté, à l'ouverture, puis trois lignes plus bas.
    const auto conseils = [](TFormPlateau& plateau) -> QDialog* {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C);
        auto* fenetre = plateau.findChild<QDialog*>(QStringLiteral("FenetreConseils"));
        return fenetre != nullptr && QTest::qWaitForWindowExposed(fenetre) ? fenetre : nullptr;
    };
    QTest::newRow("conseils, ouverts par C") << Ouverture([conseils](TFormPlateau& plateau, const Juge& juger) {
        QDialog* fenetre = conseils(plateau);
        QVERIFY(fenetre != nullptr);
        juger(*fenetre);
    }) << true << false;
    QTest::newRow("conseils ouverts, trois lignes plus bas : la ligne en cours toujours visible")
        << Ouverture([conseils](TFormPlateau& plateau, const Juge& juger) {
               QDialog* fenetre = conseils(plateau);
               QVERIFY(fenetre != nullptr);
               for (int ligne = 0; ligne < 3; ++ligne)
                   Jouer(plateau, LigneSansBonneCouleur());
               juger(*fenetre);
           })
        << true << false;
    QTest::newRow("fenêtre à venir, à côté, trop large pour le côté du plateau : sous la ligne en cours")
        << Ouverture([](TFormPlateau& plateau, const Juge& juger) {
               for (int ligne = 0; ligne < 3; ++ligne)
                   Jouer(plateau, LigneSansBonneCouleur());
               MontrerPuisJuger(*FenetreAVenir(plateau, true, 200), juger);
           })
        << true << false;
    // Posée sous la ligne 1, elle couvrirait la ligne 4 : elle est reposée à chaque Ok.
    QTest::newRow("fenêtre à venir, trop large pour le côté, puis trois lignes plus bas : reposée")
        << Ouverture([](TFormPlateau& plateau, const Juge& juger) {
               const std::unique_ptr<QDialog> fenetre = FenetreAVenir(plateau, true, 200);
               fenetre->show();
               QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
               for (int ligne = 0; ligne < 3; ++ligne)
                   Jouer(plateau, LigneSansBonneCouleur());
               juger(*fenetre);
           })
        << true << true;
}

void TestFenetres::poseesDansLEcranDuPlateau()
{
    QFETCH(Ouverture, ouvrir);
    QFETCH(bool, aCote);
    QFETCH(bool, reposee);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    const QRect ecran = plateau.screen()->availableGeometry();
    QCOMPARE(ecran, PetitEcran);
    const TTaillesVues vues;
    bool jugee = false;
    ouvrir(plateau, [&](QWidget& fenetre) {
        jugee = true;
        const QRect cadre = fenetre.frameGeometry();
        const QString vue = QStringLiteral("%1 : %2, plateau %3").arg(fenetre.windowTitle(), Texte(cadre),
                                                                       Texte(plateau.frameGeometry()));
        // Dans l'écran du plateau, cadre compris (la plateforme hors écran en simule un).
        QVERIFY2(ecran.contains(cadre), qPrintable(vue));
        if (aCote) {
            // À côté du plateau s'il y a la place (à sa droite, le côté le plus large
            // ici) ; sinon, elle laisse voir les alvéoles de la ligne en cours.
            const bool tientACote = fenetre.minimumWidth() + cadre.width() - fenetre.width()
                                    <= ecran.right() - plateau.frameGeometry().right();
            QCOMPARE(cadre.intersects(plateau.frameGeometry()), !tientACote);
            for (int colonne = 0; colonne < NbAlveoles; ++colonne) {
                const QLabel* alveole = Alveole(LigneCourante, colonne);
                const QRect place(alveole->mapToGlobal(QPoint()), alveole->size());
                QVERIFY2(!cadre.intersects(place), qPrintable(vue + QStringLiteral(", alvéole en ") + Texte(place)));
            }
        } else
            QVERIFY2(cadre.contains(plateau.frameGeometry().center()), qPrintable(vue));
        // Elle paraît d'emblée à sa taille, sans passer par une autre (celle que Qt
        // donne d'abord à une fenêtre, aux deux tiers de l'écran au plus) ; sauf
        // une boîte de message, qui calcule la sienne en se montrant.
        if (qobject_cast<QMessageBox*>(&fenetre) == nullptr && !reposee)
            QCOMPARE(vues.tailles.value(&fenetre), QList<QSize>{fenetre.size()});
        else if (reposee)
            QCOMPARE(vues.tailles.value(&fenetre).value(vues.tailles.value(&fenetre).size() - 1), fenetre.size());
        // Son contenu suit : aucun bouton hors de la fenêtre.
        for (const QAbstractButton* bouton : fenetre.findChildren<QAbstractButton*>()) {
            if (bouton->isVisibleTo(&fenetre) && bouton->window() == &fenetre) {
                const QRect place(bouton->mapTo(&fenetre, QPoint()), bouton->size());
                QVERIFY2(fenetre.rect().contains(place), qPrintable(vue + QStringLiteral(", bouton « %1 » en %2")
                                                                             .arg(bouton->text(), Texte(place))));
            }
        }
    });
    QVERIFY(jugee);
}

// D'une partie à l'autre, chaque bouton standard garde la même icône (même
// clé), quelle que soit la fenêtre ; deux sortes de boutons, deux icônes.
void TestFenetres::iconesPartagees()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QList<qint64> ok;
    QList<qint64> fermer;
    const auto icone = [](QWidget& fenetre, QDialogButtonBox::StandardButton sorte) {
        const auto* boutons = fenetre.findChild<QDialogButtonBox*>();
        const QAbstractButton* bouton = boutons != nullptr ? boutons->button(sorte) : nullptr;
        return bouton != nullptr && !bouton->icon().isNull() ? bouton->icon().cacheKey() : qint64(0);
    };
    for (int partie = 0; partie < 2; ++partie) {
        FinirLaPartie(plateau, [&](QWidget& boite) { ok << icone(boite, QDialogButtonBox::Ok); });
        TFenetreAnalyse* analyse = OuvrirLAnalyse(plateau);
        QVERIFY(analyse != nullptr);
        fermer << icone(*analyse, QDialogButtonBox::Close);
        analyse->close();
        plateau.btNouveauClick();
        QVERIFY(JeuCommence);
    }
    QVERIFY(OuvrirRejouer(plateau, [&](TFeuilleRejouer& feuille) { ok << icone(feuille, QDialogButtonBox::Ok); }));
    const std::unique_ptr<QDialog> aVenir = FenetreAVenir(plateau, false);
    aVenir->show();
    QVERIFY(QTest::qWaitForWindowExposed(aVenir.get()));
    ok << icone(*aVenir, QDialogButtonBox::Ok);
    fermer << icone(*aVenir, QDialogButtonBox::Close);

    QVERIFY2(!ok.contains(0) && !fermer.contains(0), "un bouton sans icône : le style n'en met pas ?");
    QCOMPARE(ok, QList<qint64>(4, ok.front()));
    QCOMPARE(fermer, QList<qint64>(3, fermer.front()));
    QVERIFY(ok.front() != fermer.front());
}

QTEST_MAIN(TestFenetres)
#include "tst_fenetres.moc"

// Les gardes du plateau : une seule boîte de message à la fois, et un plateau
// que rien ne change de la demande d'une boîte à sa fermeture.
#include "outils_test.h"

#include <QToolButton>

using Geste = std::function<void(TFormPlateau&)>;
Q_DECLARE_METATYPE(Geste)

namespace {

// Deux boules posées : Ok demande la boîte « Vous devez remplir… ».
void LigneIncomplete(TFormPlateau& plateau)
{
    DoubleCliquer(plateau, IndiceGris);
    DoubleCliquer(plateau, IndiceRouge);
}

// Ce que montre le plateau de la partie : ligne courante, ligne jouée, pions.
QString EtatDuPlateau()
{
    QString etat = QString::number(LigneCourante) + QLatin1Char(':');
    for (const std::int32_t indice : CombinaisonJouee)
        etat += QString::number(indice);
    return etat + QLatin1Char(':') + QString::number(NumDernPion);
}

// Appui du bouton gauche sur une boule de la palette, comme le joueur qui commence un glisser.
void Appuyer(TFormPlateau& plateau, std::int32_t indice)
{
    QLabel* boule = plateau.BouleDePalette(indice);
    const QPointF point(15, 15);
    QMouseEvent appui(QEvent::MouseButtonPress, point, boule->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(boule, &appui);
}

// Les glisser commencés sur la palette. Chacun naît d'un QDrag, enfant de la boule
// qu'il emporte (sa source, que les alvéoles reconnaissent) : la boule le voit
// arriver, au milieu du glisser. « pendant », s'il y en a un, y est appelé une fois.
class TGuetteurDeGlisser : public QObject
{
public:
    explicit TGuetteurDeGlisser(const TFormPlateau& plateau)
    {
        for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice)
            plateau.BouleDePalette(indice)->installEventFilter(this);
    }

    int commences = 0;
    std::function<void()> pendant;

protected:
    bool eventFilter(QObject*, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::ChildAdded) {
            ++commences;
            if (const auto geste = std::exchange(pendant, {}))
                geste();
        }
        return false;
    }
};

} // namespace

class TestGardes : public QObject
{
    Q_OBJECT

private slots:
    void uneSeuleBoite();
    void rienNePasseSousLaBoite_data();
    void rienNePasseSousLaBoite();
    void quitterPasseToujours();
    void pasDeGlisserApresLaFermeture_data();
    void pasDeGlisserApresLaFermeture();
    void messageDemandePendantUnGlisser();
};

void TestGardes::uneSeuleBoite()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur;
    LigneIncomplete(plateau);
    // Trois Entrée d'un coup, comme un doigt qui rebondit, puis deux Ok par le code.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&plateau, Qt::Key_Return);
    plateau.btOkClick();
    plateau.btOkClick();
    QVERIFY(PlateauRendu(plateau));
    QCOMPARE(repondeur.textes, QStringList{QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne")});

    // La boîte fermée, le plateau joue de nouveau, et une nouvelle demande fait une nouvelle boîte.
    DoubleCliquer(plateau, IndiceVert);
    QCOMPARE(CombinaisonJouee[2], IndiceVert);
    plateau.activateWindow(); // hors écran, il ne reprend pas de lui-même la main après la boîte
    QVERIFY(QTest::qWaitForWindowActive(&plateau));
    QTest::keyClick(&plateau, Qt::Key_Return);
    QVERIFY(PlateauRendu(plateau));
    QCOMPARE(repondeur.textes.size(), 2);
}

void TestGardes::rienNePasseSousLaBoite_data()
{
    QTest::addColumn<Geste>("geste");

    QTest::newRow("double-clic sur une boule") << Geste([](TFormPlateau& p) { DoubleCliquer(p, IndiceBleu); });
    QTest::newRow("une couleur au clavier") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_4); });
    QTest::newRow("Retour arrière") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_Backspace); });
    QTest::newRow("H, l'indice") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_H); });
    QTest::newRow("Ctrl+N") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_N, Qt::ControlModifier); });
    QTest::newRow("F1") << Geste([](TFormPlateau& p) { QTest::keyClick(&p, Qt::Key_F1); });
    QTest::newRow("clic sur Nouvelle partie") << Geste([](TFormPlateau& p) {
        QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("BtNouveau")), Qt::LeftButton);
    });
    QTest::newRow("clic sur Aide") << Geste([](TFormPlateau& p) {
        QTest::mouseClick(p.findChild<QToolButton*>(QStringLiteral("BtAide")), Qt::LeftButton);
    });
}

void TestGardes::rienNePasseSousLaBoite()
{
    QFETCH(Geste, geste);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    LigneIncomplete(plateau);
    const QString avant = EtatDuPlateau();
    // L'aide, si elle s'ouvrait, serait notée et refermée.
    bool aideOuverte = false;
    QTimer guetteur;
    connect(&guetteur, &QTimer::timeout, &plateau, [&] {
        if (auto* aide = qobject_cast<TFeuilleAide*>(QApplication::activeModalWidget())) {
            aideOuverte = true;
            aide->reject();
        }
    });
    guetteur.start(1);
    // Le geste, une fois la boîte demandée puis une fois ouverte.
    RepondeurBoites repondeur;
    QString pendant;
    repondeur.avantReponse = [&] {
        geste(plateau);
        pendant = EtatDuPlateau();
    };
    plateau.btOkClick();
    geste(plateau);
    QCOMPARE(EtatDuPlateau(), avant);
    QVERIFY(PlateauRendu(plateau));
    QCOMPARE(pendant, avant);
    QCOMPARE(EtatDuPlateau(), avant);
    QCOMPARE(repondeur.textes.size(), 1);
    QVERIFY(!aideOuverte);
}

void TestGardes::quitterPasseToujours()
{
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    LigneIncomplete(plateau);
    plateau.btOkClick();
    // Avant même que la boîte ne s'ouvre.
    QTest::keyClick(&plateau, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!plateau.isVisible());
    QVERIFY(PlateauRendu(plateau));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestGardes::pasDeGlisserApresLaFermeture_data()
{
    // Le bouton enfoncé sur une boule au moment de quitter : l'appui n'arrive qu'après
    // la fermeture. Un glisser lancé là tiendrait le jeu ouvert jusqu'au relâchement.
    QTest::addColumn<QString>("fermeture");
    QTest::addColumn<int>("glisser");
    QTest::newRow("la fenêtre ouverte : l'appui commence un glisser") << "" << 1;
    QTest::newRow("après Ctrl+Q : aucun") << "Ctrl+Q" << 0;
    QTest::newRow("après le bouton Quitter : aucun") << "Quitter" << 0;
    QTest::newRow("après la case de fermeture : aucun") << "case" << 0;
}

void TestGardes::pasDeGlisserApresLaFermeture()
{
    QFETCH(QString, fermeture);
    QFETCH(int, glisser);

    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    TGuetteurDeGlisser guetteur(plateau);
    if (fermeture == QLatin1String("Ctrl+Q"))
        QTest::keyClick(&plateau, Qt::Key_Q, Qt::ControlModifier);
    else if (fermeture == QLatin1String("Quitter"))
        QTest::mouseClick(plateau.findChild<QToolButton*>(QStringLiteral("BtQuitter")), Qt::LeftButton);
    else if (fermeture == QLatin1String("case"))
        QVERIFY(plateau.close());
    QCOMPARE(plateau.isVisible(), fermeture.isEmpty());
    Appuyer(plateau, IndiceBleu);
    QCOMPARE(guetteur.commences, glisser);
}

void TestGardes::messageDemandePendantUnGlisser()
{
    // Une boîte demandée au milieu d'un glisser ne s'ouvre pas sous lui (la boucle
    // du glisser tourne, comme ici processEvents) : elle vient après le dépôt, et
    // le plateau, rendu ensuite, joue de nouveau.
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    LigneIncomplete(plateau);
    RepondeurBoites repondeur;
    TGuetteurDeGlisser guetteur(plateau);
    qsizetype boitesPendant = -1;
    guetteur.pendant = [&] {
        plateau.btOkClick();
        QCoreApplication::processEvents();
        boitesPendant = repondeur.textes.size();
    };
    Appuyer(plateau, IndiceBleu);
    QCOMPARE(guetteur.commences, 1);
    QCOMPARE(boitesPendant, 0);
    QTRY_COMPARE(repondeur.textes, QStringList{QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne")});
    // Le plateau n'est pas resté figé : un double-clic y pose sa boule.
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    DoubleCliquer(plateau, IndiceVert);
    QCOMPARE(CombinaisonJouee, Combinaison({IndiceGris, IndiceRouge, IndiceVert, IndiceVide, IndiceVide}));
}

QTEST_MAIN(TestGardes)
#include "tst_gardes.moc"

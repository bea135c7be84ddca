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

} // namespace

class TestGardes : public QObject
{
    Q_OBJECT

private slots:
    void uneSeuleBoite();
    void rienNePasseSousLaBoite_data();
    void rienNePasseSousLaBoite();
    void quitterPasseToujours();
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

QTEST_MAIN(TestGardes)
#include "tst_gardes.moc"

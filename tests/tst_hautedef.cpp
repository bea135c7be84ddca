// Écran à 200 % (QT_SCALE_FACTOR=2) : chaque image vient de sa variante @2x.
#include "outils_test.h"

#include <QComboBox>
#include <QToolButton>

class TestHauteDefinition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reserves_data();
    void reserves();
    void imagesDuPlateau();
    void boutons();
    void contourALEchelle();
    void logoDeLAide();
};

void TestHauteDefinition::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestHauteDefinition::reserves_data()
{
    QTest::addColumn<QString>("ressource");
    QTest::addColumn<QSize>("taille");
    QTest::newRow("alvéole") << "ALVEOLEPLATEAU" << QSize(30, 30);
    QTest::newRow("pion blanc") << "PIONBLANC" << QSize(16, 16);
    QTest::newRow("tiret") << "TIRETBLANC" << QSize(15, 4);
    QTest::newRow("bouton aide") << "BOUTONAIDE28" << QSize(28, 28);
    QTest::newRow("boule rouge") << "boules/rouge.png" << QSize(30, 30);
}

void TestHauteDefinition::reserves()
{
    QFETCH(QString, ressource);
    QFETCH(QSize, taille);

    const QPixmap image = ChargerImage(ressource);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.size(), taille * 2);
    QCOMPARE(image.deviceIndependentSize().toSize(), taille);
}

void TestHauteDefinition::imagesDuPlateau()
{
    TFormPlateau plateau;
    MaxiLigne = 6;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur;
    CombinaisonAChercher = {IndiceRouge, IndiceVert, IndiceBleu, IndiceVert, IndiceOrange};
    Remplir(plateau, {IndiceRouge, IndiceBleu, IndiceGris, IndiceVert, IndiceGris});
    plateau.btOkClick();
    Perdre(plateau);

    const QImage rouge2x(QStringLiteral(":/boules/rouge@2x.png"));
    for (QLabel* image : Images(plateau, QStringLiteral("Image"))) {
        QVERIFY2(image->pixmap().devicePixelRatio() == 2.0, qPrintable(image->objectName()));
        // Positions et tailles restent en pixels logiques.
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), image->size());
    }
    QVERIFY(MemeImage(Alveole(0, 0)->pixmap(), QPixmap::fromImage(rouge2x)));
    QCOMPARE(Alveole(0, 0)->geometry(), QRect(15, 10, 30, 30));
    QCOMPARE(Alveole(6, 0)->geometry().top(), 220);
    QCOMPARE(ImagePion[1]->geometry(), QRect(200, 20, 16, 16));
    QTRY_COMPARE(repondeur.textes.size(), 1);
}

void TestHauteDefinition::boutons()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    const QImage ok2x(QStringLiteral(":/BOUTONOK28@2x"));
    auto* bouton = plateau.findChild<QToolButton*>(QStringLiteral("BtOk"));
    const QPixmap dessin = bouton->icon().pixmap(QSize(28, 28), 2.0);
    QCOMPARE(dessin.size(), QSize(56, 56));
    QVERIFY(MemeImage(dessin, QPixmap::fromImage(ok2x)));
}

void TestHauteDefinition::contourALEchelle()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    const QImage image = plateau.grab().toImage();
    QCOMPARE(image.size(), QSize(672, 1432));
    // Le trait d'un pixel logique couvre exactement deux pixels de l'écran :
    // le pixel logique 7 est fait des pixels 14 et 15, le 12 des pixels 24 et 25.
    const QColor blanc(Qt::white);
    for (const QPoint& point : {QPoint(200, 14), QPoint(200, 15), QPoint(24, 50), QPoint(25, 50), QPoint(380, 50),
                                QPoint(381, 50), QPoint(200, 84), QPoint(200, 85)})
        QVERIFY2(image.pixelColor(point) == blanc, qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
    for (const QPoint& point : {QPoint(200, 13), QPoint(200, 16), QPoint(23, 50), QPoint(26, 50), QPoint(379, 50),
                                QPoint(382, 50), QPoint(200, 83), QPoint(200, 86)})
        QVERIFY2(image.pixelColor(point) != blanc, qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
}

void TestHauteDefinition::logoDeLAide()
{
    TFeuilleAide feuille;
    const QPixmap logo = feuille.findChild<QLabel*>(QStringLiteral("MonIcone"))->pixmap();
    QCOMPARE(logo.devicePixelRatio(), 2.0);
    QCOMPARE(logo.size(), QSize(88, 88));
}

QTEST_MAIN(TestHauteDefinition)
#include "tst_hautedef.moc"

// Les phrases du plateau, sans fenêtre : accords, pluriels, nombres à la française.
#include "phrases.h"
#include "temoins.h"

#include <QTest>

Q_DECLARE_METATYPE(LectureLigne)

namespace {

// L'espace des milliers que Qt écrit en français : fine et insécable.
const QString Fine = QString(QChar(0x202F));

LectureLigne Lecture(std::size_t possibles, int contredite, double laissee, double meilleur)
{
    return {possibles, contredite, laissee, meilleur};
}

} // namespace

class TestPhrases : public QObject
{
    Q_OBJECT

private slots:
    void marque_data();
    void marque();
    void lignes_data();
    void lignes();
    void lecture_data();
    void lecture();
};

void TestPhrases::marque_data()
{
    QTest::addColumn<int>("noirs");
    QTest::addColumn<int>("blancs");
    QTest::addColumn<QString>("texte");

    QTest::newRow("rien") << 0 << 0 << "aucune bonne couleur";
    QTest::newRow("un noir, au singulier") << 1 << 0 << "1 pion noir";
    QTest::newRow("un blanc, au singulier") << 0 << 1 << "1 pion blanc";
    QTest::newRow("des blancs seuls") << 0 << 3 << "3 pions blancs";
    QTest::newRow("noirs d'abord, puis blancs") << 2 << 1 << "2 pions noirs, 1 pion blanc";
    QTest::newRow("gagné") << 5 << 0 << "5 pions noirs";
}

void TestPhrases::marque()
{
    QFETCH(int, noirs);
    QFETCH(int, blancs);
    QFETCH(QString, texte);
    QCOMPARE(TexteMarque({noirs, blancs}), texte);
}

void TestPhrases::lignes_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("attendue");

    QTest::newRow("alvéole pleine, comptée de 1") << TexteAlveole(0, 1, IndiceRouge) << "Ligne 1, alvéole 2 : rouge";
    QTest::newRow("alvéole vide de la dernière ligne") << TexteAlveole(15, 4, IndiceVide) << "Ligne 16, alvéole 5 : vide";
    QTest::newRow("couleurs accordées avec « boule »")
        << TexteCouleurs(C(1, 2, 3, 4, 5)) << "grise, rouge, verte, bleue, violette";
    QTest::newRow("réponse") << TexteReponse(2, {0, 0}) << "Ligne 3 : aucune bonne couleur";
    QTest::newRow("ligne marquée d'une phrase") << TexteLigneMarquee(0, {C(2, 2, 1, 1, 4), {1, 1}})
                                                << "Ligne 1 : rouge, rouge, grise, grise, bleue ; 1 pion noir, 1 pion blanc";
    QTest::newRow("indice") << TexteIndice(4, C(1, 1, 2, 2, 3)) << "Indice, ligne 5 : grise, grise, rouge, rouge, verte";
    QTest::newRow("combinaison révélée") << TexteRevelation(C(6, 6, 5, 4, 3))
                                         << "Combinaison cachée : orange, orange, violette, bleue, verte";
    QTest::newRow("nouveau plateau") << TexteNouveauPlateau(6) << "Nouvelle partie sur 6 lignes";
}

void TestPhrases::lignes()
{
    QFETCH(QString, phrase);
    QFETCH(QString, attendue);
    QCOMPARE(phrase, attendue);
}

void TestPhrases::lecture_data()
{
    QTest::addColumn<LectureLigne>("lecture");
    QTest::addColumn<QString>("texte");

    QTest::newRow("milliers et décimale à la française, compte et moyenne de même")
        << Lecture(1132, 0, 2720.8, 1132.0)
        << "Après cette ligne : 1" + Fine + "132 combinaisons encore possibles\n"
           "En moyenne, cette ligne laissait 2" + Fine + "720,8 combinaisons ; le meilleur coup, 1" + Fine + "132,0.";
    QTest::newRow("une seule possible, au singulier")
        << Lecture(1, 0, 1.0, 1.0)
        << "Après cette ligne : 1 combinaison encore possible\n"
           "En moyenne, cette ligne laissait 1,0 combinaison ; le meilleur coup, 1,0.";
    QTest::newRow("1,9 reste au singulier") << Lecture(2, 0, 1.94, 1.5)
                                            << "Après cette ligne : 2 combinaisons encore possibles\n"
                                               "En moyenne, cette ligne laissait 1,9 combinaison ; le meilleur coup, 1,5.";
    QTest::newRow("1,96 s'écrit 2,0 : au pluriel") << Lecture(3, 0, 1.96, 1.0)
                                                   << "Après cette ligne : 3 combinaisons encore possibles\n"
                                                      "En moyenne, cette ligne laissait 2,0 combinaisons ; le meilleur coup, 1,0.";
    QTest::newRow("une ligne qui en contredit une autre")
        << Lecture(4, 2, 12.24, 3.0)
        << "Après cette ligne : 4 combinaisons encore possibles\n"
           "Cette ligne ne pouvait pas être la bonne : elle contredit la ligne 2\n"
           "En moyenne, cette ligne laissait 12,2 combinaisons ; le meilleur coup, 3,0.";
}

void TestPhrases::lecture()
{
    QFETCH(LectureLigne, lecture);
    QFETCH(QString, texte);
    QCOMPARE(TexteLecture(lecture), texte);
}

QTEST_GUILESS_MAIN(TestPhrases)
#include "tst_phrases.moc"

// Déduction à seize lignes et indice : temps d'un appel, pour un calcul à chaque
// touche ; le bilan de la session, qui joue l'indice seul des parties gagnées.
#include "deduction.h"
#include "nombres.h"
#include "session.h"
#include "temoins.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <ctime>
#include <set>
#include <string>

Q_DECLARE_METATYPE(Historique)
Q_DECLARE_METATYPE(Combinaison)

namespace {

// Le pire cas : seize fois la ligne qui laisse le plus de survivantes
// (3125), chacune retestée sur les seize lignes.
Historique SeizeFoisSansGris()
{
    return Historique(static_cast<std::size_t>(NbMaxiLignes), LigneJouee{{1, 1, 1, 1, 1}, {0, 0}});
}

// Une partie perdue : seize lignes au hasard marquées contre 5 2 6 2 4,
// qui reste seule possible à la fin.
Historique UnePartiePerdue()
{
    const auto L = [](const Combinaison& joue, std::int32_t noirs, std::int32_t blancs) {
        return LigneJouee{joue, {noirs, blancs}};
    };
    return {L({2, 5, 5, 2, 3}, 1, 2), L({5, 4, 6, 5, 1}, 2, 1), L({5, 1, 4, 3, 5}, 1, 1), L({2, 2, 6, 4, 5}, 2, 3),
            L({5, 4, 4, 6, 2}, 1, 3), L({2, 6, 2, 5, 4}, 1, 4), L({6, 1, 6, 1, 2}, 1, 1), L({5, 1, 3, 1, 3}, 1, 0),
            L({4, 5, 6, 4, 6}, 1, 2), L({4, 4, 6, 5, 4}, 2, 1), L({2, 3, 1, 1, 2}, 0, 2), L({4, 2, 3, 6, 4}, 2, 1),
            L({6, 3, 4, 5, 4}, 1, 2), L({5, 3, 5, 5, 4}, 2, 0), L({5, 2, 3, 6, 1}, 2, 1), L({3, 5, 6, 6, 2}, 1, 2)};
}

// Marge large pour une machine lente et chargée : un appel doit rester
// bien en dessous du temps entre deux touches.
constexpr qint64 BudgetNs = 50'000'000;

// L'indice doit tenir dans une image à 60 Hz, sur un cœur.
constexpr qint64 BudgetIndiceNs = 16'000'000;

// Temps de calcul du fil pour un appel isolé, hors de la mesure répétée : les tests
// lancés en même temps, qui prennent le processeur, n'y comptent pas.
qint64 TempsDuFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

template <typename Appel>
qint64 DureeNs(Appel appel)
{
    const qint64 debut = TempsDuFil();
    appel();
    return TempsDuFil() - debut;
}

} // namespace

// Médiane du temps du fil de cinq appels isolés, en millisecondes : le chiffre du
// compte rendu, à la française, que QBENCHMARK ne donne qu'à l'anglaise.
template <typename Appel>
double MedianeMs(Appel appel)
{
    std::array<qint64, 5> durees{};
    for (qint64& duree : durees)
        duree = DureeNs(appel);
    std::sort(durees.begin(), durees.end());
    return static_cast<double>(durees[durees.size() / 2]) / 1e6;
}

// Une fois par ligne de données : QBENCHMARK repasse par la fonction.
void DireUneFois(const QString& texte)
{
    static std::set<std::string> dites;
    const char* ligne = QTest::currentDataTag(); // nulle pour une fonction sans données
    if (dites.insert(std::string(QTest::currentTestFunction()) + '/' + (ligne != nullptr ? ligne : "")).second)
        qInfo("%s", qPrintable(texte));
}

#define DANS_LE_BUDGET(appel)                                                       \
    do {                                                                            \
        const qint64 duree = DureeNs([&] { appel; });                               \
        QVERIFY2(duree < BudgetNs, qPrintable(QStringLiteral("%1 ns").arg(duree))); \
    } while (false)

class BenchDeduction : public QObject
{
    Q_OBJECT

private slots:
    void nbPossibles_data();
    void nbPossibles();
    void possibles_data();
    void possibles();
    void indiceSansReponse();
    void indiceDeuxiemeLigne_data();
    void indiceDeuxiemeLigne();
    void lireLaPartie_data();
    void lireLaPartie();
    void lireLigneALigne_data();
    void lireLigneALigne();
    void bilanDeSession();

private:
    static void Historiques();
};

void BenchDeduction::Historiques()
{
    QTest::addColumn<Historique>("historique");
    QTest::addColumn<int>("nombre");

    QTest::newRow("seize fois sans gris") << SeizeFoisSansGris() << 3125;
    QTest::newRow("partie perdue en seize lignes") << UnePartiePerdue() << 1;
}

void BenchDeduction::nbPossibles_data() { Historiques(); }

void BenchDeduction::nbPossibles()
{
    QFETCH(Historique, historique);
    QFETCH(int, nombre);
    std::size_t n = 0;
    DANS_LE_BUDGET(n = NbCombinaisonsPossibles(historique));
    QBENCHMARK {
        n = NbCombinaisonsPossibles(historique);
    }
    QCOMPARE(n, static_cast<std::size_t>(nombre));
}

void BenchDeduction::possibles_data() { Historiques(); }

void BenchDeduction::possibles()
{
    QFETCH(Historique, historique);
    QFETCH(int, nombre);
    std::vector<Combinaison> possibles;
    DANS_LE_BUDGET(possibles = CombinaisonsPossibles(historique));
    QBENCHMARK {
        possibles = CombinaisonsPossibles(historique);
    }
    QCOMPARE(possibles.size(), static_cast<std::size_t>(nombre));
}

void BenchDeduction::indiceSansReponse()
{
    // Quinze fois sans gris, puis un gris bien placé : les 3125 survivantes
    // tombent à la seizième ligne, tout est parcouru et rien n'est proposé.
    Historique historique = SeizeFoisSansGris();
    historique.back().Reponse = {1, 0};
    const Combinaison partielle{0, 0, 0, 0, 0};
    std::optional<Combinaison> indice;
    DANS_LE_BUDGET(indice = ChoisirIndice(historique, partielle));
    QBENCHMARK {
        indice = ChoisirIndice(historique, partielle);
    }
    QVERIFY(!indice.has_value());
}

void BenchDeduction::indiceDeuxiemeLigne_data()
{
    // Les indices les plus longs : le premier indice, 1 1 2 2 3, laisse
    // encore jusqu'à 1360 possibles, que chaque ligne à évaluer partage.
    // Noms sans accents : QtTest 6.4 relit en Latin-1 le nom d'une ligne dans
    // ses lignes RESULT, où « après » devenait « aprÃ¨s ».
    // L'indice attendu est celui du témoin, qui essaie chacune des 7 776 combinaisons
    // contre les possibles : une fois par ligne, ici, et non à chaque tour de mesure.
    QTest::addColumn<Historique>("historique");
    QTest::addColumn<Combinaison>("attendu");
    for (std::int32_t noirs = 0; noirs <= NbAlveoles; ++noirs) {
        for (std::int32_t blancs = 0; noirs + blancs <= NbAlveoles; ++blancs) {
            if (noirs == NbAlveoles - 1 && blancs == 1)
                continue;
            const Historique historique{{{1, 1, 2, 2, 3}, {noirs, blancs}}};
            const std::optional<CoupTemoin> temoin = MeilleurParForceBrute(historique, {});
            const std::size_t possibles = PossiblesParForceBrute(historique).size();
            QTest::addRow("1 1 2 2 3, noirs %d, blancs %d : %zu %s", noirs, blancs, possibles,
                          possibles == 1 ? "possible" : "possibles")
                << historique << (temoin ? temoin->Joue : Combinaison{});
        }
    }
}

void BenchDeduction::indiceDeuxiemeLigne()
{
    QFETCH(Historique, historique);
    QFETCH(Combinaison, attendu);
    const Combinaison partielle{};
    std::optional<Combinaison> indice;
    const qint64 duree = DureeNs([&] { indice = ChoisirIndice(historique, partielle); });
    QVERIFY2(duree < BudgetIndiceNs, qPrintable(QStringLiteral("%1 ns").arg(duree)));
    DireUneFois(QStringLiteral("indice en %1 ms")
                    .arg(EnFrancais(MedianeMs([&] { indice = ChoisirIndice(historique, partielle); }), 2)));
    QBENCHMARK {
        indice = ChoisirIndice(historique, partielle);
    }
    QVERIFY(indice.has_value());
    QVERIFY2(*indice == attendu, qPrintable(QStringLiteral("%1 %2 %3 %4 %5").arg((*indice)[0]).arg((*indice)[1])
                                                .arg((*indice)[2]).arg((*indice)[3]).arg((*indice)[4])));
}

void BenchDeduction::lireLaPartie_data() { Historiques(); }

void BenchDeduction::lireLaPartie()
{
    QFETCH(Historique, historique);
    QFETCH(int, nombre);
    std::vector<LectureLigne> lecture;
    DANS_LE_BUDGET(lecture = LireLaPartie(historique));
    DireUneFois(QStringLiteral("lecture de la partie : %1 ms")
                    .arg(EnFrancais(MedianeMs([&] { lecture = LireLaPartie(historique); }), 2)));
    QBENCHMARK {
        lecture = LireLaPartie(historique);
    }
    QCOMPARE(lecture.size(), historique.size());
    QCOMPARE(lecture.back().NbPossibles, static_cast<std::size_t>(nombre));
}

void BenchDeduction::lireLigneALigne_data() { Historiques(); }

void BenchDeduction::lireLigneALigne()
{
    // Chaque Ok lit sa ligne : la plus lente doit tenir dans une image.
    QFETCH(Historique, historique);
    QFETCH(int, nombre);
    qint64 plusLente = 0;
    TLecteurDePartie lecteur;
    for (const LigneJouee& ligne : historique)
        plusLente = std::max(plusLente, DureeNs([&] { lecteur.Lire(ligne); }));
    QVERIFY2(plusLente < BudgetIndiceNs, qPrintable(QStringLiteral("%1 ns").arg(plusLente)));
    DireUneFois(QStringLiteral("ligne la plus lente : %1 ms").arg(EnFrancais(static_cast<double>(plusLente) / 1e6, 2)));
    QBENCHMARK {
        TLecteurDePartie partie;
        for (const LigneJouee& ligne : historique)
            partie.Lire(ligne);
    }
    QCOMPARE(lecteur.Lectures().back().NbPossibles, static_cast<std::size_t>(nombre));
}

// Vingt parties gagnées, de vingt numéros, avant la première ouverture de
// l'analyse : ce premier bilan joue l'indice seul contre chacune ; les suivants
// n'ont plus rien à jouer et doivent tenir dans une image.
void BenchDeduction::bilanDeSession()
{
    constexpr int NbParties = 20;
    TSession session;
    double attendue = 0;
    for (std::int32_t numero = 1; numero <= NbParties; ++numero) {
        session.Noter(CombinaisonDuNumero(numero), true, 5);
        attendue += LignesAuSeulIndice(CombinaisonDuNumero(numero));
    }
    session.Noter(CombinaisonDuNumero(1), false, 16);
    BilanDeSession bilan;
    const qint64 premier = DureeNs([&] { bilan = session.Bilan(); });
    QCOMPARE(bilan.finies, NbParties + 1);
    QCOMPARE(bilan.gagnees, NbParties);
    QCOMPARE(bilan.lignesEnMoyenne, 5.0);
    QCOMPARE(bilan.auSeulIndiceEnMoyenne, attendue / NbParties);
    const qint64 suivant = DureeNs([&] { bilan = session.Bilan(); });
    QVERIFY2(suivant < BudgetIndiceNs, qPrintable(QStringLiteral("%1 ns").arg(suivant)));
    QCOMPARE(bilan.auSeulIndiceEnMoyenne, attendue / NbParties);
    DireUneFois(QStringLiteral("bilan de la session, %1 parties gagnées : %2 ms la première fois, %3 ms ensuite")
                    .arg(NbParties)
                    .arg(EnFrancais(static_cast<double>(premier) / 1e6, 2), EnFrancais(static_cast<double>(suivant) / 1e6, 3)));
    QBENCHMARK {
        bilan = session.Bilan();
    }
}

QTEST_GUILESS_MAIN(BenchDeduction)
#include "bench_deduction.moc"

// La mémoire d'une partie à l'autre dans une vraie fenêtre : lancé par
// fenetre/memoire_fenetre.sh sous un Xvfb à lui. Six cents parties au clavier,
// H puis Entrée ligne après ligne jusqu'à la boîte de fin, Entrée, A (la
// fenêtre d'analyse), Échap, Ctrl+N ; chaque fenêtre est fermée une fois son
// bouton (Ok, Fermer) peint. De la partie 100 à la partie 600, le tas ne doit
// presque plus grandir. Le tas se lit au début de chaque partie d'une fenêtre
// de dix ; on en garde le plus bas, sans ce qu'une partie laisse un instant en
// vol (boîte à détruire, événements en attente).
#include "analyse.h"
#include "nombres.h"
#include "outils_test.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QElapsedTimer>

#include <malloc.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int NbParties = 600;
constexpr int PartiesDeMiseEnTrain = 100;
constexpr int PartiesParFenetre = 10;
constexpr qint64 CroissanceMaxOctets = 64 * 1024;

// Octets alloués et encore tenus par le programme (tas de la glibc).
qint64 OctetsAlloues()
{
    const struct mallinfo2 tas = mallinfo2();
    return static_cast<qint64>(tas.uordblks + tas.hblkhd);
}

// Ferme chaque boîte de message par Entrée, et chaque fenêtre d'analyse par
// Échap, mais seulement après la peinture de son bouton (Ok, Fermer) : c'est
// elle qui charge l'icône du bouton.
class TFermeFenetresPeintes : public QObject
{
public:
    TFermeFenetresPeintes() { QCoreApplication::instance()->installEventFilter(this); }

    int boitesFermees = 0;
    int analysesFermees = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::Paint || enAttente)
            return false;
        auto* bouton = qobject_cast<QAbstractButton*>(objet);
        QWidget* fenetre = bouton != nullptr ? bouton->window() : nullptr;
        // Seule compte la peinture d'une fenêtre montrée : une fenêtre peinte
        // cachée, d'avance, n'est pas encore à l'écran.
        if (fenetre == nullptr || !fenetre->isVisible())
            return false;
        Qt::Key touche = Qt::Key_unknown;
        int* fermees = nullptr;
        auto* boite = qobject_cast<QMessageBox*>(fenetre);
        if (boite != nullptr && bouton == boite->button(QMessageBox::Ok)) {
            touche = Qt::Key_Return;
            fermees = &boitesFermees;
        } else if (auto* analyse = qobject_cast<TFenetreAnalyse*>(fenetre)) {
            const auto* boutons = analyse->findChild<QDialogButtonBox*>();
            if (boutons == nullptr || bouton != boutons->button(QDialogButtonBox::Close))
                return false;
            touche = Qt::Key_Escape;
            fermees = &analysesFermees;
        } else {
            return false;
        }
        // Après la peinture en cours, par la fenêtre même, comme une frappe.
        enAttente = true;
        QMetaObject::invokeMethod(
            this, [this, fenetre = QPointer<QWidget>(fenetre), touche, fermees] { Fermer(fenetre, touche, fermees); },
            Qt::QueuedConnection);
        return false;
    }

private:
    // L'analyse n'est pas modale : tant qu'elle n'a pas pris la main, Échap va au
    // plateau (« revenir au curseur ») ; comme un joueur, on attend qu'elle l'ait.
    // Elle se peint alors active, comme sur un bureau : le style garde l'image de
    // ses en-têtes pour chaque état de la fenêtre, toutes deux dès la première
    // partie, et non quand le serveur X, chargé, tarde à l'activer.
    void Fermer(const QPointer<QWidget>& fenetre, Qt::Key touche, int* fermees)
    {
        if (fenetre != nullptr && fenetre->isVisible()) {
            if (fenetre->isModal() || fenetre->isActiveWindow()) {
                if (!fenetre->isModal())
                    fenetre->repaint();
                QTest::keyClick(fenetre->windowHandle(), touche);
            }
            if (fenetre != nullptr && fenetre->isVisible()) {
                QTimer::singleShot(10, this, [this, fenetre, touche, fermees] { Fermer(fenetre, touche, fermees); });
                return;
            }
        }
        enAttente = false;
        ++*fermees;
    }

    bool enAttente = false;
};

// Sans gestionnaire de fenêtres, le clavier ne revient pas seul au plateau
// après une autre fenêtre ; le serveur X doit avoir noté le changement (sync)
// avant qu'on ne juge l'activation, sans quoi elle peut se perdre juste après.
bool RendreLaMain(TFormPlateau& plateau)
{
    plateau.activateWindow();
    QGuiApplication::sync();
    return QTest::qWaitForWindowActive(&plateau);
}

void Frapper(QWindow* fenetre, Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    QTest::keyClick(fenetre, touche, modificateurs);
    QCoreApplication::processEvents();
}

} // namespace

class TestMemoireFenetre : public QObject
{
    Q_OBJECT

private slots:
    void partiesGagneesALIndiceEtAnalysees();
};

void TestMemoireFenetre::partiesGagneesALIndiceEtAnalysees()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "à lancer par fenetre/memoire_fenetre.sh, dans une vraie fenêtre");
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QWindow* fenetre = plateau.windowHandle();
    TFermeFenetresPeintes fermeFenetres;
    QElapsedTimer chrono;
    chrono.start();
    // Le plus bas du tas au début des parties 100 à 109, puis 590 à 599.
    qint64 apresMiseEnTrain = std::numeric_limits<qint64>::max();
    qint64 alaFin = std::numeric_limits<qint64>::max();
    for (int partie = 0; partie < NbParties; ++partie) {
        const bool auDebut = partie >= PartiesDeMiseEnTrain && partie < PartiesDeMiseEnTrain + PartiesParFenetre;
        if (auDebut || partie >= NbParties - PartiesParFenetre) {
            malloc_trim(0);
            qint64& plusBas = auDebut ? apresMiseEnTrain : alaFin;
            plusBas = std::min(plusBas, OctetsAlloues());
        }
        for (int ligne = 0; JeuCommence && ligne < MaxiLigne; ++ligne) {
            Frapper(fenetre, Qt::Key_H);
            Frapper(fenetre, Qt::Key_Return);
        }
        QVERIFY2(!JeuCommence, qPrintable(QStringLiteral("partie %1 : l'indice n'a pas gagné").arg(partie)));
        // La boîte s'ouvre, se peint et se ferme dans la boucle d'événements ;
        // puis l'analyse de la partie, de même.
        QTRY_COMPARE_WITH_TIMEOUT(fermeFenetres.boitesFermees, partie + 1, 10000);
        QVERIFY(RendreLaMain(plateau));
        Frapper(fenetre, Qt::Key_A);
        QTRY_COMPARE_WITH_TIMEOUT(fermeFenetres.analysesFermees, partie + 1, 10000);
        // Fermée, elle se détruit ; une autre se prépare, cachée, que Ctrl+N emporte.
        const auto uneAnalyseVisible = [&plateau] {
            const auto fenetres = plateau.findChildren<TFenetreAnalyse*>();
            return std::any_of(fenetres.begin(), fenetres.end(), [](const TFenetreAnalyse* f) { return f->isVisible(); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(!uneAnalyseVisible(), 10000);
        QVERIFY(RendreLaMain(plateau));
        Frapper(fenetre, Qt::Key_N, Qt::ControlModifier);
        QVERIFY2(JeuCommence, qPrintable(QStringLiteral("partie %1 : Ctrl+N n'a rien recommencé").arg(partie)));
    }
    const qint64 croissance = alaFin - apresMiseEnTrain;
    qInfo("%d parties, %d boîtes et %d analyses peintes, en %s ms ; tas : %s octets de la partie %d à la partie %d",
          NbParties, fermeFenetres.boitesFermees, fermeFenetres.analysesFermees,
          qPrintable(EnFrancais(static_cast<double>(chrono.elapsed()))), qPrintable(AvecSigne(croissance)),
          PartiesDeMiseEnTrain, NbParties);
    QVERIFY2(croissance < CroissanceMaxOctets,
             qPrintable(QStringLiteral("le tas a grandi de %1 Kio").arg(croissance / 1024)));
}

QTEST_MAIN(TestMemoireFenetre)
#include "tst_memoire_fenetre.moc"

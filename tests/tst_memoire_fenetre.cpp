// La mémoire d'une partie à l'autre dans une vraie fenêtre : lancé par
// fenetre/memoire_fenetre.sh sous un Xvfb à lui. Six cents parties au clavier,
// H puis Entrée ligne après ligne jusqu'à la boîte de fin, Entrée, Ctrl+N ;
// chaque boîte est fermée une fois son bouton Ok peint. De la partie 100 à la
// partie 600, le tas ne doit presque plus grandir. Le tas se lit au début de
// chaque partie d'une fenêtre de dix ; on en garde le plus bas, sans ce qu'une
// partie laisse un instant en vol (boîte à détruire, événements en attente).
#include "nombres.h"
#include "outils_test.h"

#include <QAbstractButton>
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

// Ferme chaque boîte de message par Entrée, mais seulement après la peinture
// de son bouton Ok : c'est elle qui charge l'icône du bouton.
class TFermeBoitesPeintes : public QObject
{
public:
    TFermeBoitesPeintes() { QCoreApplication::instance()->installEventFilter(this); }

    int fermees = 0;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::Paint || enAttente)
            return false;
        auto* bouton = qobject_cast<QAbstractButton*>(objet);
        auto* boite = bouton != nullptr ? qobject_cast<QMessageBox*>(bouton->window()) : nullptr;
        if (boite == nullptr || bouton != boite->button(QMessageBox::Ok))
            return false;
        // Après la peinture en cours, par la fenêtre de la boîte, comme une frappe.
        enAttente = true;
        QMetaObject::invokeMethod(
            this,
            [this, boite] {
                QTest::keyClick(boite->windowHandle(), Qt::Key_Return);
                enAttente = false;
                ++fermees;
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    bool enAttente = false;
};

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
    void partiesGagneesALIndice();
};

void TestMemoireFenetre::partiesGagneesALIndice()
{
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),
             "à lancer par fenetre/memoire_fenetre.sh, dans une vraie fenêtre");
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    QWindow* fenetre = plateau.windowHandle();
    TFermeBoitesPeintes fermeBoites;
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
        // La boîte s'ouvre, se peint et se ferme dans la boucle d'événements.
        QTRY_COMPARE_WITH_TIMEOUT(fermeBoites.fermees, partie + 1, 10000);
        // Sans gestionnaire de fenêtres, le clavier ne revient pas seul au plateau
        // après la boîte ; le serveur X doit avoir noté le changement (sync) avant
        // qu'on ne juge l'activation, sans quoi elle peut se perdre juste après.
        plateau.activateWindow();
        QGuiApplication::sync();
        QVERIFY(QTest::qWaitForWindowActive(&plateau));
        Frapper(fenetre, Qt::Key_N, Qt::ControlModifier);
        QVERIFY2(JeuCommence, qPrintable(QStringLiteral("partie %1 : Ctrl+N n'a rien recommencé").arg(partie)));
    }
    const qint64 croissance = alaFin - apresMiseEnTrain;
    qInfo("%d parties, %d boîtes peintes, en %s ms ; tas : %s octets de la partie %d à la partie %d", NbParties,
          fermeBoites.fermees, qPrintable(EnFrancais(static_cast<double>(chrono.elapsed()))),
          qPrintable(AvecSigne(croissance)), PartiesDeMiseEnTrain, NbParties);
    QVERIFY2(croissance < CroissanceMaxOctets,
             qPrintable(QStringLiteral("le tas a grandi de %1 Kio").arg(croissance / 1024)));
}

QTEST_MAIN(TestMemoireFenetre)
#include "tst_memoire_fenetre.moc"

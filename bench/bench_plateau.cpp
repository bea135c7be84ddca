// Banc du plateau : double-clic → boule à l'écran, Ok → pions à l'écran, contre
// un témoin mesuré dans le même tour : une fenêtre d'étiquettes à la même
// disposition, sans glisser, sans curseur ni lecteur d'écran, qui pose la même
// image et crée les mêmes pions.
//
//   bench_plateau [TOURS]   (200 par défaut ; plateforme hors écran conseillée)
//
// Affiche les médianes en microsecondes et le rapport plateau / témoin, et ce
// que chaque action fait peindre : le nombre d'événements de peinture et leur
// durée. Un double-clic ne doit faire peindre que deux widgets au plateau,
// comme au témoin (l'alvéole qui reçoit la boule, et celle où va le curseur,
// l'autre qui se repeint) ; sinon le banc rend 1.
//
// Affiche les médianes en microsecondes et le rapport plateau / témoin ; puis
// les mêmes tours, conseils ouverts (touche C), contre les mêmes conseils fermés,
// mesurés dans le même tour : double-clic (à part celui qui complète la ligne,
// qui cherche le meilleur coup) et Ok, fenêtre des conseils écrite et peinte
// comprise (elle s'écrit une fois le plateau peint : la boucle d'événements est
// vidée en trois passes, pour tous).
// Conseils ouverts, aucune médiane ne doit dépasser une image à 60 Hz, ni Ok
// 1,2 fois Ok conseils fermés ; sinon le banc rend 1. Sous ctest
// (QUELORIN_BANC_RAPIDE=1), ce rapport n'a qu'à rester sous 1,5, la garde
// contre un Ok des conseils ralenti pour de bon : la seconde fenêtre coûte à
// elle seule, repeinte par Qt à chaque Ok, de quoi le porter près de 1,2 face à
// l'Ok d'aujourd'hui. Un rapport trop haut se remesure sur une nouvelle série
// des mêmes tours, trois séries au plus : le plus bas compte (une machine
// occupée ralentit surtout la seconde fenêtre).
//
// Puis des parties de seize lignes 1 1 1 1 1, perdues : Ok jusqu'aux pions de
// la ligne peints, pour chaque ligne. La seizième, qui finit la partie (boules
// révélées, lectures montrées, boîte demandée), ne doit pas coûter plus de
// 1,2 fois la deuxième, et aucun Ok plus d'une image à 60 Hz ; sinon le banc
// rend 1. Ces parties se rejouent conseils ouverts : aucun Ok plus d'une image,
// jusqu'aux pions peints comme jusqu'aux conseils peints.
#include "images.h"
#include "nombres.h"
#include "plateau.h"
#include "unitaide.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// Le témoin : 80 alvéoles, la palette, des pions créés à chaque Ok.
class TTemoin : public QWidget
{
public:
    TTemoin()
    {
        resize(336, 716);
        QPalette couleurs = palette();
        couleurs.setColor(QPalette::Window, QColor(12, 88, 12));
        setPalette(couleurs);
        setAutoFillBackground(true);
        for (int c = 0; c < NbCouleurs; ++c) {
            auto* boule = new QLabel(this);
            boule->setPixmap(ChargerImage(QStringLiteral("boules/grise.png")));
            boule->setGeometry(40 + 48 * c, 664, 30, 30);
            boule->installEventFilter(this);
            palette_.push_back(boule);
        }
        for (int i = 0; i < NbMaxiLignes * NbAlveoles; ++i) {
            auto* alveole = new QLabel(this);
            alveole->setPixmap(ChargerImage(QStringLiteral("ALVEOLEPLATEAU")));
            alveole->setGeometry(MargGLogt + EcartLogt * (i % NbAlveoles), MargHLogt + EcartLogt * (i / NbAlveoles), 30, 30);
            alveoles_.push_back(alveole);
        }
        pion_ = ChargerImage(QStringLiteral("PIONNOIR"));
    }

    QLabel* Boule(int indice) const { return palette_[static_cast<std::size_t>(indice - 1)]; }

    void Ok()
    {
        for (int j = 0; j < NbAlveoles; ++j) {
            auto* pion = new QLabel(this);
            pion->setPixmap(pion_);
            pion->setGeometry(MargGPion + EcartHPion * j, MargHPion + EcartVPion * ligne_, 16, 16);
            pion->show();
            pions_.push_back(pion);
        }
        ++ligne_;
        pose_ = 0;
    }

    void Nouvelle()
    {
        qDeleteAll(pions_);
        pions_.clear();
        for (QLabel* alveole : alveoles_)
            alveole->setPixmap(ChargerImage(QStringLiteral("ALVEOLEPLATEAU")));
        ligne_ = 0;
        pose_ = 0;
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::MouseButtonDblClick && pose_ < NbAlveoles) {
            const auto* boule = static_cast<QLabel*>(objet);
            alveoles_[static_cast<std::size_t>(ligne_ * NbAlveoles + pose_++)]->setPixmap(boule->pixmap());
            return true;
        }
        return QWidget::eventFilter(objet, evenement);
    }

private:
    std::vector<QLabel*> palette_;
    std::vector<QLabel*> alveoles_;
    std::vector<QLabel*> pions_;
    QPixmap pion_;
    int ligne_ = 0;
    int pose_ = 0;
};

// Chaque événement de peinture, compté et chronométré.
class TApplicationComptee : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::Paint)
            return QApplication::notify(objet, evenement);
        QElapsedTimer chrono;
        chrono.start();
        const bool traite = QApplication::notify(objet, evenement);
        ++peintures;
        dureePeintures += chrono.nsecsElapsed();
        return traite;
    }

    int peintures = 0;
    qint64 dureePeintures = 0;
};

void DoubleClic(QWidget* boule)
{
    const QPointF centre(15, 15);
    QMouseEvent evenement(QEvent::MouseButtonDblClick, centre, boule->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(boule, &evenement);
}

// Durée d'une action jusqu'à l'image peinte : l'action, puis la boucle
// d'événements vidée (demandes de peinture comprises), en trois passes : ce
// qu'une passe demande, la suivante le fait (les conseils s'écrivent une fois
// le plateau peint, puis se peignent) ; ce qui s'est peint.
struct Peintures {
    std::vector<qint64> nombre;
    std::vector<qint64> duree;
};

template <typename Action>
qint64 DureeNs(Action action, Peintures* peintures = nullptr)
{
    auto* application = static_cast<TApplicationComptee*>(qApp);
    application->peintures = 0;
    application->dureePeintures = 0;
    QElapsedTimer chrono;
    chrono.start();
    action();
    for (int passe = 0; passe < 3; ++passe)
        QCoreApplication::processEvents();
    // Les demandes de peinture postées pendant ce passage (une image qui vient de se montrer).
    QCoreApplication::sendPostedEvents();
    const qint64 duree = chrono.nsecsElapsed();
    if (peintures != nullptr) {
        peintures->nombre.push_back(application->peintures);
        peintures->duree.push_back(application->dureePeintures);
    }
    return duree;
}

double MedianeUs(std::vector<qint64> durees)
{
    std::nth_element(durees.begin(), durees.begin() + static_cast<std::ptrdiff_t>(durees.size() / 2), durees.end());
    return static_cast<double>(durees[durees.size() / 2]) / 1000.0;
}

struct Mesures {
    std::vector<qint64> doubleClic;
    std::vector<qint64> completeLaLigne; // le cinquième double-clic de chaque ligne
    std::vector<qint64> ok;
    Peintures peinturesDoubleClic;
    Peintures peinturesOk;
};

// Un tour : cinq lignes de cinq boules, chacune validée sans gagner, puis Nouvelle partie.
template <typename Boule, typename Ok, typename Nouvelle>
void Tour(Mesures& mesures, Boule boule, Ok ok, Nouvelle nouvelle)
{
    for (int ligne = 0; ligne < 5; ++ligne) {
        for (int c = 0; c < NbAlveoles; ++c) {
            const qint64 duree = DureeNs([&] { DoubleClic(boule(1 + (ligne + c) % 5)); }, &mesures.peinturesDoubleClic);
            (c + 1 < NbAlveoles ? mesures.doubleClic : mesures.completeLaLigne).push_back(duree);
        }
        mesures.ok.push_back(DureeNs(ok, &mesures.peinturesOk));
    }
    nouvelle();
    QCoreApplication::processEvents();
}

// Ok jusqu'aux pions de sa ligne peints, pour les seize lignes d'une partie.
// La boîte de fin, demandée après, est refermée dès qu'elle s'ouvre.
class TChronoDesOk : public QObject
{
public:
    std::array<std::vector<qint64>, NbMaxiLignes> parLigne;
    // Conseils ouverts : Ok jusqu'à leurs lignes peintes, pour chaque ligne.
    std::array<std::vector<qint64>, NbMaxiLignes> conseilsParLigne;
    bool conseilsOuverts = false;

    void Partie(TFormPlateau& plateau, QToolButton* btOk)
    {
        CombinaisonAChercher = {IndiceOrange, IndiceOrange, IndiceOrange, IndiceOrange, IndiceOrange};
        for (int ligne = 0; ligne < NbMaxiLignes; ++ligne) {
            for (int c = 0; c < NbAlveoles; ++c)
                DoubleClic(plateau.BouleDePalette(IndiceGris));
            QCoreApplication::processEvents();
            pion = QStringLiteral("ImagePion%1").arg(ligne, 2, 10, QLatin1Char('0'));
            peint = -1;
            conseilsPeints = -1;
            chrono.start();
            btOk->click();
            while (peint < 0 || (conseilsOuverts && conseilsPeints < 0))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            parLigne[static_cast<std::size_t>(ligne)].push_back(peint);
            if (conseilsOuverts)
                conseilsParLigne[static_cast<std::size_t>(ligne)].push_back(conseilsPeints);
        }
        // La boîte de fin, qu'on laisse venir et qu'on ferme.
        while (!boiteVue)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        boiteVue = false;
        plateau.btNouveauClick();
        QCoreApplication::processEvents();
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint && peint < 0 && objet->objectName().startsWith(pion))
            peint = chrono.nsecsElapsed();
        if (evenement->type() == QEvent::Paint && conseilsPeints < 0 && objet->isWidgetType()
            && static_cast<QWidget*>(objet)->window()->objectName() == QLatin1String("FenetreConseils"))
            conseilsPeints = chrono.nsecsElapsed();
        if (evenement->type() == QEvent::Show) {
            if (auto* boite = qobject_cast<QMessageBox*>(objet)) {
                QMetaObject::invokeMethod(boite, &QDialog::accept, Qt::QueuedConnection);
                boiteVue = true;
            }
        }
        return false;
    }

private:
    QElapsedTimer chrono;
    QString pion;
    qint64 peint = -1;
    qint64 conseilsPeints = -1;
    bool boiteVue = false;
};

} // namespace

int main(int argc, char* argv[])
{
    // La plateforme hors écran le dit à chaque boîte : rien à mesurer là.
    static const QtMessageHandler gestionnaireQt = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
            if (!texte.startsWith(QLatin1String("This plugin does not support")))
                gestionnaireQt(type, contexte, texte);
        });
    TApplicationComptee application(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    TFormPlateau plateau;
    TTemoin temoin;
    temoin.move(plateau.pos() + QPoint(400, 0));
    temoin.show();
    if (!QTest::qWaitForWindowExposed(&temoin))
        return 1;
    // Le plateau actif, comme sous les mains du joueur : le curseur s'y déplace et s'y peint.
    plateau.show();
    plateau.activateWindow();
    if (!QTest::qWaitForWindowActive(&plateau) || !QTest::qWaitFor([] { return !PremierAffichage; }))
        return 1;
    auto* btOk = plateau.findChild<QToolButton*>(QStringLiteral("BtOk"));
    QAction* conseils = nullptr;
    for (QAction* action : plateau.actions()) {
        if (action->text() == QLatin1String("Conseils"))
            conseils = action;
    }
    if (conseils == nullptr)
        return 1;
    // Conseils ouverts ou fermés, leur fenêtre montrée et peinte, ou cachée, avant le tour suivant.
    const auto conseilsOuverts = [&](bool ouverts) {
        conseils->setChecked(ouverts);
        QCoreApplication::processEvents();
        const auto* fenetre = plateau.findChild<QWidget*>(QStringLiteral("FenetreConseils"));
        return fenetre != nullptr && fenetre->isVisible() == ouverts
               && (!ouverts || QTest::qWaitForWindowExposed(const_cast<QWidget*>(fenetre)));
    };

    // Une série : « tours » tours du jeu, conseils fermés puis ouverts, et du témoin, entremêlés.
    struct Serie {
        Mesures jeu;
        Mesures avecConseils;
        Mesures reference;
    };
    const auto mesurerUneSerie = [&](Serie& serie) {
        for (int t = 0; t < tours; ++t) {
            // Aucune ligne ne gagne : la cachée n'a que de l'orange.
            const auto tourDuJeu = [&](Mesures& mesures) {
                CombinaisonAChercher = {IndiceOrange, IndiceOrange, IndiceOrange, IndiceOrange, IndiceOrange};
                Tour(mesures, [&](int i) { return plateau.BouleDePalette(i); }, [&] { btOk->click(); },
                     [&] { plateau.btNouveauClick(); });
            };
            tourDuJeu(serie.jeu);
            if (!conseilsOuverts(true))
                return false;
            tourDuJeu(serie.avecConseils);
            if (!conseilsOuverts(false))
                return false;
            Tour(serie.reference, [&](int i) { return temoin.Boule(i); }, [&] { temoin.Ok(); }, [&] { temoin.Nouvelle(); });
        }
        return true;
    };
    // Trois séries au plus (voir plus bas), gardées à leur place.
    std::vector<Serie> series;
    series.reserve(3);
    series.emplace_back();
    if (!mesurerUneSerie(series.front()))
        return 1;
    const Mesures& jeu = series.front().jeu;
    const Mesures& reference = series.front().reference;

    // Les chiffres à la française, comme les cite la documentation.
    const auto fr = [](double nombre, int decimales, int largeur = 0) {
        return EnFrancais(nombre, decimales).rightJustified(largeur);
    };
    const auto dire = [](const QString& texte) { std::printf("%s\n", qPrintable(texte)); };
    const auto ligne = [&](const char* quoi, const std::vector<qint64>& a, const std::vector<qint64>& b) {
        const double mesure = MedianeUs(a);
        const double temoin = MedianeUs(b);
        dire(QStringLiteral("%1 plateau %2 µs   témoin %3 µs   rapport %4")
                 .arg(QString::fromUtf8(quoi).leftJustified(22), fr(mesure, 1, 8), fr(temoin, 1, 8), fr(mesure / temoin, 2)));
        return mesure > 0 && temoin > 0;
    };
    dire(QStringLiteral("%1 tours, médianes :").arg(tours));
    const auto tout = [](const Mesures& m) {
        std::vector<qint64> doubleClics = m.doubleClic;
        doubleClics.insert(doubleClics.end(), m.completeLaLigne.begin(), m.completeLaLigne.end());
        return doubleClics;
    };
    const bool lu = ligne("double-clic → boule", tout(jeu), tout(reference)) && ligne("Ok → pions", jeu.ok, reference.ok);

    const auto peintures = [&](const char* quoi, const Peintures& a, const Peintures& b) {
        dire(QStringLiteral("%1 plateau %2 peintures, %3 µs   témoin %4 peintures, %5 µs")
                 .arg(QString::fromUtf8(quoi).leftJustified(22), fr(MedianeUs(a.nombre) * 1000, 0, 4),
                      fr(MedianeUs(a.duree), 1, 6), fr(MedianeUs(b.nombre) * 1000, 0, 4), fr(MedianeUs(b.duree), 1, 6)));
        return MedianeUs(a.nombre) * 1000;
    };
    dire(QStringLiteral("ce qui se peint, médianes :"));
    const double peinturesDoubleClic = peintures("double-clic → boule", jeu.peinturesDoubleClic, reference.peinturesDoubleClic);
    peintures("Ok → pions", jeu.peinturesOk, reference.peinturesOk);
    constexpr double Plancher = 2;
    dire(QStringLiteral("double-clic : %1 peintures (objectif : %2, le plancher)").arg(fr(peinturesDoubleClic, 0), fr(Plancher, 0)));

    // Conseils ouverts, contre les mêmes tours conseils fermés, et le témoin.
    // Une machine occupée par d'autres ralentit davantage le travail des conseils,
    // qui passe par une seconde fenêtre, que celui du plateau : un rapport trop
    // haut se remesure, jusqu'à trois séries en tout, et le plus bas compte. Un
    // Ok ralenti pour de bon l'est dans chaque série.
    constexpr double UneImage = 1e6 / 60;
    constexpr double RapportPermis = 1.2;
    const double rapportGarde = qEnvironmentVariableIsSet("QUELORIN_BANC_RAPIDE") ? 1.5 : RapportPermis;
    const std::size_t NbSeriesAuPlus = series.capacity();
    double rapportOk = 0;
    double pireConseils = 0;
    for (std::size_t s = 0;; ++s) {
        const Serie& serie = series[s];
        dire(s == 0 ? QStringLiteral("conseils ouverts, médianes :")
                    : QStringLiteral("conseils ouverts, série %1 sur %2 au plus, médianes :").arg(s + 1).arg(NbSeriesAuPlus));
        double pireDeLaSerie = 0;
        const auto ligneConseils = [&](const char* quoi, const std::vector<qint64>& ouverts, const std::vector<qint64>& fermes,
                                       const std::vector<qint64>& temoin) {
            const double mesure = MedianeUs(ouverts);
            const double sans = MedianeUs(fermes);
            pireDeLaSerie = std::max(pireDeLaSerie, mesure);
            dire(QStringLiteral("%1 ouverts %2 µs   fermés %3 µs   rapport %4   (témoin %5 µs)")
                     .arg(QString::fromUtf8(quoi).leftJustified(22), fr(mesure, 1, 8), fr(sans, 1, 8), fr(mesure / sans, 2),
                          fr(MedianeUs(temoin), 1)));
            return mesure / sans;
        };
        ligneConseils("double-clic → boule", serie.avecConseils.doubleClic, serie.jeu.doubleClic, serie.reference.doubleClic);
        ligneConseils("double-clic, ligne pleine", serie.avecConseils.completeLaLigne, serie.jeu.completeLaLigne,
                      serie.reference.completeLaLigne);
        const double rapportDeLaSerie = ligneConseils("Ok → pions", serie.avecConseils.ok, serie.jeu.ok, serie.reference.ok);
        if (s == 0 || rapportDeLaSerie < rapportOk) {
            rapportOk = rapportDeLaSerie;
            pireConseils = pireDeLaSerie;
        }
        if (rapportOk <= rapportGarde || s + 1 == NbSeriesAuPlus)
            break;
        series.emplace_back();
        if (!mesurerUneSerie(series.back()))
            return 1;
    }
    dire(QStringLiteral("Ok ouverts / fermés    %1 (objectif : %2 au plus%3%4) ; la plus lente des médianes %5 µs "
                        "(objectif : %6 µs)")
             .arg(fr(rapportOk, 2), fr(RapportPermis, 1),
                  rapportGarde != RapportPermis ? QStringLiteral(", sous ctest %1").arg(fr(rapportGarde, 1)) : QString(),
                  series.size() > 1 ? QStringLiteral(", le plus bas de %1 séries").arg(series.size()) : QString(),
                  fr(pireConseils, 1), fr(UneImage, 0)));
    const bool conseilsTenus = rapportOk <= rapportGarde && pireConseils <= UneImage;

    TChronoDesOk okDeLaPartie;
    qApp->installEventFilter(&okDeLaPartie);
    for (int t = 0; t < std::max(tours / 4, 10); ++t)
        okDeLaPartie.Partie(plateau, btOk);
    qApp->removeEventFilter(&okDeLaPartie);
    std::vector<double> medianes;
    for (const std::vector<qint64>& durees : okDeLaPartie.parLigne)
        medianes.push_back(MedianeUs(durees));
    const auto lente = std::max_element(medianes.begin(), medianes.end());
    const double rapport = medianes[15] / medianes[1];
    dire(QStringLiteral("seize lignes 1 1 1 1 1, %1 parties, Ok → pions peints, médianes :").arg(okDeLaPartie.parLigne[0].size()));
    QString rangee;
    for (std::size_t i = 0; i < medianes.size(); ++i) {
        rangee += QStringLiteral("%1 ligne %2 %3 µs").arg(i % 4 == 0 ? QStringLiteral(" ") : QStringLiteral("  "))
                      .arg(i + 1, 2)
                      .arg(fr(medianes[i], 1, 8));
        if (i % 4 == 3 || i + 1 == medianes.size())
            dire(std::exchange(rangee, QString()));
    }
    dire(QStringLiteral("16e / 2e               %1 (objectif : 1,2 au plus)").arg(fr(rapport, 2)));
    dire(QStringLiteral("Ok le plus lent        %1 µs, ligne %2 (objectif : %3 µs, une image à 60 Hz)")
             .arg(fr(*lente, 1))
             .arg(lente - medianes.begin() + 1)
             .arg(fr(UneImage, 0)));

    // Les mêmes parties, conseils ouverts.
    if (!conseilsOuverts(true))
        return 1;
    TChronoDesOk okAvecConseils;
    okAvecConseils.conseilsOuverts = true;
    qApp->installEventFilter(&okAvecConseils);
    for (int t = 0; t < std::max(tours / 4, 10); ++t)
        okAvecConseils.Partie(plateau, btOk);
    qApp->removeEventFilter(&okAvecConseils);
    std::vector<double> medianesOuverts;
    for (const std::vector<qint64>& durees : okAvecConseils.parLigne)
        medianesOuverts.push_back(MedianeUs(durees));
    std::vector<double> medianesConseils;
    for (const std::vector<qint64>& durees : okAvecConseils.conseilsParLigne)
        medianesConseils.push_back(MedianeUs(durees));
    const auto lenteConseils = std::max_element(medianesConseils.begin(), medianesConseils.end());
    const auto lenteOuverts = std::max_element(medianesOuverts.begin(), medianesOuverts.end());
    double rapportLePlusHaut = 0;
    std::size_t ligneLaPlusHaute = 0;
    for (std::size_t i = 0; i < medianes.size(); ++i) {
        if (medianesOuverts[i] / medianes[i] > rapportLePlusHaut) {
            rapportLePlusHaut = medianesOuverts[i] / medianes[i];
            ligneLaPlusHaute = i;
        }
    }
    dire(QStringLiteral("les mêmes, conseils ouverts : Ok → pions peints, le plus lent %1 µs, ligne %2 ; "
                        "au plus %3 fois le même Ok conseils fermés, ligne %4")
             .arg(fr(*lenteOuverts, 1))
             .arg(lenteOuverts - medianesOuverts.begin() + 1)
             .arg(fr(rapportLePlusHaut, 2))
             .arg(ligneLaPlusHaute + 1));
    dire(QStringLiteral("                             Ok → conseils peints, le plus lent %1 µs, ligne %2 (objectif : %3 µs)")
             .arg(fr(*lenteConseils, 1))
             .arg(lenteConseils - medianesConseils.begin() + 1)
             .arg(fr(UneImage, 0)));
    return lu && rapport <= 1.2 && *lente <= UneImage && peinturesDoubleClic <= Plancher && conseilsTenus
                   && *lenteOuverts <= UneImage && *lenteConseils <= UneImage
               ? 0
               : 1;
}

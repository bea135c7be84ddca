// Endurance : des dizaines de milliers d'actions au hasard, chacune suivie de la
// vérification de tout le plateau, et le coût d'une partie, qui ne doit pas
// croître d'une partie à l'autre.
//
// Les actions au hasard se jouent en tranches (lignes « tranche 1 » à
// « tranche N » de partiesAuHasard), que ctest lance côte à côte. Chaque tranche
// sauf la dernière a sa graine fixe : un écart qu'elle trouve, elle le retrouve
// à chaque lancement. La dernière en tire une neuve à chaque fois, ou prend
// celle de QUELORIN_GRAINE=<graine>. Chacune affiche sa graine et la ligne qui
// la rejoue. QUELORIN_ACTIONS=<nombre> change le nombre d'actions de chaque
// tranche. QUELORIN_HASARD_A_PART=1 saute les tranches (ctest les lance à part).
#include "deduction.h"
#include "nombres.h"
#include "outils_test.h"
#include "temoins.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QHash>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr int NbActionsEnTout = 40000;
// Le nombre de tranches vient de tests/CMakeLists.txt, qui déclare un test par tranche.
constexpr int NbTranches = QUELORIN_TRANCHES_HASARD;
static_assert(NbTranches >= 1 && NbActionsEnTout % NbTranches == 0);

bool EstComplete(const Combinaison& ligne)
{
    return std::find(ligne.begin(), ligne.end(), IndiceVide) == ligne.end();
}

bool EstTirage(const Combinaison& ligne)
{
    return std::all_of(ligne.begin(), ligne.end(), [](std::int32_t c) { return c >= IndiceGris && c <= IndiceOrange; });
}

QString Texte(const Combinaison& ligne)
{
    QStringList chiffres;
    for (const std::int32_t c : ligne)
        chiffres << QString::number(c);
    return chiffres.join(QString());
}

// L'image montrée est-elle celle attendue ? La clé suffit le plus souvent ; sinon, les pixels.
bool Montre(const QLabel* image, const QPixmap& attendue)
{
    const QPixmap vue = image->pixmap();
    return vue.cacheKey() == attendue.cacheKey() || vue.toImage() == attendue.toImage();
}

// Traite les événements jusqu'à ce que la condition tienne, sans les pauses de QTest::qWaitFor.
// Un seul passage à la fois : avec la minuterie à 0 ms du répondeur, un passage borné
// à 10 ms tournerait 10 ms pleines, condition remplie ou non.
template <typename Condition>
bool Attendre(Condition condition, int delaiMs = 5000)
{
    QElapsedTimer chrono;
    chrono.start();
    while (!condition()) {
        if (chrono.elapsed() > delaiMs)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

std::uint32_t LireEntier(const char* variable, std::uint32_t parDefaut)
{
    bool lu = false;
    const std::uint32_t valeur = qEnvironmentVariable(variable).toUInt(&lu);
    return lu ? valeur : parDefaut;
}

// Graines des tranches 1 à N − 1, toujours les mêmes ; la tranche N tire la
// sienne, ou prend celle de QUELORIN_GRAINE.
constexpr std::array<std::uint32_t, 7> GrainesFixes = {20260101, 20260202, 20260303, 20260404,
                                                       20260505, 20260606, 20260707};
static_assert(GrainesFixes.size() >= NbTranches - 1, "une graine fixe par tranche, sauf la dernière");

struct GraineDeTranche {
    std::uint32_t valeur;
    bool fixe;
    const char* sorte; // « fixe », « tirée » ou « donnée » (QUELORIN_GRAINE)
};

GraineDeTranche GraineDe(int tranche)
{
    if (tranche < NbTranches)
        return {GrainesFixes[static_cast<std::size_t>(tranche - 1)], true, "fixe"};
    bool donnee = false;
    const std::uint32_t graine = qEnvironmentVariable("QUELORIN_GRAINE").toUInt(&donnee);
    return donnee ? GraineDeTranche{graine, false, "donnée"} : GraineDeTranche{std::random_device{}(), false, "tirée"};
}

// La commande qui rejoue la tranche, à lancer telle quelle de la racine des
// sources : le programme par son chemin, la plateforme et l'écran que lui donne ctest.
QString LigneQuiRejoue(int tranche, const GraineDeTranche& graine, int nbActions)
{
    QString ligne = graine.fixe ? QString() : QStringLiteral("QUELORIN_GRAINE=%1 ").arg(graine.valeur);
    if (nbActions != NbActionsEnTout / NbTranches)
        ligne += QStringLiteral("QUELORIN_ACTIONS=%1 ").arg(nbActions);
    const QString programme = QDir(QStringLiteral(QUELORIN_SOURCES)).relativeFilePath(QCoreApplication::applicationFilePath());
    return ligne + QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=tests/ecran.json %1 \"partiesAuHasard:tranche %2\"")
                       .arg(programme)
                       .arg(tranche);
}

// « 32 parties gagnées, 1 perdue, 27 abandonnées » : ce qu'a joué une tranche.
QString TexteParties(int gagnees, int perdues, int abandonnees)
{
    const auto accorder = [](int n, const char* singulier, const char* pluriel) {
        return EnFrancais(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? pluriel : singulier);
    };
    return QStringLiteral("%1, %2, %3")
        .arg(accorder(gagnees, "partie gagnée", "parties gagnées"), accorder(perdues, "perdue", "perdues"),
             accorder(abandonnees, "abandonnée", "abandonnées"));
}

// Saisies de la boîte d'aide ; 0 : refusée, le nombre de lignes ne change pas.
struct Saisie {
    const char* texte;
    std::int32_t lignes;
};
constexpr std::array<Saisie, 20> Saisies = {{
    {"6", 6}, {"7", 7}, {"8", 8}, {"10", 10}, {"12", 12}, {"16", 16}, {" 9 ", 9}, {"+11", 11},
    {"5", 0}, {"17", 0}, {"0", 0}, {"-8", 0}, {"", 0}, {"abc", 0}, {"8.0", 0}, {"1e1", 0},
    {"0x10", 0}, {"\u0668", 0}, {"99999999999", 0}, {"++8", 0},
}};

// Un double-clic sur une boule par la fenêtre : ses deux appuis demandent chacun un glisser.
void DoubleCliquerParLaFenetre(TFormPlateau& plateau, std::int32_t couleur)
{
    const QPoint centre = plateau.BouleDePalette(couleur)->geometry().center();
    QTest::mouseClick(plateau.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(plateau.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
}

enum class Etat { EnCours, Gagnee, Perdue };

// Joue au hasard sur un plateau montré, tient son propre compte de la partie
// et compare après chaque action le plateau à ce compte.
class Endurance
{
public:
    Endurance(TFormPlateau& plateau, std::uint32_t graine)
        : plateau(plateau)
        , hasard(graine)
    {
        for (QObject* enfant : Enfants()) {
            const QString nom = enfant->objectName();
            if (!nom.startsWith(QLatin1String("ImageLogement")) && !nom.startsWith(QLatin1String("ImagePion")))
                fixes << nom;
        }
        lignes = MaxiLigne;
        NouvelleCachee();
    }

    // Une action tirée au hasard, puis la vérification ; le texte de l'écart, ou rien.
    QString Agir()
    {
        derniere.clear();
        const int tirage = std::uniform_int_distribution<int>(0, 999)(hasard);
        if (etat != Etat::EnCours) {
            // Partie finie : surtout recommencer, et vérifier que le reste ne fait rien.
            if (tirage < 400)
                Nouvelle();
            else if (tirage < 450)
                Aide();
            else
                Jouer(tirage % 100);
        } else if (tirage < 5) {
            Nouvelle();
        } else if (tirage < 10) {
            Aide();
        } else if (tirage < 20) {
            Tricher();
        } else {
            Jouer(tirage % 100);
        }
        return Verifier();
    }

    QString derniere;  // l'action en cours, pour le message d'échec
    QStringList fixes; // palette, boutons et autres enfants qui ne changent jamais
    int gagnees = 0;
    int perdues = 0;
    int abandonnees = 0;
    int aidesAcceptees = 0;
    int aidesAnnulees = 0;
    // Les deux issues et les deux réponses à l'aide se sont présentées.
    bool ToutVu() const { return gagnees > 0 && perdues > 0 && aidesAcceptees > 0 && aidesAnnulees > 0; }
    std::vector<Combinaison> tirages; // ceux du jeu, à chaque nouvelle partie

private:
    // Placement, Ok ou dépôt étranger ; Ok surtout quand la ligne est complète.
    void Jouer(int tirage)
    {
        const bool complete = EstComplete(jouee);
        if (tirage < (complete ? 50 : 6))
            Ok();
        else if (tirage < (complete ? 65 : 53))
            DoubleClic();
        else if (tirage < 94)
            Glisser();
        else
            DepotEtranger();
    }

    void DoubleClic()
    {
        const std::int32_t indice = Couleur();
        // Une fois sur deux par la fenêtre, appuis (et glisser) compris.
        const bool parLaFenetre = Alea(0, 1) == 0;
        derniere = QStringLiteral("double-clic sur la boule %1%2").arg(indice).arg(parLaFenetre ? QStringLiteral(" par la fenêtre") : QString());
        if (etat == Etat::EnCours) {
            const auto vide = std::find(jouee.begin(), jouee.end(), IndiceVide);
            if (vide != jouee.end())
                *vide = indice;
        }
        if (parLaFenetre)
            DoubleCliquerParLaFenetre(plateau, indice);
        else
            DoubleCliquer(plateau, indice);
    }

    // Glisser d'une boule (ou d'autre chose) sur une alvéole, déposée ou non.
    void Glisser()
    {
        // La ligne courante une fois sur deux, sinon n'importe quelle ligne, combinaison révélée comprise.
        const int ligne = etat == Etat::EnCours && Alea(0, 1) == 0 ? LigneCourante
                                                                  : Alea(0, lignes - (etat == Etat::Perdue ? 0 : 1));
        const int colonne = Alea(0, NbAlveoles - 1);
        QLabel* cible = Alveole(ligne, colonne);
        std::int32_t indice = IndiceVide;
        QObject* source = nullptr;
        switch (Alea(0, 19)) {
        case 0: source = plateau.findChild<QObject*>(QStringLiteral("BtOk")); break;
        case 1: source = Alveole(Alea(0, lignes - 1), Alea(0, NbAlveoles - 1)); break;
        case 2: source = &plateau; break;
        case 3: break; // sans source
        default:
            indice = Couleur();
            source = plateau.BouleDePalette(indice);
            break;
        }
        const bool depot = Alea(0, 4) != 0;
        derniere = QStringLiteral("%1 de %2 sur l'alvéole (%3, %4)")
                       .arg(depot ? QStringLiteral("dépôt") : QStringLiteral("survol"))
                       .arg(source != nullptr ? source->objectName() : QStringLiteral("rien"))
                       .arg(ligne)
                       .arg(colonne);
        if (cible == nullptr) {
            ecart = QStringLiteral("pas d'alvéole (%1, %2)").arg(ligne).arg(colonne);
            return;
        }
        const bool accepte = etat == Etat::EnCours && indice != IndiceVide && ligne == LigneCourante;
        bool Accept = !accepte;
        plateau.MyDragOver(cible, source, Accept);
        if (Accept != accepte) {
            ecart = QStringLiteral("glisser %1 au lieu de %2").arg(Accept).arg(accepte);
            return;
        }
        if (!depot)
            return;
        if (accepte)
            jouee[static_cast<std::size_t>(colonne)] = indice;
        plateau.MyDragDrop(cible, source);
    }

    // Un glisser venu d'ailleurs, sans source dans le programme : toujours refusé.
    void DepotEtranger()
    {
        static const std::array<std::pair<const char*, QByteArray>, 4> types = {{
            {"application/x-quelorin-boule", QByteArray("3")},
            {"text/plain", QByteArray("4")},
            {"text/uri-list", QByteArray("file:///etc/hostname\r\n")},
            {"image/png", QByteArray("\x89PNG\r\n")},
        }};
        const auto& [type, donnees] = types[static_cast<std::size_t>(Alea(0, 3))];
        const int ligne = Alea(0, lignes - (etat == Etat::Perdue ? 0 : 1));
        const int colonne = Alea(0, NbAlveoles - 1);
        derniere = QStringLiteral("dépôt étranger %1 sur l'alvéole (%2, %3)").arg(QLatin1String(type)).arg(ligne).arg(colonne);
        QLabel* cible = Alveole(ligne, colonne);
        if (cible == nullptr) {
            ecart = QStringLiteral("pas d'alvéole (%1, %2)").arg(ligne).arg(colonne);
            return;
        }
        QMimeData mime;
        mime.setData(QLatin1String(type), donnees);
        const QPointF point(Alea(0, 29), Alea(0, 29));
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent entree(point.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QDragMoveEvent deplacement(point.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QDropEvent depot(point, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        for (QEvent* evenement : std::initializer_list<QEvent*>{&entree, &deplacement, &depot}) {
            QApplication::sendEvent(cible, evenement);
            if (evenement->isAccepted())
                ecart = QStringLiteral("événement %1 accepté").arg(evenement->type());
        }
    }

    void Ok()
    {
        derniere = QStringLiteral("Ok sur la ligne %1 (%2)").arg(LigneCourante).arg(Texte(jouee));
        if (etat == Etat::EnCours) {
            if (!EstComplete(jouee)) {
                messages << QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne");
            } else {
                jouees.push_back({jouee, MarqueParMinimum(jouee, cachee)});
                if (jouee == cachee) {
                    etat = Etat::Gagnee;
                    ++gagnees;
                    messages << QStringLiteral("Bravo !!! Gagné en %1 coups.").arg(jouees.size());
                } else {
                    jouee.fill(IndiceVide);
                    if (static_cast<int>(jouees.size()) == lignes) {
                        etat = Etat::Perdue;
                        ++perdues;
                        messages << QStringLiteral("Dommage, vous avez perdu.");
                    }
                }
            }
        }
        plateau.btOkClick();
        // La boîte s'ouvre par la file d'événements ; on attend sa réponse, s'il en faut une.
        QCoreApplication::processEvents();
        if (!Attendre([this] { return repondeur.textes.size() >= messages.size(); }))
            ecart = QStringLiteral("la boîte attendue n'est pas venue");
    }

    // Les couleurs cachées posées d'un coup sur la ligne : Ok gagnera.
    void Tricher()
    {
        derniere = QStringLiteral("dépôt de la combinaison cachée %1").arg(Texte(cachee));
        for (int colonne = 0; colonne < NbAlveoles; ++colonne) {
            const std::int32_t indice = cachee[static_cast<std::size_t>(colonne)];
            plateau.MyDragDrop(Alveole(LigneCourante, colonne), plateau.BouleDePalette(indice));
        }
        jouee = cachee;
    }

    void Nouvelle()
    {
        derniere = QStringLiteral("nouvelle partie");
        if (etat == Etat::EnCours)
            ++abandonnees;
        CombinaisonAChercher = {}; // le tirage du jeu doit la remplacer
        plateau.btNouveauClick();
        Recommencer();
    }

    void Aide()
    {
        const Saisie saisie = Saisies[static_cast<std::size_t>(Alea(0, static_cast<int>(Saisies.size()) - 1))];
        const int reponse = Alea(0, 3); // 0, 1 : Ok ; 2 : Annuler ; 3 : Échap
        derniere = QStringLiteral("aide, « %1 » puis %2")
                       .arg(QString::fromUtf8(saisie.texte))
                       .arg(reponse < 2 ? QStringLiteral("Ok") : reponse == 2 ? QStringLiteral("Annuler") : QStringLiteral("Échap"));
        CombinaisonAChercher = {};
        const Combinaison avant = CombinaisonAChercher;
        const bool vue = OuvrirAide(plateau, [&](TFeuilleAide& feuille) {
            feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"))->setCurrentText(QString::fromUtf8(saisie.texte));
            if (reponse < 2)
                feuille.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
            else if (reponse == 2)
                feuille.findChild<QPushButton*>(QStringLiteral("btAnnul"))->click();
            else
                QTest::keyClick(&feuille, Qt::Key_Escape);
        });
        if (!vue) {
            ecart = QStringLiteral("la boîte d'aide ne s'est pas ouverte");
            return;
        }
        if (reponse >= 2) {
            ++aidesAnnulees;
            if (CombinaisonAChercher != avant)
                ecart = QStringLiteral("l'aide annulée a tiré une combinaison");
            CombinaisonAChercher = cachee;
            return;
        }
        ++aidesAcceptees;
        if (etat == Etat::EnCours)
            ++abandonnees;
        if (saisie.lignes != 0)
            lignes = saisie.lignes;
        // La grille de la nouvelle partie se construit à la peinture suivante.
        if (!Attendre([] { return !PremierAffichage; }))
            ecart = QStringLiteral("la nouvelle grille n'a pas été construite");
        Recommencer();
    }

    // Après une nouvelle partie : le tirage du jeu est noté, puis remplacé par le nôtre.
    void Recommencer()
    {
        if (!EstTirage(CombinaisonAChercher))
            ecart = QStringLiteral("tirage %1 impossible").arg(Texte(CombinaisonAChercher));
        tirages.push_back(CombinaisonAChercher);
        NouvelleCachee();
        jouee.fill(IndiceVide);
        jouees.clear();
        etat = Etat::EnCours;
    }

    void NouvelleCachee()
    {
        for (auto& c : cachee)
            c = Couleur();
        CombinaisonAChercher = cachee;
    }

    QString Verifier()
    {
        if (!ecart.isEmpty())
            return std::exchange(ecart, QString());
        if (MaxiLigne != lignes)
            return QStringLiteral("MaxiLigne %1, attendu %2").arg(MaxiLigne).arg(lignes);
        if (LigneCourante < 0 || LigneCourante > MaxiLigne)
            return QStringLiteral("LigneCourante %1 hors de 0..%2").arg(LigneCourante).arg(MaxiLigne);
        const int ligneAttendue = static_cast<int>(jouees.size()) - (etat == Etat::Gagnee ? 1 : 0);
        if (LigneCourante != ligneAttendue)
            return QStringLiteral("LigneCourante %1, attendu %2").arg(LigneCourante).arg(ligneAttendue);
        if (JeuCommence != (etat == Etat::EnCours))
            return QStringLiteral("JeuCommence %1 hors d'une partie en cours").arg(JeuCommence);
        if (CombinaisonJouee != jouee)
            return QStringLiteral("CombinaisonJouee %1, attendu %2").arg(Texte(CombinaisonJouee), Texte(jouee));
        if (CombinaisonAChercher != cachee)
            return QStringLiteral("CombinaisonAChercher changée en %1").arg(Texte(CombinaisonAChercher));
        if (repondeur.textes.size() != messages.size())
            return QStringLiteral("%1 boîtes montrées, %2 attendues").arg(repondeur.textes.size()).arg(messages.size());
        if (!messages.isEmpty() && repondeur.textes.last() != messages.last())
            return QStringLiteral("boîte « %1 », attendu « %2 »").arg(repondeur.textes.last(), messages.last());

        // Les enfants : les fixes, la grille, les pions des lignes jouées, la combinaison révélée.
        QStringList attendus = fixes;
        QHash<QString, QLabel*> images;
        for (QObject* enfant : Enfants()) {
            if (auto* image = qobject_cast<QLabel*>(enfant))
                images.insert(image->objectName(), image);
        }
        const auto alveole = [&](int r, int c) {
            return QString::asprintf("ImageLogement%02d%02d", r, c);
        };
        const auto pion = [&](int r, int p) {
            return QString::asprintf("ImagePion%02d%02d", r, p);
        };
        for (int r = 0; r < lignes + (etat == Etat::Perdue ? 1 : 0); ++r) {
            for (int c = 0; c < NbAlveoles; ++c)
                attendus << alveole(r, c);
        }
        for (std::size_t r = 0; r < jouees.size(); ++r) {
            const int nb = std::max(1, jouees[r].Reponse.NbCouleursEnPlace + jouees[r].Reponse.NbCouleursDeplace);
            for (int p = 1; p <= nb; ++p)
                attendus << pion(static_cast<int>(r), p);
        }
        QStringList presents;
        for (QObject* enfant : Enfants())
            presents << enfant->objectName();
        attendus.sort();
        presents.sort();
        if (presents != attendus) {
            QStringList enTrop = presents;
            QStringList manquants = attendus;
            for (const QString& nom : attendus)
                enTrop.removeOne(nom);
            for (const QString& nom : presents)
                manquants.removeOne(nom);
            return QStringLiteral("enfants en trop : %1 ; manquants : %2").arg(enTrop.join(QLatin1Char(' ')), manquants.join(QLatin1Char(' ')));
        }

        // Ce que montre chaque alvéole.
        for (int r = 0; r < lignes + (etat == Etat::Perdue ? 1 : 0); ++r) {
            const Combinaison vue = r == lignes                           ? cachee
                                    : r < static_cast<int>(jouees.size()) ? jouees[static_cast<std::size_t>(r)].Joue
                                    : r == LigneCourante                  ? jouee
                                                                          : Combinaison{};
            for (int c = 0; c < NbAlveoles; ++c) {
                const std::int32_t indice = vue[static_cast<std::size_t>(c)];
                const QPixmap attendue = indice == IndiceVide ? *ImageAlveole : plateau.BouleDePalette(indice)->pixmap();
                if (images.value(alveole(r, c)) != Alveole(r, c) || !Montre(Alveole(r, c), attendue))
                    return QStringLiteral("l'alvéole (%1, %2) ne montre pas la couleur %3").arg(r).arg(c).arg(indice);
            }
        }

        // Les pions de chaque ligne jouée : les noirs, puis les blancs, ou le tiret.
        for (std::size_t r = 0; r < jouees.size(); ++r) {
            const Marque m = jouees[r].Reponse;
            const int nb = m.NbCouleursEnPlace + m.NbCouleursDeplace;
            for (int p = 1; p <= std::max(1, nb); ++p) {
                const QPixmap& attendue = nb == 0 ? *ImageTiretBlanc
                                          : p <= m.NbCouleursEnPlace ? *ImagePionNoir
                                                                     : *ImagePionBlanc;
                if (!Montre(images.value(pion(static_cast<int>(r), p)), attendue))
                    return QStringLiteral("ligne %1 (%2) : le pion %3 ne dit pas %4 noirs, %5 blancs")
                        .arg(r).arg(Texte(jouees[r].Joue)).arg(p).arg(m.NbCouleursEnPlace).arg(m.NbCouleursDeplace);
            }
        }
        return {};
    }

    // Les enfants directs surveillés : les images et les boutons.
    QObjectList Enfants() const
    {
        QObjectList enfants;
        for (QWidget* enfant : plateau.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLabel*>(enfant) != nullptr || qobject_cast<QAbstractButton*>(enfant) != nullptr)
                enfants << enfant;
        }
        return enfants;
    }

    int Alea(int de, int a) { return std::uniform_int_distribution<int>(de, a)(hasard); }
    std::int32_t Couleur() { return Alea(IndiceGris, IndiceOrange); }

    TFormPlateau& plateau;
    std::mt19937 hasard;
    RepondeurBoites repondeur{0};
    QStringList messages;
    QString ecart;
    int lignes = DfltMaxiLigne;
    Combinaison cachee{};
    Combinaison jouee{};
    Historique jouees;
    Etat etat = Etat::EnCours;
};

// Une partie de seize lignes, perdue, puis Nouvelle partie.
void PartieEntiere(TFormPlateau& plateau, const RepondeurBoites& repondeur, std::mt19937& hasard)
{
    std::uniform_int_distribution<std::int32_t> couleur(IndiceGris, IndiceOrange);
    const qsizetype boites = repondeur.textes.size();
    while (JeuCommence) {
        Combinaison ligne{};
        do {
            for (auto& c : ligne)
                c = couleur(hasard);
        } while (ligne == CombinaisonAChercher);
        Remplir(plateau, ligne);
        plateau.btOkClick();
    }
    QVERIFY(Attendre([&] { return repondeur.textes.size() == boites + 1; }));
    QCOMPARE(LigneCourante, DfltMaxiLigne);
    plateau.btNouveauClick();
}

// Chaque boîte de message le redit sur la plateforme hors écran ; des milliers
// de fois, il noierait le compte rendu.
QtMessageHandler GestionnaireQtTest = nullptr;
void FiltrerMessages(QtMsgType type, const QMessageLogContext& contexte, const QString& texte)
{
    if (texte != QLatin1String("This plugin does not support propagateSizeHints()"))
        GestionnaireQtTest(type, contexte, texte);
}

// Temps de calcul du fil, en nanosecondes : les autres tests lancés en même temps n'y comptent pas.
qint64 TempsDuFil()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// Temps de calcul d'un travail toujours le même, la lecture d'une partie d'une ligne
// (984 possibles après elle) : il suit la vitesse du processeur à cet instant
// (fréquence, cœur partagé), que les tests lancés en même temps font varier de moitié.
qint64 TempsDuTemoin()
{
    static const Historique partie{{{2, 5, 5, 2, 3}, {1, 2}}};
    const qint64 debut = TempsDuFil();
    const std::vector<LectureLigne> lecture = LireLaPartie(partie);
    const qint64 duree = TempsDuFil() - debut;
    return lecture.size() == partie.size() ? duree : 0;
}

// Octets alloués et encore tenus par le programme (tas de la glibc).
qint64 OctetsAlloues()
{
    const struct mallinfo2 tas = mallinfo2();
    return static_cast<qint64>(tas.uordblks + tas.hblkhd);
}

// Une frappe par la fenêtre, comme le serveur d'affichage la livre, puis la
// boucle d'événements : les boîtes s'y ouvrent et le répondeur les ferme.
void Frapper(QWindow* fenetre, Qt::Key touche, Qt::KeyboardModifiers modificateurs = Qt::NoModifier)
{
    QTest::keyClick(fenetre, touche, modificateurs);
    QCoreApplication::processEvents();
}

// Une partie entière, jusqu'à sa boîte de fin : gagnée d'emblée au clavier si
// « gagner », sinon perdue ligne après ligne en doubles-clics ; puis Ctrl+N.
void PartieParLaFenetre(TFormPlateau& plateau, const RepondeurBoites& repondeur, bool gagner)
{
    QWindow* fenetre = plateau.windowHandle();
    const qsizetype boites = repondeur.textes.size();
    for (int essai = 0; essai <= MaxiLigne && JeuCommence; ++essai) {
        const Combinaison ligne = gagner ? CombinaisonAChercher : LigneSansBonneCouleur();
        for (const std::int32_t couleur : ligne) {
            if (gagner)
                Frapper(fenetre, Qt::Key(Qt::Key_0 + couleur));
            else
                DoubleCliquerParLaFenetre(plateau, couleur);
        }
        Frapper(fenetre, Qt::Key_Return);
    }
    QVERIFY(Attendre([&] { return repondeur.textes.size() == boites + 1; }));
    QCOMPARE(repondeur.textes.size(), boites + 1);
    // Hors écran, la fenêtre ne reprend pas d'elle-même la main après la boîte.
    plateau.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&plateau));
    Frapper(fenetre, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(JeuCommence);
}

double Mediane(std::vector<qint64> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t m = valeurs.size() / 2;
    return valeurs.size() % 2 != 0 ? static_cast<double>(valeurs[m]) : (valeurs[m - 1] + valeurs[m]) / 2.0;
}

} // namespace

class TestEndurance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GestionnaireQtTest = qInstallMessageHandler(FiltrerMessages); }
    void cleanupTestCase();
    void partiesAuHasard_data();
    void partiesAuHasard();
    void coutDUnePartieStable();
    void memoireStableDUnePartieALAutre();
    void partieEntiere();

private:
    // Ce qu'ont joué les tranches de ce lancement.
    int tranches = 0;
    int actions = 0;
    int gagnees = 0;
    int perdues = 0;
    int abandonnees = 0;
};

void TestEndurance::cleanupTestCase()
{
    if (tranches > 1)
        qInfo("%d tranches, %s actions : %s", tranches, qPrintable(EnFrancais(actions)),
              qPrintable(TexteParties(gagnees, perdues, abandonnees)));
}

void TestEndurance::partiesAuHasard_data()
{
    if (qEnvironmentVariableIntValue("QUELORIN_HASARD_A_PART") == 1)
        QSKIP("les tranches se jouent à part (tests tst_endurance_tranche_*)");
    QTest::addColumn<int>("tranche");
    for (int tranche = 1; tranche <= NbTranches; ++tranche)
        QTest::addRow("tranche %d", tranche) << tranche;
}

void TestEndurance::partiesAuHasard()
{
    QFETCH(int, tranche);
    const GraineDeTranche tiree = GraineDe(tranche);
    const std::uint32_t graine = tiree.valeur;
    const int nbActions = static_cast<int>(LireEntier("QUELORIN_ACTIONS", NbActionsEnTout / NbTranches));
    qInfo("Tranche %d, graine %s %u ; pour la rejouer, de la racine des sources : %s", tranche,
          tiree.sorte, graine, qPrintable(LigneQuiRejoue(tranche, tiree, nbActions)));

    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    Endurance endurance(plateau, graine);
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice)
        QVERIFY(endurance.fixes.contains(plateau.BouleDePalette(indice)->objectName()));
    for (const char* bouton : {"BtOk", "BtNouveau", "BtQuitter", "BtAide"})
        QVERIFY(endurance.fixes.contains(QLatin1String(bouton)));
    QElapsedTimer chrono;
    chrono.start();
    QString ecart;
    // Une tranche courte peut ne pas avoir tout vu : elle continue, quatre fois plus longtemps au plus.
    int n = 0;
    for (; (n < nbActions || !endurance.ToutVu()) && n < 4 * nbActions && ecart.isEmpty(); ++n) {
        ecart = endurance.Agir();
        if (!ecart.isEmpty())
            ecart = QStringLiteral("graine %1, action %2 (%3) : %4").arg(graine).arg(n).arg(endurance.derniere, ecart);
    }
    QVERIFY2(ecart.isEmpty(), qPrintable(ecart));

    qInfo("Tranche %d, %s actions en %s ms : %s ; aide acceptée %d fois, annulée %d fois", tranche,
          qPrintable(EnFrancais(n)), qPrintable(EnFrancais(static_cast<double>(chrono.elapsed()))),
          qPrintable(TexteParties(endurance.gagnees, endurance.perdues, endurance.abandonnees)), endurance.aidesAcceptees,
          endurance.aidesAnnulees);
    ++tranches;
    actions += n;
    gagnees += endurance.gagnees;
    perdues += endurance.perdues;
    abandonnees += endurance.abandonnees;
    // La suite a bien joué des parties jusqu'au bout, dans les deux issues.
    QVERIFY(endurance.gagnees > 0);
    QVERIFY(endurance.perdues > 0);
    QVERIFY(endurance.aidesAcceptees > 0);
    QVERIFY(endurance.aidesAnnulees > 0);
    // Le générateur du jeu n'est pas ressemé à chaque partie : ses tirages varient.
    const std::set<Combinaison> differents(endurance.tirages.begin(), endurance.tirages.end());
    QVERIFY2(differents.size() * 10 >= endurance.tirages.size() * 8,
             qPrintable(QStringLiteral("%1 tirages différents sur %2").arg(differents.size()).arg(endurance.tirages.size())));
}

void TestEndurance::coutDUnePartieStable()
{
    // Mille parties ; les cent dernières ne doivent pas coûter plus que les cent premières.
    // Chaque partie se compte en lectures témoins, mesurées juste avant elle : la
    // vitesse du processeur, qui change pendant le test, s'annule.
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur(0);
    std::mt19937 hasard(1);
    std::vector<qint64> durees;
    std::vector<qint64> temoins;
    for (int partie = 0; partie < 1000; ++partie) {
        temoins.push_back(TempsDuTemoin());
        const qint64 debut = TempsDuFil();
        PartieEntiere(plateau, repondeur, hasard);
        durees.push_back(TempsDuFil() - debut);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(std::find(temoins.begin(), temoins.end(), 0) == temoins.end());
    std::vector<qint64> rapports; // en millièmes de lecture témoin
    for (std::size_t i = 0; i < durees.size(); ++i)
        rapports.push_back(durees[i] * 1000 / temoins[i]);
    const auto mediane = [](const std::vector<qint64>& v, bool dernieres) {
        return dernieres ? Mediane({v.end() - 100, v.end()}) : Mediane({v.begin(), v.begin() + 100});
    };
    const double premieres = mediane(rapports, false) / 1000;
    const double dernieres = mediane(rapports, true) / 1000;
    qInfo("Partie de 16 lignes : médiane %s ms sur les 100 premières, %s ms sur les 100 dernières ; "
          "%s puis %s lectures témoins (%s ms, puis %s ms)",
          qPrintable(EnFrancais(mediane(durees, false) / 1e6, 3)), qPrintable(EnFrancais(mediane(durees, true) / 1e6, 3)),
          qPrintable(EnFrancais(premieres, 2)), qPrintable(EnFrancais(dernieres, 2)),
          qPrintable(EnFrancais(mediane(temoins, false) / 1e6, 3)), qPrintable(EnFrancais(mediane(temoins, true) / 1e6, 3)));
    QVERIFY2(dernieres <= 1.5 * premieres,
             qPrintable(QStringLiteral("%1 puis %2 lectures témoins").arg(premieres).arg(dernieres)));
}

void TestEndurance::memoireStableDUnePartieALAutre()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer garde la mémoire libérée en quarantaine");
#endif
    // Six cents parties de huit lignes par la fenêtre, une gagnée, une perdue, avec
    // leurs boîtes : passé les cent premières, le tas ne grandit plus. Mesuré comme
    // en vraie fenêtre (tst_memoire_fenetre) : le plus bas du tas au début de dix
    // parties à chaque bout, sans ce qu'une partie laisse un instant en vol.
    // Le répondeur oublie chaque boîte après la partie : ce qu'il en noterait
    // compterait comme une croissance du jeu (+132 Kio en 500 parties).
    TFormPlateau plateau;
    QVERIFY(Activer(plateau));
    RepondeurBoites repondeur(0);
    QVERIFY(OuvrirAide(plateau, [](TFeuilleAide& feuille) {
        feuille.findChild<QComboBox*>(QStringLiteral("txtNbMaxLignes"))->setCurrentText(QStringLiteral("8"));
        feuille.findChild<QPushButton*>(QStringLiteral("BtOk"))->click();
    }));
    QVERIFY(Activer(plateau));
    constexpr int NbParties = 600;
    constexpr int MiseEnTrain = 100;
    constexpr int ParFenetre = 10;
    constexpr qint64 CroissanceMaxOctets = 64 * 1024;
    qint64 apresMiseEnTrain = std::numeric_limits<qint64>::max();
    qint64 alaFin = std::numeric_limits<qint64>::max();
    for (int partie = 0; partie < NbParties; ++partie) {
        const bool auDebut = partie >= MiseEnTrain && partie < MiseEnTrain + ParFenetre;
        if (auDebut || partie >= NbParties - ParFenetre) {
            malloc_trim(0);
            qint64& plusBas = auDebut ? apresMiseEnTrain : alaFin;
            plusBas = std::min(plusBas, OctetsAlloues());
        }
        PartieParLaFenetre(plateau, repondeur, partie % 2 == 0);
        if (QTest::currentTestFailed())
            return;
        repondeur.Oublier();
    }
    const qint64 croissance = alaFin - apresMiseEnTrain;
    qInfo("Tas : %s octets de la partie %d à la partie %d", qPrintable(AvecSigne(croissance)), MiseEnTrain, NbParties);
    // Le cache par fil de la glibc garde des blocs libérés, comptés comme occupés.
    if (!qEnvironmentVariable("GLIBC_TUNABLES").contains(QLatin1String("glibc.malloc.tcache_count=0")))
        qInfo("Compte fait avec le cache par fil de la glibc ; celui de ctest se fait sans : "
              "GLIBC_TUNABLES=glibc.malloc.tcache_count=0");
    QVERIFY2(croissance < CroissanceMaxOctets, qPrintable(QStringLiteral("le tas a grandi de %1 Kio").arg(croissance / 1024)));
}

void TestEndurance::partieEntiere()
{
    TFormPlateau plateau;
    QVERIFY(Montrer(plateau));
    RepondeurBoites repondeur(0);
    std::mt19937 hasard(2);
    QBENCHMARK {
        PartieEntiere(plateau, repondeur, hasard);
    }
}

QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"

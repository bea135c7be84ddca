#include "plateau.h"

#include "analyse.h"
#include "annonceur.h"
#include "conseils.h"
#include "ecran.h"
#include "fenetres.h"
#include "gardes.h"
#include "menuplateau.h"
#include "phrases.h"
#include "rejouer.h"
#include "symboles.h"
#include "touches.h"
#include "ui_plateau.h"
#include "unitaide.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QDrag>
#include <QDropEvent>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

Combinaison CombinaisonAChercher{};
Combinaison CombinaisonJouee{};
std::int32_t LigneCourante = 0;
std::int32_t NbCouleursEnPlace = 0;
std::int32_t NbCouleursDeplace = 0;
std::int32_t IndiceImageCliquee = 0;
std::int32_t NumDernPion = 0;
bool JeuCommence = false;
bool PremierAffichage = false;
bool ExtraBoules = false;
bool PremiereFermeture = false;

std::array<QPointer<QLabel>, NbImagesLogement> ImageLogement;
std::array<QPointer<QLabel>, NbImagesPion> ImagePion;

std::optional<QPixmap> ImageAlveole;
std::optional<QPixmap> ImagePionBlanc;
std::optional<QPixmap> ImagePionNoir;
std::optional<QPixmap> ImageTiretBlanc;
std::optional<QPixmap> ImageBtNouveau;
std::optional<QPixmap> ImageBtOk;
std::optional<QPixmap> ImageBtQuitter;
std::optional<QPixmap> ImageBtAide;

namespace {

// Semé une fois, à la création du plateau, et jamais ressemé ensuite.
std::mt19937 Generateur;

constexpr QRgb CouleurFond = qRgb(12, 88, 12);
constexpr auto TypeMimeBoule = "application/x-quelorin-boule";

struct GestionnairesBoule {
    void (TFormPlateau::*MouseDown)(Qt::MouseButton, Qt::KeyboardModifiers, QPoint);
    void (TFormPlateau::*DblClick)();
};

constexpr std::array<GestionnairesBoule, NbCouleurs> GestionnairesBoules = {{
    {&TFormPlateau::ImageBouleGriseMouseDown, &TFormPlateau::ImageBouleGriseDblClick},
    {&TFormPlateau::ImageBouleRougeMouseDown, &TFormPlateau::ImageBouleRougeDblClick},
    {&TFormPlateau::ImageBouleVerteMouseDown, &TFormPlateau::ImageBouleVerteDblClick},
    {&TFormPlateau::ImageBouleBleueMouseDown, &TFormPlateau::ImageBouleBleueDblClick},
    {&TFormPlateau::ImageBouleVioletteMouseDown, &TFormPlateau::ImageBouleVioletteDblClick},
    {&TFormPlateau::ImageBouleOrangeMouseDown, &TFormPlateau::ImageBouleOrangeDblClick},
}};

// « ImageLogement0304 » : préfixe, puis ligne et colonne sur deux chiffres.
QString NomPosition(QLatin1String prefixe, int ligne, int colonne)
{
    return prefixe + QStringLiteral("%1%2").arg(ligne, 2, 10, QLatin1Char('0')).arg(colonne, 2, 10, QLatin1Char('0'));
}

// Ligne et colonne d'une alvéole, lues dans les quatre derniers caractères de son nom.
int LigneDuNom(const QObject* objet) { return objet->objectName().right(4).left(2).toInt(); }
int ColonneDuNom(const QObject* objet) { return objet->objectName().right(2).toInt(); }

bool EstAlveole(const QObject* objet)
{
    return objet->objectName().startsWith(QLatin1String("ImageLogement"));
}

void Liberer(QPointer<QLabel>& image)
{
    delete image.data();
    image.clear();
}

// Contour de la ligne r : rectangle de (12, 7 + 35r) à (190, 42 + 35r).
constexpr int GaucheContour = 12;
constexpr int DroiteContour = 190;
constexpr int HautContour(int r) { return 7 + EcartLogt * r; }
constexpr int BasContour(int r) { return 42 + EcartLogt * r; }

QRect RectangleDuContour(int r)
{
    return {QPoint(GaucheContour, HautContour(r)), QPoint(DroiteContour, BasContour(r))};
}

// Le jumeau, un pixel plus grand que l'alvéole qu'il couvre, touche-t-il le
// contour d'une ligne voisine à cette échelle (sur un plateau très réduit) ?
bool JumeauSurLeContour(double echelle)
{
    for (int r = 0; r <= NbMaxiLignes; ++r) {
        for (const int c : {0, NbAlveoles - 1}) {
            const QRect jumeau =
                AEchelle(QRect(MargGLogt + EcartLogt * c, MargHLogt + EcartLogt * r, 30, 30), echelle).adjusted(-1, -1, 1, 1);
            for (int voisine = std::max(r - 1, 0); voisine <= std::min(r + 1, NbMaxiLignes - 1); ++voisine) {
                if (ZoneDuContour(RectangleDuContour(voisine), echelle).intersects(jumeau))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

TFormPlateau::TFormPlateau(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFormPlateau>())
{
    ui->setupUi(this);
    move(575, 116);
    symboles = new TSymboles(this);
    PoserLaPalette();

    connect(ui->BtOk, &QToolButton::clicked, this, &TFormPlateau::btOkClick);
    connect(ui->BtNouveau, &QToolButton::clicked, this, &TFormPlateau::btNouveauClick);
    connect(ui->BtQuitter, &QToolButton::clicked, this, &TFormPlateau::btQuitterClick);
    connect(ui->BtAide, &QToolButton::clicked, this, &TFormPlateau::btAideClick);
    fenetres = new TFenetresDuPlateau(this, [this] { return LigneEnCoursALEcran(); });
    gardes = new TGardes(this);
    connect(this, &TFormPlateau::messageDemande, gardes, &TGardes::DemanderMessage);
    connect(gardes, &TGardes::quitter, this, &TFormPlateau::btQuitterClick);
    // Le plateau peint l'anneau du bouton qui a le focus : celui qui le perd et
    // celui qui le prend se repeignent, rien d'autre (une alvéole peint le sien).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* avant, QWidget* apres) {
        for (const QWidget* bouton : {avant, apres}) {
            if (qobject_cast<const QToolButton*>(bouton) != nullptr && bouton->parentWidget() == this)
                update(TAnnonceur::ZoneDuFocusDuBouton(*bouton));
        }
    });
    annonceur = new TAnnonceur(this, [this](int ligne, int colonne) { return AlveoleDuCurseur(ligne, colonne); });
    rattrapage = new QTimer(this);
    rattrapage->setSingleShot(true);
    rattrapage->setInterval(0);
    connect(rattrapage, &QTimer::timeout, this, &TFormPlateau::RattraperLeServeurX);
    RelierLesTouches();

    AjusterALEcran();
    // Opaque comme les alvéoles, le jumeau se peint sans le plateau sous lui ;
    // pas là où il couvrirait un bout du contour.
    for (QWidget* jumeau : annonceur->Jumeaux())
        jumeau->setAutoFillBackground(!JumeauSurLeContour(echelle));
    FormCreate();
}

// Le fond vert sombre, et les six boules, que l'on presse ou double-clique.
void TFormPlateau::PoserLaPalette()
{
    QPalette couleurs = palette();
    couleurs.setColor(QPalette::Window, QColor(CouleurFond));
    setPalette(couleurs);
    setAutoFillBackground(true);
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice) {
        QLabel* boule = BouleDePalette(indice);
        boule->setPixmap(symboles->Boule(indice));
        boule->installEventFilter(this);
    }
}

// Le clavier joue comme la souris : 1 à 6 posent une boule, Entrée valide.
void TFormPlateau::RelierLesTouches()
{
    touches = new TTouchesPlateau(this, [this] { return EtatDuCurseur(); });
    for (QWidget* jumeau : annonceur->Jumeaux())
        touches->Surveiller(jumeau);
    // Où sont les touches se dit une fois par plateau neuf, par l'annonce de sa
    // première alvéole ; pas dans la description de la fenêtre, qu'Orca redit à
    // chaque retour. Partie finie, une touche de jeu dit d'abord qu'elle l'est.
    connect(touches, &TTouchesPlateau::couleur, this, &TFormPlateau::ToucheCouleur);
    connect(touches, &TTouchesPlateau::valider, this,
            [this] { JeuCommence ? btOkClick() : annonceur->Dire(TextePartieTerminee()); });
    connect(touches, &TTouchesPlateau::indice, this, &TFormPlateau::DonnerIndice);
    connect(touches, &TTouchesPlateau::indiceAlveole, this, &TFormPlateau::DonnerIndicePourUneAlveole);
    connect(touches, &TTouchesPlateau::nouvellePartie, this, &TFormPlateau::btNouveauClick);
    connect(touches, &TTouchesPlateau::rejouer, this, &TFormPlateau::RejouerUnePartie);
    connect(touches, &TTouchesPlateau::aide, this, &TFormPlateau::btAideClick);
    connect(touches, &TTouchesPlateau::quitter, this, &TFormPlateau::btQuitterClick);
    connect(touches, &TTouchesPlateau::revenirAuCurseur, annonceur, &TAnnonceur::Revenir);
    connect(touches, &TTouchesPlateau::allerA, annonceur, [a = annonceur](int ligne, int colonne) { a->Poser(ligne, colonne); });
    connect(touches, &TTouchesPlateau::vider, this, &TFormPlateau::ViderAlveole);
    connect(touches, &TTouchesPlateau::redire, annonceur, [a = annonceur] { a->Redire(); });
    connect(touches, &TTouchesPlateau::partieTerminee, annonceur,
            [a = annonceur] { a->Dire(TextePartieTerminee()); });
    connect(touches, &TTouchesPlateau::symboles, this, &TFormPlateau::AfficherSymboles);
    menu = new TMenuPlateau(this, *touches, *gardes,
                            [this] { return AlveoleDuCurseur(annonceur->Ligne(), annonceur->Colonne()); });
    // Ctrl+N et Ctrl+R jouent aussi dans la fenêtre d'analyse : les mêmes commandes que sur le plateau.
    analyse = new TAnalyse(this, touches->Action(TTouchesPlateau::Analyse), *gardes,
                           {touches->Action(TTouchesPlateau::NouvellePartie), touches->Action(TTouchesPlateau::Rejouer)},
                           [this] { return session.Bilan(); });
    connect(touches, &TTouchesPlateau::analyse, this, [this] { analyse->Ouvrir(lecture, CombinaisonAChercher); });
    connect(touches, &TTouchesPlateau::analyseTropTot, annonceur,
            [a = annonceur] { a->Redire(TexteAnalyseApresLaPartie()); });
    // C : les conseils, à côté ; le plateau garde la main et dit ce qu'a fait la touche.
    conseils = new TConseils(this, touches->Action(TTouchesPlateau::Conseils), *gardes, [this] { ActualiserLesConseils(); });
    connect(touches, &TTouchesPlateau::conseils, this, [this] {
        // Une fois la fenêtre montrée ou cachée, et le plateau actif de nouveau si elle lui a pris la main.
        QMetaObject::invokeMethod(this, [this] {
            if (isActiveWindow())
                annonceur->Redire(TexteConseilsOuverts(conseils->Ouverts()));
        }, Qt::QueuedConnection);
    });
}

// S ou le menu : toutes les boules du plateau changent d'un coup, dans tout état de la partie.
void TFormPlateau::AfficherSymboles(bool affiches)
{
    const auto revelee = ExtraBoules ? std::optional(CombinaisonAChercher) : std::nullopt;
    const auto couleurs = CouleursDuPlateau(lecture.Lignes(), CombinaisonJouee, LigneCourante, MaxiLigne, revelee);
    const auto palette = [this](std::int32_t indice) { return BouleDePalette(indice); };
    const auto alveole = [](std::size_t n) { return ImageLogement[n].data(); };
    annonceur->ChangerPuisPoser([&] { symboles->Basculer(affiches, palette, alveole, couleurs); }, annonceur->Ligne(),
                                annonceur->Colonne(), TexteSymboles(affiches));
}

void TFormPlateau::AjusterALEcran()
{
    const Ajustement ajustement = ::AjusterALEcran(screen()->availableGeometry(), pos(), size());
    echelle = ajustement.echelle;
    AppliquerEchelle(*this, echelle);
    move(ajustement.position);
}

// La bande de la ligne en cours, sur toute la largeur du plateau, à l'écran.
QRect TFormPlateau::LigneEnCoursALEcran() const
{
    const QRect contour = AEchelle(RectangleDuContour(std::clamp<int>(LigneCourante, 0, MaxiLigne - 1)), echelle);
    return {mapToGlobal(QPoint(0, contour.top())), QSize(width(), contour.height())};
}

void TFormPlateau::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    gardes->Rouvrir();
}

TFormPlateau::~TFormPlateau()
{
    // Ce qui reste des réserves part avec la fenêtre.
    LibererReserves();
}

void TFormPlateau::FormCreate()
{
    PremiereFermeture = false;
    Generateur.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    MaxiLigne = DfltMaxiLigne;

    ImageAlveole = ChargerImage(QStringLiteral("ALVEOLEPLATEAU"));
    ImagePionBlanc = ChargerImage(QStringLiteral("PIONBLANC"));
    ImagePionNoir = ChargerImage(QStringLiteral("PIONNOIR"));
    ImageTiretBlanc = ChargerImage(QStringLiteral("TIRETBLANC"));
    ImageBtNouveau = ChargerImage(QStringLiteral("BOUTONNOUVEAU28"));
    ImageBtOk = ChargerImage(QStringLiteral("BOUTONOK28"));
    ImageBtQuitter = ChargerImage(QStringLiteral("BOUTONQUITTER28"));
    ImageBtAide = ChargerImage(QStringLiteral("BOUTONAIDE28"));

    annoncePlateau = TexteTouches();
    AuxiliaireFormCreate();
}

void TFormPlateau::AuxiliaireFormCreate()
{
    LigneCourante = 0;
    NumDernPion = 0;
    ExtraBoules = false;
    PremierAffichage = true;
    CombinaisonJouee.fill(IndiceVide);
    CreerLaCombinaisonGagnante();
    CommencerLaPartie();
}

void TFormPlateau::CommencerLaPartie()
{
    // La combinaison cachée choisie : une lecture neuve, rien d'aidé, l'analyse
    // inactive jusqu'à la fin, les conseils et leur place à jour.
    JeuCommence = true;
    lecture = TLecteurDePartie();
    analyse->Activer(false);
    boulesDeLIndice.fill(false);
    ActualiserLesConseils();
    fenetres->GarderLaLigneVisible();
}

void TFormPlateau::CreerLaCombinaisonGagnante()
{
    CombinaisonAChercher = TirerCombinaison(Generateur);
}

QLabel* TFormPlateau::BouleDePalette(std::int32_t indice) const
{
    const std::array<QLabel*, NbCouleurs> palette = {
        ui->ImageBouleGrise, ui->ImageBouleRouge, ui->ImageBouleVerte,
        ui->ImageBouleBleue, ui->ImageBouleViolette, ui->ImageBouleOrange,
    };
    return indice >= IndiceGris && indice <= IndiceOrange ? palette[static_cast<std::size_t>(indice - 1)] : nullptr;
}

std::int32_t TFormPlateau::IndiceDeBoule(const QObject* objet) const
{
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice) {
        if (objet != nullptr && objet == BouleDePalette(indice))
            return indice;
    }
    return IndiceVide;
}

QLabel* TFormPlateau::CreerImage(const QPixmap& image, const QString& nom, int gauche, int haut, QLabel* photo)
{
    if (photo == nullptr)
        photo = new QLabel(this);
    photo->setObjectName(nom);
    photo->setPixmap(image);
    photo->setGeometry(AEchelle(QRect(QPoint(gauche, haut), image.deviceIndependentSize().toSize()), echelle));
    photo->setScaledContents(echelle < 1.0);
    photo->show();
    return photo;
}

QLabel* TFormPlateau::CreerAlveole(const QPixmap& image, int ligne, int colonne)
{
    QLabel* alveole = CreerImage(image, NomPosition(QLatin1String("ImageLogement"), ligne, colonne),
                                 MargGLogt + EcartLogt * colonne, MargHLogt + EcartLogt * ligne, new TAlveole(this));
    // Opaque : elle se peint sur le vert du fond sans faire repeindre le plateau
    // sous elle. Les pions, eux, restent transparents : ils ne se peignent
    // qu'une fois, à leur Ok, et opaques ils alourdiraient chaque peinture de
    // Qt, qui soustrait un à un les enfants opaques de ce qu'il peint.
    alveole->setAutoFillBackground(true);
    alveole->setAcceptDrops(true);
    alveole->installEventFilter(this);
    touches->Surveiller(alveole);
    return alveole;
}

void TFormPlateau::DecrireAlveole(QLabel* alveole, int ligne, int colonne, std::int32_t indice)
{
    annonceur->Nommer(alveole, TexteAlveole(ligne, colonne, indice));
}

void TFormPlateau::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    FormPaint();

    // Contour de la ligne jouée ; après une défaite, de la dernière ligne jouable.
    // Il ne se trace que là où il se repeint : une peinture qui ne le touche
    // pas (les pions d'un Ok, dans le contour) n'en calcule pas le trait.
    const int r = std::min(LigneCourante, MaxiLigne - 1);
    QPainter peintre(this);
    if (event->region().intersects(ZoneDuContour(RectangleDuContour(r), echelle)))
        DessinerContour(peintre, RectangleDuContour(r), echelle, devicePixelRatioF());
    TAnnonceur::DessinerFocusDuBouton(*this, peintre);
}

void TFormPlateau::FormPaint()
{
    if (!PremierAffichage)
        return;
    PremierAffichage = false;

    const QPixmap alveole = ImageAlveole.value_or(QPixmap());
    int n = 0;
    for (int r = 0; r < MaxiLigne; ++r) {
        for (int c = 0; c < NbAlveoles; ++c) {
            QLabel* image = CreerAlveole(alveole, r, c);
            DecrireAlveole(image, r, c, IndiceVide);
            ImageLogement[static_cast<std::size_t>(n++)] = image;
        }
    }

    ui->BtNouveau->setIcon(QIcon(ImageBtNouveau.value_or(QPixmap())));
    ui->BtOk->setIcon(QIcon(ImageBtOk.value_or(QPixmap())));
    ui->BtQuitter->setIcon(QIcon(ImageBtQuitter.value_or(QPixmap())));
    ui->BtAide->setIcon(QIcon(ImageBtAide.value_or(QPixmap())));

    // Le curseur va sur l'alvéole 1 de la ligne 1, une fois la peinture finie ;
    // puis, au repos, la boîte de message se fait d'avance.
    QMetaObject::invokeMethod(this, [this] {
        annonceur->Poser(0, 0, std::exchange(annoncePlateau, QString()));
        QTimer::singleShot(0, gardes, &TGardes::PreparerLaBoite);
    }, Qt::QueuedConnection);
}

void TFormPlateau::AffichePions(std::int32_t NbNoirs, std::int32_t NbBlancs)
{
    const int r = LigneCourante;
    const int y = MargHPion + EcartVPion * r;
    int j = 0;
    const auto ajouter = [&](const std::optional<QPixmap>& image, int x, int haut, int emplacement) {
        ++NumDernPion;
        ImagePion[static_cast<std::size_t>(NumDernPion)] =
            CreerImage(image.value_or(QPixmap()), NomPosition(QLatin1String("ImagePion"), r, emplacement), x, haut);
    };

    const int premier = NumDernPion + 1;
    if (NbNoirs == 0 && NbBlancs == 0)
        ajouter(ImageTiretBlanc, MargGPion, y + MargHTiret, 1);
    for (std::int32_t i = 0; i < NbNoirs; ++i, ++j)
        ajouter(ImagePionNoir, MargGPion + EcartHPion * j, y, j + 1);
    for (std::int32_t i = 0; i < NbBlancs; ++i, ++j)
        ajouter(ImagePionBlanc, MargGPion + EcartHPion * j, y, j + 1);

    // À l'écran d'abord ; le lecteur d'écran apprend ensuite ce qu'ils disent :
    // le premier pion, toute la réponse de la ligne ; les suivants, leur couleur.
    QRegion pions;
    for (int i = premier; i <= NumDernPion; ++i)
        pions += ImagePion[static_cast<std::size_t>(i)]->geometry();
    PeindreMaintenant(pions);
    for (int i = premier; i <= NumDernPion; ++i) {
        NommerPourLOreille(ImagePion[static_cast<std::size_t>(i)],
                           i == premier ? TexteReponse(r, {NbNoirs, NbBlancs}) : TextePion(i - premier < NbNoirs));
    }
}

void TFormPlateau::AfficheCombinaisonCachee()
{
    QRegion revelees;
    for (int k = 0; k < NbAlveoles; ++k) {
        const QLabel* boule = BouleDePalette(CombinaisonAChercher[static_cast<std::size_t>(k)]);
        QLabel* revelee = CreerAlveole(boule != nullptr ? boule->pixmap() : QPixmap(), MaxiLigne, k);
        ImageLogement[static_cast<std::size_t>(MaxiLigne * NbAlveoles + k)] = revelee;
        revelees += revelee->geometry();
    }
    ExtraBoules = true;
    // À l'écran, puis nommées : le curseur lit la rangée révélée d'un seul tenant, comme une ligne marquée.
    PeindreMaintenant(revelees);
    for (int k = 0; k < NbAlveoles; ++k)
        NommerPourLOreille(ImageLogement[static_cast<std::size_t>(MaxiLigne * NbAlveoles + k)],
                           TexteRevelation(CombinaisonAChercher));
}

void TFormPlateau::LibererPionsEtBoulesRevelees()
{
    for (int i = 1; i <= NumDernPion; ++i)
        Liberer(ImagePion[static_cast<std::size_t>(i)]);
    NumDernPion = 0;
    if (ExtraBoules) {
        for (int k = 0; k < NbAlveoles; ++k)
            Liberer(ImageLogement[static_cast<std::size_t>(MaxiLigne * NbAlveoles + k)]);
        ExtraBoules = false;
    }
}

void TFormPlateau::btOkClick()
{
    if (!JeuCommence)
        return;

    if (std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide) != CombinaisonJouee.end()) {
        emit messageDemande(QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne"));
        return;
    }

    const LigneJouee jouee{CombinaisonJouee, ScorerLigne(CombinaisonJouee, CombinaisonAChercher)};
    NbCouleursEnPlace = jouee.Reponse.NbCouleursEnPlace;
    NbCouleursDeplace = jouee.Reponse.NbCouleursDeplace;
    const int ligne = LigneCourante;
    const bool gagne = NbCouleursEnPlace == NbAlveoles;

    // Les pions de la ligne, puis, après la dernière, la combinaison révélée, à
    // l'écran aussitôt, avant la lecture de la ligne, le curseur, ce qu'en saura
    // le lecteur d'écran et la boîte de fin ; le contour descend avec le curseur.
    AffichePions(NbCouleursEnPlace, NbCouleursDeplace);
    bool Perdu = false;
    if (!gagne) {
        ++LigneCourante;
        CombinaisonJouee.fill(IndiceVide);
        Perdu = LigneCourante == MaxiLigne;
        if (Perdu)
            AfficheCombinaisonCachee();
        else
            update(ZoneDuContour(RectangleDuContour(ligne), echelle) + ZoneDuContour(RectangleDuContour(LigneCourante), echelle));
    }

    lecture.Lire(jouee, AideDeLaLigneJouee());
    boulesDeLIndice.fill(false);
    if (gagne) {
        FinirLaPartie(ligne, QStringLiteral("Bravo !!! Gagné en %1 coups.").arg(ligne + 1),
                      TexteReponse(ligne, jouee.Reponse));
    } else if (Perdu) {
        FinirLaPartie(ligne, QStringLiteral("Dommage, vous avez perdu."),
                      TexteDefaite(ligne, jouee.Reponse, CombinaisonAChercher));
    } else {
        CurseurApresOk(ligne);
        fenetres->GarderLaLigneVisible();
        // L'indice de la ligne suivante, cherché entre deux lignes, une fois cette
        // ligne peinte : H le pose aussitôt, et la lecture de la ligne le reprend.
        QTimer::singleShot(0, this, [this] {
            if (JeuCommence)
                lecture.CoupSuivant();
        });
    }
}

bool TFormPlateau::event(QEvent* evenement)
{
    const bool traite = QWidget::event(evenement);
    if (evenement->type() == QEvent::UpdateRequest && rattrapage != nullptr)
        rattrapage->start();
    return traite;
}

void TFormPlateau::RattraperLeServeurX()
{
    // Sous X11, Qt envoie ce qu'il a peint par une mémoire partagée que le
    // serveur lit plus tard ; avant d'y repeindre une zone envoyée, il attend
    // le serveur (un aller-retour). Le geste suivant repeint presque toujours
    // ce que le dernier a envoyé (l'anneau du curseur, la boule posée dessus) :
    // cette attente se fait ici, plateau au repos, et non entre la saisie et
    // l'écran. Commencer une peinture sans rien peindre ni envoyer suffit.
    QBackingStore* tampon = backingStore();
    if (tampon == nullptr || QGuiApplication::platformName() != QLatin1String("xcb") || !isVisible()
        || tampon->size().isEmpty())
        return;
    tampon->beginPaint(QRegion(rect()));
    // Pas encore d'image (fenêtre pas encore exposée) : rien à attendre, et
    // endPaint() la suppose.
    if (tampon->paintDevice() != nullptr)
        tampon->endPaint();
}

void TFormPlateau::PeindreMaintenant(const QRegion& zone)
{
    // Une image qui vient de se montrer a posté sa demande de peinture : elle passe d'abord.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    repaint(zone);
}

void TFormPlateau::FinirLaPartie(int ligneMarquee, const QString& message, const QString& description)
{
    // Les pions et la combinaison révélée sont déjà à l'écran.
    JeuCommence = false;
    session.Noter(CombinaisonAChercher, NbCouleursEnPlace == NbAlveoles, static_cast<int>(lecture.Lignes().size()));
    conseils->Terminer();
    CommenterLaPartie();
    CurseurApresOk(ligneMarquee);
    analyse->PartieFinie(lecture, CombinaisonAChercher);
    emit messageDemande(message, TexteFinNumerotee(description, NumeroDeLaPartie()));
    // Ce qu'en saura le lecteur d'écran (près de cent noms et descriptions,
    // chacun un signal à qui l'écoute) attend que la boîte soit à l'écran :
    // sous elle, le plateau figé n'en a besoin qu'à sa fermeture.
    gardes->SousLaBoite([this] { DireLaPartie(); });
}

void TFormPlateau::DonnerIndice()
{
    if (!JeuCommence) {
        annonceur->Dire(TextePartieTerminee());
        return;
    }
    // Sur une ligne vide, le coup cherché d'avance.
    const std::optional<Combinaison> indice = CombinaisonJouee == Combinaison{}
                                                  ? lecture.CoupSuivant()
                                                  : ChoisirIndice(lecture.Lignes(), CombinaisonJouee);
    if (!indice)
        return;
    // La ligne complétée sera l'indice : les conseils ouverts disent, une fois, s'il en contredit une.
    const QString contredite = conseils->Actualiser(lecture, *indice);
    // Chaque boule se pose comme par un double-clic, dans la première alvéole vide ;
    // le curseur ne bouge pas et dit toute la ligne complétée, une seule fois.
    const int colonne = annonceur->Ligne() == LigneCourante ? annonceur->Colonne() : 0;
    std::array<bool, NbAlveoles> posees{};
    const auto nommer = [&](int c) {
        if (posees[static_cast<std::size_t>(c)])
            DecrireAlveole(AlveoleDuCurseur(LigneCourante, c), LigneCourante, c, CombinaisonJouee[static_cast<std::size_t>(c)]);
    };
    annonceur->ChangerPuisPoser(
        [&] {
            indiceEnCours = true;
            for (std::size_t n = 0; n < CombinaisonJouee.size(); ++n) {
                posees[n] = CombinaisonJouee[n] == IndiceVide;
                if (posees[n])
                    (this->*GestionnairesBoules[static_cast<std::size_t>((*indice)[n] - 1)].DblClick)();
            }
            indiceEnCours = false;
            // L'alvéole du curseur, que son jumeau redit, se nomme avant l'écran ; les autres après.
            nommer(colonne);
        },
        LigneCourante, colonne, TexteALaSuite(TexteIndice(LigneCourante, *indice), contredite));
    // La ligne à l'écran, comme les pions d'un Ok, avant ce qu'en saura le lecteur d'écran.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    for (int c = 0; c < NbAlveoles; ++c) {
        if (c != colonne)
            nommer(c);
    }
}

void TFormPlateau::DonnerIndicePourUneAlveole()
{
    if (!JeuCommence) {
        annonceur->Dire(TextePartieTerminee());
        return;
    }
    // L'alvéole du curseur sur la ligne jouée (depuis une ligne relue, comme une
    // couleur) ; pleine, la première vide ; la ligne pleine, rien à poser.
    auto colonne = static_cast<std::size_t>(annonceur->Colonne());
    if (CombinaisonJouee[colonne] != IndiceVide)
        colonne = static_cast<std::size_t>(std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide)
                                           - CombinaisonJouee.begin());
    QLabel* alveole = colonne < CombinaisonJouee.size() ? AlveoleDuCurseur(LigneCourante, static_cast<int>(colonne)) : nullptr;
    if (alveole == nullptr) {
        annonceur->Redire();
        return;
    }
    const std::optional<Combinaison> indice = ChoisirIndice(lecture.Lignes(), CombinaisonJouee);
    if (!indice)
        return;
    indicePourUneAlveole = true;
    PoserLaBoule(alveole, static_cast<int>(colonne), (*indice)[colonne]);
    indicePourUneAlveole = false;
}

void TFormPlateau::ActualiserLesConseils()
{
    if (JeuCommence)
        conseils->Actualiser(lecture, CombinaisonJouee);
    else
        conseils->Terminer();
}

QString TFormPlateau::ConseilsApresOk()
{
    conseils->Actualiser(lecture, CombinaisonJouee);
    const std::optional<Conseil> dits = conseils->Derniers();
    return dits ? TexteConseilsDits(*dits) : QString();
}

AideDeLaLigne TFormPlateau::AideDeLaLigneJouee() const
{
    return {std::find(boulesDeLIndice.begin(), boulesDeLIndice.end(), true) != boulesDeLIndice.end(), conseils->Ouverts()};
}

void TFormPlateau::CommenterLaPartie()
{
    // Une fois la partie finie, chaque ligne dit sa lecture, faite quand elle a
    // été marquée : dans la bulle de ses pions.
    const std::vector<LectureLigne>& lectures = lecture.Lectures();
    std::vector<QString> bulles;
    for (const LectureLigne& lue : lectures)
        bulles.push_back(TexteLecture(lue));
    for (int i = 1; i <= NumDernPion; ++i) {
        QLabel* pion = ImagePion[static_cast<std::size_t>(i)];
        if (pion != nullptr && static_cast<std::size_t>(LigneDuNom(pion)) < lectures.size())
            pion->setToolTip(bulles[static_cast<std::size_t>(LigneDuNom(pion))]);
    }
}

void TFormPlateau::DireLaPartie()
{
    // Pour le lecteur d'écran, la même lecture dans le nom des alvéoles de chaque
    // ligne (celui de la dernière, le curseur le donne) et dans la description
    // de ses pions.
    const std::vector<LectureLigne>& lectures = lecture.Lectures();
    for (std::size_t r = 0; r + 1 < lectures.size(); ++r) {
        const int ligne = static_cast<int>(r);
        annonceur->NommerLaLigne(ligne, TexteLigneLue(ligne, lecture.Lignes()[r], lectures[r]));
    }
    for (int i = 1; i <= NumDernPion; ++i) {
        QLabel* pion = ImagePion[static_cast<std::size_t>(i)];
        if (pion != nullptr && !pion->toolTip().isEmpty())
            DecrirePourLOreille(pion, pion->toolTip()); // la bulle garde l'espace fine des milliers
    }
}

void TFormPlateau::btNouveauClick()
{
    RecommencerSurLePlateau(std::nullopt);
}

void TFormPlateau::RecommencerSurLePlateau(std::optional<std::int32_t> numero)
{
    // Le contour remonte à la ligne 0 ; pions, boules révélées et alvéoles se repeignent d'eux-mêmes.
    update(ZoneDuContour(RectangleDuContour(std::min(LigneCourante, MaxiLigne - 1)), echelle)
           + ZoneDuContour(RectangleDuContour(0), echelle));
    LibererPionsEtBoulesRevelees();
    const QPixmap alveole = ImageAlveole.value_or(QPixmap());
    annonceur->ChangerPuisPoser(
        [&] {
            for (int i = 0; i < MaxiLigne * NbAlveoles; ++i) {
                if (QLabel* image = ImageLogement[static_cast<std::size_t>(i)]) {
                    image->setPixmap(alveole);
                    DecrireAlveole(image, i / NbAlveoles, i % NbAlveoles, IndiceVide);
                }
            }
        },
        0, 0, numero ? TextePartieRejouee(*numero) : TexteNouvellePartie());
    CombinaisonJouee.fill(IndiceVide);
    LigneCourante = 0;
    if (numero)
        CombinaisonAChercher = CombinaisonDuNumero(*numero);
    else
        CreerLaCombinaisonGagnante();
    CommencerLaPartie();
}

void TFormPlateau::RejouerUnePartie()
{
    TFeuilleRejouer feuille(NumeroDeLaPartie(), this);
    if (gardes->Executer(feuille) == QDialog::Accepted)
        RecommencerSurLePlateau(feuille.Numero());
}

std::int32_t TFormPlateau::NumeroDeLaPartie() const
{
    return NumeroDeLaCombinaison(CombinaisonAChercher);
}

void TFormPlateau::btQuitterClick()
{
    PremiereFermeture = true;
    AuxiliaireFormCloseQuery();
    close();
}

void TFormPlateau::btAideClick()
{
    TFeuilleAide FeuilleAide(this);
    if (gardes->Executer(FeuilleAide) == QDialog::Accepted) {
        setFocus(); // la grille neuve recevra le curseur : d'ici là, le focus attend sur le plateau, muet
        LibererPionsEtBoulesRevelees();
        LibererAlveoles(); // avec l'ancien nombre de lignes
        MaxiLigne = AuxMaxLigne;
        AuxiliaireFormCreate();
        update(); // la prochaine peinture construit la nouvelle grille
        annoncePlateau = TexteNouveauPlateau(MaxiLigne, FeuilleAide.ValeurRefusee());
    }
}

void TFormPlateau::closeEvent(QCloseEvent* event)
{
    bool CanClose = false;
    FormCloseQuery(CanClose);
    event->setAccepted(CanClose);
    // Ce qui attend encore dans la file (boîte demandée, clic droit, appui sur une boule) n'ouvre plus rien.
    if (CanClose)
        gardes->Fermer();
}

void TFormPlateau::FormCloseQuery(bool& CanClose)
{
    AuxiliaireFormCloseQuery();
    CanClose = true;
}

void TFormPlateau::AuxiliaireFormCloseQuery()
{
    if (!PremiereFermeture)
        return;
    PremiereFermeture = false;

    LibererAlveoles();
    LibererPionsEtBoulesRevelees();
    LibererReserves();
}

void TFormPlateau::LibererAlveoles()
{
    for (int i = 0; i < MaxiLigne * NbAlveoles; ++i)
        Liberer(ImageLogement[static_cast<std::size_t>(i)]);
}

void TFormPlateau::LibererReserves()
{
    for (auto* reserve : {&ImageAlveole, &ImagePionBlanc, &ImagePionNoir, &ImageTiretBlanc,
                          &ImageBtNouveau, &ImageBtOk, &ImageBtQuitter, &ImageBtAide})
        reserve->reset();
}

void TFormPlateau::AuxiliaireBouleMouseDown(std::int32_t indice, QPoint Position)
{
    IndiceImageCliquee = indice;
    QLabel* boule = BouleDePalette(indice);
    // S en chemin refait le glisser, avec la nouvelle image de la boule.
    gardes->PendantLeGlisser(*boule, [&] {
        auto* donnees = new QMimeData;
        donnees->setData(QLatin1String(TypeMimeBoule), QByteArray::number(indice));
        QPointer<QDrag> glisser = new QDrag(boule);
        glisser->setMimeData(donnees);
        glisser->setPixmap(boule->pixmap());
        glisser->setHotSpot((QPointF(Position) / echelle).toPoint());
        glisser->exec(Qt::CopyAction);
        if (glisser) // Qt libère d'ordinaire le glisser fini, mais pas celui qu'il refuse
            glisser->deleteLater();
    }, {touches->Action(TTouchesPlateau::Symboles)});
}

void TFormPlateau::AuxiliaireBouleDblClick(std::int32_t indice)
{
    IndiceImageCliquee = indice;
    if (!JeuCommence)
        return;
    const auto vide = std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide);
    if (vide == CombinaisonJouee.end())
        return;
    const auto n = vide - CombinaisonJouee.begin();
    QLabel* alveole = ImageLogement[static_cast<std::size_t>(LigneCourante * NbAlveoles + n)];
    if (alveole == nullptr)
        return; // grille pas encore construite
    PoserLaBoule(alveole, static_cast<int>(n), indice);
}

void TFormPlateau::PoserLaBoule(QLabel* alveole, int colonne, std::int32_t indice)
{
    IndiceImageCliquee = indice;
    CombinaisonJouee[static_cast<std::size_t>(colonne)] = indice;
    alveole->setPixmap(BouleDePalette(indice)->pixmap());
    AnnoncerPose(alveole, colonne, indice);
}

void TFormPlateau::ImageBouleGriseMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint Position) { AuxiliaireBouleMouseDown(IndiceGris, Position); }
void TFormPlateau::ImageBouleRougeMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint Position) { AuxiliaireBouleMouseDown(IndiceRouge, Position); }
void TFormPlateau::ImageBouleVerteMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint Position) { AuxiliaireBouleMouseDown(IndiceVert, Position); }
void TFormPlateau::ImageBouleBleueMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint Position) { AuxiliaireBouleMouseDown(IndiceBleu, Position); }
void TFormPlateau::ImageBouleVioletteMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint Position) { AuxiliaireBouleMouseDown(IndiceViolet, Position); }
void TFormPlateau::ImageBouleOrangeMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint Position) { AuxiliaireBouleMouseDown(IndiceOrange, Position); }
void TFormPlateau::ImageBouleGriseDblClick() { AuxiliaireBouleDblClick(IndiceGris); }
void TFormPlateau::ImageBouleRougeDblClick() { AuxiliaireBouleDblClick(IndiceRouge); }
void TFormPlateau::ImageBouleVerteDblClick() { AuxiliaireBouleDblClick(IndiceVert); }
void TFormPlateau::ImageBouleBleueDblClick() { AuxiliaireBouleDblClick(IndiceBleu); }
void TFormPlateau::ImageBouleVioletteDblClick() { AuxiliaireBouleDblClick(IndiceViolet); }
void TFormPlateau::ImageBouleOrangeDblClick() { AuxiliaireBouleDblClick(IndiceOrange); }

void TFormPlateau::MyDragOver(QObject* Sender, QObject* Source, bool& Accept)
{
    // Seules les boules de la palette, sur la ligne courante d'une partie en cours.
    Accept = JeuCommence && IndiceDeBoule(Source) != IndiceVide && LigneDuNom(Sender) == LigneCourante;
}

void TFormPlateau::MyDragDrop(QObject* Sender, QObject* Source)
{
    bool Accept = false;
    MyDragOver(Sender, Source, Accept);
    auto* alveole = qobject_cast<QLabel*>(Sender);
    const int colonne = ColonneDuNom(Sender);
    if (!Accept || alveole == nullptr || colonne < 0 || colonne >= NbAlveoles)
        return;
    const std::int32_t indice = IndiceDeBoule(Source);
    alveole->setPixmap(BouleDePalette(indice)->pixmap());
    CombinaisonJouee[static_cast<std::size_t>(colonne)] = indice;
    AnnoncerPose(alveole, colonne, indice);
}

bool TFormPlateau::eventFilter(QObject* objet, QEvent* evenement)
{
    switch (evenement->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return SourisSurBoule(objet, evenement) || QWidget::eventFilter(objet, evenement);
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return GlisserSurAlveole(objet, evenement) || QWidget::eventFilter(objet, evenement);
    case QEvent::ContextMenu: // le clic droit sur la palette a commencé un glisser : pas de menu
        return IndiceDeBoule(objet) != IndiceVide || QWidget::eventFilter(objet, evenement);
    default:
        return QWidget::eventFilter(objet, evenement);
    }
}

bool TFormPlateau::SourisSurBoule(QObject* objet, QEvent* evenement)
{
    const std::int32_t indice = IndiceDeBoule(objet);
    if (indice == IndiceVide)
        return false;
    const auto& gestionnaires = GestionnairesBoules[static_cast<std::size_t>(indice - 1)];
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    if (evenement->type() == QEvent::MouseButtonDblClick) {
        // Double-clic : le bouton principal seulement.
        if (souris->button() == Qt::LeftButton)
            (this->*gestionnaires.DblClick)();
    } else {
        (this->*gestionnaires.MouseDown)(souris->button(), souris->modifiers(), souris->position().toPoint());
    }
    return true;
}

bool TFormPlateau::GlisserSurAlveole(QObject* objet, QEvent* evenement)
{
    if (!EstAlveole(objet))
        return false;
    auto* glisser = static_cast<QDropEvent*>(evenement);
    bool Accept = false;
    MyDragOver(objet, glisser->source(), Accept);
    if (!Accept) {
        glisser->ignore();
        return true;
    }
    if (evenement->type() == QEvent::Drop)
        MyDragDrop(objet, glisser->source());
    glisser->setDropAction(Qt::CopyAction);
    glisser->accept();
    return true;
}

// --- Curseur du clavier -----------------------------------------------------
//
// Chaque action qui déplace le curseur ou change une alvéole le pose une fois
// par l'annonceur, qui fait dire au lecteur d'écran l'alvéole atteinte et ce
// qui a changé.

QLabel* TFormPlateau::AlveoleDuCurseur(int ligne, int colonne) const
{
    if (ligne < 0 || ligne > std::min(LigneCourante, MaxiLigne) || colonne < 0 || colonne >= NbAlveoles)
        return nullptr;
    return ImageLogement[static_cast<std::size_t>(ligne * NbAlveoles + colonne)];
}

EtatCurseur TFormPlateau::EtatDuCurseur() const
{
    return {annonceur->Ligne(), annonceur->Colonne(), LigneCourante, JeuCommence, CombinaisonJouee};
}

void TFormPlateau::AnnoncerPose(QLabel* alveole, int colonne, std::int32_t indice)
{
    boulesDeLIndice[static_cast<std::size_t>(colonne)] = indiceEnCours || indicePourUneAlveole;
    if (indiceEnCours) // l'indice nomme les alvéoles et annonce la ligne entière, à la fin
        return;
    // Conseils ouverts, une ligne complétée qui en contredit une le dit une fois, après l'alvéole.
    const QString contredite = conseils->Actualiser(lecture, CombinaisonJouee);
    // Le curseur va à la première alvéole vide ; ligne pleine, sur celle qu'on vient de remplir.
    // Quittée, l'alvéole posée se dit par son nom.
    const auto vide = std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide);
    const int cible = vide != CombinaisonJouee.end() ? static_cast<int>(vide - CombinaisonJouee.begin()) : colonne;
    const QString nom = TexteAlveole(LigneCourante, colonne, indice);
    annonceur->ChangerPuisPoser([&] { annonceur->Nommer(alveole, nom); }, LigneCourante, cible,
                                TexteALaSuite(cible != colonne ? nom : QString(), contredite));
}

void TFormPlateau::ToucheCouleur(std::int32_t indice)
{
    IndiceImageCliquee = indice;
    if (!JeuCommence) {
        annonceur->Dire(TextePartieTerminee());
        return;
    }
    // Depuis une ligne relue, la couleur va au curseur de la ligne jouée.
    const int colonne = annonceur->Colonne();
    QLabel* alveole = AlveoleDuCurseur(LigneCourante, colonne);
    if (alveole == nullptr)
        return; // grille pas encore construite
    PoserLaBoule(alveole, colonne, indice);
}

void TFormPlateau::ViderAlveole(int colonne)
{
    QLabel* alveole = AlveoleDuCurseur(LigneCourante, colonne);
    if (alveole == nullptr)
        return;
    annonceur->ChangerPuisPoser(
        [&] {
            CombinaisonJouee[static_cast<std::size_t>(colonne)] = IndiceVide;
            alveole->setPixmap(ImageAlveole.value_or(QPixmap()));
            DecrireAlveole(alveole, LigneCourante, colonne, IndiceVide);
        },
        LigneCourante, colonne, QString());
    ActualiserLesConseils();
}

void TFormPlateau::CurseurApresOk(int ligneMarquee)
{
    // Une ligne marquée se lit d'un seul tenant ; après la partie, avec sa lecture.
    const LigneJouee& jouee = lecture.Lignes().back();
    const QString phrase = JeuCommence ? TexteLigneMarquee(ligneMarquee, jouee)
                                       : TexteLigneLue(ligneMarquee, jouee, lecture.Lectures().back());
    // En cours : la ligne suivante ; perdu : la combinaison révélée ; la réponse
    // avec. Gagné : le curseur reste sur la ligne gagnante, qui dit sa phrase.
    const bool gagne = !JeuCommence && LigneCourante == ligneMarquee;
    // Conseils ouverts, pendant la partie, ce qu'ils disent suit la réponse.
    const QString reponse = gagne ? QString() : TexteReponse(ligneMarquee, jouee.Reponse);
    annonceur->ChangerPuisPoser([&] { annonceur->NommerLaLigne(ligneMarquee, phrase); }, LigneCourante,
                                JeuCommence ? 0 : annonceur->Colonne(),
                                JeuCommence ? TexteALaSuite(reponse, ConseilsApresOk()) : reponse);
}

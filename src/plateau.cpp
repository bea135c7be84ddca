#include "plateau.h"

#include "ui_plateau.h"
#include "unitaide.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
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
constexpr QRgb CouleurFocus = qRgb(255, 214, 0);
constexpr auto TypeMimeBoule = "application/x-quelorin-boule";

// Ressources des boules de la palette, dans l'ordre des indices.
constexpr std::array<const char*, NbCouleurs> RessourcesBoules = {
    "boules/grise.png", "boules/rouge.png", "boules/verte.png",
    "boules/bleue.png", "boules/violette.png", "boules/orange.png",
};

// Noms des couleurs (accord avec « boule »), indice 0 pour une alvéole vide.
constexpr std::array<const char*, NbCouleurs + 1> NomsCouleurs = {
    "vide", "grise", "rouge", "verte", "bleue", "violette", "orange",
};

// Touches 1 à 6 de la rangée du haut d'un clavier AZERTY, sans Maj.
constexpr std::array<Qt::Key, NbCouleurs> TouchesAzerty = {
    Qt::Key_Ampersand, Qt::Key_Eacute, Qt::Key_QuoteDbl, Qt::Key_Apostrophe, Qt::Key_ParenLeft, Qt::Key_Minus,
};

QString NomCouleur(std::int32_t indice)
{
    return QString::fromUtf8(NomsCouleurs[static_cast<std::size_t>(indice)]);
}

// « 2 pions noirs, 1 pion blanc », ou « aucune bonne couleur ».
QString TexteMarque(std::int32_t noirs, std::int32_t blancs)
{
    if (noirs == 0 && blancs == 0)
        return QStringLiteral("aucune bonne couleur");
    QStringList parties;
    if (noirs > 0)
        parties << (noirs == 1 ? QStringLiteral("1 pion noir") : QStringLiteral("%1 pions noirs").arg(noirs));
    if (blancs > 0)
        parties << (blancs == 1 ? QStringLiteral("1 pion blanc") : QStringLiteral("%1 pions blancs").arg(blancs));
    return parties.join(QStringLiteral(", "));
}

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

// « Ligne 1, alvéole 2 : rouge » : ce que dit une alvéole de la ligne jouée.
QString TexteAlveole(int ligne, int colonne, std::int32_t indice)
{
    return QStringLiteral("Ligne %1, alvéole %2 : %3").arg(ligne + 1).arg(colonne + 1).arg(NomCouleur(indice));
}

// Les couleurs d'une combinaison, de gauche à droite.
QString TexteCouleurs(const Combinaison& combinaison)
{
    QStringList noms;
    for (const std::int32_t indice : combinaison)
        noms << NomCouleur(indice);
    return noms.join(QStringLiteral(", "));
}

// Le curseur : un anneau de la couleur du focus dans l'alvéole qui a le focus.
void DessinerCurseur(QWidget& alveole, QPainter& peintre)
{
    if (!alveole.hasFocus())
        return;
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(QColor(CouleurFocus), 2.5));
    peintre.drawEllipse(QRectF(alveole.rect()).adjusted(4.5, 4.5, -4.5, -4.5));
}

class TAlveole : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        QPainter peintre(this);
        DessinerCurseur(*this, peintre);
    }
};

// Le jumeau d'une alvéole : posé sur elle, il reçoit le focus à sa place quand
// elle l'a déjà, pour que le lecteur d'écran, qui ne dit que ce qui reçoit le
// focus, redise l'alvéole changée. Il montre l'image de l'alvéole et le curseur,
// et laisse passer la souris et les dépôts.
class TJumeau : public QWidget
{
public:
    explicit TJumeau(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("JumeauCurseur"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    QPointer<QLabel> dessous;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        if (dessous != nullptr) // à l'échelle de l'alvéole, sur un plateau réduit aussi
            peintre.drawPixmap(QRectF(rect()).adjusted(1, 1, -1, -1), dessous->pixmap(), QRectF(dessous->pixmap().rect()));
        DessinerCurseur(*this, peintre);
    }
};

// Le jumeau se présente comme l'alvéole, une image.
QAccessibleInterface* FabriqueJumeau(const QString&, QObject* objet)
{
    if (auto* jumeau = dynamic_cast<TJumeau*>(objet))
        return new QAccessibleWidget(jumeau, QAccessible::Graphic);
    return nullptr;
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

// Cadre qu'ajoute d'ordinaire un gestionnaire de fenêtres (barre de titre, bords) ;
// le vrai n'est connu qu'une fois la fenêtre montrée.
constexpr QMargins CadreEstime(8, 40, 8, 8);
constexpr double EchelleMini = 0.5;

} // namespace

TFormPlateau::TFormPlateau(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TFormPlateau>())
{
    ui->setupUi(this);
    move(575, 116);

    QPalette couleurs = palette();
    couleurs.setColor(QPalette::Window, QColor(CouleurFond));
    setPalette(couleurs);
    setAutoFillBackground(true);

    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice) {
        QLabel* boule = BouleDePalette(indice);
        boule->setPixmap(ChargerImage(QLatin1String(RessourcesBoules[indice - 1])));
        boule->installEventFilter(this);
    }

    connect(ui->BtOk, &QToolButton::clicked, this, &TFormPlateau::btOkClick);
    connect(ui->BtNouveau, &QToolButton::clicked, this, &TFormPlateau::btNouveauClick);
    connect(ui->BtQuitter, &QToolButton::clicked, this, &TFormPlateau::btQuitterClick);
    connect(ui->BtAide, &QToolButton::clicked, this, &TFormPlateau::btAideClick);
    connect(this, &TFormPlateau::messageDemande, this, &TFormPlateau::AfficheMessage, Qt::QueuedConnection);
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });

    static const bool fabriqueInstallee = (QAccessible::installFactory(FabriqueJumeau), true);
    Q_UNUSED(fabriqueInstallee);
    jumeau = new TJumeau(this);
    jumeau->installEventFilter(this);

    // Le clavier joue comme la souris : 1 à 6 posent une boule, Entrée valide.
    const auto raccourci = [this](const QList<QKeySequence>& touches, auto gestionnaire) {
        auto* action = new QAction(this);
        action->setShortcuts(touches);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, gestionnaire);
        addAction(action);
    };
    // Les couleurs vont au curseur, même quand un bouton a le focus, et l'y ramènent.
    for (std::int32_t indice = IndiceGris; indice <= IndiceOrange; ++indice) {
        raccourci({QKeySequence(Qt::Key_0 + indice), QKeySequence(TouchesAzerty[static_cast<std::size_t>(indice - 1)])},
                  [this, indice] { ToucheCouleur(indice); });
    }
    raccourci({QKeySequence(Qt::Key_Escape)}, &TFormPlateau::RevenirAuCurseur);
    raccourci({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, &TFormPlateau::btOkClick);
    raccourci({QKeySequence(Qt::CTRL | Qt::Key_N)}, &TFormPlateau::btNouveauClick);
    raccourci({QKeySequence(Qt::Key_F1)}, &TFormPlateau::btAideClick);
    raccourci({QKeySequence(Qt::Key_H), QKeySequence(Qt::Key_Question)}, &TFormPlateau::DonnerIndice);
    raccourci({QKeySequence(Qt::CTRL | Qt::Key_Q)}, &TFormPlateau::btQuitterClick);

    AjusterALEcran();
    FormCreate();
}

// À sa place (575, 116) si le plateau y tient dans l'écran ; sinon il glisse juste
// assez pour y tenir et, s'il est plus haut ou plus large que l'écran, il rapetisse
// tout entier, images et dispositions à la même échelle.
void TFormPlateau::AjusterALEcran()
{
    const QRect ecran = screen()->availableGeometry();
    QRect cadre(pos(), size().grownBy(CadreEstime));
    if (ecran.contains(cadre))
        return;

    const QSize libre = ecran.size().shrunkBy(CadreEstime);
    echelle = std::clamp(std::min(static_cast<double>(libre.width()) / width(),
                                  static_cast<double>(libre.height()) / height()),
                         EchelleMini, 1.0);
    if (echelle < 1.0) {
        for (QWidget* enfant : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            enfant->setGeometry(AEchelle(enfant->geometry()));
            if (auto* image = qobject_cast<QLabel*>(enfant))
                image->setScaledContents(true);
            else if (auto* bouton = qobject_cast<QToolButton*>(enfant))
                bouton->setIconSize(AEchelle(QRect(QPoint(), bouton->iconSize())).size());
        }
        resize(AEchelle(rect()).size());
        cadre.setSize(size().grownBy(CadreEstime));
    }
    cadre.moveRight(std::min(cadre.right(), ecran.right()));
    cadre.moveBottom(std::min(cadre.bottom(), ecran.bottom()));
    cadre.moveLeft(std::max(cadre.left(), ecran.left()));
    cadre.moveTop(std::max(cadre.top(), ecran.top()));
    move(cadre.topLeft());
}

QRect TFormPlateau::AEchelle(const QRect& place) const
{
    if (echelle == 1.0)
        return place;
    return QRect(qRound(place.x() * echelle), qRound(place.y() * echelle),
                 qRound(place.width() * echelle), qRound(place.height() * echelle));
}

void TFormPlateau::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fermeture = false;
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
    JeuCommence = true;
    lignesJouees.clear();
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
    photo->setGeometry(AEchelle(QRect(QPoint(gauche, haut), image.deviceIndependentSize().toSize())));
    photo->setScaledContents(echelle < 1.0);
    photo->show();
    return photo;
}

QLabel* TFormPlateau::CreerAlveole(const QPixmap& image, int ligne, int colonne)
{
    QLabel* alveole = CreerImage(image, NomPosition(QLatin1String("ImageLogement"), ligne, colonne),
                                 MargGLogt + EcartLogt * colonne, MargHLogt + EcartLogt * ligne, new TAlveole(this));
    alveole->setAcceptDrops(true);
    alveole->installEventFilter(this);
    return alveole;
}

void TFormPlateau::DecrireAlveole(QLabel* alveole, int ligne, int colonne, std::int32_t indice)
{
    Nommer(alveole, TexteAlveole(ligne, colonne, indice));
}

void TFormPlateau::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    FormPaint();

    // Contour de la ligne jouée ; après une défaite, de la dernière ligne jouable.
    // Le trait passe au milieu des pixels (x + 0,5) pour couvrir exactement un
    // pixel logique à toutes les échelles.
    const int r = std::min(LigneCourante, MaxiLigne - 1);
    const QRectF contour = QRectF(QPointF(GaucheContour, HautContour(r)), QPointF(DroiteContour, BasContour(r)))
                               .translated(0.5, 0.5);
    QPainter peintre(this);
    peintre.save();
    peintre.scale(echelle, echelle);
    peintre.setPen(QPen(Qt::white, 1));
    peintre.drawRect(contour);
    peintre.restore();

    // Anneau autour du bouton qui a le focus du clavier : l'image opaque du
    // bouton couvre celui que dessine le style.
    const auto* bouton = qobject_cast<const QToolButton*>(focusWidget());
    if (bouton != nullptr && bouton->hasFocus()) {
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(QPen(QColor(CouleurFocus), 2));
        peintre.drawRoundedRect(QRectF(bouton->geometry()).adjusted(-2, -2, 2, 2), 4, 4);
    }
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

    // Le curseur va sur l'alvéole 1 de la ligne 1, une fois la peinture finie.
    QMetaObject::invokeMethod(this, [this] { PoserLeCurseur(0, 0, std::exchange(annoncePlateau, QString())); },
                              Qt::QueuedConnection);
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

    // Le premier pion dit toute la réponse de la ligne ; les suivants, leur couleur.
    const QString reponse = QStringLiteral("Ligne %1 : %2").arg(r + 1).arg(TexteMarque(NbNoirs, NbBlancs));
    for (int i = premier; i <= NumDernPion; ++i) {
        QLabel* pion = ImagePion[static_cast<std::size_t>(i)];
        pion->setAccessibleName(i == premier ? reponse
                                : i - premier < NbNoirs ? QStringLiteral("Pion noir")
                                                        : QStringLiteral("Pion blanc"));
    }
}

void TFormPlateau::AfficheCombinaisonCachee()
{
    for (int k = 0; k < NbAlveoles; ++k) {
        const QLabel* boule = BouleDePalette(CombinaisonAChercher[static_cast<std::size_t>(k)]);
        QLabel* revelee = CreerAlveole(boule != nullptr ? boule->pixmap() : QPixmap(), MaxiLigne, k);
        // Le curseur lit la rangée révélée d'un seul tenant, comme une ligne marquée.
        revelee->setAccessibleName(QStringLiteral("Combinaison cachée : %1").arg(TexteCouleurs(CombinaisonAChercher)));
        ImageLogement[static_cast<std::size_t>(MaxiLigne * NbAlveoles + k)] = revelee;
    }
    ExtraBoules = true;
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
    bool Perdu = false;

    if (std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide) != CombinaisonJouee.end()) {
        emit messageDemande(QStringLiteral("Vous devez remplir toutes les alvéoles de la ligne"));
        return;
    }

    const Marque marque = ScorerLigne(CombinaisonJouee, CombinaisonAChercher);
    NbCouleursEnPlace = marque.NbCouleursEnPlace;
    NbCouleursDeplace = marque.NbCouleursDeplace;
    lignesJouees.push_back({CombinaisonJouee, marque});

    if (NbCouleursEnPlace == NbAlveoles) {
        AffichePions(NbAlveoles, 0);
        JeuCommence = false;
        CurseurApresOk(LigneCourante);
        CommenterLaPartie();
        emit messageDemande(QStringLiteral("Bravo !!! Gagné en %1 coups.").arg(LigneCourante + 1));
        return;
    }

    AffichePions(NbCouleursEnPlace, NbCouleursDeplace);
    ++LigneCourante;
    CombinaisonJouee.fill(IndiceVide);
    if (LigneCourante == MaxiLigne)
        Perdu = true;
    else
        CurseurApresOk(LigneCourante - 1);
    update(); // le contour suit la ligne courante

    if (Perdu) {
        JeuCommence = false;
        AfficheCombinaisonCachee();
        CurseurApresOk(LigneCourante - 1);
        CommenterLaPartie();
        emit messageDemande(QStringLiteral("Dommage, vous avez perdu."));
    }
}

void TFormPlateau::DonnerIndice()
{
    if (!JeuCommence)
        return;
    const std::optional<Combinaison> indice = ChoisirIndice(lignesJouees, CombinaisonJouee);
    if (!indice)
        return;
    // Chaque boule se pose comme par un double-clic, dans la première alvéole vide ;
    // le curseur ne bouge pas et dit toute la ligne complétée, une seule fois.
    const int colonne = ligneCurseur == LigneCourante ? colonneCurseur : 0;
    ChangerPuisPoser(
        [&] {
            indiceEnCours = true;
            for (std::size_t n = 0; n < CombinaisonJouee.size(); ++n) {
                if (CombinaisonJouee[n] == IndiceVide)
                    (this->*GestionnairesBoules[static_cast<std::size_t>((*indice)[n] - 1)].DblClick)();
            }
            indiceEnCours = false;
        },
        LigneCourante, colonne,
        QStringLiteral("Indice, ligne %1 : %2").arg(LigneCourante + 1).arg(TexteCouleurs(*indice)));
}

void TFormPlateau::CommenterLaPartie()
{
    // Une fois la partie finie, chaque ligne dit ce qu'elle laissait possible.
    const std::vector<LectureLigne> lectures = LireLaPartie(lignesJouees);
    const QLocale francais(QLocale::French);
    for (int i = 1; i <= NumDernPion; ++i) {
        QLabel* pion = ImagePion[static_cast<std::size_t>(i)];
        if (pion == nullptr)
            continue;
        const auto ligne = static_cast<std::size_t>(LigneDuNom(pion));
        if (ligne >= lectures.size())
            continue;
        const LectureLigne& lecture = lectures[ligne];
        QString texte = lecture.NbPossibles == 1
                            ? QStringLiteral("Après cette ligne : 1 combinaison encore possible")
                            : QStringLiteral("Après cette ligne : %1 combinaisons encore possibles").arg(lecture.NbPossibles);
        if (lecture.LigneContredite > 0)
            texte += QStringLiteral("\nCette ligne ne pouvait pas être la bonne : elle contredit la ligne %1")
                         .arg(lecture.LigneContredite);
        // Ce que la ligne laissait en moyenne, face au coup de l'indice.
        // Au singulier sous deux, comme le veut le français : « 1,5 combinaison ».
        const QString laissee = francais.toString(lecture.MoyenneLaissee, 'f', 1);
        texte += (francais.toDouble(laissee) < 2.0
                      ? QStringLiteral("\nEn moyenne, cette ligne laissait %1 combinaison ; le meilleur coup, %2.")
                      : QStringLiteral("\nEn moyenne, cette ligne laissait %1 combinaisons ; le meilleur coup, %2."))
                     .arg(laissee, francais.toString(lecture.MoyenneDuMeilleurCoup, 'f', 1));
        pion->setToolTip(texte);
        pion->setAccessibleDescription(texte);
    }
}

void TFormPlateau::btNouveauClick()
{
    LibererPionsEtBoulesRevelees();
    const QPixmap alveole = ImageAlveole.value_or(QPixmap());
    ChangerPuisPoser(
        [&] {
            for (int i = 0; i < MaxiLigne * NbAlveoles; ++i) {
                if (QLabel* image = ImageLogement[static_cast<std::size_t>(i)]) {
                    image->setPixmap(alveole);
                    DecrireAlveole(image, i / NbAlveoles, i % NbAlveoles, IndiceVide);
                }
            }
        },
        0, 0, QStringLiteral("Nouvelle partie"));
    CombinaisonJouee.fill(IndiceVide);
    LigneCourante = 0;
    CreerLaCombinaisonGagnante();
    JeuCommence = true;
    lignesJouees.clear();
    update();
}

void TFormPlateau::btQuitterClick()
{
    PremiereFermeture = true;
    AuxiliaireFormCloseQuery();
    close();
}

void TFormPlateau::btAideClick()
{
    if (fermeture)
        return;
    TFeuilleAide FeuilleAide(this);
    QuitterAussiDepuis(&FeuilleAide);
    if (FeuilleAide.exec() == QDialog::Accepted) {
        LibererPionsEtBoulesRevelees();
        LibererAlveoles(); // avec l'ancien nombre de lignes
        MaxiLigne = AuxMaxLigne;
        AuxiliaireFormCreate();
        update(); // la prochaine peinture construit la nouvelle grille
        annoncePlateau = QStringLiteral("Nouvelle partie sur %1 lignes").arg(MaxiLigne);
    }
}

void TFormPlateau::closeEvent(QCloseEvent* event)
{
    bool CanClose = false;
    FormCloseQuery(CanClose);
    event->setAccepted(CanClose);
    // Ce qui attend encore dans la file (boîte demandée, appui sur une boule) n'ouvre plus rien.
    fermeture = CanClose;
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

void TFormPlateau::AfficheMessage(const QString& texte)
{
    if (fermeture)
        return;
    if (glisserEnCours) {
        messagesEnAttente << texte;
        return;
    }
    QMessageBox boite(QMessageBox::Information, QGuiApplication::applicationDisplayName(), texte,
                      QMessageBox::Ok, this);
    QuitterAussiDepuis(&boite);
    boite.exec();
}

// Ctrl+Q quitte aussi depuis une boîte ouverte (une boîte venue d'un Ok tapé juste
// avant Ctrl+Q, par exemple) : elle se ferme, puis le plateau.
void TFormPlateau::QuitterAussiDepuis(QDialog* boite)
{
    // Pour toute l'application : la frappe a pu partir vers le plateau avant que la boîte ne prenne le clavier.
    auto* quitter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), boite);
    quitter->setContext(Qt::ApplicationShortcut);
    connect(quitter, &QShortcut::activated, this, [this, boite] {
        boite->reject();
        btQuitterClick();
    });
}

void TFormPlateau::AuxiliaireBouleMouseDown(std::int32_t indice, QPoint Position)
{
    IndiceImageCliquee = indice;
    // Un seul glisser à la fois, et aucun sous une boîte ouverte ou après Quitter.
    if (fermeture || glisserEnCours || QApplication::activeModalWidget() != nullptr
        || QApplication::activePopupWidget() != nullptr)
        return;
    QLabel* boule = BouleDePalette(indice);

    auto* donnees = new QMimeData;
    donnees->setData(QLatin1String(TypeMimeBoule), QByteArray::number(indice));
    QPointer<QDrag> glisser = new QDrag(boule);
    glisser->setMimeData(donnees);
    glisser->setPixmap(boule->pixmap());
    glisser->setHotSpot((QPointF(Position) / echelle).toPoint());
    glisserEnCours = true;
    glisser->exec(Qt::CopyAction);
    glisserEnCours = false;
    // Qt libère d'ordinaire le glisser fini, mais pas celui qu'il refuse.
    if (glisser)
        glisser->deleteLater();
    for (const QString& texte : std::exchange(messagesEnAttente, {}))
        emit messageDemande(texte);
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
    *vide = indice;
    alveole->setPixmap(BouleDePalette(indice)->pixmap());
    AnnoncerPose(alveole, static_cast<int>(n), indice);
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
        if (const std::int32_t indice = IndiceDeBoule(objet)) {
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
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (EstAlveole(objet)) {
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
        break;
    case QEvent::KeyPress:
        if ((EstAlveole(objet) || objet == jumeau) && ToucheCurseur(static_cast<QKeyEvent*>(evenement)->key()))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objet, evenement);
}

// --- Curseur du clavier -----------------------------------------------------
//
// Un lecteur d'écran dit ce qui reçoit le focus, et le nom ou la description
// changés de l'objet qui l'a ; un changement ailleurs reste muet. Chaque action
// ne produit donc qu'une annonce : le focus arrive sur une alvéole dont la
// description dit ce qui vient de changer, ou l'alvéole qui garde le focus
// change de nom. Une alvéole que le focus quitte ne change de nom qu'après
// son départ, sans quoi le lecteur commencerait une phrase aussitôt coupée.

QLabel* TFormPlateau::AlveoleDuCurseur(int ligne, int colonne) const
{
    if (ligne < 0 || ligne > std::min(LigneCourante, MaxiLigne) || colonne < 0 || colonne >= NbAlveoles)
        return nullptr;
    return ImageLogement[static_cast<std::size_t>(ligne * NbAlveoles + colonne)];
}

void TFormPlateau::Nommer(QLabel* alveole, const QString& nom)
{
    if (alveole != nullptr && alveole == alveoleQuittee)
        nomDiffere = nom;
    else if (alveole != nullptr)
        alveole->setAccessibleName(nom);
}

void TFormPlateau::PoserLeCurseur(int ligne, int colonne, const QString& annonce, bool redire)
{
    QLabel* cible = AlveoleDuCurseur(ligne, colonne);
    if (cible == nullptr)
        return;
    ligneCurseur = ligne;
    colonneCurseur = colonne;
    auto* double_ = static_cast<TJumeau*>(jumeau.data());
    const QWidget* focus = QApplication::focusWidget();
    const bool jumeauSurCible = double_->isVisible() && double_->dessous == cible;
    const bool dejaLa = focus == cible || (focus == double_ && jumeauSurCible);
    if (dejaLa && !redire && annonce.isEmpty())
        return;

    const QPointer<QLabel> ancienne = alveoleAnnonce;
    alveoleAnnonce = annonce.isEmpty() ? nullptr : cible;
    if (focus == cible) {
        // Le focus y est déjà : il passe au jumeau posé dessus, qui dit l'alvéole.
        double_->dessous = cible;
        // Un pixel de plus de chaque côté : à même place, même nom et même rôle,
        // Orca le prendrait pour l'alvéole elle-même et ne dirait rien.
        double_->setGeometry(cible->geometry().adjusted(-1, -1, 1, 1));
        double_->setAccessibleName(cible->accessibleName());
        double_->setAccessibleDescription(annonce);
        double_->show();
        double_->raise();
        double_->setFocus(Qt::OtherFocusReason);
    } else {
        cible->setAccessibleDescription(annonce);
        cible->setFocus(Qt::OtherFocusReason);
        double_->hide();
        double_->dessous = nullptr;
    }
    if (ancienne != nullptr && ancienne != cible)
        ancienne->setAccessibleDescription(QString());
}

void TFormPlateau::ChangerPuisPoser(const std::function<void()>& changer, int ligne, int colonne, const QString& annonce)
{
    auto* focus = qobject_cast<QLabel*>(QApplication::focusWidget());
    const bool quittee = focus != nullptr && focus->parent() == this && EstAlveole(focus)
                         && focus != AlveoleDuCurseur(ligne, colonne);
    alveoleQuittee = quittee ? focus : nullptr;
    nomDiffere.reset();
    changer();
    PoserLeCurseur(ligne, colonne, annonce, true);
    if (alveoleQuittee != nullptr && nomDiffere)
        alveoleQuittee->setAccessibleName(*nomDiffere);
    alveoleQuittee = nullptr;
    nomDiffere.reset();
}

void TFormPlateau::AnnoncerPose(QLabel* alveole, int colonne, std::int32_t indice)
{
    if (indiceEnCours) { // l'indice annonce la ligne entière, à la fin
        DecrireAlveole(alveole, LigneCourante, colonne, indice);
        return;
    }
    // Le curseur va à la première alvéole vide ; ligne pleine, sur celle qu'on vient de remplir.
    const auto vide = std::find(CombinaisonJouee.begin(), CombinaisonJouee.end(), IndiceVide);
    const int cible = vide != CombinaisonJouee.end() ? static_cast<int>(vide - CombinaisonJouee.begin()) : colonne;
    ChangerPuisPoser([&] { DecrireAlveole(alveole, LigneCourante, colonne, indice); }, LigneCourante, cible,
                     cible != colonne ? TexteAlveole(LigneCourante, colonne, indice) : QString());
}

void TFormPlateau::ToucheCouleur(std::int32_t indice)
{
    IndiceImageCliquee = indice;
    if (!JeuCommence) {
        RevenirAuCurseur();
        return;
    }
    // Depuis une ligne relue, la couleur va au curseur de la ligne jouée.
    const int colonne = colonneCurseur;
    QLabel* alveole = AlveoleDuCurseur(LigneCourante, colonne);
    if (alveole == nullptr)
        return; // grille pas encore construite
    CombinaisonJouee[static_cast<std::size_t>(colonne)] = indice;
    alveole->setPixmap(BouleDePalette(indice)->pixmap());
    AnnoncerPose(alveole, colonne, indice);
}

void TFormPlateau::ViderAlveole(int colonne)
{
    QLabel* alveole = AlveoleDuCurseur(LigneCourante, colonne);
    if (alveole == nullptr)
        return;
    ChangerPuisPoser(
        [&] {
            CombinaisonJouee[static_cast<std::size_t>(colonne)] = IndiceVide;
            alveole->setPixmap(ImageAlveole.value_or(QPixmap()));
            DecrireAlveole(alveole, LigneCourante, colonne, IndiceVide);
        },
        LigneCourante, colonne, QString());
}

void TFormPlateau::RevenirAuCurseur()
{
    PoserLeCurseur(ligneCurseur, colonneCurseur);
}

bool TFormPlateau::ToucheCurseur(int touche)
{
    const bool ligneJouee = JeuCommence && ligneCurseur == LigneCourante;
    switch (touche) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (const int colonne = colonneCurseur + (touche == Qt::Key_Left ? -1 : 1);
            ligneJouee && colonne >= 0 && colonne < NbAlveoles)
            PoserLeCurseur(ligneCurseur, colonne);
        return true;
    case Qt::Key_Up:
        if (ligneCurseur > 0)
            PoserLeCurseur(ligneCurseur - 1, colonneCurseur);
        return true;
    case Qt::Key_Down:
        if (ligneCurseur < LigneCourante)
            PoserLeCurseur(ligneCurseur + 1, colonneCurseur);
        return true;
    case Qt::Key_Backspace:
        if (JeuCommence) {
            const auto pleine = std::find_if(CombinaisonJouee.rbegin(), CombinaisonJouee.rend(),
                                             [](std::int32_t indice) { return indice != IndiceVide; });
            if (pleine != CombinaisonJouee.rend())
                ViderAlveole(static_cast<int>(CombinaisonJouee.rend() - pleine) - 1);
        }
        return true;
    case Qt::Key_Delete:
        if (ligneJouee && CombinaisonJouee[static_cast<std::size_t>(colonneCurseur)] != IndiceVide)
            ViderAlveole(colonneCurseur);
        return true;
    default:
        return false;
    }
}

void TFormPlateau::CurseurApresOk(int ligneMarquee)
{
    // Une ligne marquée se lit d'un seul tenant : ses cinq alvéoles portent sa phrase.
    const LigneJouee& jouee = lignesJouees.back();
    const QString marque = TexteMarque(jouee.Reponse.NbCouleursEnPlace, jouee.Reponse.NbCouleursDeplace);
    const QString phrase = QStringLiteral("Ligne %1 : %2 ; %3").arg(ligneMarquee + 1).arg(TexteCouleurs(jouee.Joue), marque);
    const auto nommerLaLigne = [&] {
        for (int c = 0; c < NbAlveoles; ++c)
            Nommer(ImageLogement[static_cast<std::size_t>(ligneMarquee * NbAlveoles + c)], phrase);
    };
    const QString reponse = QStringLiteral("Ligne %1 : %2").arg(ligneMarquee + 1).arg(marque);
    if (JeuCommence) // la ligne suivante, la réponse avec
        ChangerPuisPoser(nommerLaLigne, LigneCourante, 0, reponse);
    else if (LigneCourante == ligneMarquee) // gagné : le curseur reste sur la ligne, qui dit sa phrase
        ChangerPuisPoser(nommerLaLigne, ligneMarquee, colonneCurseur, QString());
    else // perdu : la combinaison révélée, la réponse avec
        ChangerPuisPoser(nommerLaLigne, LigneCourante, colonneCurseur, reponse);
}

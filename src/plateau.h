// Fenêtre du plateau : palette, boutons, grille d'alvéoles, pions et état de la partie.
#pragma once

#include "deduction.h"
#include "images.h"
#include "regles.h"
#include "session.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace Ui {
class TFormPlateau;
}
class TAnnonceur;
class TAnalyse;
class TConseils;
class TFenetresDuPlateau;
class TGardes;
class TMenuPlateau;
class TSymboles;
class TTouchesPlateau;
class QTimer;
struct EtatCurseur;

// Disposition du plateau, en pixels logiques.
constexpr int MargGLogt = 15;   // bord gauche des alvéoles de la colonne 0
constexpr int MargHLogt = 10;   // bord haut des alvéoles de la ligne 0
constexpr int EcartLogt = 35;   // pas entre alvéoles voisines, en largeur et en hauteur
constexpr int MargGPion = 200;  // bord gauche du premier pion d'une ligne
constexpr int EcartHPion = 20;  // pas entre pions voisins d'une ligne
constexpr int MargHPion = 20;   // bord haut des pions de la ligne 0
constexpr int EcartVPion = 35;  // pas entre lignes de pions
constexpr int MargHTiret = 7;   // descente du tiret sous le haut des pions

constexpr int NbImagesLogement = NbMaxiLignes * NbAlveoles + NbAlveoles; // 85
constexpr int NbImagesPion = NbMaxiLignes * NbAlveoles + 1;              // 81, l'entrée 0 ne sert pas

// État de la partie en cours : une seule partie, un seul plateau.
extern Combinaison CombinaisonAChercher;
extern Combinaison CombinaisonJouee;
extern std::int32_t LigneCourante;
extern std::int32_t NbCouleursEnPlace;
extern std::int32_t NbCouleursDeplace;
extern std::int32_t IndiceImageCliquee;
extern std::int32_t NumDernPion;
extern bool JeuCommence;
extern bool PremierAffichage;
extern bool ExtraBoules;
extern bool PremiereFermeture;

// Images créées à l'exécution, enfants de la fenêtre ; QPointer se vide
// de lui-même si la fenêtre les détruit avec elle.
extern std::array<QPointer<QLabel>, NbImagesLogement> ImageLogement;
extern std::array<QPointer<QLabel>, NbImagesPion> ImagePion;

// Réserves d'images, chargées des ressources et copiées par les autres images.
extern std::optional<QPixmap> ImageAlveole;
extern std::optional<QPixmap> ImagePionBlanc;
extern std::optional<QPixmap> ImagePionNoir;
extern std::optional<QPixmap> ImageTiretBlanc;
extern std::optional<QPixmap> ImageBtNouveau;
extern std::optional<QPixmap> ImageBtOk;
extern std::optional<QPixmap> ImageBtQuitter;
extern std::optional<QPixmap> ImageBtAide;

class TFormPlateau : public QWidget
{
    Q_OBJECT

public:
    explicit TFormPlateau(QWidget* parent = nullptr);
    ~TFormPlateau() override;

    // Nouveau plateau : la prochaine peinture construit la grille de MaxiLigne lignes.
    void AuxiliaireFormCreate();
    void CreerLaCombinaisonGagnante();
    void AffichePions(std::int32_t NbNoirs, std::int32_t NbBlancs);
    void AuxiliaireFormCloseQuery();

    // Commandes.
    void btOkClick();
    void btNouveauClick();
    void btQuitterClick();
    void btAideClick();

    // Palette : appui (début du glisser) et double-clic, par boule.
    void ImageBouleGriseMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);
    void ImageBouleRougeMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);
    void ImageBouleVerteMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);
    void ImageBouleBleueMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);
    void ImageBouleVioletteMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);
    void ImageBouleOrangeMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Position);
    void ImageBouleGriseDblClick();
    void ImageBouleRougeDblClick();
    void ImageBouleVerteDblClick();
    void ImageBouleBleueDblClick();
    void ImageBouleVioletteDblClick();
    void ImageBouleOrangeDblClick();

    // Alvéoles : accepter ou non un glisser, puis le dépôt.
    void MyDragOver(QObject* Sender, QObject* Source, bool& Accept);
    void MyDragDrop(QObject* Sender, QObject* Source);

    // Touche H : complète la ligne par le coup le plus instructif qui garde ses boules.
    void DonnerIndice();
    // Maj+H : la boule de ce coup pour l'alvéole du curseur (la première vide,
    // si elle est pleine), posée comme par un double-clic.
    void DonnerIndicePourUneAlveole();

    // Ctrl+R : la boîte « Rejouer une partie » ; Ok avec un numéro recommence
    // sur le même plateau, comme Nouvelle partie, la partie de ce numéro.
    void RejouerUnePartie();
    // Le numéro de la partie en cours, de 1 à 7776 : celui de sa combinaison cachée.
    std::int32_t NumeroDeLaPartie() const;

    // Les lignes marquées de la partie en cours, dans l'ordre, et leur lecture,
    // faite quand chacune a été marquée.
    const Historique& LignesJouees() const { return lecture.Lignes(); }
    const std::vector<LectureLigne>& Lectures() const { return lecture.Lectures(); }

    // La boule de la palette d'un indice de couleur (1..6).
    QLabel* BouleDePalette(std::int32_t indice) const;

signals:
    // Émis par Ok ; la boîte s'ouvre ensuite, hors du traitement du clic.
    // « description » se fait entendre avec elle.
    void messageDemande(const QString& texte, const QString& description = QString());

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Appuis et doubles-clics sur la palette, glisser et dépôts sur les alvéoles.
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void FormCreate();
    void FormPaint();
    void FormCloseQuery(bool& CanClose);
    void AfficheCombinaisonCachee();
    void LibererPionsEtBoulesRevelees();
    void LibererAlveoles();
    void LibererReserves();
    void AuxiliaireBouleMouseDown(std::int32_t indice, QPoint Position);
    void AuxiliaireBouleDblClick(std::int32_t indice);
    // La boule « indice » dans l'alvéole « colonne » de la ligne jouée, comme par un double-clic.
    void PoserLaBoule(QLabel* alveole, int colonne, std::int32_t indice);
    // La partie commence sur la combinaison cachée déjà choisie.
    void CommencerLaPartie();
    QLabel* CreerImage(const QPixmap& image, const QString& nom, int gauche, int haut, QLabel* photo = nullptr);
    QLabel* CreerAlveole(const QPixmap& image, int ligne, int colonne);
    void DecrireAlveole(QLabel* alveole, int ligne, int colonne, std::int32_t indice);
    std::int32_t IndiceDeBoule(const QObject* objet) const;
    bool SourisSurBoule(QObject* objet, QEvent* evenement);
    bool GlisserSurAlveole(QObject* objet, QEvent* evenement);

    // Peint tout de suite « zone » du plateau et ce qui vient de s'y montrer.
    void PeindreMaintenant(const QRegion& zone);
    // Une peinture envoyée, le plateau au repos : attendre ici que le serveur X l'ait lue.
    void RattraperLeServeurX();
    void FinirLaPartie(int ligneMarquee, const QString& message, const QString& description);
    // Nouvelle partie sur le même plateau ; avec un numéro, la sienne, sans tirage.
    void RecommencerSurLePlateau(std::optional<std::int32_t> numero);
    void CommenterLaPartie();
    void DireLaPartie();
    void PoserLaPalette();
    void AjusterALEcran();
    QRect LigneEnCoursALEcran() const;
    void RelierLesTouches();
    void AfficherSymboles(bool affiches);

    // Curseur du clavier : le focus sur une alvéole de la ligne jouée, ou d'une
    // ligne marquée qu'on relit ; ce qu'il faut entendre passe par l'annonceur.
    void ToucheCouleur(std::int32_t indice);
    void AnnoncerPose(QLabel* alveole, int colonne, std::int32_t indice);
    void ViderAlveole(int colonne);
    void CurseurApresOk(int ligneMarquee);
    EtatCurseur EtatDuCurseur() const;
    QLabel* AlveoleDuCurseur(int ligne, int colonne) const;

    // Les conseils : actualisés après chaque pose, retrait, Ok et partie neuve.
    void ActualiserLesConseils();
    // Après Ok, conseils ouverts : ce qui se dit après la réponse.
    QString ConseilsApresOk();
    // L'aide qu'a reçue la ligne jouée, au moment de la valider.
    AideDeLaLigne AideDeLaLigneJouee() const;

    std::unique_ptr<Ui::TFormPlateau> ui;
    TGardes* gardes = nullptr;
    TAnnonceur* annonceur = nullptr;
    TTouchesPlateau* touches = nullptr;
    TSymboles* symboles = nullptr;
    TMenuPlateau* menu = nullptr;
    TLecteurDePartie lecture;        // les lignes marquées, chacune lue une fois
    TSession session;                // les parties finies depuis le lancement, en mémoire seulement
    TAnalyse* analyse = nullptr;
    TConseils* conseils = nullptr;
    TFenetresDuPlateau* fenetres = nullptr;
    // Par alvéole de la ligne jouée, sa boule vient-elle de H ou de Maj+H ? Chaque pose le redit.
    std::array<bool, NbAlveoles> boulesDeLIndice{};
    bool indicePourUneAlveole = false;              // Maj+H pose sa boule
    QString annoncePlateau;          // dite quand la grille neuve reçoit le curseur
    bool indiceEnCours = false;
    QTimer* rattrapage = nullptr;    // lance RattraperLeServeurX, au repos
    double echelle = 1.0;            // < 1 sur un écran trop petit pour le plateau
};

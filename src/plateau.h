// Fenêtre du plateau : palette, boutons, grille d'alvéoles, pions et état de la partie.
#pragma once

#include "deduction.h"
#include "images.h"
#include "regles.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TFormPlateau;
}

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

    // Les lignes marquées de la partie en cours, dans l'ordre.
    const Historique& LignesJouees() const { return lignesJouees; }

    // La boule de la palette d'un indice de couleur (1..6).
    QLabel* BouleDePalette(std::int32_t indice) const;

signals:
    // Émis par Ok ; la boîte s'ouvre ensuite, hors du traitement du clic.
    void messageDemande(const QString& texte);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void FormCreate();
    void FormPaint();
    void FormCloseQuery(bool& CanClose);
    void AfficheMessage(const QString& texte);
    void AfficheCombinaisonCachee();
    void LibererPionsEtBoulesRevelees();
    void LibererAlveoles();
    void LibererReserves();
    void AuxiliaireBouleMouseDown(std::int32_t indice, QPoint Position);
    void AuxiliaireBouleDblClick(std::int32_t indice);
    QLabel* CreerImage(const QPixmap& image, const QString& nom, int gauche, int haut, QLabel* photo = nullptr);
    QLabel* CreerAlveole(const QPixmap& image, int ligne, int colonne);
    void DecrireAlveole(QLabel* alveole, int ligne, int colonne, std::int32_t indice);
    std::int32_t IndiceDeBoule(const QObject* objet) const;

    void CommenterLaPartie();
    void AjusterALEcran();
    void QuitterAussiDepuis(QDialog* boite);
    QRect AEchelle(const QRect& place) const;

    // Curseur du clavier : le focus sur une alvéole de la ligne jouée, ou d'une
    // ligne marquée qu'on relit. Ce qu'un lecteur d'écran doit dire passe par
    // l'alvéole qui reçoit le focus (nom, et description pour le changement).
    void ToucheCouleur(std::int32_t indice);
    bool ToucheCurseur(int touche);
    void RevenirAuCurseur();
    void PoserLeCurseur(int ligne, int colonne, const QString& annonce = {}, bool redire = false);
    void ChangerPuisPoser(const std::function<void()>& changer, int ligne, int colonne, const QString& annonce);
    void AnnoncerPose(QLabel* alveole, int colonne, std::int32_t indice);
    void ViderAlveole(int colonne);
    void CurseurApresOk(int ligneMarquee);
    void Nommer(QLabel* alveole, const QString& nom);
    QLabel* AlveoleDuCurseur(int ligne, int colonne) const;

    std::unique_ptr<Ui::TFormPlateau> ui;
    Historique lignesJouees;
    int ligneCurseur = 0;
    int colonneCurseur = 0;
    QPointer<QWidget> jumeau;             // reçoit le focus à la place de l'alvéole qui l'a déjà
    QPointer<QLabel> alveoleAnnonce;      // celle dont la description porte la dernière annonce
    QPointer<QLabel> alveoleQuittee;      // celle que le focus va quitter : son nom change après
    std::optional<QString> nomDiffere;
    QString annoncePlateau;               // dite quand la grille neuve reçoit le curseur
    bool indiceEnCours = false;
    double echelle = 1.0;            // < 1 sur un écran trop petit pour le plateau
    bool glisserEnCours = false;
    bool fermeture = false;          // fenêtre fermée : plus de boîte, plus de glisser
    QStringList messagesEnAttente;   // demandés pendant un glisser, montrés après lui
};

// Les conseils : la fenêtre « Conseils », à côté du plateau, qui dit pendant la
// partie ce que les lignes marquées laissent possible, les alvéoles sûres et ce
// que vaut la ligne en cours (phrases : TexteConseils).
// - Non modale, enfant du plateau, posée à côté de lui sans couvrir la ligne en
//   cours, comme toute fenêtre posée à côté (TFenetresDuPlateau::PoserACote) ;
//   montrée par les gardes, qui en décident et y font quitter le jeu par
//   Ctrl+Q. Elle se montre sans prendre la main au plateau, qui continue de
//   jouer ; plus petite que ses lignes, sur un petit écran, elle les fait
//   défiler. Sa taille ne dépend pas de ce qu'elle dit : elle ne bouge pas
//   d'une pose à l'autre.
// - TConseils tient l'action à cocher de la touche C (« Conseils » dans le
//   menu) : C l'ouvre et la ferme, du plateau comme d'elle-même ; Échap, sa
//   case de fermeture ou « Fermer » la ferment. Elle part fermée à chaque
//   lancement, reste ouverte d'une partie à l'autre et se ferme avec le plateau.
// - Le plateau l'actualise après chaque pose, chaque retrait et chaque Ok ;
//   fermée, elle ne calcule rien. Montrée, elle écrit ses lignes une fois le
//   plateau peint, pour ne pas retarder les pions d'un Ok. La partie finie,
//   elle ne dit plus que « Partie terminée. ».
// - À l'oreille : chaque ligne est une étiquette nommée par la porte de ce qui
//   se dit (nombres d'un seul tenant) ; Orca les lit, avec le titre, quand la
//   fenêtre prend la main. Elle n'a pas de description : il la lirait en plus.
//   Ce qui se dit sur le plateau, conseils ouverts (après Ok, ligne qui en
//   contredit une), le plateau le fait dire par l'annonceur.
// - À l'écran, chaque ligne (TLigneConseil) met son texte en forme une fois par
//   texte et par largeur, pour sa hauteur comme pour sa peinture, et un texte
//   changé ne repeint que ce qui change : les conseils s'écrivent à chaque pose
//   et à chaque Ok.
#pragma once

#include "deduction.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QAction;
class TGardes;
class TLigneConseil;

class TFenetreConseils : public QDialog
{
    Q_OBJECT

public:
    // « communes » : les commandes du plateau qui jouent aussi dans la fenêtre.
    TFenetreConseils(QWidget* plateau, const QList<QAction*>& communes);

    // Au plus quatre lignes, écrites tout de suite si elle est cachée, sinon dès
    // que la boucle d'événements est libre.
    void Ecrire(const QStringList& lignes);
    // Celles qu'elle montre.
    QStringList Lignes() const;

private:
    void EcrireMaintenant();

    std::optional<QStringList> aEcrire;
    static constexpr int NbLignes = 4;
    std::array<TLigneConseil*, NbLignes> lignes{};
    QWidget* corps = nullptr;
};

class TConseils : public QObject
{
public:
    // « action » : celle de la touche C, à cocher, enfant du plateau ;
    // « actualiser » est appelée à l'ouverture, avant que la fenêtre ne
    // paraisse : le plateau y actualise les conseils (Actualiser, Terminer).
    TConseils(QWidget* plateau, QAction* action, TGardes& gardes, std::function<void()> actualiser);

    bool Ouverts() const;
    TFenetreConseils* Fenetre() const { return fenetre; }

    // La partie en cours, après une pose, un retrait, un Ok ou une partie
    // neuve : les conseils de « lecture » pour la ligne « posee », montrés
    // s'ils sont ouverts ; rien, fermés. Rend la phrase à dire une fois, s'il
    // y en a une : la ligne « posee », complète, contredit une ligne, et ne la
    // contredisait pas à l'actualisation d'avant.
    QString Actualiser(TLecteurDePartie& lecture, const Combinaison& posee);
    // Les conseils ouverts, ceux que dit Ok après sa réponse (voir TexteConseilsDits).
    std::optional<Conseil> Derniers() const { return derniers; }

    // La partie est finie : « Partie terminée. ».
    void Terminer();

private:
    // L'action cochée ou décochée.
    void Basculer(bool ouvrir);

    QWidget* plateau;
    QAction* action;
    TGardes& gardes;
    std::function<void()> actualiser;
    QPointer<TFenetreConseils> fenetre;
    bool ouverts = false;
    std::optional<Conseil> derniers;
    int contredite = 0; // la ligne que contredit la ligne en cours, à la dernière actualisation
};

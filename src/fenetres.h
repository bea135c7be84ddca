// Les fenêtres que le plateau ouvre : l'aide, les boîtes de message, l'analyse
// et toute fenêtre à venir, pourvu qu'elle soit enfant du plateau. Aucune n'a
// à se placer ni à partager ses icônes elle-même : quand chacune se montre
// (dès que sa fenêtre native est créée, puis juste avant qu'elle ne paraisse,
// sa taille faite),
// - elle est posée par PlacerFenetre (unité écran) sur l'écran du plateau :
//   centrée sur lui, ou à côté si elle l'a demandé (PoserACote) sans couvrir
//   la ligne en cours ; sa taille voulue est celle que demande sa disposition
//   (ou sa taille, si elle en a une fixée ou pas de disposition), son minimum
//   celui que fixent sa disposition ou son minimumSizeHint ; son cadre sera
//   celui du plateau (le cadre estimé, si le plateau n'en a pas) ; une
//   fenêtre à côté qui couvrirait la ligne en cours, quand celle-ci change
//   (GarderLaLigneVisible) ou que le plateau bouge, est posée de nouveau ;
// - ses boutons standard (Ok, Fermer…) prennent l'icône partagée de leur
//   sorte, la même pour toutes les fenêtres et toute la partie : chaque icône
//   neuve, une fois peinte, laisserait une entrée à sa clé dans le cache
//   global des images de Qt, jamais relue.
// Les menus et les bulles d'aide ne sont pas des fenêtres de ce genre : ils
// restent où Qt les met.
#pragma once

#include "ecran.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <map>

class QWidget;

class TFenetresDuPlateau : public QObject
{
public:
    // « ligneEnCours » : le rectangle, à l'écran, qu'une fenêtre posée à côté
    // ne couvre jamais s'il y a la place ailleurs.
    TFenetresDuPlateau(QWidget* plateau, std::function<QRect()> ligneEnCours);

    // À dire avant de la montrer : la fenêtre se pose à côté du plateau.
    static void PoserACote(QWidget& fenetre);

    // La ligne en cours a changé : chaque fenêtre montrée à côté qui la
    // couvrirait désormais est posée de nouveau.
    void GarderLaLigneVisible();

    // Ce que demande une fenêtre à PlacerFenetre : sa taille voulue, sa taille
    // minimale, son voisinage (sans ce qu'elle doit laisser voir ni le cadre,
    // que donne le plateau).
    static DemandeDePlace DemandeDe(const QWidget& fenetre);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void Suivre(QObject* enfant);
    void Poser(QWidget& fenetre) const;
    void PartagerLesIcones(QWidget& fenetre);

    QWidget* plateau;
    std::function<QRect()> ligneEnCours;
    QList<QPointer<QWidget>> suivies; // les fenêtres du jeu nées du plateau
    std::map<int, QIcon> icones; // par sorte de bouton standard (QDialogButtonBox::StandardButton)
};

// Boîte d'aide : règles du jeu et choix du nombre de lignes.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>

#include <array>
#include <cstdint>
#include <memory>

namespace Ui {
class TFeuilleAide;
}

constexpr std::int32_t DfltMaxiLigne = 16;

// Nombre de lignes du plateau, et celui choisi dans la boîte, en attente.
extern std::int32_t MaxiLigne;
extern std::int32_t AuxMaxLigne;

// Texte des règles : modifiable, mais on n'y colle que du texte, et jamais rien
// de vide (le collage d'une sélection vide par le bouton du milieu plantait Qt).
class TTexteRegles : public QPlainTextEdit
{
    Q_OBJECT

public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// Le champ du nombre de lignes dit ses bornes ; ↑ ↓ y parcourent 6 à 16 à partir
// de la valeur écrite. Le texte des règles porte, pour le lecteur d'écran, la
// liste des touches. Posée comme toute fenêtre du plateau (TFenetresDuPlateau) ;
// moins haute que son formulaire, sur un petit écran, elle raccourcit les
// règles, qui défilent, et remonte d'autant les contrôles du bas.
class TFeuilleAide : public QDialog
{
    Q_OBJECT

public:
    explicit TFeuilleAide(QWidget* parent = nullptr);
    ~TFeuilleAide() override;

    // Après Ok : la saisie n'était pas un nombre de lignes permis, le nombre ne change pas.
    bool ValeurRefusee() const { return valeurRefusee; }

    // La largeur du formulaire ; en hauteur, quatre lignes de règles au moins.
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;

private:
    void FormCreate();
    void BtOkClick();
    void SuivreLaHauteur();

    std::unique_ptr<Ui::TFeuilleAide> ui;
    bool valeurRefusee = false;
    // Le formulaire tel qu'il est dessiné : sa taille, la hauteur des règles,
    // le haut de chaque contrôle du bas.
    QSize formulaire;
    int hauteurDesRegles = 0;
    std::array<int, 4> hautsEnBas{};
};

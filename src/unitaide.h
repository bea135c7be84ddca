// Boîte d'aide : règles du jeu et choix du nombre de lignes.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>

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
// liste des touches.
class TFeuilleAide : public QDialog
{
    Q_OBJECT

public:
    explicit TFeuilleAide(QWidget* parent = nullptr);
    ~TFeuilleAide() override;

    // Après Ok : la saisie n'était pas un nombre de lignes permis, le nombre ne change pas.
    bool ValeurRefusee() const { return valeurRefusee; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void FormCreate();
    void BtOkClick();
    void TenirDansLEcran();

    std::unique_ptr<Ui::TFeuilleAide> ui;
    bool valeurRefusee = false;
};

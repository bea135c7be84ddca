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

class TFeuilleAide : public QDialog
{
    Q_OBJECT

public:
    explicit TFeuilleAide(QWidget* parent = nullptr);
    ~TFeuilleAide() override;

private:
    void FormCreate();
    void BtOkClick();
    void TenirDansLEcran();

    std::unique_ptr<Ui::TFeuilleAide> ui;
};

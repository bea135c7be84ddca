// Boîte d'aide : règles du jeu et choix du nombre de lignes.
#pragma once

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class TFeuilleAide;
}

constexpr std::int32_t DfltMaxiLigne = 16;

// Nombre de lignes du plateau, et celui choisi dans la boîte, en attente.
extern std::int32_t MaxiLigne;
extern std::int32_t AuxMaxLigne;

class TFeuilleAide : public QDialog
{
    Q_OBJECT

public:
    explicit TFeuilleAide(QWidget* parent = nullptr);
    ~TFeuilleAide() override;

private:
    void FormCreate();
    void BtOkClick();

    std::unique_ptr<Ui::TFeuilleAide> ui;
};

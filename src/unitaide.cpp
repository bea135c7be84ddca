#include "unitaide.h"

#include "images.h"
#include "regles.h"
#include "ui_unitaide.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>

std::int32_t MaxiLigne = DfltMaxiLigne;
std::int32_t AuxMaxLigne = DfltMaxiLigne;

bool TTexteRegles::canInsertFromMimeData(const QMimeData* source) const
{
    return source != nullptr && source->hasText() && !source->text().isEmpty();
}

void TTexteRegles::insertFromMimeData(const QMimeData* source)
{
    if (canInsertFromMimeData(source))
        insertPlainText(source->text());
}

TFeuilleAide::TFeuilleAide(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFeuilleAide>())
{
    ui->setupUi(this);
    // Pas de place fixe : Qt centre la boîte sur le plateau et la garde dans l'écran.

    // Un chiffre tapé reste ce chiffre : pas de complétion par « 10 » ou « 16 ».
    ui->txtNbMaxLignes->setCompleter(nullptr);

    // « Segoe UI » à 32 pixels là où elle existe, sinon la sans-empattement la plus proche.
    QFont titre = ui->Label1->font();
    titre.setFamilies({QStringLiteral("Segoe UI")});
    titre.setStyleHint(QFont::SansSerif);
    titre.setPixelSize(32);
    ui->Label1->setFont(titre);

    // Le libellé garde sa place : sa police se réduit si celle du système est plus large.
    QFont libelle = ui->Label2->font();
    while (QFontMetrics(libelle).horizontalAdvance(ui->Label2->text()) > ui->Label2->width()
           && libelle.pointSizeF() > 6.0)
        libelle.setPointSizeF(libelle.pointSizeF() - 0.5);
    ui->Label2->setFont(libelle);

    if (qApp->devicePixelRatio() > 1.0)
        ui->MonIcone->setPixmap(ChargerImage(QStringLiteral("logo.png")));

    connect(ui->BtOk, &QPushButton::clicked, this, &TFeuilleAide::BtOkClick);
    connect(ui->btAnnul, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

TFeuilleAide::~TFeuilleAide() = default;

void TFeuilleAide::FormCreate()
{
    ui->txtNbMaxLignes->setCurrentText(QString::number(MaxiLigne));
}

void TFeuilleAide::BtOkClick()
{
    AuxMaxLigne = LireNbLignes(ui->txtNbMaxLignes->currentText().toStdString(), MaxiLigne);
    accept();
}

#include "unitaide.h"

#include "annonceur.h"
#include "images.h"
#include "phrases.h"
#include "regles.h"
#include "ui_unitaide.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>

#include <algorithm>

namespace {

// Les règles gardent au moins quatre lignes à l'écran.
constexpr int HauteurMiniDesRegles = 64;

} // namespace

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
    // Pas de place fixe : elle se pose sur le plateau, dans l'écran, en se montrant.
    formulaire = size();
    hauteurDesRegles = ui->Memo1->height();
    hautsEnBas = {ui->Label2->y(), ui->txtNbMaxLignes->y(), ui->BtOk->y(), ui->btAnnul->y()};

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

    // Pour qui ne voit pas le texte : les touches, les bornes du champ.
    DecrirePourLOreille(ui->Memo1, TexteToutesLesTouches());
    DecrirePourLOreille(ui->txtNbMaxLignes, TexteBornesLignes());
    ui->txtNbMaxLignes->setToolTip(TexteBornesLignes());
    ui->txtNbMaxLignes->installEventFilter(this);

    connect(ui->BtOk, &QPushButton::clicked, this, &TFeuilleAide::BtOkClick);
    connect(ui->btAnnul, &QPushButton::clicked, this, &QDialog::reject);

    FormCreate();
}

TFeuilleAide::~TFeuilleAide() = default;

QSize TFeuilleAide::minimumSizeHint() const
{
    return {formulaire.width(), formulaire.height() - (hauteurDesRegles - HauteurMiniDesRegles)};
}

void TFeuilleAide::resizeEvent(QResizeEvent* evenement)
{
    QDialog::resizeEvent(evenement);
    SuivreLaHauteur();
}

// Sur un écran trop bas (640 × 360), les règles raccourcissent et défilent, le
// bas de la boîte remonte d'autant : elle tient entière dans la hauteur donnée.
// À la hauteur du formulaire, ou plus, chaque contrôle est à sa place.
void TFeuilleAide::SuivreLaHauteur()
{
    const int enTrop = std::clamp(formulaire.height() - height(), 0, hauteurDesRegles - HauteurMiniDesRegles);
    ui->Memo1->resize(ui->Memo1->width(), hauteurDesRegles - enTrop);
    ui->Memo1->setVerticalScrollBarPolicy(enTrop > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const std::array<QWidget*, 4> enBas = {ui->Label2, ui->txtNbMaxLignes, ui->BtOk, ui->btAnnul};
    for (std::size_t i = 0; i < enBas.size(); ++i)
        enBas[i]->move(enBas[i]->x(), hautsEnBas[i] - enTrop);
}

void TFeuilleAide::FormCreate()
{
    ui->txtNbMaxLignes->setCurrentText(QString::number(MaxiLigne));
}

bool TFeuilleAide::eventFilter(QObject* objet, QEvent* evenement)
{
    // ↑ ↓ partent de la valeur écrite (d'une valeur non permise : du nombre de
    // lignes actuel), pas du dernier élément choisi dans la liste, et s'arrêtent
    // aux bornes. Une seule valeur change, une seule s'entend.
    auto* champ = ui->txtNbMaxLignes;
    if (objet != champ || evenement->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objet, evenement);
    const auto* frappe = static_cast<QKeyEvent*>(evenement);
    if ((frappe->key() != Qt::Key_Up && frappe->key() != Qt::Key_Down)
        || (frappe->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return QDialog::eventFilter(objet, evenement); // Alt+↓ ouvre la liste, comme d'habitude
    const int ecrite = champ->findText(champ->currentText());
    const int depart = ecrite >= 0 ? ecrite : champ->findText(QString::number(MaxiLigne));
    const int cible = std::clamp(depart + (frappe->key() == Qt::Key_Up ? -1 : 1), 0, champ->count() - 1);
    champ->setCurrentIndex(cible);
    if (champ->currentText() != champ->itemText(cible))
        champ->setEditText(champ->itemText(cible));
    return true;
}

void TFeuilleAide::BtOkClick()
{
    const std::string saisie = ui->txtNbMaxLignes->currentText().toStdString();
    AuxMaxLigne = LireNbLignes(saisie, MaxiLigne);
    valeurRefusee = LireNbLignes(saisie, 0) == 0; // 0 n'est jamais un nombre de lignes permis
    accept();
}

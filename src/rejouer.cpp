#include "rejouer.h"

#include "annonceur.h"
#include "phrases.h"

#include <QAccessibleWidget>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Le refus d'une saisie : pour un lecteur d'écran, une notification, qu'il dit
// quand elle paraît.
class TRefus : public QLabel
{
public:
    TRefus(const QString& texte, QWidget* parent)
        : QLabel(texte, parent)
    {
        // Qt lui a donné l'interface d'une étiquette pendant la construction de
        // QLabel, quand il n'était pas encore celui-ci : elle part, la nôtre vient.
        if (QAccessibleInterface* deQt = QAccessible::queryAccessibleInterface(this);
            deQt != nullptr && deQt->role() != QAccessible::Notification)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(deQt));
    }
};

QAccessibleInterface* FabriqueRefus(const QString&, QObject* objet)
{
    if (auto* refus = dynamic_cast<TRefus*>(objet))
        return new QAccessibleWidget(refus, QAccessible::Notification);
    return nullptr;
}

} // namespace

TFeuilleRejouer::TFeuilleRejouer(std::int32_t enCours, QWidget* plateau)
    : QDialog(plateau)
{
    static const bool fabriqueInstallee = (QAccessible::installFactory(FabriqueRefus), true);
    Q_UNUSED(fabriqueInstallee);
    setObjectName(QStringLiteral("FeuilleRejouer"));
    setWindowTitle(TexteTitreRejouer());

    // Orca la dit avec la boîte qui prend la main, avant ce qui a le focus.
    auto* enCoursLu = new QLabel(TextePartieEnCours(enCours), this);
    enCoursLu->setObjectName(QStringLiteral("PartieEnCours"));
    NommerPourLOreille(enCoursLu, TextePartieEnCours(enCours));
    copier = new QPushButton(TexteCopier(), this);
    copier->setObjectName(QStringLiteral("BtCopier"));
    NommerPourLOreille(copier, TexteCopier());
    connect(copier, &QPushButton::clicked, this,
            [enCours] { QGuiApplication::clipboard()->setText(TexteNumeroAPartager(enCours)); });

    auto* libelle = new QLabel(TexteChampNumero() + QStringLiteral(" :"), this);
    champ = new QLineEdit(this);
    champ->setObjectName(QStringLiteral("ChampNumero"));
    libelle->setBuddy(champ);
    champ->setPlaceholderText(TexteBornesNumero());
    // Assez large pour ses bornes écrites dedans, pas davantage.
    champ->setMinimumWidth(champ->fontMetrics().horizontalAdvance(champ->placeholderText()) + 24);
    NommerPourLOreille(champ, TexteChampNumero());
    DecrirePourLOreille(champ, TexteBornesNumero());
    champ->setToolTip(TexteBornesNumero());

    refus = new TRefus(TexteNumeroRefuse(), this);
    refus->setObjectName(QStringLiteral("RefusNumero"));
    NommerPourLOreille(refus, TexteNumeroRefuse());
    // Caché, il garde sa place : la boîte ne change pas de taille au refus.
    QSizePolicy place = refus->sizePolicy();
    place.setRetainSizeWhenHidden(true);
    refus->setSizePolicy(place);
    refus->hide();
    connect(champ, &QLineEdit::textEdited, refus, &QWidget::hide);

    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ok"));
    connect(boutons, &QDialogButtonBox::accepted, this, &TFeuilleRejouer::Valider);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // La ligne et « Copier » ; le champ, et sous lui son refus ; Ok, Annuler.
    auto* grille = new QGridLayout(this);
    grille->addWidget(enCoursLu, 0, 0, 1, 2);
    grille->addWidget(copier, 0, 2);
    grille->addWidget(libelle, 1, 0);
    grille->addWidget(champ, 1, 1, 1, 2);
    grille->addWidget(refus, 2, 1, 1, 2);
    grille->addWidget(boutons, 3, 0, 1, 3);
    grille->setSizeConstraint(QLayout::SetFixedSize); // une petite boîte, à la taille de son contenu
    champ->setFocus(Qt::OtherFocusReason);
}

void TFeuilleRejouer::Valider()
{
    numero = LireNumeroDePartie(champ->text().toStdString());
    if (numero != 0) {
        accept();
        return;
    }
    // Caché puis montré : il paraît de nouveau, et se redit, à chaque refus.
    refus->hide();
    refus->show();
    champ->selectAll();
    champ->setFocus(Qt::OtherFocusReason);
}

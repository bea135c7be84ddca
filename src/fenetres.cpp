#include "fenetres.h"

#include "ecran.h"

#include <QAbstractButton>
#include <QChildEvent>
#include <QDialogButtonBox>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>

namespace {

constexpr auto ProprieteACote = "quelorin_a_cote";

// Une fenêtre à part, que le jeu ouvre : ni menu, ni bulle, ni widget du plateau.
bool EstUneFenetreDuJeu(const QObject* objet)
{
    if (objet == nullptr || !objet->isWidgetType())
        return false;
    switch (static_cast<const QWidget*>(objet)->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// La taille que demande la fenêtre, en zone cliente, et la plus petite où son
// contenu se lit encore.
DemandeDePlace Demande(const QWidget& fenetre)
{
    DemandeDePlace demande;
    const QSize indiquee = fenetre.sizeHint();
    demande.voulue = fenetre.testAttribute(Qt::WA_Resized) || !indiquee.isValid() ? fenetre.size() : indiquee;
    demande.voulue = demande.voulue.expandedTo(fenetre.minimumSize()).boundedTo(fenetre.maximumSize());
    const QSize fixee = fenetre.minimumSize();
    const QSize indiqueeMini = fenetre.minimumSizeHint();
    const auto mini = [&](int fixe, int indique, int voulu) { return fixe > 0 ? fixe : indique > 0 ? indique : voulu; };
    demande.minimum = QSize(mini(fixee.width(), indiqueeMini.width(), demande.voulue.width()),
                            mini(fixee.height(), indiqueeMini.height(), demande.voulue.height()));
    if (fenetre.property(ProprieteACote).toBool())
        demande.voisinage = Voisinage::ACote;
    return demande;
}

} // namespace

TFenetresDuPlateau::TFenetresDuPlateau(QWidget* plateau_, std::function<QRect()> ligneEnCours_)
    : QObject(plateau_)
    , plateau(plateau_)
    , ligneEnCours(std::move(ligneEnCours_))
{
    plateau->installEventFilter(this);
}

DemandeDePlace TFenetresDuPlateau::DemandeDe(const QWidget& fenetre)
{
    return Demande(fenetre);
}

void TFenetresDuPlateau::PoserACote(QWidget& fenetre)
{
    fenetre.setProperty(ProprieteACote, true);
}

// Une fenêtre enfant du plateau est suivie dès sa naissance (ChildAdded arrive
// pendant sa construction : seul son genre de fenêtre est déjà sûr), ou quand
// elle est apprêtée, si elle n'est devenue fenêtre qu'ensuite.
void TFenetresDuPlateau::Suivre(QObject* enfant)
{
    if (!EstUneFenetreDuJeu(enfant))
        return;
    enfant->installEventFilter(this); // une seule fois, même suivie deux fois
    auto* fenetre = static_cast<QWidget*>(enfant);
    suivies.removeAll(nullptr);
    if (!suivies.contains(fenetre))
        suivies.append(fenetre);
}

bool TFenetresDuPlateau::eventFilter(QObject* objet, QEvent* evenement)
{
    const QEvent::Type type = evenement->type();
    if (objet == plateau) {
        if (type == QEvent::ChildAdded || type == QEvent::ChildPolished)
            Suivre(static_cast<QChildEvent*>(evenement)->child());
        else if (type == QEvent::Move)
            GarderLaLigneVisible();
        return QObject::eventFilter(objet, evenement);
    }
    if (type == QEvent::WinIdChange && EstUneFenetreDuJeu(objet)) {
        // Sa fenêtre native vient d'être créée pour la montrer : posée dès
        // maintenant, elle garde sa taille (Qt ne la réduit pas aux deux tiers de
        // l'écran) et ne passe pas par une autre le temps d'un aller-retour avec
        // le serveur X, où une peinture pourrait la surprendre.
        auto* fenetre = static_cast<QWidget*>(objet);
        if (!fenetre->isVisible() && fenetre->internalWinId() != 0)
            Poser(*fenetre);
    } else if (type == QEvent::Show && !evenement->spontaneous()) {
        // Le widget d'abord, avant que sa classe n'ait fini sa taille (une boîte
        // de message fixe la sienne dans son showEvent) ; puis sa fenêtre native,
        // juste avant qu'elle ne paraisse : c'est là qu'on la pose à sa taille
        // finale, et qu'on partage ses icônes.
        if (objet->isWidgetType()) {
            if (QWindow* native = static_cast<QWidget*>(objet)->windowHandle())
                native->installEventFilter(this);
        } else if (auto* native = qobject_cast<QWindow*>(objet)) {
            native->removeEventFilter(this);
            for (QWidget* enfant : plateau->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (enfant->windowHandle() == native && EstUneFenetreDuJeu(enfant)) {
                    PartagerLesIcones(*enfant);
                    Poser(*enfant);
                }
            }
        }
    }
    return QObject::eventFilter(objet, evenement);
}

void TFenetresDuPlateau::GarderLaLigneVisible()
{
    if (!ligneEnCours)
        return;
    std::optional<QRect> ligne; // demandée seulement s'il y a une fenêtre à côté, montrée
    for (const QPointer<QWidget>& fenetre : suivies) {
        if (fenetre == nullptr || !fenetre->isVisible() || !fenetre->property(ProprieteACote).toBool())
            continue;
        if (!ligne)
            ligne = ligneEnCours();
        if (fenetre->frameGeometry().intersects(*ligne))
            Poser(*fenetre);
    }
}

void TFenetresDuPlateau::Poser(QWidget& fenetre) const
{
    DemandeDePlace demande = Demande(fenetre);
    if (demande.voisinage == Voisinage::ACote && ligneEnCours)
        demande.aLaisserVoir = ligneEnCours();
    // Le cadre que le gestionnaire de fenêtres a mis au plateau sera celui de la
    // fenêtre ; sans gestionnaire (ou pas encore), le cadre estimé.
    const QRect dehors = plateau->frameGeometry();
    const QRect dedans = plateau->geometry();
    const QMargins cadre(dedans.left() - dehors.left(), dedans.top() - dehors.top(), dehors.right() - dedans.right(),
                         dehors.bottom() - dedans.bottom());
    if (!cadre.isNull())
        demande.cadre = cadre;
    fenetre.setGeometry(PlacerFenetre(plateau->screen()->availableGeometry(), plateau->frameGeometry(), demande));
}

void TFenetresDuPlateau::PartagerLesIcones(QWidget& fenetre)
{
    for (const QDialogButtonBox* boutons : fenetre.findChildren<QDialogButtonBox*>()) {
        for (QAbstractButton* bouton : boutons->buttons()) {
            const QDialogButtonBox::StandardButton sorte = boutons->standardButton(bouton);
            if (sorte == QDialogButtonBox::NoButton || bouton->icon().isNull())
                continue; // un bouton à soi, ou un style sans icônes dans les boutons
            const auto [icone, neuve] = icones.try_emplace(sorte, bouton->icon());
            if (!neuve)
                bouton->setIcon(icone->second);
        }
    }
}

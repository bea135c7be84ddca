#include "menuplateau.h"

#include "annonceur.h"
#include "gardes.h"
#include "phrases.h"
#include "touches.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

// La propriété qui relie une action au menu du plateau qui la montre.
constexpr auto MenuDeLAction = "menuDuPlateau";

// Un élément du menu, pour un lecteur d'écran : son nom, son état, sa place, et
// sa touche au format d'AT-SPI, « mnémonique;suite;raccourci ». L'élément que
// fait Qt donne la touche seule, où Orca lit la suite et ne la dit pas.
class TElementDuMenu : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TElementDuMenu(QAction* action_, QMenu* menu_)
        : action(action_)
        , menu(menu_)
    {
    }

    bool isValid() const override { return action != nullptr && menu != nullptr; }
    QObject* object() const override { return action; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QString text(QAccessible::Text genre) const override
    {
        if (genre == QAccessible::Name)
            return PourLOreille(action->text().remove(QLatin1Char('&')));
        if (genre == QAccessible::Accelerator)
            return action->shortcut().toString(QKeySequence::NativeText);
        return {};
    }

    QRect rect() const override
    {
        return menu->actionGeometry(action).translated(menu->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat;
        etat.invisible = !menu->isVisible() || !action->isVisible();
        etat.focusable = true;
        etat.focused = menu->activeAction() == action;
        etat.disabled = !action->isEnabled();
        etat.checkable = action->isCheckable();
        etat.checked = action->isChecked();
        return etat;
    }

    void* interface_cast(QAccessible::InterfaceType genre) override
    {
        return genre == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& nom) override
    {
        if (nom == pressAction() && action->isEnabled())
            action->trigger();
    }

    QStringList keyBindingsForAction(const QString&) const override
    {
        return {QStringLiteral(";;") + text(QAccessible::Accelerator)};
    }

private:
    QPointer<QAction> action;
    QPointer<QMenu> menu;
};

QAccessibleInterface* FabriqueElement(const QString&, QObject* objet)
{
    auto* action = qobject_cast<QAction*>(objet);
    auto* menu = action != nullptr ? action->property(MenuDeLAction).value<QMenu*>() : nullptr;
    return menu != nullptr ? new TElementDuMenu(action, menu) : nullptr;
}

} // namespace

TMenuPlateau::TMenuPlateau(QWidget* plateau_, const TTouchesPlateau& touches, TGardes& gardes_,
                           std::function<QWidget*()> curseur_)
    : QObject(plateau_)
    , plateau(plateau_)
    , gardes(gardes_)
    , menu(new QMenu(plateau_))
    , curseur(std::move(curseur_))
{
    menu->setObjectName(QStringLiteral("MenuPlateau"));
    NommerPourLOreille(menu, QStringLiteral("Commandes du jeu"));
    static const bool fabriqueInstallee = (QAccessible::installFactory(FabriqueElement), true);
    Q_UNUSED(fabriqueInstallee);
    for (const auto commande : {TTouchesPlateau::Valider, TTouchesPlateau::Indice, TTouchesPlateau::IndiceAlveole,
                                TTouchesPlateau::NouvellePartie, TTouchesPlateau::Rejouer, TTouchesPlateau::Symboles,
                                TTouchesPlateau::Conseils, TTouchesPlateau::Analyse, TTouchesPlateau::Aide,
                                TTouchesPlateau::Quitter}) {
        QAction* action = touches.Action(commande);
        action->setShortcutVisibleInContextMenu(true); // le menu est fait pour montrer les touches
        action->setProperty(MenuDeLAction, QVariant::fromValue(menu));
        menu->addAction(action);
    }

    // Maj+F10 et la touche Menu, comme partout ailleurs sur le bureau.
    auto* ouvrir = new QAction(QStringLiteral("Menu du plateau"), plateau);
    ouvrir->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    ouvrir->setShortcutContext(Qt::WindowShortcut);
    plateau->addAction(ouvrir);
    connect(ouvrir, &QAction::triggered, this, &TMenuPlateau::OuvrirAuCurseur);
    plateau->installEventFilter(this);
}

bool TMenuPlateau::Ouvrir(QPoint global)
{
    return gardes.Montrer(TGardes::Surface::Menu, *menu, [&] {
        menu->popup(global);
        // Le premier élément est choisi d'emblée, d'où qu'on ait ouvert le menu : le
        // lecteur d'écran le dit aussitôt (un menu surgi ne se dit pas de lui-même).
        menu->setActiveAction(menu->actions().value(0));
    });
}

void TMenuPlateau::OuvrirAuCurseur()
{
    const QWidget* ici = curseur();
    if (ici == nullptr || !ici->isVisible())
        ici = plateau;
    Ouvrir(ici->mapToGlobal(ici->rect().center()));
}

bool TMenuPlateau::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet != plateau || evenement->type() != QEvent::ContextMenu)
        return QObject::eventFilter(objet, evenement);
    const auto* demande = static_cast<QContextMenuEvent*>(evenement);
    if (demande->reason() == QContextMenuEvent::Mouse)
        Ouvrir(demande->globalPos());
    else
        OuvrirAuCurseur();
    return true;
}

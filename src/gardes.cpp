#include "gardes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QMessageBox>
#include <QShortcut>
#include <QShortcutEvent>

namespace {

// Ce qui fait agir le plateau : touches, boutons de la souris, dépôts, menus.
bool EstUneSaisie(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// « objet » est la fenêtre du plateau, l'un de ses widgets ou l'une de ses
// actions ; pas une boîte, qui est une fenêtre à part même enfant du plateau.
bool SurLePlateau(const QObject* objet, const QWidget* plateau)
{
    while (objet != nullptr && !objet->isWidgetType())
        objet = objet->parent();
    return objet != nullptr && static_cast<const QWidget*>(objet)->window() == plateau;
}

} // namespace

TGardes::TGardes(QWidget* plateau_)
    : QObject(plateau_)
    , plateau(plateau_)
{
}

void TGardes::Fermer()
{
    fermee = true;
}

void TGardes::Rouvrir()
{
    fermee = false;
}

bool TGardes::Fermee() const
{
    return fermee;
}

bool TGardes::GlisserPermis() const
{
    return !fermee && !glisserEnCours && !Fige() && QApplication::activeModalWidget() == nullptr
           && QApplication::activePopupWidget() == nullptr;
}

bool TGardes::Fige() const
{
    return messageDemande.has_value() || boitesMenees > 0;
}

void TGardes::Figer(bool fige)
{
    // Le filtre ne coûte rien tant que le plateau n'est pas figé : il n'est pas posé.
    if (fige)
        qApp->installEventFilter(this);
    else if (!Fige())
        qApp->removeEventFilter(this);
}

void TGardes::PendantLeGlisser(const std::function<void()>& glisser)
{
    glisserEnCours = true;
    glisser();
    glisserEnCours = false;
    if (messageDemande)
        QMetaObject::invokeMethod(this, &TGardes::MontrerLeMessage, Qt::QueuedConnection);
}

void TGardes::DemanderMessage(const QString& texte, const QString& description)
{
    if (fermee || messageDemande)
        return;
    messageDemande = Message{texte, description};
    Figer(true);
    if (!glisserEnCours)
        QMetaObject::invokeMethod(this, &TGardes::MontrerLeMessage, Qt::QueuedConnection);
}

void TGardes::MontrerLeMessage()
{
    if (messageDemande)
        AfficheMessage(*messageDemande);
    messageDemande.reset();
    Figer(false);
}

void TGardes::AfficheMessage(const Message& message)
{
    if (fermee)
        return;
    QMessageBox boite(QMessageBox::Information, QGuiApplication::applicationDisplayName(), message.texte,
                      QMessageBox::Ok, plateau);
    boite.setAccessibleDescription(message.description); // dite à l'ouverture, après le texte
    QuitterAussiDepuis(&boite);
    boite.exec();
}

int TGardes::Executer(QDialog& boite)
{
    ++boitesMenees;
    Figer(true);
    const int resultat = boite.exec();
    --boitesMenees;
    Figer(false);
    return resultat;
}

void TGardes::QuitterAussiDepuis(QDialog* boite)
{
    // Pour toute l'application : la frappe a pu partir vers le plateau avant que la boîte ne prenne le clavier.
    auto* raccourci = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), boite);
    raccourci->setContext(Qt::ApplicationShortcut);
    connect(raccourci, &QShortcut::activated, this, [this, boite] {
        boite->reject();
        emit quitter();
    });
}

bool TGardes::eventFilter(QObject* objet, QEvent* evenement)
{
    // Posé sur toute l'application, le temps que le plateau est figé.
    if (!EstUneSaisie(evenement->type()) || !SurLePlateau(objet, plateau))
        return false;
    switch (evenement->type()) {
    case QEvent::Shortcut: // Ctrl+Q passe toujours
        return static_cast<QShortcutEvent*>(evenement)->key() != QKeySequence(Qt::CTRL | Qt::Key_Q);
    case QEvent::MouseButtonRelease: // un bouton enfoncé avant ne se déclenche pas
        if (auto* bouton = qobject_cast<QAbstractButton*>(objet))
            bouton->setDown(false);
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        static_cast<QDropEvent*>(evenement)->ignore();
        break;
    default:
        break;
    }
    return true;
}

#include "gardes.h"

#include <QApplication>
#include <QMessageBox>
#include <QShortcut>

#include <utility>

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
    return !fermee && !glisserEnCours && QApplication::activeModalWidget() == nullptr
           && QApplication::activePopupWidget() == nullptr;
}

void TGardes::PendantLeGlisser(const std::function<void()>& glisser)
{
    glisserEnCours = true;
    glisser();
    glisserEnCours = false;
    for (const QStringList& message : std::exchange(messagesEnAttente, {}))
        QMetaObject::invokeMethod(
            this, [this, message] { AfficheMessage(message[0], message[1]); }, Qt::QueuedConnection);
}

void TGardes::AfficheMessage(const QString& texte, const QString& description)
{
    if (fermee)
        return;
    if (glisserEnCours) {
        messagesEnAttente << QStringList{texte, description};
        return;
    }
    QMessageBox boite(QMessageBox::Information, QGuiApplication::applicationDisplayName(), texte, QMessageBox::Ok,
                      plateau);
    boite.setAccessibleDescription(description); // dite à l'ouverture, après le texte
    QuitterAussiDepuis(&boite);
    boite.exec();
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

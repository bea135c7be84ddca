#include "gardes.h"

#include <QAbstractButton>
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
    for (const QString& texte : std::exchange(messagesEnAttente, {}))
        QMetaObject::invokeMethod(this, [this, texte] { AfficheMessage(texte); }, Qt::QueuedConnection);
}

void TGardes::AfficheMessage(const QString& texte)
{
    if (fermee)
        return;
    if (glisserEnCours) {
        messagesEnAttente << texte;
        return;
    }
    QMessageBox boite(QMessageBox::Information, QGuiApplication::applicationDisplayName(), texte, QMessageBox::Ok,
                      plateau);
    PartagerIconeOk(boite);
    QuitterAussiDepuis(&boite);
    boite.exec();
}

void TGardes::PartagerIconeOk(QMessageBox& boite)
{
    QAbstractButton* ok = boite.button(QMessageBox::Ok);
    if (ok == nullptr)
        return;
    if (iconeOk.isNull())
        iconeOk = ok->icon();
    ok->setIcon(iconeOk);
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

// Les gardes du plateau : ce qui ne doit pas arriver au mauvais moment.
// - Un glisser ne commence que seul, sans boîte modale ni menu ouvert, et
//   jamais une fois la fenêtre fermée.
// - Un message demandé pendant un glisser attend la fin de celui-ci.
// - Une fois la fenêtre fermée, plus aucune boîte ne s'ouvre ; Ctrl+Q quitte
//   aussi depuis une boîte ouverte.
// - Toutes les boîtes de message partagent une seule icône de bouton Ok.
// Les gardes sont seules à tenir l'état de fermeture.
#pragma once

#include <QIcon>
#include <QObject>
#include <QStringList>

#include <functional>

class QDialog;
class QMessageBox;
class QWidget;

class TGardes : public QObject
{
    Q_OBJECT

public:
    explicit TGardes(QWidget* plateau);

    // La fenêtre s'est fermée, ou se montre de nouveau.
    void Fermer();
    void Rouvrir();
    bool Fermee() const;

    bool GlisserPermis() const;

    // Mène un glisser (« glisser » bloque jusqu'au dépôt) ; les messages
    // demandés pendant ce temps sont montrés ensuite.
    void PendantLeGlisser(const std::function<void()>& glisser);

    // Boîte de message modale à un bouton OK, titrée du nom du programme ;
    // rien après la fermeture, et après le glisser s'il y en a un.
    void AfficheMessage(const QString& texte);

    // Ctrl+Q, même parti vers le plateau avant que « boite » ne prenne le
    // clavier, ferme la boîte puis demande de quitter.
    void QuitterAussiDepuis(QDialog* boite);

signals:
    void quitter();

private:
    void PartagerIconeOk(QMessageBox& boite);

    QWidget* plateau;
    bool fermee = false;
    bool glisserEnCours = false;
    QStringList messagesEnAttente;
    // Chaque icône neuve, une fois peinte, laisserait dans le cache global des
    // images de Qt une entrée à sa clé, jamais relue : une par boîte.
    QIcon iconeOk;
};
